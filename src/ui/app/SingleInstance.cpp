#include "SingleInstance.h"

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

namespace {

const QByteArray RaiseRequest("raise\n");

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {
    folder_ = RuntimeFolder::path(&folderProblem_);
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

QString SingleInstance::defaultKey() {
    QString home = qEnvironmentVariable("VARDELON_HOME");
    if (!home.isEmpty())
        home = QDir(home).absolutePath();
    const QString identity = ApplicationTitle() + QLatin1Char('\n') + QString::number(::getuid()) +
                             QLatin1Char('\n') + home;
    const QByteArray hash =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("vardelon-") + QString::fromLatin1(hash.left(16));
}

QString SingleInstance::lockFilePath() const {
    return folder_ + key_ + QStringLiteral(".lock");
}

QString SingleInstance::serverName() const {
    return folder_ + key_ + QStringLiteral(".sock");
}

SingleInstance::Outcome SingleInstance::acquire() {
    if (folder_.isEmpty())
        throw AppError(folderProblem_);
    lock_ = std::make_unique<QLockFile>(lockFilePath());
    // The lock lives as long as the program; only a dead owner makes it stale
    // (an age limit would hand a long-running instance's lock to a newcomer).
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        listen();
        return Outcome::First;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        qWarning("Tek kopya kilidi alınamadı: %s", qPrintable(lockFilePath()));
        return Outcome::First;
    }
    if (!sendRaiseRequest())
        qWarning("Çalışan kopyaya ulaşılamadı: %s", qPrintable(serverName()));
    return Outcome::AlreadyRunning;
}

void SingleInstance::listen() {
    // We hold the lock, so a socket file of that name is a crashed instance's.
    QLocalServer::removeServer(serverName());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName())) {
        qWarning("Tek kopya soketi açılamadı: %s", qPrintable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine(64) == RaiseRequest)
                    emit raiseRequested();
            }
            // Anything else is not ours to keep: a peer that sends a long line
            // without an end is cut off.
            if (socket->bytesAvailable() > 64)
                socket->abort();
        });
    }
}

bool SingleInstance::sendRaiseRequest() const {
    const QDeadlineTimer deadline(ConnectTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(RaiseRequest);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            return written;
        }
        // The first instance may hold the lock but not listen yet.
        QThread::msleep(50);
    }
    return false;
}
