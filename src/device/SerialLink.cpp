#include "SerialLink.h"

#include "ProbeCommand.h"
#include "SerialExchange.h"
#include "core/OperatorPrompt.h"
#include "device/FirmwareConstants.h"

#include <QFileInfo>
#include <QSerialPort>
#include <algorithm>
#include <string.h>

namespace {

// The port as the operator chose it: Qt keeps a device path below /dev without
// that folder ("pts/3" for "/dev/pts/3"), which the operator never typed.
QString portDisplayName(const QSerialPort& port) {
    const QString name = port.portName();
    const QString underDev = QStringLiteral("/dev/") + name;
    if (!name.startsWith(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.')) &&
        QFileInfo::exists(underDev))
        return underDev;
    return name;
}

bool asksTooMuch(const SerialFrame& frame) {
    return ProbeCommand::answerOf(frame.code()) == ProbeCommand::Answer::Data &&
           frame.length() > SerialFrame::DataCapacity;
}

struct Version {
    int major;
    int minor;
};

QString versionMismatchText(Version probe, Version program) {
    return QStringLiteral("Dikkat!!!\nKullandığınız Vardelon'in Sürümü, bu yazılımın sürümü ile "
                          "uyuşmamaktadır!..\n\nSatıcınızla görüşerek bilgisayarınıza uygun "
                          "yazılımı kurmanız gerekmektedir.\n\n   Vardelon Sürüm: %1.%2\n"
                          "PC Yazılım Sürüm: %3.%4")
        .arg(probe.major)
        .arg(probe.minor)
        .arg(program.major)
        .arg(program.minor);
}

// Compares the probe's identification (answer bytes 0-25) with the expected one,
// which is unmasked into a local buffer only for the comparison and wiped after
// it. `expected` receives the program's versions for the message.
bool identificationMatches(const SerialFrame& answer, Version& expected) {
    std::array<quint8, Firmware::SerialIdentMasked.size()> plain;
    std::transform(Firmware::SerialIdentMasked.cbegin(), Firmware::SerialIdentMasked.cend(),
                   plain.begin(), [](quint8 b) { return quint8(b ^ Firmware::SerialIdentMask); });
    const auto probe = answer.bytes.cbegin() + SerialFrame::DataOffset;
    // Byte 0, the minor version, takes no part.
    const bool same = std::equal(plain.cbegin() + 1, plain.cend(), probe + 1);
    expected = {plain[1], plain[0]};
    explicit_bzero(plain.data(), plain.size());
    return same;
}

} // namespace

int SendSerialCommand(QSerialPort& port, SerialFrame& frame, quint8& wakeFlag, bool showErrors,
                      OperatorPrompt& prompt) {
    if (!port.isOpen()) {
        prompt.message(portDisplayName(port) +
                           QStringLiteral(" : Haberleşme portu kullanılamıyor."),
                       QStringLiteral("Hata"), PromptIcon::Error);
        return -1;
    }
    if (asksTooMuch(frame))
        return -1;
    return SerialExchange(port, frame, wakeFlag, showErrors, prompt).run();
}

int CheckProbeVersion(QSerialPort& port, quint8& wakeFlag, OperatorPrompt& prompt) {
    SerialFrame frame;
    frame.setCommand(ProbeCommand::ReadVersion, 0, SerialFrame::DataCapacity);
    const int result = SendSerialCommand(port, frame, wakeFlag, true, prompt);
    if (result <= 0)
        return result;
    Version expected{};
    if (identificationMatches(frame, expected))
        return 1;
    const quint8* probe = frame.bytes.data() + SerialFrame::DataOffset;
    prompt.message(versionMismatchText({probe[1], probe[0]}, expected),
                   QStringLiteral("Sürüm Uyuşmazlığı"), PromptIcon::Warning);
    port.close();
    return -50;
}
