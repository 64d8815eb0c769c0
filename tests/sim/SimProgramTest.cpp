// The built vardelon-probe-sim as tests and the program reach it: the serial
// probe on its pseudo-terminal, the USB probe behind its socket, its exit codes.
#include "SerialLine.h"
#include "UsbHost.h"

#include "device/ProbeCommand.h"
#include "sim/FirmwareModel.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Upper bound in milliseconds on a wait for the simulator: a process that hangs makes a test fail
// instead of blocking the run, and a quick answer costs none of it.
constexpr int WaitMs = 3000;

// The simulator started with `arguments`; its first line is the path of its line.
class SimProcess {
public:
    // Returns only when a whole first line is there, the process has ended or the wait ran out, so
    // a test can use path() at once. Without any output the path is empty.
    explicit SimProcess(const QStringList& arguments) {
        process_.start(builtProgram(QStringLiteral("vardelon-probe-sim")), arguments);
        QElapsedTimer timer;
        timer.start();
        // canReadLine() asks for a complete line, so half a path does not end the loop. Waiting in
        // slices of 100 ms lets the process state and the total time be looked at again.
        while (!process_.canReadLine() && process_.state() != QProcess::NotRunning &&
               timer.elapsed() < WaitMs)
            process_.waitForReadyRead(100);
        // The line end has to go, since the path is compared with file names and opened.
        path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    // A test may have ended the process already. Otherwise SIGTERM comes first, which gives the
    // simulator the chance to remove its link or socket, and SIGKILL only after the wait.
    ~SimProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(WaitMs))
                process_.kill();
        }
        // After kill() the end still has to be collected, because a QProcess should not be
        // destroyed while its process runs. It returns at once when the process has already ended.
        process_.waitForFinished(WaitMs);
    }

    QString path() const { return path_; }
    QProcess& process() { return process_; }

    // Ends it with SIGTERM; its exit code, or -1 when it did not end cleanly.
    int terminate() {
        process_.terminate();
        // A process killed by the signal itself counts as CrashExit and gives -1. A result of 0
        // therefore shows that the simulator caught SIGTERM and left through its normal exit.
        if (!process_.waitForFinished(WaitMs) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }

private:
    QProcess process_;
    QString path_;
};

// Reads until `count` bytes came or the wait ran out.
QByteArray readBytes(int fd, int count, int waitMs = WaitMs) {
    // Gathers the pieces of an answer over several reads, since a terminal may hand it over in
    // parts. The result can be shorter than asked, so callers check its size.
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (out.size() < count && timer.elapsed() < waitMs) {
        // Polls for 50 ms at a time, so that a silent line cannot hold the loop much beyond the
        // total wait.
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 50) != 1)
            continue;
        char buffer[256];
        // Asks for no more than is still missing: with 30 of 38 bytes in, at most 8. Later bytes
        // stay in the terminal for the next read.
        const ssize_t got = ::read(fd, buffer, size_t(qMin<qsizetype>(count - out.size(), 256)));
        if (got <= 0)
            break;
        out.append(buffer, got);
    }
    return out;
}

