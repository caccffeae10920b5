// The task list page ("Tareas Pendientes"): its filters, the search, the two-line rows with the
// status icon, "&Limpiar", "Seguimiento", and the "DETALLE CONSULTA" panel that prints the list.
#include "scheduling/ui/Tk9TareasRMAForm.h"

#include "controls/ListDrawing.h"
#include "controls/ListPlaceholder.h"
#include "controls/ListRowDelegate.h"
#include "controls/PopupPlacement.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ReportBands.h"
#include "reports/Tk9RTareasPen_Rep.h"
#include "reports/ui/ReportOutputs.h"
#include "scheduling/ui/ScheduleImages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>

namespace k9 {

using namespace receptionui;

namespace {

// The text an empty task list draws, kept on its "$" row.
constexpr int kEmptyTextRole = Qt::UserRole + 1;

// A task row on two lines: the first line's cells under the header, the description below,
// the status icon at the right edge and a grey rule under the row.
class TaskRowDelegate : public ListRowDelegate
{
public:
    using RowTexts = std::function<scheduling::TaskRowTexts(int row)>;
    using RowStatus = std::function<int(int row)>;

    // The two callbacks are called on every paint, so a row always draws whatever the owner holds
    // for that index at that moment; the list items themselves carry no task data.
    TaskRowDelegate(RowTexts texts, RowStatus status, QObject *parent)
        : ListRowDelegate(parent), m_texts(std::move(texts)), m_status(std::move(status))
    {
    }

    // Draws one of two cases: the lone placeholder row, which shows the text stored under
    // kEmptyTextRole, or a task row. A task row is drawn only once a header is set, because the
    // header gives the cell widths.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *list = qobject_cast<const QAbstractItemView *>(option.widget);
        // A row counts as the placeholder only when it is row 0, shows listrows::kPlaceholder and
        // is the list's single row. Task rows show their position number, so they never match.
        const bool placeholder = index.row() == 0 && index.data(Qt::DisplayRole).toString() == listrows::kPlaceholder
                                 && index.model()->rowCount(index.parent()) == 1;
        // The placeholder is never drawn as selected, even when the view has it current.
        const bool selected = !placeholder && (option.state & QStyle::State_Selected);
        QRect row = option.rect;
        // The background and the bottom rule are widened to the viewport's right edge, so they
        // reach across the whole view when the item rectangle is narrower.
        if (list)
            row.setRight(qMax(row.right(), list->viewport()->width() - 1));
        painter->save();
        // The background goes down first so that the cells, text and icon below are painted over
        // it.
        DibujarFondoLista(painter, list, index.row(), row, false, lineColour(), Qt::black, header(), selected);
        painter->setFont(option.font);
        if (placeholder) {
            painter->setPen(Qt::darkGray);
            painter->drawText(row.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data(kEmptyTextRole).toString());
        } else if (header()) {
            // The texts are fetched fresh for each paint. Row 0 gets position 1, as set by the
            // callback the page installs.
            const scheduling::TaskRowTexts t = m_texts(index.row());
            QRect top = row;
            // The row is split in half; for a 40 px row the cells use y 0–19 and the description
            // uses y 20–39, since bottom starts one pixel below top.
            top.setHeight(row.height() / 2);
            QRect bottom = row;
            bottom.setTop(top.bottom() + 1);
            const QStringList cells{t.position, t.start, t.end, t.rma, t.group, t.priority, t.status};
            // The loop stops at whichever is shorter, the header's sections or the seven cell
            // texts. Extra sections stay blank and extra texts are dropped.
            for (int section = 0; section < header()->count() && section < cells.size(); ++section)
                DibujarCelda(painter, header(), top, selected, QColor(), false, false, section, cells.at(section));
            QFontMetrics metrics(option.font);
            // The right inset of 24 px keeps the description clear of the 16 px icon, which is
            // drawn 20 px in from the right edge.
            const QRect text = bottom.adjusted(4, 0, -24, 0);
            painter->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(t.description, Qt::ElideRight, text.width()));
            // The icon follows the task's status code; a status with no image gives a null pixmap
            // and nothing is drawn.
            const QPixmap icon = taskStatusImage(m_status(index.row()), 16);
            if (!icon.isNull())
                painter->drawPixmap(row.right() - 20, row.top() + (row.height() - 16) / 2, icon);
            painter->setPen(QColor(0xA0, 0xA0, 0xA0));
            painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        }
        // Balances the save() above, so the pen and font changes do not leak into the next row's
        // painting.
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = ListRowDelegate::sizeHint(option, index);
        // Fixes the height at two text lines plus 4 px each; a 16 px font gives 40 px. Only the
        // width is kept from the base hint.
        size.setHeight(2 * (option.fontMetrics.height() + 4));
        return size;
    }

private:
    RowTexts m_texts;
    RowStatus m_status;
};

