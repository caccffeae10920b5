#include "reception/ui/ItemFormLayout.h"

#include "controls/VorelNumberEdit.h"
#include "core/Records.h"
#include "reception/LayoutFile.h"
#include "reception/ui/UserFieldControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

namespace k9::itemlayout {

namespace {

// The kind a control was made as, for the kinds Qt's classes do not tell apart.
const char *const kKindProperty = "k9ControlKind";
const QString kDetailPage = QStringLiteral("ScrollBox1");
constexpr int kGray = 8421504;

QWidget *named(QWidget *form, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    if (form->objectName() == name)
        return form;
    return form->findChild<QWidget *>(name);
}

// Where children of a named parent go: a scroll box's content, a group box, panel or tab sheet.
QWidget *containerOf(QWidget *widget)
{
    if (auto *scroll = qobject_cast<QScrollArea *>(widget))
        return scroll->widget();
    const int kind = kindOf(widget);
    if (kind == ControlKind::GroupBox || kind == ControlKind::Panel || kind == ControlKind::TabSheet)
        return widget;
    return nullptr;
}

QWidget *createControl(int kind, const QString &name, QWidget *parent)
{
    QWidget *w = nullptr;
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
            auto *frame = new QFrame(parent); // shapes, bevels, panels, tab sheets
            frame->setFrameShape(kind == ControlKind::Bevel ? QFrame::Box : QFrame::NoFrame);
            w = frame;
            break;
        }
        }
        w->setObjectName(name);
    }
    w->setProperty(kKindProperty, kind);
    w->resize(w->sizeHint().expandedTo(QSize(16, 16)));
    return w;
}

void setColor(QWidget *w, int rgb)
{
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), QColor::fromRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void wire(QWidget *form, QWidget *w, int kind)
{
    switch (kind) {
    case ControlKind::Shape: setColor(w, kGray); break;
    case ControlKind::TabSheet:
        if (auto *pages = form->findChild<QTabWidget *>(QStringLiteral("PageControl1")); pages && pages->indexOf(w) < 0)
            pages->addTab(w, w->objectName());
        break;
    case ControlKind::Edit:
    case ControlKind::NumberEdit:
    case ControlKind::DateEdit:
        // Its attached label: control name + "Label1".
        if (auto *label = qobject_cast<QLabel *>(named(form, w->objectName() + QStringLiteral("Label1"))))
            label->setBuddy(w);
        break;
    default: break;
    }
}

void setItems(QWidget *w, int kind, const QStringList &lines)
{
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->clear();
        combo->addItems(lines);
    } else if (kind == ControlKind::RadioGroup) {
        QButtonGroup *group = w->findChild<QButtonGroup *>();
        if (!group)
            return;
        qDeleteAll(group->buttons());
        auto *grid = qobject_cast<QGridLayout *>(w->layout());
        if (!grid)
            grid = new QGridLayout(w);
        for (int i = 0; i < lines.size(); ++i) {
            auto *b = new QRadioButton(lines[i], w);
            group->addButton(b, i);
            grid->addWidget(b, i, 0);
        }
    }
}

void setIndex(QWidget *w, int kind, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentIndex(index);
    else if (kind == ControlKind::RadioGroup)
        UserFieldControls::setValueText(w, kind, QString::number(index), UserFieldControls::Page::Detalle);
}

