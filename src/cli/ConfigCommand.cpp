/*
 * Prints the values held in the global AppConfig, either as KEY=value lines or as a JSON object
 * that also names the settings file. It reads no settings itself, so AppConfig must be filled
 * before run().
 */
#include "ConfigCommand.h"

#include "JsonPrinter.h"
#include "core/AppConfig.h"
#include "core/AppPaths.h"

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

QString ConfigCommand::summary() const {
    return QStringLiteral("ayarları okur ve altı değeri KEY=değer satırları olarak yazar");
}

QString ConfigCommand::synopsis() const {
    return QStringLiteral("[--json] config");
}

// The particular parsing problem is ignored: the answer is built from the whole argument list,
// since this verb takes none.
QString ConfigCommand::refusal(const ArgumentProblem&, const QStringList& arguments) const {
    return refusesAll(arguments);
}

int ConfigCommand::run(CliContext& context, const VerbArguments&) {
    const auto lines = settingLines(AppConfig);
    if (context.json) {
        // QJsonObject keeps its keys sorted, so the order of settingLines() shows only in the text
        // output.
        QJsonObject object;
        object.insert(QStringLiteral("file"), AppPaths::iniFilePath());
        for (const auto& [key, value] : lines)
            object.insert(key, value);
        JsonPrinter::print(context.out, object);
        return 0;
    }
    for (const auto& [key, value] : lines)
        context.out << key << '=' << value << '\n';
    return 0;
}
