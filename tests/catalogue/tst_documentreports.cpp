// The catalogue's document kinds on one small company: receptions in the situations the
// general report (2) tells apart, including a voided pending document whose item keeps the
// "PENDIENTE" code; budgets and service orders with their lines for the documents report (3);
// a service order whose lines went to two suppliers, each with its own shipment, for the
// suppliers report (4). The rows each kind prints for a table of filters, the header lines,
// the budget totals, the whole last day of a range, codes with quotes, and the messages.
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "reports/catalogue/CatalogueRequest.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "workspace/WorkspaceBuilder.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets MessageKind be a column of the data tables and be read with QFETCH in messagesOfEachKind.
Q_DECLARE_METATYPE(k9::MessageKind)

using namespace k9;
using namespace k9::catalogue;
using test::m;
using namespace Qt::StringLiterals;

namespace {

// The code stored on the voided reception. It is also typed as the document in the row where a
// typed document overrides every other setting.
const QString kVoided = QStringLiteral("ANULADO");
// The fixture's "today": documents are dated around it and ranges are given from it.
const QDate kToday(2026, 6, 15);

// Options and filters written as "name=value" or a box name, applied in order. Dates are
// days from kToday ("to=0"); "from=none" removes the start of the range.
void apply(CatalogueRequest &r, const QStringList &settings)
{
    // These are references, so every setting writes straight into the request the caller passed.
    CatalogueFilters &f = r.filters;
    CatalogueOptions &o = r.options;
    // A name's position in this list is the index it ticks in o.statuses, so the order of the list
    // decides which status each box stands for.
    static const QStringList statusBoxes{QStringLiteral("Pendientes"), QStringLiteral("Recibidos"),
                                         QStringLiteral("Presupuestados"), QStringLiteral("Servicio"),
                                         QStringLiteral("Garantia"),   QStringLiteral("Entregados"),
                                         QStringLiteral("Finalizados"), QStringLiteral("Anulados")};
    // Names are matched exactly, so Contactado (the document's contact box) and Contactados (the
    // operation's) set different flags. Each pointer points into the caller's options.
    const QHash<QString, bool *> boxes{
        {QStringLiteral("Pagado"), &o.paid},           {QStringLiteral("NoPagado"), &o.notPaid},
        {QStringLiteral("SinPago"), &o.noPayment},     {QStringLiteral("Contactado"), &o.contacted},
        {QStringLiteral("NoContactado"), &o.notContacted}, {QStringLiteral("Aprobados"), &o.approved},
        {QStringLiteral("PorAprobar"), &o.toApprove},  {QStringLiteral("Totalizados"), &o.totalized},
        {QStringLiteral("PorTotalizar"), &o.toTotalize}, {QStringLiteral("AprobadosOps"), &o.approvedOps},
        {QStringLiteral("PendientesOps"), &o.pendingOps}, {QStringLiteral("Contactados"), &o.contactedOps},
        {QStringLiteral("SinContactar"), &o.notContactedOps}, {QStringLiteral("Presupuestos"), &o.budgets}};
    // Settings are applied in order. Each one is tried first as a status box, then as a flag, and
    // only then split as name=value.
    for (const QString &setting : settings) {
        if (const qsizetype box = statusBoxes.indexOf(setting); box >= 0) {
            o.statuses[size_t(box)] = true;
            continue;
        }
        if (bool *box = boxes.value(setting, nullptr)) {
            *box = true;
            continue;
        }
        // The split happens on the first '='. For "tercero=  " the value is two spaces and is kept
        // as is.
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        // Worked out for every setting but used only by from and to. For example, "from=-10" gives
        // ten days before kToday, "from=none" gives a null date, and a value that is not a number
        // reads as 0, which is kToday.
        const QDate day = value == u"none" ? QDate() : kToday.addDays(value.toInt());
        // erma and tercero go to the options; rma and the other codes go to the filters.
        if (name == u"erma") o.rma = value;
        else if (name == u"rma") f.rma = value;
        else if (name == u"operation") f.operationKey = value.toLongLong();
        else if (name == u"technician") f.technicianCode = value;
        else if (name == u"supplier") f.supplierCode = value;
        else if (name == u"client") f.clientCode = value;
        else if (name == u"host") f.hostProductCode = value;
        else if (name == u"service") f.serviceProductCode = value;
        else if (name == u"serial") f.serial = value;
        else if (name == u"tercero") o.supplierCode = value;
        else if (name == u"from") o.from = day;
        else if (name == u"to") o.to = day;
        else QFAIL(qPrintable(QStringLiteral("unknown setting ") + setting));
    }
}

// The bands a layout hands out, title first.
QList<reports::ReportBand> bandsOf(reports::ReportLayout &layout)
{
    // The title band comes first so that cells and label search it together with the bands handed
    // out after it.
    QList<reports::ReportBand> bands;
    layout.begin();
    bands << layout.titleBand();
    reports::ReportBand band;
    QString error;
    // nextBand fills band and returns false either at the end or when a band fails, leaving the
    // reason in error.
    while (layout.nextBand(band, error))
        bands << band;
    // A failing band discards everything, so a failing report looks the same as no report to the
    // tests that check isEmpty.
    if (!error.isEmpty())
        bands.clear();
    return bands;
}

// The text of cell `cell` of every band named `band`.
QStringList cells(const QList<reports::ReportBand> &bands, const QString &band, int cell)
{
    QStringList out;
    // Bands are matched by name and the cell by position. A band with fewer labels than the cell
    // index is skipped, not read.
    for (const reports::ReportBand &b : bands)
        if (b.name == band && cell < b.labels.size())
            out << b.labels.at(cell).text;
    return out;
}

// The text of the label `name` in the first band that has it, or "-" when none has it.
QString label(const QList<reports::ReportBand> &bands, const QString &name)
{
    // Only enabled labels count. A label that is present but disabled also gives "-", which is how
    // the tests see that a header line or caption is left out.
    for (const reports::ReportBand &b : bands)
        for (const reports::ReportLabel &l : b.labels)
            if (l.name == name && l.enabled)
                return l.text;
    return QStringLiteral("-");
}

} // namespace

