#include "MainTransaction.h"

#include "TFrZData.h"
#include "core/AppError.h"

#include <QSqlDatabase>

MainTransaction::MainTransaction(TFrZData& data)
    : data_(data), autoCommitBefore_(data.mainAutoCommit()) {
    data_.commitMain();
}

MainTransaction::~MainTransaction() {
    if (!committed_)
        rollBack();
    try {
        if (autoCommitBefore_)
            data_.setMainAutoCommit(true);
    } catch (const AppError&) {
        // nothing of this writer is left to commit; the next statement reports a broken connection
    }
}

void MainTransaction::commit() {
    data_.commitMain();
    committed_ = true;
}

// A fresh transaction follows at once: the data module keeps one open on the
// main connection whenever auto-commit is off.
void MainTransaction::rollBack() {
    QSqlDatabase main = data_.ZCon();
    if (!main.isOpen())
        return;
    main.rollback();
    main.transaction();
}
