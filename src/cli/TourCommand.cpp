/*
 * Chooses one tour action by the command line and runs it on the main database. A single table of
 * actions serves both the help words and the choice. `take` creates the action and lets it read
 * its own words, and `runOn` later runs that same object, so `take` must have succeeded first.
 */
#include "TourCommand.h"

#include "TerminalPrompt.h"
#include "TourDeleteAction.h"
#include "TourListAction.h"
#include "TourSaveAction.h"
#include "TourShowAction.h"

TourCommand::TourCommand() = default;
TourCommand::~TourCommand() = default;

const VerbActions<TourAction>& TourCommand::actions() {
    using Actions = VerbActions<TourAction>;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Each entry pairs a usage text and a description with the function that makes the
    // action; an action added here is offered in the help and to the choice together.
    static const Actions all({
        {QStringLiteral("list"),
         QStringLiteral("turları numara sırasıyla yazar: ad, nokta sayısı, sıralı mı"),
         Actions::make<TourListAction>},
        {QStringLiteral("show N"),
         QStringLiteral("turu kurallarıyla, başlangıç saatleriyle (girildikleri sırayla) ve "
                        "kontrol noktalarıyla (sırayla, adlarıyla) yazar. --json anahtarları: "
                        "number (TURNO), name (AD), earlyStart (TBASMIN), lateStart (TBASMAX), "
                        "earlyEnd (TBITMIN), lateEnd (TBITMAX), shortestPatrol (TSUREMIN), "
                        "longestPatrol (TSUREMAX), fewestPoints (NMIN), pointCount (NMAX), "
                        "inOrder (SIRALI), startTimes (TUR2.SAAT), checkpoints: position (SIRA), "
                        "point (NOKTA), pointName, shortest (SURE1), longest (SURE2); saatler "
                        "\"ss:dd\", girilmemişse null"),
         Actions::make<TourShowAction>},
        {QStringLiteral("save DOSYA.json"),
         QStringLiteral("dosyadaki turu (show --json biçiminde) kaydeder ya da aynı numaralı "
                        "turun yerine koyar; tur penceresinin kurallarıyla, hepsini ya da "
                        "hiçbirini"),
         Actions::make<TourSaveAction>},
        {QStringLiteral("delete N --yes"),
         QStringLiteral("turu başlangıç saatleri ve kontrol noktalarıyla birlikte siler"),
         Actions::make<TourDeleteAction>},
    });
    return all;
}

QString TourCommand::summary() const {
    return QStringLiteral("list|show|save|delete: tur tanımları (tour --help ile ayrıntılar)");
}

QString TourCommand::synopsis() const {
    return QStringLiteral("[--json] [--yes] tour <işlem> [değerler]");
}

QList<QPair<QString, QString>> TourCommand::words() const {
    return actions().words();
}

std::optional<int> TourCommand::take(CliContext& context, const VerbArguments& arguments) {
    // The tour's actions read no options of their own.
    action_ = actions().choose(context, name(), summary(), arguments,
                               [](const TourAction&) { return QStringList(); });
    // Without an action there is nothing to dereference below, so the run ends here as a usage
    // error.
    if (!action_)
        return UsageExitCode;
    // The first word is the action's own name and is dropped: from `tour show 5` the action
    // receives just `5`, which is what the one-word check of `readTourNumber` expects.
    return action_->take(context, arguments.words().mid(1));
}

// The action speaks through a terminal of its own, so that its messages keep
// off stdout, which carries its result alone.
int TourCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt&) {
    // `--yes` reaches the action's questions through `context.assumeYes`; the prompt passed in is
    // left unused.
    TerminalPrompt terminal(context.assumeYes, true);
    return action_->run(context, data, terminal);
}
