/*
 * Builds the two heading bands a report prints from one ReportHeading: the title band on page 1
 * and the page header repeated on the pages after it. Both put page, time or date labels in a
 * fixed-width corner at the right of the body width, with the company name to its left. Both end
 * with the same column-title step, and the band's height is the bottom of those titles plus a
 * small gap. The title band stacks the shown filter lines below the title, so the column titles
 * follow the last of them. The corner labels carry a LabelFill, so the run can fill in the page
 * number, date or time for each page.
 */
#include "reports/ReportHeading.h"

#include "core/Regional.h"
#include "reports/LayoutKit.h"

#include <algorithm>

namespace k9::reports {

namespace {

// Title band (units from the band's corner).
constexpr double kTaxIdWidth = 220;
// The corner starts at bodyWidth - 180 and the company lines stop 8 units before it: on a 700-unit
// body the company name is 512 wide and the corner begins at 520.
constexpr double kCornerWidth = 180; // page, time and date at the right
constexpr double kCornerGap = 8;
constexpr double kLine = 14;
constexpr double kLargeLine = 20;   // 12-point lines
constexpr double kMediumLine = 17;  // 10-point lines
// The title's top sits below the tax-id row, which starts at 20 + 2 * 14 = 48.
constexpr double kTitleTop = 68;
constexpr double kStackGap = 4;     // between filter lines, and above the column titles
constexpr double kBandEndGap = 2;   // below the column titles

// Replaces the height and font size that textLabel gave, so a 12- or 10-point line is exactly as
// tall as the pitch used to place what follows it.
ReportLabel sized(ReportLabel l, double height, double fontSize)
{
    l.box.setHeight(height);
    l.fontSize = fontSize;
    return l;
}

ReportLabel pageLabel(const QString &name, double bodyWidth)
{
    // The text is only the prefix; the PageNumber fill lets the run put in each page's number.
    ReportLabel l = textLabel(name, QStringLiteral("Página : "), bodyWidth - kCornerWidth, 0, kCornerWidth, HAlign::Right);
    l.fill = LabelFill::PageNumber;
    return l;
}

ReportLabel dateLabel(const QString &name, const QDateTime &at, double top, double bodyWidth)
{
    // The date formatted here is the layout-time value; the PrintDate fill marks it for the run to
    // fill in again.
    ReportLabel l = textLabel(name, QStringLiteral("Fecha : ") + formatDate(at.date()), bodyWidth - kCornerWidth, top,
                              kCornerWidth, HAlign::Right);
    l.fill = LabelFill::PrintDate;
    return l;
}

ReportLabel timeLabel(const QString &name, const QDateTime &at, double top, double bodyWidth)
{
    ReportLabel l = textLabel(name, QStringLiteral("Hora : ") + at.time().toString(regional().shortTimeFormat),
                              bodyWidth - kCornerWidth, top, kCornerWidth, HAlign::Right);
    l.fill = LabelFill::PrintTime;
    return l;
}

// The column titles at `top`, drawn through the heading style; returns the band's height.
double addColumnTitles(ReportBand &band, const ReportHeading &heading, double top)
{
    // With no columns the band ends 2 units below whatever came before, because callers pass a top
    // that is already 4 units below it: the title band without filters passes 92 and gets 90.
    if (heading.columns.isEmpty())
        return top - kStackGap + kBandEndGap;
    // Starts from `top` so that the tallest column title decides where the band ends.
    double bottom = top;
    for (const ColumnTitle &c : heading.columns) {
        ReportLabel l = textLabel(c.name, c.text, c.left, top, c.width, c.align, heading.boldHeadings);
        l.enabled = c.enabled;
        l.heading = true;
        l.headingOpaque = heading.boldHeadings;
        band.labels.append(l);
        bottom = std::max(bottom, l.box.bottom());
    }
    return bottom + kBandEndGap;
}

} // namespace

ReportBand titleBand(const ReportHeading &heading)
{
    const double w = heading.paper.bodyWidth();
    const double companyWidth = w - kCornerWidth - kCornerGap;
    const CompanyIdentity &c = heading.company;
    ReportBand band;
    band.kind = BandKind::Title;
    band.name = QStringLiteral("QRTitulo");
    band.labels << sized(textLabel(QStringLiteral("LCompania"), c.NombreEmpresa, 0, 0, companyWidth, HAlign::Left, true),
                         kLargeLine, 12)
                << textLabel(QStringLiteral("LDirEmp"), c.DireccionEmpresa, 0, kLargeLine, companyWidth)
                << textLabel(QStringLiteral("LTelfEmp"), QStringLiteral("Teléfono : ") + c.TelefonoEmpresa, 0,
                             kLargeLine + kLine, companyWidth)
                << textLabel(QStringLiteral("LRifEmp"), QStringLiteral("Rif: ") + c.RifEmpresa, 0,
                             kLargeLine + 2 * kLine, kTaxIdWidth)
                << textLabel(QStringLiteral("LNitEmp"), QStringLiteral("Nit: ") + c.NitEmpresa, kTaxIdWidth,
                             kLargeLine + 2 * kLine, kTaxIdWidth)
                << pageLabel(QStringLiteral("LPagina"), w)
                << timeLabel(QStringLiteral("LHora"), heading.printedAt, kLine, w)
                << dateLabel(QStringLiteral("LFecha"), heading.printedAt, 2 * kLine, w)
                << sized(textLabel(QStringLiteral("LTituloRep"), heading.title, 0, kTitleTop, w, HAlign::Center, true),
                         kLargeLine, 12);
    // The filter lines that are given, stacked below the title, each clear of the one before.
    double bottom = kTitleTop + kLargeLine;
    for (const FilterLine &f : heading.filters) {
        if (!f.shown)
            continue;
        ReportLabel l = textLabel(f.name, f.caption + f.value, 0, bottom + kStackGap, w);
        l.grow = true; // a long value takes more lines and pushes the rest down
        band.labels << l;
        bottom = l.box.bottom();
    }
    // The column titles start 4 units below the last shown filter, or below the title (top 92)
    // when none is shown.
    band.height = addColumnTitles(band, heading, bottom + kStackGap);
    return band;
}

ReportBand pageHeaderBand(const ReportHeading &heading)
{
    const double w = heading.paper.bodyWidth();
    ReportBand band;
    band.kind = BandKind::PageHeader;
    band.name = QStringLiteral("QRCabeceraPagina");
    // Unlike the title band, this corner has only page and date, with no time line.
    band.labels << pageLabel(QStringLiteral("CabLPagina"), w)
                << dateLabel(QStringLiteral("CabLFecha"), heading.printedAt, kLine, w)
                << sized(textLabel(QStringLiteral("CabLCompania"), heading.company.NombreEmpresa, 0, 0,
                                   w - kCornerWidth - kCornerGap,
                                   HAlign::Left, true),
                         kMediumLine, 10)
                << sized(textLabel(QStringLiteral("CabLTituloRep"), heading.title, 0, 2 * kLine + 2, w, HAlign::Center,
                                   true),
                         kMediumLine, 10);
    // Column titles start at 2 * 14 + 2 + 17 + 4 = 51, below the 10-point title.
    band.height = addColumnTitles(band, heading, 2 * kLine + 2 + kMediumLine + kStackGap);
    return band;
}

QString amountText(Money value)
{
    return formatAmountTrimmed(value);
}

} // namespace k9::reports
