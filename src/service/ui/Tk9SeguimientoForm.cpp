/*
 * Builds and runs the follow-up window over a TrackingSession: three read-only text tabs (log,
 * tracking notes, task), filled from the session, with a hidden entry panel under the tracking and
 * task texts. The constructor must build the widgets before it loads the texts, the title and the
 * button state. edit opens one entry through setEditing, which records the tab in m_editingTab,
 * disables the other tabs, shows that tab's panel and swaps the buttons. endEdit gives the entry
 * to the session on tag 1 and closes it with setEditing(-1). tabChanged and done both check
 * isEditing, so while an entry is open the tab cannot move and the dialog cannot finish.
 */
#include "service/ui/Tk9SeguimientoForm.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "reception/ui/ReceptionWidgets.h"
#include "service/Tracking.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace k9 {

using namespace receptionui;

namespace {

// Keeps `box` to `lines` lines: what is typed or pasted past the last one is dropped.
void limitLines(QPlainTextEdit *box, int lines)
{
    // The box is both sender and context, so the connection ends when the box is destroyed. Each
    // text block is one line, counting the empty line after a final newline.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, lines] {
        QTextDocument *doc = box->document();
        if (doc->blockCount() <= lines)
            return;
        QTextCursor cut(doc->findBlockByNumber(lines - 1));
        cut.movePosition(QTextCursor::EndOfBlock);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        // Puts the caret at the cut, at the end of the last allowed line, so typing goes on from
        // there.
        box->setTextCursor(cut);
    });
}

} // namespace

Tk9SeguimientoForm::Tk9SeguimientoForm(TrackingSession &session, QWidget *parent)
    : TEForm(parent), m_session(session)
{
    setObjectName(QStringLiteral("Tk9SeguimientoForm"));
    setWindowTitle(QStringLiteral("Seguimiento RMA"));
    buildWindow();
    showTexts();
    // The title comes from the session; a caller may replace it afterwards with setTitle.
    setTitle(m_session.title());
    // Runs last because the Editar visibility depends on the tab that is current once the tabs
    // exist.
    updateButtons();
}

Tk9SeguimientoForm::~Tk9SeguimientoForm() = default;

// ---- Layout -------------------------------------------------------------------------------

