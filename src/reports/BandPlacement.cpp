/*
 * Lays out report bands for printing, working in report units and converting to millimetres only
 * when it emits page items. measureBand drops disabled labels, wraps growing labels into taller
 * boxes, elides other text and widens figures. It then pushes whatever lies below a grown label
 * down and stretches rules across it. splitBand cuts a measured band into a head that fits the
 * remaining room and a tail for the next page, moving the cut up past any label that cannot break.
 * appendBandItems emits a measured band's heading shading, text, lines and frames at a given
 * offset, and filledText provides the page number, date and time texts.
 */
#include "reports/BandPlacement.h"

#include "pages/HeadingFrame.h"

#include "core/Regional.h"
#include "reports/TextEstimate.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace k9::reports {

namespace {

// Edges within this distance count as touching, so rounding in line heights does not make a box
// that ends on the cut count as crossing it.
constexpr double kEps = 1e-6;
const QColor kHeadingBox(0xE8, 0xE8, 0xE8);
constexpr const char *kFontFamily = "DejaVu Sans";

// Amounts and numbers are widened to show their whole text; every other kind is elided instead.
bool isFigure(CellKind kind)
{
    return kind == CellKind::Amount || kind == CellKind::Number;
}

// Widest of the lines in units, 0 when there are no lines.
double widestLine(const QStringList &lines, const ReportLabel &l)
{
    double w = 0;
    for (const QString &line : lines)
        w = std::max(w, textWidthUnits(line, l.fontSize, l.bold));
    return w;
}

// An amount wider than its box takes the room it needs on the side away from its alignment.
void widenFigure(PlacedLabel &p)
{
    // Example: a box 20 units wide with a 26-unit figure gives missing 6. Right-aligned, the left
    // edge moves 6 outwards so the aligned edge stays put; centred, each side grows by 3.
    const double missing = widestLine(p.lines, p.label) - p.label.box.width();
    if (missing <= 0)
        return;
    QRectF &box = p.label.box;
    switch (p.label.align) {
    case HAlign::Right:
        box.setLeft(box.left() - missing);
        break;
    case HAlign::Center:
        box.setLeft(box.left() - missing / 2);
        box.setRight(box.right() + missing / 2);
        break;
    case HAlign::Left:
        box.setRight(box.right() + missing);
        break;
    }
}

QRectF toMm(const QRectF &units, double left, double top)
{
    // The box is offset by the paper's left margin and the band's top in units, then every
    // coordinate is scaled by kMmPerUnit.
    return QRectF((left + units.left()) * kMmPerUnit, (top + units.top()) * kMmPerUnit, units.width() * kMmPerUnit,
                  units.height() * kMmPerUnit);
}

PageItem lineItem(PageItem::Kind kind, const QRectF &box)
{
    PageItem item;
    item.kind = kind;
    item.box = box;
    return item;
}

} // namespace

QString filledText(const ReportLabel &label, int pageNumber)
{
    // A page-number label appends the number to its caption, e.g. "Página " and 3 give "Página 3".
    // The date and time are filled in only when the label's own text is empty; otherwise that text
    // prints as it is.
    switch (label.fill) {
    case LabelFill::PageNumber:
        return label.text + QString::number(pageNumber);
    case LabelFill::PrintDate:
        return label.text.isEmpty() ? formatDate(QDate::currentDate()) : label.text;
    case LabelFill::PrintTime:
        return label.text.isEmpty() ? QTime::currentTime().toString(regional().shortTimeFormat) : label.text;
    case LabelFill::None:
        break;
    }
    return label.text;
}

