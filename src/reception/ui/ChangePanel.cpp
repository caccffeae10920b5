/*
 * A raised frame, hidden at first, that shows an operation's total, the amount paid and the
 * change, centred over its parent, until "&Aceptar" hides it again and emits accepted().
 */
#include "reception/ui/ChangePanel.h"

#include "core/Globals.h"
#include "core/Regional.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QGridLayout>

namespace k9::receptionui {

ChangePanel::ChangePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelVuelto"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    hide();
    auto *v = new QGridLayout(this);
    v->addWidget(new QLabel(QStringLiteral("VUELTO"), this), 0, 0, 1, 2);
    m_total = label(QStringLiteral("LVueltoTotal"), QString(), this);
    m_paid = label(QStringLiteral("LVueltoCancelado"), QString(), this);
    m_change = label(QStringLiteral("LVuelto"), QString(), this);
    v->addWidget(new QLabel(QStringLiteral("Total Operación :"), this), 1, 0);
    v->addWidget(m_total, 1, 1);
    v->addWidget(new QLabel(QStringLiteral("Total Cancelado :"), this), 2, 0);
    v->addWidget(m_paid, 2, 1);
    v->addWidget(new QLabel(QStringLiteral("Vuelto : "), this), 3, 0);
    v->addWidget(m_change, 3, 1);
    m_ok = button(QStringLiteral("BAceptarVuelto001"), QStringLiteral("&Aceptar"), this);
    v->addWidget(m_ok, 4, 1);
    // The panel hides before emitting, so a receiver already sees it gone.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        hide();
        emit accepted();
    });
}

void ChangePanel::showAmounts(Money total, Money paid, Money change)
{
    // Each amount gets the tax defaults' currency symbol and a space in front.
    const QString symbol = taxDefaults().SimboloMoneda + u' ';
    m_total->setText(symbol + formatAmountTrimmed(total));
    m_paid->setText(symbol + formatAmountTrimmed(paid));
    m_change->setText(symbol + formatAmountTrimmed(change));
    adjustSize();
    if (QWidget *owner = parentWidget())
        move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
    raise();
    show();
    // The panel is raised over its siblings and focus goes to Aceptar, so the keyboard acts on it
    // first.
    m_ok->setFocus();
}

} // namespace k9::receptionui
