#pragma once

#include "controls/EForm.h"
#include "reception/ItemFormDesign.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"

#include <QPointer>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace k9 {

class TSelectOnRunTime;

// "Recursos del Usuario ": the item form designer. It works on its own item detail window in
// designer mode (never the one the receptions keep): the controls are selected, moved and resized
// there; here their properties are edited, the user-defined fields placed, free labels and group
// boxes added, added controls deleted and the layout saved. The rules are ItemFormDesign's.
//
// Both windows are shown side by side, not modally:
//
//     if (!Tk9ConfigCamposForm::current())
//         Tk9ConfigCamposForm::start(owner);
class Tk9ConfigCamposForm : public TEForm
{
    Q_OBJECT

public:
    // Works on `item` (set to designer mode here). Empty directories mean the workspace's DirRMA,
    // DirFormaConfig and DirFormaBackup.
    Tk9ConfigCamposForm(Tk9DetalleRecepcionForm *item, QWidget *parent = nullptr, const QString &rmaDir = QString(),
                        const QString &configDir = QString(), const QString &backupDir = QString());
    ~Tk9ConfigCamposForm() override;

    // The designer open now (showing or not); nullptr when none.
    static Tk9ConfigCamposForm *current();
    // Creates a new item detail window in designer mode and the designer on it, both owned by
    // `owner`, and shows them. Answers the designer.
    static Tk9ConfigCamposForm *start(QWidget *owner);
    // Frees the designer and its item window.
    static void dropCurrent();
    // Hands both windows to a new owner (they outlive the forms window), shown as they were.
    void adoptBy(QWidget *owner);

    Tk9DetalleRecepcionForm *itemWindow() const { return m_item; }
    TSelectOnRunTime *selector() const { return m_selector; }
    ItemFormDesign &design() { return m_design; }
    QComboBox *componentCombo() const { return m_components; }
    QTreeWidget *propertyTree() const { return m_tree; }
    QListWidget *fieldList() const { return m_fields; }
    QTabWidget *pages() const { return m_pages; }

    // Selects the control `name` of the item window, as choosing it in the component combo does.
    void selectComponent(const QString &name);
    // The node `text` of the property tree chosen: its editor shown with the control's value.
    bool chooseNode(const QString &text);
    // The editor's value set on the selected control (the apply button).
    void applyValue();
    // The editor in use: the number, the colour or choice combo, the text.
    QWidget *currentEditor() const;

    // "A" ("Incluir Etiqueta") and "Agrupar Componentes": arm the next click on the current page.
    void armLabel();
    void armGroupBox();
    int armedKind() const { return m_armed; }
    // A free label or group box named by the first free number, at `pos` of `parent`.
    QWidget *addFreeControl(int kind, QWidget *parent, const QPoint &pos);
    // Entry `index` of "Campos Disponibles" placed at `pos` of `parent` (a drop); nullptr when it
    // cannot be placed (and why was said).
    QWidget *placeField(int index, QWidget *parent, const QPoint &pos);
    // An entry of "Campos Disponibles" dragged onto the item window and dropped at `at` of
    // `target` (any of its widgets, an edit included).
    QWidget *dropField(QWidget *target, const QMimeData *dragged, const QPoint &at);
    // Where a drop at `pos` of the item window goes: the selected group box, else the current
    // page's area; `pos` mapped into it.
    QWidget *dropParent(QPoint *pos) const;

    // The page " Seleccione el tipo del campo " for entry `index`, and its two buttons.
    void openChoice(int index);
    void acceptChoice();
    void cancelChoice();
    bool isChoosing() const;

    void eliminar();
    bool grabar();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildPropertiesPage();
    QWidget *buildPresentationPage();
    QWidget *buildFieldsPage();
    QWidget *buildChoicePage();
    void connectItemWindow();
    void fillComponents();
    void fillFields();
    QWidget *controlAt(QWidget *clicked) const;
    bool beforeSelect(QWidget *control);
    void showSelected(QWidget *control);
    void showBackdrop(QWidget *control, int dy);
    void hideEditors();
    void setChoosing(bool choosing);
    void editItems();
    QWidget *currentPageArea() const;
    bool confirmItemClose();

    Tk9DetalleRecepcionForm *m_item; // nullptr once it is gone
    TSelectOnRunTime *m_selector = nullptr;
    ItemFormDesign m_design;
    QString m_configDir;
    QString m_backupDir;
    int m_armed = -1;
    int m_choiceIndex = -1;
    bool m_selecting = false;

    QComboBox *m_components = nullptr;
    QTabWidget *m_pages = nullptr;
    QTreeWidget *m_tree = nullptr;
    QFrame *m_editorPanel = nullptr;
    QSpinBox *m_number = nullptr;
    QComboBox *m_colors = nullptr;
    QComboBox *m_choices = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_apply = nullptr;
    QLineEdit *m_formTitle = nullptr;
    QComboBox *m_activePage = nullptr;
    QPushButton *m_labelButton = nullptr;
    QPushButton *m_groupButton = nullptr;
    QListWidget *m_fields = nullptr;
    QWidget *m_choicePage = nullptr;
    QButtonGroup *m_choiceButtons = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace k9
