#include "StockFigures.h"

namespace bench {

bool stockFigures(const QString &)
{
    return true;
}

} // namespace bench