void setText(QWidget *w, const QString &property, const QString &text)
{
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

void restore(QWidget *form, QWidget *w, const LayoutFile &file)
{
    const QString name = w->objectName();
    const int kind = kindOf(w);
    QRect g = w->geometry();
    if (auto v = file.number(name, QStringLiteral("Left")))
        g.moveLeft(*v);
    if (auto v = file.number(name, QStringLiteral("Top")))
        g.moveTop(*v);
    if (auto v = file.number(name, QStringLiteral("Width")))
        g.setWidth(*v);
    if (auto v = file.number(name, QStringLiteral("Height")))
        g.setHeight(*v);
    if (w != form)
        w->setGeometry(g);
    if (auto v = file.number(name, QStringLiteral("Color")))
        setColor(w, *v);
    for (const char *property : {"Caption", "Text", "Hint"}) {
        const QString key = QString::fromLatin1(property);
        if (auto text = file.string(name, key))
            setText(w, key, *text);
    }
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (auto v = file.number(name, QStringLiteral("MaxLength")); v && edit && *v > 0)
        edit->setMaxLength(*v);
    if (auto v = file.number(name, QStringLiteral("ReadOnly")); v && edit)
        edit->setReadOnly(*v != 0);
    if (auto v = file.number(name, QStringLiteral("Alignment")); v && edit) {
        static const Qt::Alignment align[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        edit->setAlignment(align[*v] | Qt::AlignVCenter);
    }
    if (auto v = file.number(name, QStringLiteral("ShowButton")); v && w->metaObject()->indexOfProperty("ShowButton") >= 0)
        w->setProperty("ShowButton", *v != 0);
    if (auto v = file.number(name, QStringLiteral("Porcent")))
        if (auto *number = qobject_cast<TVorelNumberEdit *>(w))
            number->setPorcent(TPorcent(*v));
    if (auto v = file.number(name, QStringLiteral("WordWrap")))
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setWordWrap(*v != 0);
    if (auto v = file.number(name, QStringLiteral("Checked")))
        if (auto *check = qobject_cast<QCheckBox *>(w))
            check->setChecked(*v != 0);
    const QStringList items = file.list(name, QStringLiteral("Items"));
    if (!items.isEmpty())
        setItems(w, kind, items);
    if (auto v = file.number(name, QStringLiteral("ItemIndex")))
        setIndex(w, kind, *v);
    if (auto v = file.number(name, QStringLiteral("Enabled")))
        w->setEnabled(*v != 0);
    if (auto v = file.number(name, QStringLiteral("Visible")); v && *v == 0)
        w->hide();
}

} // namespace

int kindOf(const QWidget *widget)
{
    if (!widget)
        return -1;
    const QVariant made = widget->property(kKindProperty);
    if (made.isValid())
        return made.toInt();
    const int kind = UserFieldControls::kindOf(widget);
    if (kind >= 0)
        return kind;
    if (qobject_cast<const QLabel *>(widget))
        return ControlKind::Label;
    if (qobject_cast<const QTabWidget *>(widget))
        return ControlKind::PageControl;
    return -1;
}

void placeByGeometry(QScrollArea *page)
{
    QWidget *box = page ? page->widget() : nullptr;
    QLayout *layout = box ? box->layout() : nullptr;
    if (!layout)
        return;
    const QSize size = layout->sizeHint().expandedTo(layout->minimumSize());
    layout->setGeometry(QRect(QPoint(0, 0), size));
    QList<QPair<QWidget *, QRect>> places;
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        places.append({child, child->geometry()});
    delete layout;
    for (const auto &[child, rect] : places)
        child->setGeometry(rect);
    box->setMinimumSize(size);
}

QStringList apply(QWidget *form, const LayoutFile &file)
{
    QWidget *detailPage = containerOf(named(form, kDetailPage));
    // Creation: a control of its class's kind for each section the window lacks.
    for (const LayoutSection &s : file.sections()) {
        if (isSkippedOnCreate(s.name) || named(form, s.name))
            continue;
        const int kind = controlKindOfClass(s.value(QStringLiteral("ClassName")));
        if (kind < 0)
            continue;
        QWidget *parent = containerOf(named(form, s.value(QStringLiteral("Parent"))));
        if (!parent)
            parent = detailPage ? detailPage : form;
        createControl(kind, s.name, parent);
    }
    // Wiring, for a control that is of its section's kind.
    for (const LayoutSection &s : file.sections()) {
        QWidget *w = isSkippedOnCreate(s.name) ? nullptr : named(form, s.name);
        const int kind = controlKindOfClass(s.value(QStringLiteral("ClassName")));
        if (w && kind >= 0 && kindOf(w) == kind)
            wire(form, w, kind);
    }
    // Restoring.
    QStringList unknown;
    for (const LayoutSection &s : file.sections()) {
        if (s.name.contains(QStringLiteral("@#$")) || isSkippedOnCreate(s.name))
            continue;
        if (QWidget *w = named(form, s.name); w && w != form)
            restore(form, w, file);
        else if (!w)
            unknown << s.name;
    }
    QSize size = form->size();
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

} // namespace k9::itemlayout
