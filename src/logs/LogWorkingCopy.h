#pragma once

class TFrZData;

// The log windows work on a copy of the main database (the log database), so that
// their scratch tables never touch the real one while its definitions are at hand.
// Opening the operation-log viewer (and the command line's log commands) makes a
// fresh copy first.
class LogWorkingCopy {
public:
    // Copies the main database file over the log database file (under the
    // backup lock, see MainDatabaseCopy) and connects ZConLog to the result. A
    // copy that fails is not an error of its own: the previous log database is
    // used as it is (its definitions may then be older). Returns whether the
    // copy succeeded. AppError when ZConLog cannot connect (no log database at
    // all), or when the main database's backup lock cannot be given back.
    static bool refresh(TFrZData& data);
};
