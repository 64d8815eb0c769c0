/*
 * Runs the serial link against ScriptedSerialProbe over a real pseudo-terminal, from single
 * commands through SendSerialCommand() to whole operations through SerialProbeExchange. A test
 * scripts the probe's replies, sends, and then compares the return code, the events and frames the
 * probe saw, the messages in RecordingPrompt and whether the port is still open. The wake flag
 * ties the calls together: open() and beginOperation() set it, a successful exchange clears it,
 * and only a set flag puts a wake-up before the command. Elapsed times are bounded on both sides
 * where the waiting itself is under test.
 */
#include "ScriptedSerialProbe.h"
#include "support/ProbeLockHolder.h"
#include "support/RecordingPrompt.h"

#include "device/FirmwareConstants.h"
#include "device/ProbeCommand.h"
#include "device/SerialLink.h"
#include "device/SerialProbeExchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/ioctl.h>

namespace {

using Reply = ScriptedSerialProbe::Reply;

const QString FailureText =
    QStringLiteral("Vardelon ile Bağlantı sağlanamadı!..\nLütfen aşağıdaki kontrolleri yapıp , "
                   "tekrar deneyiniz:\n\n- Yuva , Bilgisayarin Portuna takılmış mı?\n- Tanımlar "
                   "menüsünde Yuvanın takıldığı portu seçtiniz mi?\n- Vardelon'i yuvaya "
                   "yerleştirdiniz mi?\n");

// Values wrap past 255, as the cast to char keeps the low eight bits.
QByteArray counting(int length, int first) {
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char(first + i));
    return bytes;
}

// The identification the program expects, unmasked.
QByteArray expectedIdentification() {
    QByteArray ident;
    // XOR with the same mask undoes the masking.
    for (quint8 b : Firmware::SerialIdentMasked)
        ident.append(char(b ^ Firmware::SerialIdentMask));
    return ident;
}

// Member order matters: the link refers to the port and the prompt, so they are built before it
// and destroyed after it, and the probe outlives all three.
class SerialLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fatal failures here keep the test body from running on a port that is not there.
        ASSERT_TRUE(probe.isReady()) << "no pseudo-terminal";
        ASSERT_TRUE(link.open(probe.portPath())) << port.errorString().toStdString();
    }

    // The link's last bytes may still be on their way to the probe.
    void letProbeRead() {
        // The probe reads only from the event loop, so a check that nothing arrived means
        // something only after these rounds.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    int send(SerialFrame& frame, bool showErrors = true) {
        // Uses the link's own wake flag, so a test can set it beforehand and see afterwards what
        // the command made of it.
        return SendSerialCommand(port, frame, link.wakeFlag(), showErrors, prompt);
    }

    ScriptedSerialProbe probe;
    QSerialPort port;
    RecordingPrompt prompt;
    SerialProbeExchange link{port, prompt};
};

