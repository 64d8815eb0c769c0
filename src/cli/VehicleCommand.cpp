/*
 * Offers the vehicle actions under one verb and passes the work to the chosen one. The table in
 * actions() serves both the choice of an action and the words shown for help. take() puts the
 * chosen action in action_ and lets it read its arguments, and runOn() runs that same object, so
 * runOn() may be called only after a take() that found an action.
 */
#include "VehicleCommand.h"

#include "VehicleDeleteMovementAction.h"
#include "VehicleMovementsAction.h"
#include "VehicleSetMovementAction.h"

VehicleCommand::VehicleCommand() = default;
VehicleCommand::~VehicleCommand() = default;

const VerbActions<VehicleAction>& VehicleCommand::actions() {
    using Actions = VerbActions<VehicleAction>;
    // Built on the first call and kept until the program ends, which is why a reference to it can
    // be returned.
    static const Actions all({
        {QStringLiteral("movements NO [--year YYYY]"),
         QStringLiteral("aracın yıl içindeki hareketlerini zaman sırasıyla yazar: yön, şoför, "
                        "güzergah, Km. ve girişte çıkıştan bu yana gidilen yol"),
         Actions::make<VehicleMovementsAction>},
        {QStringLiteral("set-movement NO \"GG.AA.YYYY SS:DD:SS\" [--driver N] [--route N] "
                        "[--km N]"),
         QStringLiteral("o zamandaki harekete şoför, güzergah ve Km. yazar; hareket yoksa "
                        "ekler; yönler yeniden sıralanır"),
         Actions::make<VehicleSetMovementAction>},
        {QStringLiteral("delete-movement NO \"GG.AA.YYYY SS:DD:SS\" --yes"),
         QStringLiteral("o zamandaki hareketi siler; yönler yeniden sıralanır"),
         Actions::make<VehicleDeleteMovementAction>},
    });
    return all;
}

QString VehicleCommand::summary() const {
    return QStringLiteral("movements|set-movement|delete-movement: araç hareketleri "
                          "(vehicle --help ile ayrıntılar)");
}

QString VehicleCommand::synopsis() const {
    return QStringLiteral("[--json] [--yes] vehicle <işlem> NO [değerler] [seçenekler]");
}

// The options of all actions are declared together here, for the verb as a whole; which of them
// suit the chosen action is told by the callback in take().
QList<QCommandLineOption> VehicleCommand::options() const {
    return {{QStringLiteral("year"), QStringLiteral("hareketlerin yılı (varsayılan: bu yıl)"),
             QStringLiteral("YYYY")},
            {QStringLiteral("driver"), QStringLiteral("set-movement: şoför numarası"),
             QStringLiteral("N")},
            {QStringLiteral("route"), QStringLiteral("set-movement: güzergah numarası"),
             QStringLiteral("N")},
            {QStringLiteral("km"), QStringLiteral("set-movement: Km. (sayaç okuması)"),
             QStringLiteral("N")}};
}

QList<QPair<QString, QString>> VehicleCommand::words() const {
    return actions().words();
}

std::optional<int> VehicleCommand::take(CliContext& context, const VerbArguments& arguments) {
    // The callback adds year to the action's own option names because VehicleAction::take reads
    // that option itself. For set-movement the list is driver, route, km and year; for the other
    // two it is year alone.
    action_ =
        actions().choose(context, name(), summary(), arguments, [](const VehicleAction& action) {
            return action.optionNames() << QStringLiteral("year");
        });
    if (!action_)
        return UsageExitCode;
    // mid(1) drops the action's own word, so "movements 12" reaches the action as "12".
    return action_->take(context, arguments.words().mid(1), arguments);
}

int VehicleCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    return action_->run(context, data, prompt);
}
