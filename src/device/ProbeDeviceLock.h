#pragma once

#include <QString>

class OperatorPrompt;

// Keeps one probe to one process. Every reader of a hidraw device receives every
// report the probe sends, and the probe answers whatever command reached it
// last: two programs talking to it at once take each other's answers, and a
// stray packet passes the 8-bit checksum one time in 256. The lock is an
// flock() on a file in the runtime folder named after the device (the hidraw
// path, the simulator's socket path, the serial port's canonical path), held
// for a whole operation. The kernel releases it when the process ends, so a
// crashed program leaves no stale lock.
//
// Within one process a device has one lock object, whose holds nest: a hold
// taken while one is held only counts, so an operation's hold and those of its
// exchanges share the one file lock. (Two lock objects for the same device
// exclude each other as two processes do.) Nothing here ever waits.
class ProbeDeviceLock {
public:
    enum class State {
        Held,   // this process has the probe
        None,   // no device named: nothing to lock
        InUse,  // another program has the probe
        Failed, // the lock could not be had (the runtime folder, the lock file)
    };

    // One hold of the lock, released when it goes (or by release()).
    class Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        ~Hold() { release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        State state() const { return state_; }
        // Another program has the probe, or the lock could not be had.
        bool refused() const { return state_ == State::InUse || state_ == State::Failed; }
        // Why the probe was refused (Turkish); empty when it was not.
        QString refusalText() const;
        // Tells the operator why the probe was refused; nothing when it was not.
        void tellRefusal(OperatorPrompt& prompt) const;
        void release();

    private:
        friend class ProbeDeviceLock;
        Hold(ProbeDeviceLock* lock, State state, QString problem);

        ProbeDeviceLock* lock_ = nullptr; // set while held
        State state_ = State::None;
        QString problem_;
    };

    explicit ProbeDeviceLock(const QString& devicePath = {});
    ~ProbeDeviceLock();
    ProbeDeviceLock(const ProbeDeviceLock&) = delete;
    ProbeDeviceLock& operator=(const ProbeDeviceLock&) = delete;

    // The device as the lock names it (canonical path), empty when none.
    const QString& devicePath() const { return devicePath_; }
    bool isHeld() const { return depth_ > 0; }
    // Names the device the lock is for; refused (false) while it is held.
    bool retarget(const QString& devicePath);
    // Takes the lock without waiting, or counts one more hold while it is held.
    Hold hold();

    // "Vardelon başka bir program tarafından kullanılıyor."
    static QString inUseText();
    // Tells the operator why the probe was refused (a refusalText()).
    static void tellRefusal(OperatorPrompt& prompt, const QString& refusal);
    // The canonical form of a device path: symbolic links resolved, so that
    // every name of one device meets at one lock.
    static QString canonicalDevicePath(const QString& path);
    // The lock file of a device (named by its canonical path); empty with the
    // reason in `problem` when the runtime folder cannot be used.
    static QString lockFilePath(const QString& canonicalPath, QString* problem);

private:
    Hold takeFileLock();
    void release();

    QString devicePath_;
    int fd_ = -1;
    int depth_ = 0;
};
