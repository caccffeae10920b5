// The supplier entries of a service order without the window: the provisional dispatch number
// and the save that takes it, the line statuses set on closing, the counts, and the rows a
// supplier leaves behind when it is dropped and taken again.
#include "core/CodeLists.h"
#include "reports/ReportBands.h"
#include "service/SupplierEntries.h"
#include "ServiceSaveFixture.h"

using namespace k9;
using namespace k9::test;
using namespace Qt::StringLiterals;

namespace {

const QString kP01 = QStringLiteral("P01");
const QString kP02 = QStringLiteral("P02");

LineEntry sentPart(const QString &service, const char *price = "30")
{
    LineEntry e;
    e.technicianCode = QStringLiteral("T01");
    e.partCode = QStringLiteral("TAR-1");
    e.service = service;
    e.price = m(price);
    return e;
}

// The statuses of the document's lines, in document order, as "service=status".
QStringList statusesOf(const ServiceDocument &doc)
{
    QStringList out;
    for (const TPresupuesto &line : doc.lines().lines())
        out << line.service + u'=' + QString::number(line.status);
    return out;
}

} // namespace

class TestSupplierEntries : public QObject
{
    Q_OBJECT

    SaveFixture f;
    MessageSinkGuard m_guard{&f.messages};

    void setDispatchCounter(int value)
    {
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9RMAConfig SET FC_TERCEROS = ?"), {value}));
    }
    int dispatchCounter()
    {
        return f.value(*f.rma, QStringLiteral("SELECT FC_TERCEROS FROM k9RMAConfig")).toInt();
    }
    // The rows of order `key`: "supplier/number/items", in key order.
    QStringList supplierRows(qint64 key)
    {
        QStringList out;
        Query q(*f.rma);
        if (!q.run(QStringLiteral("SELECT FTR_TERCERO, FTR_CODIGO, FTR_NROITEMS FROM k9RMADetalleTerceros"
                                  " WHERE FTR_AUTOINCSERV = :k ORDER BY FTR_KEYAUTOINC"),
                   {{QStringLiteral(":k"), key}}))
            return {QStringLiteral("<error>")};
        while (q.next())
            out << q.text(QStringLiteral("FTR_TERCERO")) + u'/' + q.text(QStringLiteral("FTR_CODIGO")) + u'/'
                       + QString::number(q.integer(QStringLiteral("FTR_NROITEMS")));
        return out;
    }
    // A service order: on the first product a line at P01 (started) and one at no supplier;
    // on the second a line at P01 (waiting) and one at P02 (stopped).
    std::unique_ptr<ServiceDocument> orderAtTwoSuppliers()
    {
        auto doc = f.open(ServiceMode::Service);
        SaveFixture::addEntry(*doc, 0, sentPart(QStringLiteral("A")), ServiceLineStatus::Iniciado, kP01);
        SaveFixture::addEntry(*doc, 0, sentPart(QStringLiteral("B")), ServiceLineStatus::Iniciado);
        SaveFixture::addEntry(*doc, 1, sentPart(QStringLiteral("C")), ServiceLineStatus::EnEspera, kP01);
        SaveFixture::addEntry(*doc, 1, sentPart(QStringLiteral("D")), ServiceLineStatus::Parado, kP02);
        doc->lines().selectProduct(0);
        return doc;
    }
    int entryOf(const SupplierEntries &entries, const QString &code)
    {
        const QStringList texts = entries.selectorTexts();
        for (int i = 0; i < texts.size(); ++i)
            if (texts.at(i).startsWith(code + u'-'))
                return i;
        return -1;
    }
    qint64 saved(ServiceDocument &doc)
    {
        f.answers({true});
        const ServiceSaveOutcome outcome = f.run(doc, ServiceCommand::Guardar);
        [&] { QVERIFY(outcome.saved()); }();
        return outcome.key;
    }

private slots:
    void init()
    {
        f.create();
        f.insert(*f.data, QStringLiteral("SProveedor"), {{QStringLiteral("FP_CODIGO"), kP02},
                                                         {QStringLiteral("FP_DESCRIPCION"), QStringLiteral("Electro Andes")},
                                                         {QStringLiteral("FP_DIRECCION1"), QStringLiteral("Calle 5, Mérida")},
                                                         {QStringLiteral("FP_TELEFONO"), QStringLiteral("0274-555")}});
    }
    void cleanup()
    {
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(f.messages);
        f.rma.reset();
        f.data.reset();
    }

