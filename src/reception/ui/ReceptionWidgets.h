#pragma once

#include "controls/ButtonGlyphs.h"
#include "controls/ListRowDelegate.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "controls/VorelNumberEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QStringList>

#include <functional>

// Small builders shared by the reception windows: every control gets its name, so that the
// layout file and the tests find it.

namespace k9::receptionui {

inline QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

inline QCheckBox *check(const QString &name, const QString &text, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

inline QGroupBox *group(const QString &name, const QString &title, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(name);
    return g;
}

// One command of a window, on its tool bar and in its menu: the button `name` (captioned
// with the item's first word, never taking the focus) and the item "M" + the name without its
// leading "B"; both run `run` (when given). The button shows pressed only while the program
// says so: a click alone does not press it.
inline std::pair<QToolButton *, QAction *> toolCommand(QToolBar *bar, QMenu *menu, const char *name,
                                                       const char *item, const char *hint, std::function<void()> run)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(item).remove(u'&').section(u' ', 0, 0));
    button->setToolTip(QString::fromUtf8(hint));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    bar->addWidget(button);
    QAction *action = menu->addAction(QString::fromUtf8(item));
    action->setObjectName(QStringLiteral("M") + QString::fromLatin1(name + 1));
    QObject::connect(button, &QToolButton::clicked, button, [button, run] {
        button->setChecked(!button->isChecked());
        if (run)
            run();
    });
    QObject::connect(action, &QAction::triggered, action, [run] {
        if (run)
            run();
    });
    return {button, action};
}

// A raised panel shown over the window when asked for; hidden until then.
inline QFrame *panel(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

inline QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A lookup button beside a field: the search glyph, and the inventory it looks in when the
// field has one for each ("k9", "G&S"); the hint says what it lists.
inline QPushButton *lookupButton(const QString &name, const QString &hint, QWidget *parent)
{
    QString text;
    if (hint.contains(QStringLiteral("G&S")))
        text = QStringLiteral("G&&S");
    else if (hint.contains(QStringLiteral("k9")))
        text = QStringLiteral("k9");
    auto *b = button(name, text, parent);
    b->setIcon(buttonGlyph(6));
    b->setToolTip(hint);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

inline TVorelEdit *edit(const QString &name, int maxLength, QWidget *parent, const QString &hint = QString())
{
    auto *e = new TVorelEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setToolTip(hint);
    return e;
}

// A number edit: `decimals` 0 makes it whole numbers only.
// A date field; `allowBlank`: it may be left empty (a filter, an optional date).
inline TVorelDateEdit *dateEdit(const QString &name, QWidget *parent, bool allowBlank)
{
    auto *d = new TVorelDateEdit(parent);
    d->setObjectName(name);
    d->setAllowBlank(allowBlank);
    return d;
}

// A list to choose from (no typing).
inline QComboBox *choice(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

inline TVorelNumberEdit *number(const QString &name, double min, double max, int decimals, QWidget *parent)
{
    auto *n = new TVorelNumberEdit(parent);
    n->setObjectName(name);
    TVorelNumberObject *o = n->VorelNumberObject();
    o->setTipoDato(decimals > 0 ? TDato::Reales : TDato::Entero);
    o->setDecimales(decimals);
    o->setMaxValor(max);
    o->setMinValor(min);
    o->setActValor(min);
    n->SetInitText(min);
    return n;
}

// Return or Enter without Alt or Ctrl: the key that runs a field's search.
inline bool isPlainEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

// A line or memo field the user may or may not change; a read-only one looks so, its
// background the colour of the window around it.
inline void setFieldReadOnly(QWidget *field, bool readOnly)
{
    if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setReadOnly(readOnly);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(field))
        m->setReadOnly(readOnly);
    else
        return;
    const QPalette standard = QApplication::palette(field);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Window : QPalette::Base));
    field->setPalette(palette);
}

// An owner-drawn list under a header with `captions`, sections sized by `widths` (the
// last one stretches).
inline TVorelList *headedList(const QString &name, const QStringList &captions, const QList<int> &widths,
                              QHeaderView **header, QWidget *parent)
{
    auto *h = new QHeaderView(Qt::Horizontal, parent);
    h->setObjectName(QStringLiteral("Cabecera") + name);
    auto *model = new QStandardItemModel(0, int(captions.size()), h);
    model->setHorizontalHeaderLabels(captions);
    h->setModel(model);
    h->setSectionsClickable(false);
    h->setStretchLastSection(true);
    for (int i = 0; i < widths.size() && i < captions.size(); ++i)
        h->resizeSection(i, widths[i]);
    h->setFixedHeight(h->sizeHint().height());
    auto *list = new TVorelList(parent);
    list->setObjectName(name);
    list->setHeader(h);
    list->resetRows();
    *header = h;
    return list;
}

// Runs a handler when the user leaves a line edit (a focus change inside the program, not a
// message box or another window taking the focus). With `onlyWhenEdited`, only after the
// user typed in it since the last run (or markEdited() was called).
class LeaveWatcher : public QObject
{
public:
    LeaveWatcher(QLineEdit *edit, bool onlyWhenEdited, std::function<void()> handler)
        : QObject(edit), m_onlyWhenEdited(onlyWhenEdited), m_handler(std::move(handler))
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    }

    void markEdited() { m_edited = true; }
    void clearEdited() { m_edited = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            const bool own = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
            if (own && (m_edited || !m_onlyWhenEdited)) {
                m_edited = false;
                m_handler();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_onlyWhenEdited;
    bool m_edited = false;
    std::function<void()> m_handler;
};

} // namespace k9::receptionui