// A list filter's text for the report: empty for "Todas" and for no choice.
QString filterText(const QComboBox *c)
{
    // Index 0 is the "Todas" entry and -1 means nothing chosen; both give an empty string, so the
    // report shows no filter for them.
    return c->currentIndex() > 0 ? c->currentText() : QString();
}

} // namespace

// Builds the filter box, the headed list and its delegate, and wires the document field, the
// button and double clicks. m_taskFilters is kept so that openFollowUp can lock the filters while
// a task is being followed.
QWidget *Tk9TareasRMAForm::buildTaskListPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("PaginaTareas"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    auto *filters = new QGroupBox(QStringLiteral("Tareas Pendientes"), page);
    filters->setObjectName(QStringLiteral("PanelFiltrosTareas"));
    m_taskFilters = filters;
    auto *g = new QGridLayout(filters);
    m_from = dateEdit(QStringLiteral("FDesde"), filters, true);
    m_to = dateEdit(QStringLiteral("FHasta"), filters, true);
    // Created empty; fillGroups fills it together with the new-task group list.
    m_groupFilter = choice(QStringLiteral("CBGrupoT"), {}, filters);
    QStringList all{QStringLiteral("Todas")};
    // The leading "Todas" shifts every priority by one position; taskFilters subtracts that one
    // back.
    m_priorityFilter = choice(QStringLiteral("CBPrioridad"), all + taskPriorityTexts(), filters);
    m_order = choice(QStringLiteral("ComboOrdenar"),
                     {QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Inicio"), QStringLiteral("Grupo"),
                      QStringLiteral("Prioridad"), QStringLiteral("Estatus")},
                     filters);
    m_statusFilter = choice(QStringLiteral("ComboEstatus"), all + taskStatusTexts(), filters);
    m_listDocument = edit(QStringLiteral("ERMA3"), 20, filters, QStringLiteral("Documento RMA"));
    QPushButton *documentButton = lookupButton(QStringLiteral("AttacheBERMA3"), QStringLiteral("Documentos RMA"), filters);
    documentButton->setFocusPolicy(Qt::NoFocus);
    // Puts a caption in the given column and its field in the next one; the buddy lets the caption
    // focus the field.
    auto add = [&](int row, int column, const QString &caption, QWidget *field) {
        auto *l = new QLabel(caption, filters);
        l->setBuddy(field);
        g->addWidget(l, row, column);
        g->addWidget(field, row, column + 1);
    };
    add(0, 0, QStringLiteral("Fecha Desde :"), m_from);
    add(0, 2, QStringLiteral("Fecha Hasta :"), m_to);
    add(0, 4, QStringLiteral("Doc. RMA :"), m_listDocument);
    g->addWidget(documentButton, 0, 6);
    add(1, 0, QStringLiteral("Grupo Trabajo :"), m_groupFilter);
    add(1, 2, QStringLiteral("Prioridad :"), m_priorityFilter);
    add(1, 4, QStringLiteral("Estatus :"), m_statusFilter);
    add(2, 0, QStringLiteral("Ordenar por :"), m_order);
    // The stretch on the spare column 7 keeps the filter fields packed to the left.
    g->setColumnStretch(7, 1);
    v->addWidget(filters);

    // The seven headings and widths match the seven cell texts the delegate draws, in the same
    // order.
    m_taskList = headedList(QStringLiteral("ListaTareas"),
                            {QStringLiteral("#"), QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Fin"),
                             QStringLiteral("RMA"), QStringLiteral("Grupo"), QStringLiteral("Prioridad"),
                             QStringLiteral("Estatus")},
                            {45, 90, 90, 110, 160, 80, 90}, &m_taskHeader, page);
    // The callbacks read m_tasks by row each time they run. QList::value returns a default record
    // for a row outside the list, so no read goes past its end.
    auto *delegate = new TaskRowDelegate(
        [this](int row) { return scheduling::taskRowTexts(m_tasks.value(row), row + 1, m_groups); },
        [this](int row) { return m_tasks.value(row).status; }, m_taskList);
    delegate->setHeader(m_taskHeader);
    m_taskList->setItemDelegate(delegate);
    v->addWidget(m_taskHeader);
    v->addWidget(m_taskList, 1);

    // Leaving the document field runs the check on the typed code; the button below runs the
    // browse instead.
    m_listDocumentWatcher = new LeaveWatcher(m_listDocument, true, [this] { taskDocumentLookup(false); });
    connect(documentButton, &QPushButton::clicked, this, [this] { taskDocumentLookup(true); });
    connect(m_taskList, &QListWidget::itemDoubleClicked, this, &Tk9TareasRMAForm::openFollowUp);
    // Routes the list's events through this form's eventFilter as well.
    m_taskList->installEventFilter(this);
    return page;
}

