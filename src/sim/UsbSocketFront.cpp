#include "sim/UsbSocketFront.h"

#include "core/AppError.h"

#include <cerrno>
#include <cstring>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool socketAddress(const QString& path, sockaddr_un* address) {
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    const QByteArray encoded = path.toLocal8Bit();
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address->sun_path))
        return false;
    std::memcpy(address->sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// True when a process still accepts connections at `address`.
bool someoneListens(const sockaddr_un& address) {
    const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool answered =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return answered;
}

} // namespace

UsbSocketFront::UsbSocketFront(UsbProtocol& protocol, const QString& path, bool once,
                               int replugAfterMs, bool pace)
    : protocol_(protocol), path_(path), once_(once), replugAfterMs_(replugAfterMs), pace_(pace) {
    // The default slack of 50 us on every wake-up would be a twentieth of a
    // report's time; paced, the loop asks to be woken when it said.
    if (pace_)
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

UsbSocketFront::~UsbSocketFront() {
    if (host_ >= 0)
        ::close(host_);
    closeListener();
}

void UsbSocketFront::open() {
    sockaddr_un address;
    if (!socketAddress(path_, &address))
        throw AppError(QStringLiteral("Soket yolu boş ya da çok uzun: %1").arg(path_));
    struct stat existing {};
    if (::lstat(address.sun_path, &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode))
            throw AppError(
                QStringLiteral("%1 var ve bir soket değil; üzerine yazılmadı.").arg(path_));
        if (someoneListens(address))
            throw AppError(
                QStringLiteral("%1 başka bir simülatör tarafından kullanılıyor.").arg(path_));
        ::unlink(address.sun_path);
    }
    listenAgain();
    if (listener_ < 0)
        throw AppError(QStringLiteral("%1 dinlenemiyor: %2").arg(path_, systemError()));
}

void UsbSocketFront::listenAgain() {
    sockaddr_un address;
    socketAddress(path_, &address);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return;
    }
    listener_ = fd;
}

void UsbSocketFront::closeListener() {
    if (listener_ < 0)
        return;
    ::close(listener_);
    listener_ = -1;
    ::unlink(path_.toLocal8Bit().constData());
}

std::vector<pollfd> UsbSocketFront::pollSet() const {
    std::vector<pollfd> fds;
    if (listener_ >= 0)
        fds.push_back({listener_, POLLIN, 0});
    if (host_ >= 0 && pace_) {
        // A busy paced link takes nothing new; a hang-up is reported all the same.
        const bool idle = !inFlight_ && outbox_.isEmpty() && !unplugAfterSending_;
        fds.push_back({host_, short(idle ? POLLIN : 0), 0});
    } else if (host_ >= 0) {
        fds.push_back({host_, short(outbox_.isEmpty() ? POLLIN : POLLIN | POLLOUT), 0});
    }
    return fds;
}

qint64 UsbSocketFront::nanosecondsUntilDue() const {
    qint64 due = replugDueNs_;
    if (inFlight_ && (due < 0 || inFlight_->dueNs < due))
        due = inFlight_->dueNs;
    if (due < 0)
        return -1;
    return qMax<qint64>(0, due - monotonicNanoseconds());
}

void UsbSocketFront::handle(const std::vector<pollfd>& ready) {
    for (const pollfd& fd : ready) {
        if (fd.fd == listener_ && (fd.revents & POLLIN))
            acceptHost();
        else if (fd.fd == host_ && pace_ && (fd.revents & (POLLHUP | POLLERR)))
            dropHost();
        else if (fd.fd == host_ && pace_ && (fd.revents & POLLIN))
            readOneReport(false);
        else if (fd.fd == host_ && (fd.revents & (POLLIN | POLLHUP | POLLERR)))
            readReports();
    }
    if (pace_)
        advancePacedWire();
    else
        sendPackets();
    if (replugDueNs_ >= 0 && monotonicNanoseconds() >= replugDueNs_) {
        replugDueNs_ = -1;
        listenAgain();
    }
}

