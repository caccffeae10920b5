/*
 * Tests the fixed-size binary images that hold payment slots, components with their extra values,
 * and contact entries. Each encoder writes little-endian integers, length-prefixed Latin-1 strings
 * and zero padding at fixed offsets, and each decoder reads them back. The helpers below read the
 * bytes without using the decoders, so a change in the layout fails both the byte checks and the
 * round trips. Decoding is also fed empty, short, oversized, cut and random bytes; it must clamp
 * every string to its field and give no more slots than the image has.
 */
#include "core/BlobImages.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <bit>

using namespace k9;

namespace {

// Reading helpers of the test: they look at the image the way another program would.
qint32 int32At(const QByteArray &image, int offset)
{
    // Reads at any byte offset with no alignment needs, converting from little-endian whatever the
    // host order; the caller keeps offset + 4 within the image.
    return qFromLittleEndian<qint32>(image.constData() + offset);
}

qint64 int64At(const QByteArray &image, int offset)
{
    return qFromLittleEndian<qint64>(image.constData() + offset);
}

double doubleAt(const QByteArray &image, int offset)
{
    // The eight bytes are read as a little-endian integer first, then taken bit for bit as an IEEE
    // double.
    return std::bit_cast<double>(qFromLittleEndian<quint64>(image.constData() + offset));
}

// A length byte and its Latin-1 characters.
QByteArray pascalString(const QByteArray &latin1)
{
    // The size is cast to a single char, so the prefix is right only for strings up to 255 bytes,
    // which every caller keeps.
    return char(latin1.size()) + latin1;
}

bool isZero(const QByteArray &image, int offset, int size)
{
    // If the range runs past the end, mid returns fewer bytes and the comparison fails instead of
    // passing.
    return image.mid(offset, size) == QByteArray(size, '\0');
}

PaymentSlot payment(int type, const QString &code, const QString &detail, qint64 raw)
{
    return PaymentSlot{type, code, detail, Money::fromRaw(raw)};
}

TNewCampos value(int j)
{
    // The control kind cycles through 0 to 6 with j, so neighbouring values differ in every field.
    return TNewCampos{QStringLiteral("EZCampo%1").arg(j), j % 7, QStringLiteral("valor %1").arg(j),
                      QStringLiteral("RMD_ZCAMPO%1").arg(j)};
}

TCompReg component(int k, int valueCount = 2)
{
    TCompReg c;
    c.code = QStringLiteral("C%1").arg(k);
    c.quantity = 10 + k;
    c.description = QStringLiteral("Cargador número %1").arg(k);
    // Accented characters, all within Latin-1, so each takes one byte in the image.
    c.detail = QStringLiteral("Año %1, señal débil").arg(2020 + k);
    for (int j = 0; j < valueCount; ++j)
        c.values.append(value(j));
    return c;
}

QList<TCompReg> components(int count)
{
    QList<TCompReg> list;
    for (int k = 0; k < count; ++k)
        list.append(component(k));
    return list;
}

// A fixed seed gives the same bytes on every run, so a failure repeats exactly.
QByteArray randomImage(int size, quint32 seed)
{
    QByteArray image(size, '\0');
    QRandomGenerator generator(seed);
    for (char &c : image)
        c = char(generator.bounded(256));
    return image;
}

// A length byte of 5 followed by the five characters "_Null": the marker the encoder writes where
// a list of components, or a component's list of values, ends.
const QByteArray kNullMarker = QByteArrayLiteral("\x05_Null");

} // namespace

class TestBlobImages : public QObject
{
    Q_OBJECT

private slots:
    void paymentSlotLayout();
    void paymentSlotStringsClamped_data();
    void paymentSlotStringsClamped();
    void paymentSlotsBeyondTenIgnored();

    void componentLayout();
    void componentEndMarkers_data();
    void componentEndMarkers();
    void componentValuesFull();
    void componentStringsClamped();

