#include "InitDbCommand.h"

#include "TerminalPrompt.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int InitDbCommand::run(CliContext& context) {
    if (refusesArguments(context, "init-db"))
        return UsageExitCode;
    FirebirdEnvironment::prepare();
    TerminalPrompt prompt(context.assumeYes);
    TFrZData data;
    data.setPrompt(&prompt);
    try {
        data.OpenDatabases();
    } catch (const AppError& error) {
        context.err << error.message() << Qt::endl;
        return 1;
    }
    const QString path = AppConfig.VeriTabani + MainDbName;
    const QStringList created = data.lastCreatedTables();
    if (context.json) {
        QJsonObject object;
        object.insert(QStringLiteral("database"), path);
        object.insert(QStringLiteral("databaseCreated"), data.lastCreatedDatabase());
        object.insert(QStringLiteral("createdTables"), QJsonArray::fromStringList(created));
        context.out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return 0;
    }
    context.out << path << '\n';
    for (const QString& table : created)
        context.out << table << '\n';
    return 0;
}
