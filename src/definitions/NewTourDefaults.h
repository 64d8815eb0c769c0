#pragma once

class Dataset;

// The numbering and the values of a new tour. The number last handed out
// (LastTurNo) is taken from the tours when their dataset opens and then
// advances with every new tour, also one that is cancelled afterwards: that
// number is used up, and the next new tour gets the following one.
class NewTourDefaults {
public:
    int LastTurNo() const { return LastTurNo_; }

    // `tours` (TUR by TURNO) has just opened: LastTurNo becomes the TURNO of its
    // last row (0 when it is empty); the tours are left on their first row.
    void TbTurAfterOpen(Dataset& tours);
    // `tours` has just started a new row: the next number, "Tur " and that
    // number, zero tolerances and durations, no checkpoints, any order.
    void TbTurAfterInsert(Dataset& tours);

private:
    int LastTurNo_ = 0;
};