    void contactLayout();
    void contactReadingStopsAtEmptyNote();
    void contactNoteOutsideLatin1Refused_data();
    void contactNoteOutsideLatin1Refused();

    void damagedImages_data();
    void damagedImages();
    void truncatedImagesKeepWhatIsWhole();
};

void TestBlobImages::paymentSlotLayout()
{
    const QList<PaymentSlot> payments{
        payment(PaymentKind::TarjetaDebito, QStringLiteral("BANCO ÑANDÚ"), QStringLiteral("Nro 4471"), 12345678),
        payment(PaymentKind::Efectivo, QStringLiteral("BS"), QString(), 500000),
        payment(PaymentKind::Cheque, QString(), QStringLiteral("Cheque devuelto"), -25000),
    };
    const QByteArray image = encodePaymentSlots(payments);
    // Ten slots of 168 bytes make 1680, whatever the number of payments.
    QCOMPARE(image.size(), 1680);

    for (int i = 0; i < payments.size(); ++i) {
        // Each 168-byte slot holds the type as int32 at 0 and the code as a length byte with up to
        // 40 characters at 4. The detail follows as a length byte with up to 90 characters at 45,
        // then sixteen zero bytes at 136, the raw amount as int64 at 152 and eight zero bytes at
        // 160.
        const int base = 168 * i;
        QCOMPARE(int32At(image, base), payments.at(i).type);
        QCOMPARE(image.mid(base + 4, 1 + payments.at(i).code.size()),
                 pascalString(payments.at(i).code.toLatin1()));
        QCOMPARE(image.mid(base + 45, 1 + payments.at(i).detail.size()),
                 pascalString(payments.at(i).detail.toLatin1()));
        QVERIFY(isZero(image, base + 136, 16));
        QCOMPARE(int64At(image, base + 152), payments.at(i).amount.raw());
        QVERIFY(isZero(image, base + 160, 8));
    }
    // "Ñ" and "Ú" take one byte each.
    QCOMPARE(quint8(image.at(4)), quint8(11));
    // The seven unused slots after the third stay all zero.
    QVERIFY(isZero(image, 168 * 3, 1680 - 168 * 3));

    // The round trip keeps every field, the negative amount of the cheque included.
    QCOMPARE(decodePaymentSlots(image), payments);
}

void TestBlobImages::paymentSlotStringsClamped_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("codeRead");
    QTest::addColumn<QString>("detailRead");

    const QString code50 = QString(50, u'á');
    const QString detail100 = QString(100, u'x');
    // Codes keep 40 characters and details 90; á is Latin-1, so characters and bytes count alike.
    QTest::newRow("over-long") << code50 << detail100 << code50.left(40) << detail100.left(90);
    QTest::newRow("exactly full") << code50.left(40) << detail100.left(90) << code50.left(40)
                                  << detail100.left(90);
    // Characters outside Latin-1 are written as "?" here, whereas contact notes are refused
    // instead.
    QTest::newRow("outside Latin-1") << QStringLiteral("€ Banco") << QStringLiteral("Ω")
                                     << QStringLiteral("? Banco") << QStringLiteral("?");
}

void TestBlobImages::paymentSlotStringsClamped()
{
    QFETCH(QString, code);
    QFETCH(QString, detail);
    QFETCH(QString, codeRead);
    QFETCH(QString, detailRead);

    const QByteArray image = encodePaymentSlots({payment(PaymentKind::TarjetaCredito, code, detail, 1)});
    QCOMPARE(quint8(image.at(4)), quint8(codeRead.size()));
    QCOMPARE(quint8(image.at(45)), quint8(detailRead.size()));
    QCOMPARE(int64At(image, 152), 1); // the clamped strings did not spill into the amount

    const QList<PaymentSlot> read = decodePaymentSlots(image);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.at(0).code, codeRead);
    QCOMPARE(read.at(0).detail, detailRead);
}