TEST_F(SerialLinkTest, DataCommandOfThirtyTwoBytesFillsTheFrame) {
    probe.answerData = counting(32, 0x80);
    SerialFrame frame;
    frame.setCommand(ProbeCommand::ReadEeprom, 0x1234, 32);

    ASSERT_EQ(send(frame), 1);
    EXPECT_EQ(frame.data(32), probe.answerData);
    // The bytes 0x80 to 0x9F add up to 4096 + 496 = 4592, of which the checksum keeps the low
    // eight bits, 0xF0.
    EXPECT_EQ(frame.bytes[SerialFrame::ChecksumOffset], quint8(32 * 0x80 + 31 * 32 / 2));
    EXPECT_EQ(probe.events, QStringList({"wake", "command"}));
    // The probe got the frame as sent, with its checksum.
    const QByteArray sent = probe.frames.value(0);
    ASSERT_EQ(sent.size(), 37);
    // Code, address 0x1234 with the low byte first, and length 0x20. The unused data bytes add
    // nothing to the sum, which is 265 and leaves 0x09 in byte 36.
    EXPECT_EQ(sent.left(4), QByteArray("\xA3\x34\x12\x20", 4));
    EXPECT_EQ(quint8(sent[36]), quint8(0xA3 + 0x34 + 0x12 + 0x20));
    // The probe is awake now, so the next command of this operation can go out without a wake-up.
    EXPECT_EQ(link.wakeFlag(), 0);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_GT(prompt.busyCalls, 0);
    // Each start of the busy state must have been matched by an end.
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_F(SerialLinkTest, AcknowledgementAfterNoiseIsTaken) {
    // Three stray bytes come before the header. A write is answered by the header alone, so the
    // link has to find it without any data or checksum to go by.
    probe.replies = {Reply::NoiseFirst};
    SerialFrame frame;
    frame.setCommand(ProbeCommand::WriteEeprom, 22, 2);
    // 300 with the low byte first.
    frame.setData(QByteArray("\x2C\x01", 2));

    ASSERT_EQ(send(frame), 1);
    EXPECT_EQ(probe.frames.value(0).mid(4, 2), QByteArray("\x2C\x01", 2));
}

TEST_F(SerialLinkTest, WrongChecksumIsAskedForAgainWithoutWakeUp) {
    // Two garbled answers and then a good one: the third attempt has to succeed within the same
    // call. A garbled answer still shows the probe is awake, so the wake-up is not repeated.
    probe.replies = {Reply::WrongChecksum, Reply::WrongChecksum, Reply::Proper};
    probe.answerData = counting(10, 1);
    SerialFrame frame;
    frame.setCommand(ProbeCommand::ReadDataMemory, 0x0400, 10);

    ASSERT_EQ(send(frame), 1);
    EXPECT_EQ(probe.events, QStringList({"wake", "command", "command", "command"}));
    EXPECT_EQ(frame.data(10), probe.answerData);
    // Every attempt sent the frame as the caller gave it, not the garbled answer.
    EXPECT_EQ(probe.frames.value(2), probe.frames.value(0));
}

TEST_F(SerialLinkTest, ClearedWakeFlagSendsTheCommandAtOnce) {
    // Stands for a probe that an earlier command has already woken.
    link.wakeFlag() = 0;
    SerialFrame frame;
    frame.setCommand(ProbeCommand::ReadClock, 0, 6);

    ASSERT_EQ(send(frame), 1);
    EXPECT_EQ(probe.events, QStringList({"command"}));
}

TEST_F(SerialLinkTest, UnknownCodeUsesUpAttemptsWithoutWaiting) {
    SerialFrame frame;
    frame.setCommand(0x55, 0, 0);
    QElapsedTimer elapsed;
    elapsed.start();

    EXPECT_EQ(send(frame), -2);
    // Less than a single answer limit of about 2 s, so an attempt that waited for an answer would
    // exceed it.
    EXPECT_LT(elapsed.elapsed(), 1500);
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, FailureText);
    letProbeRead();
    // Only the wake-ups are counted. The link gives up without waiting, so the probe has to be
    // given time to read first.
    EXPECT_EQ(probe.events.count("wake"), 1);
}

TEST_F(SerialLinkTest, DataCommandAskingMoreThanTheFrameHoldsIsNotSent) {
    SerialFrame frame;
    // One byte more than the 32 a frame has room for.
    frame.setCommand(ProbeCommand::ReadDataMemory, 0, 33);

    EXPECT_EQ(send(frame), -1);
    letProbeRead();
    // The refusal comes before the wake-up, so the line stays quiet. Unlike a failed exchange it
    // leaves the port open.
    EXPECT_TRUE(probe.events.isEmpty());
    EXPECT_TRUE(port.isOpen());
}

