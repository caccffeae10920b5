/*
 * Holds the one-serial choice of a product line as a text and a key. The choice changes only
 * through include, assignAvailable and remove. Each of these answers false, and changes nothing,
 * when it would assign over a serial already held or remove nothing.
 */
#include "reception/SerialPicker.h"

#include "data/TextCollation.h"

namespace k9 {

SerialPicker::SerialPicker(QList<TSerial> available, const TSerial &assigned)
    : m_available(std::move(available)), m_text(assigned.serial), m_key(assigned.key)
{
}

QString SerialPicker::assignedCaption() const
{
    return hasAssigned() ? QStringLiteral("Seriales Asignados 1 de 1") : QStringLiteral("Seriales Asignados 0 de 1");
}

QString SerialPicker::countText() const
{
    return QString::number(m_available.size()) + QStringLiteral(" Seriales.");
}

int SerialPicker::indexOfTyped(const QString &typed) const
{
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < m_available.size(); ++i) {
        // Both sides are trimmed first, so a typed " SN1 " can match an offered "SN1" under
        // compareText.
        if (compareText(m_available[i].serial.trimmed(), wanted) == 0)
            return i;
    }
    return -1;
}

bool SerialPicker::include(const QString &typed)
{
    if (hasAssigned() || typed.trimmed().isEmpty())
        return false;
    const int row = indexOfTyped(typed);
    // A typed match takes the offered serial's own spelling and key. Typed text with no match
    // keeps whatever key is held, which is kNoKey after remove().
    if (row >= 0) {
        m_text = m_available[row].serial;
        m_key = m_available[row].key;
    } else {
        m_text = typed;
    }
    return true;
}

bool SerialPicker::assignAvailable(int row)
{
    if (hasAssigned() || row < 0 || row >= m_available.size() || m_available[row].serial.isEmpty())
        return false;
    m_text = m_available[row].serial;
    m_key = m_available[row].key;
    return true;
}

bool SerialPicker::remove()
{
    if (!hasAssigned())
        return false;
    m_text.clear();
    m_key = kNoKey;
    return true;
}

} // namespace k9
