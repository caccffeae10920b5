/*
 * Encodes and decodes the fixed-size blob images laid out in BlobImages.h. ImageWriter starts from
 * a zero-filled buffer of the whole image and stores each field at its offset. ImageReader copies
 * the stored bytes into a zero-filled buffer of the whole size, so a short or empty blob reads as
 * zeros rather than past its end. Component lists and their value lists that are not full end with
 * the null marker string. Payment decoding drops empty slots, and contact decoding stops at the
 * first empty note.
 */
#include "core/BlobImages.h"

#include "core/Regional.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace k9 {

namespace {

// A function-local static builds the marker once, on first use.
const QString &nullMarker()
{
    static const QString marker = QStringLiteral("_Null");
    return marker;
}

// A zero-filled image of a fixed size, written field by field.
class ImageWriter
{
public:
    explicit ImageWriter(int size) : m_bytes(size, '\0') {}

    // Callers must keep offset plus field width within the size given to the constructor; at()
    // does no checking.
    void putInt32(int offset, qint32 value) { qToLittleEndian(value, at(offset)); }
    void putInt64(int offset, qint64 value) { qToLittleEndian(value, at(offset)); }
    void putDouble(int offset, double value)
    {
        // The double's IEEE bits are stored as a little-endian 64-bit integer; realNumber reverses
        // this exactly.
        qToLittleEndian(std::bit_cast<quint64>(value), at(offset));
    }
    void putByte(int offset, quint8 value) { *at(offset) = static_cast<char>(value); }
    // One length byte and at most `capacity` characters in Latin-1.
    void putString(int offset, int capacity, const QString &text)
    {
        // Characters outside Latin-1 become "?" here, which is why encodeContacts checks notes
        // beforehand.
        QByteArray latin1 = text.toLatin1();
        // Latin-1 has one byte per character, so this cuts characters: a 300-character text in a
        // 255 field keeps 255, and its length byte is 255.
        if (latin1.size() > capacity)
            latin1.truncate(capacity);
        // After truncation the length never exceeds the capacity, which is at most 255 and so fits
        // in a byte.
        putByte(offset, static_cast<quint8>(latin1.size()));
        std::memcpy(at(offset + 1), latin1.constData(), static_cast<size_t>(latin1.size()));
    }

    QByteArray bytes() const { return m_bytes; }

private:
    char *at(int offset) { return m_bytes.data() + offset; }
    QByteArray m_bytes;
};

// A stored image copied into a zero-filled buffer of the full size, so that every field
// read stays inside it whatever the stored size was.
class ImageReader
{
public:
    ImageReader(const QByteArray &image, int size) : m_bytes(static_cast<size_t>(size), '\0')
    {
        // For example, a 100-byte stored payment image copies 100 bytes. The remaining 1580 stay
        // zero, so the later slots decode as empty.
        const auto count = std::min<qsizetype>(image.size(), size);
        if (count > 0)
            std::memcpy(m_bytes.data(), image.constData(), static_cast<size_t>(count));
    }

