#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The list a tour's checkpoint is chosen from: "YOK" (SICIL 0, no point) and
// every checkpoint definition (TIP 2) with its number and its name of up to 50
// characters, by number. "YOK" is offered only while TANIMLAR holds a row.
class CheckpointChooser {
public:
    struct Choice {
        int sicil = 0;
        QString name;

        bool operator==(const Choice&) const = default;
    };

    static const QString NoPointName; // "YOK"

    // Columns SICIL and AD.
    static QString selectText();
    // The list, read on `database`; AppError with the server's message.
    static QList<Choice> choices(const QSqlDatabase& database);
};
