#pragma once

#include "controls/EForm.h"
#include "reception/UserFieldDefinitions.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace k9 {

// "Configuración de Archivos": the user-defined fields of "Detalle Recepción", the in-place
// editor of new rows and "&Grabar". The rules are UserFieldDefinitions'; the window shows
// them and routes the keys.
class Tk9ConfigArchivosForm : public TEForm
{
    Q_OBJECT

public:
    // An empty directory means the workspace's DirRMA.
    explicit Tk9ConfigArchivosForm(QWidget *parent = nullptr, const QString &rmaDir = QString());

    const UserFieldDefinitions &definitions() const { return m_definitions; }
    bool isEditing() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void showRows();
    void openEditor();
    void hideEditor(bool backToList = true);
    // The editor's keys: Enter or Down goes on, Up goes back, Esc leaves.
    bool editorKey(QWidget *field, int key);
    void titleDone();
    void storeRow();
    void grabar();
    void cancelar();

    UserFieldDefinitions m_definitions;
    int m_editedRow = -1;
    bool m_closeAgreed = false;

    QComboBox *m_files = nullptr;
    QTreeWidget *m_list = nullptr;
    QFrame *m_editor = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_message = nullptr;
    QComboBox *m_type = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_progress = nullptr;
};

} // namespace k9
