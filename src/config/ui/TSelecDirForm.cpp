/*
 * A modal directory picker built from a folder tree over the file system, a drive box and a name
 * field whose text is the answer. start seeds the field, the tree selection and the drive box from
 * the handed-in path. Clicks in the tree and choices of drive only rewrite the name field. accept
 * copies the field into m_result, which choose returns once the modal loop ends. Cancelling leaves
 * m_result as start set it, so the caller gets its own text back, or the default when it handed in
 * nothing.
 */
#include "config/ui/TSelecDirForm.h"

#include "data/Startup.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace k9 {

namespace {

// Used by start when the handed-in text is empty, so cancelling on an empty field still answers
// this text.
const QString kDefaultDir = QStringLiteral("C:\\");

// The root of the file system that holds `path` ("/" here; "X:/" where there are drives).
QString rootOf(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString best;
    for (const QFileInfo &drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();
        // Matching ignores case, as drive letters do: "c:/data" still finds "C:/". The longest
        // matching root wins.
        if (absolute.startsWith(root, Qt::CaseInsensitive) && root.size() > best.size())
            best = root;
    }
    // When no listed root matches, the file system's own root is used.
    return best.isEmpty() ? QDir::rootPath() : best;
}

QPushButton *dialogButton(const QString &name, const QString &text, int tag, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The number tells the buttons apart (0 accept, 1 cancel), like the tags on the configuration
    // window's commands.
    b->setProperty("tag", tag);
    // Otherwise a focused button would become the default and Enter would press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TSelecDirForm::TSelecDirForm(QWidget *parent)
    : TEForm(parent),
      m_name(new QLineEdit(this)),
      m_tree(new QTreeView(this)),
      m_model(new QFileSystemModel(this)),
      m_drives(new QComboBox(this)),
      m_fileTypes(new QComboBox(this))
{
    setObjectName(QStringLiteral("SelecDirForm"));
    setWindowTitle(QStringLiteral("Directorios"));
    m_name->setObjectName(QStringLiteral("ENomDir"));
    m_tree->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_drives->setObjectName(QStringLiteral("DriveComboBox1"));
    m_fileTypes->setObjectName(QStringLiteral("FilterComboBox1"));
    m_fileTypes->addItem(QStringLiteral("Todos (*.*)"));
    m_fileTypes->setEnabled(false);

    // Only directories are listed, without "." and "..", and the drives stay visible as entries.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path leaves the model's top level at the drives, so the tree can reach every
    // one of them.
    m_model->setRootPath(QString());
    m_tree->setModel(m_model);
    // Only the name column stays; the model's other columns (size, type, date) are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(drive.absoluteFilePath());

    auto *accept = dialogButton(QStringLiteral("BAceptar"), QStringLiteral("&Aceptar"), 0, this);
    auto *cancel = dialogButton(QStringLiteral("BCancelar"), QStringLiteral("&Cancelar"), 1, this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Nombre del directorio"), this), 0, 0);
    grid->addWidget(m_name, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Directorios"), this), 2, 0);
    grid->addWidget(m_tree, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Unidades"), this), 4, 0);
    grid->addWidget(m_drives, 5, 0);
    grid->addWidget(m_fileTypes, 5, 1);
    grid->addWidget(accept, 6, 0);
    grid->addWidget(cancel, 6, 1);
    resize(360, 420);

    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        chooseDirectory(m_model->filePath(index));
    });
    // activated fires only on a choice made by the user, not when start sets the index, so seeding
    // the box does not rewrite the name field.
    connect(m_drives, &QComboBox::activated, this, [this](int i) { chooseDrive(m_drives->itemText(i)); });
    connect(accept, &QPushButton::clicked, this, &TSelecDirForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TSelecDirForm::reject);
}

void TSelecDirForm::start(const QString &handedIn)
{
    m_result = handedIn.isEmpty() ? kDefaultDir : handedIn;
    m_name->setText(m_result);
    // The tree and the drive box are positioned from the converted path, while the field keeps the
    // text as it was handed in.
    const QString path = fromStoredPath(m_result);
    // A directory that does not exist leaves the tree where it was, but the drive box is still
    // set.
    if (QDir(path).exists()) {
        const QModelIndex index = m_model->index(QDir(path).absolutePath());
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
    }
    m_drive = rootOf(path);
    // findText gives -1 for a root that is not in the box, which leaves the box with no current
    // item.
    m_drives->setCurrentIndex(m_drives->findText(m_drive));
}

void TSelecDirForm::chooseDirectory(const QString &path)
{
    m_name->setText(QDir::toNativeSeparators(path));
}

void TSelecDirForm::chooseDrive(const QString &root)
{
    // A root that cannot be opened, such as an empty drive, is refused, and the box goes back to
    // the last drive accepted.
    if (QDir(root).exists()) {
        m_drive = root;
        m_name->setText(QDir::toNativeSeparators(root));
        return;
    }
    m_drives->setCurrentIndex(m_drives->findText(m_drive));
}

void TSelecDirForm::accept()
{
    // The answer is the field text as typed, which need not exist on disk.
    m_result = m_name->text();
    TEForm::accept();
}

QString TSelecDirForm::choose(const QString &handedIn)
{
    start(handedIn);
    exec();
    return m_result;
}

} // namespace k9
