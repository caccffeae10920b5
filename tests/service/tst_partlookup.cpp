/*
 * Tests PartLookup, which turns a typed part code into the entry-area state of a service line,
 * against a scratch database that initTestCase builds once. The fixture fills five tables with
 * parts of four categories (plain, lot, size/colour and service), encoded price images,
 * service-deposit stock rows and lot prices. Each test then builds a PartLookup from ModuleOptions
 * and the data directory. Messages the lookup raises go to a StrictMessages sink, which init
 * clears before each test and cleanup checks after it. lineOf carries a looked-up entry through
 * fillEntry and ServiceLines into a TPresupuesto line.
 */
#include "core/Messages.h"
#include "data/Catalog.h"
#include "data/Query.h"
#include "service/PartLookup.h"
#include "support/MoneyLiterals.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QtTest>

using namespace k9;
using test::m;
using namespace Qt::StringLiterals;

namespace {

// The deposit opts names as FC_DEPOSITOSERV; only its stock rows count, so rows put under
// kOtherDeposit must never show up in a lookup.
constexpr int kServiceDeposit = 2;
constexpr int kOtherDeposit = 1;

// Said, as an Information message, when a plain part has no usable stock row in the service
// deposit (the P-NOROW case).
const QString kStockUnknown = QStringLiteral("No se pudo verificar la existencia del producto.");

// Price data whose level n holds n × 10 + 30 (plain) and n × 10 + 5 (size/colour).
PriceData prices(const char *cost, bool taxable = true)
{
    // The cost comes from decimal text through m, and taxable travels to PartEntry::taxable, which
    // sizeColourOptions checks with T-2 built untaxed.
    PriceData data;
    data.cost = m(cost);
    data.taxable = taxable;
    // Level n is written to slot n - 1, so level 1 gives 40 and 15, and level 5 gives 80 and 55.
    for (int n = 1; n <= kPriceLevelCount; ++n) {
        data.prices[n - 1] = Money::fromUnits(n * 10 + 30);
        data.detailPrices[n - 1] = Money::fromUnits(n * 10 + 5);
    }
    return data;
}

} // namespace

// Every test reads the same tables built in initTestCase, so no test may write to them; messages
// are the only per-test state.
class TestPartLookup : public QObject
{
    Q_OBJECT

    // The line a looked-up part gives, through the entry area as the window fills it.
    static void lineOf(TPresupuesto &line, const PartEntry &part, const QString &serial, qint64 serialKey)
    {
        LineEntry entry;
        // fillEntry is static, so a line can be built from any PartEntry, including one with
        // nothing looked up; the serial and its key are given here, not taken from the entry.
        PartLookup::fillEntry(entry, part, serial, serialKey);
        ServiceLines::fillFromEntry(line, entry);
    }

    test::ScratchDir m_scratch;
    QString m_data;
    test::StrictMessages m_messages;
    // Declared after m_messages, so the sink is built before the guard and outlives it.
    MessageSinkGuard m_guard{&m_messages};

