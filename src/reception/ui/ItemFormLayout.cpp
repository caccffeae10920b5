/*
 * Builds and reads back the item detail window's layout. apply makes the file's missing controls
 * with createControl, wires each control to its page control or labels, and then sets the saved
 * properties through applyProperty. savedComponents goes the other way: it walks components and
 * calls readProperty. Values the widgets cannot hold are kept in a per-widget map (kKeptProperty),
 * so readProperty returns them unchanged. The kind property set by markAdded decides kindOf,
 * isBuiltIn and the wiring. placeByGeometry and freezeLayouts must run before the file moves
 * anything, so that controls no longer sit under a layout.
 */
#include "reception/ui/ItemFormLayout.h"

#include "controls/LookupCombo.h"
#include "controls/VorelNumberEdit.h"
#include "core/Records.h"
#include "reception/ItemFormDesign.h"
#include "reception/ui/UserFieldControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace k9::itemlayout {

namespace {

// The kind a control was made as, for the kinds Qt's classes do not tell apart.
const char *const kKindProperty = "k9ControlKind";
// Saved properties the window keeps for the file without showing them ("Align", "ShowHint",
// "TabOrder", ...), so that a save writes back what was read.
const char *const kKeptProperty = "k9Kept";
// Marks the designer's own widgets; components skips them and everything inside them.
const char *const kHelperProperty = "k9DesignerHelper";
// The page that receives created controls whose Parent is missing or is not a container.
const QString kDetailPage = QStringLiteral("ScrollBox1");
// The colour wire gives every shape, in the packed form setColor takes.
constexpr int kGray = 8421504;

// Unpacks a colour stored low byte red, then green, then blue; for example 255 gives (255, 0, 0).
QColor colorOf(int bgr)
{
    return QColor::fromRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// autoFillBackground is what makes the palette colour paint. readProperty also uses it as the sign
// that a colour was set.
void setColor(QWidget *w, int bgr)
{
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), colorOf(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Returns an empty map when nothing has been kept yet, so keep can always insert.
QVariantMap kept(const QWidget *w)
{
    return w->property(kKeptProperty).toMap();
}

// The map is copied out, changed and stored back, because a dynamic property holds a copy and
// cannot be edited in place.
void keep(QWidget *w, const QString &property, const QVariant &value)
{
    QVariantMap map = kept(w);
    map.insert(property, value);
    w->setProperty(kKeptProperty, map);
}

// Only a RadioGroup kind answers. The group is the first QButtonGroup child found, so a radio
// group is expected to own exactly one.
QButtonGroup *radioButtons(const QWidget *w)
{
    return kindOf(w) == ControlKind::RadioGroup ? w->findChild<QButtonGroup *>() : nullptr;
}

// The radio buttons laid out in `columns` columns, filled down first.
void arrangeRadios(QWidget *w, int columns)
{
    // Does nothing for controls that are not radio groups.
    QButtonGroup *group = radioButtons(w);
    if (!group)
        return;
    // A widget holds one layout at a time, so the old one goes first. Deleting it leaves the
    // buttons alive as children of w.
    delete w->layout();
    auto *grid = new QGridLayout(w);
    const QList<QAbstractButton *> buttons = group->buttons();
    // Rows per column, rounded up: 5 buttons in 2 columns give 3, so buttons 0 to 2 fill column 0
    // and buttons 3 and 4 fill column 1.
    const int perColumn = std::max(1, int((buttons.size() + columns - 1) / std::max(1, columns)));
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], i % perColumn, i / perColumn);
}

void setItems(QWidget *w, const QStringList &lines)
{
    // Lookup combos answer -1 in kindOf, so they never reach here.
    const int kind = kindOf(w);
    if (kind != ControlKind::ComboBox && kind != ControlKind::RadioGroup)
        return; // a lookup's lines come from its table
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->clear();
        combo->addItems(lines);
    } else if (QButtonGroup *group = radioButtons(w)) {
        // The same number of lines only renames the buttons: they keep their ids and places.
        QList<QAbstractButton *> buttons = group->buttons();
        // buttons() lists in insertion order, so sorting by id makes line i match button id i.
        std::sort(buttons.begin(), buttons.end(),
                  [group](QAbstractButton *a, QAbstractButton *b) { return group->id(a) < group->id(b); });
        // With the same count, ids, checked state and places all survive.
        if (buttons.size() == lines.size()) {
            for (int i = 0; i < lines.size(); ++i)
                buttons[i]->setText(lines[i]);
            return;
        }
        // Otherwise the buttons are rebuilt with ids 0 to n-1 and laid out again using the kept
        // Columns value (1 when none is kept).
        qDeleteAll(buttons);
        for (int i = 0; i < lines.size(); ++i)
            group->addButton(new QRadioButton(lines[i], w), i);
        arrangeRadios(w, kept(w).value(QStringLiteral("Columns"), 1).toInt());
    }
}

