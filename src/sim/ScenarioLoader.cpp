/*
 * Turns a parsed scenario into the bytes of a model's data and control memory. The ring's bounds
 * are settled first, because the TOM list and the records are both checked against them. Those
 * steps return the addresses that follow what they wrote, and the status block is then filled from
 * these results. A scenario that does not fit throws at the step that notices it, so a model whose
 * apply failed may be partly filled.
 */
#include "sim/ScenarioLoader.h"

#include "core/AppError.h"
#include "core/Clock.h"
#include "sim/ProbeDateCodec.h"

namespace {

[[noreturn]] void fail(const QString& message) {
    throw AppError(message);
}

// Two address bytes give 65535 and four give 4294967295. The shift is done in 64 bits because a
// shift by 32 would overflow a 32-bit type.
quint64 largestAddress(const ProbeLayout& layout) {
    return (quint64(1) << (8 * layout.addressWidth)) - 1;
}

struct RingBounds {
    quint32 start;
    quint32 end;
    quint32 readPointer;
};

RingBounds ringBounds(const SimRing& ring, const ProbeLayout& layout) {
    RingBounds bounds{ring.start.value_or(layout.defaultRingStart),
                      ring.end.value_or(layout.defaultRingEnd), 0};
    // The end is exclusive and must itself fit the status field, so on Serial it stops at 65535
    // although the memory has 65536 bytes. The sum is 64-bit so that a start near the top of
    // quint32 cannot wrap and pass. Two records are the minimum because one slot stays unused.
    if (bounds.start < layout.tomListBase || bounds.end > layout.dataMemorySize ||
        bounds.end > largestAddress(layout) ||
        quint64(bounds.start) + 2 * ProbeLayout::RecordSize > bounds.end)
        fail(QStringLiteral("Kayıt alanı %1-%2 bu Vardelon'un belleğine uymuyor: başlangıç en az "
                            "%3, bitiş en çok %4 olmalı ve alan en az iki kayıt almalı.")
                 .arg(bounds.start)
                 .arg(bounds.end)
                 .arg(layout.tomListBase)
                 .arg(qMin(quint64(layout.dataMemorySize), largestAddress(layout))));
    // A new probe's read pointer is the slot before the first: below the start, or
    // the ring's last whole slot when the ring starts too low for that.
    const quint32 lastSlot =
        bounds.start +
        ((bounds.end - bounds.start) / ProbeLayout::RecordSize - 1) * ProbeLayout::RecordSize;
    // Start 4000 gives 3990. Start 0 with end 25 holds two whole slots, so the read pointer
    // becomes 10, and nextSlot leads from there back to 0.
    bounds.readPointer = ring.readPointer.value_or(bounds.start >= ProbeLayout::RecordSize
                                                       ? bounds.start - ProbeLayout::RecordSize
                                                       : lastSlot);
    // A read pointer from the scenario may lie outside the ring; it is held only to the width of
    // an address.
    if (bounds.readPointer > largestAddress(layout))
        fail(QStringLiteral("Okuma göstergesi %1 bu Vardelon'un adres genişliğini aşıyor.")
                 .arg(bounds.readPointer));
    return bounds;
}

// The kind bits share byte 1 with the encoded time, so they are ORed in rather than assigned. The
// TOM follows with its low byte first: 0x0012AB34 is appended as 34 AB 12 00.
QByteArray encodeRecord(ProbeKind kind, const SimRecord& record) {
    QByteArray bytes = ProbeDateCodec::encode(kind, record.time);
    bytes[1] = char(quint8(bytes.at(1)) | record.kindBits);
    for (int i = 0; i < 4; ++i)
        bytes.append(char((record.tom >> (8 * i)) & 0xFF));
    return bytes;
}

// Writes the records and returns the write pointer that follows them.
quint32 placeRecords(const QList<SimRecord>& records, const RingBounds& ring,
                     FirmwareModel& model) {
    const quint32 slotCount = (ring.end - ring.start) / ProbeLayout::RecordSize;
    // One slot must stay free, or a full ring would look like an empty one. The default Serial
    // ring has 6000 slots: 5999 records end at 63980 and leave the write pointer at 63990, while a
    // 6000th would bring it round to 4000, where it also stands with no records.
    if (quint32(records.size()) >= slotCount)
        fail(QStringLiteral("%1 kayıt %2 kayıtlık halkaya sığmıyor: en çok %3 okunmamış kayıt "
                            "olabilir.")
                 .arg(records.size())
                 .arg(slotCount)
                 .arg(slotCount - 1));
    quint32 slot = ring.readPointer;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const SimRecord& record = records.at(i);
        // An explicit address also moves the chain: after a record at 5000, the next one without
        // an address goes to 5010.
        slot = record.address.value_or(ScenarioLoader::nextSlot(slot, ring.start, ring.end));
        // An explicit address may leave the ring but not the data memory, where ProbeMemory would
        // drop the bytes without a word.
        if (quint64(slot) + ProbeLayout::RecordSize > model.dataMemory().size())
            fail(QStringLiteral("records[%1] bellek dışında: %2 adresine kayıt yazılamaz.")
                     .arg(i)
                     .arg(slot));
        model.dataMemory().write(slot, encodeRecord(model.kind(), record));
    }
    // With no records this is the slot after the read pointer, which is how an empty ring looks.
    return ScenarioLoader::nextSlot(slot, ring.start, ring.end);
}

