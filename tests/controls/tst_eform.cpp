// The keyboard and the common behaviour of every work window.
#include "controls/ButtonGlyphs.h"
#include "controls/EForm.h"
#include "controls/FormFixture.h"
#include "controls/HelpWindow.h"
#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelNumberEdit.h"
#include "core/Globals.h"
#include "core/HelpFile.h"
#include "core/Messages.h"
#include "data/Workspace.h"
#include "support/StrictMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using namespace k9;

namespace {

// A window with three fields, a combo, a check box and two buttons, in that tab order.
struct Window
{
    // Declared before the widgets, because members are initialised in declaration order and each
    // add below needs the form to exist already.
    TEForm form;
    // These object names are what the rows of keysMoveBetweenFields use as start and expected
    // focus.
    QLineEdit *uno = add<QLineEdit>("EUno");
    QLineEdit *dos = add<QLineEdit>("EDos");
    QLineEdit *tres = add<QLineEdit>("ETres");
    QComboBox *combo = add<QComboBox>("CEstado");
    QCheckBox *check = add<QCheckBox>("CHActivo");
    // The three-digit suffixes 001 and 016 are read as glyph numbers, as
    // glyphNumbersComeFromTheLastThreeDigits shows.
    QPushButton *accept = add<QPushButton>("BAceptar001");
    QPushButton *exit = add<QPushButton>("BSalir016");
    QStatusBar *status = add<QStatusBar>("StatusBar");

    // Runs after every member initialiser, so all widgets already exist when their items and texts
    // are set.
    Window()
    {
        form.setObjectName(QStringLiteral("PruebaForm"));
        combo->addItems({QStringLiteral("Abierto"), QStringLiteral("Cerrado"), QStringLiteral("Anulado")});
        accept->setText(QStringLiteral("&Aceptar"));
        exit->setText(QStringLiteral("&Salir"));
    }

    template<typename T>
    T *add(const char *name)
    {
        // The first add creates the layout and later calls reuse it, so the layout holds the
        // widgets in the order they were added.
        if (!form.layout())
            new QVBoxLayout(&form);
        auto *w = new T(&form);
        w->setObjectName(QString::fromLatin1(name));
        form.layout()->addWidget(w);
        return w;
    }

    // Empty when no widget has focus, so a comparison fails plainly instead of dereferencing null.
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

} // namespace

class EFormTest : public QObject
{
    Q_OBJECT

private:
    // Receives the messages shown while the guard is installed; tests read them back with
    // entries().
    test::StrictMessages m_messages;
    std::unique_ptr<MessageSinkGuard> m_guard;

private slots:
    // Each test starts with an empty collector installed as the sink, and cleanup drops the guard
    // so no sink outlives its test.
    void init()
    {
        m_messages.clear();
        m_guard = std::make_unique<MessageSinkGuard>(&m_messages);
    }
    void cleanup() { m_guard.reset(); }