// One company is built once in initTestCase and only read afterwards. Each test builds its report
// through printed and reads the bands with cells and label.
class TestDocumentReports : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // The module connection with the data directory attached. Every helper writes and reads
    // through it.
    std::shared_ptr<Database> m_db;
    // Records every message the reports give; init restarts it before each test.
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    // The key of the next k9DetalleOperaciones row. It is shared across operations, so the lines
    // get the keys 1, 2, 3 and so on in the order company adds them.
    qint64 m_nextLine = 1;

    // at(0, 17) is today at 17:00, the time the "until today" rows rely on, since a range ending
    // today must still include it.
    QDateTime at(int days, int hour) const { return QDateTime(kToday.addDays(days), QTime(hour, 0)); }

    void insert(const QString &table, const FieldValues &values)
    {
        // When the insert fails, QVERIFY2 leaves only this helper; the test is marked failed with
        // the table name and the status message.
        const Status s = insertRow(*m_db, table, values);
        QVERIFY2(s, qPrintable(table + QStringLiteral(": ") + s.message()));
    }
    void named(const QString &table, const QString &prefix, const QString &code, const QString &name)
    {
        // The prefix yields both column names: "FV" writes FV_CODIGO and FV_DESCRIPCION.
        insert(table, {{prefix + QStringLiteral("_CODIGO"), code}, {prefix + QStringLiteral("_DESCRIPCION"), name}});
    }
    void reception(qint64 key, const QString &code, int status, const QString &client, const QDateTime &issued)
    {
        // Every reception has one product and E01 as RMA_VENDEDOR; which employee received it is
        // set on each item.
        insert(QStringLiteral("k9Recepcion"), {{QStringLiteral("RMA_AUTOINC"), key},
                                               {QStringLiteral("RMA_CODIGO"), code},
                                               {QStringLiteral("RMA_STATUSDOC"), status},
                                               {QStringLiteral("RMA_CODCLIENTE"), client},
                                               {QStringLiteral("RMA_VENDEDOR"), QStringLiteral("E01")},
                                               {QStringLiteral("RMA_NROPRODUCTOS"), 1},
                                               {QStringLiteral("RMA_FECHA"), issued}});
    }
    // An item of reception `document` (stored under `code`), received by `receiver`.
    void item(qint64 key, qint64 document, const QString &code, const QString &product, bool fromHost,
              const QString &serial, const QString &receiver)
    {
        // RMD_AUTOINCRMA links the item to the reception's key. RMD_CODIGORMA holds the code given
        // here, which for item 41 differs from its reception's code.
        insert(QStringLiteral("k9DetalleRecepcion"), {{QStringLiteral("RMD_CODIGO"), key},
                                                      {QStringLiteral("RMD_AUTOINCRMA"), document},
                                                      {QStringLiteral("RMD_CODIGORMA"), code},
                                                      {QStringLiteral("RMD_CODPRODUCTO"), product},
                                                      {QStringLiteral("RMD_FROMK9"), fromHost},
                                                      {QStringLiteral("RMD_SERIAL"), serial},
                                                      {QStringLiteral("RMD_EMPRECEPTOR"), receiver},
                                                      {QStringLiteral("RMD_CANTIDAD"), 1}});
    }
    // An operation row whose defaults are a service order still to totalize, not approved, not
    // contacted, with zero amounts, issued today.
    struct Operation
    {
        int type = OperationType::Servicio;
        int status = OperationStatus::PorTotalizar; // also the payment status
        bool approved = false;
        bool contacted = false;
        const char *gross = "0";
        const char *tax = "0";
        int days = 0; // issued this many days from today, at 17:00
    };
    // Operation `key`, numbered "P-" + key.
    void operation(qint64 key, const QString &rma, const Operation &op)
    {
        // The net total is written as gross plus tax. For example, budget 32 stores 160 + 21.6 =
        // 181.6.
        insert(QStringLiteral("k9RMAOperaciones"),
               {{QStringLiteral("FRI_AUTOINCREMENT"), key},
                {QStringLiteral("FRI_DOCUMENTO"), QStringLiteral("P-%1").arg(key)},
                {QStringLiteral("FRI_TIPO"), op.type},
                {QStringLiteral("FRI_DOCRMA"), rma},
                {QStringLiteral("FRI_STATUS"), op.status},
                {QStringLiteral("FRI_APROBADO"), op.approved},
                {QStringLiteral("FRI_STATUSCONTACTO"), op.contacted},
                {QStringLiteral("FRI_FECHAEMISION"), at(op.days, 17)},
                {QStringLiteral("FRI_TOTALBRUTO"), QVariant::fromValue(m(op.gross))},
                {QStringLiteral("FRI_IMPUESTOMONTO"), QVariant::fromValue(m(op.tax))},
                {QStringLiteral("FRI_TOTALNETO"), QVariant::fromValue(m(op.gross) + m(op.tax))}});
    }
    struct Line
    {
        // The text of the line, which the documents and suppliers reports print as the line.
        const char *service;
        // The line's status. Budget lines use BudgetLineStatus; service lines here use plain
        // numbers such as 4 and 3.
        int status = 0;
        const char *price = "0";
        // Read as a rate on the price: the expected totals turn 10 at 16 into 11,60.
        const char *tax = "0";
        QString technician = QStringLiteral("E01");
        QString supplier = QString(); // sent out to this supplier when given
    };
    // A line of `operationKey` on received item `itemKey` (its product, serial and inventory).
    void line(qint64 operationKey, qint64 itemKey, const Line &l)
    {
        Query q(*m_db);
        // The line copies product, serial and inventory flag from its item, so filters applied to
        // the line agree with the item it belongs to.
        QVERIFY(q.run(QStringLiteral("SELECT RMD_CODPRODUCTO, RMD_SERIAL, RMD_FROMK9 FROM k9DetalleRecepcion"
                                     " WHERE RMD_CODIGO = :k"),
                      {{QStringLiteral(":k"), itemKey}}));
        // An unknown item key fails here, before any line is written.
        QVERIFY(q.next());
        // FDI_LINEA is 1 on every line; lines are told apart by FDI_AUTOINCREMENT.
        const FieldValues values{{QStringLiteral("FDI_AUTOINCREMENT"), m_nextLine++},
                                 {QStringLiteral("FDI_CODAUTOINC"), operationKey},
                                 {QStringLiteral("FDI_LINEA"), 1},
                                 {QStringLiteral("FDI_RMDCODIGO"), itemKey},
                                 {QStringLiteral("FDI_CODIGO"), q.text(QStringLiteral("RMD_CODPRODUCTO"))},
                                 {QStringLiteral("FDI_SSERIAL"), q.text(QStringLiteral("RMD_SERIAL"))},
                                 {QStringLiteral("FDI_FROMK9"), q.boolean(QStringLiteral("RMD_FROMK9"))},
                                 {QStringLiteral("FDI_SERVICIO"), QString::fromUtf8(l.service)},
                                 {QStringLiteral("FDI_TECNICO"), l.technician},
                                 {QStringLiteral("FDI_TERCERO"), !l.supplier.isEmpty()},
                                 {QStringLiteral("FDI_CODTERCERO"), l.supplier},
                                 {QStringLiteral("FDI_STATUS"), l.status},
                                 {QStringLiteral("FDI_PRECIOPIEZA"), QVariant::fromValue(m(l.price))},
                                 {QStringLiteral("FDI_IVA"), QVariant::fromValue(m(l.tax))}};
        // The read is finished before the insert runs on the same connection.
        q.finish();
        insert(QStringLiteral("k9DetalleOperaciones"), values);
    }
    void shipment(qint64 operationKey, const QString &supplier, const QDateTime &departed, const QDateTime &returned)
    {
        // FTR_CODIGO joins supplier and key, so PR1 on operation 40 becomes PR140 and each
        // supplier's shipment of an order gets its own code. FTR_CODSERV repeats the operation's
        // P- number.
        insert(QStringLiteral("k9RMADetalleTerceros"), {{QStringLiteral("FTR_AUTOINCSERV"), operationKey},
                                                        {QStringLiteral("FTR_CODSERV"), QStringLiteral("P-%1").arg(operationKey)},
                                                        {QStringLiteral("FTR_CODIGO"), supplier + QString::number(operationKey)},
                                                        {QStringLiteral("FTR_TERCERO"), supplier},
                                                        {QStringLiteral("FTR_RESPONSABLE"), QStringLiteral("E02")},
                                                        {QStringLiteral("FTR_FECHASALIDA"), departed},
                                                        {QStringLiteral("FTR_FECHAENTRE"), returned}});
    }

    // Receptions (RMA_VENDEDOR is E01 on all; the items' receivers differ):
    //  1 "00000001" pending, C1, item 11 host MON-1 S-1 (E01), three days ago
    //  2 "00000002" budgeted, C2, item 21 service MON-1 S-2 (E02), today at 17:00; budget 32
    //    not paid, contacted, not approved
    //  3 "00000003" in service, C1, items 31 host MON-1 S-3 (E01), 32 service GS-1 S-4 (E02),
    //    33 service MON-1 S-5 (E01), yesterday; budget 30 totalized, approved; service order 40
    //    paid, approved, its lines "Pantalla" (31, at PR1), "Teclado" (32, at PR2, by E02),
    //    "Carcasa" (33, not sent out)
    //  4 "ANULADO" voided, C2, item 41 still coded "PENDIENTE", two days ago
    //  5 "00000005" received, C1, item 51, last year
    //  Service order 41 of "00000001": "Fuente" at PR1, back last year; service order 42 of
    //  "00000001": "Cable" at PR3, a supplier no longer in the list.
    void company()
    {
        // Adds the employees, the host inventory, the service inventory and the suppliers. PR3 is
        // used by operation 42 but is never added here.
        named(QStringLiteral("SVendedores"), QStringLiteral("FV"), QStringLiteral("E01"), QStringLiteral("Ana Núñez"));
        named(QStringLiteral("SVendedores"), QStringLiteral("FV"), QStringLiteral("E02"), QStringLiteral("Luis Peña"));
        // MON-1 exists in both inventories, which lets the host and service product filters be
        // told apart.
        named(QStringLiteral("SInventario"), QStringLiteral("FI"), QStringLiteral("MON-1"), QStringLiteral("Monitor 19"));
        named(QStringLiteral("k9RMAInventario"), QStringLiteral("FIR"), QStringLiteral("MON-1"),
              QStringLiteral("Monitor de taller"));
        named(QStringLiteral("k9RMAInventario"), QStringLiteral("FIR"), QStringLiteral("GS-1"), QStringLiteral("Teclado GS"));
        // Only PR1 has an address and a phone, which the suppliers report's header prints.
        insert(QStringLiteral("SProveedor"), {{QStringLiteral("FP_CODIGO"), QStringLiteral("PR1")},
                                              {QStringLiteral("FP_DESCRIPCION"), QStringLiteral("Servitec")},
                                              {QStringLiteral("FP_DIRECCION1"), QStringLiteral("Calle 1")},
                                              {QStringLiteral("FP_TELEFONO"), QStringLiteral("555-0101")}});
        named(QStringLiteral("SProveedor"), QStringLiteral("FP"), QStringLiteral("PR2"), QStringLiteral("Reparadora Sur"));

        // Goes back into the previous year. With a dayOfYear of 166 this is -176: the first 166
        // days reach the previous year's last day, and ten more days keep the date clearly before
        // the start of kToday's year.
        const int year = -kToday.dayOfYear() - 10;
        reception(1, QStringLiteral("00000001"), DocStatus::Pendiente, QStringLiteral("C1"), at(-3, 9));
        item(11, 1, QStringLiteral("00000001"), QStringLiteral("MON-1"), true, QStringLiteral("S-1"), QStringLiteral("E01"));
        reception(2, QStringLiteral("00000002"), DocStatus::Presupuestado, QStringLiteral("C2"), at(0, 17));
        item(21, 2, QStringLiteral("00000002"), QStringLiteral("MON-1"), false, QStringLiteral("S-2"), QStringLiteral("E02"));
        reception(3, QStringLiteral("00000003"), DocStatus::EnServicio, QStringLiteral("C1"), at(-1, 9));
        item(31, 3, QStringLiteral("00000003"), QStringLiteral("MON-1"), true, QStringLiteral("S-3"), QStringLiteral("E01"));
        item(32, 3, QStringLiteral("00000003"), QStringLiteral("GS-1"), false, QStringLiteral("S-4"), QStringLiteral("E02"));
        item(33, 3, QStringLiteral("00000003"), QStringLiteral("MON-1"), false, QStringLiteral("S-5"), QStringLiteral("E01"));
        reception(4, kVoided, DocStatus::Anulado, QStringLiteral("C2"), at(-2, 9));
        // Item 41 keeps the PENDIENTE code while its reception is ANULADO, and the general report
        // still lists it under the voided document.
        item(41, 4, QStringLiteral("PENDIENTE"), QStringLiteral("MON-1"), true, QStringLiteral("S-6"), QStringLiteral("E01"));
        // Reception 5 is the only one before kToday's year, so only rows with from=none find it.
        reception(5, QStringLiteral("00000005"), DocStatus::Recibido, QStringLiteral("C1"), at(year, 9));
        item(51, 5, QStringLiteral("00000005"), QStringLiteral("GS-1"), false, QStringLiteral("S-7"), QStringLiteral("E01"));

        // Budget 32 (item 21) comes before budget 30 (item 31): the report goes by item.
        operation(32, QStringLiteral("00000002"),
                  {OperationType::Presupuesto, OperationStatus::PorTotalizar, false, true, "160", "21.6", 0});
        // Three lines, one for each budget status, with prices 100, 50 and 10 that add up to the
        // operation's 160 gross.
        line(32, 21, {"Aprobada", BudgetLineStatus::Aprobado, "100", "16"});
        line(32, 21, {"En espera", BudgetLineStatus::EnEspera, "50", "0"});
        line(32, 21, {"Rechazada", BudgetLineStatus::NoAprobado, "10", "16"});
        // Budget 30 is totalized, approved and not contacted, the opposite of budget 32 on each
        // pair of boxes. So each single box in the documents rows picks exactly one of them.
        operation(30, QStringLiteral("00000003"),
                  {OperationType::Presupuesto, OperationStatus::Totalizado, true, false, "200", "0", -1});
        line(30, 31, {"Presupuesto pantalla", BudgetLineStatus::Aprobado, "200", "0"});
        operation(40, QStringLiteral("00000003"),
                  {OperationType::Servicio, OperationStatus::Totalizado, true, false, "300", "48", -1});
        // Operation 40's lines go to PR1, to PR2 and to no supplier. Each supplier gets its own
        // shipment below, so each line can show its own return date.
        line(40, 31, {"Pantalla", 4, "100", "16", QStringLiteral("E01"), QStringLiteral("PR1")});
        line(40, 32, {"Teclado", 4, "100", "16", QStringLiteral("E02"), QStringLiteral("PR2")});
        line(40, 33, {"Carcasa", 3, "100", "16"});
        // PR1 comes back today at 17:00 and PR2 yesterday at 10:00; these dates are the returned
        // column of the suppliers rows.
        shipment(40, QStringLiteral("PR1"), at(-5, 8), at(0, 17));
        shipment(40, QStringLiteral("PR2"), at(-4, 8), at(-1, 10));
        // Operation 41 falls in the previous year and goes to PR1, so only from=none rows reach
        // it.
        operation(41, QStringLiteral("00000001"), {OperationType::Servicio, OperationStatus::PorTotalizar, false,
                                                   false, "0", "0", year});
        line(41, 11, {"Fuente", 4, "0", "0", QStringLiteral("E01"), QStringLiteral("PR1")});
        shipment(41, QStringLiteral("PR1"), at(year, 8), at(year, 12));
        // Operation 42 is dated three days ago, and its supplier PR3 has no SProveedor row, which
        // the header test relies on.
        operation(42, QStringLiteral("00000001"), {OperationType::Servicio, OperationStatus::PorTotalizar, false,
                                                   false, "0", "0", -3});
        line(42, 11, {"Cable", 4, "0", "0", QStringLiteral("E01"), QStringLiteral("PR3")});
        shipment(42, QStringLiteral("PR3"), at(-3, 8), at(-2, 8));
    }

    // The report of `kind` for the settings, with every detail band asked for; no bands when
    // the kind gave none.
    QList<reports::ReportBand> printed(ReportKind kind, const QStringList &settings)
    {
        // startingOn(kToday) gives the default options, and both detail flags are set before apply
        // so that the product and item bands are printed.
        CatalogueRequest request;
        request.kind = kind;
        request.options = CatalogueOptions::startingOn(kToday);
        request.options.detailProducts = true;
        request.options.detailItems = true;
        apply(request, settings);
        // Only the caption is set, which is why LTituloRep prints Informe.
        reports::ReportContext context;
        context.caption = QStringLiteral("Informe");
        const auto layout = buildCatalogueReport(request, m_db, context, m_messages);
        // No layout means the kind gave a message instead of a report.
        return layout ? bandsOf(*layout) : QList<reports::ReportBand>();
    }

