/*
 * Runs a modeless designer next to a Tk9DetalleRecepcionForm (the "item window") that is in
 * designer mode. A TSelectOnRunTime on the item window reports clicks. controlAt turns a click
 * into a component, beforeSelect moves the gray backdrop shapes, and showSelected fills the
 * property tree; chooseNode shows one editor and applyValue writes its value back. An
 * application-wide event filter catches fields dragged from "Campos Disponibles" (placeField,
 * dropField) and the Enter keys. The "A" and "[ ]" buttons arm a free label or group box that is
 * placed with the next background press. ItemFormDesign holds the fields, the changed flag and the
 * save; a static QPointer remembers the last designer built.
 */
#include "reception/ui/Tk9ConfigCamposForm.h"

#include "core/Messages.h"
#include "data/Workspace.h"
#include "reception/LayoutFile.h"
#include "reception/ui/ItemFormLayout.h"
#include "reception/ui/KeptItemDetail.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reception/ui/TSelectOnRunTime.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "reception/ui/Tk9ElementosForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace k9 {

using namespace receptionui;

namespace {

// A field dragged from "Campos Disponibles": its entry's index.
const QString kFieldMime = QStringLiteral("application/x-k9rma-campo");
// Size in pixels of the gray backdrop placed behind a new field, which is also the size given to
// the new field's control, except for memos.
constexpr int kBackdropWidth = 121;
constexpr int kBackdropHeight = 21;

// A function-local static; the QPointer clears itself when the designer is destroyed, so current()
// then returns null.
QPointer<Tk9ConfigCamposForm> &currentDesigner()
{
    static QPointer<Tk9ConfigCamposForm> designer;
    return designer;
}

// Controls that stand on a gray backdrop shape: the edits, combo boxes and memos.
bool hasBackdrop(int kind)
{
    // Exactly these five kinds get a backdrop in placeField.
    return kind == ControlKind::Edit || kind == ControlKind::NumberEdit || kind == ControlKind::DateEdit
           || kind == ControlKind::ComboBox || kind == ControlKind::Memo;
}

// Components the combo does not list.
bool isListedClass(const QString &className)
{
    // Compared with itemlayout::className; components of these classes are left out of the
    // components combo.
    static const QStringList excluded{
        QStringLiteral("TShape"),         QStringLiteral("TBevel"),        QStringLiteral("TPanel"),
        QStringLiteral("TPageControl"),   QStringLiteral("TScrollBox"),    QStringLiteral("TOvcController"),
        QStringLiteral("TPrintDialog"),   QStringLiteral("TAction"),       QStringLiteral("TBitBtn"),
        QStringLiteral("TStatusBar"),     QStringLiteral("TTabSheet"),     QStringLiteral("THeaderControl"),
        QStringLiteral("TActionList"),    QStringLiteral("TVorelList"),    QStringLiteral("TSaveComps"),
        QStringLiteral("TSelectOnRunTime"),
    };
    return !excluded.contains(className);
}

// The list of "Campos Disponibles": its entries drag as their index.
class FieldList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {kFieldMime}; }
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        auto *mime = new QMimeData;
        // The drag carries the row of the first dragged entry as decimal text, or "-1" for an
        // empty drag; dropField reads it back with toInt.
        mime->setData(kFieldMime, QByteArray::number(items.isEmpty() ? -1 : row(items.first())));
        return mime;
    }
};

} // namespace

// An empty configuration or backup directory falls back to the workspace path.
Tk9ConfigCamposForm::Tk9ConfigCamposForm(Tk9DetalleRecepcionForm *item, QWidget *parent, const QString &rmaDir,
                                         const QString &configDir, const QString &backupDir)
    : TEForm(parent)
    , m_item(item)
    , m_design(rmaDir)
    , m_configDir(configDir.isEmpty() ? paths().DirFormaConfig : configDir)
    , m_backupDir(backupDir.isEmpty() ? paths().DirFormaBackup : backupDir)
{
    setObjectName(QStringLiteral("k9ConfigCamposForm"));
    setWindowTitle(QStringLiteral("Recursos del Usuario "));
    setModal(false);
    buildWindow();
    // The design is loaded before fillFields because the field list is built from m_design.
    m_design.load();
    fillFields();
    connectItemWindow();
    fillComponents();
    // Each new designer replaces the one current() returns.
    currentDesigner() = this;
}

Tk9ConfigCamposForm::~Tk9ConfigCamposForm()
{
    // Removes the application-wide filter installed in connectItemWindow. The selector is switched
    // off only if it still exists, since it is deleted along with the item window.
    qApp->removeEventFilter(this);
    if (m_selector)
        m_selector->SetActive(false);
}