// Turns the widgets into a search. The group index passes unchanged, with -1 for no choice.
// Priority and status drop the "Todas" offset, so index 0 becomes -1 and index 2 becomes 1. An
// unset order falls back to 0.
scheduling::TaskSearch Tk9TareasRMAForm::taskFilters() const
{
    scheduling::TaskSearch s;
    s.from = m_from->date();
    s.to = m_to->date();
    s.group = m_groupFilter->currentIndex();
    s.rma = m_listDocument->text().trimmed();
    s.priority = m_priorityFilter->currentIndex() - 1;
    s.status = m_statusFilter->currentIndex() - 1;
    s.order = qMax(0, m_order->currentIndex());
    return s;
}

void Tk9TareasRMAForm::searchTasks()
{
    // Stored so that the empty-list text and a later clear describe the search that was actually
    // run.
    m_lastTaskSearch = taskFilters();
    // A failed search gives no value and leaves an empty list, which then shows the placeholder
    // text.
    m_tasks = m_taskBook->search(m_lastTaskSearch, messages()).value_or(QList<TRegTareas>());
    showTaskRows();
}

// "Seguimiento": every task started by today.
void Tk9TareasRMAForm::openFollowUpSearch()
{
    showPage(Page::TaskList);
    // Only the end date changes; every other filter keeps whatever it holds.
    m_to->setDate(QDate::currentDate());
    searchTasks();
}

// "&Limpiar": the status filter keeps its value.
void Tk9TareasRMAForm::clearTaskFilters()
{
    // Dates, document, group, priority and order are reset, but the status combo is left alone.
    m_from->clear();
    m_to->clear();
    m_listDocument->clear();
    m_groupFilter->setCurrentIndex(-1);
    m_priorityFilter->setCurrentIndex(0);
    m_order->setCurrentIndex(0);
    m_tasks.clear();
    // Refreshed after the reset so that the placeholder text describes the cleared filters.
    m_lastTaskSearch = taskFilters();
    showTaskRows();
}

void Tk9TareasRMAForm::showTaskRows()
{
    // The list is rebuilt from m_tasks on every call.
    m_taskList->resetRows();
    if (m_tasks.isEmpty()) {
        // Item 0 is the row the delegate draws as the placeholder when it is the only row; its
        // text is built from the last search and today's date.
        m_taskList->item(0)->setData(kEmptyTextRole,
                                     scheduling::noTasksText(m_lastTaskSearch, QDate::currentDate()));
        return;
    }
    for (int i = 0; i < m_tasks.size(); ++i)
        m_taskList->appendRow(QString::number(i + 1));
    m_taskList->setCurrentRow(0);
}

// ERMA3: its button browses the documents still open; leaving it checks the code typed.
void Tk9TareasRMAForm::taskDocumentLookup(bool fromButton)
{
    // The shared watcher is passed so the lookup can work together with the leave check on the
    // same field.
    receptionLookup(m_listDocument, fromButton, m_listDocumentWatcher);
}

// ---- "DETALLE CONSULTA" -------------------------------------------------------------------