private slots:
    // The reports only read: one company for every test.
    void initTestCase()
    {
        // The temporary directory holds the workspace for the whole run and is removed with the
        // test object.
        QVERIFY(m_root.isValid());
        const QString root = m_root.path() + QStringLiteral("/ws");
        QVERIFY(workspace::createWorkspace(root));
        const workspace::Dirs dirs(root);
        m_db = Database::openModuleAndData(dirs.rma, dirs.data);
        QVERIFY(m_db);
        // With these separators, amounts print as 381,60 and 348,00, the way the expected texts
        // are written.
        applySeparators(u',', u'.');
        // Built once; only messagesOfEachKind changes it, and those changes are rolled back.
        company();
    }

    void cleanupTestCase() { m_db.reset(); }

    // Each test starts with no recorded messages, so texts() holds only what its own report said.
    void init() { m_messages.restart(); }

    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // ---- Kind 2: the general report ---------------------------------------------------------

    void generalListsTheDocumentsAndItemsOfTheFilters_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("serials");
        const QString d1 = QStringLiteral("00000001"), d2 = QStringLiteral("00000002"), d3 = QStringLiteral("00000003");

        // With no settings, the default range leaves out reception 5 and its S-7; every other
        // reception is listed with its items.
        QTest::newRow("this year") << QStringList() << QStringList{d1, d2, d3, kVoided}
                                   << QStringList{u"S-1"_s, u"S-2"_s, u"S-3"_s, u"S-4"_s, u"S-5"_s, u"S-6"_s};
        QTest::newRow("pending and voided: the voided pending document keeps its item")
            << QStringList{u"Pendientes"_s, u"Anulados"_s} << QStringList{d1, kVoided} << QStringList{u"S-1"_s, u"S-6"_s};
        // Paid finds only 00000003, the reception whose operations are totalized, and all three of
        // its items come with it.
        QTest::newRow("paid") << QStringList{u"Pagado"_s} << QStringList{d3} << QStringList{u"S-3"_s, u"S-4"_s, u"S-5"_s};
        // The operations of 00000001 and 00000002 are still to totalize. The voided reception has
        // no operation and is still left out.
        QTest::newRow("not paid or no payment: the voided left out")
            << QStringList{u"NoPagado"_s, u"SinPago"_s} << QStringList{d1, d2} << QStringList{u"S-1"_s, u"S-2"_s};
        QTest::newRow("contacted") << QStringList{u"Contactado"_s} << QStringList{d2} << QStringList{u"S-2"_s};
        // Reception 3 is left out because its operations are approved. None of the others, the
        // voided one included, has an approved operation.
        QTest::newRow("to approve") << QStringList{u"PorAprobar"_s} << QStringList{d1, d2, kVoided}
                                    << QStringList{u"S-1"_s, u"S-2"_s, u"S-6"_s};
        // E02 received items 21 and 32, while every reception's own seller is E01.
        QTest::newRow("received by E02: the item's receiver, not the document's")
            << QStringList{u"technician=E02"_s} << QStringList{d2, d3} << QStringList{u"S-2"_s, u"S-4"_s};
        // Matches only items from the host inventory: S-1, S-3 and S-6. S-2 and S-5 are MON-1 too,
        // but they come from the service inventory.
        QTest::newRow("host product alone: host items only")
            << QStringList{u"host=MON-1"_s} << QStringList{d1, d3, kVoided} << QStringList{u"S-1"_s, u"S-3"_s, u"S-6"_s};
        QTest::newRow("service product alone: service items only")
            << QStringList{u"service=MON-1"_s} << QStringList{d2, d3} << QStringList{u"S-2"_s, u"S-5"_s};
        // Each product is looked for in its own inventory and the results are joined. Item 51 is
        // GS-1 as well but falls in the previous year.
        QTest::newRow("both products: each from its own inventory")
            << QStringList{u"host=MON-1"_s, u"service=GS-1"_s} << QStringList{d1, d3, kVoided}
            << QStringList{u"S-1"_s, u"S-3"_s, u"S-4"_s, u"S-6"_s};
        QTest::newRow("client and serial") << QStringList{u"client=C1"_s, u"serial=S-4"_s} << QStringList{d3}
                                           << QStringList{u"S-4"_s};
        // from=0 and to=0 make a one-day range, and reception 2, issued at 17:00 that day, must
        // still fall inside it.
        QTest::newRow("until today finds today at 17:00") << QStringList{u"from=0"_s, u"to=0"_s} << QStringList{d2}
                                                          << QStringList{u"S-2"_s};
        // A null from removes the start, so the previous year's reception 5, the only one with the
        // received status, is found.
        QTest::newRow("no start: last year too") << QStringList{u"from=none"_s, u"Recibidos"_s}
                                                 << QStringList{QStringLiteral("00000005")} << QStringList{u"S-7"_s};
        // The typed document wins over paid, contacted and from=0, none of which the voided
        // reception meets.
        QTest::newRow("a typed document beats every box and date")
            << QStringList{u"erma=ANULADO"_s, u"Pagado"_s, u"Contactado"_s, u"from=0"_s} << QStringList{kVoided}
            << QStringList{u"S-6"_s};
    }

    void generalListsTheDocumentsAndItemsOfTheFilters()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, serials);
        // Cell 0 of each header band is the document code, and cell 2 of each detail band is the
        // serial.
        const QList<reports::ReportBand> bands = printed(ReportKind::General, settings);
        QCOMPARE(cells(bands, QStringLiteral("QRCabecera"), 0), documents);
        QCOMPARE(cells(bands, QStringLiteral("QRDetalle"), 2), serials);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    void generalHeaderAndAmounts()
    {
        const QList<reports::ReportBand> bands =
            printed(ReportKind::General, {u"Servicio"_s, u"Contactado"_s, u"NoContactado"_s, u"Pagado"_s, u"NoPagado"_s,
                                          u"technician=E01"_s, u"from=-10"_s, u"to=0"_s});
        QCOMPARE(label(bands, QStringLiteral("LTituloRep")), QStringLiteral("Informe"));
        QCOMPARE(label(bands, QStringLiteral("LFRecibido")), QStringLiteral("Recibido por        : "));
        // The ticked texts with their last two characters cut, as every status line is.
        QCOMPARE(label(bands, QStringLiteral("LFEstatus")), QStringLiteral("Estatus               : Servicio"));
        QCOMPARE(label(bands, QStringLiteral("LFContacto")),
                 QStringLiteral("Estatus Contacto : Contactado / No Contactado"));
        QCOMPARE(label(bands, QStringLiteral("LFPago")), QStringLiteral("Estatus Pago      : Pagados / No Pagados"));
        QCOMPARE(label(bands, QStringLiteral("LFEmision")),
                 QStringLiteral("Fecha Emisión     : ") + formatDate(kToday.addDays(-10)) + u" - "_s
                     + formatDate(kToday));
        // No enabled label carries a delivery line for these settings.
        QCOMPARE(label(bands, QStringLiteral("LFEntrega")), QStringLiteral("-"));
        // The service order's net total (300 + 48).
        QCOMPARE(label(bands, QStringLiteral("LMontoServicio")), QStringLiteral("348,00"));
    }

    // ---- Kind 3: the documents report ---------------------------------------------------------

    void documentsListsTheOperationsAndLinesOfTheFilters_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("lines");

        // The budget lines in report order: budget 32's three lines, on item 21, come before
        // budget 30's single line, on item 31.
        const QStringList budgetLines{u"Aprobada"_s, u"En espera"_s, u"Rechazada"_s, u"Presupuesto pantalla"_s};
        QTest::newRow("budgets, by item") << QStringList{u"Presupuestos"_s} << QStringList{u"P-32"_s, u"P-30"_s}
                                          << budgetLines;
        // Ticking both boxes of a pair puts no condition on it, so the result matches the plain
        // budgets row.
        QTest::newRow("both of a pair: no condition")
            << QStringList{u"Presupuestos"_s, u"Totalizados"_s, u"PorTotalizar"_s, u"Contactados"_s, u"SinContactar"_s}
            << QStringList{u"P-32"_s, u"P-30"_s} << budgetLines;
        QTest::newRow("totalized") << QStringList{u"Presupuestos"_s, u"Totalizados"_s} << QStringList{u"P-30"_s}
                                   << QStringList{u"Presupuesto pantalla"_s};
        // mid(0, 3) is budget 32's three lines alone.
        QTest::newRow("to totalize") << QStringList{u"Presupuestos"_s, u"PorTotalizar"_s} << QStringList{u"P-32"_s}
                                     << budgetLines.mid(0, 3);
        QTest::newRow("approved") << QStringList{u"Presupuestos"_s, u"AprobadosOps"_s} << QStringList{u"P-30"_s}
                                  << QStringList{u"Presupuesto pantalla"_s};
        QTest::newRow("pending") << QStringList{u"Presupuestos"_s, u"PendientesOps"_s} << QStringList{u"P-32"_s}
                                 << budgetLines.mid(0, 3);
        QTest::newRow("contacted") << QStringList{u"Presupuestos"_s, u"Contactados"_s} << QStringList{u"P-32"_s}
                                   << budgetLines.mid(0, 3);
        QTest::newRow("not contacted") << QStringList{u"Presupuestos"_s, u"SinContactar"_s} << QStringList{u"P-30"_s}
                                       << QStringList{u"Presupuesto pantalla"_s};
        QTest::newRow("the operation by its key") << QStringList{u"Presupuestos"_s, u"operation=30"_s}
                                                  << QStringList{u"P-30"_s} << QStringList{u"Presupuesto pantalla"_s};
        // Without Presupuestos the service orders are listed. 41 is in the previous year, and 42
        // comes before 40 because its item 11 comes before item 31.
        QTest::newRow("services this year") << QStringList() << QStringList{u"P-42"_s, u"P-40"_s}
                                            << QStringList{u"Cable"_s, u"Pantalla"_s, u"Teclado"_s, u"Carcasa"_s};
        QTest::newRow("host product alone") << QStringList{u"host=MON-1"_s} << QStringList{u"P-42"_s, u"P-40"_s}
                                            << QStringList{u"Cable"_s, u"Pantalla"_s};
        // Carcasa is on item 33, the one service-inventory MON-1 item that has a service line.
        QTest::newRow("service product alone") << QStringList{u"service=MON-1"_s} << QStringList{u"P-40"_s}
                                               << QStringList{u"Carcasa"_s};
        QTest::newRow("both products") << QStringList{u"host=MON-1"_s, u"service=GS-1"_s} << QStringList{u"P-42"_s, u"P-40"_s}
                                       << QStringList{u"Cable"_s, u"Pantalla"_s, u"Teclado"_s};
        // E02 is the technician of Teclado only.
        QTest::newRow("technician") << QStringList{u"technician=E02"_s} << QStringList{u"P-40"_s} << QStringList{u"Teclado"_s};
        // Filters the line's supplier: only Pantalla went to PR1 inside the range, since Fuente's
        // order falls in the previous year.
        QTest::newRow("supplier") << QStringList{u"supplier=PR1"_s} << QStringList{u"P-40"_s} << QStringList{u"Pantalla"_s};
        QTest::newRow("document, client and serial")
            << QStringList{u"rma=00000003"_s, u"client=C1"_s, u"serial=S-5"_s} << QStringList{u"P-40"_s}
            << QStringList{u"Carcasa"_s};
        // With no start, both service orders of 00000001 appear, 41 first.
        QTest::newRow("no start: last year too") << QStringList{u"from=none"_s, u"rma=00000001"_s}
                                                 << QStringList{u"P-41"_s, u"P-42"_s} << QStringList{u"Fuente"_s, u"Cable"_s};
        QTest::newRow("until today finds today at 17:00")
            << QStringList{u"Presupuestos"_s, u"from=0"_s, u"to=0"_s} << QStringList{u"P-32"_s} << budgetLines.mid(0, 3);
    }

    void documentsListsTheOperationsAndLinesOfTheFilters()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, operations);
        QFETCH(QStringList, lines);
        // Cell 1 of each operation band is its P- number, and cell 1 of each line band is the
        // line's text.
        const QList<reports::ReportBand> bands = printed(ReportKind::Documentos, settings);
        QCOMPARE(cells(bands, QStringLiteral("QROperacion"), 1), operations);
        QCOMPARE(cells(bands, QStringLiteral("QRLinea"), 1), lines);
        QCOMPARE(m_messages.texts(), QStringList());
    }

    void documentsTotalsAndLegendByTransactionKind()
    {
        const QList<reports::ReportBand> budgets = printed(ReportKind::Documentos, {u"Presupuestos"_s});
        // 181,60 from budget 32 plus 200,00 from budget 30.
        QCOMPARE(label(budgets, QStringLiteral("LTotal")), QStringLiteral("381,60"));
        // The approved lines with their rates: 100 at 16 is 116, plus 200 at 0, gives 316,00.
        QCOMPARE(label(budgets, QStringLiteral("LTotalAprobados")), QStringLiteral("316,00"));
        QCOMPARE(label(budgets, QStringLiteral("LTotalEnEspera")), QStringLiteral("50,00"));
        // The rejected line: 10 at 16 gives 11,60.
        QCOMPARE(label(budgets, QStringLiteral("LTotalNoAprobados")), QStringLiteral("11,60"));
        QCOMPARE(label(budgets, QStringLiteral("LLeyenda")), QStringLiteral("A = Aprobado, E = En Espera, NA = No Aprobado"));

        // A service order has no budget-status totals, so that label is absent and the legend
        // lists the service line statuses instead.
        const QList<reports::ReportBand> services = printed(ReportKind::Documentos, {u"operation=40"_s, u"technician=E02"_s});
        QCOMPARE(label(services, QStringLiteral("LTotalAprobados")), QStringLiteral("-"));
        QCOMPARE(label(services, QStringLiteral("LLeyenda")),
                 QStringLiteral("EE = En Espera, I = Iniciado, P = Parado, T = Terminado, ET = En Tercero, C = Cancelado."));
        QCOMPARE(label(services, QStringLiteral("LFTecnico")), QStringLiteral("Tecnico          : "));
        QCOMPARE(label(services, QStringLiteral("LTituloRep")), QStringLiteral("Informe"));
    }

    // ---- Kind 4: the suppliers report ---------------------------------------------------------

    void suppliersListsEachLineOnceWithItsOwnShipment_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("returned");
        QTest::addColumn<QStringList>("lines");
        // Return dates are compared exactly as the report formats them.
        const QString today = formatDate(kToday);
        const QString yesterday = formatDate(kToday.addDays(-1));

        // Operation 40 went to both suppliers; each line shows only its own supplier's shipment.
        QTest::newRow("first supplier") << QStringList{u"tercero=PR1"_s} << QStringList{u"P-40"_s} << QStringList{today}
                                        << QStringList{u"Pantalla"_s};
        QTest::newRow("second supplier, same order") << QStringList{u"tercero=PR2"_s} << QStringList{u"P-40"_s}
                                                     << QStringList{yesterday} << QStringList{u"Teclado"_s};
        QTest::newRow("until today finds today at 17:00") << QStringList{u"tercero=PR1"_s, u"from=0"_s, u"to=0"_s}
                                                          << QStringList{u"P-40"_s} << QStringList{today}
                                                          << QStringList{u"Pantalla"_s};
        // Adds operation 41 from the previous year, which came back the day it left.
        QTest::newRow("no start: last year too") << QStringList{u"tercero=PR1"_s, u"from=none"_s}
                                                 << QStringList{u"P-40"_s, u"P-41"_s}
                                                 << QStringList{today, formatDate(kToday.addDays(
                                                                           -kToday.dayOfYear() - 10))}
                                                 << QStringList{u"Pantalla"_s, u"Fuente"_s};
        // "x" marks a row whose returned column is not compared.
        QTest::newRow("the operation by its key") << QStringList{u"tercero=PR1"_s, u"from=none"_s, u"operation=41"_s}
                                                  << QStringList{u"P-41"_s} << QStringList{u"x"_s} << QStringList{u"Fuente"_s};
        // Both of PR1's lines are on host items, so a service product filter finds nothing and the
        // empty message is expected.
        QTest::newRow("service product alone: not the host one")
            << QStringList{u"tercero=PR1"_s, u"service=MON-1"_s} << QStringList() << QStringList() << QStringList();
    }

    void suppliersListsEachLineOnceWithItsOwnShipment()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, returned);
        QFETCH(QStringList, lines);
        // Cell 0 of each order band is the P- number, cell 4 the return date, and cell 2 of each
        // line band the line's text.
        const QList<reports::ReportBand> bands = printed(ReportKind::Terceros, settings);
        QCOMPARE(cells(bands, QStringLiteral("QROrden"), 0), orders);
        // Skipped only for the row marked "x".
        if (returned != QStringList{u"x"_s})
            QCOMPARE(cells(bands, QStringLiteral("QROrden"), 4), returned);
        QCOMPARE(cells(bands, QStringLiteral("QRLinea"), 2), lines);
        // When no order is listed, exactly this text is expected; it is the suppliers kind's own
        // wording of the empty message.
        QCOMPARE(m_messages.texts(), orders.isEmpty() ? QStringList{u"Archivo sin inforomación."_s} : QStringList());
    }

    void suppliersHeaderHasTheAddressAndPhone_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("phone");
        // The caption and the value are joined with no space after the colon.
        QTest::newRow("found") << u"PR1"_s << u"Dirección        :Calle 1"_s << u"Teléfono          :555-0101"_s;
        // PR3 has no SProveedor row, so neither line is printed.
        QTest::newRow("no longer a supplier: blank") << u"PR3"_s << u"-"_s << u"-"_s;
    }

    void suppliersHeaderHasTheAddressAndPhone()
    {
        QFETCH(QString, supplier);
        QFETCH(QString, address);
        QFETCH(QString, phone);
        const QList<reports::ReportBand> bands = printed(ReportKind::Terceros, {u"tercero="_s + supplier});
        QVERIFY(!bands.isEmpty());
        QCOMPARE(label(bands, QStringLiteral("LFDireccion")), address);
        QCOMPARE(label(bands, QStringLiteral("LFTelefono")), phone);
        // The signature captions are left out.
        QCOMPARE(label(bands, QStringLiteral("LFirmaRecibido")), QStringLiteral("-"));
    }

    // ---- Messages ---------------------------------------------------------------------------

    void messagesOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("dropped"); // a table gone: the query fails
        QTest::addColumn<MessageKind>("icon");
        QTest::addColumn<QString>("text");
        // Codes holding both quote characters. They must find nothing and leave the tables in
        // place, which the count at the end checks.
        const QStringList quotes{u"rma=0'1\""_s, u"erma=0'1\""_s, u"tercero=Q'7\""_s, u"client=C'1\""_s};

        // Each kind words its empty message its own way, and the text is compared exactly.
        QTest::newRow("2 nothing") << 2 << quotes << QString() << MessageKind::Information
                                   << u"Archivo sin información."_s;
        QTest::newRow("2 failure") << 2 << QStringList() << u"k9DetalleRecepcion"_s << MessageKind::Error
                                   << u"Error al ejecutar el reporte."_s;
        QTest::newRow("3 nothing") << 3 << quotes << QString() << MessageKind::Information
                                   << u"Archivo sin Información."_s;
        QTest::newRow("3 failure") << 3 << QStringList() << u"k9DetalleOperaciones"_s << MessageKind::Error
                                   << u"Error al ejecutar el reporte."_s;
        // A supplier made only of blanks counts as none, and the kind asks for one.
        QTest::newRow("4 no supplier") << 4 << QStringList{u"tercero=  "_s} << QString() << MessageKind::Information
                                       << u"Seleccione un tercero."_s;
        QTest::newRow("4 nothing") << 4 << quotes << QString() << MessageKind::Information
                                   << u"Archivo sin inforomación."_s;
        QTest::newRow("4 failure") << 4 << QStringList{u"tercero=PR1"_s} << u"k9RMADetalleTerceros"_s
                                   << MessageKind::Error << u"Error al obtener documentos relacionados a terceros."_s;
    }

    void messagesOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, settings);
        QFETCH(QString, dropped);
        QFETCH(MessageKind, icon);
        QFETCH(QString, text);
        // The table comes back when the transaction is rolled back at the end.
        Transaction undo(*m_db);
        // The transaction opens before the drop, so rolling it back restores the table for the
        // tests that follow.
        QVERIFY(undo.beginStatus());
        if (!dropped.isEmpty())
            QVERIFY(Query(*m_db).run(QStringLiteral("DROP TABLE ") + dropped));
        // Every case ends with no report.
        QVERIFY(printed(ReportKind(kind), settings).isEmpty());
        QCOMPARE(m_messages.texts(), QStringList{text});
        QCOMPARE(m_messages.entries().constFirst().kind, icon);
        // The tables the quotes were bound against are all still there.
        if (dropped.isEmpty()) {
            Query q(*m_db);
            // Still the five receptions that company() wrote.
            QVERIFY(q.run(QStringLiteral("SELECT COUNT(*) FROM k9Recepcion")) && q.next());
            QCOMPARE(q.value(0).toInt(), 5);
        }
    }
};

// No widgets are shown, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDocumentReports)
#include "tst_documentreports.moc"
