#include "reports/ui/TVorelReportesProgressForm.h"
