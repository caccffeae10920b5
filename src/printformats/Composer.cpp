// Laying out a document on the pages of a format.
#include "printformats/Pages.h"

#include "core/AmountInWords.h"
#include "core/Helpers.h"
#include "core/Regional.h"
#include "printformats/Ean8.h"

#include <algorithm>
#include <cmath>

namespace k9 {

namespace {

// Caps the number of pages that layOut makes for one document.
constexpr int kMaxPages = 1000;

bool isItemList(const LayoutElement &e)
{
    return e.kind == ElementKind::Memo && e.code && e.code->group == FieldCode::Group::Item;
}

int capacity(const LayoutElement &e)
{
    // This is the number of whole lines that fit the box, and at least 1. The 1e-6 absorbs
    // rounding: a 44.1 mm box at 10 pt (4.41 mm per line) gives 10, not 9.
    return std::max(1, static_cast<int>(std::floor(e.box.height() / lineHeightMm(e.fontSize) + 1e-6)));
}

std::optional<Money> readNumber(const QString &text)
{
    // The regional decimal separator is turned into a dot before Money::parse reads the text.
    QString t = LimpiarNumero(text, 0);
    t.replace(regional().decimalSeparator, u'.');
    return Money::parse(t);
}

PageItem textItem(const LayoutElement &e, const QStringList &lines, bool wrap)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.box = e.box;
    item.lines = lines;
    item.wrap = wrap;
    item.fontFamily = e.fontFamily;
    item.fontSize = e.fontSize;
    item.bold = e.bold;
    item.italic = e.italic;
    item.underline = e.underline;
    item.align = e.align;
    item.valign = e.valign;
    return item;
}

// What a coded element prints on its line(s), given its value.
QString shownText(const LayoutElement &e, const FieldValue &v)
{
    switch (e.words) {
    case WordsMode::Amount:
    case WordsMode::Cheque: {
        // The field's number is used if it has one; otherwise the text is parsed. If neither
        // yields a number, the raw text prints.
        const std::optional<Money> n = v.number ? v.number : readNumber(v.text);
        return n ? amountInWords(*n, e.words == WordsMode::Cheque) : v.text;
    }
    case WordsMode::Date: {
        const QDate date = parseDate(v.text);
        return date.isValid() ? dateInWords(date) : v.text;
    }
    case WordsMode::None:
        break;
    }
    // A Numero element with decimals below 0 uses the regional amount decimals. Text that is not a
    // number falls through unchanged.
    if (e.kind == ElementKind::Numero || e.decimals >= 0) {
        const std::optional<Money> n = v.number ? v.number : readNumber(v.text);
        if (n)
            return formatAmountTrimmed(*n, e.decimals >= 0 ? e.decimals : regional().amountDecimals);
    }
    return v.text;
}

void addBars(QList<PageItem> &items, const LayoutElement &e, const FieldValue &v)
{
    // By default this is the element's prefix followed by the value text. A numeric value is
    // replaced by its truncated units, and an element without a code uses only its own text.
    QString source = e.text + v.text;
    if (v.number)
        source = QString::number(v.number->truncatedUnits());
    else if (!e.code)
        source = e.text;
    const std::optional<Ean8> code = Ean8::encode(source);
    if (!code)
        return; // nothing that can be a bar code: the element stays blank
    PageItem item;
    item.kind = PageItem::Kind::Bars;
    item.box = e.box;
    item.modules = code->modules;
    item.digits = e.digits ? code->digits : QString();
    item.fontFamily = e.fontFamily;
    item.fontSize = e.fontSize;
    items << item;
}

void addElement(QList<PageItem> &items, const LayoutElement &e, const FormatFields &values, int pageInTemplate)
{
    if (e.frame) {
        PageItem frame;
        frame.kind = PageItem::Kind::Frame;
        frame.box = e.box;
        items << frame;
    }
    if (isItemList(e)) {
        const QStringList all = values.itemLines(e.code->number);
        const int cap = capacity(e);
        QStringList lines = all.mid(static_cast<qsizetype>(pageInTemplate) * cap, cap);
        if (e.decimals >= 0)
            for (QString &line : lines)
                if (const std::optional<Money> n = readNumber(line))
                    line = formatAmountTrimmed(*n, e.decimals);
        // The element's text is a prefix on the first line of each page's slice only.
        if (!e.text.isEmpty() && !lines.isEmpty())
            lines.first().prepend(e.text);
        items << textItem(e, lines, false);
        return;
    }
    // An element without a code uses its own text as its value.
    const FieldValue v = e.code ? values.value(*e.code) : FieldValue{e.text, {}};
    if (e.kind == ElementKind::Ean8) {
        addBars(items, e, v);
        return;
    }
    // A coded element prints its text before the shown value. An empty result adds no text item,
    // but any frame has already been added.
    QString text = e.code ? e.text + shownText(e, v) : e.text;
    if (text.isEmpty())
        return;
    // Memo elements wrap each line to the box's width; other elements print each line as it is.
    items << textItem(e, text.split(u'\n'), e.kind == ElementKind::Memo);
}

int pagesNeeded(const LayoutPage &page, const FormatFields &values)
{
    int pages = 1;
    for (const LayoutElement &e : page.elements) {
        if (!isItemList(e))
            continue;
        const qsizetype lines = values.itemLines(e.code->number).size();
        const int cap = capacity(e);
        // This is ceiling division: 25 lines with room for 10 need 3 pages. An empty list gives 0,
        // but the count starts at 1, so every template yields at least one page.
        pages = std::max<qsizetype>(pages, (lines + cap - 1) / cap);
    }
    return std::min(pages, kMaxPages);
}

} // namespace

// Every template's page count is computed before any page is built, so pageCount is known to
// page-number fields on the first page. pageNumber runs from 1 across all templates, and building
// stops once kMaxPages pages exist.
QList<LaidOutPage> layOut(const FormatLayout &layout, const PrintDocument &document, const SystemValues &system,
                          const QString &copyCaption)
{
    FormatFields values(document, system);
    values.copyCaption = copyCaption;

    QList<int> counts;
    int total = 0;
    for (const LayoutPage &page : layout.pages) {
        counts << pagesNeeded(page, values);
        total += counts.last();
    }
    values.pageCount = std::min(total, kMaxPages);

    QList<LaidOutPage> pages;
    for (qsizetype t = 0; t < layout.pages.size(); ++t) {
        for (int p = 0; p < counts[t] && pages.size() < kMaxPages; ++p) {
            values.pageNumber = static_cast<int>(pages.size() + 1);
            LaidOutPage out;
            out.size = layout.pages[t].size;
            for (const LayoutElement &e : layout.pages[t].elements)
                addElement(out.items, e, values, p);
            pages << out;
        }
    }
    return pages;
}

} // namespace k9
