/*
 * Collects a definition's fields from command line options and lays them over a record. take()
 * checks and stores what was given, and apply() then replaces just those fields. Each field is an
 * optional, which keeps "not given" apart from "given as empty text".
 */
#include "DefinitionOptions.h"

#include "DefinitionKey.h"
#include "IntegerArgument.h"

#include <QFileInfo>

QList<QCommandLineOption> DefinitionOptions::options() {
    return {
        {QStringLiteral("type"), QStringLiteral("türü (1 ile 4 arası)"), QStringLiteral("N")},
        {QStringLiteral("number"), QStringLiteral("numarası (No, SICIL)"), QStringLiteral("N")},
        {QStringLiteral("name"), QStringLiteral("ismi (en fazla 40 karakter)"),
         QStringLiteral("METİN")},
        {QStringLiteral("phone"), QStringLiteral("telefonu"), QStringLiteral("METİN")},
        {QStringLiteral("address"), QStringLiteral("adresi"), QStringLiteral("METİN")},
        {QStringLiteral("note"), QStringLiteral("açıklaması"), QStringLiteral("METİN")},
        {QStringLiteral("photo"), QStringLiteral("resim dosyası"), QStringLiteral("YOL")},
    };
}

// Derived from options() so that an option added there is listed here too, with every name it has.
QStringList DefinitionOptions::names() {
    QStringList names;
    for (const QCommandLineOption& option : options())
        names += option.names();
    return names;
}

std::optional<int> DefinitionOptions::take(CliContext& context, const VerbArguments& arguments) {
    // Values are stored as they are read, so a refusal midway leaves the earlier ones set; the
    // caller should end on the exit code and not go on to apply(). If an option occurs twice, the
    // later value wins.
    for (const VerbArguments::Option& option : arguments.options()) {
        const QString& name = option.name;
        std::optional<int> refused;
        if (name == QLatin1String("type") || name == QLatin1String("number"))
            refused = takeNumber(context, option);
        else if (name == QLatin1String("photo"))
            refused = takePhoto(context, option.value);
        else if (name == QLatin1String("name"))
            name_ = option.value;
        else if (name == QLatin1String("phone"))
            phone_ = option.value;
        else if (name == QLatin1String("address"))
            address_ = option.value;
        else if (name == QLatin1String("note"))
            note_ = option.value;
        if (refused)
            return refused;
    }
    return std::nullopt;
}

std::optional<int> DefinitionOptions::takeNumber(CliContext& context,
                                                 const VerbArguments::Option& option) {
    if (option.name == QLatin1String("type")) {
        tip_ = IntegerArgument::readInt(context, QStringLiteral("Tür"), option.value);
        return tip_ ? std::nullopt : std::optional<int>(UsageExitCode);
    }
    // The same check as for a number given as a word, so both ways of naming a definition refuse
    // the same values with the same exit codes.
    return DefinitionKey::readNumber(context, option.value, sicil_);
}

std::optional<int> DefinitionOptions::takePhoto(CliContext& context, const QString& path) {
    // An empty path asks for the picture to be removed. It must be handled before the file test,
    // which would refuse it, and it stores an empty text rather than leaving photo_ unset.
    if (path.isEmpty()) {
        photo_ = QString();
        return std::nullopt;
    }
    const QFileInfo file(path);
    // A directory is refused as well as a path that does not exist.
    if (!file.isFile()) {
        context.err << "Resim dosyası bulunamadı: " << path << Qt::endl;
        return 1;
    }
    // The full path keeps its meaning when the program is later started from another working
    // directory.
    photo_ = file.absoluteFilePath();
    return std::nullopt;
}

// An empty text still counts as a value: --note "" clears aciklama, while leaving --note out keeps
// what the record holds.
void DefinitionOptions::apply(DefinitionRecord& record) const {
    record.tip = tip_.value_or(record.tip);
    record.sicil = sicil_.value_or(record.sicil);
    record.ad = name_.value_or(record.ad);
    record.tel = phone_.value_or(record.tel);
    record.adres = address_.value_or(record.adres);
    record.aciklama = note_.value_or(record.aciklama);
    record.foto = photo_.value_or(record.foto);
}
