#pragma once

#include <QString>
#include <QStringList>

namespace k9::reports {

// Text widths without font metrics: every character has a fixed width in ems, a little on
// the wide side of the printed font, so that a text measured to fit prints inside its box
// and a report breaks its lines and pages the same on every machine.
double charWidthEm(QChar c);
// The width of a text in layout units.
double textWidthUnits(const QString &text, double fontSize, bool bold);
// The distance between two printed lines, in layout units.
double lineHeightUnits(double fontSize);

// Breaks a text into lines no wider than `width` units: at the last space that lets the line
// fit, or inside a word longer than the line; explicit line breaks are kept (an empty
// paragraph stays an empty line). Every character but the spaces at a break is kept.
QStringList breakLines(const QString &text, double width, double fontSize, bool bold);

// The text cut to `width` units with "…" at the end when it is wider; as it is otherwise.
QString elideText(const QString &text, double width, double fontSize, bool bold);

} // namespace k9::reports
