#include "reports/catalogue/CatalogueKinds.h"

namespace k9::catalogue {

LayoutPtr buildExistencia(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

LayoutPtr buildInventario(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

} // namespace k9::catalogue
