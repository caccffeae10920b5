#pragma once

#include "config/ModuleConfiguration.h"
#include "config/ui/TSelecDirForm.h"

#include <QPointer>
#include <QSet>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace k9 {

class BrowserRunner;
class LookupCombo;
class TVorelEdit;
class TVorelNumberEdit;

// "Archivo de Configuración": the counters, the reception rules, the service defaults, the
// item-form directories, the reminders, the petty-cash box and the revision item. Two
// states: read (controls cleared, tabs disabled) and modifying (the stored record shown).
// The rules live in ModuleConfiguration; the window shows and collects the values.
class Tk9ConfigRMAForm : public TEForm
{
    Q_OBJECT

public:
    enum Tag { CancelTag = 0, ExitTag = 3 };

    // Empty directories stand for the workspace's.
    explicit Tk9ConfigRMAForm(QWidget *parent = nullptr, const QString &rmaDir = QString(),
                              const QString &dataDir = QString(), const QString &historyDir = QString());
    ~Tk9ConfigRMAForm() override;

    // The display of the lookup browser (the browser window when none is given).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }
    bool isModifying() const { return m_modifying; }
    TSelecDirForm *directoryPicker() const { return m_picker; }

public slots:
    void modificar();
    void grabar();
    // Cancel (tag 0) and Exit (tag 3), the handler of both buttons and both menu items.
    void cancelOrExit(int tag);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommands();
    QWidget *buildReceptionPage();
    QWidget *buildServicePage();
    QWidget *buildDirectoriesPage();
    void watchChoice(QComboBox *combo, ConfigChoice choice);
    void setModifying(bool modifying);
    void clearWindow();
    void prepareLookups();
    void showValues();
    ConfigurationValues typedValues() const;
    void browse(int tag);
    void formDirectoryLeft();
    void revisionLookup(bool fromButton);
    void counterLeft(ConfigCounter counter, TVorelNumberEdit *field);

    ModuleConfiguration m_config;
    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;
    QPointer<TSelecDirForm> m_picker;
    bool m_modifying = false;
    QSet<ConfigChoice> m_touched;

    QTabWidget *m_tabs = nullptr;
    QToolButton *m_modifyButton = nullptr;
    QList<QWidget *> m_saveCancel; // Save and Cancel: buttons and menu items
    QList<QAction *> m_saveCancelItems;
    QAction *m_modifyItem = nullptr;

    std::array<TVorelNumberEdit *, kConfigCounterCount> m_counters{};
    TVorelNumberEdit *m_minimum = nullptr;
    QCheckBox *m_skipMinimum = nullptr;
    QCheckBox *m_historySearch = nullptr;
    QGroupBox *m_historyGroup = nullptr;
    QCheckBox *m_confirmSearch = nullptr;
    QSpinBox *m_periodCount = nullptr;
    QComboBox *m_fromPeriod = nullptr;
    std::array<QCheckBox *, 5> m_mandatory{};
    QSpinBox *m_days = nullptr;
    LookupCombo *m_warehouse = nullptr;
    QComboBox *m_price = nullptr;
    TVorelNumberEdit *m_percentage = nullptr;
    QCheckBox *m_changePrices = nullptr;
    QCheckBox *m_showAppointments = nullptr;
    TVorelEdit *m_formDir = nullptr;
    TVorelEdit *m_backupDir = nullptr;
    QCheckBox *m_taskReminder = nullptr;
    QCheckBox *m_appointmentReminder = nullptr;
    LookupCombo *m_pettyCash = nullptr;
    TVorelEdit *m_revisionItem = nullptr;
    QLabel *m_revisionLabel = nullptr;
};

} // namespace k9