void TestBlobImages::paymentSlotsBeyondTenIgnored()
{
    QList<PaymentSlot> payments;
    for (int i = 0; i < 12; ++i)
        payments.append(payment(PaymentKind::Efectivo, QString(), QString(), 10000 * (i + 1)));
    const QByteArray image = encodePaymentSlots(payments);
    QCOMPARE(image.size(), 1680);
    // The tenth slot holds the tenth payment, 10000 × 10; the eleventh and twelfth are dropped.
    QCOMPARE(int64At(image, 168 * 9 + 152), 100000);
    QCOMPARE(decodePaymentSlots(image), payments.mid(0, 10));
}

void TestBlobImages::componentLayout()
{
    const QList<TCompReg> list = components(2);
    bool truncated = true;
    const QByteArray image = encodeComponents(list, &truncated);
    // Five component slots of 23844 bytes make 119220. The flag starts true, so the test sees the
    // encoder clear it.
    QCOMPARE(image.size(), 119220);
    QVERIFY(!truncated);

    for (int k = 0; k < 2; ++k) {
        // Each slot holds the code at 0, the quantity as int32 at 256, the description at 260 and
        // the detail at 516, each string taking 256 bytes. Up to thirty 769-byte values follow
        // from 772, then two bytes of padding: 772 + 30 × 769 + 2 = 23844.
        const int base = 23844 * k;
        const TCompReg &c = list.at(k);
        QCOMPARE(image.mid(base, 1 + c.code.size()), pascalString(c.code.toLatin1()));
        QCOMPARE(int32At(image, base + 256), c.quantity);
        QCOMPARE(image.mid(base + 260, 1 + c.description.size()),
                 pascalString(c.description.toLatin1()));
        QCOMPARE(image.mid(base + 516, 1 + c.detail.size()), pascalString(c.detail.toLatin1()));
        for (int j = 0; j < c.values.size(); ++j) {
            // Each value holds the control name at 0, the control kind as one byte at 256, the
            // value at 257 and the field name at 513, each string taking 256 bytes.
            const int at = base + 772 + 769 * j;
            const TNewCampos &v = c.values.at(j);
            QCOMPARE(image.mid(at, 1 + v.controlName.size()), pascalString(v.controlName.toLatin1()));
            QCOMPARE(int(quint8(image.at(at + 256))), v.controlKind);
            QCOMPARE(image.mid(at + 257, 1 + v.value.size()), pascalString(v.value.toLatin1()));
            QCOMPARE(image.mid(at + 513, 1 + v.fieldName.size()), pascalString(v.fieldName.toLatin1()));
        }
        // The values end with a marker right after the last one; the rest of the slot is zero.
        const int marker = base + 772 + 769 * 2;
        QCOMPARE(image.mid(marker, 6), kNullMarker);
        QVERIFY(isZero(image, marker + 6, base + 23844 - marker - 6));
    }
    // The list ends with a marker slot; everything after its code is zero.
    QCOMPARE(image.mid(23844 * 2, 6), kNullMarker);
    QVERIFY(isZero(image, 23844 * 2 + 6, 119220 - 23844 * 2 - 6));

    QCOMPARE(decodeComponents(image), list);
}

void TestBlobImages::componentEndMarkers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("truncated");
    QTest::newRow("none") << 0 << 0 << false;
    QTest::newRow("three") << 3 << 3 << false;
    QTest::newRow("four") << 4 << 4 << false;
    QTest::newRow("five fill the image") << 5 << 5 << false;
    // Five written components fill every slot and leave no room for a list marker; a sixth is
    // dropped and reported as truncated.
    QTest::newRow("sixth refused") << 6 << 5 << true;
}

