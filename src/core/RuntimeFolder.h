#pragma once

#include <QString>

// Where the program keeps what lives only while it runs: the single-instance
// lock and socket, and the lock files that keep a probe to one process. Only
// this user may enter it; otherwise another user could take those names first
// and keep the program from starting or from its probe.
//  - $XDG_RUNTIME_DIR/vardelon/ when XDG_RUNTIME_DIR names a folder of this user
//    that nobody else can write to (as the session manager makes it);
//  - otherwise <temporary folder>/vardelon-<uid>/, made 0700 by us. A folder of
//    that name that someone else owns or can enter is refused.
class RuntimeFolder {
public:
    // The folder, ending with "/"; empty with the reason in `problem` (Turkish)
    // when it cannot be used.
    static QString path(QString* problem);
};
