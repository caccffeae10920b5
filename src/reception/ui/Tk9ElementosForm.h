#pragma once

#include "controls/EForm.h"

#include <QStringList>

class QLineEdit;
class QListWidget;

namespace k9 {

// The items editor of the form designer: the lines of a combo box or radio group, an edit,
// "Insertar" (the edit's text added, when not empty, and the edit cleared; Enter in the edit does
// the same), "Borrar" (the selected line removed) and "&Cerrar" (the lines handed back).
class Tk9ElementosForm : public TEForm
{
    Q_OBJECT

public:
    explicit Tk9ElementosForm(const QStringList &items, QWidget *parent = nullptr);

    QStringList items() const;
    QLineEdit *edit() const { return m_edit; }
    QListWidget *list() const { return m_list; }

    void insertar();
    void borrar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *m_list;
    QLineEdit *m_edit;
};

} // namespace k9
