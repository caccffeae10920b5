// The item detail's rules without its window: the checks of "&Aceptar" and their order, the
// revision of a mode, the days left, the notice hour, the components and the value texts of
// user-defined fields.
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "support/StrictMessages.h"
#include "core/Regional.h"
#include "reception/ItemComponents.h"
#include "reception/ItemDetailChecks.h"
#include "reception/UserFields.h"
#include "support/MoneyLiterals.h"

#include <QtTest>

using namespace k9;

namespace {

using test::m;

// An entry that passes every check with every option on.
ItemDetailEntry complete()
{
    // Every field is filled and the revision equals the minimum of 50 set by allMandatory(), so an
    // equal amount passes. Each data row changes this entry to make exactly the case it tests.
    ItemDetailEntry e;
    e.revision = m("50");
    e.receivedAs = ReceivedAs::Servicio;
    e.hasReceiver = true;
    e.receptionDate = QDate(2026, 3, 14);
    e.serial = QStringLiteral("SN-1");
    e.condition = QStringLiteral("Rayado");
    e.faults = QStringLiteral("No enciende");
    return e;
}

ModuleOptions allMandatory()
{
    // Sets the minimum to 50 and turns on all five field flags, so every check in
    // checkItemDetail() runs unless a row turns some of them off.
    ModuleOptions o;
    o.FC_MTOREVISION = m("50");
    o.FC_CAMPORECIBIDOX = o.FC_CAMPOFECHARECEP = o.FC_CAMPOSERIAL = o.FC_CAMPOCONFISICA = o.FC_CAMPOFALLA = true;
    return o;
}

// Builds a component with quantity 1 and the given code, enough for the editor to accept it in
// save().
TCompReg component(const char *code)
{
    TCompReg c;
    c.code = QString::fromLatin1(code);
    c.quantity = 1;
    return c;
}

} // namespace

class TestItemDetailChecks : public QObject
{
    Q_OBJECT

    test::StrictMessages m_messages;
    // Members are built in declaration order, so the sink exists before the guard receives its
    // address.
    MessageSinkGuard m_guard{&m_messages};
    TaxDefaults m_tax;

private slots:
    void initTestCase()
    {
        // The expected texts below, "12,5" for 12.5 and "1.234,50" read as 1234.50, depend on the
        // comma and dot set here.
        applySeparators(u',', u'.');
        // The symbol ends in a dot, so the minimum message, which closes with its own period,
        // reads "50 Bs..".
        m_tax.SimboloMoneda = QStringLiteral("Bs.");
    }
    // Restarts the sink before each row, so each row sees only the messages its own check posted.
    void init() { m_messages.restart(); }
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // Each row changes the complete entry and options, then names the one field that should fail
    // first and its message. An empty message means the entry passes with no message.
    void theFirstFailingCheckSpeaks_data()
    {
        using Change = std::function<void(ItemDetailEntry &, ModuleOptions &)>;
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");

        const QString minimum = QStringLiteral("El monto minimo de revisión configurado es 50 Bs..");
        QTest::newRow("all given") << Change([](ItemDetailEntry &, ModuleOptions &) {}) << int(ItemDetailField::None)
                                   << QString();
        QTest::newRow("revision below the minimum")
            << Change([](ItemDetailEntry &e, ModuleOptions &) { e.revision = m("49.99"); })
            << int(ItemDetailField::Revision) << minimum;
        // The revision, receiver and serial all fail here, but only the revision is reported,
        // because it is checked first.
        QTest::newRow("the revision is checked before the other fields")
            << Change([](ItemDetailEntry &e, ModuleOptions &) {
                   e.revision = Money();
                   e.serial.clear();
                   e.hasReceiver = false;
               })
            << int(ItemDetailField::Revision) << minimum;
        // Garantia skips the minimum, so a zero revision passes.
        QTest::newRow("warranty takes no revision")
            << Change([](ItemDetailEntry &e, ModuleOptions &) {
                   e.revision = Money();
                   e.receivedAs = ReceivedAs::Garantia;
               })
            << int(ItemDetailField::None) << QString();
        QTest::newRow("both modes need the minimum")
            << Change([](ItemDetailEntry &e, ModuleOptions &) {
                   e.revision = m("10");
                   e.receivedAs = ReceivedAs::GyS;
               })
            << int(ItemDetailField::Revision) << minimum;
        // With FC_CAMBIARMTOREV on, a revision of 10 passes even though it is below the minimum of
        // 50.
        QTest::newRow("the minimum may be changed")
            << Change([](ItemDetailEntry &e, ModuleOptions &o) {
                   e.revision = m("10");
                   o.FC_CAMBIARMTOREV = true;
               })
            << int(ItemDetailField::None) << QString();
        QTest::newRow("receiver before date")
            << Change([](ItemDetailEntry &e, ModuleOptions &) {
                   e.hasReceiver = false;
                   e.receptionDate = QDate();
               })
            << int(ItemDetailField::Receiver) << QStringLiteral("Falta el campo recibido por.");
        QTest::newRow("date") << Change([](ItemDetailEntry &e, ModuleOptions &) { e.receptionDate = QDate(); })
                              << int(ItemDetailField::ReceptionDate)
                              << QStringLiteral("Falta el campo fecha de recepción.");
        // A serial of only spaces counts as missing, so the check trims before testing for empty.
        QTest::newRow("blank serial") << Change([](ItemDetailEntry &e, ModuleOptions &) { e.serial = QStringLiteral("  "); })
                                      << int(ItemDetailField::Serial) << QStringLiteral("Falta el campo serial.");
        QTest::newRow("condition before faults")
            << Change([](ItemDetailEntry &e, ModuleOptions &) {
                   e.condition.clear();
                   e.faults.clear();
               })
            << int(ItemDetailField::Condition) << QStringLiteral("Falta el campo condiciones físicas.");
        QTest::newRow("faults") << Change([](ItemDetailEntry &e, ModuleOptions &) { e.faults.clear(); })
                                << int(ItemDetailField::Faults) << QStringLiteral("Falta el campo fallas.");
        // Default options ask for no fields, so an otherwise empty entry passes. The minimum is
        // set again so that the revision check still has a value to compare against.
        QTest::newRow("fields the options do not ask for")
            << Change([](ItemDetailEntry &e, ModuleOptions &o) {
                   e = ItemDetailEntry();
                   e.revision = m("50");
                   o = ModuleOptions();
                   o.FC_MTOREVISION = m("50");
               })
            << int(ItemDetailField::None) << QString();
    }
    void theFirstFailingCheckSpeaks()
    {
        using Change = std::function<void(ItemDetailEntry &, ModuleOptions &)>;
        QFETCH(Change, change);
        QFETCH(int, field);
        QFETCH(QString, message);
        ItemDetailEntry entry = complete();
        ModuleOptions opts = allMandatory();
        change(entry, opts);
        // The result is compared as an int against ItemDetailField, where None means every check
        // passed.
        QCOMPARE(int(checkItemDetail(entry, opts, m_tax)), field);
        if (message.isEmpty()) {
            QVERIFY(m_messages.entries().isEmpty());
        } else {
            // A failing entry yields exactly one message, of kind Information, so later checks
            // never add a second one.
            QCOMPARE(m_messages.texts(), QStringList{message});
            QCOMPARE(m_messages.entries().first().kind, MessageKind::Information);
        }
    }

