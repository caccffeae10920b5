#pragma once

#include "pages/Page.h"
#include "reports/ReportBands.h"

#include <QList>
#include <QStringList>

namespace k9::reports {

// A label ready to print: its box (grown or widened) and its lines.
struct PlacedLabel
{
    ReportLabel label;
    QStringList lines;
};

// A band measured for printing: disabled labels gone, growing labels broken into lines,
// amounts widened to their whole text, and the height the band takes on the page. A band
// split over pages is two or more of these.
struct MeasuredBand
{
    QList<PlacedLabel> labels;
    QList<ReportRule> rules;
    double height = 0;
};

MeasuredBand measureBand(const ReportBand &band);

// Splits a band that needs more than `room` units: `head` takes what fits above `room` (the
// growing labels' lines that fit, whatever lies wholly above the cut), `tail` the rest moved
// up to its own top. False when nothing of the band fits in `room`.
bool splitBand(const MeasuredBand &band, double room, MeasuredBand &head, MeasuredBand &tail);

// The band's page items with its top `top` units below the paper's top edge; page-number
// labels get `pageNumber`.
void appendBandItems(const MeasuredBand &band, const ReportPaper &paper, double top, int pageNumber,
                     QList<PageItem> &items);

// A label's printed text (a page-number label's caption and number).
QString filledText(const ReportLabel &label, int pageNumber);

} // namespace k9::reports
