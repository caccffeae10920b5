#pragma once

#include "reports/Tk9RHistorial_Rep.h"
#include "service/ProductHistory.h"

#include <QDateTime>

#include <memory>

namespace k9 {

// "HISTORIAL": the rows the history shows, with the product, its serial and the dates as
// filter lines. Null when no row is shown: the caller says "Archivo sin información.".
std::unique_ptr<reports::Tk9RHistorial_Rep> historyReport(const ProductHistory &history,
                                                          const QDateTime &printedAt = QDateTime::currentDateTime());

} // namespace k9
