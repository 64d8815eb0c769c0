// The two HID transports: the socket bridge against a small peer of the test's
// own (plugging, reports both ways, unplugging), hidapi on a machine that may
// have no HID devices at all, and the choice between them.
#include "EventWait.h"
#include "device/HidTransportFactory.h"
#include "device/HidapiTransport.h"
#include "device/InputReportMailbox.h"
#include "device/SocketHidTransport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The simulator's side of the bridge: a listening SOCK_SEQPACKET socket.
class BridgePeer {
public:
    // Binding creates the socket file, so its folder must exist and the name must still be free.
    // The backlog of 1 lets a transport connect before accept() is called.
    explicit BridgePeer(const QString& path) {
        listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        // Zero-filled, so the path copied in without its terminator still ends in a null byte.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = path.toLocal8Bit();
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        ok_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(listener_, 1) == 0;
    }
    ~BridgePeer() {
        hangUp();
        ::close(listener_);
    }
    bool ok() const { return ok_; }
    // Blocks the calling thread until a connection is queued, and no events run meanwhile.
    bool accept() {
        connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return connection_ >= 0;
    }
    // MSG_NOSIGNAL turns sending on a closed connection into an error instead of a SIGPIPE, which
    // would end the test program.
    void send(const QByteArray& message) {
        ::send(connection_, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
    }
    // Takes one message at most, since SOCK_SEQPACKET keeps message boundaries. With nothing there
    // it returns an empty array at once, so waitUntil can poll it while events keep running.
    QByteArray receive() {
        char buffer[64];
        const ssize_t size = ::recv(connection_, buffer, sizeof buffer, MSG_DONTWAIT);
        return size > 0 ? QByteArray(buffer, size) : QByteArray();
    }
    // Closes the connection but not the listener, so the transport can connect again. The reset to
    // -1 makes a second call do nothing, which the destructor needs after a test has hung up.
    void hangUp() {
        if (connection_ >= 0)
            ::close(connection_);
        connection_ = -1;
    }

private:
    int listener_ = -1;
    int connection_ = -1;
    bool ok_ = false;
};

// Takes one transport through its whole life, with `changes` counting the steps: 1 started without
// a peer, 2 plugged in, 3 hung up, 4 plugged in again. Each wait builds on the count before it.
TEST(SocketHidTransport, PlugReportsBothWaysAndUnplug) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("usb"));
    SocketHidTransport transport(path);
    int changes = 0;
    QList<QByteArray> reports;
    QObject::connect(&transport, &HidTransport::devicesChanged, [&] { ++changes; });
    QObject::connect(&transport, &HidTransport::inputReport,
                     [&](const QByteArray& data) { reports << data; });

    transport.start(); // nobody listens yet: nothing attached
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_TRUE(transport.devices().isEmpty());
    QString error;
    EXPECT_FALSE(transport.writeReport(QByteArray(17, '\0'), &error));
    EXPECT_FALSE(error.isEmpty());

    BridgePeer peer(path);
    ASSERT_TRUE(peer.ok());
    // Nothing tells the transport about the new listener; it has to find it by trying again, so
    // the wait spans three reconnect intervals.
    ASSERT_TRUE(waitUntil([&] { return changes == 2; }, 3 * SocketHidTransport::ReconnectInterval));
    ASSERT_TRUE(peer.accept());
    const QList<HidDeviceInfo> devices = transport.devices();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].vendorId, 0x05D9);
    EXPECT_EQ(devices[0].productId, 0x003F);

    // Before the device is taken its reports go nowhere.
    peer.send(QByteArray(16, 'x'));
    // That nothing arrives cannot be waited for, so events simply run for a fixed time.
    runEvents(50);
    EXPECT_TRUE(reports.isEmpty());

    ASSERT_TRUE(transport.openDevice(devices[0], &error));
    // One zero byte and 16 payload bytes; the peer must receive all 17 unchanged as a single
    // message.
    const QByteArray report =
        QByteArray(1, '\0') + QByteArray::fromHex("00112233445566778899aabbccddeeff");
    ASSERT_TRUE(transport.writeReport(report, &error)) << error.toStdString();
    EXPECT_TRUE(waitUntil([&] { return peer.receive() == report; }));

    // Exactly 16 bytes, the one size that gets through here: the 5-byte and the 17-byte message
    // sent before it must be discarded.
    const QByteArray input = QByteArrayLiteral("0123456789abcdef");
    peer.send(QByteArrayLiteral("short"));     // not an input report
    peer.send(input + QByteArrayLiteral("!")); // nor this
    peer.send(input);
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }));
    // More events run so that a report delivered twice would show in the comparison.
    runEvents(20);
    EXPECT_EQ(reports, QList<QByteArray>{input});

    peer.hangUp();
    ASSERT_TRUE(waitUntil([&] { return changes == 3; }));
    EXPECT_TRUE(transport.devices().isEmpty());
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(transport.writeReport(report, &error));

    // The listener still there: plugged in again on the next try.
    ASSERT_TRUE(waitUntil([&] { return changes == 4; }, 3 * SocketHidTransport::ReconnectInterval));
    EXPECT_EQ(transport.devices().size(), 1);
}

