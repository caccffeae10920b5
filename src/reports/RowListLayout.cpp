/*
 * rowBand wraps the given cells in a Detail band that steps the progress once.
 */
#include "reports/RowListLayout.h"

namespace k9::reports {

ReportBand rowBand(const QString &name, const QList<ReportLabel> &cells, double height)
{
    ReportBand band;
    band.kind = BandKind::Detail;
    band.name = name;
    band.height = height;
    band.labels = cells;
    band.stepsProgress = true;
    return band;
}

} // namespace k9::reports
