// The plain text edit and the memo: padding with zeros, the attached label, and how the
// memo keeps or lets go of Enter, Up and Down.
#include "controls/EForm.h"
#include "controls/MemoVorel.h"
#include "controls/VorelEdit.h"
#include "controls/FormFixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace k9;

namespace {

// A window with a field, the memo and another field, in that tab order.
struct Window
{
    // Declared first because members are initialised in declaration order, so the form exists when
    // the three child widgets below are created with it as parent; they are deleted with it.
    TEForm form;
    QLineEdit *before = new QLineEdit(&form);
    TMemoVorel *memo = new TMemoVorel(&form);
    QLineEdit *after = new QLineEdit(&form);

    Window()
    {
        before->setObjectName(QStringLiteral("EAntes"));
        memo->setObjectName(QStringLiteral("MFalla"));
        after->setObjectName(QStringLiteral("EDespues"));
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(before);
        layout->addWidget(memo);
        layout->addWidget(after);
        // Four line heights plus a 12-pixel allowance make the memo's box about four lines tall,
        // which is why the full-box test expects three to five lines.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
    }

    // A newline is sent as a Return key press rather than as typed text, so the memo's own Enter
    // handling, staying or moving on, runs for each line break.
    void typeInMemo(const QString &text)
    {
        for (QChar c : text) {
            if (c == u'\n')
                test::press(Qt::Key_Return);
            else
                test::type(QString(c));
        }
    }
};

} // namespace

class TextEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void codesArePaddedWithZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("expected");
        // A code shorter than the maximum length gets zeros on the left up to that length: three
        // digits with length 8 get five zeros.
        QTest::newRow("padded") << "123" << 8 << "00000123";
        QTest::newRow("full") << "12345678" << 8 << "12345678";
        QTest::newRow("empty stays empty") << "" << 8 << "";
        // 32767 is QLineEdit's default maximum length, taken here as no length set, so nothing is
        // padded.
        QTest::newRow("no length") << "123" << 32767 << "123";
    }
    void codesArePaddedWithZeros()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QString, expected);
        TEForm form;
        auto *code = new TVorelEdit(&form);
        auto *next = new QLineEdit(&form);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(code);
        layout->addWidget(next);
        // Padding is expected only when focus leaves the edit, hence the Tab press below; the
        // cursor then goes back to the start.
        code->setFillCero(true);
        code->setMaxLength(maxLength);
        QVERIFY(test::showActive(&form));
        QVERIFY(test::focusOn(code));
        test::type(text);
        test::press(Qt::Key_Tab);
        QCOMPARE(code->text(), expected);
        QCOMPARE(code->cursorPosition(), 0);
    }

    void theAttachedLabelSitsAboveTheEdit()
    {
        QWidget parent;
        auto *edit = new TVorelEdit(&parent);
        edit->setObjectName(QStringLiteral("ECodigo"));
        edit->move(20, 60);
        // Setting the label text is expected to create a label in the edit's parent, not inside
        // the edit, with the edit as its buddy.
        edit->setLabelText(QStringLiteral("Código:"));
        QLabel *label = edit->attachedLabel();
        QCOMPARE(label->parentWidget(), &parent);
        QCOMPARE(label->buddy(), edit);
        QCOMPARE(label->x(), 20);
        // The label lies wholly above the edit: its bottom edge is less than the edit's top.
        QVERIFY(label->geometry().bottom() < edit->y());
        parent.show();
        QVERIFY(label->isVisible());
        // Moving the edit moves the label with it, keeping the left edges aligned and the label
        // above.
        edit->move(40, 100);
        QCOMPARE(label->x(), 40);
        QVERIFY(label->geometry().bottom() < 100);
        // Hiding the edit hides its label too.
        edit->hide();
        QVERIFY(!label->isVisible());
    }

    void enterInTheMemo()
    {
        Window w;
        // With a limit of three lines, Return on the third line moves focus on instead of adding a
        // fourth line.
        w.memo->setMaxLineas(3);
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.memo));
        test::press(Qt::Key_Return); // on an empty line: on to the next field
        QVERIFY(w.after->hasFocus());

        QVERIFY(test::focusOn(w.memo));
        w.typeInMemo(QStringLiteral("uno\ndos\ntres"));
        QVERIFY(w.memo->hasFocus());
        QCOMPARE(w.memo->toPlainText(), QStringLiteral("uno\ndos\ntres"));
        test::press(Qt::Key_Return); // the third line of three
        QVERIFY(w.after->hasFocus());
        // The refused Return left no extra empty block behind.
        QCOMPARE(w.memo->document()->blockCount(), 3);
    }

    void upAndDownInTheMemo()
    {
        Window w;
        w.memo->setPlainText(QStringLiteral("uno\ndos\n\ncuatro"));
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.memo));
        // Position 5 falls inside the second line, because "uno" and its line break take positions
        // 0 to 3.
        QTextCursor c = w.memo->textCursor();
        c.setPosition(5); // "dos"
        w.memo->setTextCursor(c);
        test::press(Qt::Key_Up); // to "uno": still inside
        QVERIFY(w.memo->hasFocus());
        QCOMPARE(w.memo->textCursor().blockNumber(), 0);
        test::press(Qt::Key_Down); // the next line "dos" is not empty
        QVERIFY(w.memo->hasFocus());
        test::press(Qt::Key_Down); // the next line is empty: out
        QVERIFY(w.after->hasFocus());

        QVERIFY(test::focusOn(w.memo));
        // Position 1 is inside the first line, where Up has no line to go to.
        c.setPosition(1);
        w.memo->setTextCursor(c);
        test::press(Qt::Key_Up); // from the first line: out, backwards
        QVERIFY(w.before->hasFocus());
    }

    void theMemoStopsWhenItsBoxIsFull()
    {
        Window w;
        QVERIFY(test::showActive(&w.form));
        QVERIFY(test::focusOn(w.memo));
        // Ten lines are more than the four-line box shows; the memo should stop taking new lines
        // when the box is full and keep focus.
        for (int i = 0; i < 10; ++i) {
            test::type(QStringLiteral("linea"));
            test::press(Qt::Key_Return);
        }
        QVERIFY(w.memo->hasFocus());
        QVERIFY(!w.memo->isOverfull());
        const int lines = w.memo->document()->blockCount();
        QVERIFY2(lines >= 3 && lines <= 5, qPrintable(QString::number(lines)));
        // Nothing scrolled, so every line kept is visible from the top.
        QCOMPARE(w.memo->verticalScrollBar()->value(), 0);
    }
};

QTEST_MAIN(TextEditsTest)
#include "tst_textedits.moc"
