/*
 * Builds the probe's operations from single exchanges on a link. Reads pass through readBytes()
 * and mostly readValue(), memory writes through writeValue(), and addresses and widths come from
 * the map of the link's generation. Operations that depend on a pointer in the status block take a
 * decoded status or read one first, and stop when that read fails. Results carry the link's code,
 * so a value counts only when ok() holds. No function here reserves the probe; a caller that needs
 * several exchanges kept together must hold the reservation itself.
 */
#include "ProbeOperations.h"

#include "core/AppError.h"
#include "core/OperatorPrompt.h"
#include "device/ProbeBytes.h"
#include "device/ProbeCommand.h"
#include "device/ProbeMemoryMap.h"
#include "device/RecordRing.h"

namespace {

constexpr int ValueWidth = 4;
constexpr int ProbeNumberWidth = 2;

// A data command: `length` bytes from `address`. A success without all the bytes
// is no valid answer.
int readBytes(ProbeExchange& link, quint8 code, quint32 address, int length, QByteArray& answer) {
    // Bytes left from an earlier call would otherwise count towards the length check below.
    answer.clear();
    // The length travels in one byte, so it must not exceed 255; the longest status block, 93
    // bytes, fits.
    const int result = link.exchange(code, address, quint8(length), QByteArray(), &answer);
    if (result > 0 && answer.size() < length)
        return -2;
    return result;
}

ProbeResult<quint32> readValue(ProbeExchange& link, quint8 code, quint32 address, int width) {
    QByteArray answer;
    ProbeResult<quint32> result;
    result.code = readBytes(link, code, address, width, answer);
    if (result.ok())
        result.value = ProbeBytes::readLittleEndian(answer, 0, width);
    return result;
}

// The width serves both as the length byte and as the number of data bytes, so the two cannot
// disagree. No answer buffer is passed, since a write is only acknowledged.
int writeValue(ProbeExchange& link, quint8 code, quint32 address, int width, quint32 value) {
    return link.exchange(code, address, quint8(width), ProbeBytes::littleEndian(value, width),
                         nullptr);
}

const ProbeMemoryMap& mapOf(const ProbeExchange& link) {
    return ProbeMemoryMap::of(link.kind());
}

} // namespace

ProbeResult<ProbeStatus> ReadProbeStatus(ProbeExchange& link) {
    const ProbeMemoryMap& map = mapOf(link);
    QByteArray answer;
    ProbeResult<ProbeStatus> result;
    result.code = readBytes(link, ProbeCommand::ReadEeprom, 0, map.statusLength, answer);
    if (!result.ok())
        return result;
    result.value = ProbeStatus::decode(link.kind(), answer.left(map.statusLength));
    // The decoded status stays in the result although the code now reports failure, so that the
    // caller can still say what was wrong with it.
    if (!result.value.problem().isEmpty())
        result.code = ProbeStatusImplausible;
    return result;
}

// Only an implausible status is reported to the operator here; link failures are passed back in
// the code without a message.
ProbeResult<ProbeStatus> ReadProbeStatus(ProbeExchange& link, OperatorPrompt& prompt) {
    const ProbeResult<ProbeStatus> result = ReadProbeStatus(link);
    if (result.code == ProbeStatusImplausible)
        TellImplausibleStatus(result.value, prompt);
    return result;
}

