/*
 * Builds a fresh workspace holding the service rows listed above, for the history tests. create()
 * makes the workspace, opens the module and data stores as one handle, then runs fill(). fill()
 * inserts technicians and inventory first, then each RMA as a reception, its received items, its
 * operations and their lines. insert() never stops the sequence: a failed row is reported with
 * qWarning and latches m_failed, so create() returns false only after every insert has been tried.
 * line() reads the item's product, serial and host flag back from its stored row, so an item must
 * be inserted before any of its lines.
 */
#pragma once

// A printer serial serviced under two RMAs, for the product history tests:
//
//  RMA 00000002 (written first; received 05/12/2026 09:00, delivered 10/12/2026 15:00)
//    item 21  IMP-1 "SN-1" host inventory     service order 3: "Cambio de rodillo" T01 50 +16% at P01 (status 1),
//                                                              "Limpieza" T01 labour 20 (status 0)
//    item 22  IMP-1 "SN-1" service inventory  service order 3: "Revisión G&S" T02 service 7
//  RMA 00000001 (received 01/11/2026 10:00, delivered 10/11/2026 15:00)
//    item 11  IMP-1 "SN-1" host inventory     service order 1: "Cambio de fusor" T02 service 10 + 100 +12%
//                                                              (status 3)
//                                             budget 2: "Presupuesto fusor" (a budget line: not history)
//  RMA 00000003 (received 01/12/2026 08:00)
//    item 31  MON-9 "SN-1" host inventory     service order 4: "Cambio de panel" T01 30
//  RMA 00000004 (received 02/12/2026 08:00)
//    item 41  IMP-1 "SN-2" host inventory     budget 5: three lines of 10, 20, 30 +16% (statuses 0, 2, 0)
#include "core/CodeLists.h"
#include "data/Database.h"
#include "data/Query.h"
#include "support/MoneyLiterals.h"
#include "workspace/WorkspaceBuilder.h"

#include <QDateTime>
#include <QtTest>

#include <memory>

namespace k9::test {

class HistoryData
{
public:
    // Null until create() gets past createWorkspace; holds the rma and data paths used to open db.
    std::unique_ptr<workspace::Dirs> dirs;
    // Null until create() opens it, and every other method dereferences it, so they may only run
    // after a successful open.
    std::shared_ptr<Database> db;

    // A new workspace under `root` with the rows above.
    bool create(const QString &root)
    {
        // Failing here returns before dirs or db are set, leaving both null.
        if (!workspace::createWorkspace(root))
            return false;
        dirs = std::make_unique<workspace::Dirs>(root);
        // fill() writes the k9 module tables and the S data tables through this single handle.
        db = Database::openModuleAndData(dirs->rma, dirs->data);
        if (!db)
            return false;
        // fill() has no return value; any failed insert shows up only through m_failed, read on
        // the next line.
        fill();
        return !m_failed;
    }

    // Returns the status as a bool; on failure it prints the table and message and sets m_failed,
    // and later inserts still run.
    bool insert(const QString &table, const FieldValues &values)
    {
        const Status s = insertRow(*db, table, values);
        if (!s) {
            qWarning("%s: %s", qPrintable(table), qPrintable(s.message()));
            m_failed = true;
        }
        return bool(s);
    }

