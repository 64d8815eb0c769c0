/*
 * Collects counts in two maps keyed by Sicil, which add() updates and which checkpoints() and
 * guards() copy out in sorted order. Counts build up over calls, so passing the same patrols twice
 * counts them twice.
 */
#include "PatrolTally.h"

#include "audit/AuditRead.h"
#include "audit/TourAudit.h"

#include <algorithm>

namespace {

// A position in the list HataMetinleri() returns, so it must change whenever that list is
// reordered.
constexpr std::size_t OutOfOrderError = 5; // "- Sıra Hatası" in the audit's error texts

template <typename Item, typename Key>
std::vector<Item> sortedValues(const std::map<qint32, Item>& items, Key key) {
    std::vector<Item> values;
    values.reserve(items.size());
    for (const auto& entry : items)
        values.push_back(entry.second);
    // The map yields ascending keys and the stable sort keeps that order among equals. Pairs
    // compare by their first number, so (3, 1) comes before (2, 9).
    std::stable_sort(values.begin(), values.end(),
                     [&key](const Item& a, const Item& b) { return key(a) > key(b); });
    return values;
}

} // namespace

void PatrolTally::add(const std::vector<_BekciKayit>& patrols) {
    for (const _BekciKayit& patrol : patrols) {
        // A patrol that did not start counts for no guard, but its records are still tallied
        // below.
        if (patrol.Basladi) {
            GuardCompliance& guard = guards_[patrol.Sicil];
            guard.sicil = patrol.Sicil;
            guard.name = patrol.Isim;
            ++guard.patrols;
            guard.faulty += patrol.Hatali ? 1 : 0;
        }
        for (const _Kayit& record : patrol.Kayitlar)
            addRecord(record);
    }
}

void PatrolTally::addRecord(const _Kayit& record) {
    if (record.Cins != ReadTip::Checkpoint)
        return;
    const bool unchecked = !record.Okundu;
    const bool outOfOrder = record.Hatalar.contains(TourAudit::HataMetinleri().at(OutOfOrderError));
    // Points without either fault get no entry, so checkpoints() lists faulty ones only. A record
    // with both faults raises both counts.
    if (!unchecked && !outOfOrder)
        return;
    CheckpointCompliance& point = checkpoints_[record.Sicil];
    point.sicil = record.Sicil;
    point.name = record.Nokta;
    point.unchecked += unchecked ? 1 : 0;
    point.outOfOrder += outOfOrder ? 1 : 0;
}

std::vector<CheckpointCompliance> PatrolTally::checkpoints() const {
    return sortedValues(checkpoints_, [](const CheckpointCompliance& point) {
        return std::pair(point.unchecked, point.outOfOrder);
    });
}

std::vector<GuardCompliance> PatrolTally::guards() const {
    return sortedValues(guards_, [](const GuardCompliance& guard) {
        return std::pair(guard.faulty, guard.patrols);
    });
}
