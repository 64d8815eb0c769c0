/*
 * Gives transactions a bounded lock wait by standing in for the library's isc_start_transaction.
 * Its variable arguments are gathered into an array, empty parameter blocks are replaced by our
 * own, and the array goes to isc_start_multiple.
 */
#include "FirebirdLockWait.h"

#include <cstdarg>
#include <ibase.h>
#include <vector>

namespace {

// One database of a transaction, as isc_start_multiple takes it.
struct TransactionDatabase {
    // The library reads these fields straight from memory, so their order and types must stay as
    // they are.
    isc_db_handle* database;
    int parametersLength;
    const char* parameters;
};

} // namespace

int FirebirdLockWait::seconds() {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(Variable, &ok);
    // Unset, "abc", 0 and 3601 all give 20.
    return ok && value >= 1 && value <= 3600 ? value : DefaultSeconds;
}

QByteArray FirebirdLockWait::transactionParameters() {
    QByteArray parameters;
    parameters.append(char(isc_tpb_version3));
    parameters.append(char(isc_tpb_write));
    parameters.append(char(isc_tpb_concurrency));
    parameters.append(char(isc_tpb_wait));
    parameters.append(char(isc_tpb_lock_timeout));
    const quint32 value = quint32(seconds());
    parameters.append(char(sizeof value));
    // Lowest byte first, after a length byte of 4: 300 seconds become 44, 1, 0, 0.
    for (unsigned shift = 0; shift < 32; shift += 8)
        parameters.append(char((value >> shift) & 0xFF));
    return parameters;
}

// The client library's own entry, replaced: see the header.
extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status,
                                                              isc_tr_handle* transaction,
                                                              short count, ...) {
    // Built at the first transaction and kept, so a later change of the variable has no effect and
    // the pointers handed on stay valid.
    static const QByteArray ours = FirebirdLockWait::transactionParameters();
    std::vector<TransactionDatabase> databases;
    va_list arguments;
    va_start(arguments, count);
    for (short i = 0; i < count; ++i) {
        TransactionDatabase database{};
        // The three reads must follow the caller's order and types, or each later argument is
        // misread.
        database.database = va_arg(arguments, isc_db_handle*);
        database.parametersLength = va_arg(arguments, int);
        database.parameters = va_arg(arguments, const char*);
        if (database.parametersLength == 0 || database.parameters == nullptr) {
            database.parametersLength = int(ours.size());
            database.parameters = ours.constData();
        }
        databases.push_back(database);
    }
    va_end(arguments);
    return isc_start_multiple(status, transaction, count, databases.data());
}