// Combo lines in index order or radio texts in id order. It is empty for other controls, which
// readProperty turns into "no Items".
QStringList itemsOf(const QWidget *w)
{
    QStringList lines;
    if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            lines << combo->itemText(i);
    } else if (QButtonGroup *group = radioButtons(w)) {
        QList<QAbstractButton *> buttons = group->buttons();
        std::sort(buttons.begin(), buttons.end(),
                  [group](QAbstractButton *a, QAbstractButton *b) { return group->id(a) < group->id(b); });
        for (QAbstractButton *b : buttons)
            lines << b->text();
    }
    return lines;
}

void setText(QWidget *w, const QString &property, const QString &text)
{
    // Hint goes to the tooltip for any widget; every other text property sets the widget's
    // caption.
    if (property == u"Hint") {
        w->setToolTip(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        box->setTitle(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && property == u"Text") {
        edit->setText(text);
    }
}

QString captionOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return QString();
}

// Codes 0 left, 1 right, 2 centre. They match the align table in applyProperty, so a read then an
// apply round-trips.
int alignmentCode(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return 1;
    return (a & Qt::AlignHCenter) ? 2 : 0;
}

// Properties the window keeps only for the file.
bool isKeptOnly(const QString &p)
{
    // These are stored only in the kept map, as ints when they arrive as numbers.
    return p == u"Align" || p == u"ShowHint" || p == u"TabOrder" || p == u"PageControl";
}

// Can run more than once for the same control: apply calls it after creation and again in its
// wiring pass, so each case must tolerate a repeat.
void wire(QWidget *form, QWidget *w, int kind)
{
    switch (kind) {
    case ControlKind::Shape: setColor(w, kGray); break;
    case ControlKind::TabSheet:
        // The indexOf check stops a second call from adding the sheet as a second tab.
        if (auto *pages = form->findChild<QTabWidget *>(QStringLiteral("PageControl1")); pages && pages->indexOf(w) < 0)
            pages->addTab(w, w->objectName());
        break;
    case ControlKind::Edit:
    case ControlKind::NumberEdit:
    case ControlKind::DateEdit:
        // The edit becomes the buddy of the label whose name attachedLabelName derives, when that
        // label exists.
        if (auto *label = qobject_cast<QLabel *>(named(form, attachedLabelName(w->objectName()))))
            label->setBuddy(w);
        break;
    case ControlKind::AttachedLabel:
        // The owner's name is the label's name without its 6-character "Label1" ending; for
        // example "Edit3Label1" gives "Edit3".
        if (const QString name = w->objectName(); name.endsWith(QStringLiteral("Label1")))
            if (QWidget *owner = named(form, name.chopped(6)); owner && qobject_cast<QLabel *>(w))
                static_cast<QLabel *>(w)->setBuddy(owner);
        break;
    default: break;
    }
}

// The controls' TabOrder values put into the order focus moves, per parent.
void applyTabOrder(QWidget *form)
{
    // Tab order is chained per parent, because focus order is only set here among siblings.
    QMap<QWidget *, QList<QPair<int, QWidget *>>> byParent;
    for (QWidget *w : components(form)) {
        const QVariant order = kept(w).value(QStringLiteral("TabOrder"));
        // Only controls with a kept TabOrder take part; the others keep Qt's order.
        if (order.isValid() && w->parentWidget())
            byParent[w->parentWidget()].append({order.toInt(), w});
    }
    for (auto &list : byParent) {
        // A stable sort keeps components order for equal values. Orders 2, 0, 1 give focus in the
        // order 0, 1, 2.
        std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (int i = 1; i < list.size(); ++i)
            QWidget::setTabOrder(list[i - 1].second, list[i].second);
    }
}

} // namespace

