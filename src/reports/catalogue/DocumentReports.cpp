#include "reports/catalogue/CatalogueKinds.h"

namespace k9::catalogue {

LayoutPtr buildGeneral(const CatalogueRequest &, const std::shared_ptr<Database> &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

LayoutPtr buildDocumentos(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

LayoutPtr buildTerceros(const CatalogueRequest &, Database &, const reports::ReportContext &, MessageSink &sink)
{
    sink.error(QStringLiteral("Error al ejecutar el reporte."));
    return nullptr;
}

} // namespace k9::catalogue
