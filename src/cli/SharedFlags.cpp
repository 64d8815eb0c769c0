/*
 * Separates the flags common to the verbs from the rest of the command line. The option objects
 * below serve both take(), which matches words against their names, and options(), which hands
 * them out, so a flag's spelling is kept in one place.
 */
#include "SharedFlags.h"

namespace {

const QCommandLineOption jsonFlag(QStringLiteral("json"),
                                  QStringLiteral("sonuçları JSON olarak yazar"));
const QCommandLineOption yesFlag(QStringLiteral("yes"),
                                 QStringLiteral("soruları 'Evet' ile yanıtlar"));
const QCommandLineOption helpFlag(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("bu yardımı gösterir"));

// "--json", "--help", "-h": a name of one letter takes one dash.
bool names(const QCommandLineOption& option, const QString& argument) {
    // The whole word has to match: "-h" and "--help" do, while "-json", "--h" and "--json=1" do
    // not and stay among the rest.
    for (const QString& name : option.names())
        if (argument == (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name)
            return true;
    return false;
}

} // namespace

SharedFlags SharedFlags::take(const QStringList& arguments) {
    SharedFlags flags;
    // The words left over keep their order, and repeating a flag changes nothing.
    for (const QString& argument : arguments) {
        if (names(jsonFlag, argument))
            flags.json = true;
        else if (names(yesFlag, argument))
            flags.assumeYes = true;
        else if (names(helpFlag, argument))
            flags.help = true;
        else
            flags.rest.append(argument);
    }
    return flags;
}

QList<QCommandLineOption> SharedFlags::options() {
    return {jsonFlag, yesFlag, helpFlag};
}
