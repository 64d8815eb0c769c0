/*
 * Moves bytes between the master side of a pseudo-terminal and the protocol. After open() the run
 * loop repeatedly takes pollSet() and nanosecondsUntilDue(), waits, and calls handle(), which
 * feeds input to the protocol, queues the answer and writes what may leave. The queue pending_ and
 * the due time of its first byte, nextByteDueNs_, link the reading and writing halves.
 */
#include "sim/SerialPtyFront.h"

#include "core/AppError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Reads errno, so it belongs directly after the call that failed.
[[noreturn]] void fail(const QString& what) {
    throw AppError(QStringLiteral("%1: %2").arg(what, systemError()));
}

} // namespace

SerialPtyFront::SerialPtyFront(SerialProtocol& protocol, bool pace)
    : protocol_(protocol), pace_(pace) {}

// open() may have thrown half-way, so each resource is released only if it was obtained.
SerialPtyFront::~SerialPtyFront() {
    if (!linkPath_.isEmpty())
        QFile::remove(linkPath_);
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void SerialPtyFront::open(const QString& linkPath) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        fail(QStringLiteral("Sözde uçbirim açılamadı"));
    if (grantpt(master_) != 0 || unlockpt(master_) != 0)
        fail(QStringLiteral("Sözde uçbirim hazırlanamadı"));
    const char* name = ptsname(master_);
    if (!name)
        fail(QStringLiteral("Sözde uçbirimin adı alınamadı"));
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        fail(QStringLiteral("%1 açılamadı").arg(slavePath_));
    termios settings{};
    if (tcgetattr(slave_, &settings) != 0)
        fail(QStringLiteral("%1 ayarları okunamadı").arg(slavePath_));
    cfmakeraw(&settings);
    // A pseudo-terminal does not slow down to this speed; the real pacing is done in
    // writeOutput().
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    if (tcsetattr(slave_, TCSANOW, &settings) != 0)
        fail(QStringLiteral("%1 ayarlanamadı").arg(slavePath_));
    // With a full terminal buffer write() now fails at once instead of stalling the run loop, and
    // the bytes stay queued.
    if (fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0)
        fail(QStringLiteral("Sözde uçbirim ayarlanamadı"));
    if (!linkPath.isEmpty())
        makeLink(linkPath);
}

void SerialPtyFront::makeLink(const QString& linkPath) {
    const QFileInfo existing(linkPath);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to find a
    // leftover link whose terminal is gone.
    if (existing.exists() || existing.isSymLink()) {
        if (!existing.isSymLink())
            throw AppError(
                QStringLiteral("%1 var ve bir bağlantı değil; üzerine yazılmadı.").arg(linkPath));
        QFile::remove(linkPath);
    }
    if (::symlink(slavePath_.toLocal8Bit().constData(), linkPath.toLocal8Bit().constData()) != 0)
        fail(QStringLiteral("%1 bağlantısı kurulamadı").arg(linkPath));
    // Set only after success, so the destructor removes only a link made here.
    linkPath_ = linkPath;
}

std::vector<pollfd> SerialPtyFront::pollSet() const {
    short events = POLLIN;
    // An idle terminal is nearly always writable, so asking for POLLOUT with nothing to send would
    // make the loop spin. Paced output is woken by its deadline instead.
    if (!pending_.isEmpty() && !pace_)
        events |= POLLOUT;
    return {pollfd{master_, events, 0}};
}

qint64 SerialPtyFront::nanosecondsUntilDue() const {
    if (pending_.isEmpty() || !pace_)
        return -1;
    // An overdue byte gives 0, since a negative result would read as nothing due.
    return qMax<qint64>(0, nextByteDueNs_ - monotonicNanoseconds());
}

void SerialPtyFront::handle(const std::vector<pollfd>& ready) {
    if (!ready.empty() && (ready.front().revents & POLLIN))
        readInput();
    // Runs whatever revents says, because paced bytes fall due when the wait runs out without any
    // event.
    writeOutput();
}

void SerialPtyFront::readInput() {
    char buffer[4096];
    const ssize_t count = ::read(master_, buffer, sizeof buffer);
    if (count <= 0)
        return;
    const qint64 now = monotonicNanoseconds();
    const QByteArray answer = protocol_.receive(QByteArray(buffer, count), now / 1000000);
    if (answer.isEmpty())
        return;
    // Only an empty queue restarts the clock; otherwise the new answer follows the waiting bytes
    // at the line's rate.
    if (pending_.isEmpty())
        nextByteDueNs_ = now;
    pending_ += answer;
}

void SerialPtyFront::writeOutput() {
    qsizetype count = pending_.size();
    if (pace_) {
        // Every byte whose time has come, so that a late wake-up catches up.
        const qint64 now = monotonicNanoseconds();
        count = 0;
        // A byte takes 520833 ns, so 1100000 ns after the first due time three bytes may go: those
        // due at 0, 520833 and 1041666.
        while (count < pending_.size() && nextByteDueNs_ + count * ByteTimeNs <= now)
            ++count;
    }
    if (count == 0)
        return;
    const ssize_t written = ::write(master_, pending_.constData(), size_t(count));
    if (written <= 0)
        return;
    pending_.remove(0, written);
    // Advances by the bytes really written, not to the current time, so lateness does not add up
    // and a partial write keeps the schedule.
    nextByteDueNs_ += written * ByteTimeNs;
}
