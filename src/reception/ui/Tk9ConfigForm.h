#pragma once

#include "controls/EForm.h"

class QPushButton;

namespace k9 {

// "Configuración de Formas": the forms whose layout can be changed (" Formas Disponibles ":
// "Detalle Rececpción") and "Configurar", which starts the item form designer unless it is
// already showing. Leaving while the designer shows asks "Desea salir sin guardar la forma?": Yes
// frees the designer and its item window, No leaves both open on their own.
class Tk9ConfigForm : public TEForm
{
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 300;

    explicit Tk9ConfigForm(QWidget *parent = nullptr);

    void configurar();
    QPushButton *configureButton() const { return m_configure; }

    void done(int result) override;

private:
    QPushButton *m_configure;
};

} // namespace k9