void Tk9SeguimientoForm::buildWindow()
{
    auto *v = new QVBoxLayout(this);
    m_title = label(QStringLiteral("LTitulo"), QString(), this);
    v->addWidget(m_title);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    // buildTextPage stores the new text box through its reference parameter, so m_log is set here.
    // The tabs are added as 0, 1, 2, matching LogTab, TrackingTab and TaskTab.
    m_tabs->addTab(buildTextPage(m_log, QStringLiteral("MLog")), QStringLiteral("Log RMA"));

    QWidget *trackingPage = buildTextPage(m_tracking, QStringLiteral("MSeguimiento"));
    m_trackingEntry = new QWidget(trackingPage);
    m_trackingEntry->setObjectName(QStringLiteral("PDetalle"));
    auto *te = new QVBoxLayout(m_trackingEntry);
    te->setContentsMargins(0, 0, 0, 0);
    m_trackingNote = entryBox(QStringLiteral("MDetalle"), m_trackingEntry);
    te->addWidget(m_trackingNote);
    // The entry panel goes below the read-only text in the page layout; the text keeps stretch 1,
    // so it takes the spare height.
    trackingPage->layout()->addWidget(m_trackingEntry);
    m_tabs->addTab(trackingPage, QStringLiteral("Seguimiento"));

    QWidget *taskPage = buildTextPage(m_task, QStringLiteral("MTarea"));
    m_taskEntry = new QWidget(taskPage);
    m_taskEntry->setObjectName(QStringLiteral("PDetalleTarea"));
    auto *ke = new QVBoxLayout(m_taskEntry);
    ke->setContentsMargins(0, 0, 0, 0);
    auto *descRow = new QHBoxLayout;
    descRow->addWidget(label(QStringLiteral("LDescrip"), QStringLiteral("Descripción :"), m_taskEntry));
    m_description = receptionui::edit(QStringLiteral("EDescrip"), 100, m_taskEntry);
    descRow->addWidget(m_description, 1);
    ke->addLayout(descRow);
    m_taskNote = entryBox(QStringLiteral("MDetalleTarea"), m_taskEntry);
    ke->addWidget(m_taskNote);
    taskPage->layout()->addWidget(m_taskEntry);
    m_tabs->addTab(taskPage, QStringLiteral("Tarea"));
    v->addWidget(m_tabs, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_bEditar = button(QStringLiteral("BEditar005"), QStringLiteral("&Editar"), this);
    m_bAceptar = button(QStringLiteral("BAceptar001"), QStringLiteral("&Aceptar"), this);
    m_bCancelar = button(QStringLiteral("BCancelar002"), QStringLiteral("&Cancelar"), this);
    m_bSalir = button(QStringLiteral("BSalir016"), QStringLiteral("&Salir"), this);
    // The "tag" values match the numbers endEdit takes: 1 stores the entry, anything else discards
    // it.
    m_bAceptar->setProperty("tag", 1);
    m_bCancelar->setProperty("tag", 2);
    for (QPushButton *b : {m_bEditar, m_bAceptar, m_bCancelar, m_bSalir})
        buttons->addWidget(b);
    v->addLayout(buttons);

    // The panels and Aceptar/Cancelar start hidden; setEditing and updateButtons show them.
    m_trackingEntry->hide();
    m_taskEntry->hide();
    m_bAceptar->hide();
    m_bCancelar->hide();

    connect(m_bEditar, &QPushButton::clicked, this, &Tk9SeguimientoForm::edit);
    connect(m_bAceptar, &QPushButton::clicked, this, [this] { endEdit(1); });
    connect(m_bCancelar, &QPushButton::clicked, this, [this] { endEdit(2); });
    // Salir goes through accept and then the overridden done, which refuses to close while an
    // entry is open.
    connect(m_bSalir, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after all tabs are added, so tab changes during construction reach no slot.
    connect(m_tabs, &QTabWidget::currentChanged, this, &Tk9SeguimientoForm::tabChanged);
    resize(640, 480);
}

QWidget *Tk9SeguimientoForm::buildTextPage(QPlainTextEdit *&text, const QString &name)
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    text = new QPlainTextEdit(page);
    text->setObjectName(name);
    // Every page text is read-only; new lines reach the session only through the entry boxes.
    setFieldReadOnly(text, true);
    v->addWidget(text, 1);
    return page;
}

QPlainTextEdit *Tk9SeguimientoForm::entryBox(const QString &name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    // Tab moves focus to the next widget instead of inserting a tab character.
    box->setTabChangesFocus(true);
    limitLines(box, kMaxEntryLines);
    return box;
}

void Tk9SeguimientoForm::showTexts()
{
    // Replaces all three texts. endEdit calls this after an accepted entry so the session's
    // updated texts are shown.
    m_log->setPlainText(m_session.log());
    m_tracking->setPlainText(m_session.trackingShown());
    m_task->setPlainText(m_session.taskShown());
    // The caret moves to the end of the tracking and task texts, which scrolls to the newest
    // entries; the log keeps its start position.
    for (QPlainTextEdit *text : {m_tracking, m_task})
        text->moveCursor(QTextCursor::End);
}

// ---- Callers ------------------------------------------------------------------------------

void Tk9SeguimientoForm::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString Tk9SeguimientoForm::title() const
{
    return m_title->text();
}

void Tk9SeguimientoForm::setTabHidden(Tab tab, bool hidden)
{
    // Tab values equal tab indexes, so the enum is passed as an index.
    m_tabs->setTabVisible(tab, !hidden);
    // A hidden tab cannot stay current, so the lowest visible index is selected. If every tab is
    // hidden, the current index stays as it was.
    if (hidden && m_tabs->currentIndex() == tab)
        showFirstVisibleTab();
    updateButtons();
}

void Tk9SeguimientoForm::showFirstVisibleTab()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->isTabVisible(i)) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
}

// The window opens on its first tab that is shown.
void Tk9SeguimientoForm::showEvent(QShowEvent *event)
{
    // first is read before prepareWindow runs. Only the first show picks the first visible tab;
    // later shows keep the tab that was last viewed.
    const bool first = !wasShown();
    prepareWindow();
    if (first)
        showFirstVisibleTab();
    TEForm::showEvent(event);
}

