/*
 * Decodes the fields of a record on demand from its raw bytes. The constructor cuts or pads these
 * to exactly ten, so the fixed offsets used by the accessors stay inside the array.
 */
#include "PatrolRecord.h"

#include "device/ProbeBytes.h"
#include "device/TomId.h"

namespace {

constexpr int KindByte = 1;
constexpr quint8 KindMask = 0xE0;
constexpr int TomValueOffset = 6;

} // namespace

PatrolRecord::PatrolRecord() : PatrolRecord(ProbeKind::Serial, QByteArray()) {}

PatrolRecord::PatrolRecord(ProbeKind kind, const QByteArray& bytes)
    : kind_(kind), raw_(bytes.left(Size)) {
    raw_.resize(Size, '\0');
}

quint8 PatrolRecord::kindBits() const {
    // Drops the month bits: 0x32 gives 0x20, which is MetalContact, while its low five bits, 0x12,
    // remain for the month.
    return quint8(raw_.at(KindByte)) & KindMask;
}

PatrolRecord::Kind PatrolRecord::kind() const {
    switch (kindBits()) {
    case 0x00:
        return Kind::TomTouched;
    case 0x20:
        return Kind::MetalContact;
    case 0x40:
        return Kind::ManyUndefinedToms;
    default:
        return Kind::NotInterpreted;
    }
}

quint32 PatrolRecord::tomValue() const {
    return ProbeBytes::readLittleEndian(raw_, TomValueOffset, 4);
}

QString PatrolRecord::tomId() const {
    return FormatTomId(tomValue());
}

ProbeDateTime PatrolRecord::dateTime() const {
    return ProbeDateTime(kind_, raw_.left(ProbeDateTime::Size));
}
