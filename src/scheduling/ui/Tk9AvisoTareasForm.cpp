/*
 * Shows the appointments and tasks pending for one day in a fixed-size window. The constructor
 * builds the widgets and then runs the reminder searches for that day. Each time the window shows,
 * the date labels are set and the tab bar is rebuilt from the two option flags. Adding the first
 * tab fires tabChanged, which picks a list through listForTabChange and has showList refill the
 * header, title, picture and rows. A resize filter on the list panel keeps the list sized to whole
 * rows under the header, and printing picks its report from whichever picture is visible.
 */
#include "scheduling/ui/Tk9AvisoTareasForm.h"

#include "controls/ButtonGlyphs.h"
#include "controls/ListDrawing.h"
#include "controls/ListRowDelegate.h"
#include "controls/PrintTarget.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/ui/ReportOutputs.h"
#include "scheduling/SchedulingData.h"
#include "scheduling/ui/ScheduleImages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>

namespace k9 {

using namespace receptionui;
using scheduling::ReminderList;

namespace {

// fitListPanel computes the list's height as a multiple of this value, so it must match the height
// the delegate gives each row.
constexpr int kRowHeight = 18;

// Rows of the reminder lists: 18 pixels high whatever the font.
class FixedRowDelegate : public ListRowDelegate
{
public:
    using ListRowDelegate::ListRowDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Keeps the width the base delegate computes and overrides only the height.
        QSize size = ListRowDelegate::sizeHint(option, index);
        size.setHeight(kRowHeight);
        return size;
    }
};

// A cell never holds the tab that separates the cells of a row.
QString rowText(const QStringList &cells)
{
    QStringList clean;
    // For example, the cells "a\tb" and "c" become "a b\tc": a tab inside a cell turns into a
    // space, so the row still splits into exactly two cells.
    for (const QString &cell : cells)
        clean << QString(cell).replace(u'\t', u' ');
    return clean.join(u'\t');
}

} // namespace

// An invalid date falls back to the current date, and a null database falls back to
// openScheduling().
Tk9AvisoTareasForm::Tk9AvisoTareasForm(QWidget *parent, const QDate &today, std::shared_ptr<Database> db)
    : TEForm(parent),
      m_today(today.isValid() ? today : QDate::currentDate()),
      m_reminders(db ? std::move(db) : scheduling::openScheduling())
{
    setObjectName(QStringLiteral("k9AvisoTareasForm"));
    setWindowTitle(scheduling::kReminderCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    buildWindow();
    setFixedSize(694, 588);
    // The searches run once, here, for m_today. The list is filled from their results only later,
    // when the window shows and the first tab is added.
    m_reminders.load(m_today, options(), messages());
}

Tk9AvisoTareasForm::~Tk9AvisoTareasForm() = default;

bool Tk9AvisoTareasForm::pendingAppointments() const
{
    // True only when the option flag is set and the search found rows. Either one alone is not
    // enough.
    return options().FC_AVISOCITAS && !m_reminders.appointments().isEmpty();
}

bool Tk9AvisoTareasForm::pendingTasks() const
{
    return options().FC_AVISOTAREA && !m_reminders.tasks().isEmpty();
}

void Tk9AvisoTareasForm::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTop());

    // The header and the list sit in a panel that shows whole rows only (fitListPanel).
    m_listPanel = new QWidget(this);
    m_listPanel->setObjectName(QStringLiteral("PanelLista"));
    // The header starts with the appointment columns; showList replaces its titles and widths
    // whenever a list is shown.
    const scheduling::ReminderColumns columns = scheduling::reminderColumns(ReminderList::Appointments);
    m_list = headedList(QStringLiteral("ListaCitaConsulta"), columns.titles, columns.widths, &m_header, m_listPanel);
    m_header->setObjectName(QStringLiteral("HeaderCitasConsulta"));
    // Without stretching, the last column keeps its given width, so the pixels widenDateColumns
    // moves between columns leave the row's total width unchanged.
    m_header->setStretchLastSection(false);
    auto *delegate = new FixedRowDelegate(m_list);
    delegate->setHeader(m_header);
    m_list->setItemDelegate(delegate);
    // The lists are read-only, so rows cannot be selected.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // The header and list are placed by hand, not by a layout, so each resize of the panel must
    // re-run fitListPanel through eventFilter.
    m_listPanel->installEventFilter(this);
    layout->addWidget(m_listPanel, 1);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabSet"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    // Every list change goes through this signal, including the one fired when rebuildTabs adds
    // the first tab.
    connect(m_tabs, &QTabBar::currentChanged, this, &Tk9AvisoTareasForm::tabChanged);
    layout->addWidget(m_tabs);
    layout->addWidget(buildBottom());
}

