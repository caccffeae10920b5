#pragma once

#include "reports/Tk9RCitas_Rep.h"

#include <optional>

namespace k9::reports {

// The appointments grouped by product: rows come sorted by serial, product code and source;
// a group heading (serial, code, description, " k9" SI/NO) opens every run of rows whose three
// keys are equal, the keys compared as the sort compared them (case and accents aside). The
// appointment bands step the progress; the group headings do not.
class Tk9RCitasAgrup_Rep : public RowListLayout<TRegCitas>
{
public:
    Tk9RCitasAgrup_Rep(ReportContext context, AppointmentFilters filters, RowCursor<TRegCitas> &rows);

    // Whether two rows belong to one group.
    static bool sameGroup(const TRegCitas &a, const TRegCitas &b);

protected:
    QList<FilterLine> filterLines() const override { return appointmentFilterLines(m_filters); }
    QList<Column> columns() const override;
    QList<ReportBand> bandsOf(const TRegCitas &row) override;

private:
    ReportBand groupBand(const TRegCitas &row) const;

    AppointmentFilters m_filters;
    std::optional<TRegCitas> m_group; // the row that opened the current group
};

} // namespace k9::reports
