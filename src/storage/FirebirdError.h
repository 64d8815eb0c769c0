#pragma once

#include "core/AppError.h"

// An error the engine reported to a call of the client library: the operator's
// text (what failed, then the server's message) and, for a caller that tells
// one error from another (an update conflict worth another attempt), the
// server's message on its own.
class FirebirdError : public AppError {
public:
    FirebirdError(const QString& message, const QString& serverText)
        : AppError(message), serverText_(serverText) {}
    const QString& serverText() const { return serverText_; }

private:
    QString serverText_;
};
