/*
 * Builds, identifies, reads and writes the widgets behind user fields, each field tagged with a
 * numeric control kind. create makes the widget for a kind, and kindOf works the kind back out
 * from the widget's class. valueText and setValueText turn each kind's state into a text and back:
 * the line text, the combo index, the checked radio id, or "1"/"0" for a check box. The page-wide
 * methods walk m_controls and keep only the entries on the requested page, applying these helpers
 * to them. values and templates collect TNewCampos, load fills controls by control name, and
 * resetAll, setEditable and clearMemos reset or lock controls.
 */
#include "reception/ui/UserFieldControls.h"

#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelNumberEdit.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace k9 {

namespace {

// A radio group is a group box with a button group; the index is the checked button's id.
QButtonGroup *buttonsOf(const QWidget *widget)
{
    // findChild also searches grandchildren and returns the first match. create puts a
    // QButtonGroup inside each radio-group box, and that group is what kindOf uses to tell a radio
    // group from a plain group box. A null widget gives null.
    return widget ? widget->findChild<QButtonGroup *>() : nullptr;
}

} // namespace

QWidget *UserFieldControls::create(int kind, const QString &name, const QString &title, const QString &hint,
                                   QWidget *parent)
{
    QWidget *w = nullptr;
    // An unknown kind falls to a plain TVorelEdit, so every kind gets a widget and the name and
    // tooltip below always have one to go on.
    switch (kind) {
    case ControlKind::NumberEdit: w = new TVorelNumberEdit(parent); break;
    case ControlKind::DateEdit: {
        auto *date = new TVorelDateEdit(parent);
        date->setAllowBlank(true);
        w = date;
        break;
    }
    case ControlKind::ComboBox: w = new QComboBox(parent); break;
    case ControlKind::RadioGroup: {
        auto *box = new QGroupBox(title, parent);
        // The group is parented to the box, so the box owns it and deletes it. It starts with no
        // buttons, so buttonsOf finds it but the group has no ids yet.
        new QButtonGroup(box);
        w = box;
        break;
    }
    // Only the group box and the check box show `title`; every other kind ignores it.
    case ControlKind::CheckBox: w = new QCheckBox(title, parent); break;
    case ControlKind::Memo: w = new TMemoVorel(parent); break;
    default: w = new TVorelEdit(parent); break;
    }
    w->setObjectName(name);
    w->setToolTip(hint);
    return w;
}

int UserFieldControls::kindOf(const QWidget *widget)
{
    // The two Vorel edits are tested before the general QLineEdit test, so one of these that is
    // also a line edit gets its own kind rather than Edit. A widget of no listed class gives -1.
    if (qobject_cast<const TVorelNumberEdit *>(widget))
        return ControlKind::NumberEdit;
    if (qobject_cast<const TVorelDateEdit *>(widget))
        return ControlKind::DateEdit;
    if (qobject_cast<const QLineEdit *>(widget))
        return ControlKind::Edit;
    if (qobject_cast<const QComboBox *>(widget))
        return ControlKind::ComboBox;
    if (qobject_cast<const QCheckBox *>(widget))
        return ControlKind::CheckBox;
    if (qobject_cast<const QPlainTextEdit *>(widget))
        return ControlKind::Memo;
    // A group box holding a button group is a radio group; without one it is a plain group box.
    if (qobject_cast<const QGroupBox *>(widget))
        return buttonsOf(widget) ? int(ControlKind::RadioGroup) : int(ControlKind::GroupBox);
    return -1;
}

QString UserFieldControls::valueText(const QWidget *widget, int kind)
{
    // The widget must match the kind; if the cast fails the switch breaks and the result is an
    // empty string. A radio group with nothing checked gives checkedId() -1, so "-1"; a combo at
    // index 2 gives "2".
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::NumberEdit:
    case ControlKind::DateEdit:
        if (auto *e = qobject_cast<const QLineEdit *>(widget))
            return e->text();
        break;
    case ControlKind::ComboBox:
        if (auto *c = qobject_cast<const QComboBox *>(widget))
            return QString::number(c->currentIndex());
        break;
    case ControlKind::RadioGroup:
        if (QButtonGroup *g = buttonsOf(widget))
            return QString::number(g->checkedId());
        break;
    case ControlKind::CheckBox:
        if (auto *c = qobject_cast<const QCheckBox *>(widget))
            return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case ControlKind::Memo:
        if (auto *m = qobject_cast<const QPlainTextEdit *>(widget))
            return m->toPlainText();
        break;
    default: break;
    }
    return QString();
}

