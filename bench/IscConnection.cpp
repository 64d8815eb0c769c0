/*
 * Wraps the attach, transaction and error calls of the Firebird client API. The constructor
 * attaches, begin() and commit() bracket the work on the one shared transaction handle, and all
 * three hand their status vector to check(), which ends the process on an error. The destructor
 * rolls back whatever was left uncommitted, then detaches.
 */
#include "IscConnection.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace {

void appendItem(QByteArray& dpb, char item, const QByteArray& value) {
    dpb.append(item);
    // The length travels in a single byte, so a value may take at most 255 bytes of UTF-8.
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

} // namespace

IscConnection::IscConnection(const QString& path, const QString& user, const QString& password) {
    QByteArray dpb(1, static_cast<char>(isc_dpb_version1));
    appendItem(dpb, isc_dpb_user_name, user.toUtf8());
    appendItem(dpb, isc_dpb_password, password.toUtf8());
    appendItem(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    const QByteArray name = path.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_attach_database(status, 0, name.constData(), &database_, static_cast<short>(dpb.size()),
                        dpb.constData());
    check(status, "attach");
}

IscConnection::~IscConnection() {
    ISC_STATUS_ARRAY status{};
    // A successful commit sets the handle back to 0, so nonzero here means begin() without
    // commit().
    if (transaction_)
        isc_rollback_transaction(status, &transaction_);
    isc_detach_database(status, &database_);
}

void IscConnection::begin() {
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &transaction_, 1, &database_, 0, nullptr);
    check(status, "start transaction");
}

void IscConnection::commit() {
    ISC_STATUS_ARRAY status{};
    isc_commit_transaction(status, &transaction_);
    check(status, "commit");
}

void IscConnection::check(const ISC_STATUS* status, const char* what) {
    if (status[0] != 1 || status[1] == 0)
        return;
    std::fprintf(stderr, "Firebird client API, %s:\n", what);
    char line[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(line, sizeof line, &cursor) > 0)
        std::fprintf(stderr, "  %s\n", line);
    std::exit(1);
}