    void theMinimumIsWrittenAsACurrencyText()
    {
        // The amount is written with the regional separators and no trailing zeros: 50 gives "50",
        // 12.5 gives "12,5".
        QCOMPARE(minimumRevisionMessage(m("50"), QStringLiteral("Bs.")),
                 QStringLiteral("El monto minimo de revisión configurado es 50 Bs.."));
        QCOMPARE(minimumRevisionMessage(m("12.5"), QStringLiteral("$")),
                 QStringLiteral("El monto minimo de revisión configurado es 12,5 $."));
    }

    void aModeStartsWithItsRevision()
    {
        ModuleOptions o;
        o.FC_MTOREVISION = m("35");
        // Garantia starts at zero, while Servicio and GyS both start at FC_MTOREVISION.
        QCOMPARE(revisionForMode(ReceivedAs::Garantia, o), Money());
        QCOMPARE(revisionForMode(ReceivedAs::Servicio, o), m("35"));
        QCOMPARE(revisionForMode(ReceivedAs::GyS, o), m("35"));
    }

    void daysLeft_data()
    {
        QTest::addColumn<QDate>("expiry");
        QTest::addColumn<int>("days");
        const QDate today(2026, 3, 14);
        QTest::newRow("ten days ahead") << today.addDays(10) << 10;
        QTest::newRow("today") << today << 0;
        QTest::newRow("past") << today.addDays(-3) << 0;
        QTest::newRow("no date") << QDate() << 0;
        // Counted from 2026-03-14: 17 days left in March, 275 from April to December, and 1 into
        // January, 293 in total. Past, same-day and invalid dates all give 0.
        QTest::newRow("over a year end") << QDate(2027, 1, 1) << 293;
    }
    void daysLeft()
    {
        QFETCH(QDate, expiry);
        QFETCH(int, days);
        QCOMPARE(warrantyDaysLeft(expiry, QDate(2026, 3, 14)), days);
    }

