#pragma once

class DatasetGrid;

// The keys that move through a list (Up, Down, Home, End, Page Up, Page Down),
// pressed in a search box above a grid, move the grid's current row instead of
// the box's cursor; a page is the rows the grid shows at once.
class DatasetRowKeys {
public:
    // Whether `key` is one of them (and is kept from the box); the current row
    // moved when the grid's dataset is open with rows.
    static bool move(DatasetGrid* grid, int key);

private:
    static int rowsPerPage(const DatasetGrid* grid);
};