    qint32 int32(int offset) const { return qFromLittleEndian<qint32>(at(offset)); }
    qint64 int64(int offset) const { return qFromLittleEndian<qint64>(at(offset)); }
    double realNumber(int offset) const
    {
        return std::bit_cast<double>(qFromLittleEndian<quint64>(at(offset)));
    }
    quint8 byte(int offset) const { return static_cast<quint8>(*at(offset)); }
    QString string(int offset, int capacity) const
    {
        // A corrupt length byte of 200 in a 40-character code field yields only 40 characters,
        // read within the buffer.
        const int length = std::min<int>(byte(offset), capacity);
        return QString::fromLatin1(at(offset + 1), length);
    }
    // A slot of the component image is 23 844 bytes and most are empty: compared as a block
    // (its first byte zero and every byte equal to the next), not a byte at a time.
    bool isZero(int offset, int size) const
    {
        const char *begin = at(offset);
        // Comparing the block with itself shifted by one byte proves that every byte equals its
        // neighbour. Together with a zero first byte, the whole block is zero.
        return size <= 0 || (*begin == '\0' && std::memcmp(begin, begin + 1, static_cast<size_t>(size - 1)) == 0);
    }

private:
    const char *at(int offset) const { return m_bytes.data() + offset; }
    std::vector<char> m_bytes;
};

// ---- payment slot fields
constexpr int kPayType = 0;
constexpr int kPayCode = 4;
constexpr int kPayDetail = 45;
constexpr int kPayAmount = 152;

// ---- component slot fields
constexpr int kCompCode = 0;
constexpr int kCompQuantity = 256;
constexpr int kCompDescription = 260;
constexpr int kCompDetail = 516;
constexpr int kShortString = 255;
// within a value
constexpr int kValueName = 0;
constexpr int kValueKind = 256;
constexpr int kValueText = 257;
constexpr int kValueField = 513;

// ---- contact slot fields
constexpr int kContactNumber = 0;
constexpr int kContactNote = 4;
constexpr int kContactDate = 264;
constexpr int kContactState = 272;

void writeValue(ImageWriter &image, int base, const TNewCampos &value)
{
    image.putString(base + kValueName, kShortString, value.controlName);
    image.putByte(base + kValueKind, static_cast<quint8>(value.controlKind));
    image.putString(base + kValueText, kShortString, value.value);
    image.putString(base + kValueField, kShortString, value.fieldName);
}

void writeComponent(ImageWriter &image, int base, const TCompReg &component, bool &truncated)
{
    image.putString(base + kCompCode, kShortString, component.code);
    image.putInt32(base + kCompQuantity, component.quantity);
    image.putString(base + kCompDescription, kShortString, component.description);
    image.putString(base + kCompDetail, kShortString, component.detail);

    // Values past the 30th are dropped and reported through `truncated`.
    const auto count = std::min<qsizetype>(component.values.size(), kComponentValueCount);
    if (component.values.size() > kComponentValueCount)
        truncated = true;
    for (int j = 0; j < count; ++j)
        writeValue(image, base + kComponentValuesOffset + kComponentValueSize * j,
                   component.values.at(j));
    // The marker goes in the value slot right after the last value. With 30 values there is no
    // slot left for it.
    if (count < kComponentValueCount)
        image.putString(base + kComponentValuesOffset + kComponentValueSize * int(count),
                        kShortString, nullMarker());
}

TCompReg readComponent(const ImageReader &image, int base)
{
    TCompReg component;
    component.code = image.string(base + kCompCode, kShortString);
    component.quantity = image.int32(base + kCompQuantity);
    component.description = image.string(base + kCompDescription, kShortString);
    component.detail = image.string(base + kCompDetail, kShortString);
    for (int j = 0; j < kComponentValueCount; ++j) {
        const int at = base + kComponentValuesOffset + kComponentValueSize * j;
        // An all-zero value slot is skipped, not treated as the end; only the marker ends the
        // values.
        if (image.isZero(at, kComponentValueSize))
            continue;
        TNewCampos value;
        value.controlName = image.string(at + kValueName, kShortString);
        if (value.controlName == nullMarker())
            break;
        value.controlKind = image.byte(at + kValueKind);
        value.value = image.string(at + kValueText, kShortString);
        value.fieldName = image.string(at + kValueField, kShortString);
        component.values.append(value);
    }
    return component;
}

} // namespace

QByteArray encodePaymentSlots(const QList<PaymentSlot> &payments)
{
    ImageWriter image(kPaymentImageSize);
    // Payments past the tenth are dropped without any report.
    const auto count = std::min<qsizetype>(payments.size(), kPaymentSlotCount);
    for (int i = 0; i < count; ++i) {
        const PaymentSlot &payment = payments.at(i);
        const int base = kPaymentSlotSize * i;
        image.putInt32(base + kPayType, payment.type);
        image.putString(base + kPayCode, kPaymentCodeLength, payment.code);
        image.putString(base + kPayDetail, kPaymentDetailLength, payment.detail);
        // The amount is stored as Money's raw ten-thousandths count.
        image.putInt64(base + kPayAmount, payment.amount.raw());
    }
    return image.bytes();
}

QList<PaymentSlot> decodePaymentSlots(const QByteArray &image)
{
    const ImageReader reader(image, kPaymentImageSize);
    QList<PaymentSlot> payments;
    for (int i = 0; i < kPaymentSlotCount; ++i) {
        const int base = kPaymentSlotSize * i;
        PaymentSlot payment;
        payment.type = reader.int32(base + kPayType);
        payment.code = reader.string(base + kPayCode, kPaymentCodeLength);
        payment.detail = reader.string(base + kPayDetail, kPaymentDetailLength);
        payment.amount = Money::fromRaw(reader.int64(base + kPayAmount));
        // Empty slots are left out wherever they occur, so the slot positions of later payments
        // are not kept.
        if (!payment.isEmpty())
            payments.append(payment);
    }
    return payments;
}

