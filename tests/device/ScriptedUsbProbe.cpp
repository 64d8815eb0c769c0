/*
 * Plays the USB probe on top of the fake transport, whose onWrite hook hands each report to
 * received(). Until the handshake reaches Ready, reports go to handshake(); afterwards they are
 * gathered in frame_ and command() runs on every seventh. Fault counters and switches set by the
 * test are used up as commands arrive.
 */
#include "ScriptedUsbProbe.h"

#include "device/FirmwareConstants.h"
#include "device/ProbeCommand.h"

#include <numeric>

namespace {

QByteArray bytesOf(const auto& array) {
    return QByteArray(reinterpret_cast<const char*>(array.data()), qsizetype(array.size()));
}

// Pads with zeros or cuts to 16 bytes.
QByteArray packet(QByteArray bytes) {
    bytes.resize(16, '\0');
    return bytes;
}

quint8 sumOf(const QByteArray& bytes, qsizetype from, qsizetype count) {
    return quint8(std::accumulate(bytes.begin() + from, bytes.begin() + from + count, 0u));
}

} // namespace

ScriptedUsbProbe::ScriptedUsbProbe(FakeHidTransport& transport) : transport_(transport) {
    transport_.onWrite = [this](const QByteArray& report) { received(report); };
    // 7 is odd, so the 256 bytes are all different and a read from a wrong address is noticed.
    for (int index = 0; index < control.size(); ++index)
        control[index] = char(index * 7 + 3);
}

void ScriptedUsbProbe::received(const QByteArray& report) {
    const QByteArray data16 = report.mid(1);
    // One report number, 0, followed by 16 data bytes.
    if (report.size() != 17 || report[0] != '\0')
        return;
    if (stage_ != Stage::Ready) {
        handshake(data16);
        return;
    }
    // Throws away a partly received frame, so the next report counts as the first of a new one.
    if (data16 == bytesOf(Firmware::UsbResync)) {
        ++resyncs;
        frame_.clear();
        return;
    }
    frame_ += data16;
    // 7 reports of 16 bytes.
    if (frame_.size() == 112)
        command();
}

void ScriptedUsbProbe::handshake(const QByteArray& data16) {
    if (!answersHandshake)
        return;
    if (stage_ == Stage::Closed && data16 == bytesOf(Firmware::UsbOpen)) {
        stage_ = Stage::Challenged;
        transport_.send(packet(challenge));
        return;
    }
    if (stage_ != Stage::Challenged)
        return;
    // Each response byte is (challenge[i] + UsbA) ^ (challenge[7] + UsbB), modulo 256. A wrong
    // response returns the probe to Closed, and the opening report is needed again.
    QByteArray expected(16, '\0');
    for (int index = 0; index < 16; ++index)
        expected[index] = char(quint8((quint8(challenge[index]) + Firmware::UsbA) ^
                                      (quint8(challenge[7]) + Firmware::UsbB)));
    if (data16 != expected) {
        stage_ = Stage::Closed;
        return;
    }
    stage_ = Stage::Ready;
    // A text scripted by the test still leads to Ready here, but does not count as accepted.
    accepted = acceptance.isEmpty();
    transport_.send(packet(acceptance.isEmpty() ? bytesOf(Firmware::UsbAccept) : acceptance));
}

QByteArray& ScriptedUsbProbe::memoryOf(quint8 code) {
    return code == ProbeCommand::ReadEeprom || code == ProbeCommand::WriteEeprom ? control : data;
}

void ScriptedUsbProbe::command() {
    // Emptied before the early returns below, so an unanswered frame leaves nothing in front of
    // the next one.
    const QByteArray frame = frame_;
    frame_.clear();
    ++frames;
    if (sumOf(frame, 0, 111) != quint8(frame[111])) {
        ++badFrames;
        return;
    }
    if (unplugOnCommand) {
        unplugOnCommand = false;
        transport_.unplugAll();
        return;
    }
    if (silentAnswers > 0) {
        --silentAnswers;
        return;
    }
    const quint8 code = quint8(frame[0]);
    // Frame layout: code, four address bytes with the lowest first, length, data from byte 6, and
    // the checksum in byte 111.
    quint32 address = 0;
    for (int index = 0; index < 4; ++index)
        address |= quint32(quint8(frame[1 + index])) << (8 * index);
    const int length = quint8(frame[5]);
    switch (code) {
    case ProbeCommand::ReadEeprom:
    case ProbeCommand::ReadDataMemory:
        // A read past the end of the memory is filled up with zeros.
        answerData(memoryOf(code).mid(address, length).leftJustified(length, '\0'));
        break;
    case ProbeCommand::ReadClock:
        answerData(clock.left(length));
        break;
    case ProbeCommand::ReadVersion:
        answerData(version.left(length));
        break;
    case ProbeCommand::WriteEeprom:
    case ProbeCommand::WriteDataMemory:
        memoryOf(code).replace(address, length, frame.mid(6, length));
        transport_.send(packet(acknowledgement));
        break;
    case ProbeCommand::SetClock:
        clock = frame.mid(6, 6);
        transport_.send(packet(acknowledgement));
        break;
    default:
        break;
    }
    for (; extraPackets > 0; --extraPackets)
        transport_.send(packet(QByteArrayLiteral("extra")));
}

void ScriptedUsbProbe::answerData(const QByteArray& bytes) {
    QByteArray answer = bytes;
    // The checksum follows the data directly: 32 bytes become 33 and go out as three packets, the
    // last padded with 15 zeros.
    answer += char(sumOf(bytes, 0, bytes.size()) + (wrongChecksums > 0 ? 1 : 0));
    if (wrongChecksums > 0)
        --wrongChecksums;
    for (qsizetype at = 0; at < answer.size(); at += 16)
        transport_.send(packet(answer.mid(at, 16)));
}
