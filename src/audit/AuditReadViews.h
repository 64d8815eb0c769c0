#pragma once

#include "AuditRead.h"
#include "GuardReadFilter.h"

#include <cstddef>
#include <vector>

// The reads of an audit period, ordered by probe, time and record number, with
// the view of the guard reads that open patrols and the values derived per read.
//
// The guard view is a list of positions in the list of all reads, not a second
// copy: a patrol is then always walked from the very read that opened it, also
// when the view holds only some guards' reads, and a year of reads is held once.
//
// A probe is walked on its own: the reads of one probe never continue a patrol,
// an interval or a run of visited points that began on another probe, because
// the guard who read his TOM on one probe did not carry the other.
class AuditReadViews {
public:
    AuditReadViews() = default;
    // `reads` must be in probe, time, record-number order.
    AuditReadViews(std::vector<AuditRead> reads, const GuardReadFilter& guardFilter);

    const std::vector<AuditRead>& reads() const { return reads_; }
    // Positions in reads() of the guard reads that open patrols, in order.
    const std::vector<std::size_t>& guardReads() const { return guardReads_; }

    // OSURE of read `index`: the time since the preceding guard or checkpoint read
    // of the same probe, 0 when there is none. Every read type gets it: the
    // reports print it on metal-contact rows too.
    AuditTime OSURE(std::size_t index) const { return osure_[index]; }
    // DURUM of read `index`: for a checkpoint read directly followed by an event
    // code read of the same probe, the event's name; otherwise empty.
    QString DURUM(std::size_t index) const;
    // The SICIL values of the checkpoint reads directly following the guard read
    // at `index`, up to the first read of another type or of another probe.
    std::vector<qint32> visitedPoints(std::size_t index) const;
    // How many reads follow the guard read at `index` in its patrol: up to the
    // next guard read, the end of the probe's reads or the end of all reads.
    std::size_t patrolLength(std::size_t index) const;
    // The read after `index` continues the same probe's sequence.
    bool continuesProbe(std::size_t index) const;

private:
    void deriveIntervals();

    std::vector<AuditRead> reads_;
    std::vector<std::size_t> guardReads_;
    std::vector<AuditTime> osure_;
};
