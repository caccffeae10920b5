/*
 * Helpers shared by the document layouts: the short state texts of budget and service lines,
 * columns laid side by side, and a bold caption paired with its amount.
 */
#include "reports/DocumentLayouts.h"

#include <QStringList>

namespace k9::reports {

namespace {

QString shortText(const QStringList &texts, int code)
{
    // A negative code or one past the end of the list gives an empty string.
    return code >= 0 && code < texts.size() ? texts.at(code) : QString();
}

} // namespace

QString budgetLineStateShort(int state)
{
    static const QStringList texts{QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("NA")};
    return shortText(texts, state);
}

QString serviceLineStateShort(int state)
{
    static const QStringList texts{QStringLiteral("EE"), QStringLiteral("I"), QStringLiteral("P"),
                                   QStringLiteral("T"),  QStringLiteral("ET"), QStringLiteral("C")};
    return shortText(texts, state);
}

QList<Column> columnsSideBySide(QList<Column> columns, double left, double gap)
{
    // Example: widths 30 and 20 with left 0 and gap 2 give lefts 0 and 32.
    double x = left;
    for (Column &c : columns) {
        c.left = x;
        x += c.width + gap;
    }
    return columns;
}

QList<ReportLabel> captionedAmount(const QString &name, const QString &caption, Money amount, double left,
                                   double captionWidth, double amountWidth, double top)
{
    // The caption label is named `name` plus "Caption" so it does not clash with the amount label
    // named `name`. The amount starts where the caption ends, and its money value is kept beside
    // the text.
    ReportLabel title = textLabel(name + QStringLiteral("Caption"), caption, left, top, captionWidth);
    title.bold = true;
    ReportLabel value = textLabel(name, amountText(amount), left + captionWidth, top, amountWidth, HAlign::Right);
    value.kind = CellKind::Amount;
    value.value = moneyValue(amount);
    return {title, value};
}

} // namespace k9::reports
