#pragma once

#include "controls/EForm.h"

namespace k9 {

// "Existencia de Productos": the service deposit's stock for a range of products ("Consulta ")
// and an order sheet with the stock beside each quantity ("Pedidos"). Nothing is stored.
class TExistenciaInvk9Form : public TEForm
{
    Q_OBJECT

public:
    explicit TExistenciaInvk9Form(QWidget *parent = nullptr);
    ~TExistenciaInvk9Form() override;

    // "Desde Producto" and "Hasta Producto" both set to `code` with its name (the budget
    // window's "&Existencia"); the search does not run.
    void presetProduct(const QString &code, const QString &name);
};

} // namespace k9