QByteArray encodeComponents(const QList<TCompReg> &components, bool *truncated)
{
    ImageWriter image(kComponentImageSize);
    // The flag starts true when there are more than 5 components; writeComponent can also set it
    // when a component has too many values.
    bool cut = components.size() > kComponentSlotCount;
    const auto count = std::min<qsizetype>(components.size(), kComponentSlotCount);
    for (int k = 0; k < count; ++k)
        writeComponent(image, kComponentSlotSize * k, components.at(k), cut);
    // With 2 components, the marker goes into the code field at 2 × 23844 = 47688. With none, it
    // sits in slot 0, and decoding gives an empty list.
    if (count < kComponentSlotCount)
        image.putString(kComponentSlotSize * int(count) + kCompCode, kShortString, nullMarker());
    if (truncated)
        *truncated = cut;
    return image.bytes();
}

QList<TCompReg> decodeComponents(const QByteArray &image)
{
    const ImageReader reader(image, kComponentImageSize);
    QList<TCompReg> components;
    for (int k = 0; k < kComponentSlotCount; ++k) {
        const int base = kComponentSlotSize * k;
        // A zero slot (an unwritten or short image) is passed over before its code is compared
        // with the marker.
        if (reader.isZero(base, kComponentSlotSize))
            continue;
        if (reader.string(base + kCompCode, kShortString) == nullMarker())
            break;
        components.append(readComponent(reader, base));
    }
    return components;
}

QString firstCharacterOutsideLatin1(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A UTF-16 unit up to 0xff is exactly a Latin-1 character.
        if (text.at(i).unicode() <= 0xff)
            continue;
        // A valid surrogate pair is returned as one character. A lone high surrogate is returned
        // as a single unit.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return QString();
}

std::optional<QByteArray> encodeContacts(const QList<TContacto> &entries)
{
    ImageWriter image(kContactImageSize);
    const auto count = std::min<qsizetype>(entries.size(), kContactSlotCount);
    for (int k = 0; k < count; ++k) {
        const TContacto &entry = entries.at(k);
        // Only the first 255 units are checked, since putString keeps no more than those.
        if (!firstCharacterOutsideLatin1(entry.note.left(kShortString)).isEmpty())
            return std::nullopt;
        const int base = kContactSlotSize * k;
        image.putInt32(base + kContactNumber, entry.number);
        image.putString(base + kContactNote, kShortString, entry.note);
        // An invalid date is stored as 0.0, which decodeContacts maps back to a null date.
        image.putDouble(base + kContactDate, entry.date.isValid() ? toDaySerial(entry.date) : 0.0);
        // The state is cast to one byte, so only its low eight bits are stored.
        image.putByte(base + kContactState, static_cast<quint8>(entry.state));
    }
    return image.bytes();
}

QList<TContacto> decodeContacts(const QByteArray &image)
{
    const ImageReader reader(image, kContactImageSize);
    QList<TContacto> entries;
    for (int k = 0; k < kContactSlotCount; ++k) {
        const int base = kContactSlotSize * k;
        TContacto entry;
        entry.note = reader.string(base + kContactNote, kShortString);
        // The first empty note ends the list on reading: an entry written with an empty note hides
        // every entry after it.
        if (entry.note.isEmpty())
            break;
        entry.number = reader.int32(base + kContactNumber);
        const double serial = reader.realNumber(base + kContactDate);
        // 0 is "no date"; NaN, infinities and absurd serials give a null date as well.
        entry.date = serial == 0.0 ? QDateTime() : fromDaySerial(serial);
        entry.state = reader.byte(base + kContactState);
        entries.append(entry);
    }
    return entries;
}

QByteArray encodePriceData(const PriceData &data)
{
    ImageWriter image(kPriceDataSize);
    image.putInt64(kPriceCostOffset, data.cost.raw());
    // Any nonzero byte reads back as taxable.
    image.putByte(kPriceTaxableOffset, data.taxable ? 1 : 0);
    for (int n = 1; n <= kPriceLevelCount; ++n) {
        // Level n sits at 144 + 72 × (n − 1): level 5 is at 432, and its size/colour price at 456.
        image.putInt64(priceLevelOffset(n), data.prices[n - 1].raw());
        image.putInt64(priceLevelOffset(n) + kPriceDetailOffset, data.detailPrices[n - 1].raw());
    }
    return image.bytes();
}

PriceData decodePriceData(const QByteArray &bytes)
{
    const ImageReader image(bytes, kPriceDataSize);
    PriceData data;
    data.cost = Money::fromRaw(image.int64(kPriceCostOffset));
    data.taxable = image.byte(kPriceTaxableOffset) != 0;
    for (int n = 1; n <= kPriceLevelCount; ++n) {
        data.prices[n - 1] = Money::fromRaw(image.int64(priceLevelOffset(n)));
        data.detailPrices[n - 1] = Money::fromRaw(image.int64(priceLevelOffset(n) + kPriceDetailOffset));
    }
    return data;
}

} // namespace k9
