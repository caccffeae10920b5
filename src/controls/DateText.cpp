/*
 * Date texts without widgets. separator takes the separator from the regional short date format,
 * and read and write turn texts into dates and back as "dd/mm/yyyy". typedKey decides for each
 * keystroke whether the key is dropped, inserted normally or rewrites the text. TVorelDateObject
 * keeps its bounds and current date as such texts and pulls each one into the range of the others
 * as it is set.
 */
#include "controls/DateText.h"

#include "core/Regional.h"

#include <QStringList>

namespace k9 {

namespace datetext {

QChar separator()
{
    const QString &format = regional().shortDateFormat;
    // The separator is the third character of the format: "dd.MM.yyyy" gives '.', and a format
    // shorter than three characters falls back to '/'.
    return format.size() > 2 ? format[2] : QChar(u'/');
}

QDate read(const QString &text)
{
    const QStringList parts = text.trimmed().split(separator());
    // There must be exactly three parts: "12/05" and "12/05/2024/1" are not dates.
    if (parts.size() != 3)
        return QDate();
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString &p = parts[i];
        // The day and the month take one or two digits, the year up to four.
        if (p.isEmpty() || p.size() > (i == 2 ? 4 : 2))
            return QDate();
        for (QChar c : p) {
            if (!c.isDigit())
                return QDate();
        }
        values[i] = p.toInt();
    }
    int year = values[2];
    // Years of one or two digits fall in 2000-2099, so "5/7/24" reads as 5 July 2024; a
    // three-digit year is refused.
    if (parts[2].size() <= 2)
        year += 2000;
    else if (parts[2].size() != 4)
        return QDate();
    // Out-of-range values such as "31/02/2024" give an invalid QDate, which the callers treat as
    // no date.
    return QDate(year, values[1], values[0]);
}

QString write(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const QString sep = separator();
    return date.toString(QStringLiteral("dd")) + sep + date.toString(QStringLiteral("MM")) + sep
           + date.toString(QStringLiteral("yyyy"));
}

KeyResult typedKey(const QString &text, int selLength, int cursor, QChar key)
{
    const QChar sep = separator();
    // Only ASCII digits count; any other key except the separator is dropped.
    const bool digit = key >= u'0' && key <= u'9';
    if (!digit && key != sep)
        return {KeyResult::Drop, {}};
    const qsizetype length = text.size();
    const bool selected = selLength > 0;
    // A full field takes a key only over a selection, and the key then starts a new date
    // (whatever part was selected): "12/05/2024" with "12" selected and 7 typed gives "7".
    if (length >= kLength)
        return selected ? KeyResult{KeyResult::Replace, QString(key)} : KeyResult{KeyResult::Drop, {}};
    // The separator is added on its own only when typing at the end with nothing selected.
    const bool atEnd = !selected && cursor == length;
    // The day and the month close themselves: "12" + "0" gives "12/0", "12/05" + "2" "12/05/2".
    if (atEnd && digit && length == 2 && !text.contains(sep))
        return {KeyResult::Replace, text + sep + key};
    if (atEnd && digit && length == 5 && text.count(sep) == 1)
        return {KeyResult::Replace, text + sep + key};
    // Anything else, including a separator typed by hand, is left to the editor.
    return {KeyResult::Default, {}};
}

} // namespace datetext

namespace {

QString normalizedDate(const QString &text)
{
    // "5/7/24" becomes "05/07/2024", and a text that is not a date becomes empty.
    return datetext::write(datetext::read(text));
}

} // namespace

void TVorelDateObject::setMinFecha(const QString &text)
{
    QDate date = datetext::read(text);
    const QDate max = maxDate();
    // A minimum above the maximum is lowered to it: with a maximum of 10/05/2024, a minimum of
    // 20/05/2024 is kept as 10/05/2024.
    if (date.isValid() && max.isValid() && date > max)
        date = max;
    // A text that is not a date is stored as empty, which means no bound.
    m_min = datetext::write(date);
    const QDate act = datetext::read(m_act);
    // The current date is pulled up to a new minimum that passes it.
    if (date.isValid() && act.isValid() && act < date)
        m_act = m_min;
}

void TVorelDateObject::setMaxFecha(const QString &text)
{
    QDate date = datetext::read(text);
    const QDate min = minDate();
    if (date.isValid() && min.isValid() && date < min)
        date = min;
    m_max = datetext::write(date);
    const QDate act = datetext::read(m_act);
    if (date.isValid() && act.isValid() && act > date)
        m_act = m_max;
}

void TVorelDateObject::setActFecha(const QString &text)
{
    const QDate date = datetext::read(text);
    if (!date.isValid()) {
        // A current text that is not a date becomes the minimum when both bounds are set, and
        // empty otherwise.
        m_act = !m_min.isEmpty() && !m_max.isEmpty() ? m_min : QString();
        return;
    }
    m_act = clampedText(date);
}

QString TVorelDateObject::clampedText(const QDate &date) const
{
    const QDate min = minDate();
    const QDate max = maxDate();
    // A null date counts as the earliest, so it becomes the minimum whenever a minimum is set.
    if (min.isValid() && (!date.isValid() || date < min))
        return m_min;
    if (max.isValid() && date.isValid() && date > max)
        return m_max;
    // With no bound crossed, the date is rewritten in the shown form; a null date with no minimum
    // gives an empty text.
    return datetext::write(date);
}

QString TVorelDateObject::focusOutText(const QString &text, bool allowBlank) const
{
    const QDate date = datetext::read(text);
    if (!date.isValid() && allowBlank)
        return QString();
    return clampedText(date);
}

std::optional<QString> TVorelDateObject::pasteText(const QString &clipboard)
{
    const QString text = normalizedDate(clipboard);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace k9