// Waits 2 s per case.
TEST_F(SerialLinkTest, UnansweredWakeUpEndsWithMinusOneAndClosesThePort) {
    probe.answersWakeUp = false;
    for (bool showErrors : {true, false}) {
        SCOPED_TRACE(showErrors);
        prompt.shown.clear();
        probe.events.clear();
        // The failure in the previous round closed the port, and opening it again also sets the
        // wake flag.
        ASSERT_TRUE(link.open(probe.portPath()));
        SerialFrame frame;
        frame.setCommand(ProbeCommand::ReadClock, 0, 6);
        QElapsedTimer elapsed;
        elapsed.start();

        EXPECT_EQ(send(frame, showErrors), -1);
        // Slightly under the 2 s limit, to allow for timer rounding.
        EXPECT_GE(elapsed.elapsed(), 1900);
        EXPECT_LT(elapsed.elapsed(), 3500);
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(probe.events, QStringList({"wake"}));
        // The wake-up was not answered, so the next command has to begin with one again.
        EXPECT_EQ(link.wakeFlag(), 1);
        if (showErrors) {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown[0].text, FailureText);
            EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
            EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
        } else {
            // The switch silences only the message; the return code and the closed port are the
            // same in both rounds.
            EXPECT_TRUE(prompt.shown.isEmpty());
        }
    }
}

// Waits two answer limits, about 4 s.
TEST_F(SerialLinkTest, UnansweredCommandsEndWithMinusTwoAfterTwoTimeOuts) {
    // One more silent reply than is needed: a third attempt would go unanswered too and show up in
    // the events and the elapsed time.
    probe.replies = {Reply::Silent, Reply::Silent, Reply::Silent};
    SerialFrame frame;
    frame.setCommand(ProbeCommand::ReadEeprom, 0, 31);
    QElapsedTimer elapsed;
    elapsed.start();

    EXPECT_EQ(send(frame), -2);
    // Two limits of about 2 s each, with a little tolerance below.
    EXPECT_GE(elapsed.elapsed(), 3900);
    EXPECT_LT(elapsed.elapsed(), 6500);
    // Each time-out is followed by a new wake-up.
    EXPECT_EQ(probe.events, QStringList({"wake", "command", "wake", "command"}));
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, FailureText);
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
}

TEST(SerialLinkPortCheck, ClosedPortIsToldWhateverTheErrorSwitchSays) {
    const struct {
        QString portName;
        QString shown;
    } cases[] = {
        {"/tmp/vardelon-yok", "/tmp/vardelon-yok"},
        {"/dev/null", "/dev/null"}, // Qt keeps it as "null"
        {"COM1", "COM1"},
    };
    for (const auto& c : cases) {
        for (bool showErrors : {true, false}) {
            SCOPED_TRACE(c.portName.toStdString() + (showErrors ? " shown" : " silent"));
            QSerialPort port;
            // The port gets a name but is never opened, which is the state the command has to
            // notice.
            port.setPortName(c.portName);
            RecordingPrompt prompt;
            quint8 wake = 1;
            SerialFrame frame;
            frame.setCommand(ProbeCommand::ReadClock, 0, 6);

            // Passing false for showErrors makes no difference in this test: the message is
            // expected in both rounds.
            EXPECT_EQ(SendSerialCommand(port, frame, wake, showErrors, prompt), -1);
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown[0].text, c.shown + " : Haberleşme portu kullanılamıyor.");
            EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Hata"));
            EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
            // The closed port is found before the busy state begins.
            EXPECT_EQ(prompt.busyCalls, 0);
        }
    }
}

TEST_F(SerialLinkTest, VersionCheckIgnoresTheMinorVersion) {
    QByteArray ident = expectedIdentification();
    // Byte 0 is the minor version and byte 1 the major. Adding 7 changes only the minor one,
    // wrapping if it has to.
    ident[0] = char(quint8(ident[0]) + 7);
    probe.answerData = ident;

    EXPECT_EQ(link.checkVersion(), 1);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(port.isOpen());
    const QByteArray sent = probe.frames.value(0);
    // Address 0 and length 0x20: the identification is asked for as 32 bytes.
    EXPECT_EQ(sent.left(4), QByteArray("\xC4\x00\x00\x20", 4));
}

