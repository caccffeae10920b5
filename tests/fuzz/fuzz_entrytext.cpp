// The number and date texts of the entry controls: the first bytes set the number rules and
// the caret, the rest is the text typed, pasted or left in the control.
#include "FuzzInput.h"

#include "controls/DateText.h"
#include "controls/NumberText.h"

namespace {

// The setup byte is split into rule switches: bit 0 picks Entero over Reales, bits 1 and 2 taken
// modulo 3 pick Porcent, bit 3 hides the separator, bits 4 to 6 give 0 to 7 decimals, and bit 7
// makes MinValor the negative of MaxValor; for example 0x95 gives Entero, Porcent 2, separator
// shown, 1 decimal and a negative minimum.
void numberText(const QString &text, uint8_t setup, int cursor, int selection, QChar key)
{
    k9::NumberRules rules;
    rules.TipoDato = (setup & 1) ? k9::TDato::Entero : k9::TDato::Reales;
    rules.Porcent = static_cast<k9::TPorcent>((setup >> 1) % 3);
    rules.HideSeparator = (setup & 8) != 0;
    rules.Decimales = (setup >> 4) % 8;
    if (setup & 0x80)
        rules.MinValor = -rules.MaxValor;

    rules.convert(text);
    rules.normalized(text);
    rules.focusInText(text);
    rules.focusOutText(text);
    rules.pasteValue(text);
    rules.floatValue(text);
    rules.integerValue(text);
    rules.moneyValue(text);
    rules.acceptsKey(text, cursor, selection, cursor, key);
    k9::roundDecimalText(text, rules.Decimales);
    // initText and formatted run only when the text converts to a value, so they only ever see
    // values that convert accepted.
    if (const auto value = rules.convert(text)) {
        rules.initText(*value, text);
        rules.formatted(*value, rules.shownDecimals());
    }
}

void dateText(const QString &text, int cursor, int selection, QChar key)
{
    k9::datetext::read(text);
    k9::datetext::typedKey(text, selection, cursor, key);
    k9::TVorelDateObject dates;
    // The first ten characters become the lower date bound and the next ten the upper one; a
    // shorter text gives shorter or empty bounds.
    dates.setMinFecha(text.left(10));
    dates.setMaxFecha(text.mid(10, 10));
    dates.focusOutText(text, true);
    dates.focusOutText(text, false);
    k9::TVorelDateObject::pasteText(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t setup = k9fuzz::takeByte(data, size);
    const uint8_t cursorByte = k9fuzz::takeByte(data, size);
    const uint8_t selectionByte = k9fuzz::takeByte(data, size);
    const uint8_t keyByte = k9fuzz::takeByte(data, size);
    const QString text = k9fuzz::utf8(data, size);
    // The cursor falls in 0 to text.size() and the selection never runs past the end: with 5
    // characters, a cursor byte of 200 gives 200 % 6 = 2 and a selection byte of 7 gives 7 % 4 =
    // 3, covering characters 2 to 4.
    const int cursor = cursorByte % (text.size() + 1);
    const int selection = selectionByte % (text.size() - cursor + 1);
    const QChar key = QChar::fromLatin1(static_cast<char>(keyByte));
    numberText(text, setup, cursor, selection, key);
    dateText(text, cursor, selection, key);
    return 0;
}