int kindOf(const QWidget *widget)
{
    if (!widget)
        return -1;
    // The property set by markAdded wins over every class test below.
    const QVariant made = widget->property(kKindProperty);
    if (made.isValid())
        return made.toInt();
    // Checked before UserFieldControls so that a lookup combo never counts as a value kind.
    if (qobject_cast<const LookupCombo *>(widget))
        return -1; // its lines come from a table, not from the layout
    const int kind = UserFieldControls::kindOf(widget);
    if (kind >= 0)
        return kind;
    // Plain labels and tab widgets come last, after the value controls have claimed their classes.
    if (qobject_cast<const QLabel *>(widget))
        return ControlKind::Label;
    if (qobject_cast<const QTabWidget *>(widget))
        return ControlKind::PageControl;
    return -1;
}

QString className(const QWidget *widget)
{
    const int kind = kindOf(widget);
    if (kind >= 0)
        return controlClassName(kind);
    if (qobject_cast<const QScrollArea *>(widget))
        return QStringLiteral("TScrollBox");
    if (qobject_cast<const LookupCombo *>(widget))
        return QStringLiteral("TwwDBLookupCombo");
    if (qobject_cast<const QPushButton *>(widget))
        return QStringLiteral("TBitBtn");
    if (qobject_cast<const QStatusBar *>(widget))
        return QStringLiteral("TStatusBar");
    if (qobject_cast<const QHeaderView *>(widget))
        return QStringLiteral("THeaderControl");
    // The fallback strips any namespace and swaps a leading Q for T, or adds T. For example
    // "QFrame" gives "TFrame", and a name already starting with T stays as it is.
    QString name = QString::fromLatin1(widget->metaObject()->className());
    name = name.mid(name.lastIndexOf(u':') + 1);
    return name.startsWith(u'T') ? name : QStringLiteral("T") + name.mid(name.startsWith(u'Q') ? 1 : 0);
}

QWidget *named(QWidget *form, const QString &name)
{
    // findChild with an empty name matches any child, so an empty name must answer nullptr.
    if (name.isEmpty())
        return nullptr;
    if (form->objectName() == name)
        return form;
    return form->findChild<QWidget *>(name);
}

QString parentName(const QWidget *widget)
{
    // Unnamed ancestors and Qt's own "qt_" widgets, such as a scroll area's viewport, are passed
    // over, so the first real component counts.
    for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        const QString name = p->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_")))
            return p->isWindow() ? QString() : name;
    }
    return QString();
}

QWidget *containerOf(QWidget *widget)
{
    // May return nullptr when the scroll area has no content widget set.
    if (auto *scroll = qobject_cast<QScrollArea *>(widget))
        return scroll->widget();
    const int kind = kindOf(widget);
    if (kind == ControlKind::GroupBox || kind == ControlKind::Panel || kind == ControlKind::TabSheet)
        return widget;
    return nullptr;
}

bool isBuiltIn(const QWidget *widget)
{
    // True for any widget that markAdded never touched, including widgets with no kind at all.
    return !widget->property(kKindProperty).isValid();
}

void markAdded(QWidget *widget, int kind)
{
    widget->setProperty(kKindProperty, kind);
}

void markHelper(QWidget *widget)
{
    widget->setProperty(kHelperProperty, true);
}

