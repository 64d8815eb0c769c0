#include "SocketHidTransport.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SocketHidTransport::SocketHidTransport(const QString& socketPath, QObject* parent)
    : HidTransport(parent), path_(socketPath) {
    reconnect_.setInterval(ReconnectInterval);
    connect(&reconnect_, &QTimer::timeout, this, &SocketHidTransport::tryConnect);
}

SocketHidTransport::~SocketHidTransport() {
    notifier_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

void SocketHidTransport::start() {
    tryConnect();
    // Whether or not the peer was there, the watcher learns the state.
    announceChange();
    if (fd_ < 0)
        reconnect_.start();
}

void SocketHidTransport::tryConnect() {
    if (fd_ >= 0)
        return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = path_.toLocal8Bit();
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return; // such a path can never be connected to
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd); // not there (yet): the next tick tries again
        return;
    }
    fd_ = fd;
    reconnect_.stop();
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SocketHidTransport::readMessages);
    announceChange();
}

void SocketHidTransport::readMessages() {
    char buffer[256];
    // The notifier fires again while messages wait.
    for (int read = 0; read < ReadsPerWakeUp && fd_ >= 0; ++read) {
        const ssize_t received = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (received <= 0) {
            // The peer closed the connection (the simulator sends no empty
            // messages) or the connection broke: the probe was unplugged.
            disconnectPeer();
            return;
        }
        // Only whole input reports count; anything else on the line is dropped,
        // as a HID device cannot deliver it.
        if (open_ && received == InputReportSize)
            emit inputReport(QByteArray(buffer, InputReportSize));
    }
}

void SocketHidTransport::disconnectPeer() {
    if (fd_ < 0)
        return;
    notifier_.reset();
    ::close(fd_);
    fd_ = -1;
    open_ = false;
    reconnect_.start();
    announceChange();
}

void SocketHidTransport::announceChange() {
    QMetaObject::invokeMethod(
        this, [this] { emit devicesChanged(); }, Qt::QueuedConnection);
}

QList<HidDeviceInfo> SocketHidTransport::devices() {
    if (fd_ < 0)
        return {};
    return {HidDeviceInfo{VendorId, ProductId, path_}};
}

bool SocketHidTransport::openDevice(const HidDeviceInfo& device, QString* error) {
    if (fd_ < 0 || device.path != path_) {
        if (error)
            *error = systemError(ENODEV);
        return false;
    }
    open_ = true;
    return true;
}

void SocketHidTransport::closeDevice() {
    open_ = false;
}

bool SocketHidTransport::writeReport(const QByteArray& report, QString* error) {
    if (fd_ < 0 || !open_) {
        if (error)
            *error = systemError(ENODEV);
        return false;
    }
    ssize_t sent = ::send(fd_, report.constData(), size_t(report.size()), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // A peer that reads slowly gets a moment, as a device's endpoint would.
        pollfd writable{fd_, POLLOUT, 0};
        if (::poll(&writable, 1, WriteWait) == 1)
            sent = ::send(fd_, report.constData(), size_t(report.size()), MSG_NOSIGNAL);
    }
    if (sent == ssize_t(report.size()))
        return true;
    const int cause = sent < 0 ? errno : EIO;
    if (error)
        *error = systemError(cause);
    if (cause == EPIPE || cause == ECONNRESET || cause == ENOTCONN)
        disconnectPeer();
    return false;
}
