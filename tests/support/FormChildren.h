#pragma once

// What window tests reach a form by: its controls by object name, and steps that stop the test
// at the first one that failed.
#include <QObject>
#include <QtTest>

namespace k9::test {

// The child of `root` named `name`; a warning names a control the form does not have.
template<typename T>
T *namedChild(const QObject *root, const char *name)
{
    auto *w = root->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

} // namespace k9::test

// A step of a test that checks as it goes: the test stops at the first step that failed.
#define STEP(call)                      \
    do {                                \
        call;                           \
        if (QTest::currentTestFailed()) \
            return;                     \
    } while (false)