MeasuredBand measureBand(const ReportBand &band)
{
    // One grown label: its bottom before growing, the height it gained, and its index in
    // out.labels.
    struct Growth
    {
        double oldBottom;
        double extra;
        qsizetype index;
    };
    MeasuredBand out;
    out.rules = band.rules;
    QList<Growth> growths;
    for (const ReportLabel &l : band.labels) {
        if (!l.enabled)
            continue;
        PlacedLabel p{l, {}};
        // Text is measured as on page 1; appendBandItems fills page-number labels again with the
        // real page.
        const QString text = filledText(l, 1);
        if (l.grow) {
            p.lines = breakLines(text, l.box.width(), l.fontSize, l.bold);
            // Example: 3 lines at a line height of 4 need 12; in a box 8 high that records a
            // growth of 4 at the old bottom, and the box becomes 12 high.
            const double needed = static_cast<double>(p.lines.size()) * lineHeightUnits(l.fontSize);
            if (needed > l.box.height() + kEps) {
                growths.append({l.box.bottom(), needed - l.box.height(), out.labels.size()});
                p.label.box.setHeight(needed);
            }
        } else {
            // A label that does not grow keeps its box height; only its explicit line breaks split
            // it.
            p.lines = text.split(u'\n');
            // A text wider than its box ends in "…" (figures instead take the room they need),
            // so that the page, its text form and its PDF show the same.
            if (!isFigure(l.kind)) {
                for (QString &line : p.lines)
                    line = elideText(line, l.box.width(), l.fontSize, l.bold);
            }
        }
        if (isFigure(l.kind))
            widenFigure(p);
        out.labels.append(p);
    }
    // What lies below a growing label moves down with it.
    auto shiftFor = [&](double top, qsizetype self) {
        double shift = 0;
        for (const Growth &g : std::as_const(growths))
            if (g.index != self && g.oldBottom <= top + kEps)
                shift = std::max(shift, g.extra);
        return shift;
    };
    // The band gets taller by its largest growth.
    double extra = 0;
    for (const Growth &g : std::as_const(growths))
        extra = std::max(extra, g.extra);
    for (qsizetype i = 0; i < out.labels.size(); ++i)
        out.labels[i].label.box.translate(0, shiftFor(out.labels[i].label.box.top(), i));
    // A rule or frame across a growing label stretches with it.
    for (ReportRule &r : out.rules) {
        // Each edge of a rule is shifted on its own: a rule starting above a grown label and
        // ending below it keeps its top and moves its bottom, so it stretches.
        const double bottomShift = shiftFor(r.box.bottom(), -1);
        r.box.setTop(r.box.top() + shiftFor(r.box.top(), -1));
        r.box.setBottom(r.box.bottom() + bottomShift);
    }
    // The height is also at least the bottom of each grown label after its own shift, so a label
    // pushed down by another's growth still fits inside the band.
    out.height = band.height + extra;
    for (const Growth &g : std::as_const(growths))
        out.height = std::max(out.height, out.labels[g.index].label.box.bottom());
    return out;
}

bool splitBand(const MeasuredBand &band, double room, MeasuredBand &head, MeasuredBand &tail)
{
    // The cut goes up until no label that cannot break lies across it.
    double cut = room;
    // Example: with room 50, a label spanning 45 to 55 that cannot break moves the cut to 45. The
    // loop then runs again, because a label spanning 40 to 48 now crosses the cut and moves it to
    // 40. A growing label counts as able to break when at least one of its lines fits above the
    // cut.
    for (bool moved = true; moved && cut > kEps;) {
        moved = false;
        for (const PlacedLabel &p : band.labels) {
            const QRectF &b = p.label.box;
            if (b.top() >= cut - kEps || b.bottom() <= cut + kEps)
                continue;
            const double lh = lineHeightUnits(p.label.fontSize);
            const bool breaks = p.label.grow && b.top() + lh <= cut + kEps;
            if (!breaks) {
                cut = b.top();
                moved = true;
            }
        }
    }
    // The cut reached the band's top, so nothing fits; head and tail are left untouched.
    if (cut <= kEps)
        return false;

    head = {};
    tail = {};
    head.height = cut;
    // A growing label across the cut: the lines that fit stay, the rest start the tail; the
    // rest starts up to a line lower than it would have, and what lies below it follows.
    struct Lag
    {
        double oldBottom;
        double lag;
    };
    QList<Lag> lags;
    QList<PlacedLabel> moved;
    for (const PlacedLabel &p : band.labels) {
        const QRectF &b = p.label.box;
        if (b.bottom() <= cut + kEps) {
            head.labels.append(p);
            continue;
        }
        if (b.top() >= cut - kEps) {
            moved.append(p);
            continue;
        }
        const double lh = lineHeightUnits(p.label.fontSize);
        // Example: top 40, cut 50, line height 4 gives floor(2.5) = 2 lines. The head keeps a box
        // 8 high, and the remaining lines start at the tail's top, 0.
        const qsizetype fit = std::min<qsizetype>(p.lines.size(),
                                                  static_cast<qsizetype>(std::floor((cut - b.top()) / lh + kEps)));
        PlacedLabel first = p;
        first.lines = p.lines.mid(0, fit);
        first.label.box.setHeight(static_cast<double>(fit) * lh);
        head.labels.append(first);
        PlacedLabel rest = p;
        rest.lines = p.lines.mid(fit);
        rest.label.box = QRectF(b.left(), 0, b.width(), static_cast<double>(rest.lines.size()) * lh);
        tail.labels.append(rest);
        // The lag is the space between the last kept line and the cut: in the example 50 - 48 = 2.
        // The remaining lines start that much lower than they would have, and whatever lies below
        // the label's old bottom moves down by the same amount.
        lags.append({b.bottom(), cut - (b.top() + static_cast<double>(fit) * lh)});
    }
    auto lagFor = [&](double top) {
        double shift = 0;
        for (const Lag &l : std::as_const(lags))
            if (l.oldBottom <= top + kEps)
                shift = std::max(shift, l.lag);
        return shift;
    };
    double maxLag = 0;
    for (const Lag &l : std::as_const(lags))
        maxLag = std::max(maxLag, l.lag);
    for (PlacedLabel p : std::as_const(moved)) {
        // Labels wholly below the cut move up by the cut, to the tail's own top, then down by the
        // lag of any split label above them.
        p.label.box.translate(0, lagFor(p.label.box.top()) - cut);
        tail.labels.append(p);
    }
    for (const ReportRule &r : band.rules) {
        const QRectF &b = r.box;
        // A rule starting above the cut goes into the head, clipped at the cut. Its part below the
        // cut goes into the tail, starting at 0 if it began above the cut, otherwise shifted like
        // the labels.
        if (b.top() < cut - kEps) {
            ReportRule part = r;
            part.box.setBottom(std::min(b.bottom(), cut));
            head.rules.append(part);
        }
        if (b.bottom() > cut + kEps || b.top() >= cut - kEps) {
            const double partTop = b.top() >= cut ? b.top() - cut + lagFor(b.top()) : 0.0;
            const double partBottom = b.bottom() - cut + lagFor(b.bottom());
            tail.rules.append({QRectF(b.left(), partTop, b.width(), partBottom - partTop)});
        }
    }
    // The tail is what lies below the cut plus the largest lag.
    tail.height = band.height - cut + maxLag;
    return true;
}

