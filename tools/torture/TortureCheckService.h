#pragma once

#include "torture/TortureCheck.h"

namespace k9 {
class Database;
}

// The parts of the workspace check that cover the budgets, the service orders with their
// pending sales, and the item-form layout files.
namespace k9::torture {

// The loop's budgets and service orders stored after `since` (keys above its marks), with
// the pending sales of the orders; moves the marks past what was checked.
void checkOperations(Database &db, CheckMarks &since, CheckFigures &figures);

// The item-form layout and its backup: absent, or exactly one of the loop's two layouts. Once
// `since` saw one, it may not go missing again.
void checkLayoutFiles(CheckMarks &since, CheckFigures &figures);

} // namespace k9::torture
