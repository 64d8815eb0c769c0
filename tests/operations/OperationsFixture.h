#pragma once

#include "StorageFixture.h"

#include "core/Clock.h"
#include "device/PatrolRecord.h"
#include "logs/OperationLogRecord.h"
#include "support/RecordingPrompt.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A database with the definitions the operations tests match against, the log
// folder made, and readers of what an operation leaves behind: rows, log
// entries, backup files.
//
// Definitions (TOMID, TIP, SICIL):
//   0000A1000001  1 guard      SICIL 1
//   0000a1000002  2 checkpoint SICIL 7  (lower case: found all the same)
//   0000A1000003  3 event code SICIL 2
//   0000A1000004  4 vehicle    SICIL 3
class OperationsTest : public StorageTest {
protected:
    static constexpr quint32 GuardTom = 0xA1000001;
    static constexpr quint32 CheckpointTom = 0xA1000002;
    static constexpr quint32 EventTom = 0xA1000003;
    static constexpr quint32 VehicleTom = 0xA1000004;
    static constexpr quint32 UndefinedTom = 0xDEAD0001;

    void SetUp() override;
    void TearDown() override;

    // Runs a statement on ZCon and commits it.
    void execMain(const QString& sql, const QVariantList& values = {});
    // "TIP SICIL dd.mm.yyyy hh:nn:ss" per row of the current DE table, in ZAMAN order (TIP
    // and SICIL "-" when NULL).
    QStringList patrolRows();
    // "SICIL dd.mm.yyyy hh:nn:ss YON" per row of the current AR table, in SICIL, ZAMAN order.
    QStringList vehicleRows();
    int rowCount(const QString& table);
    // The entries of today's operation-log day file, without the file-start entry.
    QList<OperationLogRecord> logEntries() const;
    QStringList backupFiles() const;
    static QByteArray fileBytes(const QString& path);

    // A record with binary date and time, as the USB probe keeps it.
    static PatrolRecord usbRecord(const QDateTime& time, quint32 tom, quint8 kindBits = 0);
    // The last message shown is exactly this.
    void expectLastMessage(const QString& text, const QString& caption, PromptIcon icon) const;
    // Sets the program's clock; the year tables follow only with openDatabases().
    void setNow(const QDateTime& now) { clock.set(now); }

    RecordingPrompt prompt;
    FixedClock clock{QDateTime(QDate(2014, 6, 15), QTime(12, 0))};
};