    // ---- Dispatch number --------------------------------------------------------------------

    // The number shown is FC_TERCEROS + 1, the same however often the window is opened and
    // whatever other stations do meanwhile; only the save takes it, and one taken meanwhile
    // is stored as the next free one, the user told.
    void dispatchNumberIsTakenOnlyBySave_data()
    {
        QTest::addColumn<bool>("takenMeanwhile");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("free") << false << QStringLiteral("00000008") << QStringList{};
        QTest::newRow("taken by another station")
            << true << QStringLiteral("00000009")
            << QStringList{dispatchRenumberedText(QStringLiteral("00000008"), QStringLiteral("00000009"))};
    }
    void dispatchNumberIsTakenOnlyBySave()
    {
        QFETCH(bool, takenMeanwhile);
        QFETCH(QString, stored);
        QFETCH(QStringList, told);
        setDispatchCounter(7);
        auto doc = orderAtTwoSuppliers();

        SupplierEntries first(*doc);
        QVERIFY(first.open());
        QCOMPARE(first.shown().dispatchNumber, QStringLiteral("00000008"));
        if (takenMeanwhile) {
            f.insert(*f.rma, QStringLiteral("k9RMADetalleTerceros"),
                     {{QStringLiteral("FTR_CODIGO"), QStringLiteral("00000008")}, {QStringLiteral("FTR_AUTOINCSERV"), 99}});
            setDispatchCounter(8);
        }
        SupplierEntries second(*doc);
        QVERIFY(second.open());
        for (int i = 0; i < second.count(); ++i) {
            second.select(i);
            QCOMPARE(second.shown().dispatchNumber, QStringLiteral("00000008"));
        }
        QCOMPARE(doc->header().dispatchNumber, QStringLiteral("00000008"));
        QCOMPARE(dispatchCounter(), takenMeanwhile ? 8 : 7);

        f.answers({true});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Guardar);
        QVERIFY(outcome.saved());
        QCOMPARE(outcome.dispatchNumber, stored);
        QCOMPARE(dispatchCounter(), stored.toInt());
        QCOMPARE(supplierRows(outcome.key), (QStringList{kP01 + u'/' + stored + QStringLiteral("/2"),
                                                        kP02 + u'/' + stored + QStringLiteral("/1")}));
        QStringList dispatchMessages;
        for (const QString &text : f.messages.texts())
            if (text.contains(QStringLiteral("despacho")))
                dispatchMessages << text;
        QCOMPARE(dispatchMessages, told);
    }

    // A stored order gets its number at its first dispatch too (the counter moves, no number
    // is used twice); an entry that has a number keeps it and the counter stays.
    void storedOrderNumbersItsFirstDispatchOnce()
    {
        setDispatchCounter(3);
        auto doc = orderAtTwoSuppliers();
        const qint64 key = saved(*doc);
        QCOMPARE(supplierRows(key), (QStringList{QStringLiteral("P01//2"), QStringLiteral("P02//1")}));
        QCOMPARE(dispatchCounter(), 3);

        auto again = f.open(ServiceMode::Service);
        SupplierEntries entries(*again);
        QVERIFY(entries.open());
        QCOMPARE(entries.shown().dispatchNumber, QStringLiteral("00000004"));
        QCOMPARE(saved(*again), key);
        QCOMPARE(supplierRows(key), (QStringList{QStringLiteral("P01/00000004/2"), QStringLiteral("P02/00000004/1")}));
        QCOMPARE(dispatchCounter(), 4);

        auto third = f.open(ServiceMode::Service);
        SupplierEntries numbered(*third);
        QVERIFY(numbered.open());
        QCOMPARE(numbered.shown().dispatchNumber, QStringLiteral("00000004"));
        QVERIFY(third->header().dispatchNumber.isEmpty());
        saved(*third);
        QCOMPARE(supplierRows(key), (QStringList{QStringLiteral("P01/00000004/2"), QStringLiteral("P02/00000004/1")}));
        QCOMPARE(dispatchCounter(), 4);
    }

    // A number shown and then left by every entry (their lines taken back) is not taken: the
    // counter stays and nothing is told.
    void aDispatchNumberNoEntryKeepsIsNotTaken()
    {
        setDispatchCounter(5);
        auto doc = f.open(ServiceMode::Service);
        SaveFixture::addEntry(*doc, 0, sentPart(QStringLiteral("A")), ServiceLineStatus::EnTercero, kP01);
        SupplierEntries entries(*doc);
        QVERIFY(entries.open());
        QCOMPARE(entries.shown().dispatchNumber, QStringLiteral("00000006"));
        doc->lines().selectProduct(0);
        StatusChoice none;
        none.status = ServiceLineStatus::EnEspera;
        QVERIFY(doc->lines().applyStatus(0, none));
        const qint64 key = saved(*doc);
        QVERIFY(supplierRows(key).isEmpty());
        QCOMPARE(dispatchCounter(), 5);
        for (const QString &text : f.messages.texts())
            QVERIFY2(!text.contains(QStringLiteral("despacho")), qPrintable(text));
    }

    // ---- Entries, "&Guardar" and closing ------------------------------------------------------

    void selectorAndShownFields()
    {
        auto doc = orderAtTwoSuppliers();
        SupplierEntries entries(*doc);
        QVERIFY(entries.open());
        QCOMPARE(entries.selectorTexts(),
                 (QStringList{QStringLiteral("P01-Reparadora Sur"), QStringLiteral("P02-Reparadora Sur")}));
        QCOMPARE(entries.selected(), 0);
        QCOMPARE(SupplierEntries::itemsText(entries.shown().itemCount), QStringLiteral("Nro. Items : 2"));
        QCOMPARE(entries.shown().responsibleName, QStringLiteral("..."));

        SupplierEntryView typed;
        typed.responsible = QStringLiteral("V07");
        typed.departure = QDate(2026, 12, 1);
        typed.departureState = ShipmentDepartureState::Enviado;
        typed.detail = QStringLiteral("Teclado con teclas flojas");
        const QStringList before = f.dump();
        entries.save(typed);
        QCOMPARE(f.dump(), before); // "&Guardar" keeps the entry only

        // Another entry and back: the kept values are shown, the return date still unset.
        entries.select(1);
        QCOMPARE(entries.shown().itemCount, 1);
        QVERIFY(entries.shown().responsible.isEmpty());
        entries.select(0);
        const SupplierEntryView shown = entries.shown();
        QCOMPARE(shown.responsibleName, QStringLiteral("Luis Pérez"));
        QCOMPARE(shown.departure, QDate(2026, 12, 1));
        QVERIFY(shown.returned.isNull());
        QCOMPARE(shown.departureState, int(ShipmentDepartureState::Enviado));
        QCOMPARE(shown.detail, QStringLiteral("Teclado con teclas flojas"));

        // A later "&Guardar" with the date field empty leaves the date given before.
        typed.departure = QDate();
        typed.returned = QDate(2026, 12, 9);
        entries.save(typed);
        QCOMPARE(entries.shown().departure, QDate(2026, 12, 1));
        QCOMPARE(entries.shown().returned, QDate(2026, 12, 9));
    }

    // Closing sets the status of every line that names the entry's supplier, on every product
    // of the order (not only the one selected); other suppliers' lines and lines at no supplier
    // stay as they were.
    void closingSetsTheStatusOfEveryLineSent_data()
    {
        QTest::addColumn<int>("departure");
        QTest::addColumn<int>("returned");
        QTest::addColumn<QStringList>("statuses");
        const int wait = ShipmentDepartureState::EnEspera;
        const int sent = ShipmentDepartureState::Enviado;
        const int back = ShipmentReturnState::Recibido;
        QTest::newRow("sent, awaited") << sent << wait << QStringList{u"A=4"_s, u"B=1"_s, u"C=4"_s, u"D=2"_s};
        QTest::newRow("sent, received") << sent << back << QStringList{u"A=3"_s, u"B=1"_s, u"C=3"_s, u"D=2"_s};
        QTest::newRow("received, never marked sent") << wait << back << QStringList{u"A=3"_s, u"B=1"_s, u"C=3"_s, u"D=2"_s};
        QTest::newRow("nothing yet") << wait << wait << QStringList{u"A=1"_s, u"B=1"_s, u"C=0"_s, u"D=2"_s};
    }
    void closingSetsTheStatusOfEveryLineSent()
    {
        QFETCH(int, departure);
        QFETCH(int, returned);
        QFETCH(QStringList, statuses);
        auto doc = orderAtTwoSuppliers();
        SupplierEntries entries(*doc);
        QVERIFY(entries.open());
        entries.select(entryOf(entries, kP01));
        SupplierEntryView view = entries.shown();
        view.departureState = departure;
        view.returnState = returned;
        entries.save(view);
        entries.close();
        QCOMPARE(statusesOf(*doc), statuses);
        // The statuses are the document's: the save stores them.
        const qint64 key = saved(*doc);
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT GROUP_CONCAT(FDI_STATUS, ',') FROM (SELECT FDI_STATUS FROM"
                                                " k9DetalleOperaciones WHERE FDI_CODAUTOINC = :k ORDER BY FDI_AUTOINCREMENT)"),
                         {{QStringLiteral(":k"), key}})
                     .toString()
                     .split(u','),
                 [&] {
                     QStringList codes;
                     for (const QString &s : statuses)
                         codes << s.section(u'=', 1);
                     return codes;
                 }());
    }

    // Each entry counts the lines that name it now; one left with none is not offered and its
    // stored row goes at the save.
    void entryWithoutLinesIsDropped()
    {
        auto doc = orderAtTwoSuppliers();
        const qint64 key = saved(*doc);
        // Another station moved the P02 line to no supplier and left the row behind.
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9DetalleOperaciones SET FDI_TERCERO = 0, FDI_CODTERCERO = ''"
                                           " WHERE FDI_CODTERCERO = 'P02'")));
        QVERIFY(f.rma->exec(QStringLiteral("UPDATE k9RMADetalleTerceros SET FTR_NROITEMS = 5 WHERE FTR_TERCERO = 'P01'")));

        auto again = f.open(ServiceMode::Service);
        SupplierEntries entries(*again);
        QVERIFY(entries.open());
        QCOMPARE(entries.selectorTexts(), QStringList{QStringLiteral("P01-Reparadora Sur")});
        QCOMPARE(entries.shown().itemCount, 2);
        saved(*again);
        QCOMPARE(supplierRows(key), QStringList{QStringLiteral("P01/00000001/2")});
    }

    // ---- Rows at the save -------------------------------------------------------------------

    // A supplier dropped from its only line and taken again before the save, by the same line
    // or another, leaves one row for it, with what its entry held.
    void supplierDroppedAndTakenAgainKeepsOneRow_data()
    {
        QTest::addColumn<bool>("storedFirst");
        QTest::addColumn<int>("takenBy"); // row of the first product's shown lines
        QTest::newRow("stored order, same line") << true << 0;
        QTest::newRow("stored order, another line") << true << 1;
        QTest::newRow("new order, same line") << false << 0;
    }
    void supplierDroppedAndTakenAgainKeepsOneRow()
    {
        QFETCH(bool, storedFirst);
        QFETCH(int, takenBy);
        auto doc = f.open(ServiceMode::Service);
        SaveFixture::addEntry(*doc, 0, sentPart(QStringLiteral("A")), ServiceLineStatus::EnTercero, kP01);
        SaveFixture::addEntry(*doc, 0, sentPart(QStringLiteral("B")), ServiceLineStatus::Iniciado);
        SupplierEntries entries(*doc);
        QVERIFY(entries.open());
        SupplierEntryView view = entries.shown();
        view.detail = QStringLiteral("Con cargador");
        entries.save(view);
        qint64 key = 0;
        qint64 shipment = 0;
        if (storedFirst) {
            key = saved(*doc);
            shipment = f.value(*f.rma, QStringLiteral("SELECT FTR_KEYAUTOINC FROM k9RMADetalleTerceros")).toLongLong();
            doc = f.open(ServiceMode::Service);
        }
        ServiceLines &lines = doc->lines();
        lines.selectProduct(0);
        StatusChoice none;
        none.status = ServiceLineStatus::EnEspera;
        QVERIFY(lines.applyStatus(0, none));
        QVERIFY(lines.suppliers().isEmpty());
        StatusChoice back;
        back.status = ServiceLineStatus::EnTercero;
        back.outsideParty = true;
        back.supplierCode = kP01;
        back.supplierName = QStringLiteral("Reparadora Sur");
        QVERIFY(lines.applyStatus(takenBy, back));

        const qint64 savedKey = saved(*doc);
        if (storedFirst)
            QCOMPARE(savedKey, key);
        QCOMPARE(supplierRows(savedKey), QStringList{QStringLiteral("P01/00000001/1")});
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9RMADetalleTerceros")), 1);
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT FTR_DETALLE FROM k9RMADetalleTerceros")).toString(),
                 QStringLiteral("Con cargador"));
        if (storedFirst)
            QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT FTR_KEYAUTOINC FROM k9RMADetalleTerceros")).toLongLong(),
                     shipment);
    }

    // ---- Dispatch note ----------------------------------------------------------------------

    // "&D. Salida" prints the selected entry alone: its supplier with address and phone, the
    // order, the responsible's name, the states, its detail, only its own lines, and the
    // signature captions.
    void dispatchNoteOfTheSelectedEntry()
    {
        auto doc = orderAtTwoSuppliers();
        SupplierEntries entries(*doc);
        QVERIFY(entries.open());
        entries.select(entryOf(entries, kP02));
        SupplierEntryView view = entries.shown();
        view.responsible = QStringLiteral("V07");
        view.departureState = ShipmentDepartureState::Enviado;
        view.detail = QStringLiteral("Revisar fuente");
        entries.save(view);

        std::unique_ptr<reports::Tk9RConsultaTer_Rep> note = entries.dispatchNote();
        QVERIFY(note);
        QCOMPARE(note->caption(), QStringLiteral("TERCEROS RMA"));
        QStringList filters;
        for (const reports::FilterLine &line : note->filterLines())
            if (line.shown)
                filters << line.caption + line.value;
        QCOMPARE(filters, (QStringList{QStringLiteral("Tercero           :Reparadora Sur"),
                                       QStringLiteral("Dirección        :Calle 5, Mérida"),
                                       QStringLiteral("Teléfono          :0274-555"),
                                       QStringLiteral("Doc. Servico    :") + doc->header().number}));

        note->begin();
        note->titleBand();
        QStringList bands;
        QStringList cells;
        bool signatures = false;
        reports::ReportBand band;
        QString error;
        while (note->nextBand(band, error)) {
            bands << band.name;
            const QStringList wanted = band.name == u"QROrden"    ? QStringList{u"QRLabelT2"_s, u"QRLabelT3"_s, u"QRLabelT6"_s}
                                       : band.name == u"QRLinea"   ? QStringList{u"QRLabelD3"_s}
                                       : band.name == u"QRDetalle" ? QStringList{u"QRMemoDetalle"_s}
                                                                   : QStringList{};
            for (const reports::ReportLabel &l : band.labels) {
                if (wanted.contains(l.name))
                    cells << l.text;
                if (l.name == u"LFirmaRecibido")
                    signatures = l.enabled;
            }
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(bands, (QStringList{QStringLiteral("QROrden"), QStringLiteral("QRLinea"), QStringLiteral("QRDetalle"),
                                     QStringLiteral("QRResumen")}));
        QCOMPARE(cells, (QStringList{kRma, QStringLiteral("Luis Pérez"), QStringLiteral("Enviado"), QStringLiteral("D"),
                                     QStringLiteral("Revisar fuente")}));
        QVERIFY(signatures);
    }
};

QTEST_GUILESS_MAIN(TestSupplierEntries)
#include "tst_supplierentries.moc"
