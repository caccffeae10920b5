// The task pages that take a task in: the new task ("Incluir Tarea", with the rich text
// detail and its tool bar) and a task's follow-up history with its pager and its two writes.
#include "scheduling/ui/Tk9TareasRMAForm.h"

#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Table.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace k9 {

using namespace receptionui;

namespace {

// The tool bar of a rich text memo: print, the clipboard, undo, size, the three styles, the
// three alignments and bullets; the buttons follow the attributes at the caret.
QToolBar *richTextBar(QTextEdit *memo, QWidget *parent)
{
    // Every action is connected with the memo as its context object, so none of them fires after
    // the memo is gone.
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("BarraDetalle"));
    bar->setIconSize(QSize(16, 16));
    QAction *print = bar->addAction(QStringLiteral("Imprimir"));
    QObject::connect(print, &QAction::triggered, memo, [memo] {
        // The memo prints only when the print dialog is accepted.
        QPrinter printer;
        QPrintDialog dialog(&printer, memo);
        if (dialog.exec() == QDialog::Accepted)
            memo->print(&printer);
    });
    bar->addSeparator();
    QObject::connect(bar->addAction(QStringLiteral("Cortar")), &QAction::triggered, memo, &QTextEdit::cut);
    QObject::connect(bar->addAction(QStringLiteral("Copiar")), &QAction::triggered, memo, &QTextEdit::copy);
    QObject::connect(bar->addAction(QStringLiteral("Pegar")), &QAction::triggered, memo, &QTextEdit::paste);
    QObject::connect(bar->addAction(QStringLiteral("Deshacer")), &QAction::triggered, memo, &QTextEdit::undo);
    bar->addSeparator();
    auto *size = new QComboBox(bar);
    size->setObjectName(QStringLiteral("ComboTamano"));
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        size->addItem(QString::number(points));
    // The starting size is the memo font's point size rounded, for example 9.5 becomes 10.
    size->setCurrentText(QString::number(qRound(memo->font().pointSizeF())));
    bar->addWidget(size);
    // textActivated is emitted only on a user's choice, so the setCurrentText calls in follow
    // never reapply a size.
    QObject::connect(size, &QComboBox::textActivated, memo, [memo](const QString &text) {
        QTextCharFormat f;
        // The merge changes only the point size, either of the selection or of the text typed
        // next.
        f.setFontPointSize(text.toDouble());
        memo->mergeCurrentCharFormat(f);
    });
    // Each style is a checkable action. Its format carries only that one property, so merging it
    // leaves the other attributes as they are.
    auto toggle = [&](const QString &text, auto apply) {
        QAction *a = bar->addAction(text);
        a->setCheckable(true);
        QObject::connect(a, &QAction::triggered, memo, [memo, apply](bool on) {
            QTextCharFormat f;
            apply(f, on);
            memo->mergeCurrentCharFormat(f);
        });
        return a;
    };
    QAction *bold = toggle(QStringLiteral("N"), [](QTextCharFormat &f, bool on) {
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    });
    QAction *italic = toggle(QStringLiteral("K"), [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    QAction *underline = toggle(QStringLiteral("S"), [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    bar->addSeparator();
    // A QActionGroup is exclusive by default, so only one alignment stays checked.
    auto *alignments = new QActionGroup(bar);
    auto align = [&](const QString &text, Qt::Alignment alignment) {
        QAction *a = bar->addAction(text);
        a->setCheckable(true);
        alignments->addAction(a);
        QObject::connect(a, &QAction::triggered, memo, [memo, alignment] { memo->setAlignment(alignment); });
        return a;
    };
    QAction *left = align(QStringLiteral("Izq."), Qt::AlignLeft);
    QAction *centre = align(QStringLiteral("Centro"), Qt::AlignHCenter);
    QAction *right = align(QStringLiteral("Der."), Qt::AlignRight);
    QAction *bullets = bar->addAction(QStringLiteral("Viñetas"));
    bullets->setCheckable(true);
    // Ticking turns the caret's block into a disc list. Unticking takes only the current block out
    // of its list and resets its indent to 0 so it does not stay indented; other blocks in the
    // list remain.
    QObject::connect(bullets, &QAction::triggered, memo, [memo](bool on) {
        QTextCursor cursor = memo->textCursor();
        if (on) {
            cursor.createList(QTextListFormat::ListDisc);
        } else if (QTextList *list = cursor.currentList()) {
            list->remove(cursor.block());
            QTextBlockFormat plain = cursor.blockFormat();
            plain.setIndent(0);
            cursor.setBlockFormat(plain);
        }
    });
    // Syncs the buttons to the caret. setChecked does not emit triggered, so syncing never writes
    // a format back. A point size of 0 or less means the size is unset, and the combo is left as
    // it is. Centre is tested first, then right; anything else, justify included, checks left.
    auto follow = [=] {
        const QTextCharFormat f = memo->currentCharFormat();
        bold->setChecked(f.fontWeight() >= QFont::Bold);
        italic->setChecked(f.fontItalic());
        underline->setChecked(f.fontUnderline());
        if (f.fontPointSize() > 0)
            size->setCurrentText(QString::number(qRound(f.fontPointSize())));
        const Qt::Alignment a = memo->alignment();
        (a & Qt::AlignHCenter ? centre : a & Qt::AlignRight ? right : left)->setChecked(true);
        bullets->setChecked(memo->textCursor().currentList() != nullptr);
    };
    // Both signals are needed because moving the caret changes which attributes apply even when no
    // format is edited.
    QObject::connect(memo, &QTextEdit::currentCharFormatChanged, bar, follow);
    QObject::connect(memo, &QTextEdit::cursorPositionChanged, bar, follow);
    // Sets the buttons to the memo's state before it is first shown.
    follow();
    return bar;
}

// Counts text blocks: empty text gives 0, "a\nb" gives 2, and "a\n" also gives 2 because the
// trailing newline opens an empty block.
int lineCount(const QPlainTextEdit *memo)
{
    return memo->toPlainText().isEmpty() ? 0 : memo->document()->blockCount();
}

} // namespace

// ---- New task -----------------------------------------------------------------------------

QWidget *Tk9TareasRMAForm::buildNewTaskPage()
{
    auto *page = new QGroupBox(QStringLiteral("Incluir Tarea"), this);
    page->setObjectName(QStringLiteral("PaginaIncluirTarea"));
    auto *g = new QGridLayout(page);
    m_taskDescription = edit(QStringLiteral("EDetalle"), 100, page, QStringLiteral("Descripción de la tarea"));
    m_taskDocument = edit(QStringLiteral("SERMA"), 20, page, QStringLiteral("Documento RMA de la tarea"));
    // Read only, so the document code can only be set by chooseTaskDocument, and it only takes
    // focus by click.
    setFieldReadOnly(m_taskDocument, true);
    m_taskDocument->setFocusPolicy(Qt::ClickFocus);
    m_taskDocumentButton = lookupButton(QStringLiteral("AttacheBSERMA"), QStringLiteral("Documentos RMA"), page);
    m_priority = choice(QStringLiteral("ComboBPrioridad"), taskPriorityTexts(), page);
    // There is no "Todas" here, so index 1 is a real priority and becomes the default;
    // clearNewTask restores the same index.
    m_priority->setCurrentIndex(1);
    m_start = dateEdit(QStringLiteral("FechaInicio"), page, true);
    m_end = dateEdit(QStringLiteral("FechaFin"), page, true);
    m_group = choice(QStringLiteral("ComboBGrupo"), {}, page);
    m_taskDetail = new QTextEdit(page);
    m_taskDetail->setObjectName(QStringLiteral("MemoDetalle"));
    m_taskDetail->setAcceptRichText(true);
    m_taskDetail->setTabChangesFocus(true);

    auto caption = [&](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, page);
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(caption(QStringLiteral("Descripción :"), m_taskDescription), 0, 0);
    g->addWidget(m_taskDescription, 0, 1, 1, 5);
    // The caption's buddy is the lookup button because the document field itself cannot be typed
    // into.
    g->addWidget(caption(QStringLiteral("Doc. RMA :"), m_taskDocumentButton), 1, 0);
    g->addWidget(m_taskDocument, 1, 1);
    g->addWidget(m_taskDocumentButton, 1, 2);
    g->addWidget(caption(QStringLiteral("Prioridad :"), m_priority), 1, 3);
    g->addWidget(m_priority, 1, 4);
    g->addWidget(caption(QStringLiteral("Fecha Inicio :"), m_start), 2, 0);
    g->addWidget(m_start, 2, 1);
    g->addWidget(caption(QStringLiteral("Fecha Fin :"), m_end), 2, 3);
    g->addWidget(m_end, 2, 4);
    g->addWidget(caption(QStringLiteral("Grupo Trabajo :"), m_group), 3, 0);
    g->addWidget(m_group, 3, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Detalle :"), page), 4, 0);
    g->addWidget(richTextBar(m_taskDetail, page), 4, 1, 1, 5);
    // The detail memo spans all six columns, and its row takes the spare height.
    g->addWidget(m_taskDetail, 5, 0, 1, 6);
    g->setRowStretch(5, 1);
    g->setColumnStretch(5, 1);
    connect(m_taskDocumentButton, &QPushButton::clicked, this, &Tk9TareasRMAForm::chooseTaskDocument);
    return page;
}

// The work groups into both group lists: no choice at first; a list without groups waits.
void Tk9TareasRMAForm::fillGroups()
{
    // Both group combos get the same names, so an index in either one means the same group in
    // m_groups. Disabling a list that has no groups is also what tells acceptTaskPrint to leave
    // the group names out.
    m_groups = scheduling::TaskBook::workGroups();
    for (QComboBox *c : {m_group, m_groupFilter}) {
        c->clear();
        c->addItems(m_groups);
        c->setCurrentIndex(-1);
        c->setEnabled(!m_groups.isEmpty());
    }
}

void Tk9TareasRMAForm::saveTask()
{
    scheduling::NewTask task;
    task.description = m_taskDescription->text();
    task.rma = m_taskDocument->text();
    task.priority = m_priority->currentIndex();
    task.start = m_start->date();
    task.end = m_end->date();
    task.group = m_group->currentIndex();
    // The detail is taken as plain text, so the tool bar's formatting is not part of the new task.
    task.detail = m_taskDetail->toPlainText();
    // A failed check leaves the page as it is, for the user to complete.
    if (const QString problem = scheduling::newTaskProblem(task); !problem.isEmpty()) {
        messages().inform(problem);
        return;
    }
    // The result of create is not checked; the page is cleared afterwards in every case.
    m_taskBook->create(task, QDate::currentDate(), session().UsuarioActual, messages());
    clearNewTask();
}

void Tk9TareasRMAForm::clearNewTask()
{
    m_taskDocument->clear();
    m_taskDescription->clear();
    m_taskDetail->clear();
    m_group->setCurrentIndex(-1);
    m_priority->setCurrentIndex(1);
    // The start date defaults to tomorrow, and the end date is left empty.
    m_start->setDate(QDate::currentDate().addDays(1));
    m_end->clear();
    // Focus moves only when the form is showing the new-task page, so a clear done elsewhere does
    // not pull focus here.
    if (isVisible() && currentPage() == Page::NewTask)
        m_taskDescription->setFocus();
}

// SERMA's button: a document still open, and a second task for it only when the user wants one.
void Tk9TareasRMAForm::chooseTaskDocument()
{
    Table receptions;
    // If the table cannot be opened, nothing more happens and the field stays as it was.
    if (!openTable(receptions, QStringLiteral("k9Recepcion")))
        return;
    // The lookup leaves out the pending-document code and any reception whose RMA_STATUSDOC is 1.
    receptions.setFilter(QStringLiteral(" (RMA_CODIGO <> ?) AND (RMA_STATUSDOC <> 1) "),
                         {QString(kPendingDocumentCode)});
    LookupOptions options;
    options.startIndex = QStringLiteral("RMA_KEYSTATUS");
    QString code;
    const LookupResult chosen =
        BuscarEnLista(*m_runner, receptions, QStringLiteral("Documentos RMA"), code, listkind::DocumentosRMA, options);
    // The filter is cleared before anything else, whatever the lookup returned.
    receptions.clearFilter();
    // Cancelling or choosing an empty code leaves the current document unchanged.
    if (!chosen.chosen || code.isEmpty())
        return;
    // A document the task book refuses clears the field rather than keeping the earlier code.
    m_taskDocument->setText(m_taskBook->acceptDocument(code, messages()) ? code : QString());
}

// ---- Follow-up ----------------------------------------------------------------------------

QWidget *Tk9TareasRMAForm::buildFollowUpPage()
{
    auto *page = new QGroupBox(this);
    page->setObjectName(QStringLiteral("PaginaSeguimiento"));
    auto *v = new QVBoxLayout(page);
    m_followUpTitle = label(QStringLiteral("LTarea"), QString(), page);
    QFont bold = m_followUpTitle->font();
    bold.setBold(true);
    m_followUpTitle->setFont(bold);
    v->addWidget(m_followUpTitle);
    m_history = new QPlainTextEdit(page);
    m_history->setObjectName(QStringLiteral("MemoHistorial"));
    m_history->setReadOnly(true);
    // With no wrapping each history line is one visual line, so the pager's line numbers can be
    // used directly as QPlainTextEdit scroll bar values, which count lines.
    m_history->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(m_history, 2);
    auto *pager = new QHBoxLayout;
    m_historyLines = label(QStringLiteral("LLineas"), QStringLiteral("Lineas : 0"), page);
    m_bAnterior = button(QStringLiteral("BAnterior"), QStringLiteral("&Anterior"), page);
    m_bSiguiente = button(QStringLiteral("BSiguiente"), QStringLiteral("&Siguiente"), page);
    pager->addWidget(m_historyLines);
    pager->addStretch(1);
    pager->addWidget(m_bAnterior);
    pager->addWidget(m_bSiguiente);
    v->addLayout(pager);

    auto *entry = new QGroupBox(QStringLiteral("Nuevo Detalle"), page);
    auto *g = new QGridLayout(entry);
    m_entryDescription = edit(QStringLiteral("EDetalle2"), 100, entry, QStringLiteral("Descripción del detalle"));
    m_entryDetail = new TMemoVorel(entry);
    m_entryDetail->setObjectName(QStringLiteral("MemoDetalle2"));
    m_entryDetail->setTabChangesFocus(true);
    m_entryLines = label(QStringLiteral("LLineas2"), QStringLiteral("Lineas : 0"), entry);
    m_finished = new QCheckBox(QStringLiteral(" Tarea Finalizada"), entry);
    m_finished->setObjectName(QStringLiteral("CheckBFinalizada"));
    g->addWidget(new QLabel(QStringLiteral("Descripción :"), entry), 0, 0);
    g->addWidget(m_entryDescription, 0, 1);
    g->addWidget(m_finished, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Detalle :"), entry), 1, 0, Qt::AlignTop);
    g->addWidget(m_entryDetail, 1, 1, 1, 2);
    g->addWidget(m_entryLines, 2, 1);
    v->addWidget(entry, 1);

    connect(m_bSiguiente, &QPushButton::clicked, this, [this] { pageHistory(true); });
    connect(m_bAnterior, &QPushButton::clicked, this, [this] { pageHistory(false); });
    // The counter is updated on every edit through lineCount, so an empty memo shows 0.
    connect(m_entryDetail, &QPlainTextEdit::textChanged, this, [this] {
        m_entryLines->setText(QStringLiteral("Lineas : ") + QString::number(lineCount(m_entryDetail)));
    });
    // clicked fires only on a user's click, so the setChecked calls in showFinished never start
    // finishTask.
    connect(m_finished, &QCheckBox::clicked, this, &Tk9TareasRMAForm::finishTask);
    return page;
}

// A double click (or Enter) on a task row: its history, the page locked to it.
void Tk9TareasRMAForm::openFollowUp()
{
    // hasRows is checked because the lone placeholder row can be current without any task behind
    // it.
    const int row = m_taskList->currentRow();
    if (!m_taskList->hasRows() || row < 0 || row >= m_tasks.size())
        return;
    // Every later follow-up write reads this index into m_tasks until leaveFollowUp resets it to
    // -1.
    m_followUpRow = row;
    const TRegTareas &task = m_tasks.at(row);
    // The title uses the same 1-based number as the list, for example "#3  " followed by the
    // description.
    m_followUpTitle->setText(QStringLiteral("#") + QString::number(row + 1) + QStringLiteral("  ") + task.description);
    m_taskFilters->setEnabled(false);
    setNavigationEnabled(false);
    m_entryDescription->clear();
    m_entryDetail->clear();
    showFinished(task.status == TaskStatus::Finalizada);
    showPage(Page::FollowUp);
    showHistory();
}

void Tk9TareasRMAForm::showHistory()
{
    // m_followUpRow must already index a task. The view opens at the top, which is why Anterior
    // starts disabled.
    const TRegTareas &task = m_tasks.at(m_followUpRow);
    m_pager.setHistory(task.log);
    m_history->setPlainText(task.log);
    m_history->verticalScrollBar()->setValue(0);
    m_historyLines->setText(m_pager.lineCountText());
    m_bSiguiente->setEnabled(m_pager.canGoNext());
    m_bAnterior->setEnabled(false);
}

void Tk9TareasRMAForm::pageHistory(bool next)
{
    if (next)
        m_pager.next();
    else
        m_pager.previous();
    // The pager's top line is used as the scroll position, as worked out above for the unwrapped
    // history.
    m_history->verticalScrollBar()->setValue(m_pager.topLine());
    m_bSiguiente->setEnabled(m_pager.canGoNext());
    m_bAnterior->setEnabled(m_pager.canGoPrevious());
}

// A finished task is read only: the box ticked and waiting, no entry can be added.
void Tk9TareasRMAForm::showFinished(bool finished)
{
    // A finished task's box stays ticked and disabled, so it cannot be unticked. The entry fields
    // and Insertar follow the same flag, and an unfinished task enables all of them again.
    m_finished->setChecked(finished);
    m_finished->setEnabled(!finished);
    for (QWidget *w : {static_cast<QWidget *>(m_entryDescription), static_cast<QWidget *>(m_entryDetail),
                       static_cast<QWidget *>(m_bInsertar)})
        w->setEnabled(!finished);
    if (finished) {
        m_entryDescription->clear();
        m_entryDetail->clear();
    }
}

void Tk9TareasRMAForm::leaveFollowUp()
{
    // Resetting the row to -1 turns insertEntry and finishTask into no-ops. The search then runs
    // again with the current filters, so the row indexes may change.
    m_followUpRow = -1;
    m_taskFilters->setEnabled(true);
    setNavigationEnabled(true);
    m_bInsertar->setEnabled(true);
    showPage(Page::TaskList);
    searchTasks();
}

void Tk9TareasRMAForm::insertEntry()
{
    // Does nothing when no task is being followed.
    if (m_followUpRow < 0)
        return;
    TRegTareas &task = m_tasks[m_followUpRow];
    // append receives the task by reference, which is why its log is read again below.
    const scheduling::TaskWrite written =
        m_taskBook->append(task, m_entryDescription->text(), m_entryDetail->toPlainText(), QDate::currentDate(),
                           session().UsuarioActual, messages());
    // Entry fields are cleared for every result except Refused.
    if (written == scheduling::TaskWrite::Refused)
        return; // a check failed: the user completes the entry
    m_entryDescription->clear();
    m_entryDetail->clear();
    // A Written entry scrolls to the end, where the new lines are. A Final one keeps the earlier
    // scroll position, and the page then locks. Any other result reloads nothing.
    if (written == scheduling::TaskWrite::Written || written == scheduling::TaskWrite::Final) {
        // The history as stored, with whatever others added meanwhile.
        const int top = m_history->verticalScrollBar()->value();
        m_pager.setHistory(task.log);
        m_history->setPlainText(task.log);
        m_historyLines->setText(m_pager.lineCountText());
        m_history->verticalScrollBar()->setValue(written == scheduling::TaskWrite::Written
                                                     ? m_history->verticalScrollBar()->maximum()
                                                     : top);
        m_bSiguiente->setEnabled(m_pager.canGoNext());
        m_bAnterior->setEnabled(false);
    }
    if (written == scheduling::TaskWrite::Final)
        showFinished(true);
    else
        m_entryDescription->setFocus();
}

void Tk9TareasRMAForm::finishTask(bool checked)
{
    // An untick is ignored, as is a click while no task is followed.
    if (!checked || m_followUpRow < 0)
        return;
    TRegTareas &task = m_tasks[m_followUpRow];
    const scheduling::TaskWrite written = m_taskBook->finish(task, messages());
    // The box stays ticked and locked only when the status became Finalizada and the write
    // succeeded; otherwise it is unticked and the entry is enabled again.
    showFinished(task.status == TaskStatus::Finalizada
                 && (written == scheduling::TaskWrite::Written || written == scheduling::TaskWrite::Final));
}

} // namespace k9
