/*
 * Lists, adds, renames and deletes probe definitions in the database. The work has two stages:
 * take() checks the command line and stores the action, the number and the name in members, then
 * runOn() acts on the database from those members alone. runOn() repeats no check, so it depends
 * on take() having accepted the line first. In the take functions an empty optional means go on,
 * and a value is the exit code to stop with.
 */
#include "ProbesCommand.h"

#include "IntegerArgument.h"
#include "JsonPrinter.h"
#include "definitions/ProbeDefinitions.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject json(const ProbeDefinition& row) {
    return {{"sno", row.number}, {"name", row.name}};
}

QString line(const ProbeDefinition& row) {
    // The number is right-aligned in 5 places to stand under "   No": 42 gives "   42  " and then
    // the name. The name goes in last, so a "%1" inside it is not taken for a place marker.
    return QStringLiteral("%1  %2\n").arg(row.number, 5).arg(row.name);
}

const QString Header = QStringLiteral("   No  İsim\n");

// The result: `object` with --json, otherwise `text`.
void print(CliContext& context, const QJsonObject& object, const QString& text) {
    if (context.json)
        JsonPrinter::print(context.out, object);
    else
        context.out << text;
}

void printList(CliContext& context, const QList<ProbeDefinition>& rows) {
    QJsonArray array;
    // Both forms are built in one pass and print() picks one. With no definitions the text is the
    // header alone and the JSON an empty array.
    QString text = Header;
    for (const ProbeDefinition& row : rows) {
        array.append(json(row));
        text += line(row);
    }
    print(context, {{"probes", array}}, text);
}

// A changed row: as it is now, or as it was before it was deleted.
void printChanged(CliContext& context, const QString& what, const ProbeDefinition& row,
                  bool deleted = false) {
    // The "deleted" key is there only for a deletion; a reader must not expect it as false after
    // add or set.
    QJsonObject object = json(row);
    if (deleted)
        object.insert(QStringLiteral("deleted"), true);
    print(context, object, what + Header + line(row));
}

} // namespace

QString ProbesCommand::summary() const {
    return QStringLiteral("list|add|set|delete: Vardelon tanımları (probes --help ile ayrıntılar)");
}

QString ProbesCommand::synopsis() const {
    return QStringLiteral("[--json] [--yes] probes list | add N [--name AD] | set N --name AD | "
                          "delete N --yes");
}

QList<QCommandLineOption> ProbesCommand::options() const {
    return {{QStringLiteral("name"),
             QStringLiteral("add, set: Vardelon'in adı (en fazla %1 harf)")
                 .arg(ProbeDefinitions::NameLength),
             QStringLiteral("AD")}};
}

QList<QPair<QString, QString>> ProbesCommand::words() const {
    return {
        {QStringLiteral("list"), QStringLiteral("tanımlı Vardelon'leri numara sırasıyla yazar")},
        {QStringLiteral("add N [--name AD]"),
         QStringLiteral("N numaralı Vardelon'i ekler (0 ile %1 arası)")
             .arg(ProbeDefinitions::LargestNumber)},
        {QStringLiteral("set N --name AD"),
         QStringLiteral("N numaralı Vardelon'in adını değiştirir")},
        {QStringLiteral("delete N --yes"), QStringLiteral("N numaralı Vardelon'in tanımını siler")},
    };
}

std::optional<int> ProbesCommand::take(CliContext& context, const VerbArguments& arguments) {
    const QStringList words = arguments.words();
    const QString word = words.value(0);
    // The switch in runOn() has to cover each action listed here.
    static const QList<QPair<QString, Action>> actions = {
        {QStringLiteral("list"), Action::List},
        {QStringLiteral("add"), Action::Add},
        {QStringLiteral("set"), Action::Set},
        {QStringLiteral("delete"), Action::Delete},
    };
    auto found = std::find_if(actions.begin(), actions.end(),
                              [&word](const auto& action) { return action.first == word; });
    if (found == actions.end()) {
        context.err << "Bilinmeyen işlem: '" << word << "' (list, add, set, delete)." << Qt::endl;
        return UsageExitCode;
    }
    action_ = found->second;
    // list is settled here and returns before the number is asked for, so number_ and name_ are
    // not set for it.
    if (action_ == Action::List) {
        if (words.size() > 1 || !arguments.options().isEmpty()) {
            context.err << "probes list bağımsız değişken ya da seçenek almaz." << Qt::endl;
            return UsageExitCode;
        }
        return std::nullopt;
    }
    if (const std::optional<int> refused = takeNumber(context, words))
        return refused;
    // Asked after the number, so `delete` with a bad number hears about the number first. The
    // refusal comes before runOn() can touch the database.
    if (action_ == Action::Delete && !context.assumeYes) {
        context.err << "Vardelon tanımı geri alınamaz biçimde silinir; silmek için --yes verin."
                    << Qt::endl;
        return UsageExitCode;
    }
    return takeName(context, arguments);
}

std::optional<int> ProbesCommand::takeNumber(CliContext& context, const QStringList& words) {
    // The action word and the number make 2. `add` alone counts 1 and `add 5 6` counts 3, and both
    // are refused, so words[1] below exists.
    if (words.size() != 2) {
        context.err << "probes " << words.value(0) << " bir Vardelon numarası ister." << Qt::endl;
        return UsageExitCode;
    }
    const std::optional<qint64> number =
        IntegerArgument::read(context, QStringLiteral("Vardelon numarası"), words[1]);
    if (!number)
        return UsageExitCode;
    number_ = *number;
    return std::nullopt;
}

std::optional<int> ProbesCommand::takeName(CliContext& context, const VerbArguments& arguments) {
    // The value is taken without looking at the option's name, which holds only while --name is
    // the command's single option. Given twice, the last one wins.
    for (const VerbArguments::Option& option : arguments.options())
        name_ = option.value;
    if (action_ == Action::Delete && name_) {
        context.err << "probes delete --name almaz." << Qt::endl;
        return UsageExitCode;
    }
    // runOn() dereferences name_ for set, so a missing name has to be stopped here. For add the
    // name may be absent.
    if (action_ == Action::Set && !name_) {
        context.err << "probes set yeni adı --name ile ister." << Qt::endl;
        return UsageExitCode;
    }
    return std::nullopt;
}

int ProbesCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt&) {
    ProbeDefinitions probes(data);
    switch (action_) {
    case Action::List:
        printList(context, probes.list());
        break;
    case Action::Add:
        printChanged(context, QStringLiteral("Eklendi:\n"),
                     probes.add(number_, name_.value_or(QString())));
        break;
    case Action::Set:
        printChanged(context, QStringLiteral("Değiştirildi:\n"), probes.rename(number_, *name_));
        break;
    case Action::Delete:
        // remove() hands back the deleted row, which is how it can still be printed once it is
        // gone.
        printChanged(context, QStringLiteral("Silindi:\n"), probes.remove(number_), true);
        break;
    }
    return 0;
}
