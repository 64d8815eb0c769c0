/*
 * Guards a device with a non-blocking flock() on a file whose name is derived from the canonical
 * device path. hold() takes the file lock the first time and afterwards only raises a depth count;
 * each Hold gives back one count, and the last one closes the descriptor. Holds keep a plain
 * pointer to their lock object, so that object must outlive them. Neither class synchronises its
 * count between threads.
 */
#include "ProbeDeviceLock.h"

#include "core/OperatorPrompt.h"
#include "core/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

// The device's file name in the lock's name, so that a look into the runtime
// folder shows which probe is locked; the hash keeps different paths apart.
QString readableName(const QString& path) {
    QString name = QFileInfo(path).fileName();
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    return name.left(40);
}

} // namespace

ProbeDeviceLock::Hold::Hold(ProbeDeviceLock* lock, State state, QString problem)
    : lock_(lock), state_(state), problem_(std::move(problem)) {}

// The source loses its pointer, so its destructor does not give back the count that has moved
// here.
ProbeDeviceLock::Hold::Hold(Hold&& other) noexcept
    : lock_(std::exchange(other.lock_, nullptr)), state_(other.state_),
      problem_(std::move(other.problem_)) {}

ProbeDeviceLock::Hold& ProbeDeviceLock::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        // The hold being overwritten owns a count of its own; without this step the depth would
        // never return to zero.
        release();
        lock_ = std::exchange(other.lock_, nullptr);
        state_ = other.state_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

void ProbeDeviceLock::Hold::release() {
    // The pointer is cleared first, so a second call or the destructor cannot lower the depth
    // twice.
    if (lock_)
        std::exchange(lock_, nullptr)->release();
}

QString ProbeDeviceLock::Hold::refusalText() const {
    if (state_ == State::InUse)
        return inUseText();
    return state_ == State::Failed ? problem_ : QString();
}

void ProbeDeviceLock::Hold::tellRefusal(OperatorPrompt& prompt) const {
    if (refused())
        ProbeDeviceLock::tellRefusal(prompt, refusalText());
}

ProbeDeviceLock::ProbeDeviceLock(const QString& devicePath) {
    retarget(devicePath);
}

ProbeDeviceLock::~ProbeDeviceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool ProbeDeviceLock::retarget(const QString& devicePath) {
    // The open descriptor belongs to the old path's file, so the name may not change under it.
    if (isHeld())
        return false;
    devicePath_ = devicePath.isEmpty() ? QString() : canonicalDevicePath(devicePath);
    return true;
}

QString ProbeDeviceLock::inUseText() {
    return QStringLiteral("Vardelon başka bir program tarafından kullanılıyor.");
}

void ProbeDeviceLock::tellRefusal(OperatorPrompt& prompt, const QString& refusal) {
    prompt.message(refusal, QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
}

QString ProbeDeviceLock::canonicalDevicePath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // Qt returns an empty canonical path when the file does not exist; the absolute path then
    // stands in, with links unresolved.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString ProbeDeviceLock::lockFilePath(const QString& canonicalPath, QString* problem) {
    const QString folder = RuntimeFolder::path(problem);
    if (folder.isEmpty())
        return {};
    // The first 16 hexadecimal digits, 64 bits of the hash, go into the file name.
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(canonicalPath), QCryptographicHash::Sha256);
    return folder +
           QStringLiteral("probe-%1-%2.lock")
               .arg(readableName(canonicalPath), QString::fromLatin1(hash.toHex().left(16)));
}

ProbeDeviceLock::Hold ProbeDeviceLock::hold() {
    if (devicePath_.isEmpty())
        return {};
    if (isHeld()) {
        ++depth_;
        return Hold(this, State::Held, {});
    }
    return takeFileLock();
}

ProbeDeviceLock::Hold ProbeDeviceLock::takeFileLock() {
    QString problem;
    const QString path = lockFilePath(devicePath_, &problem);
    if (path.isEmpty())
        return Hold(nullptr, State::Failed, problem);
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor, which would hold
    // the lock after this process closed it. O_NOFOLLOW refuses a symbolic link in the file's
    // place.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close(), which may overwrite errno.
        const int cause = errno;
        if (fd >= 0)
            ::close(fd);
        if (cause == EWOULDBLOCK)
            return Hold(nullptr, State::InUse, {});
        return Hold(
            nullptr, State::Failed,
            QStringLiteral("Vardelon kilidi alınamadı: %1 (%2)").arg(path, qt_error_string(cause)));
    }
    fd_ = fd;
    depth_ = 1;
    return Hold(this, State::Held, {});
}

void ProbeDeviceLock::release() {
    // With two holds the first release lowers the depth to 1 and returns; the second reaches 0 and
    // goes on to close the file.
    if (depth_ == 0 || --depth_ > 0)
        return;
    // Closing the file gives the lock back; the file stays for the next holder.
    ::close(fd_);
    fd_ = -1;
}
