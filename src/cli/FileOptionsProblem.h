#pragma once

#include <QString>

// What is wrong with the "--format NAME -o FILE" pair of a verb that writes a
// file, in the words every such verb uses; empty when nothing is.
class FileOptionsProblem {
public:
    struct Given {
        bool format = false;
        bool formatKnown = false;
        bool file = false;
        bool fileEmpty = false;
    };
    // `formatNames` lists the formats the verb knows, for the message.
    static QString of(const Given& given, const QString& formatNames);
};
