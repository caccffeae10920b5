#pragma once

// What the preview tests share: the bar of header sections as a user sees and clicks them, and
// what is set up around each case.
#include "core/Globals.h"
#include "reports/ui/TPreview_Form.h"
#include "support/StrictMessages.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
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

// Around each case: a strict message sink, no remembered zoom, an empty K9RMA_PRINT_DIR, and the
// user's options as they were before. Call enter() from init() and leave() from cleanup(), then
// check `messages` for questions nobody expected.
struct PreviewSandbox
{
    StrictMessages messages;
    QTemporaryDir printDir;
    UserSession savedSession;

    void enter()
    {
        reports::PreviewState::setRememberedZoom(0);
        messages.restart();
        setMessageSink(&messages);
        savedSession = session();
        QDir(printDir.path()).removeRecursively();
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
    }
    void leave()
    {
        qunsetenv("K9RMA_PRINT_DIR");
        session() = savedSession;
        setMessageSink(nullptr);
        reports::PreviewState::setRememberedZoom(0);
    }
};

} // namespace k9::test
