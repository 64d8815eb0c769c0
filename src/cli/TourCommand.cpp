#include "TourCommand.h"

#include "TerminalPrompt.h"
#include "TourDeleteAction.h"
#include "TourListAction.h"
#include "TourSaveAction.h"
#include "TourShowAction.h"

namespace {

template <typename T> std::unique_ptr<TourAction> make() {
    return std::make_unique<T>();
}

} // namespace

TourCommand::TourCommand() = default;
TourCommand::~TourCommand() = default;

const QList<TourCommand::Action>& TourCommand::actions() {
    static const QList<Action> all{
        {QStringLiteral("list"),
         QStringLiteral("turları numara sırasıyla yazar: ad, nokta sayısı, sıralı mı"),
         make<TourListAction>},
        {QStringLiteral("show N"),
         QStringLiteral("turu kurallarıyla, başlangıç saatleriyle (girildikleri sırayla) ve "
                        "kontrol noktalarıyla (sırayla, adlarıyla) yazar. --json anahtarları: "
                        "number (TURNO), name (AD), earlyStart (TBASMIN), lateStart (TBASMAX), "
                        "earlyEnd (TBITMIN), lateEnd (TBITMAX), shortestPatrol (TSUREMIN), "
                        "longestPatrol (TSUREMAX), fewestPoints (NMIN), pointCount (NMAX), "
                        "inOrder (SIRALI), startTimes (TUR2.SAAT), checkpoints: position (SIRA), "
                        "point (NOKTA), pointName, shortest (SURE1), longest (SURE2); saatler "
                        "\"ss:dd\", girilmemişse null"),
         make<TourShowAction>},
        {QStringLiteral("save DOSYA.json"),
         QStringLiteral("dosyadaki turu (show --json biçiminde) kaydeder ya da aynı numaralı "
                        "turun yerine koyar; tur penceresinin kurallarıyla, hepsini ya da "
                        "hiçbirini"),
         make<TourSaveAction>},
        {QStringLiteral("delete N --yes"),
         QStringLiteral("turu başlangıç saatleri ve kontrol noktalarıyla birlikte siler"),
         make<TourDeleteAction>},
    };
    return all;
}

QString TourCommand::summary() const {
    return QStringLiteral("list|show|save|delete: tur tanımları (tour --help ile ayrıntılar)");
}

QString TourCommand::synopsis() const {
    return QStringLiteral("[--json] [--yes] tour <işlem> [değerler]");
}

QList<QPair<QString, QString>> TourCommand::words() const {
    QList<QPair<QString, QString>> words;
    for (const Action& action : actions())
        words.append({action.usage, action.text});
    return words;
}

std::optional<int> TourCommand::take(CliContext& context, const VerbArguments& arguments) {
    const QStringList words = arguments.words();
    const QString name = words.value(0);
    for (const Action& action : actions())
        if (action.usage.section(u' ', 0, 0) == name)
            action_ = action.make();
    if (!action_) {
        context.err << "Bilinmeyen işlem: '" << name << "' (list, show, save, delete)." << Qt::endl;
        return UsageExitCode;
    }
    return action_->take(context, words.mid(1));
}

// The action speaks through a terminal of its own, so that its messages keep
// off stdout, which carries its result alone.
int TourCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt&) {
    TerminalPrompt terminal(context.assumeYes, true);
    return action_->run(context, data, terminal);
}