void UsbSocketFront::acceptHost() {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    if (host_ >= 0) {
        ::close(fd);
        return;
    }
    host_ = fd;
    outbox_.clear();
    protocol_.plugIn();
}

void UsbSocketFront::readReports() {
    while (host_ >= 0 && !unplugAfterSending_) {
        char buffer[UsbProtocol::ReportSize + 1];
        const ssize_t size = ::recv(host_, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC);
        if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (size <= 0) {
            // The host closed the connection: the probe was pulled out.
            ::close(host_);
            host_ = -1;
            finished_ = once_;
            return;
        }
        // A message longer than a report was cut to fit the buffer and is no report.
        deliver(QByteArray(buffer, qMin<qsizetype>(size, sizeof buffer)));
    }
}

void UsbSocketFront::deliver(const QByteArray& report) {
    const UsbReply reply = protocol_.receive(report);
    outbox_ += reply.packets;
    // What the host sends after this reaches no probe.
    if (reply.unplug)
        unplugAfterSending_ = true;
}

void UsbSocketFront::dropHost() {
    ::close(host_);
    host_ = -1;
    inFlight_.reset();
    outbox_.clear();
    unplugAfterSending_ = false;
    finished_ = once_;
}

// The report starts its millisecond on the wire as soon as the wire is free:
// at once when it came to an idle wire, right after the report before it when
// it was already waiting (`waited`), as the endpoint takes it in the next frame.
// The probe has it when its millisecond is over.
void UsbSocketFront::readOneReport(bool waited) {
    if (inFlight_ || !outbox_.isEmpty() || unplugAfterSending_)
        return;
    char buffer[UsbProtocol::ReportSize + 1];
    const ssize_t size = ::recv(host_, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC);
    if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (size <= 0) {
        dropHost();
        return;
    }
    putOnWire(false, QByteArray(buffer, qMin<qsizetype>(size, sizeof buffer)),
              waited ? wireFreeNs_ : qMax(wireFreeNs_, monotonicNanoseconds()));
}

// Each report's time is counted from when the wire is free, not from when this
// loop got round to it, so late wake-ups do not add up over a command.
void UsbSocketFront::putOnWire(bool toHost, const QByteArray& bytes, qint64 startNs) {
    wireFreeNs_ = startNs + ReportTimeNs;
    inFlight_ = InFlight{toHost, bytes, wireFreeNs_};
}

void UsbSocketFront::advancePacedWire() {
    if (host_ < 0 || !inFlight_ || monotonicNanoseconds() < inFlight_->dueNs)
        return;
    const bool wentToHost = inFlight_->toHost;
    if (wentToHost) {
        const ssize_t sent = ::send(host_, inFlight_->bytes.constData(),
                                    size_t(inFlight_->bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return; // the host's queue is full: tried again on the next pass
    } else {
        deliver(inFlight_->bytes);
    }
    inFlight_.reset();
    // An answer follows the report that asked for it at once.
    if (!outbox_.isEmpty())
        putOnWire(true, outbox_.takeFirst(), wireFreeNs_);
    else if (unplugAfterSending_)
        unplug();
    else
        // A report that follows one of the host's waited for the wire; one that
        // follows a packet to the host is the host's reply to it, sent no earlier
        // than now, however late this pass came.
        readOneReport(!wentToHost);
}

void UsbSocketFront::sendPackets() {
    while (host_ >= 0 && !outbox_.isEmpty()) {
        const QByteArray& packet = outbox_.front();
        const ssize_t sent =
            ::send(host_, packet.constData(), size_t(packet.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (sent < 0) {
            outbox_.clear(); // the host is gone; reading will notice
            break;
        }
        outbox_.removeFirst();
    }
    if (host_ >= 0 && outbox_.isEmpty() && unplugAfterSending_)
        unplug();
}

void UsbSocketFront::unplug() {
    unplugAfterSending_ = false;
    // The socket goes first: a host that sees the connection end and tries
    // again at once must find no probe.
    closeListener();
    ::close(host_);
    host_ = -1;
    if (once_)
        finished_ = true;
    else
        replugDueNs_ = monotonicNanoseconds() + qint64(replugAfterMs_) * 1000000;
}
