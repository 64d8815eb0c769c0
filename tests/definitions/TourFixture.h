#pragma once

#include "StorageFixture.h"

#include "definitions/TourDocument.h"
#include "storage/Dataset.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

// A tour as text, so that a failed comparison shows where it differs.
void PrintTo(const TourDocument& tour, std::ostream* out);

// A fresh database with the tour tables, the program's connection and one of
// the test's own that sees only what was committed.
class TourTest : public StorageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the program's connection and commits it.
    void exec(const QString& sql, const QVariantList& values = {});
    // A checkpoint (TIP 2) or another definition.
    void define(int tip, int sicil, const QString& name);
    // A tour row with NMAX `points`, nothing else set.
    void addTour(int turNo, const QString& name, int points = 0);
    // "TURNO:SIRA" of the committed TUR1 rows, "TURNO:SAAT" of TUR2, "TURNO" of
    // TUR: every row of the three tables as another client sees them.
    QStringList committedRows() const;

    // TUR by TURNO and its TUR1 rows by SIRA, both open.
    void openTourDatasets();
    std::unique_ptr<Dataset> tours;
    std::unique_ptr<Dataset> points;
    std::unique_ptr<SideConnection> side;
};