QWidget *Tk9AvisoTareasForm::buildTop()
{
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelTitulo"));
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(8, 6, 8, 6);
    // Both pictures stand at the same place; the one visible tells which list is shown.
    auto *images = new QWidget(top);
    images->setFixedSize(32, 32);
    // Both pictures share one 32x32 spot. imprimir reads which one is hidden to choose the report,
    // so showList must keep exactly one of them visible.
    m_image1 = label(QStringLiteral("Imagen1"), QString(), images);
    m_image1->setPixmap(appointmentImage(32));
    m_image1->setGeometry(0, 0, 32, 32);
    m_image2 = label(QStringLiteral("Imagen2"), QString(), images);
    m_image2->setPixmap(taskImage(32));
    m_image2->setGeometry(0, 0, 32, 32);
    // The appointment picture shows until a task list is chosen.
    m_image2->hide();
    row->addWidget(images);
    m_title = label(QStringLiteral("LabelTitulo"), scheduling::kAppointmentsTitle, top);
    QFont large = m_title->font();
    large.setPointSize(16);
    large.setBold(true);
    m_title->setFont(large);
    row->addWidget(m_title, 1);
    auto *right = new QVBoxLayout;
    m_date = label(QStringLiteral("LFecha"), QString(), top);
    m_day = label(QStringLiteral("LDia"), QString(), top);
    m_count = label(QStringLiteral("LCantidad"), QString(), top);
    right->addWidget(m_date);
    right->addWidget(m_day);
    right->addWidget(m_count);
    row->addLayout(right);
    return top;
}

QWidget *Tk9AvisoTareasForm::buildBottom()
{
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBotones"));
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(8, 6, 8, 6);
    m_includeDetail = new QCheckBox(QStringLiteral("Incluir Detalle"), bottom);
    m_includeDetail->setObjectName(QStringLiteral("CBIncluirDetalle"));
    // Shown only while the task list is up; its state decides whether the tasks report includes
    // detail.
    m_includeDetail->hide();
    row->addWidget(m_includeDetail);
    row->addStretch(1);
    m_print = button(QStringLiteral("BImprimir004"), QStringLiteral("&Imprimir"), bottom);
    m_exit = button(QStringLiteral("BSalir016"), QStringLiteral("&Salir"), bottom);
    row->addWidget(m_print);
    row->addWidget(m_exit);
    connect(m_print, &QPushButton::clicked, this, &Tk9AvisoTareasForm::imprimir);
    // Salir rejects the dialog, closing it without a result.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    return bottom;
}

void Tk9AvisoTareasForm::showEvent(QShowEvent *event)
{
    TEForm::showEvent(event);
    // The button keeps its name, whose number is the delete glyph elsewhere: it shows the printer.
    m_print->setIcon(buttonGlyph(7));
    m_date->setText(scheduling::reminderDateText(m_today));
    m_day->setText(scheduling::reminderDayText(m_today));
    // The tabs are rebuilt on every show, so flags that changed since the last show take effect;
    // fitListPanel then sizes the list for the window.
    rebuildTabs();
    fitListPanel();
}

void Tk9AvisoTareasForm::rebuildTabs()
{
    // Removing tabs can emit currentChanged; the flag makes tabChanged ignore those signals, so no
    // list is shown for a tab that is going away.
    m_rebuilding = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_rebuilding = false;
    // With the index reset to -1, listForTabChange sees the first added tab as a change from no
    // tab at all.
    m_currentTab = -1;
    // Adding the first tab selects it, which fills the list as a tab change does.
    for (const QString &tab : scheduling::reminderTabs(options().FC_AVISOCITAS, options().FC_AVISOTAREA))
        m_tabs->addTab(tab);
}

void Tk9AvisoTareasForm::tabChanged(int index)
{
    // While rebuilding, m_currentTab is left untouched as well.
    if (m_rebuilding)
        return;
    const int leaving = m_currentTab;
    m_currentTab = index;
    // When listForTabChange returns no list, the rows stay as they are, but the count line below
    // is still refreshed.
    if (const auto list = scheduling::listForTabChange(leaving, options().FC_AVISOCITAS, options().FC_AVISOTAREA))
        showList(*list);
    // An index of -1 (an empty tab bar) leaves the count label and the list's enabled state
    // unchanged.
    if (index >= 0) {
        m_count->setText(scheduling::reminderCountText(m_tabs->tabText(index), m_list->rowCountOwn()));
        // A list with no rows is disabled.
        m_list->setEnabled(m_list->hasRows());
    }
}

