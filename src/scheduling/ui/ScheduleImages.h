#pragma once

#include <QPixmap>

namespace k9 {

// The pictures of the scheduling windows, drawn by the program.

// An appointment (a calendar sheet) and a task (a clipboard with ticks): the reminder
// window's Imagen1 and Imagen2, the side bar's groups.
QPixmap appointmentImage(int size = 32);
QPixmap taskImage(int size = 32);

// The status icon of a task row: 0 "Pendiente" (a clock), 1 "En Proceso" (an arrow),
// 2 "Finalizada" (a tick); a null pixmap for any other status.
QPixmap taskStatusImage(int status, int size = 16);

} // namespace k9