QWidget *Tk9TareasRMAForm::buildTaskPrintPanel()
{
    m_taskPrintPanel = panel(QStringLiteral("PanelDetalleConsulta"), this);
    auto *v = new QVBoxLayout(m_taskPrintPanel);
    QLabel *title = label(QStringLiteral("LDetalleConsulta"), QStringLiteral("DETALLE CONSULTA"), m_taskPrintPanel);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    v->addWidget(title);
    m_includeDetail = new QCheckBox(QStringLiteral("Incluir Detalle"), m_taskPrintPanel);
    m_includeDetail->setObjectName(QStringLiteral("CheckBIncluirDetalle"));
    v->addWidget(m_includeDetail);
    auto *row = new QHBoxLayout;
    QPushButton *accept = button(QStringLiteral("BAceptarDetalle"), QStringLiteral("&Aceptar"), m_taskPrintPanel);
    QPushButton *cancel = button(QStringLiteral("BCancelarDetalle"), QStringLiteral("&Cancelar"), m_taskPrintPanel);
    accept->setProperty("tag", 0);
    cancel->setProperty("tag", 1);
    row->addWidget(accept);
    row->addWidget(cancel);
    v->addLayout(row);
    connect(accept, &QPushButton::clicked, this, &Tk9TareasRMAForm::acceptTaskPrint);
    connect(cancel, &QPushButton::clicked, this, &Tk9TareasRMAForm::closeTaskPrint);
    return m_taskPrintPanel;
}

// An empty list only shows the no-rows message. Otherwise the pages, the navigation and the four
// main buttons are disabled while the panel is open, and closeTaskPrint enables exactly the same
// set again.
void Tk9TareasRMAForm::openTaskPrint()
{
    if (m_tasks.isEmpty()) {
        messages().inform(reports::kNoRows);
        return;
    }
    m_pages->setEnabled(false);
    setNavigationEnabled(false);
    for (QPushButton *b : {m_bBuscar, m_bLimpiar, m_bImprimir, m_bSalir})
        b->setEnabled(false);
    centreOver(m_taskPrintPanel, this);
    m_taskPrintPanel->show();
    m_includeDetail->setFocus();
}

void Tk9TareasRMAForm::acceptTaskPrint()
{
    // The report's filter texts are read from the widgets as they stand now, while its rows are
    // the m_tasks held from the last search.
    reports::TaskFilters filters;
    filters.rma = m_listDocument->text().trimmed();
    filters.status = filterText(m_statusFilter);
    filters.priority = filterText(m_priorityFilter);
    // The group list has no "Todas" entry, so any index of 0 or above is a real group name.
    filters.group = m_groupFilter->currentIndex() >= 0 ? m_groupFilter->currentText() : QString();
    filters.from = m_from->date();
    filters.to = m_to->date();
    // Group names only while the group filter can be used (there are groups).
    const QStringList groups = m_groupFilter->isEnabled() ? m_groups : QStringList();
    reports::ListCursor<TRegTareas> rows(m_tasks);
    reports::Tk9RTareasPen_Rep report(reports::ReportContext::current(QStringLiteral("Tareas Programadas"),
                                                                      QStringLiteral("Tareas Programadas")),
                                      filters, groups, m_includeDetail->isChecked(), rows);
    // Disabled while the report runs, so Accept cannot be pressed a second time.
    m_taskPrintPanel->setEnabled(false);
    // Printing happens only when the run ends as Done; any other outcome prints nothing, and the
    // panel still closes.
    const reports::ReportResult result = reports::runWithProgress(report, this, {.keepBands = false});
    if (result.outcome == reports::RunOutcome::Done)
        reports::printReport(result.output, this);
    m_taskPrintPanel->setEnabled(true);
    closeTaskPrint();
}

void Tk9TareasRMAForm::closeTaskPrint()
{
    // Also unticks "Incluir Detalle", so the next opening starts without detail, and returns focus
    // to Imprimir.
    m_taskPrintPanel->hide();
    m_includeDetail->setChecked(false);
    m_pages->setEnabled(true);
    setNavigationEnabled(true);
    for (QPushButton *b : {m_bBuscar, m_bLimpiar, m_bImprimir, m_bSalir})
        b->setEnabled(true);
    m_bImprimir->setFocus();
}

} // namespace k9
