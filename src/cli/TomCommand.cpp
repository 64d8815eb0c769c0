/*
 * Runs the `tom` verb by handing it to one of several actions. take() chooses the action from the
 * first word and lets it read the rest, prepare() opens the log folder if that action writes
 * entries, and runOn() does the work on the open database. The chosen action is kept in action_
 * between these calls, so the last two need a take() that succeeded.
 */
#include "TomCommand.h"

#include "DefinitionOptions.h"
#include "ProbeLinkOpener.h"
#include "StepProgressPrompt.h"
#include "TerminalPrompt.h"
#include "TomAddAction.h"
#include "TomAssignAction.h"
#include "TomCaptureAction.h"
#include "TomClearIdAction.h"
#include "TomDeleteAction.h"
#include "TomFindAction.h"
#include "TomImportAction.h"
#include "TomListAction.h"
#include "TomSearchAction.h"
#include "TomSetAction.h"
#include "TomTouchedAction.h"

TomCommand::TomCommand() = default;
TomCommand::~TomCommand() = default;

// The one table behind both the help words and the choice of an action, so a new action is added
// here. Its options must also be declared in options() and named by its own optionNames().
const VerbActions<TomAction>& TomCommand::actions() {
    using Actions = VerbActions<TomAction>;
    // Built on the first call and kept for the rest of the run, which is why a reference can be
    // returned.
    static const Actions all({
        {QStringLiteral("list [--type N]"),
         QStringLiteral("tanımları türe ve numaraya göre sıralı yazar; kayıt ve kayıtlı TOM "
                        "sayısıyla"),
         Actions::make<TomListAction>},
        {QStringLiteral("add [--type N] [--number N] [--name METİN] ..."),
         QStringLiteral("yeni tanım ekler; verilmeyen değerler tanım penceresindeki yeni "
                        "kaydınkiler"),
         Actions::make<TomAddAction>},
        {QStringLiteral("set TÜR NO [--type N] [--number N] [--name METİN] ..."),
         QStringLiteral("tanımın verilen değerlerini değiştirir"), Actions::make<TomSetAction>},
        {QStringLiteral("delete TÜR NO --yes"), QStringLiteral("tanımı siler"),
         Actions::make<TomDeleteAction>},
        {QStringLiteral("capture TÜR NO [--usb | --serial PORT] --yes"),
         QStringLiteral("Vardelon'e son okutulan TOM'u tanıma verir (Tanıt)"),
         Actions::make<TomCaptureAction>},
        {QStringLiteral("find [--usb | --serial PORT]"),
         QStringLiteral("Vardelon'e son okutulan TOM'un kimde kayıtlı olduğunu yazar (Bul)"),
         Actions::make<TomFindAction>},
        {QStringLiteral("touched [--usb | --serial PORT] [--clear]"),
         QStringLiteral("Vardelon'e okutulan TOM'ları sırayla yazar; --clear önce listeyi "
                        "boşaltır"),
         Actions::make<TomTouchedAction>},
        {QStringLiteral("assign TÜR NO TOMID [--yes]"),
         QStringLiteral("okunan bir TOM'u tanıma verir (Tom Tanıtma Sihirbazı)"),
         Actions::make<TomAssignAction>},
        {QStringLiteral("clear-id TÜR NO --yes"), QStringLiteral("tanımın TOM ID'sini siler"),
         Actions::make<TomClearIdAction>},
        {QStringLiteral("search METİN [--field ALAN]"),
         QStringLiteral("tanımları arar (Kayıt Arama; alan İsim, No, ID, Tür, Tel, Adres ya da "
                        "Açıklama; varsayılan İsim)"),
         Actions::make<TomSearchAction>},
        {QStringLiteral("import DOSYA.csv [--dry-run]"),
         QStringLiteral("CSV dosyasındaki tanımların hepsini kaydeder ya da hiçbirini; "
                        "--dry-run yalnız denetler"),
         Actions::make<TomImportAction>},
    });
    return all;
}

QString TomCommand::summary() const {
    return QStringLiteral("list|add|set|delete|capture|find|touched|assign|clear-id|search|"
                          "import: TOM tanımları (tom --help ile ayrıntılar)");
}

QString TomCommand::synopsis() const {
    return QStringLiteral("[--json] [--yes] tom <işlem> [değerler] [seçenekler]");
}

// The options of all the actions together, since they are declared for the verb as a whole. Which
// of them suit the action typed is settled in take(), through optionNames().
QList<QCommandLineOption> TomCommand::options() const {
    return DefinitionOptions::options() + ProbeLinkOpener::options() +
           QList<QCommandLineOption>{
               {QStringLiteral("clear"),
                QStringLiteral("touched: okunan TOM listesini önce boşaltır")},
               {QStringLiteral("field"), QStringLiteral("search: aranan alan"),
                QStringLiteral("ALAN")},
               {QStringLiteral("dry-run"),
                QStringLiteral("import: dosyayı denetler, hiçbir şey kaydetmez")}};
}

QList<QPair<QString, QString>> TomCommand::words() const {
    return actions().words();
}

std::optional<int> TomCommand::take(CliContext& context, const VerbArguments& arguments) {
    // The callback tells the choice which options the action reads, so that others can be refused.
    // No action means that the command line cannot be used.
    action_ = actions().choose(context, name(), summary(), arguments,
                               [](const TomAction& action) { return action.optionNames(); });
    if (!action_)
        return UsageExitCode;
    // The first word named the action and is dropped: of "assign 2 15 0000AB12CD34" the action
    // gets the last three words. Its exit code, if any, is passed on and ends the run.
    return action_->take(context, arguments.words().mid(1), arguments);
}

bool TomCommand::prepare(CliContext& context) {
    // An action that writes no log succeeds without touching the folder; for the others a folder
    // that cannot be opened stops the run.
    return !action_->writesLog() || openLogFolder(context);
}

// The action speaks through a terminal of its own: its messages keep off
// stdout, which carries its result alone, and the action may answer its own
// questions. The prompt given spoke for the databases' opening.
int TomCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt&) {
    // Either source of consent is enough: the --yes flag, or an action whose command line already
    // is the Yes. The second argument sends information messages to stderr.
    TerminalPrompt terminal(context.assumeYes || action_->answersItsQuestions(), true);
    // Holds a reference to the terminal, so the terminal is declared first and outlives it.
    // Progress is thinned here: "3 / 1000" followed by "4 / 1000" at the same 0 percent and under
    // the same step text prints one line.
    StepProgressPrompt prompt(terminal);
    return action_->run(context, data, prompt);
}
