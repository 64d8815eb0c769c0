#pragma once

#include "ProbeFixture.h"

#include "definitions/DefinitionTable.h"
#include "definitions/StoredDefinitionTarget.h"

#include <QList>
#include <QPair>

#include <memory>

// The current definition as the tests steer it: a stored row, or (`unsaved`) a
// new row the operator has not saved; the moves the rules ask for are kept and
// followed.
class TestTarget : public StoredDefinitionTarget {
public:
    using StoredDefinitionTarget::StoredDefinitionTarget;

    bool isUnsavedRow() const override { return unsaved; }
    void showDefinition(int tip, int sicil) override {
        shown.append({tip, sicil});
        select(tip, sicil);
    }

    bool unsaved = false;
    QList<QPair<int, int>> shown;
};

// The operations tests' database (guard 1 with 0000A1000001, checkpoint 7 with
// 0000a1000002, event code 2, vehicle 3) and the USB probe simulator, with
// the definitions' table and a target over it.
class DefinitionsTest : public ProbeOperationsTest {
protected:
    // A guard and a checkpoint that share SICIL 5; the guard carries SharedSicilTom.
    static constexpr quint32 SharedSicilTom = 0xB5000005;
    // A checkpoint without a TOM.
    static constexpr int FreeCheckpoint = 9;

    void SetUp() override;

    // The USB probe with `touched` in its touched-TOM buffer; fails the test
    // when it does not come up.
    void startUsb(const QList<quint32>& touched, const QJsonObject& more = {});
    // The operator touching `toms` with the probe: appended to its buffer.
    void touch(const QList<quint32>& toms);
    // Writes the touched-TOM pointer, as a damaged probe might hold it.
    void setTouchedPointer(quint8 pointer);
    // The TOMID stored for (`tip`, `sicil`) as another client sees it: only
    // what was committed.
    QString committedTomId(int tip, int sicil) const;
    // Makes every change of TANIMLAR fail on the server from now on.
    void refuseDefinitionChanges();

    DefinitionTable& table() { return *table_; }
    TestTarget& target() { return *target_; }

private:
    // Made once the data module is.
    std::unique_ptr<DefinitionTable> table_;
    std::unique_ptr<TestTarget> target_;
};