void TestBlobImages::componentEndMarkers()
{
    QFETCH(int, count);
    QFETCH(int, written);
    QFETCH(bool, truncated);

    const QList<TCompReg> list = components(count);
    // The flag starts as the opposite of the expected result, so a call that never sets it fails
    // the comparison.
    bool cut = !truncated;
    const QByteArray image = encodeComponents(list, &cut);
    QCOMPARE(image.size(), 119220);
    QCOMPARE(cut, truncated);

    for (int k = 0; k < 5; ++k) {
        const QByteArray code = image.mid(23844 * k, 6);
        // Only the slot right after the last component carries the marker; with five written, no
        // slot does.
        QCOMPARE(code == kNullMarker, k == written);
    }
    if (written == 5)
        QCOMPARE(image.mid(23844 * 4, 3), pascalString("C4"));
    QCOMPARE(decodeComponents(image), list.mid(0, written));
}

void TestBlobImages::componentValuesFull()
{
    // With thirty values the last one begins at 772 + 769 × 29 = 23073 and ends at 23842, leaving
    // only the two padding bytes.
    TCompReg full = component(0, 30);
    QByteArray image = encodeComponents({full});
    // Thirty values fill the slot: no value marker, only the padding is left.
    const int last = 772 + 769 * 29;
    QCOMPARE(image.mid(last, 10), pascalString("EZCampo29"));
    QVERIFY(isZero(image, 23842, 2));
    QCOMPARE(decodeComponents(image), QList<TCompReg>{full});

    // A thirty-first value has no room, so it is dropped and the truncation flag is set.
    TCompReg tooMany = component(0, 31);
    bool truncated = false;
    image = encodeComponents({tooMany}, &truncated);
    QVERIFY(truncated);
    const QList<TCompReg> read = decodeComponents(image);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.at(0).values, tooMany.values.mid(0, 30));
}

void TestBlobImages::componentStringsClamped()
{
    TCompReg c = component(0, 1);
    // A string field holds a length byte and at most 255 characters, so 300 ñ keep 255 and the
    // length byte reads 255.
    c.code = QString(300, u'ñ');
    // 256 characters, one more than the field holds, must not spill onto the field name after it.
    c.values[0].value = QString(256, u'Ñ');
    const QByteArray image = encodeComponents({c});
    QCOMPARE(quint8(image.at(0)), quint8(255));
    QCOMPARE(int32At(image, 256), c.quantity); // not overwritten by the long code
    QCOMPARE(int(quint8(image.at(772 + 256))), c.values[0].controlKind);

    const TCompReg read = decodeComponents(image).value(0);
    QCOMPARE(read.code, c.code.left(255));
    QCOMPARE(read.values.value(0).value, c.values[0].value.left(255));
    QCOMPARE(read.values.value(0).fieldName, c.values[0].fieldName);
}

void TestBlobImages::contactLayout()
{
    const QDateTime call(QDate(2026, 3, 14), QTime(14, 30));
    const QList<TContacto> entries{
        {1, QStringLiteral("Llamó la señora Núñez"), call, ContactState::Recorded},
        {2, QStringLiteral("Sin respuesta"), QDateTime(), ContactState::Blank},
    };
    // value() is safe to take here because these notes are all Latin-1, so encoding succeeds.
    const QByteArray image = encodeContacts(entries).value();
    QCOMPARE(image.size(), 5600);

    QCOMPARE(int32At(image, 0), 1);
    QCOMPARE(image.mid(4, 22), pascalString(entries.at(0).note.toLatin1()));
    // The date is stored as a double count of days, and 14:30 adds 14.5 / 24 of a day; an invalid
    // date is stored as 0.0.
    QCOMPARE(doubleAt(image, 264), 46095.0 + 14.5 / 24.0);
    // The state takes one byte, 0 for Recorded and 254 for Blank in this image, and seven zero
    // bytes fill out the 280-byte slot.
    QCOMPARE(quint8(image.at(272)), quint8(0));
    QVERIFY(isZero(image, 273, 7));

    QCOMPARE(int32At(image, 280), 2);
    QCOMPARE(doubleAt(image, 280 + 264), 0.0);
    QCOMPARE(quint8(image.at(280 + 272)), quint8(254));
    // Twenty slots of 280 bytes make 5600; everything after the second slot is zero.
    QVERIFY(isZero(image, 560, 5600 - 560));

    QCOMPARE(decodeContacts(image), entries);
}

