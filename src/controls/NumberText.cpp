/*
 * Turns doubles and Money into decimal text and back, and applies NumberRules to what is typed
 * into a numeric field. Rounding works on decimal digits rather than binary values: plainDecimal
 * writes a double out in positional digits, and roundDecimalText rounds those digits half up, away
 * from zero. NumberRules parses text with convert (digits, one sign, one decimal separator),
 * formats it with withSeparators, and provides the focus-in, focus-out, key and paste steps of an
 * edit field using the separators read from regional() when the rules are built.
 */
#include "controls/NumberText.h"

#include "core/Regional.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace k9 {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Adds one to a string of decimal digits ("0999" -> "1000").
QString incremented(QString digits)
{
    // Carries from the rightmost digit leftwards. Digits that are all nines overflow into a new
    // leading "1": "999" becomes "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return QStringLiteral("1") + digits;
}

} // namespace

std::optional<QString> roundDecimalText(const QString &plain, int decimals)
{
    // A negative count of decimals is treated as 0.
    decimals = qMax(0, decimals);
    QString text = plain.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove(0, 1);
    }
    const qsizetype dot = text.indexOf(u'.');
    QString units = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // An empty text, a lone sign or a lone "." has no digits and is rejected.
    if (units.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    for (QChar c : units + fraction) {
        if (!isDigit(c))
            return std::nullopt;
    }
    // Only the first dropped digit decides. For "2.345" with 2 decimals, fraction[2] is '5', so
    // the digits "234" become "235" and the result is "2.35"; "-2.345" gives "-2.35".
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= u'5';
    // Short fractions are padded: "1.5" with 3 decimals becomes "500".
    fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    QString digits = (units.isEmpty() ? QStringLiteral("0") : units) + fraction;
    if (roundUp)
        digits = incremented(digits);
    // A carry can lengthen the digits. For "9.996" with 2 decimals, "999" becomes "1000", which
    // splits into "10" and "00", giving "10.00".
    units = digits.left(digits.size() - decimals);
    fraction = digits.right(decimals);
    while (units.size() > 1 && units.front() == u'0')
        units.remove(0, 1);
    if (units.isEmpty())
        units = QStringLiteral("0");
    // The zero check keeps "-0.001" at 2 decimals from coming out as "-0.00".
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    QString out = (negative && !zero ? QStringLiteral("-") : QString()) + units;
    if (decimals > 0)
        out += u'.' + fraction;
    return out;
}

QString plainDecimal(double value)
{
    // Infinities, NaN and both zeros all give "0".
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    // The 'e' format with 14 decimals gives 15 significant digits and an exponent. For 1234.5 the
    // mantissa digits are "123450000000000" and the exponent is 3, so point is 4: units are
    // "1234", and the fraction "5" remains once its trailing zeros are chopped.
    const QString e = QString::number(value, 'e', 14); // "-1.00500000000000e+00"
    const qsizetype ePos = e.indexOf(u'e');
    QString mantissa = e.left(ePos);
    const int exponent = e.mid(ePos + 1).toInt();
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    mantissa.remove(u'.');
    const int point = exponent + 1; // digits before the decimal point
    QString units;
    QString fraction;
    if (point <= 0) {
        units = QStringLiteral("0");
        // 0.00125 has exponent -3 and point -2, so two zeros come before the mantissa digits:
        // "0.00125".
        fraction = QString(-point, u'0') + mantissa;
    } else if (point >= mantissa.size()) {
        // Large values are padded with zeros: 1e20 has point 21 and 15 mantissa digits, so 6 zeros
        // are added.
        units = mantissa + QString(point - mantissa.size(), u'0');
    } else {
        units = mantissa.left(point);
        fraction = mantissa.mid(point);
    }
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = negative ? QStringLiteral("-") + units : units;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    return out;
}

double roundedTo(double value, int decimals)
{
    const auto text = roundDecimalText(plainDecimal(value), decimals);
    return text ? text->toDouble() : 0.0;
}

