#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// Keeps the desktop program to one running instance per user and home folder.
// The first instance holds a lock file and listens on a local socket; a later
// start finds the lock taken, asks the first instance over the socket to come to
// the front and then ends. A lock or socket left behind by a crashed instance is
// detected and taken over. Both live in the private runtime folder
// (RuntimeFolder), where no other user can make them first and so keep the
// program from starting.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,          // this process runs the program (lock held, listening)
        AlreadyRunning, // another instance runs; it has been asked to come forward
    };

    // key names the lock and the socket; defaultKey() for the program.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Call once, before any window exists. When the lock cannot be had for a
    // reason other than another instance (for example a full disk), the
    // program runs rather than refusing to start: First. A runtime folder that
    // someone else owns or can enter raises an AppError saying so.
    Outcome acquire();

    // Derived from the application title, the user and VARDELON_HOME, so that
    // test instances with homes of their own never meet.
    static QString defaultKey();
    QString lockFilePath() const;
    QString serverName() const;

    // How long a second start tries to reach the first instance, which may still
    // be setting up its socket.
    static constexpr int ConnectTimeoutMs = 3000;

signals:
    // The first instance received a request from a later start.
    void raiseRequested();

private:
    void listen();
    void acceptConnections();
    bool sendRaiseRequest() const;

    QString key_;
    QString folder_; // the runtime folder; empty when it cannot be used
    QString folderProblem_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
