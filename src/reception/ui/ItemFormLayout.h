#pragma once

#include <QStringList>

class QScrollArea;
class QWidget;

namespace k9 {

class LayoutFile;

// The item detail window's layout as its layout file describes it: controls created in their
// parents, wired by kind, placed and given their saved properties.
namespace itemlayout {

// Fixes every control of a page where its built-in layout put it, so that the file can move it.
void placeByGeometry(QScrollArea *page);

// The control kind of a widget of the window (-1 when none).
int kindOf(const QWidget *widget);

// Creates the controls the file names that the window lacks (of the sixteen kinds, in their
// parent when that is a container, else on the "Detalle" page), wires each section's control when
// it is of its ClassName's kind, then restores the saved properties and the window's size.
// Answers the sections whose component does not exist.
QStringList apply(QWidget *form, const LayoutFile &file);

} // namespace itemlayout
} // namespace k9
