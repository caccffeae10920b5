/*
 * Sets the frame flags and text colour of a report heading label from the bold-headings choice.
 */
#include "pages/HeadingFrame.h"

namespace k9 {

void EstiloEncabezado(HeadingFrame &label, bool top, bool boldHeadings)
{
    // The bold style leaves topLine as it was and ignores `top`.
    if (boldHeadings) {
        label.opaque = true;
        label.bottomLine = false;
        label.textColour = QColor(0x00, 0x00, 0x80);
        return;
    }
    label.opaque = false;
    label.topLine = top;
    label.bottomLine = !top;
    label.textColour = Qt::black;
}

} // namespace k9
