/*
 * The forms configuration dialog offers the one designable form and opens the item form designer
 * beside it. Configurar starts a designer only when none is showing, freeing any hidden leftover
 * first. Closing the dialog frees the designer, unless one is showing and the user declines to
 * leave unsaved; then both designer windows pass to the dialog's parent and outlive it.
 */
#include "reception/ui/Tk9ConfigForm.h"

#include "controls/EsperaForm.h"
#include "core/Messages.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reception/ui/Tk9ConfigCamposForm.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace k9 {

using namespace receptionui;

Tk9ConfigForm::Tk9ConfigForm(QWidget *parent)
    : TEForm(parent, kHelpTopic)
    , m_configure(button(QStringLiteral("BConfigurar"), QStringLiteral("Configurar"), this))
{
    setObjectName(QStringLiteral("k9ConfigForm"));
    setWindowTitle(QStringLiteral("Configuración de Formas"));
    auto *forms = new QGroupBox(QStringLiteral(" Formas Disponibles "), this);
    forms->setObjectName(QStringLiteral("RGFormas"));
    auto *list = new QVBoxLayout(forms);
    auto *detail = new QRadioButton(QStringLiteral("Detalle Rececpción"), forms);
    detail->setChecked(true);
    list->addWidget(detail);
    auto *leave = button(QStringLiteral("BSalir"), QStringLiteral("Salir"), this);
    connect(m_configure, &QPushButton::clicked, this, &Tk9ConfigForm::configurar);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);

    auto *root = new QVBoxLayout(this);
    root->addWidget(forms);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_configure);
    buttons->addWidget(leave);
    root->addLayout(buttons);
    m_configure->setFocus();
}

void Tk9ConfigForm::configurar()
{
    // A designer already showing is left alone, so repeated clicks never open a second one.
    if (Tk9ConfigCamposForm *designer = Tk9ConfigCamposForm::current(); designer && designer->isVisible())
        return;
    // A designer held but hidden is freed before start makes a new one.
    Tk9ConfigCamposForm::dropCurrent();
    TEsperaForm wait(this, QStringLiteral("Espere Ejecutando, Configuración de Formas..."));
    wait.showNow();
    // Owned by this window while it is open, so that they take input beside it.
    Tk9ConfigCamposForm::start(this);
}

void Tk9ConfigForm::done(int result)
{
    Tk9ConfigCamposForm *designer = Tk9ConfigCamposForm::current();
    if (designer && designer->isVisible()) {
        if (messages().ask(QStringLiteral("Desea salir sin guardar la forma?")))
            Tk9ConfigCamposForm::dropCurrent();
        else
            designer->adoptBy(parentWidget());
    } else {
        Tk9ConfigCamposForm::dropCurrent();
    }
    TEForm::done(result);
}

} // namespace k9
