// The stored blob images: components (with their user-defined values), prices, contact log
// and payments. The first byte picks the image; the rest is decoded as it is and again padded
// with zeros (or cut) to the image's exact size, and what was decoded is encoded again.
#include "FuzzInput.h"

#include "core/BlobImages.h"

namespace {

QByteArray exact(QByteArray image, int size)
{
    image.resize(size, '\0');
    return image;
}

void decodeComponents(const QByteArray &image)
{
    for (const QByteArray &in : {image, exact(image, k9::kComponentImageSize)})
        k9::encodeComponents(k9::decodeComponents(in));
}

void decodePrices(const QByteArray &image)
{
    for (const QByteArray &in : {image, exact(image, k9::kPriceDataSize)}) {
        const k9::PriceData data = k9::decodePriceData(in);
        if (k9::decodePriceData(k9::encodePriceData(data)) != data)
            abort();
    }
}

void decodeContacts(const QByteArray &image)
{
    for (const QByteArray &in : {image, exact(image, k9::kContactImageSize)})
        k9::encodeContacts(k9::decodeContacts(in));
}

void decodePayments(const QByteArray &image)
{
    for (const QByteArray &in : {image, exact(image, k9::kPaymentImageSize)})
        k9::encodePaymentSlots(k9::decodePaymentSlots(in));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t kind = k9fuzz::takeByte(data, size);
    const QByteArray image = k9fuzz::bytes(data, size);
    switch (kind % 4) {
    case 0: decodeComponents(image); break;
    case 1: decodePrices(image); break;
    case 2: decodeContacts(image); break;
    default: decodePayments(image); break;
    }
    return 0;
}
