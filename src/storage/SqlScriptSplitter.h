#pragma once

#include <QString>
#include <QStringList>

// Cuts an SQL script into statements the way isql reads one:
//  - a statement ends at the current terminator, ";" at the start;
//  - "SET TERM <new> <old>" (written "SET TERM ^ ;" or "SET TERM ^;") makes <new>
//    the terminator, so trigger bodies can hold ";", until "SET TERM ; ^" switches
//    back; the SET TERM commands themselves are not statements;
//  - comments ("/* ... */" and "-- ..." to the end of the line) are dropped;
//  - a terminator inside a string literal ('it''s; fine') or a quoted identifier
//    does not end the statement;
//  - text after the last terminator is a statement of its own; empty statements
//    are dropped.
// Any text is accepted: an unclosed comment or literal simply runs to the end.
class SqlScriptSplitter {
public:
    static QStringList split(const QString& script);
};
