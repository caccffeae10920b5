/*
 * Checks what totalizing a service order writes into the sale database as a pending sale: the
 * SOperacionInv header, the SDetalleVenta lines under document PENDIENTE and the Sseriales rows of
 * their serials, plus the RMA the order closes. Each test builds its stock and sale rows in init
 * and opens an order through the SaveFixture. It then queues answers for the questions the save
 * asks and random numbers for the sale serials, runs ServiceCommand::Totalizar and reads the
 * tables back with plain queries. Amounts are stored as raw Money integers, so expected amounts
 * pass through mm before being compared as text.
 */
#include "core/CodeLists.h"
#include "core/Regional.h"
#include "ServiceSaveFixture.h"

using namespace k9;
using namespace k9::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Start of the failure message when a sale line or its serial cannot be written; the reason
// follows it, so serialTakenMeanwhileFailsTheSale matches the start and the end separately.
const QString kSaleLinesError = QStringLiteral("Error al introducir los datos en la tabla SDetalleVenta.");

// Builds one order line with the same technician and fault every time and a description made from
// the code, so each test sets only what differs; an empty code gives work without a part, whose
// description is just "Pieza ".
LineEntry part(const char *code, const char *price, const char *cost, const QString &service)
{
    LineEntry e;
    e.technicianCode = QStringLiteral("T01");
    e.technicianName = QStringLiteral("Ana Núñez");
    e.partCode = QString::fromLatin1(code);
    e.partDescription = QStringLiteral("Pieza ") + e.partCode;
    e.service = service;
    e.fault = QStringLiteral("No enciende");
    e.price = m(price);
    e.cost = m(cost);
    return e;
}

} // namespace

// The pending sale a totalized service order leaves for the host's invoicing, field by field,
// and the serials it takes.
class TestServiceSale : public QObject
{
    Q_OBJECT

    SaveFixture f;
    // Ties the fixture's message recorder to the test object; cleanup runs its check for questions
    // after each test.
    MessageSinkGuard m_guard{&f.messages};