    // Every reception is stored in status EnServicio; `delivered` may be a null QDateTime, as it
    // is for RMAs 00000003 and 00000004. The received date is kept on each item (RMD_FECHA), not
    // here.
    void reception(qint64 key, const QString &code, const QDateTime &delivered)
    {
        insert(QStringLiteral("k9Recepcion"), {{QStringLiteral("RMA_AUTOINC"), key},
                                               {QStringLiteral("RMA_CODIGO"), code},
                                               {QStringLiteral("RMA_STATUSDOC"), int(DocStatus::EnServicio)},
                                               {QStringLiteral("RMA_FECHADEENTREGA"), delivered}});
    }
    // `fromHost` goes to RMD_FROMK9: item 21 passes true (host inventory) and item 22 passes false
    // (service inventory) for the same product and serial.
    void item(qint64 key, qint64 rmaKey, const QString &rma, const QString &product, const QString &serial,
              bool fromHost, const QDateTime &received)
    {
        insert(QStringLiteral("k9DetalleRecepcion"), {{QStringLiteral("RMD_CODIGO"), key},
                                                      {QStringLiteral("RMD_AUTOINCRMA"), rmaKey},
                                                      {QStringLiteral("RMD_CODIGORMA"), rma},
                                                      {QStringLiteral("RMD_CODPRODUCTO"), product},
                                                      {QStringLiteral("RMD_SERIAL"), serial},
                                                      {QStringLiteral("RMD_FROMK9"), fromHost},
                                                      {QStringLiteral("RMD_FECHA"), received}});
    }
    // FRI_DOCUMENTO is the key as text, so operation 3 gets "3"; the tracking note defaults to
    // empty and only operation 3 is given one.
    void operation(qint64 key, const QString &rma, int type, const QString &tracking = QString())
    {
        insert(QStringLiteral("k9RMAOperaciones"), {{QStringLiteral("FRI_AUTOINCREMENT"), key},
                                                    {QStringLiteral("FRI_DOCUMENTO"), QString::number(key)},
                                                    {QStringLiteral("FRI_TIPO"), type},
                                                    {QStringLiteral("FRI_DOCRMA"), rma},
                                                    {QStringLiteral("FRI_SEGUIMIENTO"), tracking}});
    }
    // Amounts are decimal strings that line() converts with m(). fill() builds Lines positionally,
    // so field order matters: {"Revisión G&S", "T02", "0", "16", 0, "7"} sets serviceAmount to 7,
    // leaves labour at "0" and leaves supplier empty.
    struct Line
    {
        QString service;
        QString technician;
        const char *price = "0";
        const char *tax = "16";
        int status = 0;
        const char *serviceAmount = "0";
        const char *labour = "0";
        // A non-empty supplier marks the line as an outside party (FDI_TERCERO) and is stored as
        // its code; "P01" on "Cambio de rodillo" is the only one.
        QString supplier = QString();
    };
    // A line of `operation` for received item `item` (its product, serial and inventory).
    void line(qint64 operation, int type, qint64 item, const Line &l)
    {
        Query q(*db);
        // A failed lookup records a test failure and returns from line() without inserting. The
        // item key must already exist in k9DetalleRecepcion.
        QVERIFY(q.run(QStringLiteral("SELECT RMD_CODPRODUCTO, RMD_SERIAL, RMD_FROMK9 FROM k9DetalleRecepcion"
                                     " WHERE RMD_CODIGO = :k"),
                      {{QStringLiteral(":k"), item}}));
        QVERIFY(q.next());
        const QString product = q.text(QStringLiteral("RMD_CODPRODUCTO"));
        const QString serial = q.text(QStringLiteral("RMD_SERIAL"));
        const bool fromHost = q.boolean(QStringLiteral("RMD_FROMK9"));
        // The read is finished before the insert goes through the same db.
        q.finish();
        // The detail and fault texts are derived from the service name ("Limpieza" gives
        // "Limpieza, en detalle" and "Falla de Limpieza"). FDI_APROBADO is true only for status 1,
        // so of the rows in fill() only "Cambio de rodillo" is approved.
        insert(QStringLiteral("k9DetalleOperaciones"),
               {{QStringLiteral("FDI_CODAUTOINC"), operation},
                {QStringLiteral("FDI_TIPOOPERACION"), type},
                {QStringLiteral("FDI_RMDCODIGO"), item},
                {QStringLiteral("FDI_CODIGO"), product},
                {QStringLiteral("FDI_SSERIAL"), serial},
                {QStringLiteral("FDI_FROMK9"), fromHost},
                {QStringLiteral("FDI_SERVICIO"), l.service},
                {QStringLiteral("FDI_DETALLESERVICIO"), l.service + QStringLiteral(", en detalle")},
                {QStringLiteral("FDI_FALLA"), QStringLiteral("Falla de ") + l.service},
                {QStringLiteral("FDI_TECNICO"), l.technician},
                {QStringLiteral("FDI_TERCERO"), !l.supplier.isEmpty()},
                {QStringLiteral("FDI_CODTERCERO"), l.supplier},
                {QStringLiteral("FDI_STATUS"), l.status},
                {QStringLiteral("FDI_APROBADO"), l.status == 1},
                {QStringLiteral("FDI_PRECIOPIEZA"), QVariant::fromValue(m(l.price))},
                {QStringLiteral("FDI_MTOSERVICIO"), QVariant::fromValue(m(l.serviceAmount))},
                {QStringLiteral("FDI_MTOMANO_OBRA"), QVariant::fromValue(m(l.labour))},
                {QStringLiteral("FDI_IVA"), QVariant::fromValue(m(l.tax))}});
    }

private:
    // A whole-hour date and time: at(2026, 12, 5, 9) is 05/12/2026 09:00.
    static QDateTime at(int y, int mo, int d, int h) { return QDateTime(QDate(y, mo, d), QTime(h, 0)); }