    void noticeHour_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pm");
        // A 12-hour clock with two-digit fields: 12:00 is pm, 15:30 shows as 03:30 pm, and 00:20
        // shows as 12:20 am.
        QTest::newRow("morning") << QTime(9, 5) << "09:05" << false;
        QTest::newRow("last minute of the morning") << QTime(11, 59) << "11:59" << false;
        QTest::newRow("noon") << QTime(12, 0) << "12:00" << true;
        QTest::newRow("afternoon") << QTime(15, 30) << "03:30" << true;
        QTest::newRow("after midnight") << QTime(0, 20) << "12:20" << false;
    }
    void noticeHour()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QFETCH(bool, pm);
        const NoticeHour h = noticeHourAt(time);
        QCOMPARE(h.text, text);
        QCOMPARE(h.pm, pm);
    }

    void leavingTheHourField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a time") << "10:45" << "10:45";
        QTest::newRow("the latest") << "12:59" << "12:59";
        // Any text that is not a valid 12-hour time falls back to "12:00". This covers blanks,
        // hours above 12:59 and minutes above 59.
        QTest::newRow("empty") << "  :  " << "12:00";
        QTest::newRow("a blank in it") << "1 :30" << "12:00";
        QTest::newRow("after 12:59") << "13:00" << "12:00";
        QTest::newRow("minutes out of range") << "10:75" << "12:00";
    }
    void leavingTheHourField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(normalizedNoticeHour(typed), kept);
    }

    void aSixthComponentIsRefused()
    {
        ComponentEditor editor;
        for (const char *code : {"A", "B", "C", "D", "E"}) {
            QVERIFY(editor.beginInsert());
            editor.save(component(code));
        }
        // Once five components exist, beginInsert() refuses, leaves the editor out of edit mode
        // and posts a single limit message.
        QVERIFY(!editor.beginInsert());
        QVERIFY(!editor.isEditing());
        QCOMPARE(editor.components().size(), 5);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Un producto admite como máximo 5 componentes.")});
    }

    void modifyingAndRemovingComponents()
    {
        ComponentEditor editor;
        editor.setComponents({component("A"), component("B")});
        // An index of -1, meaning no selection, is refused by both modify and remove, each with
        // its own message.
        QVERIFY(!editor.beginModify(-1));
        QVERIFY(!editor.remove(-1));
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Seleccione un ítem para modificar."),
                                                  QStringLiteral("Seleccione un ítem para borrar.")}));

        QVERIFY(editor.beginModify(1));
        QCOMPARE(editor.editedIndex(), 1);
        // save() returns the index it wrote to and puts the editor back to Browsing.
        QCOMPARE(editor.save(component("B2")), 1);
        QCOMPARE(editor.components().at(1).code, QStringLiteral("B2"));
        QCOMPARE(editor.state(), ComponentEditor::State::Browsing);

        m_messages.clear();
        // The queued answers are used in order. The first remove is declined with No and keeps
        // both components; the second is accepted with Yes and removes one.
        m_messages.queueAnswers({Answer::No, Answer::Yes});
        QVERIFY(!editor.remove(0));
        QVERIFY(editor.remove(0));
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Desea eliminar el componente?"),
                                                  QStringLiteral("Desea eliminar el componente?")}));
        QCOMPARE(editor.components().size(), 1);

        QVERIFY(editor.beginInsert());
        // After cancel() nothing is being edited, so save() returns -1 and the list is unchanged.
        editor.cancel();
        QCOMPARE(editor.save(component("X")), -1); // nothing was being edited
        QCOMPARE(editor.components().size(), 1);
    }

    void valueTextsOfUserFields()
    {
        // The value text is read with the regional separators; text that is not a number gives a
        // zero Money.
        QCOMPARE(numberFromValue(QStringLiteral("1.234,50")), m("1234.50"));
        QCOMPARE(numberFromValue(QStringLiteral("abc")), Money());
        QCOMPARE(indexFromValue(QStringLiteral("2")), 2);
        // A non-numeric index gives 0.
        QCOMPARE(indexFromValue(QStringLiteral("x")), 0);
        QVERIFY(itemCheckFromValue(QStringLiteral("1")));
        QVERIFY(!itemCheckFromValue(QStringLiteral("0")));
        // A field's item check accepts only "1", while a component check accepts "Si", so the two
        // readers are not interchangeable.
        QVERIFY(!itemCheckFromValue(QStringLiteral("Si")));
        QVERIFY(componentCheckFromValue(QStringLiteral("Si")));
        QVERIFY(!componentCheckFromValue(QStringLiteral("0")));
        QCOMPARE(defaultControlKind(QStringLiteral("Numerico")), int(ControlKind::NumberEdit));
        QCOMPARE(defaultControlKind(QStringLiteral("Booleano")), int(ControlKind::CheckBox));
        QCOMPARE(defaultControlKind(QStringLiteral("Alfanumérico")), int(ControlKind::Edit));
    }
};

QTEST_GUILESS_MAIN(TestItemDetailChecks)
#include "tst_itemdetailchecks.moc"