void TestBlobImages::contactReadingStopsAtEmptyNote()
{
    QList<TContacto> entries;
    for (int k = 0; k < 22; ++k)
        entries.append({k + 1, QStringLiteral("Llamada %1").arg(k + 1), QDateTime(), 0});
    // Twenty slots hold twenty entries, so the twenty-first and twenty-second are dropped.
    QCOMPARE(decodeContacts(encodeContacts(entries).value()), entries.mid(0, 20));

    entries[2].note.clear();
    // Reading stops at the first slot whose note is empty, so clearing the third note hides every
    // entry after it too.
    QCOMPARE(decodeContacts(encodeContacts(entries).value()), entries.mid(0, 2));
}

void TestBlobImages::contactNoteOutsideLatin1Refused_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("refused"); // empty: the image is written

    const QString latin1 = QStringLiteral("Señora Núñez: ¿mañana? «sí» ÿ");
    QTest::newRow("accented Latin-1") << latin1 << 0 << QString();
    QTest::newRow("euro sign") << QStringLiteral("Abonó 20 €") << 0 << QStringLiteral("€");
    QTest::newRow("Greek letter, last slot") << QStringLiteral("Ω") << 19 << QStringLiteral("Ω");
    // A character outside the basic plane is two UTF-16 units, and the refused string holds both.
    QTest::newRow("surrogate pair") << QStringLiteral("Llamó 📞 hoy") << 3 << QStringLiteral("📞");
    // Only what the image holds is looked at: characters past 255 and notes past the 20th
    // slot are never written.
    QTest::newRow("past the note's capacity") << QString(255, u'a') + QStringLiteral("€") << 0 << QString();
    QTest::newRow("past the last slot") << QStringLiteral("€") << 20 << QString();
}

// A note is stored with exactly its characters or not at all: never with "?" in place of a
// character the one-byte image cannot hold.
void TestBlobImages::contactNoteOutsideLatin1Refused()
{
    QFETCH(QString, note);
    QFETCH(int, slot);
    QFETCH(QString, refused);

    QList<TContacto> entries;
    for (int k = 0; k <= slot; ++k)
        entries.append({k + 1, QStringLiteral("Llamada %1").arg(k + 1), QDateTime(), ContactState::Recorded});
    entries[slot].note = note;

    // Only slots below 20 are written, and only the first 255 characters of a note, so only those
    // are checked.
    if (slot < 20)
        QCOMPARE(firstCharacterOutsideLatin1(note.left(255)), refused);
    const std::optional<QByteArray> image = encodeContacts(entries);
    QCOMPARE(image.has_value(), refused.isEmpty());
    if (!image)
        return;
    QCOMPARE(image->size(), 5600);
    const QList<TContacto> read = decodeContacts(*image);
    QCOMPARE(read.size(), qMin(slot + 1, 20));
    // When the note's own slot was read, it comes back cut to 255 characters. When it lay past the
    // twentieth slot, the last entry read is the untouched twentieth one.
    QCOMPARE(read.last().note, read.size() == slot + 1 ? note.left(255) : entries.at(19).note);
}

void TestBlobImages::damagedImages_data()
{
    QTest::addColumn<QByteArray>("image");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray(1, '\x05');
    QTest::newRow("all 0xFF") << QByteArray(119220, '\xFF');
    // Sizes below, equal to and above the largest image of 119220 bytes.
    QTest::newRow("random") << randomImage(119220, 20260314);
    QTest::newRow("random, short") << randomImage(3001, 7);
    QTest::newRow("random, oversized") << randomImage(200000, 11);
}

