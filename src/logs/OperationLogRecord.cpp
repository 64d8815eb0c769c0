/*
 * Converts an operation-log entry between its fields and its 56 file bytes one field at a time, so
 * the layout depends on neither struct padding nor the host's byte order.
 */
#include "OperationLogRecord.h"

#include "core/Windows1254Codec.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int TarihOffset = 0;
constexpr int IntegersOffset = 8;
// Seven integers of 4 bytes start at offset 8, so the text begins at 8 + 28 = 36 and ends at 56.
constexpr int SaatOffset = 36;

} // namespace

QByteArray OperationLogRecord::toBytes() const {
    QByteArray bytes(Size, '\0');
    char* out = bytes.data();
    qToLittleEndian<double>(TARIH, out + TarihOffset);
    const qint32 integers[] = {ISLEM, ADET, SONUC, SAHA1, SAHA2, SAHA3, SAHA4};
    for (int i = 0; i < 7; ++i)
        qToLittleEndian<qint32>(integers[i], out + IntegersOffset + 4 * i);
    std::memcpy(out + SaatOffset, SAAT, SaatSize);
    return bytes;
}

OperationLogRecord OperationLogRecord::fromBytes(const char* data) {
    OperationLogRecord entry;
    entry.TARIH = qFromLittleEndian<double>(data + TarihOffset);
    // Same order as the array in toBytes: a swap in one of them alone would mix up the fields of
    // stored entries.
    qint32* integers[] = {&entry.ISLEM, &entry.ADET,  &entry.SONUC, &entry.SAHA1,
                          &entry.SAHA2, &entry.SAHA3, &entry.SAHA4};
    for (int i = 0; i < 7; ++i)
        *integers[i] = qFromLittleEndian<qint32>(data + IntegersOffset + 4 * i);
    std::memcpy(entry.SAAT, data + SaatOffset, SaatSize);
    return entry;
}

QString OperationLogRecord::saatText() const {
    return Windows1254Codec::decode(QByteArray(SAAT, int(qstrnlen(SAAT, SaatSize))));
}

void OperationLogRecord::setSaatText(const QString& text) {
    const QByteArray bytes = Windows1254Codec::encode(text).left(SaatSize - 1);
    // Clearing first keeps the tail of a longer earlier text from staying behind the new one.
    std::memset(SAAT, 0, SaatSize);
    std::memcpy(SAAT, bytes.constData(), bytes.size());
}