// The host's end of the pseudo-terminal, raw, as a serial port would be.
class SerialPort {
public:
    explicit SerialPort(const QString& path) {
        // O_NOCTTY keeps the line from becoming the controlling terminal of the test program, and
        // O_CLOEXEC keeps the descriptor out of processes started later. A failed open leaves -1
        // for isOpen() to tell.
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        termios settings{};
        tcgetattr(fd_, &settings);
        // Without raw mode the terminal would hold input back until a line end, echo bytes and
        // translate some of them, which breaks a binary protocol. It has to be set before the
        // first message is exchanged.
        cfmakeraw(&settings);
        tcsetattr(fd_, TCSANOW, &settings);
    }
    ~SerialPort() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }
    void write(const QByteArray& bytes) {
        // A short write counts as a failure too. The assertion leaves only this helper; the
        // calling test is marked failed but goes on.
        ASSERT_EQ(::write(fd_, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    QByteArray read(int count) { return readBytes(fd_, count); }

private:
    int fd_ = -1;
};

// The host's end of the USB socket: connected is plugged in.
class UsbPlug {
public:
    explicit UsbPlug(const QString& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = path.toLocal8Bit();
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        // SOCK_SEQPACKET keeps message limits: one send is one report and one recv is one packet,
        // so neither side needs a length in front.
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        // A refused connection is a result and not an error here: it leaves fd_ at -1, and
        // isConnected() then says that no probe can be plugged in at this path.
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~UsbPlug() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isConnected() const { return fd_ >= 0; }
    void send(const QByteArray& report) {
        // With MSG_NOSIGNAL a send to a closed socket fails with -1. Otherwise SIGPIPE would end
        // the whole test program.
        ASSERT_EQ(::send(fd_, report.constData(), size_t(report.size()), MSG_NOSIGNAL),
                  report.size());
    }
    // The next packet; empty when none came in time, "EOF" when the probe was pulled out.
    QByteArray receive(int waitMs = WaitMs) {
        // A closed connection also wakes the poll, and recv then gives 0 or an error. That is how
        // a pulled-out probe is told from a silent one, which lets the wait run out.
        pollfd readable{fd_, POLLIN, 0};
        if (poll(&readable, 1, waitMs) != 1)
            return {};
        char buffer[64];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        return got <= 0 ? QByteArrayLiteral("EOF") : QByteArray(buffer, got);
    }
    // The order is fixed: opening, challenge, answer, acceptance. The challenge size is checked
    // before answerTo(), which reads 16 bytes of it by index.
    void handshake() {
        send(UsbHost::opening());
        const QByteArray challenge = receive();
        ASSERT_EQ(challenge.size(), 16);
        send(UsbHost::answerTo(challenge));
        ASSERT_EQ(receive().left(8), UsbHost::bytesOf(Firmware::UsbAccept));
    }
    // Sends all reports before it reads. The caller must know the number of packets: each one too
    // many costs a full wait and adds an empty entry.
    QList<QByteArray> exchange(const QList<QByteArray>& reports, int packets) {
        for (const QByteArray& report : reports)
            send(report);
        QList<QByteArray> answer;
        for (int i = 0; i < packets; ++i)
            answer.append(receive());
        return answer;
    }

private:
    int fd_ = -1;
};

TEST(SimProgramTest, SerialProbeAnswersOnItsPseudoTerminal) {
    SimProcess sim({QStringLiteral("--serial")});
    ASSERT_TRUE(sim.path().startsWith(QLatin1String("/dev/pts/"))) << sim.path().toStdString();
    SerialPort port(sim.path());
    ASSERT_TRUE(port.isOpen());

    port.write(SerialLine::wakeUp());
    EXPECT_EQ(SerialLine::descramble(port.read(3)), SerialLine::ready());
    port.write(SerialLine::command(ProbeCommand::ReadVersion, 0, 32));
    // The answer is 5 header bytes, 32 data bytes and the sum, 38 in all. The data lies at 5 to 36
    // and the sum at 37.
    const QByteArray answer = SerialLine::descramble(port.read(5 + 32 + 1));
    ASSERT_EQ(answer.size(), 38);
    EXPECT_TRUE(SerialLine::isHeader(answer, 0));
    EXPECT_EQ(answer.mid(5, 32), FirmwareModel::defaultIdentification());
    EXPECT_EQ(quint8(answer.at(37)), SerialLine::sum(answer.mid(5, 32)));
    EXPECT_EQ(sim.terminate(), 0);
}

TEST(SimProgramTest, SerialLinkPointsAtTheTerminalUntilTheEnd) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyVardelon"));
    SimProcess sim({QStringLiteral("--serial"), QStringLiteral("--link"), link});
    // The printed path is the terminal itself even with --link. The link has to exist before that
    // line is printed, since the test looks at it straight afterwards.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.path());
    SerialPort port(link);
    ASSERT_TRUE(port.isOpen());
    port.write(SerialLine::wakeUp());
    EXPECT_EQ(SerialLine::descramble(port.read(3)), SerialLine::ready());
    EXPECT_EQ(sim.terminate(), 0);
    // isSymLink() looks at the link and not at its target, so a dangling link left behind would
    // still be noticed.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(SimProgramTest, PacedAnswersTakeTheirTimeAtNineteenThousandTwoHundredBaud) {
    SimProcess sim({QStringLiteral("--serial"), QStringLiteral("--pace")});
    SerialPort port(sim.path());
    port.write(SerialLine::wakeUp());
    // The wake-up answer is read completely before the timer starts; otherwise its bytes would add
    // to the measured time.
    ASSERT_EQ(port.read(3).size(), 3);
    // The lower bound is 37 * 10 / 19200 s, about 19.3 ms. There is no upper bound, so a slow
    // machine cannot fail the test.
    QElapsedTimer timer;
    timer.start();
    port.write(SerialLine::command(ProbeCommand::ReadVersion, 0, 32));
    ASSERT_EQ(port.read(38).size(), 38);
    // The first byte leaves at once, each of the other 37 after 10 bit times.
    EXPECT_GE(timer.nsecsElapsed(), 37 * 10 * 1000000000LL / 19200);
}

TEST(SimProgramTest, PacedUsbReportsTakeAMillisecondEach) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe.sock"));
    SimProcess sim({QStringLiteral("--usb"), path, QStringLiteral("--pace")});
    UsbPlug plug(path);
    ASSERT_TRUE(plug.isConnected());
    plug.handshake();
    // Three rounds in a row show that the time is taken on each exchange and not just on the
    // first.
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Seven reports out, one packet back: eight milliseconds on the wire.
        const QList<QByteArray> answer =
            plug.exchange(UsbHost::command(ProbeCommand::ReadDataMemory, 16256, 10), 1);
        // This must come before the time check: an answer that never came would take the full wait
        // and so pass as slow enough. Ten data bytes and the sum fit one packet.
        ASSERT_EQ(answer.value(0).size(), 16);
        EXPECT_GE(timer.nsecsElapsed(), 8 * 1000000LL);
    }
}

