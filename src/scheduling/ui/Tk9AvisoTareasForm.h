#pragma once

#include "controls/EForm.h"
#include "scheduling/Reminders.h"

#include <QDate>

#include <optional>

class QCheckBox;
class QHeaderView;
class QLabel;
class QPushButton;
class QTabBar;

namespace k9 {

class TVorelList;

// "Citas y Tareas Pendientes": the appointments and the open tasks due by today, shown after
// the log-in. Read-only: one list behind a tab per kind the options ask for, printed as shown.
// Creating it runs the searches (Reminders) on the flags of options(), which it clears for a
// search that finds nothing.
class Tk9AvisoTareasForm : public TEForm
{
    Q_OBJECT

public:
    // `today` defaults to the current date; `db` to the workspace's scheduling connection.
    explicit Tk9AvisoTareasForm(QWidget *parent = nullptr, const QDate &today = QDate(),
                                std::shared_ptr<Database> db = nullptr);
    ~Tk9AvisoTareasForm() override;

    const scheduling::Reminders &reminders() const { return m_reminders; }
    // What the window would show: a flag still set with rows behind it.
    bool pendingAppointments() const;
    bool pendingTasks() const;
    // The list shown now (none before the window was first shown).
    std::optional<scheduling::ReminderList> shownList() const { return m_shown; }

public slots:
    // "&Imprimir": the list shown, straight to the printer.
    void imprimir();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildTop();
    QWidget *buildBottom();
    void rebuildTabs();
    void tabChanged(int index);
    void showList(scheduling::ReminderList list);
    void widenDateColumns(scheduling::ReminderList list);
    void fitListPanel();

    QDate m_today;
    scheduling::Reminders m_reminders;
    std::optional<scheduling::ReminderList> m_shown;
    int m_currentTab = -1;
    bool m_rebuilding = false;

    QLabel *m_title = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_day = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    QWidget *m_listPanel = nullptr;
    QHeaderView *m_header = nullptr;
    TVorelList *m_list = nullptr;
    QTabBar *m_tabs = nullptr;
    QCheckBox *m_includeDetail = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace k9