    void keysMoveBetweenFields_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        // Kept as int because the modifiers column is declared as int and turned back into
        // Qt::KeyboardModifiers when pressed.
        const int none = Qt::NoModifier;
        QTest::newRow("Enter") << "EUno" << int(Qt::Key_Return) << none << "EDos";
        QTest::newRow("keypad Enter") << "EUno" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "EDos";
        QTest::newRow("Shift+Enter") << "EDos" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "EUno";
        // Enter on the combo and the check box moves on as in a field. Up and Down move between
        // fields and buttons too, except in a non-editable combo, where Down keeps the focus to
        // change the item.
        QTest::newRow("Enter on the combo") << "CEstado" << int(Qt::Key_Return) << none << "CHActivo";
        QTest::newRow("Enter on the check box") << "CHActivo" << int(Qt::Key_Return) << none << "BAceptar001";
        QTest::newRow("Down") << "EUno" << int(Qt::Key_Down) << none << "EDos";
        QTest::newRow("Up") << "EDos" << int(Qt::Key_Up) << none << "EUno";
        QTest::newRow("Down from the check box") << "CHActivo" << int(Qt::Key_Down) << none << "BAceptar001";
        QTest::newRow("Up from a button") << "BSalir016" << int(Qt::Key_Up) << none << "BAceptar001";
        QTest::newRow("Down in the combo keeps it") << "CEstado" << int(Qt::Key_Down) << none << "CEstado";
        // Shift+Enter from the first widget wraps to the last one in the order.
        QTest::newRow("Shift+Enter on the first wraps") << "EUno" << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                                                          << "BSalir016";
    }
    void keysMoveBetweenFields()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.form.findChild<QWidget *>(start)));
        test::press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.focused(), expected);
        // None of these keys may close the window.
        QVERIFY(w.form.isVisible());
    }

    void enterInTheLastFieldGoesToTheFirst()
    {
        // A form with just two fields checks the wrap in both directions without Window's other
        // widgets.
        TEForm form;
        auto *layout = new QVBoxLayout(&form);
        auto *first = new QLineEdit(&form);
        auto *last = new QLineEdit(&form);
        layout->addWidget(first);
        layout->addWidget(last);
        QVERIFY(test::showActive(&form));
        QVERIFY(test::focusOn(last));
        test::press(Qt::Key_Return);
        QVERIFY(first->hasFocus());
        test::press(Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(last->hasFocus());
    }

    void theComboChangesItsItemWithDown()
    {
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.combo));
        test::press(Qt::Key_Down);
        // From the first item, Down selects index 1 instead of leaving the combo.
        QCOMPARE(w.combo->currentIndex(), 1);
    }

    // An editable combo has the focus itself and hands keys to its line edit: the window's
    // keys still work there.
    void anEditableComboFollowsTheWindowsKeys()
    {
        Window w;
        w.combo->setEditable(true);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.combo));
        QCOMPARE(QApplication::focusWidget(), w.combo);
        test::typeIntoFocus(&w.form, QStringLiteral("Señal"));
        // Typed text, including a non-ASCII letter, reaches the combo's edit text.
        QCOMPARE(w.combo->currentText(), QStringLiteral("Señal"));
        test::pressOnFocus(&w.form, Qt::Key_Return);
        QCOMPARE(w.focused(), QStringLiteral("CHActivo"));
        test::pressOnFocus(&w.form, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(w.focused(), QStringLiteral("CEstado"));
        test::pressOnFocus(&w.form, Qt::Key_Down); // the combo's own item
        QCOMPARE(w.focused(), QStringLiteral("CEstado"));
        // Escape on the editable combo still closes the window.
        test::pressOnFocus(&w.form, Qt::Key_Escape);
        QVERIFY(!w.form.isVisible());
    }

    void enterPressesTheFocusedButtonInModeA()
    {
        Window w;
        // Exit is made the default so the test can show that Enter on another focused button
        // clicks that button instead.
        w.exit->setDefault(true);
        auto *tool = w.add<QToolButton>("BBuscar006");
        QSignalSpy accepted(w.accept, &QPushButton::clicked);
        QSignalSpy exited(w.exit, &QPushButton::clicked);
        QSignalSpy searched(tool, &QToolButton::clicked);
        tool->setFocusPolicy(Qt::StrongFocus);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.accept));
        test::press(Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        // The tool button answers Enter just as a push button does.
        QVERIFY(test::focusOn(tool));
        test::press(Qt::Key_Return);
        QCOMPARE(searched.count(), 1);
        // Mode A: Enter in a field moves on even though the window has a default button.
        QVERIFY(test::focusOn(w.uno));
        test::press(Qt::Key_Return);
        QCOMPARE(w.focused(), QStringLiteral("EDos"));
        // None of the three Enter presses clicked the default button.
        QCOMPARE(exited.count(), 0);
    }

    void modeBPressesTheDefaultButton()
    {
        Window w;
        // In mode B, Enter in a field clicks the default button when there is one and moves on
        // only when there is none.
        w.form.setEnterMode(TEForm::EnterMode::B);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.uno));
        test::press(Qt::Key_Return); // no default button: moves on
        QCOMPARE(w.focused(), QStringLiteral("EDos"));

        w.accept->setDefault(true);
        QSignalSpy accepted(w.accept, &QPushButton::clicked);
        test::press(Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        // Clicking the default button leaves the focus where it was.
        QCOMPARE(w.focused(), QStringLiteral("EDos"));
    }

    void escapeClosesTheWindow()
    {
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.dos));
        test::press(Qt::Key_Escape);
        QVERIFY(!w.form.isVisible());
        // Escape closes by rejecting, as a dialog's reject does.
        QCOMPARE(w.form.result(), int(QDialog::Rejected));
    }

    void escapeWithAListOpenClosesOnlyTheList()
    {
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.combo));
        // The open list is an active popup, so the first Escape goes to it and not to the form.
        w.combo->showPopup();
        QVERIFY(QApplication::activePopupWidget());
        test::press(Qt::Key_Escape); // at the open list
        // QTRY waits because the list may hide only after the event loop runs.
        QTRY_VERIFY(!w.combo->view()->isVisible());
        QVERIFY(w.form.isVisible());
        test::press(Qt::Key_Escape);
        QVERIFY(!w.form.isVisible());
    }

    void aWindowMayRefuseEscapeAndABusyOneClosing()
    {
        Window w;
        w.form.setRefusesEscape(true);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.uno));
        test::press(Qt::Key_Escape);
        QVERIFY(w.form.isVisible());

        w.form.setRefusesEscape(false);
        // While busy, neither Escape, close, reject nor accept may close the window; close reports
        // the refusal by returning false.
        w.form.setBusy(true);
        test::press(Qt::Key_Escape);
        QVERIFY(w.form.isVisible());
        QVERIFY(!w.form.close());
        w.form.reject();
        w.form.accept();
        QVERIFY(w.form.isVisible());
        w.form.setBusy(false);
        // Once no longer busy, close succeeds.
        QVERIFY(w.form.close());
    }

    void ctrlPPrintsTheWindowToThePdfDirectory()
    {
        QTemporaryDir dir;
        // The print directory comes from this variable; it is unset right after printing so later
        // tests do not write here.
        qputenv("K9RMA_PRINT_DIR", dir.path().toUtf8());
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.uno));
        test::press(Qt::Key_P, Qt::ControlModifier);
        qunsetenv("K9RMA_PRINT_DIR");
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // The name must start with "Forma_" followed by the form's object name; only that prefix
        // is checked.
        QVERIFY2(files[0].startsWith(QStringLiteral("Forma_PruebaForm_")), qPrintable(files[0]));
        QCOMPARE(QDir(dir.path()).filePath(files[0]), w.form.lastPrintFile());
        QFile pdf(w.form.lastPrintFile());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The file begins with the PDF signature and must exceed 1000 bytes.
        QVERIFY(pdf.read(4) == "%PDF");
        QVERIFY(pdf.size() > 1000);
        QVERIFY(w.form.isVisible());
        // Printing leaves the window open, the focus on the field and no message shown.
        QCOMPARE(w.focused(), QStringLiteral("EUno"));
        QVERIFY(m_messages.entries().isEmpty());
    }

    void theContextMenuOffersPrintingWhenTheUserMayPrint()
    {
        QTemporaryDir dir;
        qputenv("K9RMA_PRINT_DIR", dir.path().toUtf8());
        Window w;
        QVERIFY(test::showActive(&w.form));
        const QPoint at = w.form.rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.form.mapToGlobal(at));
        QApplication::sendEvent(&w.form, &event);
        QVERIFY(!QApplication::activePopupWidget()); // HIDEPRINTER not set: no menu

        // session() is shared by every test, so the flag is set only for this one event and
        // cleared on the next line, before any check runs.
        session().HidePrinter = true;
        QApplication::sendEvent(&w.form, &event);
        session().HidePrinter = false;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu->actions().contains(w.form.printFormAction()));
        QCOMPARE(w.form.printFormAction()->text(), QStringLiteral("&Imprimir Forma"));
        // Triggering the action prints; the single file counted below proves it.
        w.form.printFormAction()->trigger();
        menu->close();
        qunsetenv("K9RMA_PRINT_DIR");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void theUsersLookShapesTheWindow()
    {
        // Runs once with each value of Activar3D, building a new window each time so it reads the
        // flag afresh.
        for (const bool threeD : {true, false}) {
            session().Activar3D = threeD;
            Window w;
            auto *shape = w.add<QFrame>("Shape1");
            shape->setProperty("tag", 5);
            shape->setFixedSize(100, 40);
            auto *tagged = w.add<QFrame>("Shape2");
            tagged->setProperty("tag", 5000); // at or above the limit: always shown
            tagged->setFixedSize(100, 40);
            w.form.show();
            // The flag is set back before the checks, yet visibility still follows threeD, so the
            // look is fixed when the window is shown. It is left true for the tests that follow.
            session().Activar3D = true;
            QCOMPARE(shape->isVisible(), !threeD);
            QVERIFY(tagged->isVisible());
            // Without 3D the style sheet gains a one-pixel solid border and the shape with the
            // small tag is shown.
            QCOMPARE(w.form.styleSheet().contains(QStringLiteral("border: 1px solid")), !threeD);
        }
    }

    void aFailedPrintShowsMessage38()
    {
        QTemporaryDir dir;
        // A plain file stands where a directory is expected, so printing into it fails.
        const QString notADirectory = dir.filePath(QStringLiteral("archivo"));
        QFile file(notADirectory);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("K9RMA_PRINT_DIR", notADirectory.toUtf8());
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(!w.form.printForm());
        qunsetenv("K9RMA_PRINT_DIR");
        // The message arrives from the event loop, so QTRY waits for it; message 38 is shown as an
        // error.
        QTRY_COMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries()[0].kind, MessageKind::Error);
        QCOMPARE(m_messages.entries()[0].text, QStringLiteral("La forma no puede ser impresa"));
    }

    void standardMessagesAreShownFromTheEventLoop()
    {
        Window w;
        w.form.showStandardMessage(95);
        // Nothing is shown during the call itself; the message waits for the event loop.
        QVERIFY(m_messages.entries().isEmpty());
        QTRY_COMPARE(m_messages.entries().size(), 1);
        QCOMPARE(m_messages.entries()[0].kind, MessageKind::Warning);
        QCOMPARE(m_messages.entries()[0].text,
                 QStringLiteral("Operación no permitida por el administrador del sistema."));
        w.form.showStandardMessage(12345); // not in the table: nothing
        // A short wait gives any queued message time to arrive; the count must stay at one.
        QTest::qWait(20);
        QCOMPARE(m_messages.entries().size(), 1);
    }

    void f1OpensTheWindowsHelpTopic()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("k9RMA.hlp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A help file with topics 10 and 120, in the format writeHelpFile produces.
        file.write(writeHelpFile({{10, QStringLiteral("General"), QStringLiteral("Texto general.")},
                                  {120, QStringLiteral("Citas"), QStringLiteral("Las citas se programan.")}})
                       .toUtf8());
        file.close();
        // paths() is shared state, so the old paths are saved here and restored at the end of the
        // test.
        const WorkspacePaths saved = paths();
        paths().ArchivoAyuda = path;

        Window w;
        w.form.setHelpTopic(120);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.uno));
        test::press(Qt::Key_F1);
        HelpWindow *help = w.form.helpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // F1 opens the help window on the topic set on the form.
        QCOMPARE(help->currentTopic(), 120);
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Las citas se programan.")));

        w.form.setHelpTopic(999);
        w.form.showHelp();
        QCOMPARE(w.form.helpWindow(), help); // the same window, on the new topic
        // An unknown topic shows a message naming its number.
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("El tema de ayuda 999 no existe.")));
        paths() = saved;
    }

    void theHintOfTheFocusedControlIsShown()
    {
        Window w;
        w.dos->setStatusTip(QStringLiteral("Indique el nombre del cliente"));
        w.tres->setToolTip(QStringLiteral("Teléfono"));
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.uno));
        test::press(Qt::Key_Return);
        // Moving onto a control shows its status tip. ETres has only a tool tip, which is shown in
        // its place. The combo has neither, so the bar is cleared.
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Indique el nombre del cliente"));
        test::press(Qt::Key_Down);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Teléfono"));
        test::press(Qt::Key_Down);
        QCOMPARE(w.status->currentMessage(), QString());
    }

    void functionKeysRunTheirActionsOnceEnabled()
    {
        Window w;
        // Function key 5 has an action bound to F5; numbers 1 and 13 have none.
        QAction *f5 = w.form.functionKeyAction(5);
        QVERIFY(f5);
        QCOMPARE(f5->shortcut(), QKeySequence(Qt::Key_F5));
        QVERIFY(!w.form.functionKeyAction(1));
        QVERIFY(!w.form.functionKeyAction(13));
        QSignalSpy triggered(f5, &QAction::triggered);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.uno));
        test::press(Qt::Key_F5);
        // The action starts disabled, so F5 does nothing until it is enabled.
        QCOMPARE(triggered.count(), 0);
        f5->setEnabled(true);
        f5->setCheckable(true);
        test::press(Qt::Key_F5);
        QCOMPARE(triggered.count(), 1);
        // A checkable action is checked when F5 triggers it, and uncheckFunctionKeys clears the
        // check.
        QVERIFY(f5->isChecked());
        w.form.uncheckFunctionKeys();
        QVERIFY(!f5->isChecked());
    }

    void clearingEditorsEmptiesEveryKind()
    {
        Window w;
        auto *frame = w.add<QWidget>("FrameDatos");
        auto *inner = new QVBoxLayout(frame);
        auto *amount = new TVorelNumberEdit(frame);
        auto *date = new TVorelDateEdit(frame);
        auto *memo = new TMemoVorel(frame);
        inner->addWidget(amount);
        inner->addWidget(date);
        inner->addWidget(memo);
        amount->SetInitText(12.5);
        date->setText(QStringLiteral("12/05/2024"));
        memo->setPlainText(QStringLiteral("falla"));
        w.uno->setText(QStringLiteral("texto"));
        w.combo->setCurrentIndex(2);
        // clearEditors reaches editors nested in a child frame, not only the form's direct
        // children.
        TEForm::clearEditors(&w.form);
        // Each kind empties in its own way. The number edit shows zero with two decimals, the date
        // and memo become empty, and the combo goes back to its first item.
        QCOMPARE(amount->text(), QStringLiteral("0.00"));
        QCOMPARE(date->text(), QString());
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(w.uno->text(), QString());
        QCOMPARE(w.combo->currentIndex(), 0);
    }

    void glyphNumbersComeFromTheLastThreeDigits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("save") << "BGuardar012" << 12;
        QTest::newRow("accept") << "BAceptar001" << 1;
        QTest::newRow("exit") << "BSalir016" << 16;
        QTest::newRow("no digits") << "BSalir" << -1;
        // Exactly three trailing digits are needed, so none or two give -1. Leading zeros are
        // dropped, as "007" gives 7.
        QTest::newRow("two digits") << "BSalir16" << -1;
        QTest::newRow("digits only") << "007" << 7;
    }
    void glyphNumbersComeFromTheLastThreeDigits()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(glyphNumber(name), number);
    }

    void buttonsTakeTheirGlyphsWhenShown()
    {
        Window w;
        auto *save = w.add<QPushButton>("BGuardar012");
        auto *plain = w.add<QPushButton>("BOtro");
        auto *unknown = w.add<QPushButton>("BOtro999");
        // Glyphs are set only when the window is shown, so before that the icon is null.
        QVERIFY(save->icon().isNull());
        QVERIFY(test::showActive(&w.form));
        const QImage expected = buttonGlyph(12).pixmap(16).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(save->icon().pixmap(16).toImage(), expected);
        QVERIFY(buttonGlyph(12).pixmap(16).toImage() != buttonGlyph(16).pixmap(16).toImage());
        QCOMPARE(w.exit->icon().pixmap(16).toImage(), buttonGlyph(16).pixmap(16).toImage());
        QVERIFY(plain->icon().isNull());
        // A name without three digits, an unknown number such as 999 and a check box get no icon.
        QVERIFY(unknown->icon().isNull());
        QVERIFY(w.check->icon().isNull());
        // Every glyph from 1 to kGlyphCount must exist; the failing number is printed.
        for (int n = 1; n <= kGlyphCount; ++n)
            QVERIFY2(!buttonGlyph(n).isNull(), qPrintable(QString::number(n)));
    }
};

// QTEST_MAIN builds a full application, since these tests show widgets.
QTEST_MAIN(EFormTest)
#include "tst_eform.moc"
