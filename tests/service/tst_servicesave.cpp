/*
 * Drives ServiceSave through the SaveFixture for budgets and service orders and checks what it
 * leaves in the RMA and sale databases. It covers the checks that stop a save, the RMA and
 * operation rows a save writes, the budget's payment with its petty cash row, failures at each
 * write, resaves and the choice of document numbers. A test opens a document with f.open, adds
 * lines whose fourth argument is a status, queues answers in the order the questions come, then
 * runs ServiceCommand::Guardar or Totalizar and reads the tables back. Comparing f.dump before and
 * after a run shows that a stopped or failed run wrote nothing.
 */
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "reception/ReceptionWrites.h"
#include "ServiceSaveFixture.h"

using namespace k9;
using namespace k9::test;

namespace {

// Question texts exactly as the save shows them; the tests compare the recorded messages with them
// by equality.
const QString kSaveQuestion = QStringLiteral("Desea guardar el documento?");
const QString kTotalizeQuestion = QStringLiteral("Desea totalizar el documento?");
// Asked on totalize; a Yes sets FRI_STATUSCONTACTO to 1, as changeComesOffTheCashOnce shows.
const QString kContactQuestion = QStringLiteral(
    "La persona contacto del Doc. RMA se encuentra \"No contactado\".  Desea cambiar el estatus a \"Contactado\"?");
const QString kPrintQuestion = QStringLiteral("Desea imprimir el documento?");
// Asked when the petty cash row cannot be written; a Yes goes on without that row.
const QString kCashQuestion = QStringLiteral("Error al incluir el pago a Caja Chica, verifique la configuración de la caja "
                                             "chica. Desea continuar sin cancelar la transacción?");

// One payment line of the kind given, on code B1 with factor 1, for the fixture's payment window
// to return.
TFormaPago paymentLine(int type, const char *amount)
{
    TFormaPago line;
    line.type = type;
    line.code = QStringLiteral("B1");
    line.amount = m(amount);
    line.factor = Money::fromUnits(1);
    return line;
}

} // namespace

// Saving and totalizing budgets and service orders, without the window: the checks, the
// budget's payment, the values written, the numbering and what a failure leaves behind.
class TestServiceSave : public QObject
{
    Q_OBJECT

    SaveFixture f;
    MessageSinkGuard m_guard{&f.messages};

    // Reads one column of k9RMAConfig, where the counters behind document numbers live.
    QString counterOf(const char *field)
    {
        return f.value(*f.rma, QStringLiteral("SELECT %1 FROM k9RMAConfig").arg(QString::fromLatin1(field))).toString();
    }
    // Reads one column of the RMA row with the given code, kRma unless another is passed.
    QString rmaField(const char *field, const QString &code = kRma)
    {
        return f.value(*f.rma, QStringLiteral("SELECT %1 FROM k9Recepcion WHERE RMA_CODIGO = :c").arg(QString::fromLatin1(field)),
                       {{QStringLiteral(":c"), code}})
            .toString();
    }
    // Both read one column of the stored operation whose FRI_AUTOINCREMENT is the key a save
    // reports in its outcome.
    QString operationField(const char *field, qint64 key) { return operationValue(field, key).toString(); }
    QVariant operationValue(const char *field, qint64 key)
    {
        return f.value(*f.rma, QStringLiteral("SELECT %1 FROM k9RMAOperaciones WHERE FRI_AUTOINCREMENT = :k").arg(QString::fromLatin1(field)),
                       {{QStringLiteral(":k"), key}});
    }
    // A budget of two lines on the first product: 100 approved, 50 of `second` status.
    std::unique_ptr<ServiceDocument> budget(int second = 2)
    {
        // Opened on the fixture's RMA each time, so two calls give two new budgets for the same
        // RMA.
        auto doc = f.open(ServiceMode::Budget);
        SaveFixture::addLine(*doc, 0, "100", 1);
        SaveFixture::addLine(*doc, 0, "50", second);
        return doc;
    }

private slots:
    void init() { f.create(); }
    void cleanup()
    {
        // Runs the fixture's question check on the recorded messages, then resets both database
        // handles before the next init creates them again.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(f.messages);
        f.rma.reset();
        f.data.reset();
    }

    // ---- The checks, in order -------------------------------------------------------------