quint32 writeTomList(const QList<quint32>& toms, const RingBounds& ring, FirmwareModel& model) {
    const ProbeLayout& layout = model.layout();
    const quint64 end = layout.tomListBase + quint64(toms.size()) * ProbeLayout::TomEntrySize;
    // The list may end exactly where the ring starts: 1000 TOMs fill Serial's 0 to 4000, and 4000
    // TOMs fill USB's 256 to 16256. An empty list returns the list's base.
    if (end > ring.start)
        fail(QStringLiteral("TOM listesinin %1 kaydı kayıt alanının başlangıcına (%2) kadar "
                            "sığmıyor.")
                 .arg(toms.size())
                 .arg(ring.start));
    for (qsizetype i = 0; i < toms.size(); ++i)
        model.dataMemory().writeLittleEndian(layout.tomListBase +
                                                 quint64(i) * ProbeLayout::TomEntrySize,
                                             toms.at(i), ProbeLayout::TomEntrySize);
    return quint32(end);
}

// The scenario's touched TOMs, as if touched one after the other on an empty
// buffer; returns the touched-TOM pointer after them.
int writeTouchedToms(const QList<quint32>& toms, FirmwareModel& model) {
    if (toms.size() > model.touchedRoom())
        fail(QStringLiteral("Dokunulan TOM tamponu en çok %1 TOM alır, senaryoda %2 var.")
                 .arg(model.touchedRoom())
                 .arg(toms.size()));
    model.controlMemory().writeLittleEndian(quint64(model.layout().touchedPointer.offset),
                                            quint32(model.layout().touchedBufferStart),
                                            model.layout().touchedPointer.width);
    for (const quint32 tom : toms)
        model.touch(tom);
    return model.touchedPointer();
}

// Refuses a value wider than its field, since writeLittleEndian would silently cut off the high
// bytes. A three-byte field takes up to 16777215. Four-byte fields skip the test because the
// callers pass them nothing wider than quint32.
void writeField(FirmwareModel& model, const ProbeLayout::Field& field, quint64 value,
                const char* name) {
    if (field.width < 4 && value >= (quint64(1) << (8 * field.width)))
        fail(QStringLiteral("%1 değeri %2 bu Vardelon'da %3 bayta sığmıyor.")
                 .arg(QLatin1String(name))
                 .arg(value)
                 .arg(field.width));
    model.controlMemory().writeLittleEndian(quint64(field.offset), quint32(value), field.width);
}