    // Each reception key equals its numeric code and each item key is that key times ten plus a
    // digit (21, 22 under 2). RMA 00000002 is inserted before 00000001, so table order differs
    // from code and date order.
    void fill()
    {
        insert(QStringLiteral("SVendedores"),
               {{QStringLiteral("FV_CODIGO"), QStringLiteral("T01")}, {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Ana Núñez")}});
        insert(QStringLiteral("SVendedores"),
               {{QStringLiteral("FV_CODIGO"), QStringLiteral("T02")}, {QStringLiteral("FV_DESCRIPCION"), QStringLiteral("Luis Peña")}});
        insert(QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QStringLiteral("IMP-1")},
                                               {QStringLiteral("FI_DESCRIPCION"), QStringLiteral("Impresora láser")}});
        insert(QStringLiteral("k9RMAInventario"), {{QStringLiteral("FIR_CODIGO"), QStringLiteral("IMP-1")},
                                                   {QStringLiteral("FIR_DESCRIPCION"), QStringLiteral("Impresora de servicio")}});

        reception(2, QStringLiteral("00000002"), at(2026, 12, 10, 15));
        item(21, 2, QStringLiteral("00000002"), QStringLiteral("IMP-1"), QStringLiteral("SN-1"), true, at(2026, 12, 5, 9));
        item(22, 2, QStringLiteral("00000002"), QStringLiteral("IMP-1"), QStringLiteral("SN-1"), false, at(2026, 12, 5, 9));
        // Operation key 3 holds both lines of item 21 and the line of item 22.
        operation(3, QStringLiteral("00000002"), OperationType::Servicio, QStringLiteral("Llamó el cliente"));
        // Price 50 at tax 16, status 1 (approved), with supplier P01 as the outside party.
        line(3, OperationType::Servicio, 21,
             {QStringLiteral("Cambio de rodillo"), QStringLiteral("T01"), "50", "16", 1, "0", "0", QStringLiteral("P01")});
        // Only labour is set (20); price and service amount stay 0.
        line(3, OperationType::Servicio, 21, {QStringLiteral("Limpieza"), QStringLiteral("T01"), "0", "16", 0, "0", "20"});
        line(3, OperationType::Servicio, 22, {QStringLiteral("Revisión G&S"), QStringLiteral("T02"), "0", "16", 0, "7"});

        reception(1, QStringLiteral("00000001"), at(2026, 11, 10, 15));
        item(11, 1, QStringLiteral("00000001"), QStringLiteral("IMP-1"), QStringLiteral("SN-1"), true, at(2026, 11, 1, 10));
        operation(1, QStringLiteral("00000001"), OperationType::Servicio);
        // Price 100 at tax 12 with a service amount of 10, status 3, hence not approved.
        line(1, OperationType::Servicio, 11, {QStringLiteral("Cambio de fusor"), QStringLiteral("T02"), "100", "12", 3, "10"});
        operation(2, QStringLiteral("00000001"), OperationType::Presupuesto);
        // The only field after price that is given here is none, so the Line defaults apply: tax
        // 16 and status 0. The line sits under a Presupuesto operation.
        line(2, OperationType::Presupuesto, 11, {QStringLiteral("Presupuesto fusor"), QStringLiteral("T02"), "100"});

        // A null delivery date marks an RMA not yet delivered; the same holds for 00000004.
        reception(3, QStringLiteral("00000003"), QDateTime());
        // Same serial "SN-1" but product MON-9, for which no inventory row is inserted.
        item(31, 3, QStringLiteral("00000003"), QStringLiteral("MON-9"), QStringLiteral("SN-1"), true, at(2026, 12, 1, 8));
        operation(4, QStringLiteral("00000003"), OperationType::Servicio);
        line(4, OperationType::Servicio, 31, {QStringLiteral("Cambio de panel"), QStringLiteral("T01"), "30"});

        reception(4, QStringLiteral("00000004"), QDateTime());
        // Same product IMP-1 but serial "SN-2".
        item(41, 4, QStringLiteral("00000004"), QStringLiteral("IMP-1"), QStringLiteral("SN-2"), true, at(2026, 12, 2, 8));
        operation(5, QStringLiteral("00000004"), OperationType::Presupuesto);
        // Three budget lines on one item with statuses 0, 2 and 0, so none of them is approved.
        line(5, OperationType::Presupuesto, 41, {QStringLiteral("Rodillo"), QStringLiteral("T01"), "10", "16", 0});
        line(5, OperationType::Presupuesto, 41, {QStringLiteral("Fusor"), QStringLiteral("T02"), "20", "16", 2});
        line(5, OperationType::Presupuesto, 41, {QStringLiteral("Bandeja"), QStringLiteral("T01"), "30", "16", 0});
    }

    // Starts false, is set by any failed insert and is never reset; create() returns its negation.
    bool m_failed = false;
};

} // namespace k9::test
