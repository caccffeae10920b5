#pragma once

#include "core/Records.h"
#include "reports/RowListLayout.h"

#include <QDate>
#include <QStringList>

namespace k9::reports {

// The filter texts of the task report; a line prints when its text is given.
struct TaskFilters
{
    QString rma;
    QString group;    // the work group's name
    QString priority; // "Baja / Media", as the caller joined them
    QString status;   // "Pendientes", ...
    QDate from;
    QDate to;
};

// The scheduled tasks: one band per task and, with "Incluir Detalle", the task's history
// (when it has one) below it, printed whole however long it is. The task bands step the
// progress; the history bands do not.
class Tk9RTareasPen_Rep : public RowListLayout<TRegTareas>
{
public:
    // `groupNames` is the work group list: a task's " Grupo" is the entry at its group index
    // (empty outside the list, or when the caller passes no list).
    Tk9RTareasPen_Rep(ReportContext context, TaskFilters filters, QStringList groupNames, bool includeDetail,
                      RowCursor<TRegTareas> &rows);

    // A start or end date the task window stores for "none": null, 30/12/1899 (day 0), or
    // 27/03/2009 at midnight (day 39899).
    static bool isUnsetTaskDate(const QDateTime &d);

protected:
    QList<FilterLine> filterLines() const override;
    QList<Column> columns() const override;
    QList<ReportBand> bandsOf(const TRegTareas &row) override;

private:
    TaskFilters m_filters;
    QStringList m_groupNames;
    bool m_includeDetail = false;
};

} // namespace k9::reports