Tk9ConfigCamposForm *Tk9ConfigCamposForm::current()
{
    return currentDesigner();
}

Tk9ConfigCamposForm *Tk9ConfigCamposForm::start(QWidget *owner)
{
    // Both windows are modeless and delete themselves when closed.
    auto *item = new Tk9DetalleRecepcionForm(owner);
    item->setAttribute(Qt::WA_DeleteOnClose);
    item->setModal(false);
    auto *designer = new Tk9ConfigCamposForm(item, owner);
    designer->setAttribute(Qt::WA_DeleteOnClose);
    // Side by side where the screen has room: the item window at the left, the designer beside it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // For example, an item window 600 px wide and a designer 420 px wide on a screen 1920 px
        // wide starting at 0 give width 1028 and left 446; the designer goes at min(446 + 600 + 8,
        // 1919 - 420) = 1054, level with the item window.
        const int width = item->width() + designer->width() + 8;
        const int left = room.left() + std::max(0, (room.width() - width) / 2);
        item->move(left, room.top() + std::max(0, (room.height() - item->height()) / 2));
        designer->move(std::min(left + item->width() + 8, room.right() - designer->width()), item->y());
    }
    item->show();
    designer->show();
    return designer;
}

void Tk9ConfigCamposForm::dropCurrent()
{
    Tk9ConfigCamposForm *designer = currentDesigner();
    if (!designer)
        return;
    // The item window goes first: its destroyed signal clears m_item, and the selector that is its
    // child goes with it, clearing m_selector.
    delete designer->m_item;
    delete designer;
}

void Tk9ConfigCamposForm::adoptBy(QWidget *owner)
{
    // setParent leaves a widget hidden, so each window keeps its position and is shown again if it
    // was visible before.
    for (QWidget *w : {static_cast<QWidget *>(m_item), static_cast<QWidget *>(this)}) {
        if (!w)
            continue;
        const bool shown = w->isVisible();
        const QPoint at = w->pos();
        w->setParent(owner, w->windowFlags());
        w->move(at);
        if (shown)
            w->show();
    }
}

void Tk9ConfigCamposForm::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Componentes :"), this));
    m_components = new QComboBox(this);
    m_components->setObjectName(QStringLiteral("CBComponentes"));
    m_components->setMinimumContentsLength(24);
    top->addWidget(m_components, 1);
    root->addLayout(top);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildPropertiesPage(), QStringLiteral("Propiedades"));
    m_pages->addTab(buildPresentationPage(), QStringLiteral("Presentación"));
    m_pages->addTab(buildFieldsPage(), QStringLiteral("Campos Disponibles"));
    m_pages->addTab(buildChoicePage(), QStringLiteral(" Seleccione el tipo del campo "));
    // The choice tab stays hidden until openChoice, and its visibility is what isChoosing tests.
    m_pages->setTabVisible(3, false);
    root->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    m_delete = button(QStringLiteral("BEliminar"), QStringLiteral("&Eliminar"), this);
    m_save = button(QStringLiteral("BGrabar"), QStringLiteral("&Grabar"), this);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    root->addLayout(buttons);
    connect(m_delete, &QPushButton::clicked, this, &Tk9ConfigCamposForm::eliminar);
    connect(m_save, &QPushButton::clicked, this, &Tk9ConfigCamposForm::grabar);
    // selectComponent returns early while m_selecting is set.
    connect(m_components, &QComboBox::textActivated, this, &Tk9ConfigCamposForm::selectComponent);
    resize(420, 480);
}

QWidget *Tk9ConfigCamposForm::buildPropertiesPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    box->addWidget(m_tree, 1);

    m_editorPanel = new QFrame(page);
    m_editorPanel->setObjectName(QStringLiteral("PanelEditor"));
    auto *editors = new QHBoxLayout(m_editorPanel);
    editors->setContentsMargins(0, 0, 0, 0);
    m_number = new QSpinBox(m_editorPanel);
    m_number->setObjectName(QStringLiteral("SpinValor"));
    m_number->setRange(0, 1000000);
    m_colors = new QComboBox(m_editorPanel);
    m_colors->setObjectName(QStringLiteral("CBColores"));
    m_colors->addItems(editorChoices(PropertyEditor::Color));
    m_choices = new QComboBox(m_editorPanel);
    m_choices->setObjectName(QStringLiteral("CBOpciones"));
    m_text = new QLineEdit(m_editorPanel);
    m_text->setObjectName(QStringLiteral("ETexto"));
    for (QWidget *w : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_colors),
                       static_cast<QWidget *>(m_choices), static_cast<QWidget *>(m_text)})
        editors->addWidget(w, 1);
    m_apply = button(QStringLiteral("BAplicar"), QStringLiteral("Aplicar"), m_editorPanel);
    editors->addWidget(m_apply);
    box->addWidget(m_editorPanel);
    // Every editor starts hidden; chooseNode shows only the one the chosen property needs.
    hideEditors();
    connect(m_apply, &QPushButton::clicked, this, &Tk9ConfigCamposForm::applyValue);
    // A null item, as when the tree is cleared, is skipped.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (node)
            chooseNode(node->text(0));
    });
    return page;
}

