#pragma once

#include <QMetaObject>

class Dataset;

// The checkpoints of the current tour (TUR1, by SIRA), kept at exactly the
// tour's NMAX rows. A new row, whether the sizing adds it or the operator
// inserts it in the grid, gets the next position after the largest one the
// tour has (never a position that exists, also after a gap such as 1, 2, 5),
// no point (0, "YOK") and zero limits; the operator's insert is cancelled when
// the list already holds NMAX rows.
class CheckpointList {
public:
    // `points` is the detail of `tours`; both outlive this object.
    CheckpointList(Dataset& tours, Dataset& points);
    ~CheckpointList();
    CheckpointList(const CheckpointList&) = delete;
    CheckpointList& operator=(const CheckpointList&) = delete;

    // Sizes the list to the current tour's NMAX: the tour is saved first when it
    // is being edited; surplus rows go from the last (highest positions first),
    // missing rows are appended and saved. An NMAX outside 0..32767 is an
    // AppError and nothing changes (the tour stays in edit); so is a failing save.
    void resize();
    // The position a new row gets: one after the largest position of the saved
    // rows, 1 for an empty list.
    static int nextPosition(const Dataset& points);

private:
    void TbNoktaAfterInsert();
    int pointCount() const;

    Dataset& tours_;
    Dataset& points_;
    QMetaObject::Connection afterInsert_;
};
