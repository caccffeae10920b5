/*
 * Sizes the header sections of Tk9InfoGeneralForm in two passes. setUpColumns runs before any rows
 * are read: it gives each section its columnWidth and passes the right-aligned columns to the row
 * delegate. fitColumns runs once rows are loaded and widens left-aligned columns to their widest
 * cell. Both passes then set the delegate's minimum width to the header's total length so rows
 * stay as wide as the header.
 */
#include "queries/ui/InfoGeneralForm.h"

#include "controls/ListDrawing.h"
#include "controls/ListRowDelegate.h"
#include "controls/VorelListFocus.h"

#include <QFontInfo>
#include <QHeaderView>

#include <algorithm>

namespace k9 {

namespace {

// Floor in pixels for every column in both passes; it matches the header's minimum section size of
// 50 set by TVorelInfoForm.
constexpr int kMinimumWidth = 50;
constexpr int kPadding = 20;

} // namespace

Tk9InfoGeneralForm::Tk9InfoGeneralForm(QWidget *parent, LookupBrowser &browser) : TVorelInfoForm(parent, browser) {}

int Tk9InfoGeneralForm::columnWidth(const BrowserColumn &column) const
{
    // The font's pixel size is the per-character unit: for example, a definition of 10 characters
    // at a 13-pixel font gives 130 pixels.
    const QFontMetrics fm = list()->fontMetrics();
    const int fontPixels = QFontInfo(list()->font()).pixelSize();
    const int caption = fm.horizontalAdvance(column.caption()) + kPadding;
    int width = caption;
    // An explicit character width wins outright and is not checked against the caption; only the
    // 50-pixel floor applies.
    if (column.def.widthChars > 0) {
        width = column.def.widthChars * fontPixels;
    } else if (column.isCoded()) {
        // Room for the longest text of the code list.
        for (const QString &code : column.def.codes)
            width = qMax(width, fm.horizontalAdvance(code) + kPadding);
    } else {
        switch (column.type) {
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::AutoInc:
        // Integer and boolean columns keep the caption width plus padding.
        case FieldType::Boolean: break;
        case FieldType::Money:
        case FieldType::Float:
            width = qMax(caption, fm.horizontalAdvance(QStringLiteral("999,999,999,999,999.99")) + kPadding);
            break;
        case FieldType::Date: width = qMax(caption, fm.horizontalAdvance(QStringLiteral("99/99/9999")) + kPadding); break;
        // Takes the widest of the caption and the two sample texts.
        case FieldType::DateTime:
            width = std::max({caption, fm.horizontalAdvance(QStringLiteral("99/99/9999")) + kPadding,
                              fm.horizontalAdvance(QStringLiteral("99/99/1999 ")) + kPadding});
            break;
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Blob:
            // Text columns without a character width keep the caption width.
            if (column.textWidthChars() > 0)
                width = column.textWidthChars() * fontPixels;
            break;
        }
    }
    return qMax(kMinimumWidth, width);
}

void Tk9InfoGeneralForm::setUpColumns()
{
    QSet<int> right;
    const QList<BrowserColumn> &columns = browser().columns();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        header()->resizeSection(static_cast<int>(c), columnWidth(columns[c]));
        if (columns[c].rightAligned())
            right.insert(static_cast<int>(c));
    }
    list()->rowDelegate()->setRightAligned(right);
    // Rows are drawn at least as wide as all sections together, so a header wider than the window
    // scrolls sideways with them.
    list()->rowDelegate()->setMinimumWidth(header()->length());
    list()->doItemsLayout();
}

void Tk9InfoGeneralForm::fitColumns()
{
    const QFontMetrics fm = list()->fontMetrics();
    // The cap is 45 % of the screen width: on a 1920-pixel screen, 1920 * 9 / 10 = 1728, halved to
    // 864.
    const int widest = qMax(kMinimumWidth, availableArea().width() * 9 / 10 / 2);
    const QList<BrowserColumn> &columns = browser().columns();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (columns[c].rightAligned())
            continue; // the list keeps numbers whole by itself
        const int section = static_cast<int>(c);
        int needed = fm.horizontalAdvance(columns[c].caption()) + kPadding;
        // Each cell's whole text plus half the padding is measured against the caption plus full
        // padding, and the largest wins.
        for (const BrowserRow &row : browser().rows())
            needed = qMax(needed, wholeCellWidth(fm, row.cells.value(section), false) + kPadding / 2);
        needed = qMax(kMinimumWidth, qMin(needed, widest));
        // A column sized from its field's length alone (a long detail text, mostly empty)
        // takes what its texts need, so that the columns after it stay in view; one with a
        // width of its own keeps at least that.
        const bool sizedByField = columns[c].def.widthChars <= 0 && !columns[c].isCoded()
                                  && (columns[c].type == FieldType::String || columns[c].type == FieldType::Memo);
        // Other columns only grow here, so the width from setUpColumns stays the least they get.
        // Field-sized text columns are set to their need even when that is smaller.
        if (needed > header()->sectionSize(section) || sizedByField)
            header()->resizeSection(section, needed);
    }
    // Number sections are fitted after the text columns, and the delegate's minimum width is reset
    // because the header length changed.
    list()->fitNumberSections();
    list()->rowDelegate()->setMinimumWidth(header()->length());
    list()->doItemsLayout();
}

} // namespace k9