void Tk9SeguimientoForm::showLogOnly()
{
    // The log becomes current before the other two tabs are hidden, so setTabHidden never has to
    // move away from a hidden current tab.
    m_tabs->setCurrentIndex(LogTab);
    setTabHidden(TrackingTab, true);
    setTabHidden(TaskTab, true);
}

int Tk9SeguimientoForm::currentTab() const
{
    return m_tabs->currentIndex();
}

// ---- Editing ------------------------------------------------------------------------------

void Tk9SeguimientoForm::edit()
{
    const int tab = m_tabs->currentIndex();
    // A second press while editing, or any press on the log tab, does nothing.
    if (isEditing() || tab == LogTab)
        return;
    // The session decides whether the task may take an entry and reports through messages(); on
    // refusal the window stays as it was.
    if (tab == TaskTab && !m_session.mayEditTask(messages()))
        return;
    setEditing(tab);
}

void Tk9SeguimientoForm::endEdit(int tag)
{
    if (!isEditing())
        return;
    // Any tag other than 1 skips the session and only closes the entry, so its text is lost.
    if (tag == 1) {
        const QDate today = QDate::currentDate();
        using Entry = TrackingSession::Entry;
        // On Refused or Failed the note entry stays open with its text, because setEditing clears
        // the boxes only on close.
        if (m_editingTab == TrackingTab) {
            const Entry e = m_session.addNote(m_trackingNote->toPlainText(), today, messages());
            if (e == Entry::Refused || e == Entry::Failed)
                return;
        } else {
            const Entry e = m_session.addTaskEntry(m_description->text(), m_taskNote->toPlainText(), today,
                                                   session().UsuarioActual, messages());
            if (e == Entry::Failed)
                return;
            // Refused with the task still present keeps the entry open on the description. Refused
            // with no task falls through, reloads the texts and closes.
            if (e == Entry::Refused) {
                // No description: it is asked for again; the task gone: the entry closes.
                if (m_session.hasTask()) {
                    m_description->setFocus();
                    return;
                }
            }
        }
        showTexts();
    }
    setEditing(-1);
}

void Tk9SeguimientoForm::setEditing(int tab)
{
    m_editingTab = tab;
    // -1 means no entry is open; isEditing tests for a non-negative value.
    const bool editing = tab >= 0;
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabEnabled(i, !editing || i == tab);
    m_trackingEntry->setVisible(tab == TrackingTab);
    m_taskEntry->setVisible(tab == TaskTab);
    // Boxes are cleared only when the entry closes, so a refused entry keeps what was typed.
    if (!editing) {
        m_trackingNote->clear();
        m_taskNote->clear();
        m_description->clear();
    }
    setRefusesEscape(editing);
    updateButtons();
    if (tab == TrackingTab)
        m_trackingNote->setFocus();
    else if (tab == TaskTab)
        m_description->setFocus();
    else
        (m_bEditar->isVisible() ? m_bEditar : m_bSalir)->setFocus();
}

void Tk9SeguimientoForm::tabChanged(int index)
{
    // The other tabs are disabled while editing; whatever changes the tab anyway is undone.
    if (isEditing() && index != m_editingTab) {
        // Setting the index back emits currentChanged again with m_editingTab, which passes the
        // check and updates the buttons.
        m_tabs->setCurrentIndex(m_editingTab);
        return;
    }
    updateButtons();
}

// "&Editar" is hidden on the log ("&Salir" takes its place); while editing "&Editar" and
// "&Salir" are disabled and "&Aceptar" and "&Cancelar" shown.
void Tk9SeguimientoForm::updateButtons()
{
    const bool editing = isEditing();
    // Visibility follows the current tab, which is why tabChanged ends here.
    m_bEditar->setVisible(m_tabs->currentIndex() != LogTab);
    m_bEditar->setEnabled(!editing);
    m_bSalir->setEnabled(!editing);
    m_bAceptar->setVisible(editing);
    m_bCancelar->setVisible(editing);
}

void Tk9SeguimientoForm::done(int result)
{
    // Every close path that ends in done (Salir, Escape or any other accept or reject) is ignored
    // while an entry is open.
    if (isEditing())
        return;
    TEForm::done(result);
}

} // namespace k9
