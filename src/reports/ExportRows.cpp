/*
 * Prepares a report's labels for the text exports: labelRows groups a band's enabled labels into
 * rows by top and orders each row by left edge. ColumnGrid collects the distinct rounded left
 * edges of every band, so a column index means the same place throughout the report.
 */
#include "reports/ExportWriters.h"

#include <QtMath>

#include <algorithm>

namespace k9::reports::detail {

namespace {

// A label joins a row when its top is within 2 units of the row's first top: tops 10, 11.5 and
// 12.5 give one row {10, 11.5}, and 12.5 starts the next.
constexpr double kSameRowUnits = 2;

long long leftKey(const ReportLabel &label)
{
    return qRound64(label.box.left());
}

} // namespace

QList<LabelRow> labelRows(const ReportBand &band)
{
    QList<const ReportLabel *> labels;
    for (const ReportLabel &label : band.labels) {
        if (label.enabled)
            labels << &label;
    }
    // Stable sorts keep labels with equal tops or lefts in band order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const ReportLabel *a, const ReportLabel *b) { return a->box.top() < b->box.top(); });
    QList<LabelRow> rows;
    for (qsizetype i = 0; i < labels.size();) {
        LabelRow row{labels[i]->box.top(), {}};
        qsizetype j = i;
        while (j < labels.size() && labels[j]->box.top() - row.top <= kSameRowUnits)
            row.labels << labels[j++];
        std::stable_sort(row.labels.begin(), row.labels.end(),
                         [](const ReportLabel *a, const ReportLabel *b) { return a->box.left() < b->box.left(); });
        rows << row;
        i = j;
    }
    return rows;
}

ColumnGrid::ColumnGrid(const QList<ReportBand> &bands)
{
    for (const ReportBand &band : bands) {
        for (const ReportLabel &label : band.labels) {
            if (label.enabled)
                m_lefts << leftKey(label);
        }
    }
    std::sort(m_lefts.begin(), m_lefts.end());
    m_lefts.erase(std::unique(m_lefts.begin(), m_lefts.end()), m_lefts.end());
}

int ColumnGrid::columnOf(const ReportLabel &label) const
{
    // The index of the label's rounded left edge in the sorted list; an edge not in the grid gets
    // the position it would be inserted at.
    const auto at = std::lower_bound(m_lefts.cbegin(), m_lefts.cend(), leftKey(label));
    return static_cast<int>(at - m_lefts.cbegin());
}

} // namespace k9::reports::detail
