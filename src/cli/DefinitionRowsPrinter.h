#pragma once

#include "definitions/DefinitionRecord.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct CliContext;

// How the tom actions show definitions: as JSON objects with the columns of
// TANIMLAR (SICIL as the whole number it is) and the kind's name TipStr, or as
// a table with a line per definition for a person to read.
class DefinitionRowsPrinter {
public:
    static QJsonObject json(const DefinitionRecord& record);
    // null for no definition.
    static QJsonValue json(const std::optional<DefinitionRecord>& record);
    static QJsonArray json(const QList<DefinitionRecord>& records);
    // A header line and a line per definition, the columns padded to their
    // widest text.
    static QString table(const QList<DefinitionRecord>& records);

    // The result of an action: `object` with --json, otherwise `text`.
    static void print(CliContext& context, const QJsonObject& object, const QString& text);
    // The result of an action about one definition: `object` with the
    // definition (or null) added under `key`, or the lines `before` and the
    // definition's table.
    static void printOne(CliContext& context, QJsonObject object, const QString& key,
                         const std::optional<DefinitionRecord>& record,
                         const QString& before = QString());
    // The result of a TOM step: the TOMID read or given and the definition
    // under `key` ("definition": the one that carries it now; "owner": the
    // one that carried it already).
    static void printTom(CliContext& context, const QString& tomId, const QString& key,
                         const std::optional<DefinitionRecord>& record);
};
