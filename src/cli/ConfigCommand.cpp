#include "ConfigCommand.h"

#include "core/AppConfig.h"
#include "core/AppPaths.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Keys and values in the order the program reads them, keys as in the file.
QList<QPair<QString, QString>> settingLines(const cnfg& config) {
    return {
        {QStringLiteral("ComPort"), config.ComPort},
        {QStringLiteral("FIRMA"), config.Firma},
        {QStringLiteral("KULLANICI"), config.Kullanici},
        {QStringLiteral("OtoSil"), QString::number(config.OtoSil)},
        {QStringLiteral("VeriTabani"), config.VeriTabani},
        {QStringLiteral("SecilenlerRapor"),
         config.SecilenlerRapor ? QStringLiteral("1") : QStringLiteral("0")},
    };
}

} // namespace

int ConfigCommand::run(CliContext& context) {
    if (refusesArguments(context, "config"))
        return UsageExitCode;
    const auto lines = settingLines(AppConfig);
    if (context.json) {
        QJsonObject object;
        object.insert(QStringLiteral("file"), AppPaths::iniFilePath());
        for (const auto& [key, value] : lines)
            object.insert(key, value);
        context.out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return 0;
    }
    for (const auto& [key, value] : lines)
        context.out << key << '=' << value << '\n';
    return 0;
}
