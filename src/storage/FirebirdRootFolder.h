#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A Firebird root folder of our own, for a process started with FIREBIRD pointing
// at it. Its firebird.conf is the system's with some settings of ours (an active
// line of the system's file for the same key is commented out, so ours is the
// only one). Every other entry of the system's root is linked into it, except the
// entries the caller writes itself and the character-set folder, which holds
// copies of the modules: the engine refuses a module reached through a link.
class FirebirdRootFolder {
public:
    using Settings = QList<QPair<QString, QString>>;

    // Fills the existing `folder` from `systemRoot`; `note` is the comment line
    // above our settings, `ownEntries` the names of the system's root that are not
    // linked. Idempotent: an entry already in place is kept. Empty when done,
    // otherwise why not (Turkish, naming the file).
    static QString build(const QString& systemRoot, const QString& folder, const Settings& settings,
                         const QString& note, const QStringList& ownEntries = {});
};