QWidget *Tk9ConfigCamposForm::buildPresentationPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Titulo Forma"), page), 0, 0);
    m_formTitle = new QLineEdit(page);
    m_formTitle->setObjectName(QStringLiteral("ETituloForma"));
    m_formTitle->setReadOnly(true);
    grid->addWidget(m_formTitle, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pagina Activa :"), page), 1, 0);
    m_activePage = new QComboBox(page);
    m_activePage->setObjectName(QStringLiteral("CBPaginaActiva"));
    m_activePage->addItems({QStringLiteral("1"), QStringLiteral("2")});
    grid->addWidget(m_activePage, 1, 1);
    auto *various = new QGroupBox(QStringLiteral("Varios"), page);
    auto *row = new QHBoxLayout(various);
    m_labelButton = button(QStringLiteral("BIncluirEtiqueta"), QStringLiteral("A"), various);
    m_labelButton->setToolTip(QStringLiteral("Incluir Etiqueta"));
    m_groupButton = button(QStringLiteral("BAgrupar"), QStringLiteral("[ ]"), various);
    m_groupButton->setToolTip(QStringLiteral("Agrupar Componentes"));
    for (QPushButton *b : {m_labelButton, m_groupButton}) {
        b->setCheckable(true);
        row->addWidget(b);
    }
    row->addStretch(1);
    grid->addWidget(various, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    connect(m_labelButton, &QPushButton::clicked, this, &Tk9ConfigCamposForm::armLabel);
    connect(m_groupButton, &QPushButton::clicked, this, &Tk9ConfigCamposForm::armGroupBox);
    // Changing the page combo switches the item window to the page with the same index.
    connect(m_activePage, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_item && index >= 0)
            m_item->pages()->setCurrentIndex(index);
    });
    return page;
}

QWidget *Tk9ConfigCamposForm::buildFieldsPage()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    m_fields = new FieldList(page);
    m_fields->setObjectName(QStringLiteral("ListCampos"));
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    box->addWidget(m_fields, 1);
    connect(m_fields, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *entry) { openChoice(m_fields->row(entry)); });
    return page;
}

QWidget *Tk9ConfigCamposForm::buildChoicePage()
{
    m_choicePage = new QWidget;
    auto *box = new QVBoxLayout(m_choicePage);
    auto *group = new QGroupBox(QStringLiteral(" Seleccione el tipo del campo "), m_choicePage);
    group->setObjectName(QStringLiteral("RGTipoCampo"));
    // This layout holds the radio buttons; openChoice finds it through the button group's parent.
    new QVBoxLayout(group);
    m_choiceButtons = new QButtonGroup(group);
    box->addWidget(group);
    box->addStretch(1);
    auto *buttons = new QHBoxLayout;
    auto *accept = button(QStringLiteral("BAceptarTipo"), QStringLiteral("&Aceptar"), m_choicePage);
    auto *cancel = button(QStringLiteral("BCancelarTipo"), QStringLiteral("&Cancelar"), m_choicePage);
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    connect(accept, &QPushButton::clicked, this, &Tk9ConfigCamposForm::acceptChoice);
    connect(cancel, &QPushButton::clicked, this, &Tk9ConfigCamposForm::cancelChoice);
    return m_choicePage;
}

