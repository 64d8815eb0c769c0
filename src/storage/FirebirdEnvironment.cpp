/*
 * Prepares the process environment for the Firebird client library once and remembers the outcome.
 * The installed root is located, a folder of our own is built from it, and only then is the
 * variable set. The outcome lives in one static State, which rootFolder() and problem() read after
 * running prepare() themselves. A failure on the way leaves the variable unset and a problem text
 * behind.
 */
#include "FirebirdEnvironment.h"

#include "FirebirdRootFolder.h"
#include "FirebirdSignals.h"
#include "core/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

namespace {

const char* const variableName = "FIREBIRD";

struct State {
    bool prepared = false;
    QString root;
    QString problem;
};

// Created on first use, so it does not depend on the order in which static objects of other files
// are initialized.
State& state() {
    static State s;
    return s;
}

// Our settings in the root's firebird.conf.
const FirebirdRootFolder::Settings& ownSettings() {
    static const FirebirdRootFolder::Settings settings = {
        // several processes share one embedded database file
        {QStringLiteral("ServerMode"), QStringLiteral("SuperClassic")},
        // an unreachable server is reported within seconds instead of three minutes
        {QStringLiteral("ConnectionTimeout"), QStringLiteral("10")},
    };
    return settings;
}

QString folderCandidate() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("vardelon-firebird"));
    // The user id keeps users who share /tmp apart: id 1000 gets a name ending in -1000.
    return QStringLiteral("/tmp/vardelon-firebird-%1").arg(getuid());
}

QString buildRoot(const QString& systemRoot, const QString& folder) {
    // The folder must pass this check before anything is built in it. An empty text means success,
    // here and in the result.
    const QString problem = PrivateFolder::ensure(folder);
    if (!problem.isEmpty())
        return problem;
    return FirebirdRootFolder::build(
        systemRoot, folder, ownSettings(),
        QStringLiteral("several processes share one embedded database"));
}

} // namespace

QString FirebirdEnvironment::systemRoot() {
    static const QStringList candidates = {
        QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/firebird/3.0"),
        QStringLiteral("/opt/firebird"),
    };
    // The order of the list decides: the first folder that contains firebird.conf wins, and a
    // folder without that file is passed over.
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("firebird.conf"))))
            return candidate;
    }
    return {};
}

void FirebirdEnvironment::prepare() {
    State& s = state();
    if (s.prepared)
        return;
    // Set before the work, so a failed attempt is not repeated and later calls see the same
    // outcome.
    s.prepared = true;
    // Stands ahead of the early returns because callers restore the handlers after their library
    // calls whichever way prepare() ended.
    FirebirdSignals::saveProgramHandlers();

    if (qEnvironmentVariableIsSet(variableName)) {
        // The one case in which both root and problem are filled: the folder is in use, but its
        // settings are not ours.
        s.root = qEnvironmentVariable(variableName);
        s.problem = QStringLiteral("FIREBIRD ortam değişkeni önceden ayarlanmış (%1); ortak "
                                   "kullanım ayarı bu değişkenin gösterdiği klasörden gelir.")
                        .arg(s.root);
        return;
    }
    const QString system = systemRoot();
    if (system.isEmpty()) {
        s.problem = QStringLiteral("Firebird kurulum klasörü bulunamadı; veritabanı aynı anda "
                                   "yalnızca bir program tarafından açılabilir.");
        return;
    }
    const QString folder = folderCandidate();
    const QString problem = buildRoot(system, folder);
    if (!problem.isEmpty()) {
        s.problem = problem + QStringLiteral("; veritabanı aynı anda yalnızca bir program "
                                             "tarafından açılabilir.");
        return;
    }
    s.root = folder;
    // Comes last, so the variable never points at a folder whose build failed. Processes started
    // later inherit it.
    qputenv(variableName, QFile::encodeName(folder));
}

QString FirebirdEnvironment::rootFolder() {
    prepare();
    return state().root;
}

QString FirebirdEnvironment::problem() {
    prepare();
    return state().problem;
}
