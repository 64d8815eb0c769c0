/*
 * Reports what opening the database has just created. The creating is asked for through the
 * missingDatabase() override, so by the time runOn() has its data object only the path and the
 * names of the new tables are left to print.
 */
#include "InitDbCommand.h"

#include "JsonPrinter.h"
#include "core/AppConfig.h"

#include <QJsonArray>
#include <QJsonObject>

QString InitDbCommand::summary() const {
    return QStringLiteral("veritabanını ve bu yılın tablolarını gerekirse oluşturur; yolunu ve "
                          "oluşturulan tabloları yazar");
}

QString InitDbCommand::synopsis() const {
    return QStringLiteral("[--json] [--yes] init-db");
}

QString InitDbCommand::refusal(const ArgumentProblem&, const QStringList& arguments) const {
    return refusesAll(arguments);
}

int InitDbCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt&) {
    const QString path = AppConfig.VeriTabani + MainDbName;
    const QStringList created = data.lastCreatedTables();
    if (context.json) {
        JsonPrinter::print(
            context.out,
            QJsonObject{{QStringLiteral("database"), path},
                        {QStringLiteral("databaseCreated"), data.lastCreatedDatabase()},
                        {QStringLiteral("createdTables"), QJsonArray::fromStringList(created)}});
        return 0;
    }
    // The path comes first, then one table per line; when no table was created the path stands
    // alone. Whether the database itself is new is told only in the JSON form.
    context.out << path << '\n';
    for (const QString& table : created)
        context.out << table << '\n';
    return 0;
}
