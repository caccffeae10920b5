// "Producto con Serial" driven as a user drives it: keys sent to the focused control, clicks
// on the offered serials, a drop on the assigned list; and what the caller reads back.
#include "reception/ui/Tk9SerialesGSForm.h"
#include "support/FocusKeys.h"
#include "support/StrictMessages.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace k9;

// Registers TSerial with the meta-type system so it can be a QTest data column and be read back
// with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(k9::TSerial)

namespace {

// Three stock serials keyed 11, 12 and 13. The tests rely on row 1 being ABC-002 with key 12 and
// row 2 being XYZ-003 with key 13.
QList<TSerial> offered()
{
    return {{QStringLiteral("ABC-001"), 11}, {QStringLiteral("ABC-002"), 12}, {QStringLiteral("XYZ-003"), 13}};
}

// The "nothing assigned" value: empty text and key -1. The tests expect it from assigned() after
// Borrar, and they pass it as the preset for an empty start.
const TSerial kNone{QString(), -1};

} // namespace

class TestSerialesGSForm : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Declared after m_messages, so it is built after the sink it points to and destroyed before
    // it.
    MessageSinkGuard m_guard{&m_messages};
    // Declared after the guard, so the form is destroyed first. cleanup() also resets it
    // explicitly before checking the messages.
    std::unique_ptr<Tk9SerialesGSForm> m_form;

    template<typename T>
    T *child(const char *name) const
    {
        // Looks children up by object name. findChild yields null for a missing name, and the
        // accessors below dereference the result directly.
        return m_form->findChild<T *>(QString::fromLatin1(name));
    }
    QLineEdit *edit() const { return child<QLineEdit>("EditSelect"); }
    QListWidget *offeredList() const { return child<QListWidget>("ListaSerialesDis"); }
    QListWidget *assignedList() const { return child<QListWidget>("ListaSerialesAsig"); }
    QPushButton *borrarButton() const { return child<QPushButton>("BBorrar004"); }
    QString caption() const { return child<QLabel>("LabelAsignados")->text(); }
    QString count() const { return child<QLabel>("LabelSeriales")->text(); }
    QStringList assignedLines() const
    {
        // Row texts in list order. When nothing is assigned this is an empty list, so it compares
        // equal to QStringList().
        QStringList lines;
        for (int i = 0; i < assignedList()->count(); ++i)
            lines << assignedList()->item(i)->text();
        return lines;
    }

    // A window offering `serials` with `assigned` preset, shown and active.
    void open(const QList<TSerial> &serials, const TSerial &assigned)
    {
        // Assigning a new form destroys any window left from an earlier open() in the same test.
        m_form = std::make_unique<Tk9SerialesGSForm>();
        m_form->setAvailable(serials);
        m_form->setAssigned(assigned);
        QVERIFY(test::showActive(m_form.get()));
    }

    // Sends the drag of offered row `row` (as the offered list packs it) to the assigned list.
    bool dropOnAssigned(QMimeData *mime)
    {
        // Item views take drag events on their viewport, not on the view itself, so both events go
        // there at its centre.
        QWidget *target = assignedList()->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // Qt only delivers a drop after an accepted enter. A refused enter therefore ends here as
        // a refusal, without sending the drop.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    // Alt+`key` on the focused control, and the click of the button it names (a mnemonic
    // clicks a moment after the key).
    static void clickByMnemonic(Qt::Key key, QWidget *window = nullptr)
    {
        // Looks up the window that owns the focused control and collects every button in it. This
        // lets the same helper serve the test's own form and the modal one opened by run().
        QWidget *target = test::keyTarget(window);
        QVERIFY(target);
        QPointer<QWidget> form = target->window();
        QList<QAbstractButton *> buttons = form->findChildren<QAbstractButton *>();
        QAbstractButton *named = nullptr;
        for (QAbstractButton *b : buttons) {
            // QKeySequence::mnemonic turns a caption such as "  I&ncluir  " into Alt+N. If several
            // buttons share a mnemonic, the last one found is used.
            if (QKeySequence::mnemonic(b->text()) == QKeySequence(Qt::AltModifier | key))
                named = b;
        }
        QVERIFY2(named, "no button has that mnemonic");
        // The spy is attached before the key is sent, so a click that arrives later is still
        // counted.
        QSignalSpy clicked(named, &QAbstractButton::clicked);
        QTest::keyClick(target, key, Qt::AltModifier);
        // QTRY_COMPARE keeps processing events until exactly one click is seen or its timeout
        // passes.
        QTRY_COMPARE(clicked.size(), 1);
    }
    static QMimeData *dragOf(QListWidget *list, int row)
    {
        // Makes the row current, as a user's press on it would, before packing that single index
        // into the mime data the view would drag. The caller receives the new QMimeData.
        list->setCurrentRow(row);
        return list->model()->mimeData({list->model()->index(row, 0)});
    }

private slots:
    void init() { m_messages.restart(); }
    void cleanup()
    {
        // The form is destroyed before the checks, so messages raised while it closes are counted
        // too.
        m_form.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
        QVERIFY(m_messages.entries().isEmpty());
    }

    void opensWithWhatTheCallerGave_data()
    {
        QTest::addColumn<TSerial>("preset");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("caption");
        // The caption counts assigned serials out of one. With nothing preset it reads 0 and the
        // assigned list is empty.
        QTest::newRow("nothing assigned") << kNone << QStringList() << QStringLiteral("Seriales Asignados 0 de 1");
        QTest::newRow("preset serial") << TSerial{QStringLiteral("OLD-5"), 5} << QStringList{QStringLiteral("OLD-5")}
                                       << QStringLiteral("Seriales Asignados 1 de 1");
    }

    void opensWithWhatTheCallerGave()
    {
        QFETCH(TSerial, preset);
        QFETCH(QStringList, lines);
        QFETCH(QString, caption);
        open(offered(), preset);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Producto con Serial"));
        QCOMPARE(offeredList()->count(), 3);
        QCOMPARE(offeredList()->item(1)->text(), QStringLiteral("ABC-002"));
        // The count label reports the offered serials, three here.
        QCOMPARE(count(), QStringLiteral("3 Seriales."));
        QCOMPARE(assignedLines(), lines);
        QCOMPARE(this->caption(), caption);
        // Borrar is enabled exactly when a serial is assigned.
        QCOMPARE(borrarButton()->isEnabled(), !lines.isEmpty());
        QCOMPARE(QApplication::focusWidget(), edit());
        QVERIFY(edit()->text().isEmpty());
    }

    void typedSerialIncludedWithEnterAndRemovedWithAltB()
    {
        open({}, kNone);
        QCOMPARE(count(), QStringLiteral("0 Seriales."));
        test::typeIntoFocus(m_form.get(), QStringLiteral("SN-9"));
        // The first Return only moves focus from the edit to the include button. The second one
        // presses it.
        test::pressOnFocus(m_form.get(), Qt::Key_Return); // on to "  I&ncluir  "
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("BIncluir003"));
        test::pressOnFocus(m_form.get(), Qt::Key_Return); // presses it
        QCOMPARE(assignedLines(), QStringList{QStringLiteral("SN-9")});
        QCOMPARE(caption(), QStringLiteral("Seriales Asignados 1 de 1"));
        QVERIFY(edit()->text().isEmpty());
        QVERIFY(borrarButton()->isEnabled());
        // A typed serial that is not in stock comes back with key -1.
        QCOMPARE(m_form->assigned(), (TSerial{QStringLiteral("SN-9"), -1}));

        clickByMnemonic(Qt::Key_B);
        QVERIFY(assignedLines().isEmpty());
        QCOMPARE(QApplication::focusWidget(), edit()); // ready for another serial
        QCOMPARE(caption(), QStringLiteral("Seriales Asignados 0 de 1"));
        QVERIFY(!borrarButton()->isEnabled());
        QCOMPARE(m_form->assigned(), kNone);
    }

    void includeWaitsForBorrarWhenASerialIsPreset()
    {
        open(offered(), {QStringLiteral("OLD-5"), 5});
        test::typeIntoFocus(m_form.get(), QStringLiteral("NEW-1"));
        // With a serial already preset, including does nothing: the preset stays, with its key,
        // and the typed text is kept for later.
        clickByMnemonic(Qt::Key_N);
        QCOMPARE(assignedLines(), QStringList{QStringLiteral("OLD-5")});
        QCOMPARE(edit()->text(), QStringLiteral("NEW-1"));
        QCOMPARE(m_form->assigned().key, 5);

        // After Borrar clears the preset, the same Alt+N includes the waiting text.
        clickByMnemonic(Qt::Key_B);
        QCOMPARE(m_form->assigned(), kNone);
        QCOMPARE(edit()->text(), QStringLiteral("NEW-1")); // still there to include
        clickByMnemonic(Qt::Key_N);
        QCOMPARE(m_form->assigned(), (TSerial{QStringLiteral("NEW-1"), -1}));
    }

    void clickCopiesAndIncludedStockSerialKeepsItsKey()
    {
        open(offered(), kNone);
        QListWidget *list = offeredList();
        // Clicks at the centre of row 1's rectangle, so the item under the pointer is ABC-002.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(edit()->text(), QStringLiteral("ABC-002"));
        QVERIFY(assignedLines().isEmpty()); // a click only copies
        clickByMnemonic(Qt::Key_N);
        // The included text matches a stock serial, so it is returned with that serial's key, 12,
        // not -1.
        QCOMPARE(m_form->assigned(), (TSerial{QStringLiteral("ABC-002"), 12}));
        QCOMPARE(list->count(), 3);
    }

    void movingInTheOfferedListCopiesButTabbingInDoesNot()
    {
        open(offered(), kNone);
        test::typeIntoFocus(m_form.get(), QStringLiteral("MINE"));
        // Tab order runs from the edit to the include button and then to the offered list.
        test::pressOnFocus(m_form.get(), Qt::Key_Tab); // the button
        test::pressOnFocus(m_form.get(), Qt::Key_Tab); // the offered serials
        QCOMPARE(QApplication::focusWidget(), offeredList());
        QCOMPARE(edit()->text(), QStringLiteral("MINE"));
        // The first Down lands on row 1, so tabbing in made row 0 current without copying it into
        // the edit.
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QCOMPARE(edit()->text(), QStringLiteral("ABC-002"));
        test::pressOnFocus(m_form.get(), Qt::Key_Down);
        QCOMPARE(edit()->text(), QStringLiteral("XYZ-003"));
    }

    void dropAssignsTheDraggedSerialWithItsKey()
    {
        open(offered(), kNone);
        // Drags row 2 and drops it. The assigned serial carries the stock key 13, and the offered
        // list still has all three rows.
        QVERIFY(dropOnAssigned(dragOf(offeredList(), 2)));
        QCOMPARE(assignedLines(), QStringList{QStringLiteral("XYZ-003")});
        QCOMPARE(caption(), QStringLiteral("Seriales Asignados 1 de 1"));
        QVERIFY(borrarButton()->isEnabled());
        QCOMPARE(offeredList()->count(), 3); // the offered list keeps it
        QCOMPARE(m_form->assigned(), (TSerial{QStringLiteral("XYZ-003"), 13}));

        // A second drop while one is assigned changes nothing.
        dropOnAssigned(dragOf(offeredList(), 0));
        QCOMPARE(m_form->assigned(), (TSerial{QStringLiteral("XYZ-003"), 13}));
    }

    void dropsFromElsewhereAreRefused()
    {
        open(offered(), kNone);
        auto *plain = new QMimeData;
        plain->setText(QStringLiteral("ABC-001"));
        // Plain text is refused even when it names an offered serial, so a drop must come from one
        // of the form's own list items.
        QVERIFY(!dropOnAssigned(plain));
        delete plain;

        // The offered list of another picker is not one of this window's lists.
        Tk9SerialesGSForm other;
        other.setAvailable(offered());
        auto *otherList = other.findChild<QListWidget *>(QStringLiteral("ListaSerialesDis"));
        std::unique_ptr<QMimeData> foreign(dragOf(otherList, 0));
        QVERIFY(!dropOnAssigned(foreign.get()));
        QCOMPARE(m_form->assigned(), kNone);
    }

    void keepsItsMinimumSizeAndTheCaptionFollowsTheSplitter()
    {
        open(offered(), kNone);
        // Resizing below the minimum is clamped, so both dimensions stay at or above 379 by 338.
        QCOMPARE(m_form->minimumSize(), QSize(379, 338));
        m_form->resize(100, 100);
        QVERIFY(m_form->width() >= 379 && m_form->height() >= 338);

        auto *splitter = child<QSplitter>("SplitterSeriales");
        auto *label = child<QLabel>("LabelAsignados");
        for (int left : {80, 250}) {
            // The splitter's total width is kept, and only the split point moves: 80 pixels, then
            // 250, go to the left pane.
            const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
            splitter->setSizes({left, total - left});
            // Lets the layouts apply the new sizes before the positions are read.
            QCoreApplication::processEvents();
            // The caption's left edge must match the assigned list's at each split, so the label
            // moves with the right pane.
            QCOMPARE(label->mapTo(m_form.get(), QPoint()).x(), assignedList()->mapTo(m_form.get(), QPoint()).x());
        }
    }

    void runHandsBackTheChoice_data()
    {
        QTest::addColumn<TSerial>("preset");
        QTest::addColumn<int>("closeKey");
        QTest::addColumn<TSerial>("expected");
        // The typed text "abc-001" is lowercase, yet the expected result is the stock ABC-001 with
        // key 11. Closing with Salir or with Esc both keep the included choice.
        QTest::newRow("typed stock serial, S&alir")
            << kNone << int(Qt::Key_A) << TSerial{QStringLiteral("ABC-001"), 11};
        QTest::newRow("typed stock serial, Esc") << kNone << int(Qt::Key_Escape) << TSerial{QStringLiteral("ABC-001"), 11};
        // With a serial preset, including the typed text does nothing, so the preset comes back
        // unchanged.
        QTest::newRow("preset kept, Esc")
            << TSerial{QStringLiteral("OLD-5"), 5} << int(Qt::Key_Escape) << TSerial{QStringLiteral("OLD-5"), 5};
    }

    void runHandsBackTheChoice()
    {
        QFETCH(TSerial, preset);
        QFETCH(int, closeKey);
        QFETCH(TSerial, expected);
        bool reached = false;
        bool closedByKey = false;
        // A zero timer fires once run() has entered its modal loop. Only then is the dialog the
        // active modal widget that the lambda drives. The captured locals stay valid because run()
        // blocks until the dialog closes.
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<Tk9SerialesGSForm *>(QApplication::activeModalWidget());
            // If no dialog is found, reached stays false and the test fails after run() returns.
            if (!window)
                return;
            reached = test::showActive(window);
            test::typeIntoFocus(window, QStringLiteral("abc-001"));
            clickByMnemonic(Qt::Key_N, window);
            if (closeKey == Qt::Key_Escape)
                test::pressOnFocus(window, Qt::Key_Escape);
            else
                clickByMnemonic(static_cast<Qt::Key>(closeKey), window);
            // Waits up to one second for the close key to hide the dialog.
            closedByKey = QTest::qWaitFor([window] { return !window->isVisible(); }, 1000);
            if (!closedByKey) // never leave a modal loop open
                window->reject();
        });
        // Blocks in the modal loop while the timer's lambda types, includes and closes, then
        // returns the dialog's choice.
        const TSerial chosen = Tk9SerialesGSForm::run(nullptr, offered(), preset);
        QVERIFY(reached);
        QVERIFY(closedByKey);
        QCOMPARE(chosen, expected);
    }
};

// Builds the application object and runs each private slot as a test, with init() before and
// cleanup() after each one. The moc include that follows is needed because the Q_OBJECT class
// lives in this source file.
QTEST_MAIN(TestSerialesGSForm)
#include "tst_serialesgsform.moc"