void Tk9AvisoTareasForm::showList(ReminderList list)
{
    // shownList() reports this value.
    m_shown = list;
    const bool appointments = list == ReminderList::Appointments;
    const scheduling::ReminderColumns columns = scheduling::reminderColumns(list);
    // Titles are replaced only when the header's model is a QStandardItemModel; the widths below
    // are applied either way.
    if (auto *model = qobject_cast<QStandardItemModel *>(m_header->model()))
        model->setHorizontalHeaderLabels(columns.titles);
    // Widths are reset from the column table first, so widenDateColumns always starts from the
    // table's widths rather than from a previous widening.
    for (int i = 0; i < columns.widths.size(); ++i)
        m_header->resizeSection(i, columns.widths[i]);
    widenDateColumns(list);
    m_includeDetail->setVisible(!appointments);
    m_image1->setVisible(appointments);
    m_image2->setVisible(!appointments);
    m_title->setText(scheduling::reminderTitle(list));

    // The old rows are cleared before the new ones are appended.
    m_list->resetRows();
    if (appointments) {
        for (const TRegCitas &row : m_reminders.appointments())
            m_list->appendRow(rowText(scheduling::pendingAppointmentCells(row)));
    } else {
        for (const TRegTareas &row : m_reminders.tasks())
            m_list->appendRow(rowText(scheduling::pendingTaskCells(row)));
    }
    m_list->viewport()->update();
}

// A date shows whole in the font the list has here: a date column too narrow for it takes the
// pixels it lacks from the description column, so that the rows keep their width.
void Tk9AvisoTareasForm::widenDateColumns(ReminderList list)
{
    const bool appointments = list == ReminderList::Appointments;
    // Appointments have one date column (1) and take pixels from column 2; tasks have two date
    // columns (0 and 1) and take from column 4, which may therefore shrink twice.
    const QList<int> dates = appointments ? QList<int>{1} : QList<int>{0, 1};
    const int description = appointments ? 2 : 4;
    // A little room after it, so that the date does not touch the column's line.
    const int needed = wholeCellWidth(QFontMetrics(m_list->font()), formatDate(m_today), false) + 4;
    for (int section : dates) {
        // For example, if needed is 70 and the date column is 60, then lacking is 10: the date
        // column becomes 70 and the description column loses 10.
        const int lacking = needed - m_header->sectionSize(section);
        if (lacking <= 0)
            continue;
        m_header->resizeSection(section, needed);
        m_header->resizeSection(description, m_header->sectionSize(description) - lacking);
    }
}

bool Tk9AvisoTareasForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only resize events of the panel are acted on; every event still goes on to the base filter.
    if (watched == m_listPanel && event->type() == QEvent::Resize)
        fitListPanel();
    return TEForm::eventFilter(watched, event);
}

// The header over the list, and the list as tall as its whole rows: what is left of the panel
// below it stays empty, as the button panel's edge.
void Tk9AvisoTareasForm::fitListPanel()
{
    const int width = m_listPanel->width();
    const int headerHeight = m_header->height();
    m_header->setGeometry(0, 0, width, headerHeight);
    const int frame = 2 * m_list->frameWidth();
    const int room = m_listPanel->height() - headerHeight - frame;
    // Example: a panel 300 high, a header 20 high and a frame width of 1 give frame 2 and room
    // 278. That makes 15 rows, so the list is 272 high and 8 pixels stay empty. qMax keeps at
    // least one row when the panel is shorter than that.
    const int rows = qMax(1, room / kRowHeight);
    m_list->setGeometry(0, headerHeight, width, rows * kRowHeight + frame);
}

void Tk9AvisoTareasForm::imprimir()
{
    std::unique_ptr<reports::ReportLayout> report;
    // The report follows the visible picture, and its flag must still be set; if neither case
    // holds, nothing is printed.
    if (!m_image1->isHidden() && options().FC_AVISOCITAS) {
        report = scheduling::pendingAppointmentsReport(m_reminders.appointments(), m_today,
                                                       scheduling::pendingReportContext(ReminderList::Appointments),
                                                       messages());
    } else if (!m_image2->isHidden() && options().FC_AVISOTAREA) {
        report = scheduling::pendingTasksReport(m_reminders.tasks(), m_reminders.groups(),
                                                m_includeDetail->isChecked(), m_today,
                                                scheduling::pendingReportContext(ReminderList::Tasks));
    }
    if (!report)
        return;
    // Straight to the printer: no preview and no printer dialog.
    const reports::ReportResult result = reports::runWithProgress(*report, this, {.keepBands = false});
    // Any outcome other than Done ends without printing and without a message.
    if (result.outcome != reports::RunOutcome::Done)
        return;
    const PrintTarget target = PrintTarget::direct(result.output.caption);
    // A failed print is logged with the report's caption and reported to the user as a band error.
    if (Status s = reports::printOnTarget(result.output, target); !s) {
        qWarning("%s: %s", qPrintable(result.output.caption), qPrintable(s.message()));
        messages().error(reports::kBandError);
    }
}

} // namespace k9