TEST_F(SerialLinkTest, VersionCheckRefusesAnotherMajorVersionOrText) {
    const QByteArray expected = expectedIdentification();
    const int programMajor = quint8(expected[1]);
    const int programMinor = quint8(expected[0]);
    QByteArray otherMajor = expected;
    // The minor version differs as well, so the message is seen to show the probe's own numbers
    // and not the program's twice.
    otherMajor[0] = char(7);
    otherMajor[1] = char(programMajor + 1);
    QByteArray otherText = expected;
    // One flipped bit outside the version bytes. Both versions in the message are then equal, yet
    // the probe is still refused.
    otherText[25] = char(otherText[25] ^ 0x01);
    const struct {
        const char* name;
        QByteArray ident;
    } cases[] = {{"major", otherMajor}, {"text", otherText}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        // A refused version closes the port, so each case opens it afresh.
        ASSERT_TRUE(link.open(probe.portPath()));
        probe.answerData = c.ident;

        EXPECT_EQ(link.checkVersion(), -50);
        EXPECT_FALSE(port.isOpen());
        ASSERT_EQ(prompt.shown.size(), 1);
        // Built from the bytes the probe sent, major before minor, although they are stored the
        // other way round.
        const QString text =
            QStringLiteral("Dikkat!!!\nKullandığınız Vardelon'in Sürümü, bu yazılımın sürümü ile "
                           "uyuşmamaktadır!..\n\nSatıcınızla görüşerek bilgisayarınıza uygun "
                           "yazılımı kurmanız gerekmektedir.\n\n   Vardelon Sürüm: ") +
            QString::number(quint8(c.ident[1])) + "." + QString::number(quint8(c.ident[0])) +
            "\nPC Yazılım Sürüm: " + QString::number(programMajor) + "." +
            QString::number(programMinor);
        EXPECT_EQ(prompt.shown[0].text, text);
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Sürüm Uyuşmazlığı"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    }
}

TEST_F(SerialLinkTest, ProbeExchangeOpensThroughASymlinkAndCarriesCommands) {
    // SetUp() has opened the port by its real path; it has to be released before it can be opened
    // through the link name.
    link.close();
    EXPECT_FALSE(port.isOpen());
    QTemporaryDir dir;
    const QString symlink = dir.filePath("vardelon-yuva");
    ASSERT_TRUE(QFile::link(probe.portPath(), symlink));

    ASSERT_TRUE(link.open(symlink)) << port.errorString().toStdString();
    // Opening begins a new operation, so the first exchange has to wake the probe.
    EXPECT_EQ(link.wakeFlag(), 1);
    EXPECT_EQ(port.baudRate(), 19200);
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(port.parity(), QSerialPort::NoParity);
    EXPECT_EQ(port.stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(port.flowControl(), QSerialPort::NoFlowControl);

    probe.answerData = QByteArray("\x2C\x01", 2);
    QByteArray answer;
    EXPECT_EQ(link.exchange(ProbeCommand::ReadEeprom, 22, 2, {}, &answer), 1);
    EXPECT_EQ(answer, QByteArray("\x2C\x01", 2));
    EXPECT_EQ(link.exchange(ProbeCommand::WriteEeprom, 22, 2, QByteArray("\x34\x12", 2), nullptr),
              1);
    // Code, address 22 = 0x16 in two bytes, length 2, then the data in the order it was given.
    EXPECT_EQ(probe.frames.value(1).left(6), QByteArray("\xA4\x16\x00\x02\x34\x12", 6));
    // Only the operation's first exchange woke the probe; a new operation wakes it again.
    link.beginOperation();
    EXPECT_EQ(link.exchange(ProbeCommand::ReadClock, 0, 6, {}, &answer), 1);
    EXPECT_EQ(probe.events, QStringList({"wake", "command", "command", "wake", "command"}));
}

TEST_F(SerialLinkTest, ProbeExchangeRefusesWhatTheFrameCannotCarry) {
    QByteArray answer("untouched");
    // The frame has two address bytes, so 0xFFFF is the last address it can carry. Cutting 0x10000
    // down would read from address 0 instead.
    EXPECT_EQ(link.exchange(ProbeCommand::ReadDataMemory, 0x10000, 4, {}, &answer), -1);
    EXPECT_EQ(link.exchange(ProbeCommand::ReadDataMemory, 0, 33, {}, &answer), -1);
    EXPECT_EQ(link.exchange(ProbeCommand::WriteDataMemory, 0, 33, QByteArray(33, 'x'), nullptr),
              -1);
    // A refused exchange leaves the caller's buffer as it was.
    EXPECT_EQ(answer, QByteArray("untouched"));
    letProbeRead();
    EXPECT_TRUE(probe.frames.isEmpty());
}

TEST(SerialProbeExchangeOpen, PortThatCannotBeOpenedIsToldAtTheFirstExchange) {
    QSerialPort port;
    RecordingPrompt prompt;
    SerialProbeExchange link(port, prompt);

    // open() reports the failure only through its result. The exchange that follows shows the
    // message, so the user sees it once.
    EXPECT_FALSE(link.open("/tmp/vardelon-yok"));
    EXPECT_EQ(link.exchange(ProbeCommand::ReadClock, 0, 6, {}, nullptr), -1);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, "/tmp/vardelon-yok : Haberleşme portu kullanılamıyor.");
}

// The cradle's port under another name (a symbolic link) is the same probe:
// while another program has it, nothing is opened, sent or read.
TEST_F(SerialLinkTest, AProbeAnotherProgramHasIsNotOpenedUnderAnyName) {
    link.close();
    QTemporaryDir dir;
    const QString symlink = dir.filePath("vardelon-yuva");
    ASSERT_TRUE(QFile::link(probe.portPath(), symlink));
    // The lock is taken under the real path while the link is given the symbolic one, so both
    // names have to lead to the same lock.
    ProbeLockHolder other(probe.portPath());
    ASSERT_TRUE(other.holds());

    EXPECT_FALSE(link.open(symlink));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(link.exchange(ProbeCommand::ReadClock, 0, 6, {}, nullptr), -1);
    EXPECT_EQ(link.checkVersion(), -1);
    EXPECT_TRUE(link.reserve().refused());
    // Four calls were refused but three messages are expected, as a failed open() leaves the
    // telling to the calls after it.
    ASSERT_EQ(prompt.shown.size(), 3);
    for (const RecordingPrompt::Shown& shown : prompt.shown) {
        EXPECT_EQ(shown.text,
                  QStringLiteral("Vardelon başka bir program tarafından kullanılıyor."));
        EXPECT_EQ(shown.caption, QStringLiteral("Haberleşme Hatası"));
        EXPECT_EQ(shown.icon, PromptIcon::Error);
    }
    letProbeRead();
    EXPECT_TRUE(probe.events.isEmpty());

    // Once the other program is gone (here by a crash), the whole operation
    // from open() to close() is this one's, on a port no one else may open.
    other.crash();
    ASSERT_TRUE(link.open(symlink)) << port.errorString().toStdString();
    int exclusive = 0;
    // TIOCGEXCL reads back the terminal's exclusive mode; 1 means that further opens by ordinary
    // processes are turned away.
    ASSERT_EQ(::ioctl(int(port.handle()), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    EXPECT_EQ(link.exchange(ProbeCommand::ReadClock, 0, 6, {}, nullptr), 1);
    // The lock belongs to the operation and not to a single command, so no other program can slip
    // in between two exchanges.
    EXPECT_TRUE(ProbeLockHolder::isLocked(probe.portPath())) << "between the exchanges too";
    link.close();
    EXPECT_FALSE(ProbeLockHolder::isLocked(probe.portPath()));
}

} // namespace
