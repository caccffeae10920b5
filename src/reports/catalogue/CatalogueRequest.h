#pragma once

#include "core/Messages.h"
#include "data/Database.h"
#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>

// The report catalogue without its window: what the user chose on the options page and in
// the "Filtros" dialog, and the report each kind builds from it (rows read, names looked up,
// header texts set; laid out later by the engine).

namespace k9::catalogue {

enum class ReportKind : int {
    Pagos = 0,          // "RMA x Pagos"
    Fechas = 1,         // "RMA x Fechas"
    General = 2,        // "Reporte General"
    Documentos = 3,     // "General Documentos"
    Terceros = 4,       // "Terceros"
    Existencia = 5,     // "Existencia"
    Citas = 6,          // "Citas Programadas"
    CitasProductos = 7, // "Citas x Productos"
    Historial = 8,      // "Historial RMA"
    Tareas = 9,         // "Tareas Programadas"
    Inventario = 10,    // "Reporte General Inventario"
};

inline constexpr int kReportKinds = 11;

// Kinds 5 and 10 have no "Filtrar" and no date range.
bool hasFilters(ReportKind kind);
bool hasDates(ReportKind kind);

// The values the "Filtros" dialog keeps after "&Aceptar". Codes are stored keys; names are
// what the dialog shows beside them (and the report's header prints).
struct CatalogueFilters
{
    QString rma;               // EFRMA
    qint64 operationKey = 0;   // EFPresupuesto: FRI_AUTOINCREMENT of the operation; 0 none
    QString operationDocument; // its FRI_DOCUMENTO, shown and printed
    QString technicianCode;    // EFTecnico (kind 2: "Recibido por")
    QString technicianName;
    QString supplierCode; // EFTercero (SProveedor)
    QString supplierName;
    QString clientCode; // EFCliente
    QString clientName;
    QString hostProductCode; // EFProducto (SInventario)
    QString hostProductName;
    QString serviceProductCode; // EFProducto2 (k9RMAInventario)
    QString serviceProductName;
    QString serial;        // EFSerial
    bool fromHost = false; // the product-source flag (true: host inventory)

    bool operator==(const CatalogueFilters &) const = default;
};

// A product range (kinds 5 and 10): codes and the names shown beside them ("..." or empty
// when none).
struct ProductRange
{
    QString from;
    QString fromName;
    QString to;
    QString toName;

    bool operator==(const ProductRange &) const = default;
};

// The options page, every kind's controls; a kind reads only its own.
struct CatalogueOptions
{
    // The date range ("Fecha Desde", "Fecha Hasta"); a null date is not given. The window
    // starts them at 1 January and 31 December of this year.
    QDate from;
    QDate to;

    // Kinds 0, 1, 2: CB1-CB8, statuses 1, 2, 3, 4, 5, 8, 7, 10 in this order.
    std::array<bool, 8> statuses{};
    // "Ordenar Por": kind 0 0 "Fecha", 1 "Cliente", 2 "RMA"; kind 4 0 none, 1 "RMA",
    // 2 "Fecha"; kind 8 0 "RMA", 1 "Fecha", 2 "Tecnico", 3 "Tercero"; kind 9 0 creation,
    // 1 start, 2 group, 3 priority, 4 status.
    int orderBy = 0;

    // Kind 2.
    QString rma; // ERMA
    bool paid = false, notPaid = false, noPayment = false;
    bool contacted = false, notContacted = false;
    bool approved = false, toApprove = false; // "Aprobados / Finalizados", "Por Aprobar / No Finalizados"
    bool detailProducts = false;              // kinds 2, 3

    // Kind 3: " Incluir " pairs and " Tipo de Transacción ".
    bool totalized = false, toTotalize = false;
    bool approvedOps = false, pendingOps = false;
    bool contactedOps = false, notContactedOps = false;
    bool budgets = false;     // "Presupuestos" (operations of kind 3); else "Servicios" (1, 2, 4)
    bool detailItems = false; // kinds 3, 4

    // Kind 4: "Tercero".
    QString supplierCode;
    QString supplierName;

    // Kinds 5 and 10.
    ProductRange range;
    QString departmentCode; // kind 10: CDepartamento (SCategoria)
    QString departmentName;

    // Kinds 6, 7: list indexes; 0 is the empty entry (no condition).
    int appointmentStatus = 0; // "", "Pendiente", "Citado", "Cancelada"
    int appointmentReason = 0; // "", "Servicio", "Evaluación", "Cambio", "Reparo", "Actualización", "Otro"

    // Kind 8: "SERIAL", from the serial search.
    QString historySerial;
    QString historyProductCode;
    QString historyDescription;
    bool historyFromHost = false;

    // Kind 9.
    int group = -1; // "Grupo Trabajo": index in CargarGrupos' list; -1 none
    QString groupName;
    std::array<bool, 3> priorities{};   // "Baja", "Media", "Alta"
    std::array<bool, 3> taskStatuses{}; // "Pendiente", "En Proceso", "Finalizada"
    bool includeDetail = false;         // "Incluir Detalle"

    bool operator==(const CatalogueOptions &) const = default;

    // 1 January and 31 December of `today`'s year.
    static CatalogueOptions startingOn(const QDate &today);
};

struct CatalogueRequest
{
    ReportKind kind = ReportKind::Pagos;
    CatalogueFilters filters;
    CatalogueOptions options;
};

// The document statuses the ticked boxes stand for, in the boxes' order (1, 2, 3, 4, 5, 8, 7, 10).
QList<int> tickedStatuses(const std::array<bool, 8> &statuses);
// The printed status line: "Pendientes", "Recibidos", "Presupuestados", "Servicio",
// "Garantia", "Entregado", "Finalizado", "Anulado" for the ticked ones, joined by " / ";
// empty when none is ticked.
QString statusLine(const std::array<bool, 8> &statuses);
// Texts joined and the last two characters removed, as the report headers print their lines.
QString joinedLine(const QStringList &ticked);

// The report of `request`: its rows read in `db` (the module connection with the company data
// directory attached as `datos`), names looked up, header texts set. No rows, a missing choice
// or a failed query tell the user the kind's message through `sink` and give no report.
// `context` carries the company, the time printed and the caption (the window's).
std::unique_ptr<reports::ReportLayout> buildCatalogueReport(const CatalogueRequest &request,
                                                            const std::shared_ptr<Database> &db,
                                                            const reports::ReportContext &context,
                                                            MessageSink &sink);

} // namespace k9::catalogue
