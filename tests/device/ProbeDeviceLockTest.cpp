// The lock that keeps a probe to one process: against other processes, nested
// holds within one, every name of one device, and a holder that crashed.
#include "device/ProbeDeviceLock.h"
#include "support/ProbeLockHolder.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Whether another process could take the device's lock right now.
bool freeForAnotherProcess(const QString& devicePath) {
    // The flock tool runs `true` only if it gets the lock without waiting (-n), so exit code 0
    // means the lock was free; it is given back when the tool ends. If the tool cannot be started,
    // the answer is false as well.
    QProcess flock;
    flock.start(
        QStringLiteral("flock"),
        {QStringLiteral("-n"), ProbeLockHolder::lockFileOf(devicePath), QStringLiteral("true")});
    return flock.waitForFinished(5000) && flock.exitCode() == 0;
}

class ProbeDeviceLockTest : public ::testing::Test {
protected:
    // Creates the device as an empty file, so that its path can be resolved and linked to.
    // `folder` must stay declared before `device`, which is built from it.
    ProbeDeviceLockTest() { QFile(device).open(QIODevice::WriteOnly); }

    QTemporaryDir folder;
    const QString device = folder.filePath(QStringLiteral("hidraw7"));
};

TEST_F(ProbeDeviceLockTest, HoldsNestAndTheLastReleaseLetsOtherProcessesIn) {
    ProbeDeviceLock lock(device);
    ProbeDeviceLock::Hold operation = lock.hold();
    ASSERT_EQ(operation.state(), ProbeDeviceLock::State::Held);
    EXPECT_FALSE(freeForAnotherProcess(device));
    {
        // A second hold inside the first. Its end at the closing brace must not free the lock,
        // because the outer hold still counts.
        const ProbeDeviceLock::Hold exchange = lock.hold();
        EXPECT_EQ(exchange.state(), ProbeDeviceLock::State::Held);
    }
    EXPECT_TRUE(lock.isHeld());
    EXPECT_FALSE(freeForAnotherProcess(device)) << "the operation still holds it";
    // A lock in use refuses to move to another device, since the outstanding hold belongs to the
    // present one.
    EXPECT_FALSE(lock.retarget(folder.filePath(QStringLiteral("hidraw8"))));

    ProbeDeviceLock::Hold moved = std::move(operation);
    operation.release(); // moved from: nothing to give back
    EXPECT_FALSE(freeForAnotherProcess(device));
    moved.release();
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(freeForAnotherProcess(device));
}

TEST_F(ProbeDeviceLockTest, AnotherProcessKeepsItUntilItEndsEvenByACrash) {
    ProbeLockHolder other(device);
    ASSERT_TRUE(other.holds());
    ProbeDeviceLock lock(device);
    const ProbeDeviceLock::Hold refused = lock.hold();
    EXPECT_EQ(refused.state(), ProbeDeviceLock::State::InUse);
    EXPECT_TRUE(refused.refused());
    EXPECT_FALSE(lock.isHeld());
    RecordingPrompt prompt;
    // The refusal is shown only on this call, as a single error prompt.
    refused.tellRefusal(prompt);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text,
              QStringLiteral("Vardelon başka bir program tarafından kullanılıyor."));
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);

    // A crashed process runs no release code; the system drops its file lock when it closes the
    // descriptors.
    other.crash();
    EXPECT_EQ(lock.hold().state(), ProbeDeviceLock::State::Held);
}

TEST_F(ProbeDeviceLockTest, EveryNameOfADeviceMeetsAtOneLock) {
    // The other process locks through a symbolic link and this one through the real path; both
    // names must resolve to the same lock file.
    const QString link = folder.filePath(QStringLiteral("by-id-probe"));
    ASSERT_TRUE(QFile::link(device, link));
    ProbeLockHolder other(link);
    ASSERT_TRUE(other.holds());
    ProbeDeviceLock byPath(device);
    EXPECT_EQ(byPath.devicePath(), ProbeDeviceLock::canonicalDevicePath(link));
    EXPECT_EQ(byPath.hold().state(), ProbeDeviceLock::State::InUse);

    // Another device is another lock.
    ProbeDeviceLock another(folder.filePath(QStringLiteral("hidraw8")));
    // The lock does not need the device file: this test never creates hidraw8.
    EXPECT_EQ(another.hold().state(), ProbeDeviceLock::State::Held);
    EXPECT_NE(ProbeLockHolder::lockFileOf(device),
              ProbeLockHolder::lockFileOf(folder.filePath(QStringLiteral("hidraw8"))));
}

} // namespace
