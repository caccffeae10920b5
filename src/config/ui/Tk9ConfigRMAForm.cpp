/*
 * A configuration window with two states: read, with the controls cleared and the pages disabled,
 * and modifying. modificar loads the stored record through m_config and shows it. grabar hands the
 * typed values and the set of touched choices back to m_config to save. Cancel asks before
 * dropping the edits, and done asks before closing while modifying. Save and Cancel can be used
 * only while modifying and Modify only while reading; the directory fields are filled from a
 * shared TSelecDirForm and the revision item from a lookup shown by m_runner.
 */
#include "config/ui/Tk9ConfigRMAForm.h"

#include "config/ui/TSelecDirForm.h"
#include "controls/LookupCombo.h"
#include "core/Messages.h"
#include "queries/ListKinds.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace k9 {

using namespace receptionui;

namespace {

const QString kCancelQuestion = QStringLiteral("Desea cancelar la configuración?");
const QString kExitQuestion = QStringLiteral("Desea salir sin guardar la configuración?");
const QString kNoPicker = QStringLiteral("No se pudo abrir la forma para seleccionar el directorio, introdúzcalo a "
                                         "mano o intente de nuevo.");
// The third tab, as added in the constructor; showEvent and formDirectoryLeft use this index, so
// the tab order must keep that page there.
constexpr int kDirectoriesPage = 2;

} // namespace

Tk9ConfigRMAForm::Tk9ConfigRMAForm(QWidget *parent, const QString &rmaDir, const QString &dataDir,
                                   const QString &historyDir)
    : TEForm(parent, 280), m_config(rmaDir, dataDir, historyDir)
{
    setObjectName(QStringLiteral("k9ConfigRMAForm"));
    setWindowTitle(QStringLiteral("Archivo de Configuración"));
    // The window's own runner is owned here, and m_runner points at it until setBrowserRunner
    // replaces it.
    m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    m_runner = m_windowRunner.get();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The commands are built before the tabs, so the toolbar sits above them in the layout. They
    // also come before setModifying, which uses the buttons they fill in.
    buildCommands();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(buildReceptionPage(), QStringLiteral("Recepción"));
    m_tabs->addTab(buildServicePage(), QStringLiteral("Garantías && Servicios"));
    m_tabs->addTab(buildDirectoriesPage(), QStringLiteral("Directorios y otros"));
    layout->addWidget(m_tabs, 1);

    // Held through a QPointer, so a destroyed picker reads as null and browse warns instead of
    // calling it.
    m_picker = new TSelecDirForm(this);
    // The window starts in the read state.
    clearWindow();
    setModifying(false);
}

Tk9ConfigRMAForm::~Tk9ConfigRMAForm() = default;

void Tk9ConfigRMAForm::buildCommands()
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = menuBar->addMenu(QStringLiteral("&Archivo"));
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBarConfiguracion"));
    struct Command
    {
        const char *button;
        const char *item;
        const char *hint;
        std::function<void()> run;
        int tag;
    };
    const Command commands[] = {
        {"BModificar", "&Modificar Registros", "Modificar Registros", [this] { modificar(); }, -1},
        {"BGuardar", "&Grabar Registros", "Grabar Registros", [this] { grabar(); }, -1},
        {"BCancelar", "&Cancelar Operación", "Cancelar Operación", nullptr, CancelTag},
        {"BSalir", "&Salir", "Salir", nullptr, ExitTag},
    };
    for (const Command &c : commands) {
        // Cancel and Exit share one handler, told apart by the tag of the control.
        const std::function<void()> run = c.run ? c.run : [this, tag = c.tag] { cancelOrExit(tag); };
        const auto [button, item] = toolCommand(toolBar, file, c.button, c.item, c.hint, run);
        // Both the button and the menu item carry the tag; -1 marks the commands that do not use
        // one.
        button->setProperty("tag", c.tag);
        item->setProperty("tag", c.tag);
        const QString name = QString::fromLatin1(c.button);
        // Modify is kept apart because it is enabled exactly when Save and Cancel are not; Exit
        // goes in neither list, so setModifying leaves it alone.
        if (name == QLatin1String("BModificar")) {
            m_modifyButton = button;
            m_modifyItem = item;
        } else if (name == QLatin1String("BGuardar") || name == QLatin1String("BCancelar")) {
            m_saveCancel << button;
            m_saveCancelItems << item;
        }
    }
    layout()->setMenuBar(menuBar);
    // The cast relies on the constructor having made a QVBoxLayout before calling buildCommands.
    static_cast<QVBoxLayout *>(layout())->addWidget(toolBar);
}

