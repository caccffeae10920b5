#pragma once

#include "pages/HeadingFrame.h"

class QLabel;

namespace k9 {

// The heading style with the preference of the user logged in.
void EstiloEncabezado(HeadingFrame &label, bool top);
// The same on a label on the screen (kept in its style sheet).
void EstiloEncabezado(QLabel *label, bool top);

} // namespace k9