QList<QWidget *> components(QWidget *form)
{
    QList<QWidget *> list;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Unnamed, internal, helper and top-level widgets are never saved.
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || w->property(kHelperProperty).toBool() || w->isWindow())
            continue;
        // The parts of a control (a radio group's buttons, a combo's edit, a tab bar's scroll
        // buttons) are not components.
        bool part = false;
        // The walk stops at form, so the form's own kind never makes a child a part.
        for (QWidget *p = w->parentWidget(); p && p != form && !part; p = p->parentWidget())
            part = kindHoldsValue(kindOf(p)) || qobject_cast<QTabBar *>(p) || qobject_cast<QComboBox *>(p)
                   || p->property(kHelperProperty).toBool() || p->isWindow();
        if (!part)
            list << w;
    }
    return list;
}

QWidget *createControl(QWidget *form, int kind, const QString &name, QWidget *parent)
{
    QWidget *w = nullptr;
    // Value kinds come from UserFieldControls, which names them itself; the other kinds are named
    // here.
    if (kindHoldsValue(kind)) {
        w = UserFieldControls::create(kind, name, QString(), QString(), parent);
    } else {
        switch (kind) {
        case ControlKind::GroupBox: w = new QGroupBox(parent); break;
        case ControlKind::Label:
        case ControlKind::AttachedLabel: w = new QLabel(name, parent); break;
        case ControlKind::MaskEdit: w = new QLineEdit(parent); break;
        case ControlKind::PageControl: w = new QTabWidget(parent); break;
        default: {
            // Every kind not listed, including Panel and TabSheet, is a frame, and only Bevel gets
            // a border.
            auto *frame = new QFrame(parent); // shapes, bevels, panels, tab sheets
            frame->setFrameShape(kind == ControlKind::Bevel ? QFrame::Box : QFrame::NoFrame);
            w = frame;
            break;
        }
        }
        w->setObjectName(name);
    }
    // Must precede wire and the resize, so that kindOf already reports the new kind.
    markAdded(w, kind);
    // Keeps at least 16 by 16 pixels so that a control with an empty size hint can still be seen
    // and picked.
    w->resize(w->sizeHint().expandedTo(QSize(16, 16)));
    wire(form, w, kind);
    return w;
}

QVariant readProperty(const QWidget *w, const QString &p)
{
    // Kept values override the live widget; this is how kept-only properties and ActivePage are
    // read back.
    const QVariantMap own = kept(w);
    if (own.contains(p))
        return own.value(p);
    const auto *edit = qobject_cast<const QLineEdit *>(w);
    const auto *memo = qobject_cast<const QPlainTextEdit *>(w);
    const auto *label = qobject_cast<const QLabel *>(w);
    if (p == u"Left")
        return w->x();
    if (p == u"Top")
        return w->y();
    if (p == u"Width")
        return w->width();
    if (p == u"Height")
        return w->height();
    if (p == u"Color") {
        // Returns invalid when the background was never filled, so the file gets no colour it did
        // not have.
        if (!w->autoFillBackground())
            return {};
        const QColor c = w->palette().color(w->backgroundRole());
        // The inverse of colorOf: red (255, 0, 0) gives 255.
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    }
    if (p == u"Alignment") {
        if (edit)
            return alignmentCode(edit->alignment());
        if (label)
            return alignmentCode(label->alignment());
        return {};
    }
    if (p == u"Caption") {
        const QString caption = captionOf(w);
        return caption.isEmpty() ? QVariant() : QVariant(caption);
    }
    if (p == u"Hint")
        return w->toolTip().isEmpty() ? QVariant() : QVariant(w->toolTip());
    if (p == u"MaxLength")
        return edit ? QVariant(edit->maxLength()) : QVariant();
    if (p == u"WordWrap") {
        if (label)
            return int(label->wordWrap());
        return memo ? QVariant(int(memo->lineWrapMode() != QPlainTextEdit::NoWrap)) : QVariant();
    }
    if (p == u"ReadOnly") {
        if (edit)
            return int(edit->isReadOnly());
        return memo ? QVariant(int(memo->isReadOnly())) : QVariant();
    }
    if (p == u"ShowButton") {
        const QVariant shown = w->property("ShowButton");
        return shown.isValid() ? QVariant(int(shown.toBool())) : QVariant();
    }
    if (p == u"Checked") {
        const auto *check = qobject_cast<const QCheckBox *>(w);
        return check ? QVariant(int(check->isChecked())) : QVariant();
    }
    if (p == u"Enabled")
        return int(w->parentWidget() ? w->isEnabledTo(w->parentWidget()) : w->isEnabled());
    if (p == u"Porcent") {
        const auto *number = qobject_cast<const TVorelNumberEdit *>(w);
        return number ? QVariant(int(number->Porcent())) : QVariant();
    }
    // isHidden reports the control's own flag even before the window is shown.
    if (p == u"Visible")
        return int(!w->isHidden());
    if (p == u"Items") {
        const QStringList lines = itemsOf(w);
        return lines.isEmpty() ? QVariant() : QVariant(lines);
    }
    if (p == u"ItemIndex") {
        if (auto *combo = qobject_cast<const QComboBox *>(w))
            return combo->currentIndex();
        // Answers -1 when no radio button is checked.
        if (QButtonGroup *group = radioButtons(w))
            return group->checkedId();
        return {};
    }
    return {}; // "Columns" and the others kept for the file: only once read or set
}

