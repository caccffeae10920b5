#pragma once

#include "core/Money.h"
#include "pages/Page.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace k9::reports {

// The layout unit: the screen pixel the reports were designed in, 1/96 inch. Band heights,
// label boxes and margins are in units; laid-out pages are in millimetres.
constexpr double kMmPerUnit = 25.4 / 96.0;
constexpr double unitsToMm(double units) { return units * kMmPerUnit; }

// Letter paper in units.
constexpr double kLetterWidth = 816;
constexpr double kLetterHeight = 1056;

// What a label's value is, for the files that keep values apart from their text (the
// spreadsheet keeps amounts as numbers, dates as dates, codes as text).
enum class CellKind { Text, Code, Amount, Number, Date, DateTime };

// What the engine writes into a label when it places the band on a page.
enum class LabelFill { None, PageNumber, PrintDate, PrintTime };

// One label of a band. The box is in units from the band's top left corner (x from the
// left margin).
struct ReportLabel
{
    QString name;       // the label's name in the layout ("LCompania", "QRLabelT1"), for tests
    QRectF box;
    QString text;       // as printed
    CellKind kind = CellKind::Text;
    QVariant value;     // the value behind the text for the files: Money, qint64, QDate, QDateTime
    LabelFill fill = LabelFill::None;
    HAlign align = HAlign::Left;
    double fontSize = 8; // points
    bool bold = false;
    // A column title drawn through the heading style (EstiloEncabezado): opaque navy text or a
    // rule above (`headingTop`) or below.
    bool heading = false;
    bool headingTop = false;
    // With `heading`: the user's bold headings (BOLDENCABEZADOS), navy text on a light box and
    // no rule.
    bool headingOpaque = false;
    // The text breaks into lines at the box's width and the band grows to hold them all
    // (memos, long details); otherwise the text is cut at the box's edge.
    bool grow = false;
    bool enabled = true;

    bool operator==(const ReportLabel &) const = default;
};

// A horizontal or vertical rule, or a frame, drawn in a band (units, from the band's corner).
struct ReportRule
{
    QRectF box; // a line when its width or height is 0, else a frame

    bool operator==(const ReportRule &) const = default;
};

enum class BandKind {
    Title,        // first page only: company, title, filter lines, column titles
    PageHeader,   // the following pages: page, date, company, title, column titles
    Group,        // a group heading
    Detail,       // a row
    SubDetail,    // a row below a row (items of a document, lines of an item)
    GroupFooter,  // after a group's rows (amounts of a document)
    Summary,      // after every row
};

// A band as the layout filled it for one printing: its labels carry their texts.
struct ReportBand
{
    BandKind kind = BandKind::Detail;
    QString name;        // "QRCabecera", "QRDetalle", "QRMontos"...
    double height = 0;   // units, before any label grows
    QList<ReportLabel> labels;
    QList<ReportRule> rules;
    // The band stands for one row that advances the progress window by one.
    bool stepsProgress = false;

    bool operator==(const ReportBand &) const = default;
};

// The rows a layout reads: forward only, with the count known before the first row (the
// progress maximum).
template<typename Row>
class RowCursor
{
public:
    virtual ~RowCursor() = default;
    virtual qsizetype count() const = 0;
    // The next row into `row`; false past the last one.
    virtual bool next(Row &row) = 0;
    // Why reading stopped before the last row (a query that failed half-way); empty when
    // next() answered false at the end.
    virtual QString error() const { return {}; }
};

// A cursor over rows held in memory.
template<typename Row>
class ListCursor : public RowCursor<Row>
{
public:
    explicit ListCursor(QList<Row> rows) : m_rows(std::move(rows)) {}
    qsizetype count() const override { return m_rows.size(); }
    bool next(Row &row) override
    {
        if (m_at >= m_rows.size())
            return false;
        row = m_rows[m_at++];
        return true;
    }

private:
    QList<Row> m_rows;
    qsizetype m_at = 0;
};

// Paper and margins of a layout, in units.
struct ReportPaper
{
    bool landscape = false;
    double leftMargin = 38;
    double topMargin = 38;
    double rightMargin = 38;
    double bottomMargin = 38;

    double width() const { return landscape ? kLetterHeight : kLetterWidth; }
    double height() const { return landscape ? kLetterWidth : kLetterHeight; }
    double bodyWidth() const { return width() - leftMargin - rightMargin; }
    double bodyHeight() const { return height() - topMargin - bottomMargin; }

    bool operator==(const ReportPaper &) const = default;
};

// What printing a list with no rows says instead.
inline const QString kNoRows = QStringLiteral("Archivo sin información.");
inline const QString kBandError = QStringLiteral("Error durante la impresión del documento, intente de nuevo.");

// A report layout: it hands the engine its bands, filled, in printing order. The engine
// places them on pages, repeats the page header, and steps the progress.
class ReportLayout
{
public:
    virtual ~ReportLayout() = default;

    // The window caption of the preview and the name of the files.
    virtual QString caption() const = 0;
    virtual ReportPaper paper() const { return {}; }
    // The rows that step the progress (the bands marked stepsProgress).
    virtual qsizetype progressMaximum() const = 0;

    // Called once before the first band.
    virtual void begin() {}
    // The title band of page 1 and the page header of the following pages.
    virtual ReportBand titleBand() = 0;
    virtual ReportBand pageHeaderBand() = 0;
    // The next band to print after the title: detail, sub-detail, group and summary bands
    // in order. False when there is none left. A band that cannot be filled sets `error` to
    // the message to show (kBandError, or the layout's own) and answers false; the engine
    // then shows it and prints nothing.
    virtual bool nextBand(ReportBand &band, QString &error) = 0;
};

} // namespace k9::reports
