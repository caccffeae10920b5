#include "queries/consultation/ui/TExistenciaInvk9Form.h"

namespace k9 {

TExistenciaInvk9Form::TExistenciaInvk9Form(QWidget *parent)
    : TEForm(parent)
{
    setWindowTitle(QStringLiteral("Existencia de Productos"));
}

TExistenciaInvk9Form::~TExistenciaInvk9Form() = default;

void TExistenciaInvk9Form::presetProduct(const QString &, const QString &) {}

} // namespace k9
