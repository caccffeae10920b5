// The consultation's search and the deposit's stock search on a large workspace.
#include "StockFigures.h"

int main()
{
    return bench::stockFigures(QString()) ? 0 : 1;
}