void Tk9ConfigCamposForm::connectItemWindow()
{
    if (!m_item)
        return;
    // Once the item window is gone, m_item is null, and the methods here check it before use.
    connect(m_item, &QObject::destroyed, this, [this] { m_item = nullptr; });
    m_item->setDesignerMode(true);
    // The item window asks confirmItemClose before it closes.
    m_item->setCloseCheck([this] { return confirmItemClose(); });
    m_item->setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // Drops are taken wherever they land on the item window, an edit included.
    qApp->installEventFilter(this);
    m_formTitle->setText(m_item->windowTitle());
    // The selector is a child of the item window, so it is deleted with it and its destroyed
    // signal clears m_selector.
    m_selector = new TSelectOnRunTime(m_item); // goes with the item window
    connect(m_selector, &QObject::destroyed, this, [this] { m_selector = nullptr; });
    m_selector->controlOf = [this](QWidget *clicked) { return controlAt(clicked); };
    m_selector->beforeSelect = [this](QWidget *control) { return beforeSelect(control); };
    connect(m_selector, &TSelectOnRunTime::clicked, this, &Tk9ConfigCamposForm::showSelected);
    connect(m_selector, &TSelectOnRunTime::changed, this, [this] { m_design.setChanged(true); });
    // A background press places the armed control only when the press, mapped from the pressed
    // widget into item coordinates and then into the current page area, falls inside that area.
    connect(m_selector, &TSelectOnRunTime::backgroundPressed, this, [this](QWidget *widget, const QPoint &pos) {
        QWidget *area = currentPageArea();
        if (m_armed < 0 || !area || !m_item)
            return;
        const QPoint at = area->mapFrom(m_item, widget->mapTo(m_item, pos));
        if (area->rect().contains(at))
            addFreeControl(m_armed, area, at);
    });
    m_selector->SetActive(true);
    // When the item window finishes, the selector is switched off and the designer closes with it.
    connect(m_item, &QDialog::finished, this, [this] {
        if (m_selector)
            m_selector->SetActive(false);
        close();
    });
}

void Tk9ConfigCamposForm::fillComponents()
{
    m_components->clear();
    if (!m_item)
        return;
    QStringList names;
    for (QWidget *w : itemlayout::components(m_item)) {
        if (isListedClass(itemlayout::className(w)))
            names << w->objectName();
    }
    // Sorted without regard to case; nothing is current, so the first pick of an item still emits
    // textActivated.
    names.sort(Qt::CaseInsensitive);
    m_components->addItems(names);
    m_components->setCurrentIndex(-1);
}

void Tk9ConfigCamposForm::fillFields()
{
    m_fields->clear();
    // The list row equals the field index, which the drag data and openChoice rely on.
    for (int i = 0; i < m_design.fields().size(); ++i)
        m_fields->addItem(m_design.listText(i));
}

// The component a click on `clicked` is for: the nearest one that sits on a page.
QWidget *Tk9ConfigCamposForm::controlAt(QWidget *clicked) const
{
    // Nothing can be selected on the item window while the type choice is open.
    if (!m_item || isChoosing())
        return nullptr;
    const QList<QWidget *> all = itemlayout::components(m_item);
    QList<QWidget *> areas;
    for (const char *page : {"ScrollBox1", "ScrollBox2"})
        if (QWidget *area = itemlayout::containerOf(itemlayout::named(m_item, QString::fromLatin1(page))))
            areas << area;
    // Walks up from the widget that was clicked. Reaching a page area first means empty page
    // space, so null is returned; the first component found inside a page area is the answer, so a
    // click on an edit's inner child selects the edit.
    for (QWidget *w = clicked; w && w != m_item; w = w->parentWidget()) {
        if (areas.contains(w))
            return nullptr;
        if (all.contains(w) && std::any_of(areas.begin(), areas.end(), [w](QWidget *a) { return a->isAncestorOf(w); }))
            return w;
    }
    return nullptr;
}

// The control left gets its backdrop back; the one selected loses it while selected.
bool Tk9ConfigCamposForm::beforeSelect(QWidget *control)
{
    // The control that was selected before gets its backdrop back, 5 px down for a memo and 4 px
    // for anything else; selection is never refused.
    if (QWidget *left = m_selector->SelectControl(); left && left != control)
        showBackdrop(left, itemlayout::kindOf(left) == ControlKind::Memo ? 5 : 4);
    if (QWidget *shape = itemlayout::named(m_item, backdropName(control->objectName())))
        shape->hide();
    return true;
}

void Tk9ConfigCamposForm::showBackdrop(QWidget *control, int dy)
{
    if (!m_item || !control)
        return;
    QWidget *shape = itemlayout::named(m_item, backdropName(control->objectName()));
    if (!shape || shape == control)
        return;
    // The backdrop sits 4 px to the right and dy px below the control, is the same size, and is
    // stacked under it.
    shape->setGeometry(control->x() + 4, control->y() + dy, control->width(), control->height());
    shape->show();
    shape->stackUnder(control);
}

void Tk9ConfigCamposForm::showSelected(QWidget *control)
{
    // The flag is raised around the combo update so that selectComponent ignores this change.
    m_selecting = true;
    m_components->setCurrentIndex(m_components->findText(control->objectName()));
    m_selecting = false;
    m_tree->clear();
    // The tree is rebuilt from the nodes of the control's kind, with no node current and every
    // editor hidden.
    for (const PropertyNode &node : propertyNodes(itemlayout::kindOf(control)))
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{node.text}));
    m_tree->setCurrentItem(nullptr);
    hideEditors();
    // Switches to "Propiedades" unless the type choice is open.
    if (!isChoosing())
        m_pages->setCurrentIndex(0);
}

