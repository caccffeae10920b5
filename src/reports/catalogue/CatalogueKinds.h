#pragma once

#include "reports/catalogue/CatalogueRequest.h"

// The builders of the catalogue's kinds, one per kind, behind buildCatalogueReport. Each
// answers null after telling the user why there is nothing to print.

namespace k9::catalogue {

using LayoutPtr = std::unique_ptr<reports::ReportLayout>;

// ---- Receptions (ReceptionReports.cpp): kinds 0 and 1 ----------------------------------
LayoutPtr buildPagos(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                     MessageSink &sink);
LayoutPtr buildFechas(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                      MessageSink &sink);

// ---- Inventories (InventoryReports.cpp): kinds 5 and 10 -----------------------------------
LayoutPtr buildExistencia(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                          MessageSink &sink);
LayoutPtr buildInventario(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                          MessageSink &sink);

// ---- Documents (DocumentReports.cpp): kinds 2, 3 and 4 ------------------------------------
LayoutPtr buildGeneral(const CatalogueRequest &request, const std::shared_ptr<Database> &db,
                       const reports::ReportContext &context, MessageSink &sink);
LayoutPtr buildDocumentos(const CatalogueRequest &request, const std::shared_ptr<Database> &db,
                          const reports::ReportContext &context, MessageSink &sink);
LayoutPtr buildTerceros(const CatalogueRequest &request, const std::shared_ptr<Database> &db,
                        const reports::ReportContext &context, MessageSink &sink);

// ---- Schedule and history (ScheduleReports.cpp, HistoryReport.cpp): kinds 6, 7, 8, 9 ------
LayoutPtr buildCitas(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                     MessageSink &sink);
LayoutPtr buildCitasProductos(const CatalogueRequest &request, Database &db,
                              const reports::ReportContext &context, MessageSink &sink);
LayoutPtr buildHistorial(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                         MessageSink &sink);
LayoutPtr buildTareas(const CatalogueRequest &request, Database &db, const reports::ReportContext &context,
                      MessageSink &sink);

} // namespace k9::catalogue