void Tk9ConfigRMAForm::showEvent(QShowEvent *event)
{
    // Read before the base handler runs, so only the very first showing opens on the Directories
    // page and later ones keep the page left open.
    const bool first = !wasShown();
    TEForm::showEvent(event);
    if (first)
        m_tabs->setCurrentIndex(kDirectoriesPage);
}

void Tk9ConfigRMAForm::setModifying(bool modifying)
{
    m_modifying = modifying;
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->setEnabled(modifying);
    for (QWidget *w : std::as_const(m_saveCancel))
        w->setEnabled(modifying);
    for (QAction *a : std::as_const(m_saveCancelItems))
        a->setEnabled(modifying);
    m_modifyButton->setEnabled(!modifying);
    m_modifyItem->setEnabled(!modifying);
    // The checked Modify button shows the state, while its disabled look blocks a second press.
    m_modifyButton->setChecked(modifying);
    // Leaving the modifying state forgets which choices were touched, so the next save starts from
    // none.
    if (!modifying)
        m_touched.clear();
}

void Tk9ConfigRMAForm::modificar()
{
    // A second Modify while editing would otherwise reload the record over the typed values.
    if (m_modifying)
        return;
    setModifying(true);
    prepareLookups();
    // The lookups are prepared and the window enabled before loading; a failed load undoes both by
    // clearing and going back to read.
    if (!m_config.load()) {
        clearWindow();
        setModifying(false);
        return;
    }
    showValues();
}

void Tk9ConfigRMAForm::grabar()
{
    if (!m_modifying)
        return;
    // A failed save keeps the window modifying with what was typed.
    if (!m_config.save(typedValues(), m_touched))
        return;
    // After a save the window returns to read, with its controls cleared.
    clearWindow();
    setModifying(false);
}

void Tk9ConfigRMAForm::cancelOrExit(int tag)
{
    // Exit closes without asking here; the question about unsaved edits comes from done while
    // modifying.
    if (tag == ExitTag) {
        close();
        return;
    }
    // Cancel does nothing in the read state or when the user answers no.
    if (!m_modifying || !messages().ask(kCancelQuestion))
        return;
    clearWindow();
    setModifying(false);
}

void Tk9ConfigRMAForm::done(int result)
{
    // Answering no keeps the window open and still modifying.
    if (m_modifying && !messages().ask(kExitQuestion))
        return;
    TEForm::done(result);
}

void Tk9ConfigRMAForm::browse(int tag)
{
    // Tag 0 is the form directory; any other tag means the backup directory.
    TVorelEdit *field = tag == 0 ? m_formDir : m_backupDir;
    if (!m_picker) {
        messages().warn(kNoPicker);
        return;
    }
    // choose answers the field's own text when cancelled, except that an empty field comes back as
    // "C:\".
    field->setText(m_picker->choose(field->text()));
}

void Tk9ConfigRMAForm::formDirectoryLeft()
{
    // The page is enabled only while modifying, so leaving the field in the read state checks
    // nothing.
    if (!m_tabs->widget(kDirectoriesPage)->isEnabled())
        return;
    QString dir = m_formDir->text();
    // dir is passed as a variable and then written back, so whatever form checkFormDirectory
    // leaves in it is what is shown.
    const bool accepted = configrules::checkFormDirectory(dir);
    m_formDir->setText(dir);
    if (!accepted)
        QTimer::singleShot(0, m_formDir, [field = m_formDir] { field->setFocus(); });
}

void Tk9ConfigRMAForm::revisionLookup(bool fromButton)
{
    QString description = m_revisionLabel->text();
    QString code;
    // BuscarCodigo writes into description and code; the label's current text goes in as the
    // starting description.
    BuscarCodigo(*m_runner, description, fromButton ? CodeSender::SearchButton : CodeSender::CodeField,
                 m_revisionItem->text(), code, listkind::InventarioK9, QString(), QStringLiteral("FI_DESCRIPCION"),
                 QString(), m_config.products());
    // From the button, an empty code (nothing chosen) leaves both fields as they were; from the
    // code field, it clears the item and the label shows "...".
    if (fromButton && code.isEmpty())
        return;
    m_revisionItem->setText(code);
    m_revisionLabel->setText(code.isEmpty() ? QStringLiteral("...") : description);
}

void Tk9ConfigRMAForm::counterLeft(ConfigCounter counter, TVorelNumberEdit *field)
{
    // Checked only while modifying.
    if (m_modifying)
        m_config.warnIfTaken(counter, field->integerValue());
}

} // namespace k9