    void checksStopBeforeAnythingIsWritten_data()
    {
        // Each row gives a document kind, a command, the line statuses and the answers; messages
        // lists every text shown, in order, so a row also proves that nothing more is asked after
        // the stop. A service order counts every line not at 3 as still to finish, so {1, 2, 4, 3}
        // is 3 short.
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("totalize");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("messages");
        const QString faltan = QStringLiteral(" ítem(s) por terminar. Finalice los ítems faltantes para poder totalizar.");
        // Without lines the save stops before its confirmation, with wording that depends on the
        // command.
        QTest::newRow("no lines") << false << false << QList<int>{} << QList<bool>{}
                                  << QStringList{QStringLiteral("Inserte un ítem para poder guardar el documento.")};
        QTest::newRow("no lines, totalize") << true << true << QList<int>{} << QList<bool>{}
                                            << QStringList{QStringLiteral("Inserte un ítem para poder totalizar el documento.")};
        // The save question answered No.
        QTest::newRow("save declined") << false << false << QList<int>{1} << QList<bool>{false} << QStringList{kSaveQuestion};
        // Statuses 0 and 2 leave no approved line, so the totalize stops after its confirmation.
        QTest::newRow("budget without approved lines")
            << false << true << QList<int>{0, 2} << QList<bool>{true}
            << QStringList{kTotalizeQuestion, QStringLiteral("No se encontraron ítems aprobados. Para poder totalizar mínimo "
                                                             "tiene que haber un ítem aprobado.")};
        // Status 1 is approved and 0 is waiting: the save asks whether to go on and stops on No.
        QTest::newRow("budget with a waiting line, No")
            << false << true << QList<int>{1, 0} << QList<bool>{true, false}
            << QStringList{kTotalizeQuestion, QStringLiteral("Existen 1 ítems en espera. Desea continuar?")};
        // Two lines at 0 and one at 3: the two unfinished lines are counted in the message.
        QTest::newRow("service with waiting lines") << true << true << QList<int>{0, 0, 3} << QList<bool>{true}
                                                    << QStringList{kTotalizeQuestion, QStringLiteral("Faltan 2") + faltan};
        QTest::newRow("service stopped and finished") << true << true << QList<int>{2, 3} << QList<bool>{true}
                                                      << QStringList{kTotalizeQuestion, QStringLiteral("Faltan 1") + faltan};
        QTest::newRow("service started, stopped, at a supplier")
            << true << true << QList<int>{1, 2, 4, 3} << QList<bool>{true}
            << QStringList{kTotalizeQuestion, QStringLiteral("Faltan 3") + faltan};
    }
    void checksStopBeforeAnythingIsWritten()
    {
        QFETCH(bool, service);
        QFETCH(bool, totalize);
        QFETCH(QList<int>, statuses);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, messages);
        auto doc = f.open(service ? ServiceMode::Service : ServiceMode::Budget);
        for (const int status : statuses)
            SaveFixture::addLine(*doc, 0, "10", status);
        // Taken before the run, so the comparison after it shows that nothing was written.
        const QStringList before = f.dump();
        f.answers(answers);
        const ServiceSaveOutcome outcome = f.run(*doc, totalize ? ServiceCommand::Totalizar : ServiceCommand::Guardar);
        QCOMPARE(outcome.result, ServiceSaveOutcome::Result::Stopped);
        QCOMPARE(f.messages.texts(), messages);
        QCOMPARE(f.dump(), before);
        // The document keeps its lines, no payment window opened and nothing was printed.
        QCOMPARE(doc->lines().lines().size(), statuses.size());
        QVERIFY(f.payment.requests.isEmpty());
        QVERIFY(f.prints.documents.isEmpty());
    }

    // ---- What a save writes -----------------------------------------------------------------

    void savedDocumentMovesTheRma_data()
    {
        // Each row saves lines of 100 and gives the RMA state, the state every RMA item takes,
        // FRI_APROBADO and the log's title and document state. Budgets put the RMA and its items
        // at 3. A service order with all lines at 3 puts the RMA at 7 and is approved, while one
        // with a started line puts it at 4; in both cases the items go to 4.
        QTest::addColumn<bool>("service");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("rmaState");
        QTest::addColumn<int>("itemState");
        QTest::addColumn<bool>("approved");
        QTest::addColumn<QString>("logTitle");
        QTest::addColumn<QString>("logState");
        QTest::newRow("budget, all waiting") << false << QList<int>{0, 0} << 3 << 3 << false
                                             << "- RMA PRESUPUESTADO : Doc.00000001 / " << "Pendiente";
        QTest::newRow("budget, approved and not") << false << QList<int>{1, 2} << 3 << 3 << true
                                                  << "- RMA PRESUPUESTADO : Doc.00000001 / " << "Aprobado";
        QTest::newRow("service, all finished") << true << QList<int>{3, 3} << 7 << 4 << true
                                               << "- RMA SERVICIO TERMINADO: Doc.00000001 / " << "Finalizado";
        QTest::newRow("service, one started") << true << QList<int>{3, 1} << 4 << 4 << false
                                              << "- RMA SERVICIO GUARDADO: Doc.00000001 / " << "En Servicio";
    }
    void savedDocumentMovesTheRma()
    {
        QFETCH(bool, service);
        QFETCH(QList<int>, statuses);
        QFETCH(int, rmaState);
        QFETCH(int, itemState);
        QFETCH(bool, approved);
        QFETCH(QString, logTitle);
        QFETCH(QString, logState);
        auto doc = f.open(service ? ServiceMode::Service : ServiceMode::Budget);
        // Stored on the RMA as RMA_FECHADEENTREGA.
        doc->header().delivery = QDate(2026, 12, 24);
        for (const int status : statuses)
            SaveFixture::addLine(*doc, 0, "100", status);
        // Yes to the save; only a budget then asks about printing, answered No here.
        f.answers({true});
        if (!service)
            f.answers({false}); // no print
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(outcome.saved());
        QCOMPARE(outcome.number, QStringLiteral("00000001"));

        QCOMPARE(rmaField("RMA_STATUSDOC").toInt(), rmaState);
        QCOMPARE(rmaField("RMA_STATUSDOCOP").toInt(), 2);
        QCOMPARE(rmaField("RMA_FECHADEENTREGA").left(10), QStringLiteral("2026-12-24"));
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleRecepcion WHERE RMD_STATUS = :s"),
                         {{QStringLiteral(":s"), itemState}})
                     .toInt(),
                 2);
        const QString log = rmaField("RMA_LOG");
        // The log keeps its earlier text, inicio, and adds after a blank line the title, the
        // document number and a time stamp, compared through its first 16 characters.
        QVERIFY2(log.startsWith(QStringLiteral("inicio\r\n\r\n") + logTitle + logStamp().left(16)), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("\r\n      * Estado Pago        : Por Totalizar.\r\n      * Estado Doc.        : ")
                             + logState + u'.'));

        const qint64 key = outcome.key;
        // Saved but not totalized gives FRI_STATUS 2; FRI_TIPO is 1 for a service order and 3 for
        // a budget. Totalized documents get status 1, as budgetPayment shows.
        QCOMPARE(operationField("FRI_STATUS", key).toInt(), 2);
        QCOMPARE(operationField("FRI_APROBADO", key).toInt(), int(approved));
        QCOMPARE(operationField("FRI_TIPO", key).toInt(), service ? 1 : 3);
        QCOMPARE(operationField("FRI_DOCUMENTO", key), QStringLiteral("00000001"));
        QCOMPARE(operationField("FRI_TOTALITEMS", key).toInt(), statuses.size());
        // Two lines of 100 give 200 before tax, 32 of tax at 16% and 232 in all.
        QCOMPARE(Money::fromRaw(operationField("FRI_TOTALBRUTO", key).toLongLong()), m("200"));
        QCOMPARE(Money::fromRaw(operationField("FRI_TOTALNETO", key).toLongLong()), m("232"));
        QCOMPARE(Money::fromRaw(operationField("FRI_IMPUESTOMONTO", key).toLongLong()), m("32"));
        QCOMPARE(Money::fromRaw(operationField("FRI_TOTALCOSTO", key).toLongLong()), m("80"));
        // Contacts and payment forms are stored as blobs of fixed sizes.
        QCOMPARE(operationValue("FRI_CONTACTO", key).toByteArray().size(), kContactImageSize);
        QCOMPARE(operationValue("FRI_FORMADEPAGO", key).toByteArray().size(), kPaymentImageSize);
        // Nothing is paid on a plain save, so the column stays empty.
        QVERIFY(operationField("FRI_MONTOPAGADO", key).isEmpty());
        // Only the counter of the document's own kind moves: FC_SERVICIO for service orders,
        // FC_RMAPRESUPUESTO for budgets.
        QCOMPARE(counterOf(service ? "FC_SERVICIO" : "FC_RMAPRESUPUESTO").toInt(), 1);
        QCOMPARE(counterOf(service ? "FC_RMAPRESUPUESTO" : "FC_SERVICIO").toInt(), 0);
        // Every line is stored under the operation's key and number; 311 is the item code of the
        // first product, as the print test shows with 311 and 312.
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT COUNT(*) FROM k9DetalleOperaciones WHERE FDI_CODAUTOINC = :k"
                                                " AND FDI_DOCUMENTO = '00000001' AND FDI_RMDCODIGO = 311"),
                         {{QStringLiteral(":k"), key}})
                     .toInt(),
                 statuses.size());
        QVERIFY(f.prints.documents.isEmpty());
        // Saved: the window is empty again and shows the next number.
        QVERIFY(!doc->isOpen());
        QCOMPARE(doc->header().number, QStringLiteral("00000002"));
    }

    // An RMA already at 8 with all its items at 8: a budget save changes neither and adds nothing
    // to the log, which stays the fixture's inicio.
    void budgetLeavesADeliveredRmaAsItIs()
    {
        auto doc = budget();
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9Recepcion SET RMA_STATUSDOC = 8")));
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9DetalleRecepcion SET RMD_STATUS = 8")));
        f.answers({true, false});
        QVERIFY(f.run(*doc, ServiceCommand::Guardar).saved());
        QCOMPARE(rmaField("RMA_STATUSDOC").toInt(), 8);
        QCOMPARE(rmaField("RMA_LOG"), QStringLiteral("inicio"));
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT MIN(RMD_STATUS) FROM k9DetalleRecepcion")).toInt(), 8);
    }

    void budgetSavePrintsOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    // The print question comes only after the save question; kind 29 is the budget print, against
    // 30 for a service order.
    void budgetSavePrintsOnlyWhenAsked()
    {
        QFETCH(bool, print);
        auto doc = budget();
        f.answers({true, print});
        QVERIFY(f.run(*doc, ServiceCommand::Guardar).saved());
        QCOMPARE(f.messages.texts(), (QStringList{kSaveQuestion, kPrintQuestion}));
        QCOMPARE(f.prints.documents.size(), print ? 1 : 0);
        if (print) {
            const PrintDocument &printed = f.prints.documents.front();
            QCOMPARE(printed.kind, 29);
            QCOMPARE(printed.header.value(0).text(), QStringLiteral("00000001"));
            QCOMPARE(printed.header.value(1).text(), QStringLiteral("Taller Norte"));
            QCOMPARE(printed.header.value(5).text(), QStringLiteral("Luis Pérez"));
            // Header field 6 holds 150, the two lines before tax, and field 9 holds 174, that sum
            // with 16% tax.
            QCOMPARE(printed.header.value(6).amount(), m("150"));
            QCOMPARE(printed.header.value(9).amount(), m("174"));
            // Two products, then the two lines of the first, numbered within it.
            QCOMPARE(printed.items.size(), 4);
            QCOMPARE(printed.items[0].value(7).amount(), m("174"));
            QCOMPARE(printed.items[2].value(20).amount(), Money::fromUnits(1));
            QCOMPARE(printed.items[3].value(20).amount(), Money::fromUnits(2));
            QCOMPARE(printed.items[3].value(24).text(), QStringLiteral("No Aprobado"));
            QCOMPARE(printed.items[2].value(23).amount(), m("116"));
        }
    }

    // ---- The budget's payment -------------------------------------------------------------

    void budgetPayment_data()
    {
        // P is FC_PORCENTPAGO, V the RMA's advance and T the approved total, 100 because tax is
        // set to 0 and the line of 50 at status 2 is not approved. With P above 0 the window gets
        // due T and advance V, and a V short of P% of T opens it with no question and the minimum
        // shown. With P 0 the window gets due T - V and advance 0, and a V that reaches T opens no
        // window.
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QList<bool>>("answers"); // after the confirmation and the contact question
        QTest::addColumn<bool>("asked");         // the payment window was shown
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("fixedAdvance");
        QTest::addColumn<bool>("minimumShown");
        QTest::addColumn<QString>("question");
        // Approved total with tax: 100 (tax 0 here).
        const QString covered = QStringLiteral("El cliente posee un Adelanto de %1 Bs. que cubre el %2% del total. "
                                               "Desea pagar o incluir otro adelanto?");
        // V 60 covers the 50% minimum, so the user is asked and declines: no window, nothing paid.
        QTest::newRow("P 50, V 60, declined") << "50" << "60" << QList<bool>{false} << false << "" << "" << false
                                              << covered.arg(formatAmountTrimmed(m("60")), formatAmountTrimmed(m("50")));
        // The window gets the whole 100 as due with 60 already advanced, so 40 is paid.
        QTest::newRow("P 50, V 60, another advance") << "50" << "60" << QList<bool>{true} << true << "100" << "60" << false
                                                     << covered.arg(formatAmountTrimmed(m("60")), formatAmountTrimmed(m("50")));
        // 20 is short of 50, so the window opens at once showing its minimum, and 80 is paid.
        QTest::newRow("P 50, V 20: the minimum, no question") << "50" << "20" << QList<bool>{} << true << "100" << "20" << true
                                                             << QString();
        // Due 70 = 100 - 30 with no advance passed on; 70 is paid.
        QTest::newRow("P 0, V 30") << "0" << "30" << QList<bool>{true} << true << "70" << "0" << false
                                   << QStringLiteral("Desea pagar o incluir un adelanto?");
        QTest::newRow("P 0, V 30, declined") << "0" << "30" << QList<bool>{false} << false << "" << "" << false
                                             << QStringLiteral("Desea pagar o incluir un adelanto?");
        QTest::newRow("P 0, V = T: nothing due") << "0" << "100" << QList<bool>{} << false << "" << "" << false << QString();
        QTest::newRow("P 50, V > T: nothing due") << "50" << "120" << QList<bool>{} << false << "" << "" << false << QString();
    }
    void budgetPayment()
    {
        QFETCH(QString, percent);
        QFETCH(QString, advance);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, asked);
        QFETCH(QString, due);
        QFETCH(QString, fixedAdvance);
        QFETCH(bool, minimumShown);
        QFETCH(QString, question);
        // Tax rate 0 keeps T at 100.
        taxDefaults().TasaImpuesto1 = Money();
        f.opts.FC_PORCENTPAGO = m(percent.toLatin1().constData());
        f.setAdvance(advance.toLatin1().constData());
        auto doc = budget();
        // What the window pays: its due less the advance it was given, e.g. 100 - 60 = 40; nothing
        // when it was not shown.
        const Money paidNow = asked ? m(due.toLatin1().constData()) - m(fixedAdvance.toLatin1().constData()) : Money();
        // The fixture's window returns one cash line of that amount and no change.
        f.payment.result = {false, {paymentLine(PaymentKind::Efectivo, "0")}, Money()};
        f.payment.result.lines.front().amount = paidNow;
        // Yes to totalize and No to the contact question, then the row's answer to the payment
        // question, if it is asked.
        f.answers({true, false});
        f.answers(answers);
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QVERIFY(outcome.saved());
        QStringList expected{kTotalizeQuestion, kContactQuestion};
        if (!question.isEmpty())
            expected << question;
        QCOMPARE(f.messages.texts(), expected);
        QCOMPARE(f.payment.requests.size(), asked ? 1 : 0);
        const Money v = m(advance.toLatin1().constData());
        if (asked) {
            const PaymentRequest &r = f.payment.requests.front();
            QCOMPARE(r.due, m(due.toLatin1().constData()));
            QCOMPARE(r.advance, m(fixedAdvance.toLatin1().constData()));
            QCOMPARE(r.minimumShown, minimumShown);
            // The minimum is checked only when P is above 0; its fraction is P / 100, so P 50
            // gives 0.5, and 1 when P is 0.
            QCOMPARE(r.minimumCheck, percent != u"0");
            QCOMPARE(r.minimumFraction, percent == u"0" ? Money::fromUnits(1) : m(percent.toLatin1().constData()).mulDiv(Money::fromUnits(1), 100));
            QCOMPARE(r.caption, QStringLiteral("Monto Total : Bs. "));
            QCOMPARE(r.client, QStringLiteral("Taller Norte"));
        }
        // The amount paid is stored on the operation and added to the RMA's advance, e.g. 60 + 40
        // = 100.
        QCOMPARE(operationField("FRI_MONTOPAGADO", outcome.key).toLongLong(), paidNow.raw());
        QCOMPARE(f.money(*f.rma, QStringLiteral("SELECT RMA_ADELANTO FROM k9Recepcion")), v + paidNow);
        // A payment writes one petty cash row and moves the box's correlative from 5 to 6.
        QCOMPARE(f.count(*f.data, QStringLiteral("SCajaMayor1")), asked ? 1 : 0);
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT FMC_CORRELATIVO FROM SCajaMaestro")).toInt(), asked ? 6 : 5);
        QCOMPARE(operationField("FRI_STATUS", outcome.key).toInt(), 1);
        QCOMPARE(operationField("FRI_APROBADO", outcome.key).toInt(), 1);
        // The contact question was answered No, so the operation is not marked contacted.
        QCOMPARE(operationField("FRI_STATUSCONTACTO", outcome.key).toInt(), 0);
        QCOMPARE(rmaField("RMA_STATUSDOCOP").toInt(), 1);
        QVERIFY(rmaField("RMA_LOG").contains(QStringLiteral("- RMA PRESUPUESTADO : Doc.00000001 / ")));
        QVERIFY(rmaField("RMA_LOG").contains(QStringLiteral("Estado Pago        : Totalizado.")));
        // Totalized: always printed.
        QCOMPARE(f.prints.documents.size(), 1);
        // Header field 10 of the print carries the amount paid now.
        QCOMPARE(f.prints.documents.front().header.value(10).amount(), paidNow);
    }

    void changeComesOffTheCashOnce()
    {
        // Tax is 0 and the RMA ends with 100 advanced, all of it paid here: 60 in cash plus 45 by
        // cheque less 5 of change.
        taxDefaults().TasaImpuesto1 = Money();
        auto doc = budget();
        f.payment.result = {false, {paymentLine(PaymentKind::Efectivo, "60"), paymentLine(PaymentKind::Cheque, "45")}, m("5")};
        f.answers({true, true, true}); // totalize, contacted, pay
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QVERIFY(outcome.saved());
        QCOMPARE(operationField("FRI_STATUSCONTACTO", outcome.key).toInt(), 1);
        QCOMPARE(f.money(*f.rma, QStringLiteral("SELECT RMA_ADELANTO FROM k9Recepcion")), m("100"));
        QCOMPARE(Money::fromRaw(operationField("FRI_MONTOPAGADO", outcome.key).toLongLong()), m("100"));
        // The change comes off the cash only: 60 - 5 = 55 in cash, 45 by cheque, 100 in all, and
        // the stored payment form holds the same 55 and 45.
        QCOMPARE(f.money(*f.data, QStringLiteral("SELECT FC_MONTOEFECTIVO FROM SCajaMayor1")), m("55"));
        QCOMPARE(f.money(*f.data, QStringLiteral("SELECT FC_MONTOCHEQUE FROM SCajaMayor1")), m("45"));
        QCOMPARE(f.money(*f.data, QStringLiteral("SELECT FC_MONTOTOTAL FROM SCajaMayor1")), m("100"));
        // The cash row takes the box's correlative 00000005 as its document and names the RMA and
        // the contact in its memo.
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT FC_DOCUMENTO FROM SCajaMayor1")).toString(), QStringLiteral("00000005"));
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT FC_MEMO FROM SCajaMayor1")).toString(),
                 QStringLiteral("Nro. RMA 00000031Presupuestos A Nombre de : Marta Ríos"));
        const QList<PaymentSlot> stored = decodePaymentSlots(operationValue("FRI_FORMADEPAGO", outcome.key).toByteArray());
        QCOMPARE(stored.front().amount, m("55"));
        QCOMPARE(stored.at(1).amount, m("45"));
        // The change panel.
        QVERIFY(outcome.changeDue());
        // The change text shows 5, while the operation and paid texts both show 100.
        QCOMPARE(outcome.changeText(), QStringLiteral("Vuelto : Bs. ") + formatAmountTrimmed(m("5")));
        QCOMPARE(outcome.operationText(), formatAmountTrimmed(m("100")));
        QCOMPARE(outcome.paidText(), formatAmountTrimmed(m("100")));
    }

    // Yes to totalize, No to contact, Yes to pay, and the window is cancelled: the run ends
    // Cancelled with nothing written or printed.
    void paymentCancelledWritesNothing()
    {
        auto doc = budget();
        const QStringList before = f.dump();
        f.payment.result.cancelled = true;
        f.answers({true, false, true});
        QCOMPARE(f.run(*doc, ServiceCommand::Totalizar).result, ServiceSaveOutcome::Result::Cancelled);
        QCOMPARE(f.dump(), before);
        QCOMPARE(doc->lines().lines().size(), 2);
        QVERIFY(f.prints.documents.isEmpty());
    }

    void missingBoxEndsBeforeThePayment_data()
    {
        QTest::addColumn<bool>("noBoxRow");
        QTest::addColumn<QString>("message");
        QTest::newRow("no box") << true
                                << "No se encontró una caja chica asociada al módulo, verifique en la configuración la caja "
                                   "chica asignada.";
        QTest::newRow("no box table") << false << "La Tabla \"SCajaMayor1\" no se encontró en la ruta, verifique la ruta \"";
    }
    // A box row missing from SCajaMaestro or the table SCajaMayor1 missing both stop the run
    // before the payment window opens; only the start of the message is compared.
    void missingBoxEndsBeforeThePayment()
    {
        QFETCH(bool, noBoxRow);
        QFETCH(QString, message);
        auto doc = budget();
        if (noBoxRow)
            f.exec(*f.data, QStringLiteral("DELETE FROM SCajaMaestro"));
        else
            f.exec(*f.data, QStringLiteral("DROP TABLE SCajaMayor1"));
        const QStringList before = f.dump();
        f.answers({true, false, true});
        QCOMPARE(f.run(*doc, ServiceCommand::Totalizar).result, ServiceSaveOutcome::Result::Stopped);
        QVERIFY2(f.messages.texts().last().startsWith(message), qPrintable(f.messages.texts().last()));
        QVERIFY(f.payment.requests.isEmpty());
        QCOMPARE(f.dump(), before);
    }

    void pettyCashFailing_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Yes: all but its row") << true;
        QTest::newRow("No: nothing") << false;
    }
    void pettyCashFailing()
    {
        QFETCH(bool, goOn);
        // Every insert into SCajaMayor1 fails, which raises kCashQuestion after the payment.
        f.exec(*f.data, QStringLiteral("CREATE TRIGGER fail_cash BEFORE INSERT ON SCajaMayor1 BEGIN SELECT RAISE(ABORT, 'falla'); END"));
        auto doc = budget();
        f.payment.result = {false, {paymentLine(PaymentKind::Efectivo, "174")}, Money()};
        const QStringList before = f.dump();
        // Totalize, not contacted, pay, then the answer to the cash question.
        f.answers({true, false, true, goOn});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QCOMPARE(f.messages.texts().last(), kCashQuestion);
        QCOMPARE(outcome.saved(), goOn);
        // Either way no cash row is written and the correlative stays at 5. Yes saves everything
        // else with the 174 paid, while No leaves the databases and the document as they were.
        QCOMPARE(f.count(*f.data, QStringLiteral("SCajaMayor1")), 0);
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT FMC_CORRELATIVO FROM SCajaMaestro")).toInt(), 5);
        if (!goOn) {
            QCOMPARE(f.dump(), before);
            QCOMPARE(doc->lines().lines().size(), 2);
            return;
        }
        QCOMPARE(operationField("FRI_STATUS", outcome.key).toInt(), 1);
        QCOMPARE(f.money(*f.rma, QStringLiteral("SELECT RMA_ADELANTO FROM k9Recepcion")), m("174"));
        QCOMPARE(counterOf("FC_RMAPRESUPUESTO").toInt(), 1);
    }

    // ---- Failures -------------------------------------------------------------------------

    void fatalFailureWritesNothing_data()
    {
        // Each row makes one write fail through an SQLite trigger that aborts it, from the RMA row
        // through the operation, its counter, lines and supplier rows to the sale's header, lines
        // and serials; message is the start of the error shown.
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("message");
        const auto fail = [](const char *when, const char *table) {
            return QStringLiteral("CREATE TRIGGER fail_step BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                .arg(QString::fromLatin1(when), QString::fromLatin1(table));
        };
        QTest::newRow("RMA row") << fail("UPDATE", "k9Recepcion")
                                 << "Error al tratar de modificar registros en la tabla k9Recepcion.";
        QTest::newRow("RMA items") << fail("UPDATE", "k9DetalleRecepcion")
                                   << "Error al tratar de modificar registros en la tabla k9DetalleRecepcion.";
        QTest::newRow("header") << fail("INSERT", "k9RMAOperaciones") << "Error al introducir los datos en la tabla k9RMAOperaciones";
        QTest::newRow("counter") << fail("UPDATE", "k9RMAConfig") << "Error al incrementar el correlativo de los documentos.";
        QTest::newRow("lines") << fail("INSERT", "k9DetalleOperaciones")
                               << "Error al introducir los datos en la tabla k9RMADetalleOp.";
        QTest::newRow("suppliers") << fail("INSERT", "k9RMADetalleTerceros") << "Error al introducir los datos en la tabla.";
        QTest::newRow("sale header") << fail("INSERT", "SOperacionInv")
                                     << "Error al introducir los datos en la tabla SOperacionInv.";
        QTest::newRow("sale lines") << fail("INSERT", "SDetalleVenta") << "Error al introducir los datos en la tabla SDetalleVenta.";
        // A failing serial insert is reported with the sale lines message.
        QTest::newRow("serials") << fail("INSERT", "Sseriales") << "Error al introducir los datos en la tabla SDetalleVenta.";
    }
    void fatalFailureWritesNothing()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, message);
        // Tables whose names start with S live in the sale database and the k9 tables in the RMA
        // database, so each trigger goes where its table is.
        Database &target = trigger.contains(u" ON S") ? *f.data : *f.rma;
        f.exec(target, trigger);
        auto doc = f.open(ServiceMode::Service);
        // The dispatch number and the line sent to supplier P01 with a part and a typed serial
        // give the run supplier, sale and serial writes for the triggers to fail.
        doc->header().dispatchNumber = QStringLiteral("00000001");
        SaveFixture::addLine(*doc, 0, "100", 3);
        LineEntry sent;
        sent.technicianCode = QStringLiteral("T01");
        sent.partCode = QStringLiteral("TAR-1");
        sent.service = QStringLiteral("Reparación externa");
        sent.price = m("30");
        sent.partSerial = QStringLiteral("NUEVO-1");
        SaveFixture::addEntry(*doc, 1, sent, 3, QStringLiteral("P01"));
        const QStringList before = f.dump();
        f.answers({true, true});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        // Failed, with nothing written in either database.
        QCOMPARE(outcome.result, ServiceSaveOutcome::Result::Failed);
        QVERIFY2(f.messages.texts().last().startsWith(message), qPrintable(f.messages.texts().last()));
        QCOMPARE(f.dump(), before);
        // The document stays in the window, numbers and all.
        QVERIFY(doc->isOpen());
        QCOMPARE(doc->lines().lines().size(), 2);
        QCOMPARE(doc->header().number, QStringLiteral("00000001"));
        QVERIFY(f.prints.documents.isEmpty());
    }

    void blobFailureGoesOn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("contacts") << "FRI_CONTACTO" << "No se pudo guardar  los datos del contacto.";
        QTest::newRow("payments") << "FRI_FORMADEPAGO" << "No se pudo guardar  la forma de pago.";
    }
    // The trigger fails only an update of the one blob column, so the row inserted before it
    // stands. The save warns between its confirmation and the print question and goes on, leaving
    // the column empty and both lines stored.
    void blobFailureGoesOn()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        f.exec(*f.rma, QStringLiteral("CREATE TRIGGER fail_blob BEFORE UPDATE OF %1 ON k9RMAOperaciones"
                                      " BEGIN SELECT RAISE(ABORT, 'falla'); END")
                           .arg(field));
        auto doc = budget();
        f.answers({true, false});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(outcome.saved());
        QCOMPARE(f.messages.texts(), (QStringList{kSaveQuestion, message, kPrintQuestion}));
        QVERIFY(operationField(field.toLatin1().constData(), outcome.key).isEmpty());
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9DetalleOperaciones")), 2);
    }

    void missingRmaAsksBeforeTheLock_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Yes: saved without the RMA") << true;
        QTest::newRow("No: nothing") << false;
    }
    // With the RMA row deleted, the save warns after its confirmation and asks whether to go on.
    // Yes stores the operation, after which the lowest item status is 2, and No leaves everything
    // as it was.
    void missingRmaAsksBeforeTheLock()
    {
        QFETCH(bool, goOn);
        auto doc = budget();
        f.exec(*f.rma, QStringLiteral("DELETE FROM k9Recepcion"));
        const QStringList before = f.dump();
        // Yes to the save, then the answer to the missing RMA question, then No to printing when
        // it goes on.
        f.answers({true, goOn});
        if (goOn)
            f.answers({false});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        QCOMPARE(f.messages.texts().at(1), QStringLiteral("No se pudo encontrar el doc. 00000031 RMA. Desea continuar con la operación"));
        QCOMPARE(f.messages.entries().at(1).kind, MessageKind::Warning);
        QCOMPARE(outcome.saved(), goOn);
        if (!goOn) {
            QCOMPARE(f.dump(), before);
            return;
        }
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMAOperaciones")), 1);
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT MIN(RMD_STATUS) FROM k9DetalleRecepcion")).toInt(), 2);
    }

    void rmaDeletedWhileAskingFailsTheSave()
    {
        auto doc = budget();
        // The RMA row is deleted while the contact question is up, after the save has found it, so
        // the later update of k9Recepcion fails and no operation row remains.
        f.messages.whileAsking = [&](const QString &question) {
            if (question == kContactQuestion)
                f.exec(*f.rma, QStringLiteral("DELETE FROM k9Recepcion"));
        };
        f.answers({true, false, false}); // totalize, not contacted, no payment
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QCOMPARE(outcome.result, ServiceSaveOutcome::Result::Failed);
        QVERIFY(f.messages.texts().last().startsWith(QStringLiteral("Error al tratar de modificar registros en la tabla k9Recepcion.")));
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMAOperaciones")), 0);
    }

    // ---- Stored documents -----------------------------------------------------------------

    void resaveKeepsNumberAndKey()
    {
        // One more line of 20 at status 0, on the second product.
        auto doc = budget();
        SaveFixture::addLine(*doc, 1, "20", 0);
        f.answers({true, false});
        const ServiceSaveOutcome first = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(first.saved());
        // Backdating the issue date lets the test show below that a resave writes today's date
        // again.
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9RMAOperaciones SET FRI_FECHAEMISION = '2026-01-01 00:00:00'")));

        auto again = f.open(ServiceMode::Budget); // the RMA's budget is reopened
        QCOMPARE(again->header().storedKey, first.key);
        QCOMPARE(again->lines().lines().size(), 3);
        // On the second product, its only line is removed (Yes to the removal question) and a line
        // of 7 is added to the first.
        again->lines().selectProduct(1);
        f.answers({true});
        QVERIFY(again->lines().remove(0));
        SaveFixture::addLine(*again, 0, "7", 1);
        f.answers({true, false});
        const ServiceSaveOutcome second = f.run(*again, ServiceCommand::Guardar);
        QVERIFY(second.saved());
        // The resave updates the stored operation in place: same key and number, still one row,
        // and its lines replaced.
        QCOMPARE(second.key, first.key);
        QCOMPARE(second.number, QStringLiteral("00000001"));
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMAOperaciones")), 1);
        QCOMPARE(operationField("FRI_FECHAEMISION", first.key).left(10), QDate::currentDate().toString(Qt::ISODate));
        // Prices are stored as raw integers, divided by 10000 here to read as units: 7, 50 and 100
        // remain and the 20 is gone.
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT GROUP_CONCAT(FDI_PRECIOPIEZA / 10000) FROM "
                                                "(SELECT FDI_PRECIOPIEZA FROM k9DetalleOperaciones ORDER BY FDI_PRECIOPIEZA)"))
                     .toString(),
                 QStringLiteral("7,50,100"));
        // The budget counter stays at 1, and the log names a saved budget.
        QCOMPARE(counterOf("FC_RMAPRESUPUESTO").toInt(), 1);
        QVERIFY(rmaField("RMA_LOG").contains(QStringLiteral("- RMA PRESUPUESTO GUARDADO : Doc.00000001 / ")));
    }

    void resaveRefusedOnceTotalizedElsewhere()
    {
        // The budget is saved, then reopened for editing before another station totalizes it.
        auto doc = budget();
        f.answers({true, false});
        const ServiceSaveOutcome first = f.run(*doc, ServiceCommand::Guardar);
        auto again = f.open(ServiceMode::Budget);
        QVERIFY(again->isEditable());
        // Another workstation totalizes it meanwhile.
        f.exec(*f.rma, QStringLiteral("UPDATE k9RMAOperaciones SET FRI_STATUS = 1"));
        const QStringList before = f.dump();
        f.answers({true});
        // The resave fails at the operation header once FRI_STATUS is 1, after only the save
        // question, and writes nothing.
        QCOMPARE(f.run(*again, ServiceCommand::Guardar).result, ServiceSaveOutcome::Result::Failed);
        QVERIFY(f.messages.texts().last().startsWith(QStringLiteral("Error al introducir los datos en la tabla k9RMAOperaciones")));
        QCOMPARE(f.dump(), before);
        Q_UNUSED(first);
    }

    void serviceFromAPendingBudgetAnnulsIt()
    {
        auto budgetDoc = budget();
        f.answers({true, false});
        const ServiceSaveOutcome saved = f.run(*budgetDoc, ServiceCommand::Guardar);
        QVERIFY(saved.saved());

        // Opened on the fixture's options and folders instead of through f.open, then attached to
        // kRma by code.
        auto doc = std::make_unique<ServiceDocument>(ServiceMode::Service, f.opts, f.dirs->rma, f.dirs->data);
        QVERIFY(doc->open());
        // Yes to taking only the approved lines, so the 100 comes over and the 50 at status 2 does
        // not.
        f.answers({true}); // only the approved lines
        QCOMPARE(doc->attachTyped(kRma), ServiceDocument::Attach::Opened);
        QCOMPARE(doc->lines().lines().size(), 1);
        f.answers({true});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(outcome.saved());
        // Saving the service order sets the budget to status 3 with FRI_PRESERV -1 and puts the
        // budget's key in the service order's FRI_PRESERV.
        QCOMPARE(operationField("FRI_STATUS", saved.key).toInt(), 3);
        QCOMPARE(operationField("FRI_PRESERV", saved.key).toInt(), -1);
        QCOMPARE(operationField("FRI_PRESERV", outcome.key).toLongLong(), saved.key);
    }

    // Lines added out of order over two products print grouped by item code, 311 before 312, and
    // numbered within each: B, then A and C.
    void serviceTotalizePrintsLinesByItem()
    {
        auto doc = f.open(ServiceMode::Service);
        SaveFixture::addLine(*doc, 1, "10", 3, QStringLiteral("FUE-10"), QStringLiteral("A"));
        SaveFixture::addLine(*doc, 0, "20", 3, QStringLiteral("FUE-10"), QStringLiteral("B"));
        SaveFixture::addLine(*doc, 1, "30", 3, QStringLiteral("FUE-10"), QStringLiteral("C"));
        f.answers({true, true});
        QVERIFY(f.run(*doc, ServiceCommand::Totalizar).saved());
        QCOMPARE(f.prints.documents.size(), 1);
        const PrintDocument &printed = f.prints.documents.front();
        QCOMPARE(printed.kind, 30);
        // The amount paid, 69.6, is 10 + 20 + 30 with 16% tax.
        QCOMPARE(printed.header.value(10).amount(), m("69.6"));
        QStringList lines;
        for (const auto &row : printed.items)
            if (row.contains(20))
                lines << row.value(27).text() + u'/' + formatAmountTrimmed(row.value(20).amount(), 0) + u'/'
                             + row.value(21).text() + u'/' + row.value(24).text();
        QCOMPARE(lines, (QStringList{QStringLiteral("311/1/B/Terminado"), QStringLiteral("312/1/A/Terminado"),
                                     QStringLiteral("312/2/C/Terminado")}));
    }

    void resaveDeletesARemovedSupplier()
    {
        auto doc = f.open(ServiceMode::Service);
        LineEntry sent;
        sent.partCode = QStringLiteral("TAR-1");
        sent.service = QStringLiteral("Reparación externa");
        // A line at status 4 with supplier P01 stores one supplier row.
        SaveFixture::addEntry(*doc, 0, sent, 4, QStringLiteral("P01"));
        f.answers({true});
        const ServiceSaveOutcome first = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(first.saved());
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMADetalleTerceros")), 1);

        auto again = f.open(ServiceMode::Service);
        QCOMPARE(again->lines().suppliers().size(), 1);
        again->lines().selectProduct(0);
        // Setting the line back to 3 and resaving deletes that supplier row, clears FDI_TERCERO
        // and, with every line finished, puts the RMA at 7.
        StatusChoice back;
        back.status = 3;
        QVERIFY(again->lines().applyStatus(0, back));
        f.answers({true});
        QVERIFY(f.run(*again, ServiceCommand::Guardar).saved());
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMADetalleTerceros")), 0);
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT FDI_TERCERO || '/' || FDI_STATUS FROM k9DetalleOperaciones")).toString(),
                 QStringLiteral("0/3"));
        QCOMPARE(rmaField("RMA_STATUSDOC").toInt(), 7);
    }

    // ---- Numbers --------------------------------------------------------------------------

    void numbersSkipStoredOnesOfTheirKind()
    {
        // A budget stored under 00000001 with the counter left behind; a service order
        // 00000002 does not count for budgets.
        f.insert(*f.rma, QStringLiteral("k9RMAOperaciones"), {{QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("00000001")},
                                                              {QStringLiteral("FRI_TIPO"), 3},
                                                              {QStringLiteral("FRI_DOCRMA"), QStringLiteral("00000099")},
                                                              {QStringLiteral("FRI_STATUS"), 2}});
        f.insert(*f.rma, QStringLiteral("k9RMAOperaciones"), {{QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("00000002")},
                                                              {QStringLiteral("FRI_TIPO"), 1},
                                                              {QStringLiteral("FRI_DOCRMA"), QStringLiteral("00000098")},
                                                              {QStringLiteral("FRI_STATUS"), 2}});
        // The budget shows 00000001 from its counter, though a budget of that number is stored.
        auto doc = budget();
        QCOMPARE(doc->header().number, QStringLiteral("00000001"));
        f.answers({true, false});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        // Saved as 00000002 with a message naming both numbers, and the budget counter moves to 2.
        QCOMPARE(outcome.number, QStringLiteral("00000002"));
        QVERIFY(outcome.renumbered);
        QVERIFY(f.messages.texts().contains(renumberedText(QStringLiteral("00000001"), QStringLiteral("00000002"))));
        QCOMPARE(counterOf("FC_RMAPRESUPUESTO").toInt(), 2);
    }

    void twoStationsSavingAtOnceGetTwoNumbers()
    {
        // A second RMA, so the second budget is not refused as another new document for kRma.
        f.reception(QStringLiteral("00000032"));
        auto first = budget();
        auto second = f.open(ServiceMode::Budget, QStringLiteral("00000032"));
        SaveFixture::addLine(*second, 0, "10", 1);
        QCOMPARE(second->header().number, first->header().number);
        // The second station saves while the first one's user reads its confirmation.
        bool done = false;
        f.messages.whileAsking = [&](const QString &question) {
            // done keeps the hook from running again when the second station's own save question
            // passes through the same recorder.
            if (done || question != kSaveQuestion)
                return;
            done = true;
            // The second station saves with the same payment, print and random objects and takes
            // 00000001.
            ServiceSave other(*second, f.payment, f.prints, f.random);
            const ServiceSaveOutcome o = other.run(ServiceCommand::Guardar);
            QCOMPARE(o.number, QStringLiteral("00000001"));
        };
        f.answers({true, false, true, false}); // the second station's save and print, then the first's
        const ServiceSaveOutcome outcome = f.run(*first, ServiceCommand::Guardar);
        QVERIFY(outcome.saved());
        // The first station finds 00000001 taken and stores 00000002: two numbers, and the counter
        // at 2.
        QCOMPARE(outcome.number, QStringLiteral("00000002"));
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT COUNT(DISTINCT FRI_DOCUMENTO) FROM k9RMAOperaciones")).toInt(), 2);
        QCOMPARE(counterOf("FC_RMAPRESUPUESTO").toInt(), 2);
    }

    void aSecondNewDocumentForTheRmaIsRefused()
    {
        // Two new budgets for the same RMA: once the first is saved, the second fails after its
        // confirmation and only one operation row exists.
        auto first = budget();
        auto second = budget();
        f.answers({true, false});
        QVERIFY(f.run(*first, ServiceCommand::Guardar).saved());
        f.answers({true});
        QCOMPARE(f.run(*second, ServiceCommand::Guardar).result, ServiceSaveOutcome::Result::Failed);
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMAOperaciones")), 1);
    }

    void dispatchNumberIsFreeAndCounted()
    {
        // A supplier dispatch 00000001 is already stored.
        f.insert(*f.rma, QStringLiteral("k9RMADetalleTerceros"), {{QStringLiteral("FTR_CODIGO"), QStringLiteral("00000001")},
                                                                  {QStringLiteral("FTR_AUTOINCSERV"), 99}});
        // The number shown is taken too: the suppliers name the number stored.
        f.insert(*f.rma, QStringLiteral("k9RMAOperaciones"), {{QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("00000001")},
                                                              {QStringLiteral("FRI_TIPO"), 1},
                                                              {QStringLiteral("FRI_DOCRMA"), QStringLiteral("00000099")},
                                                              {QStringLiteral("FRI_STATUS"), 2}});
        auto doc = f.open(ServiceMode::Service);
        doc->header().dispatchNumber = QStringLiteral("00000001");
        LineEntry sent;
        sent.partCode = QStringLiteral("TAR-1");
        sent.service = QStringLiteral("Reparación externa");
        SaveFixture::addEntry(*doc, 0, sent, 4, QStringLiteral("P01"));
        f.answers({true});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(outcome.saved());
        // Since 00000001 is taken, the service order is stored as 00000002 and its dispatch also
        // becomes 00000002. Both numbers show in the supplier row with one item for P01, and
        // FC_TERCEROS ends at 2.
        QCOMPARE(counterOf("FC_TERCEROS").toInt(), 2);
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT FTR_CODIGO || '/' || FTR_CODSERV || '/' || FTR_NROITEMS || '/' || FTR_TERCERO"
                                                " FROM k9RMADetalleTerceros WHERE FTR_AUTOINCSERV = :k"),
                         {{QStringLiteral(":k"), outcome.key}})
                     .toString(),
                 QStringLiteral("00000002/00000002/1/P01"));
    }
};

// Creates a QCoreApplication and runs each private slot as a test.
QTEST_GUILESS_MAIN(TestServiceSave)
#include "tst_servicesave.moc"