void Tk9ConfigCamposForm::selectComponent(const QString &name)
{
    QWidget *control = m_item ? itemlayout::named(m_item, name) : nullptr;
    // Unknown names, the item window itself and calls made during showSelected are ignored.
    if (!control || control == m_item || m_selecting)
        return;
    if (!beforeSelect(control))
        return;
    m_selector->SetSelectControl(control);
    showSelected(control);
}

void Tk9ConfigCamposForm::hideEditors()
{
    for (QWidget *w : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_colors),
                       static_cast<QWidget *>(m_choices), static_cast<QWidget *>(m_text),
                       static_cast<QWidget *>(m_apply)})
        w->hide();
}

QWidget *Tk9ConfigCamposForm::currentEditor() const
{
    // isHidden tests the widget's own hidden flag, so this works even while the "Propiedades" page
    // is not on screen.
    for (QWidget *w : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_colors),
                       static_cast<QWidget *>(m_choices), static_cast<QWidget *>(m_text)})
        if (!w->isHidden())
            return w;
    return nullptr;
}

bool Tk9ConfigCamposForm::chooseNode(const QString &text)
{
    QWidget *control = m_selector ? m_selector->SelectControl() : nullptr;
    hideEditors();
    if (!control)
        return false;
    const std::optional<PropertyNode> node = propertyNode(itemlayout::kindOf(control), text);
    if (!node)
        return false;
    // Signals are blocked so that setting the current item does not run chooseNode again.
    if (QList<QTreeWidgetItem *> found = m_tree->findItems(text, Qt::MatchExactly); !found.isEmpty()) {
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(found.first());
    }
    // The chosen node's text is stored on the tree, and applyValue reads it back from there.
    m_tree->setProperty("node", text);
    const QVariant value = itemlayout::readProperty(control, node->property);
    QWidget *editor = nullptr;
    switch (node->editor) {
    case PropertyEditor::Number:
        m_number->setValue(value.toInt());
        editor = m_number;
        break;
    case PropertyEditor::Color:
        // An invalid value falls back to the fixed default passed to choiceIndex.
        m_colors->setCurrentIndex(choiceIndex(PropertyEditor::Color, value.isValid() ? value.toInt() : 0xFFFFFF));
        editor = m_colors;
        break;
    case PropertyEditor::YesNo:
    case PropertyEditor::Percent:
    case PropertyEditor::Alignment:
        m_choices->clear();
        m_choices->addItems(editorChoices(node->editor));
        // A value that matches no choice (a negative index) shows the first choice.
        m_choices->setCurrentIndex(std::max(0, choiceIndex(node->editor, value.toInt())));
        editor = m_choices;
        break;
    case PropertyEditor::Text:
        m_text->setText(value.toString());
        editor = m_text;
        break;
    case PropertyEditor::AttachedLabel: {
        QWidget *label = itemlayout::named(m_item, attachedLabelName(control->objectName()));
        // Shows the attached label's Caption, or an empty text when the control has no label yet.
        m_text->setText(label ? itemlayout::readProperty(label, QStringLiteral("Caption")).toString() : QString());
        editor = m_text;
        break;
    }
    case PropertyEditor::Items:
        // Items opens its own modal editor at once and shows no inline editor.
        editItems();
        return true;
    }
    editor->show();
    m_apply->show();
    return true;
}

