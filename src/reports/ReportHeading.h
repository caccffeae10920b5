#pragma once

#include "core/Globals.h"
#include "reports/ReportBands.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace k9::reports {

// A line under the title: its fixed caption and value, printed only when `shown`.
struct FilterLine
{
    QString name;    // the label's name in the layout
    QString caption; // "Cliente                : "
    QString value;
    bool shown = false;
};

// A column title; its position is the column's, in units from the left margin.
struct ColumnTitle
{
    QString name; // "QRLabelT1"
    QString text;
    double left = 0;
    double width = 0;
    HAlign align = HAlign::Left;
    bool enabled = true;
};

// What a caller gives every layout besides its rows and filters.
struct ReportContext
{
    CompanyIdentity company;
    QDateTime printedAt;
    bool boldHeadings = false;
    QString caption; // the preview window's caption and the files' name
    QString title;   // LTituloRep

    // The workspace's company, the user's heading style and the time now.
    static ReportContext current(const QString &caption, const QString &title)
    {
        return {k9::company(), QDateTime::currentDateTime(), session().BoldEncabezados, caption, title};
    }
};

// What every report prints at its head.
struct ReportHeading
{
    CompanyIdentity company; // name, address, telephone, tax ids
    QString title;           // LTituloRep
    QDateTime printedAt;     // page date and time (tests fix it)
    bool boldHeadings = false; // the user's BOLDENCABEZADOS
    QList<FilterLine> filters;
    QList<ColumnTitle> columns;
    ReportPaper paper;
};

// The title band of page 1: company lines, page, time and date, the title, the filter lines
// that are shown (stacked 4 units below the bottom of the line before), the column titles
// below the last of them and the band ending 2 units below the titles.
ReportBand titleBand(const ReportHeading &heading);
// The page header of the following pages: page, date, company name (CabLCompania), title
// (CabLTituloRep) and the column titles.
ReportBand pageHeaderBand(const ReportHeading &heading);

// Amounts as the reports print them ("%10.2N", "%12.2N" trimmed): two decimals, thousands
// separators, the sign kept.
QString amountText(Money value);

} // namespace k9::reports
