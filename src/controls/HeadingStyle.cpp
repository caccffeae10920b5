/*
 * Applies the heading style, with the bold preference of the user logged in, to a HeadingFrame.
 * For a label on the screen it turns the result into a style sheet. The label's top and bottom
 * lines are kept in a dynamic property, so each call starts from those left by the call before.
 */
#include "controls/HeadingStyle.h"

#include "core/Globals.h"

#include <QLabel>
#include <QVariant>

namespace k9 {

namespace {
const char *const kFrameProperty = "k9HeadingFrame";
} // namespace

void EstiloEncabezado(HeadingFrame &label, bool top)
{
    EstiloEncabezado(label, top, session().BoldEncabezados);
}

void EstiloEncabezado(QLabel *label, bool top)
{
    if (!label)
        return;
    // The lines the label had before, kept beside it.
    const QVariantList stored = label->property(kFrameProperty).toList();
    HeadingFrame frame;
    // Only a stored pair is read; the first call starts from a default frame.
    if (stored.size() == 2) {
        frame.topLine = stored[0].toBool();
        frame.bottomLine = stored[1].toBool();
    }
    EstiloEncabezado(frame, top);
    label->setProperty(kFrameProperty, QVariantList{frame.topLine, frame.bottomLine});
    QString sheet = QStringLiteral("QLabel { color: %1; background: %2; border: none;")
                        .arg(frame.textColour.name(), frame.opaque ? QStringLiteral("white") : QStringLiteral("transparent"));
    if (frame.topLine)
        sheet += QStringLiteral(" border-top: 1px solid black;");
    if (frame.bottomLine)
        sheet += QStringLiteral(" border-bottom: 1px solid black;");
    label->setStyleSheet(sheet + QStringLiteral(" }"));
    // The background is filled only when the frame is opaque, matching the white in the sheet.
    label->setAutoFillBackground(frame.opaque);
}

} // namespace k9