    void insert(const QString &table, const FieldValues &values)
    {
        // Each insert opens the "Data" database again through the scratch directory; a failing
        // insert names its table and the status message.
        auto db = m_scratch.database(QStringLiteral("Data"));
        const Status s = insertRow(*db, table, values);
        QVERIFY2(s, qPrintable(table + QStringLiteral(": ") + s.message()));
    }
    void category(const char *code, int handling, int classification)
    {
        // handling and classification are the two category fields the lookup branches on;
        // initTestCase uses handling 1 for lot parts, 2 for size/colour parts and classification 1
        // for services.
        insert(QStringLiteral("SCategoria"), {{QStringLiteral("FD_CODIGO"), QString::fromLatin1(code)},
                                              {QStringLiteral("FD_MANEJOINVENTARIO"), handling},
                                              {QStringLiteral("FD_CLASIFICACION"), classification}});
    }
    void part(const QString &code, const QString &description, const char *category, int classification = 0,
              const QString &detail = QString())
    {
        // FI_EXISTDECIMAL is set only for P-STOCK, which lineFields checks through
        // partWithDecimals.
        insert(QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), code},
                                               {QStringLiteral("FI_DESCRIPCION"), description},
                                               {QStringLiteral("FI_DESCRIPCIONDETALLADA"), detail},
                                               {QStringLiteral("FI_CATEGORIA"), QString::fromLatin1(category)},
                                               {QStringLiteral("FI_CLASIFICACION"), classification},
                                               {QStringLiteral("FI_EXISTDECIMAL"), code == u"P-STOCK"}});
    }
    void priceImage(const QString &code, const QByteArray &image)
    {
        // Price images are stored as "B" rows in SFixed, keyed by part code, holding the bytes
        // encodePriceData gives (or any bytes a test wants the lookup to fail on).
        insert(QStringLiteral("SFixed"), {{QStringLiteral("FX_TIPO"), QStringLiteral("B")},
                                          {QStringLiteral("FX_CODIGO"), code},
                                          {QStringLiteral("FX_COSTOS"), image}});
    }
    void stock(const QString &code, int deposit, const QString &lot, qint64 lotKey, const char *stock,
               const char *detail, int kind = 4)
    {
        // kind defaults to 4; the P-NOROW row of kind 2, though in the service deposit with stock
        // 9, is not read as stock, so other kinds are left out.
        insert(QStringLiteral("SInvDep"), {{QStringLiteral("FT_TIPO"), kind},
                                           {QStringLiteral("FT_CODIGODEPOSITO"), deposit},
                                           {QStringLiteral("FT_CODIGOPRODUCTO"), code},
                                           {QStringLiteral("FT_LOTE"), lot},
                                           {QStringLiteral("FT_LOTEAUTOINCREMENT"), lotKey},
                                           {QStringLiteral("FT_EXISTENCIA"), QVariant::fromValue(m(stock))},
                                           {QStringLiteral("FT_EXISTENCIADETALLADA"), QVariant::fromValue(m(detail))}});
    }
    void lot(const QString &code, const QString &lot, qint64 key, const char *price)
    {
        // FL_AUTOINCREMENT is the key lot options match on, not the lot code: the second A1 row
        // with key 99 and price 77 never reaches option A1 (key 11).
        insert(QStringLiteral("Sinvlote"), {{QStringLiteral("FL_AUTOINCREMENT"), key},
                                            {QStringLiteral("FL_CODIGOPRODUCTO"), code},
                                            {QStringLiteral("FL_LOTE"), lot},
                                            {QStringLiteral("FL_PRECIOSINIMPUESTO"), QVariant::fromValue(m(price))}});
    }

    ModuleOptions opts(qint64 level = 1, bool changeAmounts = false) const
    {
        ModuleOptions o;
        // FC_PRECIOPIEZASERV picks the price level; FC_CAMBIARMTOPS is the only thing resetEntry
        // uses to decide whether the price may be typed.
        o.FC_PRECIOPIEZASERV = level;
        o.FC_CAMBIARMTOPS = changeAmounts;
        o.FC_DEPOSITOSERV = kServiceDeposit;
        return o;
    }

