/*
 * Plays the probe's end of a serial line on the master side of a pseudo-terminal. Incoming bytes
 * collect in pending_ when the notifier fires; takeWaiting() then cuts wake-ups and commands out
 * of them, and answer() replies as the next entry of `replies` says. This happens only while the
 * test's thread runs its event loop.
 */
#include "ScriptedSerialProbe.h"

#include "device/FirmwareConstants.h"
#include "device/ProbeCommand.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Exact inverse of plain(), with both working modulo 256; a change to one needs the matching
// change to the other.
quint8 scrambled(quint8 b) {
    return quint8((b ^ Firmware::SerialM) - Firmware::SerialK);
}

quint8 plain(quint8 s) {
    return quint8(((s + Firmware::SerialK) & 0xFF) ^ Firmware::SerialM);
}

// "typl", the 37-byte frame and "dprt": 45 bytes.
constexpr int CommandSize = 4 + 37 + 4;
const QByteArray Header("\x01\x02\x02\x01\x06", 5);

} // namespace

ScriptedSerialProbe::ScriptedSerialProbe() {
    char name[128] = {};
    // The slave end stays open here as well, so the master does not report a hang-up while the
    // link closes and reopens the port.
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    // Raw from the start: an echoing terminal would hand the probe its own answers.
    termios settings{};
    tcgetattr(slave_, &settings);
    cfmakeraw(&settings);
    tcsetattr(slave_, TCSANOW, &settings);
    // readLine() reads until nothing is left; a blocking descriptor would stop the event loop
    // there.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    portPath_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ScriptedSerialProbe::readLine);
}

ScriptedSerialProbe::~ScriptedSerialProbe() {
    // Must go before the descriptor it watches is closed.
    delete notifier_;
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
}

void ScriptedSerialProbe::readLine() {
    char buffer[512];
    ssize_t got;
    while ((got = ::read(master_, buffer, sizeof buffer)) > 0)
        pending_.append(buffer, got);
    takeWaiting();
}

void ScriptedSerialProbe::takeWaiting() {
    while (!pending_.isEmpty()) {
        if (takeWakeUp() || takeCommand())
            continue;
        // A single 0xFF may be half a wake-up and a 't' the start of a command, so these wait for
        // more bytes. Anything else is dropped one byte at a time until a known beginning turns
        // up.
        const bool mayBegin = quint8(pending_[0]) == 0xFF || plain(pending_[0]) == 't';
        if (mayBegin && pending_.size() < CommandSize)
            return;            // wait for the rest
        pending_.remove(0, 1); // nothing the probe understands
    }
}

bool ScriptedSerialProbe::takeWakeUp() {
    if (!pending_.startsWith("\xFF\xFF"))
        return false;
    pending_.remove(0, 2);
    events << QStringLiteral("wake");
    if (answersWakeUp) {
        writeScrambled(QByteArray(reinterpret_cast<const char*>(Firmware::SerialReady.data()),
                                  Firmware::SerialReady.size()));
    }
    return true;
}

bool ScriptedSerialProbe::takeCommand() {
    if (pending_.size() < CommandSize)
        return false;
    // Descrambled in a copy, so that pending_ is unchanged if this turns out not to be a command.
    QByteArray line = pending_.left(CommandSize);
    for (char& c : line)
        c = char(plain(quint8(c)));
    if (!line.startsWith("typl") || !line.endsWith("dprt"))
        return false;
    pending_.remove(0, CommandSize);
    events << QStringLiteral("command");
    frames << line.mid(4, 37);
    answer(frames.last());
    return true;
}

void ScriptedSerialProbe::answer(const QByteArray& frame) {
    // Taken before the code is looked at, so an unknown command uses up a script entry too.
    const Reply reply = replies.isEmpty() ? Reply::Proper : replies.takeFirst();
    const ProbeCommand::Answer kind = ProbeCommand::answerOf(quint8(frame[0]));
    if (reply == Reply::Silent || kind == ProbeCommand::Answer::Unknown)
        return;
    QByteArray out;
    if (reply == Reply::NoiseFirst)
        out += QByteArray("\x09\xC8\x11", 3);
    // For a command without data this header alone is the acknowledgement.
    out += Header;
    if (kind == ProbeCommand::Answer::Data) {
        const int length = quint8(frame[3]);
        const QByteArray data = answerData.left(length).leftJustified(length, '\0');
        quint8 sum = 0;
        for (char c : data)
            sum = quint8(sum + quint8(c));
        out += data;
        out += char(reply == Reply::WrongChecksum ? sum + 1 : sum);
    }
    writeScrambled(out);
}

void ScriptedSerialProbe::writeScrambled(const QByteArray& plainBytes) {
    QByteArray line = plainBytes;
    for (char& c : line)
        c = char(scrambled(quint8(c)));
    [[maybe_unused]] const ssize_t written = ::write(master_, line.constData(), line.size());
}
