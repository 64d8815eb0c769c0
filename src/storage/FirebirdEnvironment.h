#pragma once

#include <QString>

// The embedded Firebird engine, run with the system's settings (ServerMode Super),
// locks a database file to the first process that opens it: the desktop program,
// a scheduled vardelon-cli run and isql-fb could never share the data. prepare()
// therefore points FIREBIRD at a root folder of our own whose firebird.conf is the
// system's plus "ServerMode = SuperClassic" (every other entry links to the
// system's root, except the character-set module, which the engine only loads
// from a real file and is therefore copied), before the client library reads
// its configuration.
//
// The folder is per user and stable ($XDG_RUNTIME_DIR/vardelon-firebird/, or
// /tmp/vardelon-firebird-<uid>/), created 0700 and refused when it is not a plain
// folder of ours. When FIREBIRD is already set it is left alone.
class FirebirdEnvironment {
public:
    // Idempotent; call before the first connection of the process.
    static void prepare();
    // The FIREBIRD value in effect after prepare(): our folder, the value found
    // in the environment, or empty when neither could be had. Other processes
    // that must share a database (isql-fb in tests) get the same value.
    static QString rootFolder();
    // Why the shared setup is not in effect (Turkish, for the operator); empty
    // when our folder is in use.
    static QString problem();
    // The system's Firebird root (holding firebird.conf, plugins, intl...), empty
    // when none was found.
    static QString systemRoot();
};
