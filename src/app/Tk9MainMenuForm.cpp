/*
 * Builds the module's main window and runs its log-in. The constructor lays out the images, status
 * panels, menus and tool bar, but hides the menu bar and every tool-bar button. event() starts a
 * single-shot timer on the first show or activation. The timer calls startLogin, which opens the
 * password dialog. On an accepted log-in, loginFinished calls showMenus and emits loggedIn.
 * Actions are kept in two hashes keyed by CommandId and menus by their joined path, which
 * updateCommands walks. Every way out passes through endProgram, which emits programEndRequested
 * once.
 */
#include "app/Tk9MainMenuForm.h"

#include "app/AppImages.h"
#include "app/CommandRegistry.h"
#include "app/HostWindow.h"
#include "app/KeyLocks.h"
#include "app/ProductInfo.h"
#include "app/Tk9PasswordForm.h"
#include "controls/ButtonGlyphs.h"
#include "controls/VorelWaitForm.h"
#include "core/Globals.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace k9 {

Tk9MainMenuForm::Tk9MainMenuForm(QWidget *parent, bool optionsLoaded)
    : TVorelFileMenuForm(parent, kHelpTopic),
      m_optionsLoaded(optionsLoaded),
      m_loginTimer(new QTimer(this)),
      m_waitForm(new TVorelWaitForm(this))
{
    setObjectName(QStringLiteral("k9MainMenuForm"));
    setWindowTitle(optionsLoaded ? moduleCaption() : QStringLiteral("k9RMA"));
    setHostWaitForm(m_waitForm);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setImages(centreImage(productTitle()), downImage(company().NombreEmpresa), rightImage());
    addStatusPanels();
    buildMenus();
    // The menus and the tool-bar buttons wait for a user.
    menuBar()->hide();
    for (QAction *action : toolBar()->actions())
        action->setVisible(false);

    m_loginTimer->setSingleShot(true);
    m_loginTimer->setInterval(kLoginDelayMs);
    connect(m_loginTimer, &QTimer::timeout, this, &Tk9MainMenuForm::startLogin);

    if (optionsLoaded)
        CommandRegistry::instance().ensureItemDetail(this);
}

Tk9MainMenuForm::~Tk9MainMenuForm()
{
    // The host's wait window is cleared only while it is still this form's, so one set later by
    // another owner stays in place.
    if (hostWaitForm() == m_waitForm)
        setHostWaitForm(nullptr);
}

Tk9PasswordForm *Tk9MainMenuForm::passwordForm() const
{
    return m_login;
}

void Tk9MainMenuForm::setLoginDelay(int msecs)
{
    m_loginTimer->setInterval(msecs);
}

void Tk9MainMenuForm::addStatusPanels()
{
    // After the computer name: overwrite, num lock and caps lock.
    QStatusBar *bar = menuStatusBar();
    const struct
    {
        KeyLocks::Lock lock;
        const char *name;
        const char *text;
    } panels[] = {{KeyLocks::Lock::Overwrite, "PanelSobrescribir", "SOB"},
                  {KeyLocks::Lock::Num, "PanelNumLock", "NUM"},
                  {KeyLocks::Lock::Caps, "PanelMayusculas", "MAY"}};
    // Inserting at increasing indexes from 1 keeps the panels in array order right after the first
    // permanent widget: SOB at 1, NUM at 2, MAY at 3.
    int index = 1;
    for (const auto &p : panels) {
        QLabel *label = KeyLocks::makePanel(p.lock, QString::fromLatin1(p.text), bar);
        label->setObjectName(QString::fromLatin1(p.name));
        bar->insertPermanentWidget(index++, label);
    }
}

QMenu *Tk9MainMenuForm::menuFor(const QStringList &path)
{
    // Menus are cached under their path joined by newlines. Each caption list therefore maps to
    // exactly one QMenu, and repeated table entries reuse it.
    const QString key = path.join(u'\n');
    if (QMenu *found = m_menus.value(key))
        return found;
    QMenu *menu = nullptr;
    if (path.size() == 1) {
        menu = new QMenu(path.front(), this);
        m_topMenus << menu;
    } else {
        // The recursion builds missing parents first. A two-level path creates its top menu, kept
        // in m_topMenus but not yet on the menu bar, and then the sub-menu under it.
        menu = menuFor(path.mid(0, path.size() - 1))->addMenu(path.back());
    }
    menu->setObjectName(QStringLiteral("Menu") + plainCaption(path.back()).remove(u' '));
    m_menus.insert(key, menu);
    return menu;
}