void Tk9ConfigCamposForm::applyValue()
{
    QWidget *control = m_selector ? m_selector->SelectControl() : nullptr;
    // The node is the one chooseNode stored on the tree.
    const QString text = m_tree->property("node").toString();
    if (!control || !m_item)
        return;
    const std::optional<PropertyNode> node = propertyNode(itemlayout::kindOf(control), text);
    if (!node)
        return;
    QVariant value;
    switch (node->editor) {
    case PropertyEditor::Number: {
        int n = 0;
        // interpretText commits what was typed; text that readPropertyNumber rejects leaves the
        // control unchanged.
        m_number->interpretText();
        if (!readPropertyNumber(m_number->text(), &n))
            return;
        value = n;
        break;
    }
    case PropertyEditor::Color: value = choiceValue(PropertyEditor::Color, m_colors->currentIndex()); break;
    case PropertyEditor::YesNo:
    case PropertyEditor::Percent:
    case PropertyEditor::Alignment: value = choiceValue(node->editor, m_choices->currentIndex()); break;
    case PropertyEditor::Text: value = m_text->text(); break;
    case PropertyEditor::AttachedLabel: {
        QWidget *label = itemlayout::named(m_item, attachedLabelName(control->objectName()));
        if (!label) {
            // The first caption makes the label, just above the control.
            QWidget *parent = control->parentWidget();
            label = itemlayout::createControl(m_item, ControlKind::AttachedLabel, attachedLabelName(control->objectName()), parent);
            // The label goes its own height plus 2 px above the control, clamped to 0; for
            // example, a control at y 10 with a label 13 px high puts the label at max(0, -5) = 0.
            label->move(control->x(), std::max(0, control->y() - label->height() - 2));
            label->show();
            m_components->addItem(label->objectName());
        }
        itemlayout::applyProperty(m_item, label, QStringLiteral("Caption"), m_text->text());
        m_design.setChanged(true);
        return;
    }
    case PropertyEditor::Items: return;
    }
    itemlayout::applyProperty(m_item, control, node->property, value);
    // The control is selected again after the change.
    m_selector->SetSelectControl(control);
    m_design.setChanged(true);
}

void Tk9ConfigCamposForm::editItems()
{
    QWidget *control = m_selector ? m_selector->SelectControl() : nullptr;
    if (!control || !m_item)
        return;
    // The modal editor starts from the control's Items, and whatever editor.items() holds after
    // exec is written back.
    Tk9ElementosForm editor(itemlayout::readProperty(control, QStringLiteral("Items")).toStringList(), this);
    editor.exec();
    itemlayout::applyProperty(m_item, control, QStringLiteral("Items"), editor.items());
    m_design.setChanged(true);
}

// Each button arms its kind, or disarms it when pressed again.
void Tk9ConfigCamposForm::armLabel()
{
    // -1 means nothing is armed; pressing "A" twice goes from -1 to AttachedLabel and back to -1.
    // Arming one kind unchecks the other button.
    m_armed = m_armed == ControlKind::AttachedLabel ? -1 : int(ControlKind::AttachedLabel);
    m_labelButton->setChecked(m_armed >= 0);
    m_groupButton->setChecked(false);
}

void Tk9ConfigCamposForm::armGroupBox()
{
    m_armed = m_armed == ControlKind::GroupBox ? -1 : int(ControlKind::GroupBox);
    m_groupButton->setChecked(m_armed >= 0);
    m_labelButton->setChecked(false);
}

QWidget *Tk9ConfigCamposForm::currentPageArea() const
{
    if (!m_item)
        return nullptr;
    return itemlayout::containerOf(m_item->pages()->currentWidget());
}

QWidget *Tk9ConfigCamposForm::addFreeControl(int kind, QWidget *parent, const QPoint &pos)
{
    const QString prefix = kind == ControlKind::GroupBox ? QStringLiteral("GroupBox") : QStringLiteral("Label");
    // The name comes from freeComponentName, with a test that rejects names already used on the
    // item window.
    const QString name = freeComponentName(prefix, [this](const QString &n) { return itemlayout::named(m_item, n) != nullptr; });
    QWidget *control = itemlayout::createControl(m_item, kind, name, parent);
    if (kind == ControlKind::GroupBox) {
        static_cast<QGroupBox *>(control)->setTitle(name);
        // A new group box shows its own name as its title and starts at 185 × 105.
        control->resize(185, 105);
    }
    control->move(pos);
    control->show();
    m_components->addItem(name);
    // Each arming places one control; afterwards nothing is armed.
    m_armed = -1;
    m_labelButton->setChecked(false);
    m_groupButton->setChecked(false);
    m_design.setChanged(true);
    return control;
}

QWidget *Tk9ConfigCamposForm::dropParent(QPoint *pos) const
{
    QWidget *selected = m_selector ? m_selector->SelectControl() : nullptr;
    // A drop goes into the selected group box, or else into the current page area; pos arrives in
    // item coordinates and leaves in the parent's coordinates.
    QWidget *parent = selected && itemlayout::kindOf(selected) == ControlKind::GroupBox ? selected : currentPageArea();
    if (parent && m_item)
        *pos = parent->mapFrom(m_item, *pos);
    return parent;
}

