#include "reports/catalogue/CatalogueKinds.h"

namespace k9::catalogue {

LayoutPtr buildPagos(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

LayoutPtr buildFechas(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

} // namespace k9::catalogue
