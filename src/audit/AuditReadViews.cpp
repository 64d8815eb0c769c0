/*
 * Takes over the sorted reads, notes the positions of the accepted guard reads and stores one
 * interval per read. The remaining methods work on demand, stepping forward from an index. They
 * share continuesProbe as the stop at a probe change or at the end of the reads.
 */
#include "AuditReadViews.h"

#include <utility>

AuditReadViews::AuditReadViews(std::vector<AuditRead> reads, const GuardReadFilter& guardFilter)
    : reads_(std::move(reads)) {
    for (std::size_t i = 0; i < reads_.size(); ++i)
        if (guardFilter.accepts(reads_[i]))
            guardReads_.push_back(i);
    deriveIntervals();
}

void AuditReadViews::deriveIntervals() {
    osure_.resize(reads_.size());
    bool havePrevious = false;
    AuditTime previous = 0;
    for (std::size_t i = 0; i < reads_.size(); ++i) {
        const AuditRead& read = reads_[i];
        if (i > 0 && reads_[i - 1].KALEMNO != read.KALEMNO)
            havePrevious = false;
        osure_[i] = havePrevious ? read.ZAMAN - previous : 0;
        // Other types get an interval but do not restart it: guard 08:00, metal 08:03, checkpoint
        // 08:05 give 0, 3 and 5 minutes.
        if (read.TIP == ReadTip::Guard || read.TIP == ReadTip::Checkpoint) {
            previous = read.ZAMAN;
            havePrevious = true;
        }
    }
}

bool AuditReadViews::continuesProbe(std::size_t index) const {
    return index + 1 < reads_.size() && reads_[index + 1].KALEMNO == reads_[index].KALEMNO;
}

std::size_t AuditReadViews::patrolLength(std::size_t index) const {
    std::size_t last = index;
    // Stops at any guard read, also one the filter rejected, so another guard's reads are not
    // counted.
    while (continuesProbe(last) && reads_[last + 1].TIP != ReadTip::Guard)
        ++last;
    return last - index;
}

QString AuditReadViews::DURUM(std::size_t index) const {
    if (reads_[index].TIP != ReadTip::Checkpoint || !continuesProbe(index))
        return {};
    const AuditRead& next = reads_[index + 1];
    return next.TIP == ReadTip::Event ? next.AD : QString();
}

std::vector<qint32> AuditReadViews::visitedPoints(std::size_t index) const {
    std::vector<qint32> visited;
    for (std::size_t i = index; continuesProbe(i) && reads_[i + 1].TIP == ReadTip::Checkpoint; ++i)
        visited.push_back(reads_[i + 1].SICIL);
    return visited;
}
