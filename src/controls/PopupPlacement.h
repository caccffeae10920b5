#pragma once

class QWidget;

namespace k9 {

// Shows a pop-up window just below `anchor` (above it when the screen has no room below),
// kept within the screen.
void showBelow(QWidget *popup, QWidget *anchor);

// Sizes `panel` (a child of `over`) to its content, puts it in the middle of `over` and raises
// it above its siblings; the caller shows it.
void centreOver(QWidget *panel, QWidget *over);

} // namespace k9