void writeStatus(const SimScenario& scenario, const RingBounds& ring, quint32 writePointer,
                 quint32 tomListEnd, int touchedPointer, FirmwareModel& model) {
    const ProbeLayout& layout = model.layout();
    writeField(model, layout.touchedPointer, quint64(touchedPointer), "touchedPointer");
    writeField(model, layout.counter, scenario.counter.value_or(0), "counter");
    // Serial's layout has no battery field, so a battery value in the scenario does not reach its
    // status block.
    if (layout.battery)
        writeField(model, *layout.battery,
                   scenario.batteryMillivolts.value_or(ScenarioLoader::DefaultBatteryMillivolts),
                   "batteryMillivolts");
    // A write pointer given by the scenario replaces the computed one without being checked
    // against the ring or the records.
    writeField(model, layout.writePointer, scenario.ring.writePointer.value_or(writePointer),
               "ring.write");
    writeField(model, layout.readPointer, ring.readPointer, "ring.read");
    writeField(model, layout.ringEnd, ring.end, "ring.end");
    writeField(model, layout.tomListEnd, tomListEnd, "tomList");
    writeField(model, layout.ringStart, ring.start, "ring.start");
    writeField(model, layout.probeNumber,
               scenario.probeNumber.value_or(ScenarioLoader::DefaultProbeNumber), "probeNumber");
    // Two bytes on Serial and four on USB, so serial number 70000 is refused on the first and
    // accepted on the second.
    writeField(model, layout.serialNumber,
               scenario.serialNumber.value_or(ScenarioLoader::DefaultSerialNumber), "serialNumber");
}

QByteArray identification(const SimVersion& version) {
    QByteArray bytes = FirmwareModel::defaultIdentification();
    if (version.minor)
        bytes[0] = char(*version.minor);
    if (version.major)
        bytes[1] = char(*version.major);
    // The text is cut or zero-padded to exactly the 24 bytes it replaces, so the length of the
    // identification does not depend on it.
    if (version.text)
        bytes.replace(2, 24, version.text->left(24).leftJustified(24, '\0'));
    return bytes;
}

void applyPatches(const QList<SimPatch>& patches, FirmwareModel& model) {
    for (qsizetype i = 0; i < patches.size(); ++i) {
        const SimPatch& patch = patches.at(i);
        ProbeMemory& memory = patch.control ? model.controlMemory() : model.dataMemory();
        // A patch may end exactly at the memory's end. The sum is 64-bit so that a high address
        // cannot wrap round to a low one.
        if (quint64(patch.address) + quint64(patch.bytes.size()) > memory.size())
            fail(QStringLiteral("memory[%1] belleğin dışına taşıyor (bellek %2 bayt).")
                     .arg(i)
                     .arg(memory.size()));
        memory.write(patch.address, patch.bytes);
    }
}

} // namespace

// Wraps as soon as the next slot cannot hold a whole record. In the ring 4000 to 64000, 63980
// leads to 63990, and 63990 leads to 4000. An address below the start just moves up by one record,
// which is how 3990 reaches the first slot.
quint32 ScenarioLoader::nextSlot(quint32 address, quint32 start, quint32 end) {
    const quint64 next = quint64(address) + ProbeLayout::RecordSize;
    return next + ProbeLayout::RecordSize > end ? start : quint32(next);
}

void ScenarioLoader::apply(const SimScenario& scenario, FirmwareModel& model) {
    const RingBounds ring = ringBounds(scenario.ring, model.layout());
    const quint32 tomListEnd = writeTomList(scenario.tomList, ring, model);
    const int touchedPointer = writeTouchedToms(scenario.touchedToms, model);
    const quint32 writePointer = placeRecords(scenario.records, ring, model);
    writeStatus(scenario, ring, writePointer, tomListEnd, touchedPointer, model);
    model.clock().start(scenario.clockStart.value_or(appClock().now()), scenario.clockRunning);
    model.setIdentification(identification(scenario.version));
    // Patches come last so that they can overwrite the status block, lists and records written
    // above; among themselves, a later patch wins where two overlap.
    applyPatches(scenario.patches, model);
}