void appendBandItems(const MeasuredBand &band, const ReportPaper &paper, double top, int pageNumber,
                     QList<PageItem> &items)
{
    for (const PlacedLabel &p : band.labels) {
        const ReportLabel &l = p.label;
        const QRectF box = toMm(l.box, paper.leftMargin, top);
        QColor colour = Qt::black;
        // For a heading label, EstiloEncabezado fills the frame from the label's settings. The
        // shaded box and the top and bottom lines are appended before the text item.
        if (l.heading) {
            HeadingFrame frame;
            EstiloEncabezado(frame, l.headingTop, l.headingOpaque);
            if (frame.opaque) {
                PageItem back = lineItem(PageItem::Kind::Box, box);
                back.fill = kHeadingBox;
                items.append(back);
            }
            if (frame.topLine)
                items.append(lineItem(PageItem::Kind::Line, QRectF(box.left(), box.top(), box.width(), 0)));
            if (frame.bottomLine)
                items.append(lineItem(PageItem::Kind::Line, QRectF(box.left(), box.bottom(), box.width(), 0)));
            colour = frame.textColour;
        }
        // Filled labels are filled again with the real page number as a single line; other labels
        // keep their measured lines.
        const QStringList lines = l.fill == LabelFill::None ? p.lines : QStringList{filledText(l, pageNumber)};
        // A label with no text adds no text item, but any heading box and lines are already in the
        // list.
        if (lines.join(QString()).isEmpty())
            continue;
        PageItem text;
        text.kind = PageItem::Kind::Text;
        text.box = box;
        text.lines = lines;
        text.wrap = false;
        text.fontFamily = QString::fromLatin1(kFontFamily);
        text.fontSize = l.fontSize;
        text.bold = l.bold;
        text.align = l.align;
        text.colour = colour;
        items.append(text);
    }
    for (const ReportRule &r : band.rules) {
        const QRectF box = toMm(r.box, paper.leftMargin, top);
        // A rule with no width or no height is drawn as a line; any other rule is drawn as a
        // frame.
        const bool line = r.box.width() <= 0 || r.box.height() <= 0;
        items.append(lineItem(line ? PageItem::Kind::Line : PageItem::Kind::Frame, box));
    }
}

} // namespace k9::reports
