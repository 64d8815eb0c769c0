#pragma once

#include "AuditTime.h"

#include <QString>

// One read of the period as the audit sees it: a row of the patrol-record query.
struct AuditRead {
    qint32 KALEMNO = 0; // probe number
    AuditTime ZAMAN = 0;
    qint32 KAYITNO = 0;
    qint32 SICIL = 0;
    qint32 TIP = 0; // 1 guard, 2 checkpoint, 3 event code, 32 metal, 64 undefined burst
    QString AD;     // name of the touched definition; empty when there is none
};

// The read types the audit tests.
namespace ReadTip {
constexpr qint32 Guard = 1;
constexpr qint32 Checkpoint = 2;
constexpr qint32 Event = 3;
constexpr qint32 Metal = 32;
constexpr qint32 UndefinedBurst = 64;
} // namespace ReadTip
