#pragma once

// Helpers of the widget tests: a window shown and active, keys sent to the focused control.
#include "support/FocusKeys.h"

namespace k9::test {

// Sends a key to whatever has the focus in the active window.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    pressOnFocus(nullptr, key, modifiers);
}

// Types text into whatever has the focus in the active window.
inline void type(const QString &text)
{
    typeIntoFocus(nullptr, text);
}

} // namespace k9::test
