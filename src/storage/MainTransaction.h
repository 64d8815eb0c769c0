#pragma once

class TFrZData;

// The main connection's transaction around one bulk write: whatever the
// connection held before is committed first, so the transaction holds the
// writer's rows alone; commit() keeps them, and leaving without it (an error)
// rolls every one of them back. The connection's auto-commit setting is the
// same afterwards as before.
//
// A writer that works in a transaction of its own on the connection's
// attachment (BulkTransaction) frames it with this all the same: nothing of
// the program's own is left uncommitted for it to wait on, and commit(), after
// the bulk transaction's commit, starts the connection afresh on a snapshot
// that holds the new rows.
class MainTransaction {
public:
    explicit MainTransaction(TFrZData& data);
    ~MainTransaction();
    MainTransaction(const MainTransaction&) = delete;
    MainTransaction& operator=(const MainTransaction&) = delete;

    // AppError with the server's message when the rows cannot be committed; they
    // are rolled back then.
    void commit();

private:
    void rollBack();

    TFrZData& data_;
    bool autoCommitBefore_;
    bool committed_ = false;
};
