#include "pages/PagePainter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <QVarLengthArray>

#include <malloc.h>

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace k9 {

namespace {

constexpr int kQuietModules = 7; // blank modules on each side of a bar code

QFont fontOf(const PageItem &item)
{
    QFont font(item.fontFamily);
    font.setPointSizeF(item.fontSize);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    font.setUnderline(item.underline);
    return font;
}

// A line of text shaped in a font: its glyphs from the line's top left corner, and its width.
struct ShapedLine
{
    QList<QGlyphRun> runs;
    double width = 0;
    double ascent = 0;
};

// The fonts of a painting, made once each with their metrics on the device, and set on the
// painter only when the next text needs another one: a page has thousands of texts in a few
// fonts.
class Fonts
{
public:
    explicit Fonts(QPaintDevice *device) : m_device(device) {}

    // Sets the item's font on the painter; returns its metrics.
    const QFontMetricsF &use(QPainter &painter, const PageItem &item)
    {
        if (!m_current || !m_current->fits(item))
            m_current = &entryFor(item);
        if (m_current != m_set) {
            painter.setFont(m_current->font);
            m_set = m_current;
        }
        return m_current->metrics;
    }

    // The line shaped in the font last used. A page repeats many of its texts (statuses, names,
    // captions) and every page repeats its headings: each is shaped once, while the cache lasts.
    const ShapedLine &shape(const QString &line)
    {
        Entry &e = *m_current;
        if (auto it = e.shaped.find(line); it != e.shaped.end())
            return it->second;
        if (e.shaped.size() >= kShapedKept)
            e.shaped.clear();
        QTextLayout layout(line, e.font, m_device);
        layout.beginLayout();
        QTextLine text = layout.createLine();
        layout.endLayout();
        ShapedLine shaped;
        if (text.isValid()) {
            shaped.width = text.naturalTextWidth();
            shaped.ascent = text.ascent();
            shaped.runs = layout.glyphRuns();
        }
        return e.shaped.emplace(line, std::move(shaped)).first->second;
    }

    // The painter's font may have been changed by others: set it again on the next use.
    void forgetPainter() { m_set = nullptr; }

private:
    struct Entry
    {
        QString family;
        double size;
        bool bold;
        bool italic;
        bool underline;
        QFont font;
        QFontMetricsF metrics;
        std::unordered_map<QString, ShapedLine> shaped;

        bool fits(const PageItem &item) const
        {
            return size == item.fontSize && bold == item.bold && italic == item.italic
                && underline == item.underline && family == item.fontFamily;
        }
    };

    Entry &entryFor(const PageItem &item)
    {
        for (Entry &e : m_entries)
            if (e.fits(item))
                return e;
        const QFont font = fontOf(item);
        Entry &e = m_entries.emplace_back(Entry{item.fontFamily, item.fontSize, item.bold, item.italic,
                                                item.underline, font, QFontMetricsF(font, m_device), {}});
        return e;
    }

    static constexpr std::size_t kShapedKept = 4096;

    QPaintDevice *m_device;
    std::deque<Entry> m_entries; // never moved: m_current and m_set point into it
    Entry *m_current = nullptr;
    const Entry *m_set = nullptr;
};

// Whether the line draws the same from its baseline as laid out in a box (no tabs or breaks).
bool plainLine(const QString &line)
{
    for (const QChar c : line)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

Qt::Alignment horizontal(HAlign a)
{
    switch (a) {
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    case HAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QPageLayout pageLayoutFor(const QSizeF &sizeMm)
{
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void paintText(QPainter &painter, Fonts &fonts, const PageItem &item, const QRectF &box, double dotsPerMm)
{
    const QFontMetricsF &metrics = fonts.use(painter, item);
    const Qt::Alignment h = horizontal(item.align);
    if (item.wrap) {
        Qt::Alignment v = Qt::AlignTop;
        if (item.valign == VAlign::Middle)
            v = Qt::AlignVCenter;
        else if (item.valign == VAlign::Bottom)
            v = Qt::AlignBottom;
        painter.save();
        painter.setClipRect(box);
        painter.drawText(box, static_cast<int>(h | v | Qt::TextWordWrap), item.lines.join(u'\n'));
        painter.restore();
        return;
    }
    const double step = lineHeightMm(item.fontSize) * dotsPerMm;
    const double block = step * static_cast<double>(item.lines.size());
    double top = box.top();
    if (item.valign == VAlign::Middle)
        top += (box.height() - block) / 2;
    else if (item.valign == VAlign::Bottom)
        top += box.height() - block;
    // Each line centred in its step, as the box form of drawText places it.
    const double baseline = (step - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    struct Line
    {
        const QString *text;
        const ShapedLine *shaped; // null: not plain, drawn in its box
    };
    QVarLengthArray<Line, 4> lines;
    bool wider = false;
    for (const QString &text : item.lines) {
        const ShapedLine *shaped = plainLine(text) ? &fonts.shape(text) : nullptr;
        wider = wider || !shaped || shaped->width > box.width();
        lines.append({&text, shaped});
    }
    // Only a text wider than its box is cut, at the sides, so that a line a little taller than
    // its box keeps its descenders. The layouts mostly fit their texts already.
    if (wider) {
        painter.save();
        painter.setClipRect(QRectF(box.left(), box.top() - step, box.width(), box.height() + 2 * step));
    }
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const double lineTop = top + static_cast<double>(k) * step;
        const Line &line = lines[k];
        if (!line.shaped) {
            painter.drawText(QRectF(box.left(), lineTop, box.width(), step),
                             static_cast<int>(h | Qt::AlignVCenter | Qt::TextSingleLine), *line.text);
            continue;
        }
        double x = box.left();
        if (item.align == HAlign::Right)
            x = box.right() - line.shaped->width;
        else if (item.align == HAlign::Center)
            x += (box.width() - line.shaped->width) / 2;
        if (line.shaped->width > box.width()) { // cut: drawn as the box form draws it
            painter.drawText(QPointF(x, lineTop + baseline), *line.text);
            continue;
        }
        const QPointF origin(x, lineTop + baseline - line.shaped->ascent);
        for (const QGlyphRun &run : line.shaped->runs)
            painter.drawGlyphRun(origin, run);
    }
    if (wider)
        painter.restore();
}

void paintBars(QPainter &painter, Fonts &fonts, const PageItem &item, const QRectF &box, double dotsPerMm)
{
    const double module = box.width() / static_cast<double>(item.modules.size() + 2 * kQuietModules);
    double barHeight = box.height();
    QRectF digitsBox;
    if (!item.digits.isEmpty()) {
        const double textHeight = std::min(lineHeightMm(item.fontSize) * dotsPerMm, box.height() / 2);
        barHeight -= textHeight;
        digitsBox = QRectF(box.left(), box.top() + barHeight, box.width(), textHeight);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (qsizetype i = 0; i < item.modules.size();) {
        if (item.modules[i] != u'1') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < item.modules.size() && item.modules[j] == u'1')
            ++j;
        const double x = box.left() + module * static_cast<double>(kQuietModules + i);
        painter.drawRect(QRectF(x, box.top(), module * static_cast<double>(j - i), barHeight));
        i = j;
    }
    painter.restore();
    if (!item.digits.isEmpty()) {
        fonts.use(painter, item);
        painter.drawText(digitsBox, static_cast<int>(Qt::AlignHCenter | Qt::AlignVCenter), item.digits);
    }
}

void paintItems(QPainter &painter, Fonts &fonts, const LaidOutPage &page, double dotsPerMm)
{
    fonts.forgetPainter();
    for (const PageItem &item : page.items) {
        const QRectF box(item.box.left() * dotsPerMm, item.box.top() * dotsPerMm, item.box.width() * dotsPerMm,
                         item.box.height() * dotsPerMm);
        painter.setPen(QPen(item.colour, item.penMm * dotsPerMm));
        switch (item.kind) {
        case PageItem::Kind::Frame:
            painter.save();
            painter.setBrush(Qt::NoBrush);
            if (box.height() <= 0 || box.width() <= 0)
                painter.drawLine(box.topLeft(), box.bottomRight());
            else
                painter.drawRect(box);
            painter.restore();
            break;
        case PageItem::Kind::Line:
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case PageItem::Kind::Box:
            painter.fillRect(box, item.fill);
            break;
        case PageItem::Kind::Text:
            paintText(painter, fonts, item, box, dotsPerMm);
            break;
        case PageItem::Kind::Bars:
            paintBars(painter, fonts, item, box, dotsPerMm);
            break;
        }
    }
}

} // namespace

void paintPage(QPainter &painter, const LaidOutPage &page, double dotsPerMm)
{
    Fonts fonts(painter.device());
    paintItems(painter, fonts, page, dotsPerMm);
}

Status paintPages(QPagedPaintDevice &device, const QList<LaidOutPage> &pages, int copies)
{
    if (pages.isEmpty() || copies < 1)
        return Status::failure(QStringLiteral("No hay nada que imprimir."));
    device.setPageLayout(pageLayoutFor(pages.first().size));
    QPainter painter;
    if (!painter.begin(&device))
        return Status::failure(QStringLiteral("No se pudo iniciar la impresión."));
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    Fonts fonts(&device);
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const LaidOutPage &page : pages) {
            if (!first) {
                device.setPageLayout(pageLayoutFor(page.size));
                if (!device.newPage()) {
                    painter.end();
                    return Status::failure(QStringLiteral("No se pudo comenzar una página nueva."));
                }
            }
            first = false;
            paintItems(painter, fonts, page, dotsPerMm);
        }
    }
    if (!painter.end())
        return Status::failure(QStringLiteral("No se pudo terminar la impresión."));
    return Status::ok();
}

void keepLargeBlocks()
{
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

Status writePdf(const QString &path, const QList<LaidOutPage> &pages, int copies, const QString &title)
{
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("k9RMA"));
        writer.setTitle(title);
        if (Status s = paintPages(writer, pages, copies); !s)
            return s;
    }
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return Status::failure(QStringLiteral("No se pudo escribir el archivo %1.").arg(path));
    return Status::ok();
}

} // namespace k9
