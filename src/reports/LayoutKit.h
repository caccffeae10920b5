#pragma once

#include "core/Regional.h"
#include "reports/ReportBands.h"
#include "reports/ReportHeading.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace k9::reports {

// A column of a layout: its title and where its cells sit, in units from the left margin.
struct Column
{
    QString name;  // the title label's name ("QRLabelT1")
    QString title; // " Código"
    double left = 0;
    double width = 0;
    HAlign align = HAlign::Left;
    CellKind kind = CellKind::Text;
    bool enabled = true;
};

// A filter line that shows when `shownBy` (the filter's code, or its value when it has no
// code) is not blank.
inline FilterLine filterLine(const QString &name, const QString &caption, const QString &value,
                             const QString &shownBy)
{
    return {name, caption, value, !shownBy.trimmed().isEmpty()};
}
inline FilterLine filterLine(const QString &name, const QString &caption, const QString &value)
{
    return filterLine(name, caption, value, value);
}

// Height of a one-line band of cells, and the cells' top inside it.
constexpr double kRowHeight = 16;
constexpr double kCellTop = 1;
constexpr double kCellHeight = 14;

inline ColumnTitle titleOf(const Column &c)
{
    return {c.name, c.title, c.left, c.width, c.align, c.enabled};
}

inline QList<ColumnTitle> titlesOf(const QList<Column> &columns)
{
    QList<ColumnTitle> out;
    for (const Column &c : columns)
        out << titleOf(c);
    return out;
}

// A cell of a row in its column; `value` is what the files keep (Money, QDate...).
inline ReportLabel cellLabel(const Column &c, const QString &text, const QVariant &value = {},
                             double top = kCellTop, const QString &name = {})
{
    ReportLabel l;
    l.name = name.isEmpty() ? c.name : name;
    l.box = QRectF(c.left, top, c.width, kCellHeight);
    l.text = text;
    l.kind = c.kind;
    l.value = value.isValid() ? value : QVariant(text);
    l.align = c.align;
    l.enabled = c.enabled;
    return l;
}

// A fixed text at a place of a band.
inline ReportLabel textLabel(const QString &name, const QString &text, double left, double top, double width,
                             HAlign align = HAlign::Left, bool bold = false)
{
    ReportLabel l;
    l.name = name;
    l.box = QRectF(left, top, width, kCellHeight);
    l.text = text;
    l.value = text;
    l.align = align;
    l.bold = bold;
    return l;
}

// Dates as the reports print them: "dd/mm/yyyy" and "dd/mm/yyyy hh:mm AP"; empty when null.
inline QString reportDate(const QDateTime &d)
{
    return d.isValid() ? formatDate(d.date()) : QString();
}
inline QString reportDateTime(const QDateTime &d)
{
    return d.isValid() ? formatDate(d.date()) + u' ' + d.time().toString(regional().shortTimeFormat) : QString();
}

} // namespace k9::reports