private slots:
    void initTestCase()
    {
        // The directory path, not an open database, is what PartLookup receives.
        m_data = m_scratch.dir(QStringLiteral("Data"));
        auto db = m_scratch.database(QStringLiteral("Data"));
        // Only the five tables the lookup reads are created, each from its registered definition.
        for (const char *t : {"SInventario", "SCategoria", "SFixed", "SInvDep", "Sinvlote"})
            QVERIFY(createTables(*db, {*findTableDef(QString::fromLatin1(t))}));

        // Codes PLA and SRV both have handling 0; only the classification of 1 makes SRV a service
        // category.
        category("PLA", 0, 0);
        category("LOT", 1, 0);
        category("TYC", 2, 0);
        category("SRV", 0, 1);

        // All four plain parts share one price image with cost 12.5, so they differ only in their
        // stock rows.
        const QString plain[] = {QStringLiteral("P-STOCK"), QStringLiteral("P-DETAIL"), QStringLiteral("P-EMPTY"),
                                 QStringLiteral("P-NOROW")};
        for (const QString &code : plain) {
            part(code, QStringLiteral("Pieza ") + code, "PLA");
            priceImage(code, encodePriceData(prices("12.5")));
        }
        // P-DETAIL has only detailed stock (0.5) and still counts as in stock; P-EMPTY has a row
        // whose two amounts are both zero.
        stock(QStringLiteral("P-STOCK"), kServiceDeposit, QString(), 0, "3", "0");
        stock(QStringLiteral("P-DETAIL"), kServiceDeposit, QString(), 0, "0", "0.5");
        stock(QStringLiteral("P-EMPTY"), kServiceDeposit, QString(), 0, "0", "0");
        // Stock elsewhere, or of another kind, is not the service deposit's.
        stock(QStringLiteral("P-NOROW"), kOtherDeposit, QString(), 0, "9", "9");
        stock(QStringLiteral("P-NOROW"), kServiceDeposit, QString(), 0, "9", "9", 2);

        // The detailed description is what a service puts into the line's service description.
        part(QStringLiteral("S-REV"), QStringLiteral("Revisión"), "SRV", 1, QStringLiteral("Revisión general del equipo"));
        priceImage(QStringLiteral("S-REV"), encodePriceData(prices("1")));

        // The part whose code starts with "?" has its price typable even when FC_CAMBIARMTOPS is
        // off.
        part(QStringLiteral("?VAR"), QStringLiteral("?Pieza varia"), "PLA");
        priceImage(QStringLiteral("?VAR"), encodePriceData(prices("2")));
        stock(QStringLiteral("?VAR"), kServiceDeposit, QString(), 0, "1", "0");

        part(QStringLiteral("P-BAD"), QStringLiteral("Pieza dañada"), "PLA");
        // Ten bytes that encodePriceData did not produce, so reading the price image fails while
        // the stock row still reads.
        priceImage(QStringLiteral("P-BAD"), QByteArray(10, '\x7f'));
        stock(QStringLiteral("P-BAD"), kServiceDeposit, QString(), 0, "1", "0");

        part(QStringLiteral("L-3"), QStringLiteral("Rodamiento"), "LOT");
        priceImage(QStringLiteral("L-3"), encodePriceData(prices("7")));
        // The rows go in out of order (A2, A1, A3) so that lotOptions shows the options come back
        // sorted; B9 sits in the other deposit and is left out.
        stock(QStringLiteral("L-3"), kServiceDeposit, QStringLiteral("A2"), 12, "0", "0");
        stock(QStringLiteral("L-3"), kServiceDeposit, QStringLiteral("A1"), 11, "2", "0");
        stock(QStringLiteral("L-3"), kServiceDeposit, QStringLiteral("A3"), 13, "0", "1");
        stock(QStringLiteral("L-3"), kOtherDeposit, QStringLiteral("B9"), 19, "5", "0");
        lot(QStringLiteral("L-3"), QStringLiteral("A1"), 11, "10");
        lot(QStringLiteral("L-3"), QStringLiteral("A2"), 12, "20");
        lot(QStringLiteral("L-3"), QStringLiteral("A1"), 99, "77"); // same lot code, another key
        // L-0 has no stock rows and no price image: it tests the message for a lot part with
        // nothing to choose.
        part(QStringLiteral("L-0"), QStringLiteral("Correa"), "LOT");

        part(QStringLiteral("T-2"), QStringLiteral("Carcasa"), "TYC");
        priceImage(QStringLiteral("T-2"), encodePriceData(prices("8", false)));
        // Size/colour rows carry key 0, which lineFields expects as the line's lotKey; ROJO-M goes
        // in before AZUL-L yet comes back second.
        stock(QStringLiteral("T-2"), kServiceDeposit, QStringLiteral("ROJO-M"), 0, "1", "0");
        stock(QStringLiteral("T-2"), kServiceDeposit, QStringLiteral("AZUL-L"), 0, "0", "0");
        // T-0 has a price image but no stock rows, so its selector stays empty.
        part(QStringLiteral("T-0"), QStringLiteral("Tapa"), "TYC");
        priceImage(QStringLiteral("T-0"), encodePriceData(prices("8")));
    }

    // QtTest calls init and cleanup around every row of a data-driven test, so each row starts
    // with no messages.
    void init() { m_messages.restart(); }
    void cleanup() { K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages); }

    // Leaving the part code: what the entry area shows and says, part by part.
    void lookUp_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("changeAmounts");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Money>("price");
        QTest::addColumn<Money>("cost");
        QTest::addColumn<QString>("stockText");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("priceEnabled");
        QTest::addColumn<bool>("typable");
        QTest::addColumn<bool>("serials");
        QTest::addColumn<QString>("caption"); // empty: no detail selector
        QTest::addColumn<int>("options");

        // Colours are stored as int because the data columns hold plain types; lookUp casts the
        // entry's colour the same way.
        const int black = int(StockColour::Black), green = int(StockColour::Green), red = int(StockColour::Red);
        const QString inStock = QStringLiteral("Pieza o Producto en Existencia");
        const QString noStock = QStringLiteral("Pieza o Producto sin Existencia");
        const QString dots = QStringLiteral("...");
        // Level 1 is slot 0: plain price 40, size/colour price 15.
        QTest::newRow("plain with stock") << u"P-STOCK"_s << false << u"Pieza P-STOCK"_s << m("40") << m("12.5") << inStock
                                          << green << QStringList() << true << false << true << u""_s << 0;
        // Detailed stock alone is enough for the green "in stock" text.
        QTest::newRow("plain, detailed stock only") << u"P-DETAIL"_s << false << u"Pieza P-DETAIL"_s << m("40") << m("12.5")
                                                    << inStock << green << QStringList() << true << false << true << u""_s
                                                    << 0;
        QTest::newRow("plain without stock") << u"P-EMPTY"_s << false << u"Pieza P-EMPTY"_s << m("40") << m("12.5") << noStock
                                             << red << QStringList() << true << false << true << u""_s << 0;
        // Stock only under another deposit or another kind reads as none, with a shorter text than
        // P-EMPTY's and a message.
        QTest::newRow("no stock row in the service deposit")
            << u"P-NOROW"_s << false << u"Pieza P-NOROW"_s << m("40") << m("12.5") << u"Pieza sin Existencia"_s << red
            << QStringList{kStockUnknown} << true << false << true << u""_s << 0;
        // A service shows no stock (dots, black) and has serials disabled, but is still priced
        // from its image.
        QTest::newRow("service") << u"S-REV"_s << false << u"Revisión"_s << m("40") << m("1") << dots << black
                                 << QStringList() << true << false << false << u""_s << 0;
        // Lot and size/colour parts leave price and cost empty until an option is chosen; the
        // count is of service-deposit rows only.
        QTest::newRow("three lots") << u"L-3"_s << false << u"Rodamiento"_s << Money() << Money() << dots << black
                                    << QStringList() << true << false << true << u"Lote :"_s << 3;
        QTest::newRow("lot part without rows") << u"L-0"_s << false << u"Correa"_s << Money() << Money() << dots << black
                                               << QStringList{u"No se pudo encontrar detalle del lote."_s} << true << false
                                               << true << u"Lote :"_s << 0;
        // In the caption, "&&" shows a single "&" in a Qt label.
        QTest::newRow("sizes and colours: cost 0") << u"T-2"_s << false << u"Carcasa"_s << Money() << Money() << dots << black
                                                   << QStringList() << true << false << true << u"Tallas&&Colores:"_s << 2;
        QTest::newRow("size/colour part without rows")
            << u"T-0"_s << false << u"Tapa"_s << Money() << Money() << dots << black
            << QStringList{u"No se pudo encontrar detalle de producto."_s} << true << false << true << u"Tallas&&Colores:"_s
            << 0;
        // The "?" part is typable whether or not amounts may be changed.
        QTest::newRow("\"?\" part") << u"?VAR"_s << false << u"?Pieza varia"_s << m("40") << m("2") << inStock << green
                                    << QStringList() << true << true << true << u""_s << 0;
        QTest::newRow("\"?\" part, amounts changeable") << u"?VAR"_s << true << u"?Pieza varia"_s << m("40") << m("2")
                                                        << inStock << green << QStringList() << true << true << true
                                                        << u""_s << 0;
        QTest::newRow("plain part, amounts changeable: looked-up price stands")
            << u"P-STOCK"_s << true << u"Pieza P-STOCK"_s << m("40") << m("12.5") << inStock << green << QStringList() << true
            << false << true << u""_s << 0;
        // An unreadable image zeroes price and cost and raises an Error message, but the stock
        // lookup is unaffected.
        QTest::newRow("unreadable price data: zeros, said") << u"P-BAD"_s << false << u"Pieza dañada"_s << Money() << Money()
                                                            << inStock << green
                                                            << QStringList{u"Problemas durante la lectura de "_s} << true
                                                            << false << true << u""_s << 0;
        // With an unknown code the price is disabled, so partCode stays empty and the description
        // is blank rather than dots.
        QTest::newRow("unknown code") << u"NOPE"_s << false << u""_s << Money() << Money() << dots << black
                                      << QStringList{u"Código no encontrado."_s} << false << false << false << u""_s << 0;
        // An empty code raises no message and, even with amounts changeable, leaves the price
        // untypable.
        QTest::newRow("empty code") << u""_s << true << dots << Money() << Money() << dots << black << QStringList()
                                    << false << false << false << u""_s << 0;
    }
    void lookUp()
    {
        QFETCH(QString, code);
        QFETCH(bool, changeAmounts);
        QFETCH(QString, description);
        QFETCH(Money, price);
        QFETCH(Money, cost);
        QFETCH(QString, stockText);
        QFETCH(int, colour);
        QFETCH(QStringList, said);
        QFETCH(bool, priceEnabled);
        QFETCH(bool, typable);
        QFETCH(bool, serials);
        QFETCH(QString, caption);
        QFETCH(int, options);

        // Level 1 for every row, so plain prices are 40.
        PartLookup lookup(opts(1, changeAmounts), m_data);
        const PartEntry e = lookup.lookUp(code);

        // The texts are compared as a whole list, so any extra message fails the row.
        QCOMPARE(m_messages.texts(), said);
        // partCode is set only when the lookup enabled the price; failed lookups keep it empty.
        QCOMPARE(e.partCode, priceEnabled ? code : QString());
        QCOMPARE(e.description, description);
        QCOMPARE(e.price, price);
        QCOMPARE(e.cost, cost);
        QCOMPARE(e.stockText, stockText);
        QCOMPARE(int(e.stockColour), colour);
        QCOMPARE(e.priceEnabled, priceEnabled);
        QCOMPARE(e.priceTypable, typable);
        QCOMPARE(e.serialsEnabled, serials);
        // The selector is shown exactly for the rows that name a caption, and enabled only when it
        // has options.
        QCOMPARE(e.detailShown, !caption.isEmpty());
        if (!caption.isEmpty())
            QCOMPARE(e.detailCaption, caption);
        QCOMPARE(int(e.options.size()), options);
        QCOMPARE(e.detailEnabled, options > 0);
        // A fresh lookup never preselects an option, even when only one exists.
        QCOMPARE(e.chosenOption, -1);
    }

    // The kinds of the messages, and what a plain part and a service do to the service
    // description (a lot part leaves it as typed).
    void messageKindsAndServiceDescription()
    {
        // The three values of serviceDescription: the detailed text for a service, an empty string
        // that clears it for a plain part, and no value for a lot part.
        PartLookup lookup(opts(), m_data);
        QCOMPARE(lookup.lookUp(QStringLiteral("S-REV")).serviceDescription,
                 std::optional(QStringLiteral("Revisión general del equipo")));
        QCOMPARE(lookup.lookUp(QStringLiteral("P-STOCK")).serviceDescription, std::optional(QString()));
        QVERIFY(!lookup.lookUp(QStringLiteral("L-3")).serviceDescription.has_value());
        QVERIFY(m_messages.entries().isEmpty());

        // Each failing lookup adds one message, in call order: unknown code, missing stock row,
        // unreadable price image.
        lookup.lookUp(QStringLiteral("NOPE"));
        lookup.lookUp(QStringLiteral("P-NOROW"));
        lookup.lookUp(QStringLiteral("P-BAD"));
        QCOMPARE(int(m_messages.entries().size()), 3);
        QCOMPARE(m_messages.entries()[0].kind, MessageKind::Information);
        QCOMPARE(m_messages.entries()[1].kind, MessageKind::Information);
        QCOMPARE(m_messages.entries()[2].kind, MessageKind::Error);
    }

    // Level n of FC_PRECIOPIEZASERV is slot n - 1; a sixth level, which the image has no slot
    // for, prices at level 1 and is said once, never a silent 0.
    void priceLevel_data()
    {
        // Levels 1 through 5 read their own slot; 6 and 0 fall back to level 1 (40 and 15) with a
        // warning.
        QTest::addColumn<qint64>("level");
        QTest::addColumn<Money>("plain");
        QTest::addColumn<Money>("sizeColour");
        QTest::addColumn<bool>("warned");
        QTest::newRow("level 1") << qint64(1) << m("40") << m("15") << false;
        QTest::newRow("level 2") << qint64(2) << m("50") << m("25") << false;
        QTest::newRow("level 5") << qint64(5) << m("80") << m("55") << false;
        QTest::newRow("level 6") << qint64(6) << m("40") << m("15") << true;
        QTest::newRow("level 0") << qint64(0) << m("40") << m("15") << true;
    }
    void priceLevel()
    {
        QFETCH(qint64, level);
        QFETCH(Money, plain);
        QFETCH(Money, sizeColour);
        QFETCH(bool, warned);
        // The plain and size/colour lookups together raise a single warning for a bad level, and
        // its text holds the level number.
        PartLookup lookup(opts(level), m_data);
        QCOMPARE(lookup.lookUp(QStringLiteral("P-STOCK")).price, plain);
        const PartEntry sizes = lookup.lookUp(QStringLiteral("T-2"));
        QCOMPARE(sizes.options.value(0).price, sizeColour);
        QCOMPARE(sizes.options.value(1).price, sizeColour);
        QCOMPARE(int(m_messages.entries().size()), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(m_messages.entries()[0].kind, MessageKind::Warning);
            QVERIFY(m_messages.texts()[0].contains(QString::number(level)));
        }
        // PriceData::hasLevel agrees with the warning, so it is the check a caller can make before
        // looking up.
        QCOMPARE(PriceData::hasLevel(level), !warned);
    }

    // The lots of the service deposit, their keys and Sinvlote prices, and choosing one.
    void lotOptions()
    {
        // Options are TTallaColores values: code, stock, detailed stock, key and Sinvlote price,
        // where price is 0 when no Sinvlote row has the key.
        PartLookup lookup(opts(), m_data);
        PartEntry e = lookup.lookUp(QStringLiteral("L-3"));
        QCOMPARE(int(e.options.size()), 3);
        QCOMPARE(e.options[0], (TTallaColores{QStringLiteral("A1"), m("2"), m("0"), 11, m("10")}));
        QCOMPARE(e.options[1], (TTallaColores{QStringLiteral("A2"), m("0"), m("0"), 12, m("20")}));
        // No Sinvlote row with that key: no price.
        QCOMPARE(e.options[2], (TTallaColores{QStringLiteral("A3"), m("0"), m("1"), 13, m("0")}));
        QVERIFY(e.taxable);
        QVERIFY(e.byLot());

        // Choosing sets the entry's price from the option and its stock text and colour from the
        // option's two amounts: A2 has neither, A3 has detailed stock 1.
        lookup.chooseOption(e, 1);
        QCOMPARE(e.price, m("20"));
        QCOMPARE(e.stockText, QStringLiteral("Pieza sin Existencia"));
        QCOMPARE(e.stockColour, StockColour::Red);
        lookup.chooseOption(e, 2);
        QCOMPARE(e.price, m("0"));
        QCOMPARE(e.stockText, QStringLiteral("Pieza en Existencia"));
        QCOMPARE(e.stockColour, StockColour::Green);
        // -1 clears the choice back to the dots of an unchosen entry without a message.
        lookup.chooseOption(e, -1);
        QCOMPARE(e.stockText, QStringLiteral("..."));
        QCOMPARE(e.stockColour, StockColour::Black);
        QVERIFY(m_messages.entries().isEmpty());

        // Choosing 0 and then out-of-range index 3 raises one message and undoes the earlier
        // choice: price empty, dots, nothing chosen.
        lookup.chooseOption(e, 0);
        lookup.chooseOption(e, 3);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error al seleccionar detalle.")});
        QCOMPARE(e.price, Money());
        QCOMPARE(e.stockText, QStringLiteral("..."));
        QVERIFY(!e.chosen());
    }

    // Size/colour options take the level's size/colour price and the image's taxable mark;
    // the part's current cost stays out.
    void sizeColourOptions()
    {
        // Level 2 gives a size/colour price of 25; the options come back in code order, AZUL-L
        // before ROJO-M.
        PartLookup lookup(opts(2), m_data);
        PartEntry e = lookup.lookUp(QStringLiteral("T-2"));
        QCOMPARE(e.options.value(0).code, QStringLiteral("AZUL-L"));
        QCOMPARE(e.options.value(1).code, QStringLiteral("ROJO-M"));
        QVERIFY(!e.taxable);
        QVERIFY(!e.byLot());
        lookup.chooseOption(e, 1);
        QCOMPARE(e.price, m("25"));
        // The chosen option sets only the price; the cost stays empty for size/colour parts.
        QCOMPARE(e.cost, Money());
        QCOMPARE(e.stockColour, StockColour::Green);
    }

    // An insertion with a detail selector shown and nothing chosen asks for the detail.
    void detailCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("asked"); // empty: passes without a word
        // The text asked has a single "&", unlike the caption's "&&".
        QTest::newRow("lot not chosen") << u"L-3"_s << -1 << u"Seleccione Lote."_s;
        QTest::newRow("size/colour not chosen") << u"T-2"_s << -1 << u"Seleccione Tallas&Colores."_s;
        QTest::newRow("lot chosen") << u"L-3"_s << 0 << u""_s;
        QTest::newRow("plain part") << u"P-STOCK"_s << -1 << u""_s;
    }
    void detailCheck()
    {
        QFETCH(QString, code);
        QFETCH(int, option);
        QFETCH(QString, asked);
        PartLookup lookup(opts(), m_data);
        PartEntry e = lookup.lookUp(code);
        if (option >= 0)
            lookup.chooseOption(e, option);
        // detailChosenOrAsk passes only when no selector is shown or an option is chosen;
        // otherwise it asks once with a Confirmation message that has only an Ok button.
        QCOMPARE(PartLookup::detailChosenOrAsk(e), asked.isEmpty());
        QCOMPARE(m_messages.texts(), asked.isEmpty() ? QStringList() : QStringList{asked});
        if (!asked.isEmpty()) {
            QCOMPARE(m_messages.entries()[0].kind, MessageKind::Confirmation);
            QCOMPARE(m_messages.entries()[0].buttons, MessageButtons::Ok);
        }
    }

    // The line takes what the sale will need: cost, lot key, serial key and the part's marks.
    void lineFields()
    {
        PartLookup lookup(opts(), m_data);
        PartEntry lots = lookup.lookUp(QStringLiteral("L-3"));
        lookup.chooseOption(lots, 1);
        TPresupuesto line;
        // Key 55 is dropped because the serial is empty: the line gets key -1 and no serial.
        lineOf(line, lots, QString(), 55);
        QCOMPARE(line.partCode, QStringLiteral("L-3"));
        QCOMPARE(line.partPrice, m("20"));
        // A lot line carries no cost, as the lot entry had none.
        QCOMPARE(line.cost, Money());
        QCOMPARE(line.lot, QStringLiteral("A2"));
        QCOMPARE(line.lotKey, qint64(12));
        QVERIFY(line.byLot);
        // The description is the part's followed by a space and the lot code.
        QCOMPARE(line.partDescription, QStringLiteral("Rodamiento A2"));
        QCOMPARE(line.partSerialKey, qint64(-1));
        QVERIFY(!line.hasSerial);
        QVERIFY(line.usesDeposit);

        PartEntry sizes = lookup.lookUp(QStringLiteral("T-2"));
        lookup.chooseOption(sizes, 0);
        TPresupuesto sized;
        lineOf(sized, sizes, QString(), -1);
        QCOMPARE(sized.lot, QStringLiteral("AZUL-L"));
        // The size/colour line takes the stock row's key of 0 and keeps the image's untaxed mark.
        QCOMPARE(sized.lotKey, qint64(0));
        QVERIFY(!sized.byLot);
        QVERIFY(!sized.taxable);

        TPresupuesto plain;
        // With a serial given, both it and its key reach the line.
        lineOf(plain, lookup.lookUp(QStringLiteral("P-STOCK")), QStringLiteral("SN-9"), 901);
        QCOMPARE(plain.cost, m("12.5"));
        QCOMPARE(plain.partSerial, QStringLiteral("SN-9"));
        QCOMPARE(plain.partSerialKey, qint64(901));
        QVERIFY(plain.hasSerial);
        QVERIFY(plain.partWithDecimals);
        QVERIFY(!plain.serviceItem);
        // With no lot, the description still gets the trailing space.
        QCOMPARE(plain.partDescription, QStringLiteral("Pieza P-STOCK "));

        TPresupuesto service;
        lineOf(service, lookup.lookUp(QStringLiteral("S-REV")), QString(), -1);
        // A service line is marked as a service and does not draw from the deposit.
        QVERIFY(service.serviceItem);
        QVERIFY(!service.usesDeposit);

        TPresupuesto none;
        // An empty lookup's "..." description does not reach the line, which stays empty.
        lineOf(none, lookup.lookUp(QString()), QString(), -1);
        QCOMPARE(none.partDescription, QString());
        QCOMPARE(none.partPrice, Money());
    }

    // Before any lookup (opening, after an insertion) FC_CAMBIARMTOPS alone decides typing.
    void resetEntryFollowsTheOption()
    {
        // Both resets use a fresh PartLookup, so no earlier lookup affects typing.
        QVERIFY(PartLookup(opts(1, true), m_data).resetEntry().priceTypable);
        const PartEntry e = PartLookup(opts(1, false), m_data).resetEntry();
        QVERIFY(!e.priceTypable);
        QVERIFY(!e.priceEnabled);
        QCOMPARE(e.description, QStringLiteral("..."));
        QCOMPARE(e.stockText, QStringLiteral("..."));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestPartLookup)
#include "tst_partlookup.moc"