void Tk9MainMenuForm::buildMenus()
{
    for (const CommandDef &def : commandTable()) {
        QMenu *menu = menuFor(def.menuPath);
        if (def.separatorBefore)
            menu->addSeparator();
        QAction *action = menu->addAction(def.caption);
        const CommandId id = def.id;
        // The id is captured by value, so each action runs its own command even though `def`
        // changes on the next pass.
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        m_menuActions.insert(static_cast<int>(id), action);
    }
    // The tool bar: the work windows in menu order, then "Salir".
    QList<const CommandDef *> buttons;
    // Two passes keep table order within each group and put the Exit command last, behind the
    // separator added below.
    for (const CommandDef &def : commandTable()) {
        if (!def.toolText.isEmpty() && def.kind != CommandKind::Exit)
            buttons << &def;
    }
    for (const CommandDef &def : commandTable()) {
        if (!def.toolText.isEmpty() && def.kind == CommandKind::Exit)
            buttons << &def;
    }
    for (const CommandDef *button : std::as_const(buttons)) {
        const CommandDef &def = *button;
        if (def.kind == CommandKind::Exit)
            toolBar()->addSeparator();
        QAction *tool = toolBar()->addAction(buttonGlyph(def.toolGlyph), def.toolText);
        tool->setToolTip(plainCaption(def.toolText));
        tool->setStatusTip(plainCaption(def.caption));
        const CommandId id = def.id;
        connect(tool, &QAction::triggered, this, [this, id] { runCommand(id); });
        m_toolActions.insert(static_cast<int>(id), tool);
    }
    updateCommands();
}

void Tk9MainMenuForm::updateCommands()
{
    const CommandRegistry &registry = CommandRegistry::instance();
    const bool administrator = session().isAdministrator();
    for (const CommandDef &def : commandTable()) {
        // Window commands are enabled only when a factory is registered; commands of other kinds
        // are always enabled.
        const bool enabled = def.kind != CommandKind::Window || registry.hasFactory(def.id);
        for (QAction *action : {menuAction(def.id), toolAction(def.id)}) {
            if (action)
                action->setEnabled(enabled);
        }
        // buildMenus made a menu action for every table entry, so this lookup is never null. Tool
        // actions exist only for entries with toolText, which is why the loop above checks for
        // null.
        menuAction(def.id)->setVisible(!def.administratorOnly || administrator);
    }
    // A sub-menu whose items are all hidden is hidden too ("&Configuración").
    for (QMenu *menu : std::as_const(m_menus)) {
        // Top menus are skipped, so only sub-menus hide when empty. Separators do not count as
        // visible items.
        if (m_topMenus.contains(menu))
            continue;
        bool anyVisible = false;
        for (QAction *action : menu->actions())
            anyVisible = anyVisible || (action->isVisible() && !action->isSeparator());
        menu->menuAction()->setVisible(anyVisible);
    }
}

bool Tk9MainMenuForm::event(QEvent *event)
{
    // The log-in comes a second after the window is first activated; on desktops that never
    // activate it (some window managers, remote sessions), a second after it was first shown.
    if (event->type() == QEvent::Show && !m_showedOnce) {
        m_showedOnce = true;
        if (!m_activated && !m_loginStarted)
            m_loginTimer->start();
    }
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        // If the window is shown and then activated within the delay, this restarts the
        // single-shot timer. The delay is then counted from the activation.
        if (!m_loginStarted)
            m_loginTimer->start();
    }
    return TVorelFileMenuForm::event(event);
}

void Tk9MainMenuForm::startLogin()
{
    // The slot can also be called directly. So the timer is stopped, and nothing happens while a
    // dialog is open, a user is logged in, or the end has been asked for.
    m_loginTimer->stop();
    if (m_login || m_loggedIn || m_ending)
        return;
    m_loginStarted = true;
    auto *login = new Tk9PasswordForm(this);
    // A dialog that cannot start is deleted, and the program ends with code 1.
    if (!login->ready()) {
        delete login;
        endProgram(1);
        return;
    }
    m_login = login;
    connect(login, &Tk9PasswordForm::programEndRequested, this, [this] { endProgram(1); });
    connect(login, &QDialog::finished, this, &Tk9MainMenuForm::loginFinished);
    login->setWindowModality(Qt::ApplicationModal);
    login->adjustSize();
    if (const QScreen *screen = this->screen()) {
        QRect frame(QPoint(), login->size());
        frame.moveCenter(screen->availableGeometry().center());
        login->move(frame.topLeft());
    }
    login->show();
    login->raise();
    login->activateWindow();
}

void Tk9MainMenuForm::loginFinished()
{
    Tk9PasswordForm *login = m_login;
    // m_login is cleared first, so passwordForm() answers nullptr from here on. The dialog is
    // deleted later because this call comes from its own finished signal.
    m_login = nullptr;
    if (!login)
        return;
    const bool accepted = login->isAccepted();
    login->deleteLater();
    if (!accepted)
        return; // the dialog has asked for the end of the program

    showMenus();
    activateWindow();
    emit loggedIn();
    checkReminders();
}

void Tk9MainMenuForm::showMenus()
{
    updateCommands();
    // The top menus are added only on the first log-in, so a second call does not add them to the
    // menu bar twice.
    if (!m_loggedIn) {
        for (QMenu *menu : std::as_const(m_topMenus))
            menuBar()->addMenu(menu);
    }
    menuBar()->show();
    for (QAction *action : toolBar()->actions())
        action->setVisible(true);
    m_loggedIn = true;
    update();
}

void Tk9MainMenuForm::endProgram(int exitCode)
{
    // Only the first call emits. A later done() cannot replace an exit code that was already asked
    // for.
    if (m_ending)
        return;
    m_ending = true;
    emit programEndRequested(exitCode);
}

void Tk9MainMenuForm::done(int result)
{
    // The end is asked for with code 0 before the base class closes the window. If a log-in had
    // already asked for code 1, that code stands.
    endProgram(0);
    TVorelFileMenuForm::done(result);
}

} // namespace k9