void applyProperty(QWidget *form, QWidget *w, const QString &p, const QVariant &value)
{
    // An invalid value means "not in the file" and leaves the control unchanged.
    if (!value.isValid())
        return;
    if (p == u"Items") {
        // An empty list is skipped, so the items the control already has survive.
        if (!value.toStringList().isEmpty())
            setItems(w, value.toStringList());
        return;
    }
    if (isTextProperty(p)) {
        const QString text = value.toString();
        if (p == u"ActivePage") {
            keep(w, p, text);
            auto *pages = qobject_cast<QTabWidget *>(w);
            // The page is selected only when it is a tab of this very tab widget; the name is kept
            // regardless.
            if (QWidget *page = named(form, text); pages && page && pages->indexOf(page) >= 0)
                pages->setCurrentWidget(page);
        } else if (p == u"PageControl") {
            keep(w, p, text);
        } else {
            setText(w, p, text);
        }
        return;
    }
    // From here every value is numeric; for example a text such as "abc" becomes 0.
    const int v = value.toInt();
    if (isKeptOnly(p)) {
        keep(w, p, v);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(w);
    // The form's own size comes from apply's formWidth and formHeight, not from here.
    if (w != form) {
        // moveLeft and moveTop keep the size, and setWidth and setHeight keep the corner.
        // Properties other than these four leave g as it was.
        QRect g = w->geometry();
        if (p == u"Left")
            g.moveLeft(v);
        else if (p == u"Top")
            g.moveTop(v);
        else if (p == u"Width")
            g.setWidth(v);
        else if (p == u"Height")
            g.setHeight(v);
        // setGeometry is called only when something changed, so unrelated properties do not
        // trigger move or resize events.
        if (g != w->geometry())
            w->setGeometry(g);
    }
    if (p == u"Color") {
        setColor(w, v);
    } else if (p == u"MaxLength") {
        // A zero or negative length is ignored, so the edit keeps its current limit.
        if (edit && v > 0)
            edit->setMaxLength(v);
    } else if (p == u"ReadOnly") {
        if (edit)
            edit->setReadOnly(v != 0);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->setReadOnly(v != 0);
    } else if (p == u"Alignment") {
        static const Qt::Alignment align[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        // Guards the index into align; any other code is ignored.
        if (v < 0 || v > 2)
            return;
        if (edit)
            edit->setAlignment(align[v] | Qt::AlignVCenter);
        else if (auto *label = qobject_cast<QLabel *>(w))
            label->setAlignment(align[v] | Qt::AlignVCenter);
    } else if (p == u"ShowButton") {
        if (w->metaObject()->indexOfProperty("ShowButton") >= 0)
            w->setProperty("ShowButton", v != 0);
    } else if (p == u"Porcent") {
        // Only 0 to 2 are converted to TPorcent; other values are dropped.
        if (auto *number = qobject_cast<TVorelNumberEdit *>(w); number && v >= 0 && v <= 2)
            number->setPorcent(TPorcent(v));
    } else if (p == u"WordWrap") {
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setWordWrap(v != 0);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    } else if (p == u"Checked") {
        if (auto *check = qobject_cast<QCheckBox *>(w))
            check->setChecked(v != 0);
    } else if (p == u"ItemIndex") {
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && kindOf(w) == ControlKind::ComboBox)
            combo->setCurrentIndex(v);
        else if (kindOf(w) == ControlKind::RadioGroup)
            UserFieldControls::setValueText(w, ControlKind::RadioGroup, QString::number(v), UserFieldControls::Page::Detalle);
    } else if (p == u"Columns") {
        // Kept only when applied, so a later setItems rebuild lays the buttons out in the same
        // number of columns.
        if (radioButtons(w) && v >= 1) {
            keep(w, p, v);
            arrangeRadios(w, v);
        }
    } else if (p == u"Enabled") {
        w->setEnabled(v != 0);
    } else if (p == u"Visible") {
        w->setHidden(v == 0);
    } else if (p == u"TabVisible") {
        keep(w, p, v);
        // A tab's page is not a direct child of its QTabWidget, so the ancestors are searched for
        // the tab widget that lists it.
        for (QWidget *p2 = w->parentWidget(); p2; p2 = p2->parentWidget()) {
            if (auto *pages = qobject_cast<QTabWidget *>(p2); pages && pages->indexOf(w) >= 0) {
                pages->setTabVisible(pages->indexOf(w), v != 0);
                break;
            }
        }
    } else if (p == u"AutoSize") {
        keep(w, p, v);
        // Only a nonzero value resizes a label; zero just records the flag.
        if (auto *label = qobject_cast<QLabel *>(w); label && v)
            label->adjustSize();
    } else if (p == u"BorderStyle") {
        keep(w, p, v);
        if (edit)
            edit->setFrame(v != 0);
        else if (auto *frame = qobject_cast<QFrame *>(w))
            frame->setFrameShape(v ? QFrame::Box : QFrame::NoFrame);
    }
}

// Lays the content out once at its preferred size, then removes the layout so the file's Left and
// Top can move each control freely.
void placeByGeometry(QScrollArea *page)
{
    QWidget *box = page ? page->widget() : nullptr;
    QLayout *layout = box ? box->layout() : nullptr;
    if (!layout)
        return;
    // The preferred size, grown to the layout's minimum where needed.
    const QSize size = layout->sizeHint().expandedTo(layout->minimumSize());
    // Running the layout first is what gives each child a real geometry to record, even before the
    // window is shown.
    layout->setGeometry(QRect(QPoint(0, 0), size));
    QList<QPair<QWidget *, QRect>> places;
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        places.append({child, child->geometry()});
    delete layout;
    // The recorded rects are set back after the layout is gone, so each child stays exactly where
    // the layout put it.
    for (const auto &[child, rect] : places)
        child->setGeometry(rect);
    // The minimum size lets the scroll area scroll over the whole former layout.
    box->setMinimumSize(size);
}

void freezeLayouts(QWidget *widget)
{
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const int kind = kindOf(child);
        // Only group boxes and panels are frozen, and only they are descended into.
        if (kind != ControlKind::GroupBox && kind != ControlKind::Panel)
            continue; // the inside of a control (a radio group's buttons) stays its own
        if (QLayout *layout = child->layout()) {
            // Lays the container out at its current size before its children's places are
            // recorded.
            layout->setGeometry(child->rect());
            QList<QPair<QWidget *, QRect>> places;
            for (QWidget *inner : child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                places.append({inner, inner->geometry()});
            delete layout;
            for (const auto &[inner, rect] : places)
                inner->setGeometry(rect);
        }
        // Recurses even when the container had no layout, because nested containers may still have
        // one.
        freezeLayouts(child);
    }
}

QStringList apply(QWidget *form, const LayoutFile &file)
{
    // Falls back to the form itself when the detail page is missing.
    QWidget *detailPage = containerOf(named(form, kDetailPage));
    // Creation: a control of its class's kind for each section the window lacks.
    for (const LayoutSection &s : file.sections()) {
        // Existing sections are never recreated. A parent must come before its children in the
        // file, or the children land on the detail page.
        if (isSkippedOnCreate(s.name) || named(form, s.name))
            continue;
        const int kind = controlKindOfClass(s.value(QStringLiteral("ClassName")));
        // Unknown class names make no control; the restore pass then lists the section as unknown.
        if (kind < 0)
            continue;
        QWidget *parent = containerOf(named(form, s.value(QStringLiteral("Parent"))));
        if (!parent)
            parent = detailPage ? detailPage : form;
        createControl(form, kind, s.name, parent);
    }
    // Wiring, for a control the window already had that is of its section's kind.
    for (const LayoutSection &s : file.sections()) {
        // Runs after every creation, so a label and its edit get paired whichever section comes
        // first.
        QWidget *w = isSkippedOnCreate(s.name) ? nullptr : named(form, s.name);
        const int kind = controlKindOfClass(s.value(QStringLiteral("ClassName")));
        if (w && kind >= 0 && kindOf(w) == kind)
            wire(form, w, kind);
    }
    // Restoring.
    QStringList unknown;
    for (const LayoutSection &s : file.sections()) {
        // Sections with this marker are skipped without being reported as unknown.
        if (s.name.contains(QStringLiteral("@#$")) || isSkippedOnCreate(s.name))
            continue;
        QWidget *w = named(form, s.name);
        if (!w) {
            unknown << s.name;
            continue;
        }
        // The form's section gives no properties; only its width and height below apply.
        if (w == form)
            continue;
        // Properties are applied in savedProperties order, so Items, for instance, can be set
        // before ItemIndex selects within them.
        for (const QString &p : savedProperties()) {
            if (p == u"Items")
                applyProperty(form, w, p, file.list(s.name, p));
            else if (isTextProperty(p)) {
                if (auto text = file.string(s.name, p))
                    applyProperty(form, w, p, *text);
            } else if (auto v = file.number(s.name, p))
                applyProperty(form, w, p, *v);
        }
    }
    // Must follow the restore loop, because it reads the TabOrder values that loop kept.
    applyTabOrder(form);
    QSize size = form->size();
    // A missing width or height keeps the form's current one.
    if (auto v = file.formWidth())
        size.setWidth(*v);
    if (auto v = file.formHeight())
        size.setHeight(*v);
    form->resize(size);
    // A page scrolls over whatever the file placed on it.
    for (const char *page : {"ScrollBox1", "ScrollBox2"}) {
        if (QWidget *box = containerOf(named(form, QString::fromLatin1(page))))
            box->setMinimumSize(box->minimumSize().expandedTo(QSize(box->childrenRect().right() + 8, box->childrenRect().bottom() + 8)));
    }
    return unknown;
}

QList<SavedComponent> savedComponents(QWidget *form)
{
    QList<SavedComponent> list;
    for (QWidget *w : components(form)) {
        // Follows the order of components, and holds only the published properties whose read
        // value is valid.
        SavedComponent c{w->objectName(), className(w), parentName(w), {}};
        for (const QString &p : publishedProperties(kindOf(w))) {
            const QVariant v = readProperty(w, p);
            if (v.isValid())
                c.properties.append({p, v});
        }
        list << c;
    }
    return list;
}

} // namespace k9::itemlayout
