#pragma once

#include "device/PatrolRecord.h"
#include "device/ProbeDateTime.h"
#include "device/ProbeExchange.h"
#include "device/ProbeResult.h"
#include "device/ProbeStatus.h"

#include <QDateTime>
#include <QList>
#include <QtGlobal>

class OperatorPrompt;

// The device operations the windows call, written once over ProbeExchange: the
// link's kind() chooses the memory map (ProbeMemoryMap) and the date encoding.
// Each is one or more exchanges; operations that write return the link's code
// (1 success, -1 or -2 failure), operations that read return a ProbeResult with
// the code and the data. They show no messages: the links report communication
// failures and the windows say what a failure means for their task.
//
// A link that reports success but hands back fewer bytes than asked for counts as
// giving no valid answer (-2), so no operation decodes bytes that never came.

// The code of a status read whose block came whole but cannot be the probe's own
// (ProbeStatus::problem()): the exchange worked, the probe's memory cannot be
// trusted, so nothing more is read from or written to it.
constexpr int ProbeStatusImplausible = -3;

// The status block (0xA3 at 0, 31 / 93 bytes); ProbeStatusImplausible when the
// block fails the plausibility check, with the block decoded in `value` all the
// same.
ProbeResult<ProbeStatus> ReadProbeStatus(ProbeExchange& link);
// The same, telling the operator through `prompt` what is wrong with an
// implausible block ("Haberleşme Hatası"), as the link tells of a failed exchange.
ProbeResult<ProbeStatus> ReadProbeStatus(ProbeExchange& link, OperatorPrompt& prompt);
// What that read tells the operator of a status that fails ProbeStatus::problem(),
// for an operation that judges some of the block's fields itself.
void TellImplausibleStatus(const ProbeStatus& status, OperatorPrompt& prompt);
// The 10-byte record at `address` of the data memory (0xA1).
ProbeResult<PatrolRecord> ReadPatrolRecord(ProbeExchange& link, quint32 address);
// Writes write pointer - 10 as the new read pointer (0xA4 at 11 / 15, 2 / 4 bytes),
// which leaves no unread record. Writes nothing and gives ProbeStatusImplausible
// for a status that fails ProbeStatus::problem().
int MarkAllRecordsRead(ProbeExchange& link, const ProbeStatus& status);

// The six clock bytes (0x89).
ProbeResult<ProbeDateTime> ReadProbeClock(ProbeExchange& link);
// Sets the clock to `dateTime` (0xD9 with the six clock bytes, BCD or binary).
// Raises AppError for an invalid date-time: the probe would store day 0.
int SetProbeClock(ProbeExchange& link, const QDateTime& dateTime);

// The 16-bit probe number (0xA3 / 0xA4 at 22 / 34, 2 bytes).
ProbeResult<quint16> ReadProbeNumber(ProbeExchange& link);
int WriteProbeNumber(ProbeExchange& link, quint16 number);

// Entry `index` (from 0) of the TOM list: 4 bytes at list base + 4 * index
// (0xA2 to write, 0xA1 to read).
int WriteTomListEntry(ProbeExchange& link, int index, quint32 value);
ProbeResult<quint32> ReadTomListEntry(ProbeExchange& link, int index);
// Sets the TOM-list end to list base + 4 * count (0xA4 at 18 / 26, 2 / 4 bytes).
int WriteTomListLength(ProbeExchange& link, int count);

// Reads the status, then the TOM value last stored in the touched-TOM buffer: the
// slot before the pointer, or the buffer's first slot when the buffer is empty (or
// its pointer lies below the first slot's end, where "the slot before" would be
// outside the buffer).
ProbeResult<quint32> ReadLastTouchedTom(ProbeExchange& link);
// The value read alone, after a status the caller read.
ProbeResult<quint32> ReadLastTouchedTomSlot(ProbeExchange& link, const ProbeStatus& status);
// Reads the status, then writes the buffer start as the touched-TOM pointer (one
// byte at control-memory address 0), which empties the buffer.
int ClearTouchedTomBuffer(ProbeExchange& link);
// The write alone (the buffer start as the pointer), for a caller that has read
// the status itself (through ReadProbeStatus with the prompt, which tells the
// operator of an implausible block).
int ResetTouchedTomPointer(ProbeExchange& link);
// Reads the status, then the 4-byte TOM values of the touched-TOM buffer from its
// start up to the pointer. The walk also ends at the end of the buffer (below
// control address 256), so a pointer below the start or not on a slot boundary
// cannot make it run on. A failed exchange ends the list: the code is that
// failure's and the value holds the TOMs read before it.
ProbeResult<QList<quint32>> ReadTouchedTomBuffer(ProbeExchange& link);
// The walk alone, over a status the caller read and may have judged first
// (ProbeStatus::touchedTomPointerProblem); the code is 1 when every slot came.
ProbeResult<QList<quint32>> ReadTouchedTomSlots(ProbeExchange& link, const ProbeStatus& status);
