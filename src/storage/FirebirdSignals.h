#pragma once

// Firebird's client library takes over SIGINT and SIGTERM at the first attach of
// a process: its handler shuts the engine's connections down and leaves the
// process running, so a desktop session's logout or a `kill` would leave a
// program behind that can no longer reach its database. The program keeps its
// own handling: the dispositions in force before the first attach are saved and
// put back after every attach attempt (the library installs its handlers once).
class FirebirdSignals {
public:
    // Remembers the current SIGINT and SIGTERM dispositions; the first call counts.
    static void saveProgramHandlers();
    // Puts the remembered dispositions back; nothing before saveProgramHandlers().
    static void restoreProgramHandlers();
};
