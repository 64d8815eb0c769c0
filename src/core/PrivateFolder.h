#pragma once

#include <QString>

// A folder that only its owner can enter. The program keeps in such folders
// what another user must not reach or take first: its runtime folder (the
// single-instance lock and socket, the probe locks) and the database engine's
// root. Their names below /tmp are predictable, so another user may have made
// the folder before us; such a folder is refused, never used.
class PrivateFolder {
public:
    // Creates `path` with mode 0700, or accepts it when it already is a real
    // folder (not a symbolic link) of this user that nobody else can enter.
    // Empty when it can be used, otherwise why not (Turkish, naming the folder).
    static QString ensure(const QString& path);
};