TEST(SimProgramTest, UsbProbeIsPluggedInByConnecting) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe.sock"));
    SimProcess sim({QStringLiteral("--usb"), path, QStringLiteral("--once")});
    // With --usb the first line is the socket path, and connecting right after it relies on the
    // socket being ready by then.
    ASSERT_EQ(sim.path(), path);
    {
        UsbPlug plug(path);
        ASSERT_TRUE(plug.isConnected());
        plug.handshake();
        // 93 data bytes and the sum make 94, which take six packets of 16 with two bytes left
        // over.
        const QList<QByteArray> status =
            plug.exchange(UsbHost::command(ProbeCommand::ReadEeprom, 0, 93), 6);
        for (const QByteArray& packet : status)
            EXPECT_EQ(packet.size(), 16);
        EXPECT_EQ(plug.exchange(UsbHost::command(ProbeCommand::SetClock, 0, 0), 1).value(0).left(8),
                  QByteArrayLiteral("Komut OK"));

        // The first plug is still connected here. The second one is let in and then closed, so it
        // reads "EOF"; a refused connection would give an empty packet instead.
        UsbPlug second(path);
        EXPECT_EQ(second.receive(), QByteArrayLiteral("EOF")) << "the probe is taken";
    }
    // Unplugged with --once: the simulator ends and takes its socket with it.
    ASSERT_TRUE(sim.process().waitForFinished(WaitMs));
    EXPECT_EQ(sim.process().exitCode(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SimProgramTest, UsbProbeIsPulledOutAndPluggedInAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe.sock"));
    SimProcess sim({QStringLiteral("--usb"), path, QStringLiteral("--unplug-after"),
                    QStringLiteral("1"), QStringLiteral("--replug-after"), QStringLiteral("700")});
    UsbPlug plug(path);
    plug.handshake();
    // The one exchange allowed by --unplug-after is still answered in full before the connection
    // is closed.
    EXPECT_EQ(plug.exchange(UsbHost::command(ProbeCommand::ReadClock, 0, 6), 1).value(0).size(),
              16);
    EXPECT_EQ(plug.receive(), QByteArrayLiteral("EOF"));
    // The temporary plug is gone at the end of this statement. Its connection has to fail, so this
    // check must run within the 700 ms before the probe is back.
    EXPECT_FALSE(UsbPlug(path).isConnected()) << "unplugged for a while";

    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<UsbPlug> again;
    // Tries every 50 ms, each time with a new plug, because a UsbPlug connects only in its
    // constructor.
    while ((!again || !again->isConnected()) && timer.elapsed() < WaitMs) {
        QThread::msleep(50);
        again = std::make_unique<UsbPlug>(path);
    }
    ASSERT_TRUE(again && again->isConnected());
    // The acceptance does not outlast the unplugging: the new connection starts with a handshake
    // again.
    again->handshake();
}

TEST(SimProgramTest, BadCommandLinesAndScenariosEndWithCodeTwo) {
    QTemporaryDir dir;
    QFile scenario(dir.filePath(QStringLiteral("bad.json")));
    ASSERT_TRUE(scenario.open(QIODevice::WriteOnly));
    // The array is never closed, so the text is not valid JSON. Closing the file writes it out
    // before the simulator reads it.
    scenario.write("{\"records\": [");
    scenario.close();
    // In order: no mode at all, both modes at once, a noise value that is not a number, an unknown
    // option, and a scenario that cannot be parsed.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("--serial"), QStringLiteral("--usb"), QStringLiteral("/tmp/x")},
        {QStringLiteral("--serial"), QStringLiteral("--noise"), QStringLiteral("many")},
        {QStringLiteral("--serial"), QStringLiteral("--bogus")},
        {QStringLiteral("--serial"), QStringLiteral("--scenario"), scenario.fileName()},
    };
    for (const QStringList& arguments : cases) {
        QProcess process;
        process.start(builtProgram(QStringLiteral("vardelon-probe-sim")), arguments);
        ASSERT_TRUE(process.waitForFinished(WaitMs));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(process.readAllStandardError().trimmed().isEmpty());
    }
}

TEST(SimProgramTest, AFileInTheSocketsPlaceIsLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    QProcess process;
    process.start(builtProgram(QStringLiteral("vardelon-probe-sim")),
                  {QStringLiteral("--usb"), path});
    ASSERT_TRUE(process.waitForFinished(WaitMs));
    // Code 1 is for a start that fails although the command line is right, as opposed to code 2
    // for a bad command line or scenario.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError()).contains(path));
    // Reading the content back shows that the file was neither removed nor emptied to make room
    // for the socket.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("keep me"));
}

} // namespace
