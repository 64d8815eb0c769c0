#include "FirebirdEnvironment.h"

#include "FirebirdSignals.h"
#include "core/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

const char* const variableName = "FIREBIRD";

struct State {
    bool prepared = false;
    QString root;
    QString problem;
};

State& state() {
    static State s;
    return s;
}

// Settings we own in the generated firebird.conf. An active line of the system's
// file for the same key is commented out, so ours is the only one.
const QList<QPair<QString, QString>>& ownSettings() {
    static const QList<QPair<QString, QString>> settings = {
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
    return QStringLiteral("/tmp/vardelon-firebird-%1").arg(getuid());
}

bool isOwnSettingLine(const QString& line) {
    const QString trimmed = line.trimmed();
    for (const auto& [key, value] : ownSettings()) {
        if (trimmed.startsWith(key, Qt::CaseInsensitive) &&
            trimmed.mid(key.size()).trimmed().startsWith(QLatin1Char('=')))
            return true;
    }
    return false;
}

QString writeConfiguration(const QString& systemRoot, const QString& folder) {
    QFile source(QDir(systemRoot).filePath(QStringLiteral("firebird.conf")));
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("Firebird ayar dosyası okunamadı: %1").arg(source.fileName());
    QStringList lines = QString::fromLocal8Bit(source.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (isOwnSettingLine(line))
            line.prepend(QLatin1Char('#'));
    }
    lines.append(QStringLiteral("# Vardelon: several processes share one embedded database"));
    for (const auto& [key, value] : ownSettings())
        lines.append(key + QStringLiteral(" = ") + value);

    QSaveFile target(QDir(folder).filePath(QStringLiteral("firebird.conf")));
    if (!target.open(QIODevice::WriteOnly) ||
        target.write(lines.join(QLatin1Char('\n')).toLocal8Bit() + '\n') < 0 || !target.commit())
        return QStringLiteral("Firebird ayar dosyası yazılamadı: %1").arg(target.fileName());
    return {};
}

QString linkEntry(const QString& target, const QString& link) {
    const QFileInfo existing(link);
    if (existing.isSymLink() && existing.symLinkTarget() == target)
        return {};
    if (existing.isSymLink() || existing.exists())
        QFile::remove(link);
    if (!QFile::link(target, link) && QFileInfo(link).symLinkTarget().isEmpty())
        return QStringLiteral("Firebird dosyasına bağlantı kurulamadı: %1").arg(link);
    return {};
}

// A file kept as a copy of its own, replaced atomically when the system's changes.
QString copyEntry(const QString& source, const QString& copy) {
    const QFileInfo from(source);
    const QFileInfo to(copy);
    if (to.isFile() && !to.isSymLink() && to.size() == from.size() &&
        to.lastModified() == from.lastModified())
        return {};
    const QString partial = copy + QStringLiteral(".%1.part").arg(getpid());
    QFile::remove(partial);
    QFile input(source);
    const bool copied = input.copy(partial);
    QFile output(partial);
    if (!copied || !output.open(QIODevice::ReadWrite) ||
        !output.setFileTime(from.lastModified(), QFileDevice::FileModificationTime) ||
        std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(copy).constData()) !=
            0) {
        output.close();
        QFile::remove(partial);
        return QStringLiteral("Firebird dosyası kopyalanamadı: %1").arg(copy);
    }
    return {};
}

// The engine refuses a character-set module reached through a symbolic link
// ("CHARACTER SET WIN1254 is not installed"), so the intl folder is a real folder
// holding a copy of the module.
QString mirrorIntlFolder(const QString& systemFolder, const QString& folder) {
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    if (!QDir().mkpath(folder))
        return QStringLiteral("Klasör oluşturulamadı: %1").arg(folder);
    const auto entries = QDir(systemFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString place = QDir(folder).filePath(entry.fileName());
        const QString problem = entry.suffix() == QLatin1String("so")
                                    ? copyEntry(entry.absoluteFilePath(), place)
                                    : linkEntry(entry.absoluteFilePath(), place);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Links every entry of the system root except firebird.conf into `folder`.
QString linkSystemEntries(const QString& systemRoot, const QString& folder) {
    const QDir root(systemRoot);
    const auto entries =
        root.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == QLatin1String("firebird.conf"))
            continue;
        const QString place = QDir(folder).filePath(entry.fileName());
        const QString problem = entry.fileName() == QLatin1String("intl")
                                    ? mirrorIntlFolder(entry.absoluteFilePath(), place)
                                    : linkEntry(entry.absoluteFilePath(), place);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

QString buildRoot(const QString& systemRoot, const QString& folder) {
    QString problem = PrivateFolder::ensure(folder);
    if (problem.isEmpty())
        problem = writeConfiguration(systemRoot, folder);
    if (problem.isEmpty())
        problem = linkSystemEntries(systemRoot, folder);
    return problem;
}

} // namespace

QString FirebirdEnvironment::systemRoot() {
    static const QStringList candidates = {
        QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/firebird/3.0"),
        QStringLiteral("/opt/firebird"),
    };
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
    s.prepared = true;
    FirebirdSignals::saveProgramHandlers();

    if (qEnvironmentVariableIsSet(variableName)) {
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
