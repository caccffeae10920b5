#pragma once

#include "controls/EForm.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace k9 {

// "Directorios": picks a directory for a text field. The name field ENomDir, the directory
// tree, the drive box (the file-system roots) and the file-type box, which stays disabled.
class TSelecDirForm : public TEForm
{
    Q_OBJECT

public:
    explicit TSelecDirForm(QWidget *parent = nullptr);

    // Shows the picker modally on `handedIn` ("C:\" when empty) and answers the directory
    // accepted, or `handedIn` when cancelled.
    QString choose(const QString &handedIn);
    // The same steps without showing the window (the tests drive them).
    void start(const QString &handedIn);
    void chooseDirectory(const QString &path);
    void chooseDrive(const QString &root);
    void accept() override;
    const QString &result() const { return m_result; }

private:
    QLineEdit *m_name;
    QTreeView *m_tree;
    QFileSystemModel *m_model;
    QComboBox *m_drives;
    QComboBox *m_fileTypes;
    QString m_result;
    QString m_drive;
};

} // namespace k9
