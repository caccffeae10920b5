/*
 * Checks the budgets, service orders, pending sales and item-form layout files that a save loop
 * leaves. checkOperations first reads the highest operation and sale keys. checkHeaders then walks
 * the loop's operations above the operation mark and returns, per RMA of a totalized order, how
 * many of its lines carry a part with a serial, and checkSales uses that map while checking each
 * pending sale above the sale mark. Both scans pick the loop's rows through loopRma, which needs
 * :p bound, and the marks then move to the keys read at the start. checkLayoutFiles compares the
 * layout file and its backup byte for byte with the loop's two layouts.
 */
#include "torture/TortureCheckService.h"

#include "core/CodeLists.h"
#include "core/Globals.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Workspace.h"
#include "reception/LayoutFile.h"
#include "service/ServiceDocument.h"
#include "torture/TortureDocuments.h"
#include "torture/TortureSaves.h"

#include <QFile>
#include <QHash>

namespace k9::torture {

namespace {

// The condition that an RMA code (the SQL expression `code`) is one of the loop's receptions:
// one of its items carries the loop's serials (bound as :p).
QString loopRma(const QString &code)
{
    // The caller must bind :p. The join keeps only RMAs with at least one item whose serial
    // matches it.
    return QStringLiteral("EXISTS (SELECT 1 FROM k9Recepcion h JOIN k9DetalleRecepcion d ON d.RMD_AUTOINCRMA = h.RMA_AUTOINC "
                          "WHERE h.RMA_CODIGO = ")
           + code + QStringLiteral(" AND d.RMD_SERIAL LIKE :p)");
}

const QString kPendingSale = QStringLiteral("PENDIENTE");
constexpr int kSaleType = 11;
constexpr int kSerialHeld = 2;

// On a failed query the SQL itself becomes the fault and 0 is returned, which the caller's max
// turns into an unmoved mark.
qint64 highest(Database &db, const QString &sql, CheckFigures &figures)
{
    Query q(db);
    if (!q.run(sql) || !q.next()) {
        figures.faults << sql + QStringLiteral(": ") + q.lastStatus().message();
        return 0;
    }
    return q.value(0).toLongLong();
}

// A budget or an order: all its lines; a paid budget its one petty-cash movement (an unpaid
// one none); a totalized order exactly one pending sale, any other none. Answers, per RMA of
// a totalized order, the lines that sell a part with a serial.
QHash<QString, qint64> checkHeaders(Database &db, qint64 after, CheckFigures &figures)
{
    QHash<QString, qint64> serialParts;
    // Budget and order types are read from serviceModeTexts rather than fixed numbers.
    const int budgetType = serviceModeTexts(ServiceMode::Budget, QString()).operationType;
    const int serviceType = serviceModeTexts(ServiceMode::Service, QString()).operationType;
    const QString box = QStringLiteral("datos.SCajaMayor") + QString::number(options().FC_CODECAJACHICA);
    Query q(db);
    // For each loop operation above the mark, this reads the line count and the lines with both a
    // part and a serial. It also counts movements whose memo is "Nro. RMA " plus the RMA, the
    // budget caption and a space, and pending sales of type :sale whose origin is that RMA.
    if (!q.run(QStringLiteral("SELECT o.FRI_AUTOINCREMENT, o.FRI_DOCRMA, o.FRI_TIPO, o.FRI_DOCUMENTO, o.FRI_STATUS, "
                              "o.FRI_TOTALITEMS, o.FRI_MONTOPAGADO, "
                              "(SELECT COUNT(*) FROM k9DetalleOperaciones d WHERE d.FDI_CODAUTOINC = o.FRI_AUTOINCREMENT) AS lines, "
                              "(SELECT COUNT(*) FROM k9DetalleOperaciones d WHERE d.FDI_CODAUTOINC = o.FRI_AUTOINCREMENT "
                              "AND d.FDI_PIEZA <> '' AND d.FDI_SERIALPIEZA <> '') AS serialParts, "
                              "(SELECT COUNT(*) FROM ")
                   + box
                   + QStringLiteral(" c WHERE c.FC_MEMO LIKE 'Nro. RMA ' || o.FRI_DOCRMA || :caption || ' %') AS movements, "
                                    "(SELECT COUNT(*) FROM datos.SOperacionInv s WHERE s.FTI_DOCUMENTOORIGEN = o.FRI_DOCRMA "
                                    "AND s.FTI_DOCUMENTO = :pending AND s.FTI_TIPO = :sale) AS sales "
                                    "FROM k9RMAOperaciones o WHERE o.FRI_AUTOINCREMENT > :after AND ")
                   + loopRma(QStringLiteral("o.FRI_DOCRMA")),
               {{QStringLiteral(":p"), kSerialPrefix + u'%'},
                {QStringLiteral(":caption"), serviceModeTexts(ServiceMode::Budget, QString()).caption},
                {QStringLiteral(":pending"), kPendingSale},
                {QStringLiteral(":sale"), kSaleType},
                {QStringLiteral(":after"), after}})) {
        figures.faults << QStringLiteral("k9RMAOperaciones: ") + q.lastStatus().message();
        // With the query failed the map is empty, so checkSales skips its serial-count comparison.
        return serialParts;
    }
    while (q.next()) {
        ++figures.documents;
        // A row of neither type still counts as a document and gets the line check, but counts as
        // neither budget nor order.
        const bool budget = q.integer(QStringLiteral("FRI_TIPO")) == budgetType;
        const bool service = q.integer(QStringLiteral("FRI_TIPO")) == serviceType;
        figures.budgets += budget ? 1 : 0;
        figures.orders += service ? 1 : 0;
        const QString rma = q.text(QStringLiteral("FRI_DOCRMA"));
        const QString which = (budget ? QStringLiteral("presupuesto ") : QStringLiteral("orden "))
                              + q.text(QStringLiteral("FRI_DOCUMENTO")) + QStringLiteral(" (RMA ") + rma + u')';
        const qint64 lines = q.integer(QStringLiteral("lines"));
        if (lines != q.integer(QStringLiteral("FRI_TOTALITEMS")))
            figures.faults << which + QStringLiteral(": ") + QString::number(lines) + QStringLiteral(" líneas de ")
                                  + q.text(QStringLiteral("FRI_TOTALITEMS"));
        if (budget) {
            const qint64 movements = q.integer(QStringLiteral("movements"));
            // Paid means FRI_MONTOPAGADO above zero. A paid budget needs exactly one movement and
            // an unpaid one none.
            const bool paid = q.money(QStringLiteral("FRI_MONTOPAGADO")) > Money();
            if (movements != (paid ? 1 : 0))
                figures.faults << which + QStringLiteral(": ") + QString::number(movements)
                                      + QStringLiteral(" movimientos de caja chica");
        }
        // Only service orders are held to the sale rule: a totalized order needs exactly one
        // pending sale, and any other status needs none. Budgets are not checked against sales.
        const bool totalized = service && q.integer(QStringLiteral("FRI_STATUS")) == OperationStatus::Totalizado;
        const qint64 sales = q.integer(QStringLiteral("sales"));
        if (service && sales != (totalized ? 1 : 0))
            figures.faults << which + QStringLiteral(": ") + QString::number(sales) + QStringLiteral(" ventas pendientes");
        if (totalized)
            serialParts.insert(rma, q.integer(QStringLiteral("serialParts")));
    }
    return serialParts;
}

// A pending sale of the loop: all its lines; every line that uses serials exactly one held
// serial row; as many such lines as its order has parts with a serial; its order totalized.
void checkSales(Database &db, qint64 after, const QHash<QString, qint64> &serialParts, CheckFigures &figures)
{
    const int serviceType = serviceModeTexts(ServiceMode::Service, QString()).operationType;
    Query q(db);
    // For each loop pending sale above the mark, this reads its lines and its lines that use
    // serials. It also counts the serial lines lacking exactly one matching serial row in the held
    // status, and the totalized service orders on its origin RMA.
    if (!q.run(QStringLiteral("SELECT s.FTI_AUTOINCREMENT, s.FTI_DOCUMENTOORIGEN, s.FTI_TOTALITEMS, "
                              "(SELECT COUNT(*) FROM datos.SDetalleVenta l WHERE l.FDI_OPERACION_AUTOINCREMENT = s.FTI_AUTOINCREMENT) "
                              "AS lines, "
                              "(SELECT COUNT(*) FROM datos.SDetalleVenta l WHERE l.FDI_OPERACION_AUTOINCREMENT = s.FTI_AUTOINCREMENT "
                              "AND l.FDI_USASERIALES = 1) AS serialLines, "
                              "(SELECT COUNT(*) FROM datos.SDetalleVenta l WHERE l.FDI_OPERACION_AUTOINCREMENT = s.FTI_AUTOINCREMENT "
                              "AND l.FDI_USASERIALES = 1 AND (SELECT COUNT(*) FROM datos.Sseriales r "
                              "WHERE r.FS_OPERACIONAUTOINCREMENT = l.FDI_AUTOINCREMENT AND r.FS_RANDOMITEM = l.FDI_SERIALNUMBER "
                              "AND r.FS_STATUS = :held) <> 1) AS serialsWrong, "
                              "(SELECT COUNT(*) FROM k9RMAOperaciones o WHERE o.FRI_DOCRMA = s.FTI_DOCUMENTOORIGEN "
                              "AND o.FRI_TIPO = :service AND o.FRI_STATUS = :totalized) AS orders "
                              "FROM datos.SOperacionInv s WHERE s.FTI_AUTOINCREMENT > :after AND s.FTI_DOCUMENTO = :pending "
                              "AND s.FTI_TIPO = :sale AND ")
                   + loopRma(QStringLiteral("s.FTI_DOCUMENTOORIGEN")),
               {{QStringLiteral(":p"), kSerialPrefix + u'%'},
                {QStringLiteral(":held"), kSerialHeld},
                {QStringLiteral(":service"), serviceType},
                {QStringLiteral(":totalized"), int(OperationStatus::Totalizado)},
                {QStringLiteral(":pending"), kPendingSale},
                {QStringLiteral(":sale"), kSaleType},
                {QStringLiteral(":after"), after}})) {
        figures.faults << QStringLiteral("SOperacionInv: ") + q.lastStatus().message();
        return;
    }
    while (q.next()) {
        ++figures.sales;
        const QString rma = q.text(QStringLiteral("FTI_DOCUMENTOORIGEN"));
        const QString which = QStringLiteral("venta pendiente ") + q.text(QStringLiteral("FTI_AUTOINCREMENT"))
                              + QStringLiteral(" (RMA ") + rma + u')';
        const qint64 lines = q.integer(QStringLiteral("lines"));
        if (lines != q.integer(QStringLiteral("FTI_TOTALITEMS")))
            figures.faults << which + QStringLiteral(": ") + QString::number(lines) + QStringLiteral(" líneas de ")
                                  + q.text(QStringLiteral("FTI_TOTALITEMS"));
        // Counts lines, not rows: a line with zero or two matching serial rows adds one.
        if (const qint64 wrong = q.integer(QStringLiteral("serialsWrong")))
            figures.faults << which + QStringLiteral(": ") + QString::number(wrong) + QStringLiteral(" líneas sin su serial");
        const qint64 serialLines = q.integer(QStringLiteral("serialLines"));
        // Compared only when checkHeaders saw a totalized order on this RMA above its mark; a sale
        // whose order was checked in an earlier call is not compared.
        if (serialParts.contains(rma) && serialParts.value(rma) != serialLines)
            figures.faults << which + QStringLiteral(": ") + QString::number(serialLines)
                                  + QStringLiteral(" líneas con serial de ") + QString::number(serialParts.value(rma));
        // Zero orders and two or more both fail.
        if (q.integer(QStringLiteral("orders")) != 1)
            figures.faults << which + QStringLiteral(": sin su orden totalizada");
    }
}

} // namespace

void checkOperations(Database &db, CheckMarks &since, CheckFigures &figures)
{
    // Read before the scans, so rows stored while they run stay above the marks for the next call.
    const qint64 lastOperation = highest(db, QStringLiteral("SELECT MAX(FRI_AUTOINCREMENT) FROM k9RMAOperaciones"), figures);
    const qint64 lastSale = highest(db, QStringLiteral("SELECT MAX(FTI_AUTOINCREMENT) FROM datos.SOperacionInv"), figures);
    const QHash<QString, qint64> serialParts = checkHeaders(db, since.operation, figures);
    // Must follow checkHeaders, whose map it reads.
    checkSales(db, since.sale, serialParts, figures);
    // max keeps a mark from going back when its highest query failed and gave 0.
    since.operation = std::max(since.operation, lastOperation);
    since.sale = std::max(since.sale, lastSale);
}

void checkLayoutFiles(CheckMarks &since, CheckFigures &figures)
{
    // The two expected byte images are built once and used for both files.
    const QByteArray layouts[] = {loopLayout(0).text(), loopLayout(1).text()};
    // Both files are checked on their own: a save stopped between them leaves them different.
    for (const QString &path : {itemLayoutPath(paths().DirFormaConfig), itemLayoutBackupPath(paths().DirFormaBackup)}) {
        QFile file(path);
        // A missing file passes until a whole copy was once seen at that path; after that, its
        // absence is a fault.
        if (!file.exists()) {
            if (since.layoutFiles.contains(path))
                figures.faults << path + QStringLiteral(": ya no existe");
            continue;
        }
        // Counted when present, whether or not it then passes.
        ++figures.layoutFiles;
        LayoutFile parsed;
        QString error;
        // The file must both parse as a layout and open for reading; error stays empty when only
        // the open fails.
        if (!LayoutFile::read(path, parsed, &error) || !file.open(QIODevice::ReadOnly)) {
            figures.faults << path + QStringLiteral(": no se lee: ") + error;
            continue;
        }
        const QByteArray bytes = file.readAll();
        // Only a file byte-equal to one of the two layouts passes, so a half-written or mixed file
        // fails even when it parses. Only a passing file marks its path as seen.
        if (bytes != layouts[0] && bytes != layouts[1])
            figures.faults << path + QStringLiteral(": no es ninguno de los formatos guardados");
        else
            since.layoutFiles.insert(path);
    }
}

} // namespace k9::torture