    // Puts a serial row for a part in the service deposit under a chosen FS_AUTOINCREMENT; init
    // stocks key 501 this way with the defaults, the row that order() names through partSerialKey,
    // and an old record 400 with kind 9 and status 1.
    void stockSerial(qint64 key, const QString &part, const QString &serial, int kind = 2, int status = 0)
    {
        f.insert(*f.data, QStringLiteral("Sseriales"), {{QStringLiteral("FS_AUTOINCREMENT"), key},
                                                        {QStringLiteral("FS_TIPO"), kind},
                                                        {QStringLiteral("FS_CODIGOP"), part},
                                                        {QStringLiteral("FS_SERIAL"), serial},
                                                        {QStringLiteral("FS_STATUS"), status},
                                                        {QStringLiteral("FS_DEPOSITO"), QString::number(kServiceDeposit)}});
    }
    // A service order of five lines, all finished: a lot part, a part with a serial from the
    // deposit, a part with a typed serial, a service item at 0 and work without a part.
    std::unique_ptr<ServiceDocument> order()
    {
        auto doc = f.open(ServiceMode::Service);
        // The first two lines go to product 0 and the other three to product 1; the trailing 3 is
        // the status each line gets.
        LineEntry lot = part("PAS-01", "50", "20", QStringLiteral("Cambio de pasta"));
        lot.detailShown = true;
        lot.detailCaption = QStringLiteral("Lote :");
        lot.detailChosen = true;
        lot.detail = QStringLiteral("L-7");
        // Lot key 77 becomes FDI_LOTERANDOM and detail L-7 becomes FDI_LOTE on the first sale
        // line; partWithDecimals gives it FDI_DECIMALES 1.
        lot.lotKey = 77;
        lot.partWithDecimals = true;
        SaveFixture::addEntry(*doc, 0, lot, 3);
        LineEntry picked = part("DIS-1", "30", "12", QStringLiteral("Cambio de disco"));
        picked.partSerial = QStringLiteral("SN-A");
        // Key 501 is the deposit row stocked in init, so the sale marks that row and not row 400
        // of the same part and serial.
        picked.partSerialKey = 501;
        SaveFixture::addEntry(*doc, 0, picked, 3);
        LineEntry typed = part("DIS-1", "25", "10", QStringLiteral("Disco nuevo"));
        // No serial key: the save has to add a serial row of its own for SN-NEW.
        typed.partSerial = QStringLiteral("SN-NEW");
        SaveFixture::addEntry(*doc, 1, typed, 3);
        LineEntry serviceItem = part("SRV-1", "0", "0", QStringLiteral("Limpieza"));
        // A service item at 0 reaches the sale with no deposit and no serial flag, and all its
        // amounts are 0.
        serviceItem.serviceItem = true;
        SaveFixture::addEntry(*doc, 1, serviceItem, 3);
        // Work without a part: its 15 counts in the order's total of 120, but it gives no sale
        // line, so FDI_LINEA jumps from 3 to 5.
        LineEntry work = part("", "15", "40", QStringLiteral("Mano de obra"));
        SaveFixture::addEntry(*doc, 1, work, 3);
        return doc;
    }
    QVariantMap saleHeader()
    {
        // Reads only the first SOperacionInv row, which is enough where a single sale is written;
        // if the query fails or finds no row, the map stays empty and each comparison on it fails.
        Query q(*f.data);
        QVariantMap row;
        if (q.run(QStringLiteral("SELECT * FROM SOperacionInv")) && q.next())
            for (const char *field :
                 {"FTI_AUTOINCREMENT", "FTI_DOCUMENTO", "FTI_TIPO", "FTI_STATUS", "FTI_VISIBLE", "FTI_DEPOSITOSOURCE",
                  "FTI_TOTALITEMS", "FTI_TOTALITEMSINICIAL", "FTI_TOTALCOSTO", "FTI_TOTALCOSTOREAL",
                  "FTI_COSTOACTUALNACIONAL", "FTI_MONEDA", "FTI_FACTORCAMBIO", "FTI_USER", "FTI_RESPONSABLE",
                  "FTI_TIENELOTES", "FTI_MULTIPLEVENDEDOR", "FTI_UPDATEITEMS", "FTI_FINICIAL", "FTI_PERSONACONTACTO",
                  "FTI_TELEFONOCONTACTO", "FTI_DIRECCIONDESPACHO", "FTI_TOTALPRECIO", "FTI_VENDEDORASIGNADO",
                  "FTI_MACHINENAME", "FTI_DOCUMENTOORIGEN", "FTI_FECHALIBRO", "FTI_FECHAEMISION", "FTI_TOTALNETO",
                  "FTI_VUELTO", "FTI_EXCENTO"})
                row.insert(QString::fromLatin1(field), q.value(QString::fromLatin1(field)));
        return row;
    }
    // The sale lines in order, each as "field=value" for the fields a test looks at.
    QStringList saleLines(const QStringList &fields)
    {
        // Only rows of document PENDIENTE count, so init's F-1 row stays out. On a query error the
        // list holds just the error text, and the comparison then fails showing it.
        Query q(*f.data);
        QStringList lines;
        if (!q.run(QStringLiteral("SELECT * FROM SDetalleVenta WHERE FDI_DOCUMENTO = 'PENDIENTE' ORDER BY FDI_AUTOINCREMENT")))
            return {q.lastStatus().message()};
        while (q.next()) {
            QStringList cells;
            // The cells hold values only, in the order of fields, joined by '|' with no field
            // names.
            for (const QString &field : fields)
                cells << q.value(field).toString();
            lines << cells.join(u'|');
        }
        return lines;
    }
    // Turns an amount into the text of its raw Money integer, the form in which the tables store
    // amounts.
    static QString mm(const char *amount) { return QString::number(m(amount).raw()); }

private slots:
    void init()
    {
        // Each test starts from newly created databases; user 7 comes back as FTI_USER and
        // FDI_USER, and the working date as FTI_FECHALIBRO 2026-12-02.
        f.create();
        session().CodigoUsuario = 7;
        FechaTrabajo = QStringLiteral("02/12/2026");
        // The fixed revision item REV with cost 3, the cost the revision sale line carries in
        // FDI_COSTO.
        PriceData revision;
        revision.cost = m("3");
        f.insert(*f.data, QStringLiteral("SFixed"), {{QStringLiteral("FX_TIPO"), QStringLiteral("B")},
                                                     {QStringLiteral("FX_CODIGO"), QStringLiteral("REV")},
                                                     {QStringLiteral("FX_COSTOS"), encodePriceData(revision)}});
        f.setAdvance("5");
        stockSerial(501, QStringLiteral("DIS-1"), QStringLiteral("SN-A"));
        // An old sale record of the same serial: never the row the sale takes.
        stockSerial(400, QStringLiteral("DIS-1"), QStringLiteral("SN-A"), 9, 1);
        // A sale already holding serial number 7, so a 7 from the random source must be drawn
        // again, as the number lists in the tests show.
        f.insert(*f.data, QStringLiteral("SDetalleVenta"), {{QStringLiteral("FDI_DOCUMENTO"), QStringLiteral("F-1")},
                                                            {QStringLiteral("FDI_SERIALNUMBER"), 7}});
    }
    void cleanup()
    {
        // Runs the fixture's question check on the recorded messages, then resets both database
        // handles before the next init creates them again.
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(f.messages);
        f.rma.reset();
        f.data.reset();
    }

