#pragma once

#include "FakeHidTransport.h"

#include <QByteArray>
#include <QCoreApplication>

// The USB probe as the tests need it, behind a FakeHidTransport: the handshake
// (challenge, response check, acceptance text), frames of seven reports with
// their checksum, reads and writes of its two memories, the clock and the
// identification, the resynchronisation report, and faults to inject.
class ScriptedUsbProbe {
public:
    static constexpr quint16 VendorId = 0x05D9;
    static constexpr quint16 ProductId = 0x003F;
    // Named after the test process, so that tests running side by side do not
    // share the probe's lock.
    static HidDeviceInfo device() {
        return {VendorId, ProductId,
                QStringLiteral("probe-%1").arg(QCoreApplication::applicationPid())};
    }

    explicit ScriptedUsbProbe(FakeHidTransport& transport);

    void plugIn() { transport_.plug(device()); }

    QByteArray control = QByteArray(256, '\0'); // status block and touched-TOM buffer
    QByteArray data = QByteArray(4096, '\0');   // TOM list and record ring
    QByteArray clock = QByteArray::fromHex("0f060e0c0000");
    QByteArray version = QByteArray(32, 'V');

    // Faults.
    bool answersHandshake = true;
    QByteArray acceptance; // empty: the firmware's text
    QByteArray challenge = QByteArray::fromHex("0123456789abcdef1032547698badcfe");
    QByteArray acknowledgement = QByteArrayLiteral("Komut OK");
    int silentAnswers = 0;        // the next n commands go unanswered
    int wrongChecksums = 0;       // the next n data answers carry a wrong checksum
    int extraPackets = 0;         // the next answer is followed by this many packets
    bool unplugOnCommand = false; // unplugs when the next frame is complete

    int frames = 0;    // complete frames received
    int badFrames = 0; // frames with a wrong checksum (not answered)
    int resyncs = 0;
    bool accepted = false;

private:
    void received(const QByteArray& report);
    void handshake(const QByteArray& data16);
    void command();
    void answerData(const QByteArray& bytes);
    QByteArray& memoryOf(quint8 code);

    FakeHidTransport& transport_;
    enum class Stage { Closed, Challenged, Ready } stage_ = Stage::Closed;
    QByteArray frame_;
};
