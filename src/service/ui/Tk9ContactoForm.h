#pragma once

#include "controls/EForm.h"
#include "service/ContactLog.h"

class QCheckBox;
class QFrame;
class QHeaderView;
class QLabel;
class QPushButton;

namespace k9 {

class TVorelDateEdit;
class TVorelEdit;
class TVorelList;

// "Registro de llamadas": the calls of one document and its "Contactado" state. The caller
// creates it, sets the inputs, shows it modally and reads the outputs back; the window writes
// no table (the rules are ContactLog's).
//
// A double click (or Enter) on a call opens the entry editor over it: Enter or Down on the
// comment moves to the date, Enter or Down on a filled date records the call, Up moves back,
// Escape closes the editor.
class Tk9ContactoForm : public TEForm
{
    Q_OBJECT

public:
    explicit Tk9ContactoForm(QWidget *parent = nullptr);
    ~Tk9ContactoForm() override;

    // ---- Inputs, set before the window is shown ------------------------------------------
    void setEntries(const QList<TContacto> &entries, bool contacted);
    void setContact(const QString &name, const QString &phone);
    // The heading over the call list; " LLAMADAS" unless set.
    void setHeading(const QString &heading);
    // Read-only: the "Contactado" box, the call list and "&Borrar" are disabled.
    void setReadOnly(bool readOnly);

    // ---- Outputs ------------------------------------------------------------------------
    // The box's state, whichever way the window closed.
    bool contacted() const { return m_log.contacted(); }
    // Whether it closed through "&Aceptar"; only then entries() are the calls to keep.
    bool accepted() const { return m_log.accepted(); }
    const QList<TContacto> &entries() const { return m_log.result(); }
    bool changed() const { return m_log.changed(); }
    const ContactLog &log() const { return m_log; }

    // The row the entry editor is open on; -1 while browsing.
    int editedRow() const;

public slots:
    void borrar();
    void aceptar();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QFrame *buildEditor();
    void refreshList(int select);
    void openEditor(int row);
    void closeEditor();
    void backToList();
    void placeEditor();
    void recordEntry();
    void contactedClicked(bool checked);
    void updateEscapeRule();
    bool editorKey(QObject *field, int key);

    ContactLog m_log;
    int m_editRow = -1;
    bool m_readOnly = false;
    QMetaObject::Connection m_focusConnection;

    QLabel *m_contact = nullptr;
    QLabel *m_phone = nullptr;
    QCheckBox *m_contacted = nullptr;
    QLabel *m_heading = nullptr;
    QHeaderView *m_header = nullptr;
    TVorelList *m_list = nullptr;
    QLabel *m_count = nullptr;
    QFrame *m_editor = nullptr;
    QLabel *m_editNumber = nullptr;
    TVorelEdit *m_editComment = nullptr;
    TVorelDateEdit *m_editDate = nullptr;
    QPushButton *m_borrar = nullptr;
    QPushButton *m_aceptar = nullptr;
    QPushButton *m_salir = nullptr;
};

} // namespace k9
