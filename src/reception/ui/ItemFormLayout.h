#pragma once

#include "reception/LayoutFile.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QScrollArea;
class QWidget;

namespace k9 {

// The item detail window's layout as its layout file describes it: controls created in their
// parents, wired by kind, placed and given their saved properties; and the window's components
// read back into a layout for the designer's save.
namespace itemlayout {

// Fixes every control of a page where its built-in layout put it, so that the file can move it.
void placeByGeometry(QScrollArea *page);
// The same for every container with a layout inside `widget` (the designer moves their controls).
void freezeLayouts(QWidget *widget);

// The control kind of a widget of the window (-1 when none).
int kindOf(const QWidget *widget);
// The class name a component is saved with: the kind's, else the name of its role ("TBitBtn",
// "TScrollBox", ...).
QString className(const QWidget *widget);
// The name of the component a widget sits in (its scroll box for a page's controls); empty for
// the window.
QString parentName(const QWidget *widget);
// Where children of a component go: a scroll box's content, a group box, panel or tab sheet;
// nullptr for a component that holds none.
QWidget *containerOf(QWidget *widget);
// The component of `form` named `name` (the form itself for its own name); nullptr when none.
QWidget *named(QWidget *form, const QString &name);

// The window's components in creation order, parents before their children: the named widgets
// that are not parts of another control nor the designer's helpers.
QList<QWidget *> components(QWidget *form);
// Whether the window was built with the control (the file and the designer add the others).
bool isBuiltIn(const QWidget *widget);
// Marks a control made for the window beyond its built-in ones, as of `kind`.
void markAdded(QWidget *widget, int kind);
// A widget the designer made for itself (its markers): never a component.
void markHelper(QWidget *widget);

// A new control of `kind` named `name` in `parent`, wired as the layout's controls are.
QWidget *createControl(QWidget *form, int kind, const QString &name, QWidget *parent);

// A saved property of a control: an int (numbers, enumerations, booleans 0/1, colours), a
// QString or a QStringList ("Items"); invalid when the control does not have it.
QVariant readProperty(const QWidget *widget, const QString &property);
// Sets a saved property; values the control cannot take are ignored.
void applyProperty(QWidget *form, QWidget *widget, const QString &property, const QVariant &value);

// Creates the controls the file names that the window lacks (of the sixteen kinds, in their
// parent when that is a container, else on the "Detalle" page), wires each section's control when
// it is of its ClassName's kind, then restores the saved properties and the window's size.
// Answers the sections whose component does not exist.
QStringList apply(QWidget *form, const LayoutFile &file);

// The window's components as the layout file saves them.
QList<SavedComponent> savedComponents(QWidget *form);

} // namespace itemlayout
} // namespace k9