void UserFieldControls::setValueText(QWidget *widget, int kind, const QString &text, Page page)
{
    // A text that names no button id leaves the radio group as it was. A check box reads its text
    // through itemCheckFromValue on the Detalle page and through componentCheckFromValue on any
    // other page.
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::DateEdit:
        if (auto *e = qobject_cast<QLineEdit *>(widget))
            e->setText(text);
        break;
    case ControlKind::NumberEdit:
        // Number edits take the value through SetInitText after numberFromValue, not through
        // setText like the other line edits.
        if (auto *n = qobject_cast<TVorelNumberEdit *>(widget))
            n->SetInitText(numberFromValue(text));
        break;
    case ControlKind::ComboBox:
        if (auto *c = qobject_cast<QComboBox *>(widget))
            c->setCurrentIndex(indexFromValue(text));
        break;
    case ControlKind::RadioGroup:
        if (QButtonGroup *g = buttonsOf(widget)) {
            if (QAbstractButton *b = g->button(indexFromValue(text)))
                b->setChecked(true);
        }
        break;
    case ControlKind::CheckBox:
        if (auto *c = qobject_cast<QCheckBox *>(widget))
            c->setChecked(page == Page::Detalle ? itemCheckFromValue(text) : componentCheckFromValue(text));
        break;
    case ControlKind::Memo:
        if (auto *m = qobject_cast<QPlainTextEdit *>(widget))
            m->setPlainText(text);
        break;
    default: break;
    }
}

void UserFieldControls::reset(QWidget *widget, int kind)
{
    // Number, combo, radio and check kinds reset to "0" and the text kinds to empty. Page::Detalle
    // is passed, so a check box resets through itemCheckFromValue("0").
    const bool numeric = kind == ControlKind::NumberEdit || kind == ControlKind::ComboBox
                         || kind == ControlKind::RadioGroup || kind == ControlKind::CheckBox;
    setValueText(widget, kind, numeric ? QStringLiteral("0") : QString(), Page::Detalle);
}

void UserFieldControls::setEditable(QWidget *widget, int kind, bool editable)
{
    // Line and text edits become read-only rather than disabled. Other value kinds are enabled or
    // disabled, and kinds that hold no value, such as a plain group box, are left alone.
    if (!widget)
        return;
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
        receptionui::setFieldReadOnly(widget, !editable);
    else if (kindHoldsValue(kind))
        widget->setEnabled(editable);
}

QList<TNewCampos> UserFieldControls::values(Page page) const
{
    QList<TNewCampos> list;
    // Each control yields {control name, kind, current text, field}, in m_controls order; controls
    // with no widget or no value are skipped.
    for (const Control &c : m_controls) {
        if (c.page != page || !c.widget || !kindHoldsValue(c.kind))
            continue;
        list << TNewCampos{c.definition.control, c.kind, valueText(c.widget, c.kind), c.definition.field};
    }
    return list;
}

QList<TNewCampos> UserFieldControls::templates(Page page) const
{
    QList<TNewCampos> list;
    // Same selection as values, but the value is left empty, giving a blank template per field.
    for (const Control &c : m_controls) {
        if (c.page == page && c.widget && kindHoldsValue(c.kind))
            list << TNewCampos{c.definition.control, c.kind, QString(), c.definition.field};
    }
    return list;
}

void UserFieldControls::load(Page page, const QList<TNewCampos> &values) const
{
    // Each incoming value goes to every control on the page with that control name. Names with no
    // control are ignored, and if a name appears twice in `values` the later one wins.
    for (const TNewCampos &v : values) {
        for (const Control &c : m_controls) {
            if (c.page == page && c.widget && c.definition.control == v.controlName)
                setValueText(c.widget, c.kind, v.value, page);
        }
    }
}

void UserFieldControls::resetAll(Page page) const
{
    // No kindHoldsValue test here; a group-box kind passes through reset and setValueText and is
    // left unchanged.
    for (const Control &c : m_controls) {
        if (c.page == page && c.widget)
            reset(c.widget, c.kind);
    }
}

void UserFieldControls::setEditable(Page page, bool editable) const
{
    // Entries without a widget are passed on too; the per-widget overload returns at once on null.
    for (const Control &c : m_controls) {
        if (c.page == page)
            setEditable(c.widget, c.kind, editable);
    }
}

void UserFieldControls::clearMemos(Page page) const
{
    // Only memo kinds are touched, and reset empties them.
    for (const Control &c : m_controls) {
        if (c.page == page && c.widget && c.kind == ControlKind::Memo)
            reset(c.widget, c.kind);
    }
}

} // namespace k9
