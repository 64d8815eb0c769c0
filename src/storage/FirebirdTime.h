#pragma once

#include <QtGlobal>

#include <ibase.h>

// Firebird's TIMESTAMP (days since 17 November 1858 and ten-thousandths of a
// second of the day) against the program's milliseconds since 30 December 1899
// on a straight scale. Neither carries a time zone: the wall clock is kept.
class FirebirdTime {
public:
    // Sub-millisecond parts are dropped (the program writes whole milliseconds).
    static qint64 msecs(const ISC_TIMESTAMP& timestamp);
    static ISC_TIMESTAMP timestamp(qint64 msecs);
};
