#pragma once

#include <QList>
#include <QString>
#include <optional>

class TFrZData;

// One row of VARDELON: the number stored in a probe and the name the operator
// gave it.
struct ProbeDefinition {
    int number = 0;
    QString name;

    bool operator==(const ProbeDefinition&) const = default;
};

// The probes' table VARDELON on the main connection, for vardelon-cli and the
// probe-number operations. SNO is a SMALLINT key and AD a VARCHAR(20), so a
// number outside 0..32767 and a name of more than 20 letters are refused here
// with a Turkish message (the driver would wrap the number silently). Every
// change is committed at once, as the operator's one act; every failure is an
// AppError.
class ProbeDefinitions {
public:
    static constexpr qint64 LargestNumber = 32767;
    static constexpr int NameLength = 20;

    explicit ProbeDefinitions(TFrZData& data);

    // Why `number` cannot be a probe number; empty when it can (0 to LargestNumber).
    static QString numberProblem(qint64 number);
    // Why `name` does not fit AD; empty when it does. A Turkish letter is one
    // letter: the database keeps them in one byte each.
    static QString nameProblem(const QString& name);

    // All rows by number.
    QList<ProbeDefinition> list() const;
    std::optional<ProbeDefinition> find(qint64 number) const;

    // Each returns the row as it is after the change (remove: as it was).
    // add refuses a number that has a row; rename and remove a number without one.
    ProbeDefinition add(qint64 number, const QString& name);
    ProbeDefinition rename(qint64 number, const QString& name);
    ProbeDefinition remove(qint64 number);

private:
    // The stored row of `number`; AppError when there is none.
    ProbeDefinition require(qint64 number) const;

    TFrZData& data_;
};
