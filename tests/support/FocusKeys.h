#pragma once

// Keys as a user sends them: to the window that is active, at whatever control has the focus
// there (an editable combo, not its inner line edit), so that every filter and every key
// handler on the way sees them as it would at a desk.
#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

namespace k9::test {

// Shows `window`, activates it and waits until it is the active window.
inline bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Gives `widget` the focus as the Tab key would.
inline bool focusOn(QWidget *widget)
{
    widget->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([widget] { return widget->hasFocus(); });
}

// Where a key typed now goes: into an open pop-up (a drop-down list, a calendar, a
// calculator) when there is one; else the focused control of the active window (the window
// itself when nothing in it has the focus). `window`, when given, is activated first if it
// is not.
inline QWidget *keyTarget(QWidget *window = nullptr)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (window && QApplication::activeWindow() != window->window())
        showActive(window->window());
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return window ? window->window() : QApplication::activeWindow();
}

// Presses `key` on the focused control of `window` (or of the active window).
inline void pressOnFocus(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyTarget(window);
    QVERIFY2(target, "no window to send the key to");
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Types `text` into the focused control of `window` (or of the active window), one key at a
// time, looking for the focus again before every key. Letters outside ASCII ("ñ", "é") go as
// key events carrying the letter.
inline void typeIntoFocus(QWidget *window, const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = keyTarget(window);
        QVERIFY2(target, "no window to send the keys to");
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, c.toLatin1());
            continue;
        }
        const QChar upper = c.toUpper();
        const auto code = upper.unicode() <= 0xff ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, target, code, QString(c), modifiers);
        QTest::sendKeyEvent(QTest::Release, target, code, QString(c), modifiers);
    }
}

// Gives `field` the focus as Tab would, types `text` and presses `key` there (Tab to leave the
// field, Enter to run what the field starts).
inline void typeAndPress(QWidget *window, QWidget *field, const QString &text, int key)
{
    QVERIFY2(field && field->isEnabled() && field->isVisible(), "the field cannot take the keys");
    QVERIFY(focusOn(field));
    typeIntoFocus(window, text);
    pressOnFocus(window, key);
}

// Alt+`key` on the focused control clicks the visible, enabled button of `window` it names.
inline void pressMnemonic(QWidget *window, Qt::Key key)
{
    QAbstractButton *named = nullptr;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == QKeySequence(Qt::AltModifier | key))
            named = b;
    }
    QVERIFY2(named, "no button has that mnemonic");
    QSignalSpy clicked(named, &QAbstractButton::clicked);
    pressOnFocus(window, key, Qt::AltModifier);
    QTRY_COMPARE(clicked.size(), 1);
}

} // namespace k9::test
