#pragma once

// The preview's bar of header sections as a user sees and clicks them.
#include "reports/ui/TPreview_Form.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTest>

namespace k9::test {

// The text of a section ("Pág. 2/5", "100 %").
inline QString headerText(const reports::TPreview_Form &form, int section)
{
    return form.header()->model()->headerData(section, Qt::Horizontal).toString();
}

// A click in the middle of a section.
inline void clickSection(reports::TPreview_Form &form, int section)
{
    QHeaderView *header = form.header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace k9::test
