#pragma once

#include "controls/EForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace k9 {

class TrackingSession;
class TVorelEdit;

// "Seguimiento RMA": the RMA's log, the operation's follow-up notes and the RMA's task in
// three tabs. Notes and task entries are only appended: "&Editar" opens an entry box under the
// text (on "Tarea" with the description `EDescrip`), "&Aceptar" hands it to the session,
// "&Cancelar" drops it. While an entry is open the tab cannot change and the window does not
// close. The rules are TrackingSession's; the window shows them.
//
// The caller opens the session, creates the window over it (the texts and the title come from
// the session) and may then retitle it and hide tabs before showing it modally.
class Tk9SeguimientoForm : public TEForm
{
    Q_OBJECT

public:
    enum Tab { LogTab = 0, TrackingTab = 1, TaskTab = 2 };
    // The lines an entry box takes.
    static constexpr int kMaxEntryLines = 250;

    explicit Tk9SeguimientoForm(TrackingSession &session, QWidget *parent = nullptr);
    ~Tk9SeguimientoForm() override;

    // ---- What callers may change before showing -------------------------------------------
    void setTitle(const QString &title);
    QString title() const;
    // Hides (or shows again) the tab; the first visible tab is shown.
    void setTabHidden(Tab tab, bool hidden);
    // The log alone (a document's log looked at from elsewhere).
    void showLogOnly();

    bool isEditing() const { return m_editingTab >= 0; }
    int currentTab() const;

public slots:
    // "&Editar" on the tab shown.
    void edit();
    // "&Aceptar" (1) and "&Cancelar" (2) of the entry.
    void endEdit(int tag);

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    QWidget *buildTextPage(QPlainTextEdit *&text, const QString &name);
    QPlainTextEdit *entryBox(const QString &name, QWidget *parent);
    void showTexts();
    void tabChanged(int index);
    void showFirstVisibleTab();
    void setEditing(int tab);
    void updateButtons();

    TrackingSession &m_session;
    int m_editingTab = -1;

    QLabel *m_title = nullptr;          // LTitulo
    QTabWidget *m_tabs = nullptr;       // PageControl
    QPlainTextEdit *m_log = nullptr;    // MLog
    QPlainTextEdit *m_tracking = nullptr; // MSeguimiento
    QPlainTextEdit *m_task = nullptr;   // MTarea
    QWidget *m_trackingEntry = nullptr;
    QPlainTextEdit *m_trackingNote = nullptr; // MDetalle
    QWidget *m_taskEntry = nullptr;
    TVorelEdit *m_description = nullptr;     // EDescrip
    QPlainTextEdit *m_taskNote = nullptr;    // MDetalleTarea

    QPushButton *m_bEditar = nullptr;
    QPushButton *m_bAceptar = nullptr;
    QPushButton *m_bCancelar = nullptr;
    QPushButton *m_bSalir = nullptr;
};

} // namespace k9
