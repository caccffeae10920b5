#include "reports/catalogue/CatalogueKinds.h"

namespace k9::catalogue {

LayoutPtr buildCitas(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

LayoutPtr buildCitasProductos(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

LayoutPtr buildTareas(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

} // namespace k9::catalogue
