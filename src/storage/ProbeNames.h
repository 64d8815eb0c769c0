#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The names the operator gave the probes, rows of VARDELON by probe number (SNO).
class ProbeNames {
public:
    explicit ProbeNames(const QSqlDatabase& database) : database_(database) {}

    // The name of probe `number`, trimmed; nothing when VARDELON has no row for
    // it (SNO is a SMALLINT, so a larger number never has one). AppError with
    // the server's message when the table cannot be read.
    std::optional<QString> nameOf(quint16 number) const;

private:
    QSqlDatabase database_;
};
