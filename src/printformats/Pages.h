#pragma once

#include "printformats/FormatFields.h"
#include "printformats/Layout.h"

#include "pages/Page.h"

#include <QList>

namespace k9 {

// The pages of one copy of a document printed with a layout. A MEMO listing an item field
// shows one item per line; when the items do not fit, the page is repeated with the next
// ones, so that every item is printed.
QList<LaidOutPage> layOut(const FormatLayout &layout, const PrintDocument &document, const SystemValues &system,
                          const QString &copyCaption);

} // namespace k9
