/*
 * Fills a private Firebird root folder from the system's one. The configuration is written first,
 * then the system's entries are walked and each is linked, copied or skipped. The helpers share
 * one convention: an empty string means success, other text is the problem, and the first problem
 * ends the run. Entries placed before a failure stay, and a later run finds them current and goes
 * on from there.
 */
#include "FirebirdRootFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

// Compares the text after the key too, so a longer key with the same beginning is left alone: for
// key Abc, "abc = 1" matches, while "AbcDef = 1" leaves "Def = 1", which does not start with an
// equals sign. A line that is already commented out begins with # and does not match either.
bool isOwnSettingLine(const QString& line, const FirebirdRootFolder::Settings& settings) {
    const QString trimmed = line.trimmed();
    for (const auto& [key, value] : settings) {
        if (trimmed.startsWith(key, Qt::CaseInsensitive) &&
            trimmed.mid(key.size()).trimmed().startsWith(QLatin1Char('=')))
            return true;
    }
    return false;
}

QString writeConfiguration(const QString& systemRoot, const QString& folder,
                           const FirebirdRootFolder::Settings& settings, const QString& note) {
    QFile source(QDir(systemRoot).filePath(QStringLiteral("firebird.conf")));
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("Firebird ayar dosyası okunamadı: %1").arg(source.fileName());
    QStringList lines = QString::fromLocal8Bit(source.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (isOwnSettingLine(line, settings))
            line.prepend(QLatin1Char('#'));
    }
    lines.append(QStringLiteral("# Vardelon: ") + note);
    for (const auto& [key, value] : settings)
        lines.append(key + QStringLiteral(" = ") + value);

    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier firebird.conf as it was.
    QSaveFile target(QDir(folder).filePath(QStringLiteral("firebird.conf")));
    if (!target.open(QIODevice::WriteOnly) ||
        target.write(lines.join(QLatin1Char('\n')).toLocal8Bit() + '\n') < 0 || !target.commit())
        return QStringLiteral("Firebird ayar dosyası yazılamadı: %1").arg(target.fileName());
    return {};
}

// Leaves a link with the right target untouched and replaces anything else. The target must be an
// absolute path, since symLinkTarget returns one and a relative path would never compare equal.
QString linkEntry(const QString& target, const QString& link) {
    const QFileInfo existing(link);
    if (existing.isSymLink() && existing.symLinkTarget() == target)
        return {};
    // exists() follows links and is false for a dangling one, so isSymLink is asked as well;
    // otherwise a dead link would stay and block the new one.
    if (existing.isSymLink() || existing.exists())
        QFile::remove(link);
    // Another process may have made the link in between, so a failed call is an error only when no
    // symbolic link stands at the path.
    if (!QFile::link(target, link) && QFileInfo(link).symLinkTarget().isEmpty())
        return QStringLiteral("Firebird dosyasına bağlantı kurulamadı: %1").arg(link);
    return {};
}

// A file kept as a copy of its own, replaced atomically when the system's changes.
QString copyEntry(const QString& source, const QString& copy) {
    const QFileInfo from(source);
    const QFileInfo to(copy);
    // Equal size and modification time count as unchanged; the contents are not compared. isFile
    // follows links, so a link to the source would pass as a copy without the isSymLink test.
    if (to.isFile() && !to.isSymLink() && to.size() == from.size() &&
        to.lastModified() == from.lastModified())
        return {};
    // The process number keeps two processes that fill the same folder from writing into one
    // partial file.
    const QString partial = copy + QStringLiteral(".%1.part").arg(getpid());
    // QFile::copy refuses to overwrite, so a leftover partial file would make the copy fail.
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
    // mkpath accepts a link to a folder, and the files below would then be written through it into
    // the folder it points to.
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    if (!QDir().mkpath(folder))
        return QStringLiteral("Klasör oluşturulamadı: %1").arg(folder);
    const auto entries = QDir(systemFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString place = QDir(folder).filePath(entry.fileName());
        // suffix() is the part after the last dot: fbintl.so is copied, fbintl.conf is linked.
        const QString problem = entry.suffix() == QLatin1String("so")
                                    ? copyEntry(entry.absoluteFilePath(), place)
                                    : linkEntry(entry.absoluteFilePath(), place);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Links every entry of the system root except firebird.conf and `ownEntries` into `folder`.
QString linkSystemEntries(const QString& systemRoot, const QString& folder,
                          const QStringList& ownEntries) {
    const QDir root(systemRoot);
    const auto entries =
        root.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        // Linking firebird.conf would replace the file writeConfiguration has just written with a
        // link to the system's.
        if (entry.fileName() == QLatin1String("firebird.conf") ||
            ownEntries.contains(entry.fileName()))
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

} // namespace

QString FirebirdRootFolder::build(const QString& systemRoot, const QString& folder,
                                  const Settings& settings, const QString& note,
                                  const QStringList& ownEntries) {
    QString problem = writeConfiguration(systemRoot, folder, settings, note);
    if (problem.isEmpty())
        problem = linkSystemEntries(systemRoot, folder, ownEntries);
    return problem;
}
