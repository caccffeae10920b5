#pragma once

#include "core/Money.h"
#include "core/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// Fixed-size byte images kept in blob fields. Every number is little-endian; a string is one
// length byte followed by its characters in Latin-1, clamped to the field's capacity (the
// payment and component images store a character outside Latin-1 as "?"; the contact image
// refuses it). Decoding accepts any byte array: missing bytes read as
// zero, a length byte larger than its field is clamped, nothing is read past the buffer.

namespace k9 {

// ---- Payment slots: RMA_FORMAPAGO, FRI_FORMADEPAGO -------------------------------------
// 10 slots of 168 bytes, slot i at 168 × i:
//   0 type (int32) | 4 code (1 + 40) | 45 detail (1 + 90) | 136 reserved (16)
//   152 amount (int64 ten-thousandths) | 160 reserved (8)
inline constexpr int kPaymentSlotCount = 10;
inline constexpr int kPaymentSlotSize = 168;
inline constexpr int kPaymentImageSize = kPaymentSlotCount * kPaymentSlotSize; // 1680
inline constexpr int kPaymentCodeLength = 40;
inline constexpr int kPaymentDetailLength = 90;

struct PaymentSlot
{
    int type = 0;    // PaymentKind
    QString code;    // currency, bank or card code, at most 40 characters
    QString detail;  // document detail, at most 90 characters
    Money amount;

    // An unused slot: every field zero or empty (such a slot is stored as zero bytes).
    bool isEmpty() const { return type == 0 && code.isEmpty() && detail.isEmpty() && amount.isZero(); }
    bool operator==(const PaymentSlot &) const = default;
};

// Writes the slots in order; slots after the last one given are zero; only the first 10 are
// written.
QByteArray encodePaymentSlots(const QList<PaymentSlot> &payments);
// The used slots of the image, in slot order; empty slots (isEmpty()) are left out, so an
// empty or missing image gives an empty list.
QList<PaymentSlot> decodePaymentSlots(const QByteArray &image);

// ---- Components of a received item: RMD_COMPONENTES -------------------------------------
// 5 slots of 23844 bytes, slot k at 23844 × k:
//   0 code (1 + 255) | 256 quantity (int32) | 260 description (1 + 255) | 516 detail (1 + 255)
//   772 + 769 × j, j < 30: control name (1 + 255), control kind (1 byte), value (1 + 255),
//                          field name (1 + 255)
//   23842 padding (2)
// The list ends at the first slot whose code is "_Null"; a component's values end at the first
// value whose control name is "_Null". A full list (5 components, or 30 values) has no marker.
inline constexpr int kComponentSlotCount = 5;
inline constexpr int kComponentSlotSize = 23844;
inline constexpr int kComponentImageSize = kComponentSlotCount * kComponentSlotSize; // 119220
inline constexpr int kComponentValueCount = 30;
inline constexpr int kComponentValueSize = 769;
inline constexpr int kComponentValuesOffset = 772;

// Writes at most 5 components of at most 30 values each. When more were given, the rest are
// left out and *truncated (when given) is set, so that the caller can refuse them.
QByteArray encodeComponents(const QList<TCompReg> &components, bool *truncated = nullptr);
// Reads the components up to the end marker (or the fifth slot). A slot or value slot that is
// all zero bytes (a truncated or never written image) holds nothing and is passed over.
QList<TCompReg> decodeComponents(const QByteArray &image);

// ---- Contact entries of an operation: FRI_CONTACTO ----------------------------------------
// 20 slots of 280 bytes, slot k at 280 × k:
//   0 entry number (int32) | 4 note (1 + 255) | 260 reserved (4)
//   264 date (IEEE double, day serial; 0 for no date) | 272 state (1 byte) | 273 reserved (7)
inline constexpr int kContactSlotCount = 20;
inline constexpr int kContactSlotSize = 280;
inline constexpr int kContactImageSize = kContactSlotCount * kContactSlotSize; // 5600

// The first character of `text` that a one-byte (Latin-1) string cannot hold, as one
// character (a pair of surrogates stays whole); empty when every character fits.
QString firstCharacterOutsideLatin1(const QString &text);

// Writes the entries in order; only the first 20 are written, the other slots are zero. A
// note is never stored with another character in place of one the image cannot hold: when a
// written note has a character outside Latin-1 (firstCharacterOutsideLatin1), there is no
// image (nullopt) and the caller refuses the entries.
std::optional<QByteArray> encodeContacts(const QList<TContacto> &entries);
// Reads the entries up to the first slot whose note is empty.
QList<TContacto> decodeContacts(const QByteArray &image);

// ---- Price data of a product: SFixed.FX_COSTOS (row "B" + product code) -------------------
// 624 bytes; money as signed 64-bit ten-thousandths:
//   72 current cost | 120 taxable mark (1 byte)
//   144 + 72 × k, k = 0..4: price level k; within a level, +0 the price of plain parts and
//   +24 the price of size/colour details.
// The price level numbers of the options (FC_PRECIOPIEZASERV, NOMBRE_PRECIO1..) count from
// 1: level n is slot k = n - 1. The host names a sixth level that the image has no slot for.
inline constexpr int kPriceDataSize = 624;
inline constexpr int kPriceCostOffset = 72;
inline constexpr int kPriceTaxableOffset = 120;
inline constexpr int kPriceLevelsOffset = 144;
inline constexpr int kPriceLevelSize = 72;
inline constexpr int kPriceLevelCount = 5;
inline constexpr int kPriceDetailOffset = 24;

// Offset of the plain price of level n (1-5); the size/colour price is kPriceDetailOffset
// further on.
constexpr int priceLevelOffset(int level)
{
    return kPriceLevelsOffset + kPriceLevelSize * (level - 1);
}

struct PriceData
{
    Money cost;
    bool taxable = true;
    std::array<Money, kPriceLevelCount> prices{};       // plain price of levels 1..5
    std::array<Money, kPriceLevelCount> detailPrices{}; // size/colour price of levels 1..5

    static constexpr bool hasLevel(qint64 level) { return level >= 1 && level <= kPriceLevelCount; }
    // The plain and the size/colour price of level n; nullopt for a level the image has no
    // slot for (0, 6, ...), never a made-up 0.
    std::optional<Money> price(qint64 level) const
    {
        return hasLevel(level) ? std::optional(prices[static_cast<size_t>(level - 1)]) : std::nullopt;
    }
    std::optional<Money> detailPrice(qint64 level) const
    {
        return hasLevel(level) ? std::optional(detailPrices[static_cast<size_t>(level - 1)]) : std::nullopt;
    }
    bool operator==(const PriceData &) const = default;
};

QByteArray encodePriceData(const PriceData &data);
// Reads an image written by encodePriceData; missing bytes read as zero (the caller decides
// whether a short image counts as unreadable).
PriceData decodePriceData(const QByteArray &image);

} // namespace k9