// Whatever the bytes, decoding stays inside the buffer, clamps every string to its field and
// gives at most the slots the image has.
void TestBlobImages::damagedImages()
{
    QFETCH(QByteArray, image);

    const QList<PaymentSlot> payments = decodePaymentSlots(image);
    QVERIFY(payments.size() <= 10);
    for (const PaymentSlot &p : payments) {
        QVERIFY(p.code.size() <= 40);
        QVERIFY(p.detail.size() <= 90);
    }

    const QList<TCompReg> comps = decodeComponents(image);
    QVERIFY(comps.size() <= 5);
    for (const TCompReg &c : comps) {
        QVERIFY(c.code.size() <= 255 && c.description.size() <= 255 && c.detail.size() <= 255);
        QVERIFY(c.values.size() <= 30);
        for (const TNewCampos &v : c.values)
            QVERIFY(v.controlName.size() <= 255 && v.value.size() <= 255 && v.fieldName.size() <= 255);
    }

    const QList<TContacto> contacts = decodeContacts(image);
    QVERIFY(contacts.size() <= 20);
    for (const TContacto &c : contacts) {
        QVERIFY(c.note.size() <= 255);
        // The state comes from a single byte, so a value outside 0 to 255 would mean more than
        // that byte was read.
        QVERIFY(c.state >= 0 && c.state <= 255);
    }
}

void TestBlobImages::truncatedImagesKeepWhatIsWhole()
{
    // Half a payment image: the slots in the first half survive.
    QList<PaymentSlot> payments;
    for (int i = 0; i < 10; ++i)
        payments.append(payment(PaymentKind::Cheque, QStringLiteral("B%1").arg(i), QString(), i + 1));
    // 840 bytes are five whole 168-byte slots, and nothing is read from the cut-off rest.
    QCOMPARE(decodePaymentSlots(encodePaymentSlots(payments).left(840)), payments.mid(0, 5));

    // Components cut in the middle of the third slot: two whole components, the third keeps
    // what was stored before the cut, nothing is invented after it.
    const QList<TCompReg> list = components(4);
    // The cut, 600 bytes into the third slot, falls inside its detail field (516 to 771): after
    // the code and quantity, before the first value at 772.
    const QList<TCompReg> read = decodeComponents(encodeComponents(list).left(23844 * 2 + 600));
    QCOMPARE(read.size(), 3);
    QCOMPARE(read.mid(0, 2), list.mid(0, 2));
    QCOMPARE(read.at(2).code, list.at(2).code);
    QCOMPARE(read.at(2).quantity, list.at(2).quantity);
    QVERIFY(read.at(2).values.isEmpty());

    // A components field never written (zero bytes or nothing) holds no components.
    QVERIFY(decodeComponents(QByteArray()).isEmpty());
    // An all-zero slot counts as empty, so an image that was never written reads as no components.
    QVERIFY(decodeComponents(QByteArray(119220, '\0')).isEmpty());
    // A slot, or a value, with a single byte set, even its last, is not empty.
    QByteArray oneByte(119220, '\0');
    // The last byte of the first slot is padding, yet setting it still makes the slot count, so
    // one component is read.
    oneByte[23844 - 1] = '\x01';
    QCOMPARE(decodeComponents(oneByte).size(), 1);
    // 23844 + 772 + 769 − 1 is the last byte of the second slot's first value, which makes that
    // value, and so the slot, non-empty.
    oneByte[23844 + 772 + 769 - 1] = '\x01';
    const QList<TCompReg> two = decodeComponents(oneByte);
    QCOMPARE(two.size(), 2);
    QCOMPARE(two.at(1).values.size(), 1);

    // Contacts cut after the second slot.
    QList<TContacto> entries;
    for (int k = 0; k < 5; ++k)
        entries.append({k + 1, QStringLiteral("Nota %1").arg(k), QDateTime(), 0});
    // 560 bytes are two whole 280-byte contact slots.
    QCOMPARE(decodeContacts(encodeContacts(entries).value().left(560)), entries.mid(0, 2));
}

QTEST_GUILESS_MAIN(TestBlobImages)
#include "tst_blobimages.moc"
