#pragma once

// The writers behind writeReport, one per file kind, and the rows of labels the files that
// keep rows and cells (rich text, spreadsheet, HTML) are made of.
#include "data/Status.h"
#include "reports/ReportRun.h"

#include <QList>

class QIODevice;

namespace k9::reports::detail {

// The labels of a band that print on one line: enabled labels whose tops are within 2 units
// of the row's first label, sorted by their left edge. Rows go top to bottom.
struct LabelRow
{
    double top = 0;
    QList<const ReportLabel *> labels;
};
QList<LabelRow> labelRows(const ReportBand &band);

// The columns of the report's cells: every distinct left edge (in whole units) of the labels
// of every band, in order; a label's column is the rank of its left edge.
class ColumnGrid
{
public:
    explicit ColumnGrid(const QList<ReportBand> &bands);
    int columnOf(const ReportLabel &label) const;
    int count() const { return static_cast<int>(m_lefts.size()); }

private:
    QList<long long> m_lefts;
};

Status writeRichText(const ReportOutput &output, QIODevice &out);
Status writeSpreadsheet(const ReportOutput &output, QIODevice &out);
Status writeHtml(const ReportOutput &output, QIODevice &out);
Status writeSavedReport(const ReportOutput &output, QIODevice &out);
Status readSavedReport(const QByteArray &bytes, ReportOutput &output);

} // namespace k9::reports::detail