QWidget *Tk9ConfigCamposForm::placeField(int index, QWidget *parent, const QPoint &pos)
{
    if (!m_item || !parent)
        return nullptr;
    // canPlace decides with a test that reports which names already exist on the item window.
    if (!m_design.canPlace(index, [this](const QString &n) { return itemlayout::named(m_item, n) != nullptr; }))
        return nullptr;
    const UserFieldDefinition &field = m_design.fields()[index];
    // A negative controlKind means none was chosen, so the field's type supplies the default kind.
    const int kind = field.controlKind >= 0 ? field.controlKind : defaultControlKind(field.type);
    QWidget *control = itemlayout::createControl(m_item, kind, field.title, parent);
    control->setToolTip(field.message);
    if (kind == ControlKind::CheckBox || kind == ControlKind::RadioGroup)
        itemlayout::applyProperty(m_item, control, QStringLiteral("Caption"), field.title);
    if (hasBackdrop(kind)) {
        QWidget *shape = itemlayout::createControl(m_item, ControlKind::Shape, backdropName(field.title), parent);
        // The backdrop uses the same offset as showBackdrop with dy 3; a memo keeps its own size.
        shape->setGeometry(pos.x() + 4, pos.y() + 3, kBackdropWidth, kBackdropHeight);
        shape->show();
        if (kind != ControlKind::Memo)
            control->resize(kBackdropWidth, kBackdropHeight);
    }
    control->move(pos);
    control->show();
    // Raised so the control sits above its new backdrop.
    control->raise();
    m_components->addItem(field.title);
    if (beforeSelect(control)) {
        m_selector->SetSelectControl(control);
        showSelected(control);
    }
    m_design.setChanged(true);
    return control;
}

QWidget *Tk9ConfigCamposForm::dropField(QWidget *target, const QMimeData *dragged, const QPoint &at)
{
    if (!m_item || !dragged->hasFormat(kFieldMime))
        return nullptr;
    // The drop point goes from target coordinates to item coordinates, and dropParent then maps it
    // into the parent's coordinates.
    QPoint pos = target->mapTo(m_item, at);
    QWidget *parent = dropParent(&pos);
    bool read = false;
    const int index = dragged->data(kFieldMime).toInt(&read);
    // Unreadable drag data becomes -1, and canPlace decides what happens with it.
    return placeField(read ? index : -1, parent, pos);
}

void Tk9ConfigCamposForm::openChoice(int index)
{
    if (index < 0 || index >= m_design.fields().size())
        return;
    m_choiceIndex = index;
    const UserFieldDefinition &field = m_design.fields()[index];
    auto *group = static_cast<QWidget *>(m_choiceButtons->parent());
    QLayout *box = group->layout();
    // The old radio buttons are deleted, which also takes them out of the button group.
    qDeleteAll(m_choiceButtons->buttons());
    for (const ControlChoice &choice : controlChoices(field.type)) {
        auto *b = new QRadioButton(choice.caption, group);
        m_choiceButtons->addButton(b, choice.kind);
        box->addWidget(b);
        // The button matching the stored kind is checked; with no stored kind, none is.
        b->setChecked(choice.kind == field.controlKind);
    }
    setChoosing(true);
}

void Tk9ConfigCamposForm::acceptChoice()
{
    // With nothing checked, the field keeps its kind.
    if (m_choiceButtons->checkedId() >= 0)
        m_design.setControlKind(m_choiceIndex, m_choiceButtons->checkedId());
    setChoosing(false);
}

void Tk9ConfigCamposForm::cancelChoice()
{
    setChoosing(false);
}

bool Tk9ConfigCamposForm::isChoosing() const
{
    return m_pages->isTabVisible(3);
}

// While the choice is open, nothing else of the designer can be used.
void Tk9ConfigCamposForm::setChoosing(bool choosing)
{
    m_pages->setTabVisible(3, choosing);
    for (int i = 0; i < 3; ++i)
        m_pages->setTabEnabled(i, !choosing);
    m_components->setEnabled(!choosing);
    m_save->setEnabled(!choosing);
    m_delete->setEnabled(!choosing);
    // Closing the choice returns to "Campos Disponibles" and the field that was being edited.
    m_pages->setCurrentIndex(choosing ? 3 : 2);
    if (!choosing) {
        m_fields->setCurrentRow(m_choiceIndex);
        m_fields->setFocus();
    } else if (!m_choiceButtons->buttons().isEmpty()) {
        QAbstractButton *checked = m_choiceButtons->checkedButton();
        (checked ? checked : m_choiceButtons->buttons().first())->setFocus();
    }
}

