#pragma once

#include "controls/EForm.h"
#include "reception/SerialSearch.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace k9 {

class SerialResultsModel;
class TVorelEdit;

// What the serial search hands back to whoever opened it.
struct SerialSearchChoice
{
    QString serial;       // as the caller preset it when nothing was taken
    QString description;
    QString productCode;
    QString customerCode;
    bool fromHost = false;
    bool cancelled = true; // cleared when a row was taken
};

// "Busqueda de Seriales": finds a serial among the host suite's sold serials ("k9": the
// current period and, on request, the history periods "Desde"/"Hasta") or among the serials
// this module received, and hands the chosen row back. Created for one choice, shown
// modally; the caller reads choice() and writes what it needs into its own fields. The rules
// are those of searchSerials(); the window shows them.
class Tk9BusquedaSerialForm : public TEForm
{
    Q_OBJECT

public:
    explicit Tk9BusquedaSerialForm(QWidget *parent = nullptr, const SerialSearchDirs &dirs = {});
    ~Tk9BusquedaSerialForm() override;

    // The serial to look for at once when the window shows (nothing happens when empty).
    void setPresetSerial(const QString &serial);
    const SerialSearchChoice &choice() const { return m_choice; }
    const SerialRows &rows() const;

public slots:
    void buscar();     // "&Buscar"
    void insertar();   // "&Insertar", or a double click on a row

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void sourceChosen();
    void periodChecksChanged();
    void showRows(SerialRows rows);
    SerialCriteria criteria(bool *ok) const;

    SerialSearchDirs m_dirs;
    SerialSearchChoice m_choice;
    bool m_firstShow = true;

    TVorelEdit *m_serial = nullptr;
    QGroupBox *m_sourceGroup = nullptr;
    QRadioButton *m_k9 = nullptr;
    QRadioButton *m_module = nullptr;
    QCheckBox *m_current = nullptr;
    QCheckBox *m_history = nullptr;
    QGroupBox *m_historyGroup = nullptr;
    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QPushButton *m_buscar = nullptr;
    QPushButton *m_insertar = nullptr;
    QTableView *m_list = nullptr;
    SerialResultsModel *m_model = nullptr;
    QFrame *m_panel = nullptr;
    QLabel *m_count = nullptr;
    QProgressBar *m_meter = nullptr;
};

// Opens the search modally with `preset` and answers what was chosen.
SerialSearchChoice runSerialSearch(QWidget *owner, const QString &preset, const SerialSearchDirs &dirs = {});

} // namespace k9
