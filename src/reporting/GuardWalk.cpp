/*
 * Sorts the reads once by a single key, which makes lookup a binary search and puts a probe's
 * reads next to each other in time order. find() yields the index from which next() and guardAt()
 * step forwards or backwards; both expect a valid one.
 */
#include "GuardWalk.h"

#include <algorithm>
#include <tuple>

namespace {

// Sorting, searching and comparing must share this key, or find() would miss reads that are there.
auto orderKey(const PatrolRead& read) {
    return std::make_tuple(read.KALEMNO, read.ZAMAN, read.KAYITNO);
}

bool sameRead(const PatrolRead& left, const PatrolRead& right) {
    return orderKey(left) == orderKey(right);
}

} // namespace

GuardWalk::GuardWalk(QList<PatrolRead> reads) : reads_(std::move(reads)) {
    // Binary search needs the order; the query delivers it, a caller may not.
    std::stable_sort(reads_.begin(), reads_.end(), [](const PatrolRead& a, const PatrolRead& b) {
        return orderKey(a) < orderKey(b);
    });
}

std::optional<qsizetype> GuardWalk::find(const PatrolRead& read) const {
    const auto found = std::lower_bound(
        reads_.begin(), reads_.end(), read,
        [](const PatrolRead& a, const PatrolRead& b) { return orderKey(a) < orderKey(b); });
    if (found == reads_.end() || !sameRead(*found, read))
        return std::nullopt;
    return found - reads_.begin();
}

const PatrolRead* GuardWalk::next(qsizetype index) const {
    if (index + 1 >= reads_.size() || reads_[index + 1].KALEMNO != reads_[index].KALEMNO)
        return nullptr;
    // Points into reads_, so it lives no longer than this object.
    return &reads_[index + 1];
}

QString GuardWalk::guardAt(qsizetype index) const {
    const qint32 probe = reads_[index].KALEMNO;
    // Walks back past reads whose TIP is not 1 and ends at the first read of another probe.
    for (qsizetype i = index; i >= 0 && reads_[i].KALEMNO == probe; --i) {
        const PatrolRead& read = reads_[i];
        if (read.TIP != 1)
            continue;
        return read.hasName ? read.AD : QStringLiteral("Bulunamadı: %1").arg(read.SICIL);
    }
    return {};
}
