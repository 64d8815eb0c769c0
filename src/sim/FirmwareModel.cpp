/*
 * Host commands and touches meet in the control memory: execute() reads and writes it for the
 * host, while touch() adds entries there and keeps its pointer in the same memory. The pointer is
 * not cached elsewhere, so one written by the host counts from the next touch on. Results go back
 * as a ProbeAnswer for the caller to send.
 */
#include "sim/FirmwareModel.h"

#include "device/FirmwareConstants.h"
#include "device/ProbeCommand.h"

FirmwareModel::FirmwareModel(ProbeKind kind)
    : kind_(kind), control_(ProbeLayout::ControlMemorySize, 0x00),
      data_(ProbeLayout::of(kind).dataMemorySize, 0xFF), clock_(kind),
      identification_(defaultIdentification()) {}

namespace {

constexpr int LastPointer = ProbeLayout::ControlMemorySize - 1;

} // namespace

bool FirmwareModel::touch(quint32 tom) {
    const int pointer = touchedPointer();
    // The pointer after the new entry may reach LastPointer but not pass it. The test comes before
    // both writes, so a lost touch changes nothing.
    if (pointer + ProbeLayout::TomEntrySize > LastPointer)
        return false;
    control_.writeLittleEndian(quint64(pointer), tom, ProbeLayout::TomEntrySize);
    control_.writeLittleEndian(quint64(layout().touchedPointer.offset),
                               quint32(pointer + ProbeLayout::TomEntrySize),
                               layout().touchedPointer.width);
    return true;
}

int FirmwareModel::touchedPointer() const {
    return int(control_.readLittleEndian(quint64(layout().touchedPointer.offset),
                                         layout().touchedPointer.width));
}

int FirmwareModel::touchedRoom() const {
    // Same limit as in touch(): with LastPointer 10 above the buffer's start and entries of 4
    // bytes, two TOMs fit, as a third would move the pointer 12 on.
    return (LastPointer - layout().touchedBufferStart) / ProbeLayout::TomEntrySize;
}

QByteArray FirmwareModel::defaultIdentification() {
    QByteArray identification(IdentificationSize, '\0');
    for (size_t i = 0; i < Firmware::SerialIdentMasked.size(); ++i)
        identification[qsizetype(i)] =
            char(Firmware::SerialIdentMasked[i] ^ Firmware::SerialIdentMask);
    return identification;
}

void FirmwareModel::setIdentification(const QByteArray& identification) {
    // The stored value stays at exactly IdentificationSize bytes: longer input is cut, shorter
    // input filled with zeros.
    identification_ =
        identification.left(IdentificationSize).leftJustified(IdentificationSize, '\0');
}

// A data answer has exactly `length` bytes; whatever the source lacks is zero.
QByteArray FirmwareModel::answerBytes(const QByteArray& source, quint8 length) {
    return source.left(length).leftJustified(length, '\0');
}

ProbeAnswer FirmwareModel::execute(quint8 code, quint32 address, quint8 length,
                                   const QByteArray& data) {
    using Kind = ProbeAnswer::Kind;
    switch (code) {
    case ProbeCommand::ReadClock:
        // The clock gives six bytes, so a length of 8 adds two zeros and a length of 4 drops the
        // minute and second.
        return {Kind::Data, answerBytes(clock_.read(), length)};
    case ProbeCommand::ReadDataMemory:
        return {Kind::Data, data_.read(address, length)};
    case ProbeCommand::ReadEeprom:
        return {Kind::Data, control_.read(address, length)};
    case ProbeCommand::ReadVersion:
        return {Kind::Data, answerBytes(identification_, length)};
    case ProbeCommand::WriteDataMemory:
        // When `data` is shorter than `length`, just the bytes present are passed on.
        data_.write(address, data.left(length));
        return {Kind::Acknowledgement, {}};
    case ProbeCommand::WriteEeprom:
        control_.write(address, data.left(length));
        return {Kind::Acknowledgement, {}};
    case ProbeCommand::SetClock:
        clock_.set(data.left(6).leftJustified(6, '\0'));
        return {Kind::Acknowledgement, {}};
    default:
        return {};
    }
}