void Tk9ConfigCamposForm::eliminar()
{
    QWidget *control = m_selector ? m_selector->SelectControl() : nullptr;
    if (!control || !m_item)
        return;
    const QString name = control->objectName();
    const ItemFormDesign::Removal removal = m_design.removal(name, itemlayout::kindOf(control), itemlayout::isBuiltIn(control));
    if (removal == ItemFormDesign::Removal::Refused)
        return;
    QStringList gone{name};
    // Only a Field removal marks the control's own name as removed; every other name from the loop
    // below is marked in any case.
    if (removal == ItemFormDesign::Removal::Field)
        m_design.markRemoved(name);
    // A group box takes its controls with it: the fields among them lose their controls too.
    for (QWidget *inner : itemlayout::components(control)) {
        // Every component inside the control is removed with it.
        gone << inner->objectName();
        m_design.markRemoved(inner->objectName());
    }
    // The loop runs over a copy because gone grows while it is walked; each field name adds its
    // backdrop and attached label.
    for (const QString &n : QStringList(gone)) {
        if (m_design.fieldNamed(n) >= 0)
            gone << backdropName(n) << attachedLabelName(n);
    }
    // The selection is cleared before the widgets are deleted.
    m_selector->SetSelectControl(nullptr);
    for (const QString &n : gone) {
        // Names with no widget give null, and deleting null does nothing.
        delete itemlayout::named(m_item, n);
        if (const int i = m_components->findText(n); i >= 0)
            m_components->removeItem(i);
    }
    m_design.setChanged(true);
    // Afterwards the selection moves to "RGStatusProducto".
    selectComponent(QStringLiteral("RGStatusProducto"));
}

bool Tk9ConfigCamposForm::grabar()
{
    if (!m_item)
        return false;
    QStringList placed;
    // Only fields that have a control on the item window count as placed.
    for (const UserFieldDefinition &field : m_design.fields()) {
        if (itemlayout::named(m_item, field.title))
            placed << field.title;
    }
    // The selected control gets its backdrop back (2 px down) before the layout is read.
    if (QWidget *selected = m_selector->SelectControl())
        showBackdrop(selected, 2);
    // The current page's scroll bars go back to the origin before the components are read.
    if (auto *scroll = qobject_cast<QScrollArea *>(m_item->pages()->currentWidget())) {
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
    }
    selectComponent(QStringLiteral("GroupBox1"));
    auto *message = m_item->findChild<QLabel *>(QStringLiteral("PanelMensaje"));
    if (message) {
        message->setText(QStringLiteral("Guardando cambios espere..."));
        message->show();
    }
    // The layout is built from the item window's saved components and its current size.
    const LayoutFile layout = LayoutFile::fromComponents(itemlayout::savedComponents(m_item), m_item->size());
    const bool saved = m_design.save(placed, layout, m_configDir, m_backupDir);
    if (message)
        message->hide();
    if (saved)
        dropKeptItemDetail(); // the next reception builds its window with this layout
    return saved;
}

bool Tk9ConfigCamposForm::confirmItemClose()
{
    // When nothing has changed, the item window closes without asking.
    if (!m_design.isChanged())
        return true;
    return messages().ask(QStringLiteral("Desea cerrar sin guardar los cambios?"));
}

void Tk9ConfigCamposForm::closeEvent(QCloseEvent *event)
{
    if (m_item && m_item->isVisible()) {
        // Closing the designer closes the item window first. If the item window stays visible
        // because the user said no, the designer stays open too; m_item is checked again because
        // the close may have cleared it.
        m_item->close();
        if (m_item && m_item->isVisible()) {
            event->ignore();
            return;
        }
    }
    TEForm::closeEvent(event);
}

bool Tk9ConfigCamposForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    auto *target = qobject_cast<QWidget *>(watched);
    // Only widgets that are the item window or lie inside it count for drags and drops.
    const bool onItem = target && m_item && (target == m_item || m_item->isAncestorOf(target));
    if (onItem && (type == QEvent::DragEnter || type == QEvent::DragMove)) {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasFormat(kFieldMime)) {
            // Drag enter and drag move are accepted anywhere on the item window, edits included,
            // so the drop reaches this filter.
            drag->acceptProposedAction();
            return true;
        }
    } else if (onItem && type == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasFormat(kFieldMime))
            return false;
        drop->acceptProposedAction();
        // The drop position is relative to the widget it landed on; dropField maps it from there.
        dropField(target, drop->mimeData(), drop->position().toPoint());
        return true;
    } else if (type == QEvent::KeyPress) {
        // Enter in an editor applies it; on "Campos Disponibles" it opens the choice.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in the text editor, the spin box or the spin box's inner line edit applies the
        // value.
        if (enter && target && (target == m_text || target == m_number || m_number->isAncestorOf(target))) {
            applyValue();
            return true;
        }
        // Enter on the field list opens the type choice for the current row.
        if (enter && watched == m_fields) {
            openChoice(m_fields->currentRow());
            return true;
        }
    }
    return TEForm::eventFilter(watched, event);
}

} // namespace k9