qint64 roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double floor = std::floor(value);
    const double diff = value - floor;
    double result = floor;
    // Ties go to the even neighbour. 2.5 gives 2 and 3.5 gives 4; for -2.5 the floor is -3, which
    // is odd, so the result is -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0))
        result = floor + 1;
    // A number typed beyond the 64-bit range stops at its ends.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // 2^63 is exactly representable as a double. Anything at or above it saturates, while -2^63
    // itself still casts exactly.
    if (result >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (result < -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(result);
}

NumberRules::NumberRules()
    : decimalSeparator(regional().decimalSeparator), thousandsSeparator(regional().thousandsSeparator)
{
}

std::optional<double> NumberRules::convert(const QString &text) const
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    int digits = 0;
    int separators = 0;
    QString plain = t.left(i);
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            ++digits;
            plain += c;
        } else if (c == decimalSeparator && separators == 0) {
            ++separators;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or a lone separator has no digits and is rejected.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString NumberRules::plainText(double value) const
{
    QString text = plainDecimal(value);
    // Only the point is swapped; no thousands separators are added.
    text.replace(u'.', decimalSeparator);
    return text;
}

QString NumberRules::withSeparators(const QString &plain) const
{
    QString text = plain;
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(u'.');
    const QString units = dot < 0 ? text : text.left(dot);
    QString out;
    for (qsizetype i = 0; i < units.size(); ++i) {
        // Groups are counted from the right: for "1234567", separators go before i=1 and i=4,
        // giving "1.234.567" when '.' is the thousands separator. The input must use '.' as its
        // decimal point.
        if (!HideSeparator && i > 0 && (units.size() - i) % 3 == 0)
            out += thousandsSeparator;
        out += units[i];
    }
    if (dot >= 0)
        out += decimalSeparator + text.mid(dot + 1);
    return negative ? QStringLiteral("-") + out : out;
}

QString NumberRules::formatted(double value, int decimals) const
{
    const auto text = roundDecimalText(plainDecimal(value), decimals);
    return withSeparators(text ? *text : QStringLiteral("0"));
}

QString NumberRules::formatted(Money value, int decimals) const
{
    const auto text = roundDecimalText(value.toPlainString(), decimals);
    return withSeparators(text ? *text : QStringLiteral("0"));
}

bool NumberRules::acceptsKey(const QString &text, int selStart, int selLength, int cursor, QChar key) const
{
    // The decimal key counts only for real fields with decimals. '%' is refused when Porcent is
    // Numero, and '-' when MinValor is not negative.
    const bool isDecimal = key == decimalSeparator && TipoDato == TDato::Reales && Decimales > 0;
    const bool allowed = isDigit(key) || (key == u'%' && Porcent != TPorcent::Numero)
                         || (key == u'-' && MinValor < 0) || isDecimal;
    if (!allowed)
        return false;

    // The text the key does not replace, and where the key goes.
    QString rest = text;
    int at = qBound(0, cursor, static_cast<int>(text.size()));
    // A selection is replaced: its characters are removed and the key goes where the selection
    // began.
    if (selLength > 0 && selStart >= 0 && selStart < text.size()) {
        rest.remove(selStart, selLength);
        at = selStart;
    }
    // The text keeps at most one decimal separator, one '%' and one '-'.
    if ((isDecimal || key == u'%' || key == u'-') && rest.contains(key))
        return false;
    // '-' is accepted only into an otherwise empty text, so it can only ever be the first
    // character.
    if (key == u'-' && !rest.isEmpty())
        return false;
    if (key == u'%')
        return true;

    QString result = rest;
    result.insert(at, key);
    result.remove(u'%');
    const auto value = convert(result);
    // Only a value above MaxValor is refused. A text that does not parse yet, such as a lone "-",
    // is accepted so that typing can go on.
    return !(value && *value > MaxValor);
}

QString NumberRules::normalized(const QString &text) const
{
    if (text.isEmpty())
        return text;
    QString t = text;
    const bool percent = t.contains(u'%');
    t.remove(u'%');
    const qsizetype pos = t.indexOf(decimalSeparator);
    // Extra decimals are cut, not rounded: with 2 decimals "1,2345" becomes "1,23"; with none the
    // separator is dropped as well.
    if (pos >= 0 && t.size() - pos - 1 > Decimales)
        t.truncate(Decimales > 0 ? pos + 1 + Decimales : pos);
    const auto value = convert(t);
    if (value && *value > MaxValor)
        t = plainText(MaxValor);
    // Any '%' ends up at the end of the text, wherever it was typed.
    if (percent)
        t += u'%';
    return t;
}

QString NumberRules::stripped(const QString &text, const QString &keep) const
{
    QString out;
    for (QChar c : text) {
        if (isDigit(c) || c == decimalSeparator || keep.contains(c))
            out += c;
    }
    return out;
}

QString NumberRules::focusInText(const QString &text) const
{
    return stripped(text, QStringLiteral("%-"));
}

std::optional<QString> NumberRules::focusOutText(const QString &text) const
{
    QString t = text.trimmed();
    const bool percent = t.endsWith(u'%');
    // Everything but digits, the decimal separator and '-' is dropped, and an emptied field reads
    // as 0. A value below MinValor is shown as MinValor.
    t = stripped(t, QStringLiteral("-"));
    if (t.isEmpty())
        t = QStringLiteral("0");
    const auto value = convert(t);
    if (!value)
        return std::nullopt;
    const double shown = *value < MinValor ? MinValor : *value;
    QString out = formatted(shown, shownDecimals());
    if (percent || Porcent == TPorcent::Porcentaje)
        out += u'%';
    return out;
}

QString NumberRules::initText(double value, const QString &previousText) const
{
    QString out = formatted(value, shownDecimals());
    if (previousText.contains(u'%') || Porcent == TPorcent::Porcentaje)
        out += u'%';
    return out;
}

QString NumberRules::initText(Money value, const QString &previousText) const
{
    QString out = formatted(value, shownDecimals());
    if (previousText.contains(u'%') || Porcent == TPorcent::Porcentaje)
        out += u'%';
    return out;
}

std::optional<double> NumberRules::pasteValue(const QString &clipboard) const
{
    QString t = clipboard.trimmed();
    // Thousands separators are removed first because convert rejects them: "1.234,5" becomes
    // "1234,5" when '.' groups digits.
    t.remove(thousandsSeparator);
    const auto value = convert(t);
    if (!value)
        return std::nullopt;
    return clamped(*value);
}

double NumberRules::floatValue(const QString &text) const
{
    return convert(stripped(text, QStringLiteral("+-"))).value_or(0.0);
}

qint64 NumberRules::integerValue(const QString &text) const
{
    // Rounds half to even, so "2,5" gives 2 and "3,5" gives 4.
    return roundHalfEven(floatValue(text));
}

Money NumberRules::moneyValue(const QString &text) const
{
    QString t = stripped(text, QStringLiteral("+-"));
    // The text is checked with convert before its separator becomes '.', the form Money::parse is
    // given; invalid text gives Money().
    if (!convert(t))
        return Money();
    t.replace(decimalSeparator, u'.');
    return Money::parse(t).value_or(Money());
}

} // namespace k9