void TellImplausibleStatus(const ProbeStatus& status, OperatorPrompt& prompt) {
    prompt.message(QStringLiteral("Vardelon'in durum bilgisi geçersiz: %1.\nVardelon'den "
                                  "hiçbir kayıt okunmadı, Vardelon'e hiçbir şey "
                                  "yazılmadı.\nVardelon'i kontrol edip tekrar deneyiniz.")
                       .arg(status.problem()),
                   QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
}

ProbeResult<PatrolRecord> ReadPatrolRecord(ProbeExchange& link, quint32 address) {
    QByteArray answer;
    ProbeResult<PatrolRecord> result;
    result.code =
        readBytes(link, ProbeCommand::ReadDataMemory, address, PatrolRecord::Size, answer);
    if (result.ok())
        result.value = PatrolRecord(link.kind(), answer);
    return result;
}

int MarkAllRecordsRead(ProbeExchange& link, const ProbeStatus& status) {
    // The pointer written back would lie outside the ring.
    if (!status.problem().isEmpty())
        return ProbeStatusImplausible;
    // The status block is read from EEPROM address 0, so a field's offset in it is also its
    // address: the USB read pointer is written at 15, four bytes wide. Only this pointer changes;
    // the records in data memory are not written.
    const ProbeMemoryMap& map = mapOf(link);
    return writeValue(link, ProbeCommand::WriteEeprom, quint32(map.readPointer.offset),
                      map.readPointer.width, RecordRing(status).allReadPointer());
}

ProbeResult<ProbeDateTime> ReadProbeClock(ProbeExchange& link) {
    QByteArray answer;
    ProbeResult<ProbeDateTime> result;
    result.code = readBytes(link, ProbeCommand::ReadClock, 0, ProbeDateTime::Size, answer);
    if (result.ok())
        result.value = ProbeDateTime(link.kind(), answer);
    return result;
}

int SetProbeClock(ProbeExchange& link, const QDateTime& dateTime) {
    // Throws before anything is sent, unlike link failures, which come back as a code.
    if (!dateTime.isValid())
        throw AppError(
            QStringLiteral("Vardelon'un saati geçersiz bir tarih ve saate ayarlanamaz."));
    const ProbeDateTime clock = ProbeDateTime::fromDateTime(link.kind(), dateTime);
    // Address and length byte are both 0 for this command; the six clock bytes travel as its data.
    return link.exchange(ProbeCommand::SetClock, 0, 0, clock.bytes(), nullptr);
}

ProbeResult<quint16> ReadProbeNumber(ProbeExchange& link) {
    const ProbeMemoryMap& map = mapOf(link);
    const ProbeResult<quint32> read = readValue(link, ProbeCommand::ReadEeprom,
                                                quint32(map.probeNumber.offset), ProbeNumberWidth);
    // Two bytes were requested, so the narrowing loses nothing.
    return {read.code, quint16(read.value)};
}

int WriteProbeNumber(ProbeExchange& link, quint16 number) {
    const ProbeMemoryMap& map = mapOf(link);
    return writeValue(link, ProbeCommand::WriteEeprom, quint32(map.probeNumber.offset),
                      ProbeNumberWidth, number);
}

int WriteTomListEntry(ProbeExchange& link, int index, quint32 value) {
    return writeValue(link, ProbeCommand::WriteDataMemory, mapOf(link).tomListEntryAddress(index),
                      ValueWidth, value);
}

ProbeResult<quint32> ReadTomListEntry(ProbeExchange& link, int index) {
    return readValue(link, ProbeCommand::ReadDataMemory, mapOf(link).tomListEntryAddress(index),
                     ValueWidth);
}

// The length is stored as the address just past the last entry: ten entries on the USB probe give
// 256 + 10 * 4 = 296, and a count of 0 gives the list's base.
int WriteTomListLength(ProbeExchange& link, int count) {
    const ProbeMemoryMap& map = mapOf(link);
    return writeValue(link, ProbeCommand::WriteEeprom, quint32(map.tomListEnd.offset),
                      map.tomListEnd.width, map.tomListEntryAddress(count));
}

ProbeResult<quint32> ReadLastTouchedTom(ProbeExchange& link) {
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link);
    if (!status.ok())
        return {status.code, 0};
    return ReadLastTouchedTomSlot(link, status.value);
}

ProbeResult<quint32> ReadLastTouchedTomSlot(ProbeExchange& link, const ProbeStatus& status) {
    const quint32 start = mapOf(link).touchedTomBufferStart;
    const quint32 pointer = status.touchedTomPointer;
    // The pointer names the next free slot, so the last TOM lies four bytes before it: on the USB
    // probe, whose buffer starts at 93, a pointer of 101 gives 97. A pointer below 97 gives the
    // first slot, which also keeps the unsigned subtraction from wrapping. An empty buffer is
    // therefore not reported as such; the first slot's content is returned.
    const quint32 address = pointer >= start + ValueWidth ? pointer - ValueWidth : start;
    return readValue(link, ProbeCommand::ReadEeprom, address, ValueWidth);
}

int ClearTouchedTomBuffer(ProbeExchange& link) {
    // The status itself is not used further; reading it first means that nothing is written to a
    // probe that fails to answer or reports implausible values.
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link);
    if (!status.ok())
        return status.code;
    return ResetTouchedTomPointer(link);
}

// Rewinds the pointer without erasing the slots, so their old values remain in memory until
// overwritten.
int ResetTouchedTomPointer(ProbeExchange& link) {
    const ProbeMemoryMap& map = mapOf(link);
    return writeValue(link, ProbeCommand::WriteEeprom, quint32(map.touchedTomPointer.offset),
                      map.touchedTomPointer.width, map.touchedTomBufferStart);
}

ProbeResult<QList<quint32>> ReadTouchedTomBuffer(ProbeExchange& link) {
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link);
    if (!status.ok())
        return {status.code, {}};
    return ReadTouchedTomSlots(link, status.value);
}

ProbeResult<QList<quint32>> ReadTouchedTomSlots(ProbeExchange& link, const ProbeStatus& status) {
    // Starts as a success, because an empty buffer runs no exchange and must still return an empty
    // list with a good code.
    ProbeResult<QList<quint32>> result{1, {}};
    const quint32 pointer = status.touchedTomPointer;
    // With the USB start of 93 and a pointer of 101, the slots at 93 and 97 are read. A pointer
    // off the four-byte grid never equals the address; the limit then ends the loop after the slot
    // at 249.
    for (quint32 address = mapOf(link).touchedTomBufferStart;
         address != pointer && address + ValueWidth <= ProbeMemoryMap::TouchedTomBufferLimit;
         address += ValueWidth) {
        const ProbeResult<quint32> tom =
            readValue(link, ProbeCommand::ReadEeprom, address, ValueWidth);
        result.code = tom.code;
        // The values read before the failure stay in the list, so a caller must check the code
        // before taking it as complete.
        if (!tom.ok())
            break;
        result.value.append(tom.value);
    }
    return result;
}
