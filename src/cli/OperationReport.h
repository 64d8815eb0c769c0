#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

struct CliContext;

// What a probe operation of the command line prints when it ends: one value per
// line with a Turkish label, or with --json one object of the same values under
// their keys.
class OperationReport {
public:
    OperationReport& add(const char* key, const QString& label, const QVariant& value);
    void print(CliContext& context) const;

private:
    struct Item {
        QString key;
        QString label;
        QVariant value;
    };
    QList<Item> items_;
};
