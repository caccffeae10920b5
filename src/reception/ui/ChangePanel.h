#pragma once

#include "core/Money.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace k9::receptionui {

// The change panel ("VUELTO") shown over a window after a payment that returned change: the
// operation's total, what was handed over and the change, each with the currency symbol.
// "&Aceptar" hides it and emits accepted(); the window decides what it held meanwhile.
class ChangePanel : public QFrame
{
    Q_OBJECT

public:
    explicit ChangePanel(QWidget *parent);
    void showAmounts(Money total, Money paid, Money change);

signals:
    void accepted();

private:
    QLabel *m_total = nullptr;  // LVueltoTotal
    QLabel *m_paid = nullptr;   // LVueltoCancelado
    QLabel *m_change = nullptr; // LVuelto
    QPushButton *m_ok = nullptr;
};

} // namespace k9::receptionui
