// The rich text file (".Doc"): one paragraph per row of labels, the labels placed on tab stops
// at their positions (1 unit = 15 twips), bold where the label is bold, on the report's paper.
#include "reports/ExportWriters.h"

#include <QIODevice>
#include <QtMath>

#include <algorithm>

namespace k9::reports::detail {

namespace {

constexpr double kTwipsPerUnit = 15;

long long twips(double units)
{
    return qRound64(units * kTwipsPerUnit);
}

// { } and \ escaped, tabs and line breaks as RTF words, every character beyond ASCII as a
// Unicode escape (a signed 16-bit number per UTF-16 unit, "?" for readers without Unicode).
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

struct Stop
{
    long long position;
    QByteArray kind; // "", "\\tqr", "\\tqc"
};

// Where a label's text goes: its left edge, or the right edge or middle it is aligned on.
Stop stopOf(const ReportLabel &label)
{
    switch (label.align) {
    case HAlign::Left:
        break;
    case HAlign::Right:
        return {twips(label.box.right()), QByteArrayLiteral("\\tqr")};
    case HAlign::Center:
        return {twips(label.box.center().x()), QByteArrayLiteral("\\tqc")};
    }
    return {twips(label.box.left()), {}};
}

QByteArray paragraph(const LabelRow &row)
{
    QList<const ReportLabel *> labels;
    for (const ReportLabel *label : row.labels) {
        if (!label->text.isEmpty())
            labels << label;
    }
    if (labels.isEmpty())
        return {};
    QList<Stop> stops;
    for (const ReportLabel *label : std::as_const(labels))
        stops << stopOf(*label);
    std::sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) { return a.position < b.position; });
    QByteArray out = QByteArrayLiteral("\\pard");
    long long last = -1;
    for (const Stop &stop : std::as_const(stops)) {
        if (stop.position <= last || (stop.position == 0 && stop.kind.isEmpty()))
            continue;
        out += stop.kind + "\\tx" + QByteArray::number(stop.position);
        last = stop.position;
    }
    out += ' ';
    for (const ReportLabel *label : std::as_const(labels)) {
        const Stop stop = stopOf(*label);
        if (stop.position > 0 || !stop.kind.isEmpty())
            out += "\\tab";
        out += "{\\fs" + QByteArray::number(qRound(label->fontSize * 2));
        if (label->bold)
            out += "\\b";
        out += ' ' + rtfText(label->text) + '}';
    }
    out += "\\par\n";
    return out;
}

} // namespace

Status writeRichText(const ReportOutput &output, QIODevice &out)
{
    const ReportPaper &paper = output.paper;
    QByteArray rtf = QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\n");
    rtf += "{\\info{\\title " + rtfText(output.caption) + "}}\n";
    rtf += "\\paperw" + QByteArray::number(twips(paper.width())) + "\\paperh" + QByteArray::number(twips(paper.height()));
    rtf += "\\margl" + QByteArray::number(twips(paper.leftMargin)) + "\\margr"
           + QByteArray::number(twips(paper.rightMargin)) + "\\margt" + QByteArray::number(twips(paper.topMargin))
           + "\\margb" + QByteArray::number(twips(paper.bottomMargin));
    if (paper.landscape)
        rtf += "\\landscape";
    rtf += "\\f0\\fs16\n";
    for (const ReportBand &band : output.bands) {
        for (const LabelRow &row : labelRows(band))
            rtf += paragraph(row);
    }
    rtf += "}\n";
    if (out.write(rtf) != rtf.size())
        return Status::failure(out.errorString());
    return Status::ok();
}

} // namespace k9::reports::detail