    void pendingSaleFieldByField()
    {
        auto doc = order();
        // Numbers for the sale serials in order: 7 belongs to F-1 and the second 8 repeats, so the
        // lines get 8, 9, 10, 11 and 12, the last for the revision line.
        f.random.numbers = {7, 8, 8, 9, 10, 11, 12};
        // Yes to the totalize question, then Yes to the contact question, which gives
        // FRI_STATUSCONTACTO 1 below.
        f.answers({true, true});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QVERIFY(outcome.saved());
        QCOMPARE(outcome.saleLines, 5);
        // Every draw asks the random source for the same bound.
        for (const qint64 bound : f.random.bounds)
            QCOMPARE(bound, kSaleSerialBound);

        const QVariantMap h = saleHeader();
        QCOMPARE(h.value(u"FTI_AUTOINCREMENT"_s).toLongLong(), outcome.saleKey);
        QCOMPARE(h.value(u"FTI_DOCUMENTO"_s).toString(), QStringLiteral("PENDIENTE"));
        QCOMPARE(h.value(u"FTI_TIPO"_s).toInt(), 11);
        QCOMPARE(h.value(u"FTI_STATUS"_s).toInt(), 2);
        QCOMPARE(h.value(u"FTI_VISIBLE"_s).toInt(), 1);
        QCOMPARE(h.value(u"FTI_DEPOSITOSOURCE"_s).toInt(), kServiceDeposit);
        QCOMPARE(h.value(u"FTI_TOTALITEMS"_s).toInt(), 5);
        QCOMPARE(h.value(u"FTI_TOTALITEMSINICIAL"_s).toInt(), 5);
        // G 120 (the work without a part included) and the revision line 10, with tax.
        QCOMPARE(h.value(u"FTI_TOTALPRECIO"_s).toString(), mm("130"));
        // 150.8 is the price total of 130 with 16% tax, the rate seen on the lines, where 50 gets
        // 8.
        QCOMPARE(h.value(u"FTI_TOTALCOSTO"_s).toString(), mm("150.8"));
        // Only the costs of the sale lines add up here: 20 + 12 + 10 + 0 + 3 = 45; the 40 of the
        // work without a part stays out.
        QCOMPARE(h.value(u"FTI_TOTALCOSTOREAL"_s).toString(), mm("45"));
        QCOMPARE(h.value(u"FTI_COSTOACTUALNACIONAL"_s).toString(), mm("45"));
        QCOMPARE(h.value(u"FTI_FINICIAL"_s).toString(), mm("16.6"));
        QCOMPARE(h.value(u"FTI_MONEDA"_s).toInt(), 1);
        QCOMPARE(h.value(u"FTI_FACTORCAMBIO"_s).toInt(), 1);
        QCOMPARE(h.value(u"FTI_USER"_s).toInt(), 7);
        QCOMPARE(h.value(u"FTI_RESPONSABLE"_s).toString(), QStringLiteral("C001"));
        QCOMPARE(h.value(u"FTI_TIENELOTES"_s).toInt(), 1);
        QCOMPARE(h.value(u"FTI_MULTIPLEVENDEDOR"_s).toInt(), 1);
        QCOMPARE(h.value(u"FTI_UPDATEITEMS"_s).toInt(), 1);
        QCOMPARE(h.value(u"FTI_PERSONACONTACTO"_s).toString(), QStringLiteral("Marta Ríos"));
        QCOMPARE(h.value(u"FTI_TELEFONOCONTACTO"_s).toString(), QStringLiteral("555-0101"));
        QCOMPARE(h.value(u"FTI_DIRECCIONDESPACHO"_s).toString(), QStringLiteral("Av. Sur 3"));
        QCOMPARE(h.value(u"FTI_VENDEDORASIGNADO"_s).toString(), QStringLiteral("V07"));
        QVERIFY(!h.value(u"FTI_MACHINENAME"_s).toString().isEmpty());
        // The sale names the RMA as its origin document.
        QCOMPARE(h.value(u"FTI_DOCUMENTOORIGEN"_s).toString(), kRma);
        // The book date is init's working date, while the issue date is today's.
        QCOMPARE(h.value(u"FTI_FECHALIBRO"_s).toString().left(10), QStringLiteral("2026-12-02"));
        QCOMPARE(h.value(u"FTI_FECHAEMISION"_s).toString().left(10), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(h.value(u"FTI_TOTALNETO"_s).toInt(), 0);
        QCOMPARE(h.value(u"FTI_VUELTO"_s).toInt(), 0);
        QCOMPARE(h.value(u"FTI_EXCENTO"_s).toInt(), 0);

        const QString key = QString::number(outcome.saleKey);
        const QStringList fields{QStringLiteral("FDI_CODIGO"),        QStringLiteral("FDI_LINEA"),
                                 QStringLiteral("FDI_LOTE"),          QStringLiteral("FDI_LOTERANDOM"),
                                 QStringLiteral("FDI_SERIALNUMBER"),  QStringLiteral("FDI_USASERIALES"),
                                 QStringLiteral("FDI_USADEPOSITOS"),  QStringLiteral("FDI_DEPOSITOSOURCE"),
                                 QStringLiteral("FDI_DECIMALES"),     QStringLiteral("FDI_COSTO"),
                                 QStringLiteral("FDI_PRECIOSINDESCUENTO"), QStringLiteral("FDI_PRECIODEVENTA"),
                                 QStringLiteral("FDI_MONTOIMPUESTO1"), QStringLiteral("FDI_VENDEDORASIGNADO"),
                                 QStringLiteral("FDI_MEMODETALLE"),   QStringLiteral("FDI_OPERACION_AUTOINCREMENT")};
        // Each price with tax is price plus 16%: 50 gives 58 with 8 of tax, 30 gives 34.8, 25
        // gives 29 and the revision's 10 gives 11.6. The serial lines set FDI_USASERIALES, and the
        // revision line is sold by V07 with no memo, while the part lines carry the technician and
        // the service text.
        QCOMPARE(saleLines(fields),
                 (QStringList{
                     QStringList{u"PAS-01"_s, u"0"_s, u"L-7"_s, u"77"_s, u"8"_s, u"0"_s, u"1"_s, u"2"_s, u"1"_s, mm("20"), mm("50"), mm("58"), mm("8"), u"T01"_s, u"Cambio de pasta"_s, key}.join(u'|'),
                     QStringList{u"DIS-1"_s, u"1"_s, u""_s, u"0"_s, u"9"_s, u"1"_s, u"1"_s, u"2"_s, u"0"_s, mm("12"), mm("30"), mm("34.8"), mm("4.8"), u"T01"_s, u"Cambio de disco"_s, key}.join(u'|'),
                     QStringList{u"DIS-1"_s, u"2"_s, u""_s, u"0"_s, u"10"_s, u"1"_s, u"1"_s, u"2"_s, u"0"_s, mm("10"), mm("25"), mm("29"), mm("4"), u"T01"_s, u"Disco nuevo"_s, key}.join(u'|'),
                     QStringList{u"SRV-1"_s, u"3"_s, u""_s, u"0"_s, u"11"_s, u"0"_s, u"0"_s, u""_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"T01"_s, u"Limpieza"_s, key}.join(u'|'),
                     QStringList{u"REV"_s, u"5"_s, u""_s, u"0"_s, u"12"_s, u"0"_s, u"1"_s, u"2"_s, u"0"_s, mm("3"), mm("10"), mm("11.6"), mm("1.6"), u"V07"_s, u""_s, key}.join(u'|'),
                 }));
        // The fixed values of every line.
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT COUNT(*) FROM SDetalleVenta WHERE FDI_DOCUMENTO = 'PENDIENTE'"
                                                 " AND FDI_TIPOOPERACION = 11 AND FDI_STATUS = 2 AND FDI_VISIBLE = 1"
                                                 " AND FDI_CLIENTEPROVEEDOR = 'C001' AND FDI_CANTIDAD = 10000"
                                                 " AND FDI_ORIGENPRICE = 3 AND FDI_INDEXPRICES = 1 AND FDI_USER = 7"
                                                 " AND FDI_IMPUESTO1 = 160000 AND FDI_PORCENTIMPUESTO1 = 1 AND FDI_NEWLOTE = 0"))
                     .toInt(),
                 5);

        // The serial picked from the deposit is held by the sale; the old sale record is not
        // touched; the typed serial gets a row of its own.
        const qint64 pickedLine = f.value(*f.data, QStringLiteral("SELECT FDI_AUTOINCREMENT FROM SDetalleVenta WHERE FDI_SERIALNUMBER = 9")).toLongLong();
        // Row 501 goes to status 2 with its line's random number 9, FS_PRECIOVENTA 12 (the part's
        // cost, not its price 30) and the key of the sale line that holds it.
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT FS_TIPO || '/' || FS_STATUS || '/' || FS_RANDOMITEM || '/' || FS_PRECIOVENTA"
                                                 " || '/' || FS_OPERACIONAUTOINCREMENT FROM Sseriales WHERE FS_AUTOINCREMENT = 501"))
                     .toString(),
                 QStringLiteral("2/2/9/%1/%2").arg(mm("12")).arg(pickedLine));
        // Row 400 keeps status 1 and no random item, though it has the same part and serial.
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT FS_STATUS || '/' || COALESCE(FS_RANDOMITEM, '') FROM Sseriales WHERE FS_AUTOINCREMENT = 400"))
                     .toString(),
                 QStringLiteral("1/"));
        // SN-NEW gets a new row of kind 15 with operation type 11 like the sale, status 2 and its
        // line's random number 10.
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT FS_TIPO || '/' || FS_TIPOOPERACION || '/' || FS_CODIGOP || '/' || FS_VISIBLE"
                                                 " || '/' || FS_STATUS || '/' || FS_RANDOMITEM FROM Sseriales WHERE FS_SERIAL = 'SN-NEW'"))
                     .toString(),
                 QStringLiteral("15/11/DIS-1/1/2/10"));
        // No stock moves.
        QCOMPARE(f.count(*f.data, QStringLiteral("SInvDep")), 0);

        // The order and its RMA.
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT RMA_STATUSDOC || '/' || RMA_STATUSDOCOP || '/' || substr(RMA_FECHATERMINO, 1, 10)"
                                                " FROM k9Recepcion")).toString(),
                 QStringLiteral("8/1/") + QDate::currentDate().toString(Qt::ISODate));
        // Every RMA item ends at status 8, like the RMA itself, the document state the log writes
        // as Entregado.
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT MIN(RMD_STATUS) || MAX(RMD_STATUS) FROM k9DetalleRecepcion")).toString(),
                 QStringLiteral("88"));
        const QString log = f.value(*f.rma, QStringLiteral("SELECT RMA_LOG FROM k9Recepcion")).toString();
        // The totalize log entry has a title with the document number and a summary that counts
        // all five order lines as finished.
        QVERIFY(log.contains(QStringLiteral("- RMA SERVICIO TOTALIZADO: Doc.00000001 / ")));
        QVERIFY(log.endsWith(QStringLiteral("      * Estado Pago        : Totalizado.\r\n      * Estado Doc.        : Entregado.\r\n"
                                            "      * Items En Espera    : 0.\r\n      * Items Iniciados    : 0.\r\n"
                                            "      * Items Parado       : 0.\r\n      * Items Terminado    : 5.\r\n"
                                            "      * Items En Tercero   : 0.")));
        // Totalized and approved, with 139.2 paid: the order's 120 with 16% tax, without the
        // revision's 10.
        QCOMPARE(f.value(*f.rma, QStringLiteral("SELECT FRI_STATUS || '/' || FRI_APROBADO || '/' || FRI_MONTOPAGADO || '/' || FRI_STATUSCONTACTO"
                                                " FROM k9RMAOperaciones")).toString(),
                 QStringLiteral("1/1/%1/1").arg(mm("139.2")));
        // The revision line lives only in the sale.
        QCOMPARE(f.count(*f.rma, QStringLiteral("k9DetalleOperaciones")), 5);
        // Printed as a service order, always on totalize.
        QCOMPARE(f.prints.documents.size(), 1);
        // Kind 30 is the service order print; header field 10 carries the same 139.2.
        QCOMPARE(f.prints.documents.front().kind, 30);
        QCOMPARE(f.prints.documents.front().header.value(10).amount(), m("139.2"));
        // This test does not set FC_VISUALIZARCITA, and the outcome asks for no appointments;
        // whichOrdersGetASale sets it and gets them.
        QVERIFY(!outcome.showAppointments);
    }

    // Orders of one finished line on the first product. The rows vary whether the RMA has a
    // revision charge, whether FC_ITEMREVISION names an item and whether the line has a part.
    // codes lists the expected sale lines, and an empty list means no sale at all.
    void whichOrdersGetASale_data()
    {
        QTest::addColumn<bool>("revision");   // the RMA has a revision charge
        QTest::addColumn<QString>("item");    // FC_ITEMREVISION
        QTest::addColumn<bool>("withParts");  // the order has lines with a part
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("parts, no revision charge") << false << "REV" << true << QStringList{u"FUE-10"_s};
        QTest::newRow("parts, no revision item") << true << "" << true << QStringList{u"FUE-10"_s};
        QTest::newRow("only work and the revision") << true << "REV" << false << QStringList{u"REV"_s};
        QTest::newRow("nothing to sell") << false << "REV" << false << QStringList{};
    }
    void whichOrdersGetASale()
    {
        QFETCH(bool, revision);
        QFETCH(QString, item);
        QFETCH(bool, withParts);
        QFETCH(QStringList, codes);
        // Zeroing both revision amounts on the RMA is what gives an order without a revision
        // charge.
        if (!revision)
            f.exec(*f.rma, QStringLiteral("UPDATE k9Recepcion SET RMA_MONTOBRUTOREV = 0, RMA_MONTOTOTALREV = 0"));
        f.opts.FC_ITEMREVISION = item;
        f.opts.FC_VISUALIZARCITA = true;
        auto doc = f.open(ServiceMode::Service);
        // An empty part code makes the line work without a part, which gives no sale line of its
        // own.
        SaveFixture::addLine(*doc, 0, "100", 3, withParts ? QStringLiteral("FUE-10") : QString());
        // Yes to totalize, No to the contact question.
        f.answers({true, false});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QVERIFY(outcome.saved());
        // With nothing to sell no sale header is written, and saleKey stays 0.
        QCOMPARE(f.count(*f.data, QStringLiteral("SOperacionInv")), codes.isEmpty() ? 0 : 1);
        QCOMPARE(saleLines({QStringLiteral("FDI_CODIGO")}), codes);
        QCOMPARE(outcome.saleKey != 0, !codes.isEmpty());
        // The appointments hook is for the window.
        QVERIFY(outcome.showAppointments);
        // The outcome names the RMA and its product EQ-1 for the appointments.
        QCOMPARE(outcome.appointmentRma, kRma);
        QCOMPARE(outcome.appointmentProduct.productCode, QStringLiteral("EQ-1"));
    }

    void serialTakenMeanwhileFailsTheSale_data()
    {
        // Each row changes the serial rows after the order is built and before it is saved, so
        // only the checks made at save time can see the change; why is the expected end of the
        // message.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("why");
        QTest::newRow("held by another pending sale") << "UPDATE Sseriales SET FS_STATUS = 2 WHERE FS_AUTOINCREMENT = 501"
                                                      << "ya está en otra venta pendiente.";
        QTest::newRow("sold: gone from the deposit") << "DELETE FROM Sseriales WHERE FS_AUTOINCREMENT = 501"
                                                     << "ya no está en el depósito de servicio.";
        QTest::newRow("typed serial in another pending sale")
            << "INSERT INTO Sseriales (FS_TIPO, FS_CODIGOP, FS_SERIAL, FS_STATUS) VALUES (15, 'DIS-1', 'SN-NEW', 2)"
            << "ya está en otra venta pendiente.";
    }
    void serialTakenMeanwhileFailsTheSale()
    {
        QFETCH(QString, change);
        QFETCH(QString, why);
        auto doc = order();
        f.exec(*f.data, change);
        // The snapshot is taken after the change, so the comparison below shows that the failed
        // save left no write behind.
        const QStringList before = f.dump();
        f.answers({true, true});
        const ServiceSaveOutcome outcome = f.run(*doc, ServiceCommand::Totalizar);
        QCOMPARE(outcome.result, ServiceSaveOutcome::Result::Failed);
        const QString message = f.messages.texts().last();
        QVERIFY2(message.startsWith(kSaleLinesError) && message.endsWith(why), qPrintable(message));
        QCOMPARE(f.dump(), before);
        // The order still holds its five lines after the failure.
        QCOMPARE(doc->lines().lines().size(), 5);
    }

    void saleNumbersStayUniqueAcrossSales()
    {
        auto doc = order();
        // 5 twice more within the sale, 7 taken by an earlier sale.
        f.random.numbers = {5, 5, 5, 6, 7, 8, 9, 10};
        f.answers({true, true});
        QVERIFY(f.run(*doc, ServiceCommand::Totalizar).saved());
        // Six distinct numbers: the five new lines plus F-1's 7, so no number is shared.
        QCOMPARE(f.value(*f.data, QStringLiteral("SELECT COUNT(DISTINCT FDI_SERIALNUMBER) FROM SDetalleVenta")).toInt(), 6);
        QCOMPARE(saleLines({QStringLiteral("FDI_SERIALNUMBER")}), (QStringList{u"5"_s, u"6"_s, u"8"_s, u"9"_s, u"10"_s}));
    }
};

// Creates a QCoreApplication and runs each private slot as a test.
QTEST_GUILESS_MAIN(TestServiceSale)
#include "tst_servicesale.moc"