// Assumes nothing about the attached devices: start() must announce a change even when the list is
// empty, and only the paths of devices that happen to be there are checked.
TEST(HidapiTransport, ListsWhatTheMachineHasAndRefusesUnknownPaths) {
    HidapiTransport transport;
    int changes = 0;
    QObject::connect(&transport, &HidTransport::devicesChanged, [&] { ++changes; });
    transport.start();
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    for (const HidDeviceInfo& device : transport.devices())
        EXPECT_FALSE(device.path.isEmpty());
    QString error;
    EXPECT_FALSE(
        transport.openDevice({0x05D9, 0x003F, QStringLiteral("/nonexistent/hidraw")}, &error));
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(transport.writeReport(QByteArray(17, '\0'), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The variable counts at the moment of the call, so it can be removed again before the second one.
// No listener is needed, because only the type of the transport is checked.
TEST(HidTransportFactory, TheSimulatorSocketWhenNamed) {
    qputenv("VARDELON_USB_SIM", "/tmp/vardelon-usb-test");
    const std::unique_ptr<HidTransport> bridge = createHidTransport();
    qunsetenv("VARDELON_USB_SIM");
    const std::unique_ptr<HidTransport> machine = createHidTransport();
    EXPECT_NE(dynamic_cast<SocketHidTransport*>(bridge.get()), nullptr);
    EXPECT_NE(dynamic_cast<HidapiTransport*>(machine.get()), nullptr);
}

// Counts the queued calls that reach an object.
class QueuedCallCounter : public QObject {
public:
    // Qt delivers queued signals and calls to an object as MetaCall events. Returning false passes
    // the event on, so counting does not stop the delivery.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
    int calls = 0;
};

// A probe that keeps sending while the user-interface thread is blocked: the
// reader thread leaves one queued call and at most Capacity reports behind.
TEST(InputReportMailbox, ABlockedThreadFindsABoundedBacklog) {
    InputReportMailbox mailbox;
    QueuedCallCounter counter;
    mailbox.installEventFilter(&counter);
    QList<QByteArray> delivered;
    QObject::connect(&mailbox, &InputReportMailbox::reportArrived,
                     [&](const QByteArray& data) { delivered << data; });
    constexpr int Sent = 1000;
    int dropped = 0;
    std::thread reader([&] {
        for (int i = 0; i < Sent; ++i)
            dropped += mailbox.post(QByteArray::number(i)) ? 0 : 1;
    });
    // Joined before any event runs: all 1000 posts meet a mailbox that nobody empties, and
    // `dropped` can be read without a race.
    reader.join();
    EXPECT_EQ(mailbox.pending(), InputReportMailbox::Capacity);
    EXPECT_EQ(dropped, Sent - InputReportMailbox::Capacity);

    QCoreApplication::processEvents();
    EXPECT_EQ(counter.calls, 1);
    ASSERT_EQ(delivered.size(), InputReportMailbox::Capacity);
    // The oldest reports are kept and the later ones refused, so the backlog runs from 0 to
    // Capacity - 1 without a gap.
    EXPECT_EQ(delivered.first(), "0");
    EXPECT_EQ(delivered.last(), QByteArray::number(InputReportMailbox::Capacity - 1));

    // Emptied, it takes reports again; those of a closed device are dropped.
    EXPECT_TRUE(mailbox.post("next"));
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.last(), "next");
    EXPECT_TRUE(mailbox.post("closed device"));
    // The report was accepted before the clearing, so whatever call is still queued for it must
    // find nothing to deliver.
    mailbox.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.last(), "next");
}

// A peer that has sent many messages does not keep the thread in one read:
// each wake-up takes a bounded number, and none is lost.
TEST(SocketHidTransport, ReadsABoundedNumberOfMessagesPerWakeUp) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("usb"));
    BridgePeer peer(path);
    ASSERT_TRUE(peer.ok());
    SocketHidTransport transport(path);
    QList<QByteArray> reports;
    QObject::connect(&transport, &HidTransport::inputReport,
                     [&](const QByteArray& data) { reports << data; });
    // The accept() that follows runs no events, so the test relies on start() connecting by
    // itself, with the device listed right afterwards.
    transport.start();
    ASSERT_TRUE(peer.accept());
    QString error;
    ASSERT_TRUE(transport.openDevice(transport.devices().value(0), &error));
    // Lets events left over from connecting run first, so the single pass below is about the
    // reports alone.
    runEvents(20);

    // More messages than one wake-up may take; each number is padded with dots to the 16 bytes of
    // an input report.
    constexpr int Sent = 60;
    for (int i = 0; i < Sent; ++i)
        peer.send(QByteArray::number(i).leftJustified(16, '.'));
    // One pass must deliver some of the 60 messages and leave the others in the socket, where
    // later wake-ups fetch them.
    QCoreApplication::processEvents();
    EXPECT_GT(reports.size(), 0);
    EXPECT_LT(reports.size(), Sent) << "all read in one wake-up";
    EXPECT_LE(reports.size(), SocketHidTransport::ReadsPerWakeUp);

    ASSERT_TRUE(waitUntil([&] { return reports.size() == Sent; }));
    EXPECT_EQ(reports.first(), QByteArray("0").leftJustified(16, '.'));
    EXPECT_EQ(reports.last(), QByteArray::number(Sent - 1).leftJustified(16, '.'));
}

} // namespace
