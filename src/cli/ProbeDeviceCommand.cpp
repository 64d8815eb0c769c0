/*
 * Checks the words of a probe command line, then carries out the one action they name. run()
 * judges the number of words and the options first, before a link is opened; the date of set-clock
 * and the number of set-number are parsed later, with the link already open. scan, teach and
 * tom-list go to helpers that manage their own port or link. The remaining actions share one
 * ProbeLinkOpener that lives until run() returns, and the ones ProbeRun handles gather their
 * answer in a JSON object for PrintProbeFields. Refusals go to context.err with UsageExitCode,
 * while an exchange that fails gives 1.
 */
#include "ProbeDeviceCommand.h"

#include "CliDateTime.h"
#include "ProbeInfoAction.h"
#include "ProbeLinkOpener.h"
#include "ProbeNumberAction.h"
#include "ProbeOutput.h"
#include "ProbeScanAction.h"
#include "ProbeTeachAction.h"
#include "ProbeTomListAction.h"
#include "TerminalPrompt.h"
#include "core/Clock.h"
#include "core/Windows1254Codec.h"
#include "device/ProbeCommand.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"
#include "device/SerialProbeExchange.h"
#include "operations/ProbeClockReading.h"
#include "operations/ProbeClockSetting.h"

#include <QJsonObject>

namespace {

// Whether the action and its values can be carried out; the Turkish reason when not.
QString actionProblem(const QString& action, const QStringList& values) {
    // A name accepted here also needs its own branch in ProbeDeviceCommand::run(), because
    // whatever matches no branch there is run as version.
    static const QStringList takesNothing = {"status", "clock", "number", "version",
                                             "info",   "scan",  "teach",  "tom-list"};
    if (takesNothing.contains(action))
        return values.isEmpty() ? QString()
                                : QStringLiteral("%1 bağımsız değişken almaz.").arg(action);
    // Only the count is judged here; setClock() parses the date itself. Date and time have to
    // arrive as one quoted word: typed unquoted they make two values, and size() <= 1 refuses
    // them.
    if (action == QLatin1String("set-clock"))
        return values.size() <= 1 ? QString() : QStringLiteral("set-clock en çok bir tarih alır.");
    // run() takes values.first() for this action without looking again, so exactly one value has
    // to be ensured here.
    if (action == QLatin1String("set-number"))
        return values.size() == 1 ? QString() : QStringLiteral("set-number bir numara ister.");
    // A command line without an action ends here too: the action is then empty and the message
    // shows ''.
    return QStringLiteral("Bilinmeyen işlem: '%1' (status, clock, set-clock, number, "
                          "set-number, version, info, scan, teach, tom-list).")
        .arg(action);
}

// The actions done over a link that is already open. It keeps references only, so the context, the
// prompt and the link must outlive it. serial_ is null when the link is USB, and version() relies
// on that to tell the two apart.
class ProbeRun {
public:
    ProbeRun(CliContext& context, OperatorPrompt& prompt, ProbeExchange& link,
             SerialProbeExchange* serial)
        : context_(context), prompt_(prompt), link_(link), serial_(serial) {}

    int status() {
        const ProbeResult<ProbeStatus> read = ReadProbeStatus(link_, prompt_);
        if (!read.ok())
            return 1;
        const ProbeStatus& status = read.value;
        // QJsonValue takes whole numbers as int or qint64, so the casts name the wide one: a large
        // unsigned value then neither turns negative nor leaves the overload ambiguous.
        QJsonObject fields{
            {"touchedTomPointer", status.touchedTomPointer},
            {"counter", qint64(status.counter)},
            {"writePointer", qint64(status.writePointer)},
            {"readPointer", qint64(status.readPointer)},
            {"recordAreaEnd", qint64(status.recordAreaEnd)},
            {"tomListEnd", qint64(status.tomListEnd)},
            {"recordAreaStart", qint64(status.recordAreaStart)},
            {"probeNumber", status.probeNumber},
            {"serialNumber", qint64(status.serialNumber)},
            {"unreadRecords", qint64(CountUnreadRecords(status))},
        };
        // On a serial link the two battery keys are absent, not null, so a reader of the JSON has
        // to test for them.
        if (link_.kind() == ProbeKind::Usb) {
            fields.insert(QStringLiteral("batteryMillivolts"), status.batteryMilliVolts);
            fields.insert(QStringLiteral("batteryLevel"), status.batteryLevel());
        }
        return print(fields);
    }

    // Logged as the clock window logs it.
    int clock() {
        // The log folder comes before the exchange: if it cannot be opened, the probe is not asked
        // at all, since the reading could not be logged.
        if (!openLogFolder(context_))
            return 1;
        const ProbeClockReadingResult read = ProbeClockReading(prompt_).run(link_);
        if (!read.succeeded())
            return 1;
        return print({{"clock", read.text}});
    }

    int setClock(const QStringList& values) {
        // Without a value the computer's present time is used; a typed date replaces it below. A
        // date that does not parse returns before the log folder is opened or anything is sent.
        QDateTime moment = appClock().now();
        if (!values.isEmpty()) {
            const std::optional<QDateTime> typed = CliDateTime::parse(values.first(), true);
            if (!typed) {
                context_.err << "Geçersiz tarih: '" << values.first() << "' ("
                             << CliDateTime::fullShape() << " bekleniyor)." << Qt::endl;
                return UsageExitCode;
            }
            moment = *typed;
        }
        if (!openLogFolder(context_))
            return 1;
        // Logged as the clock window logs it, and read back: what is printed is
        // the time the probe now tells.
        const ProbeClockSettingResult set = ProbeClockSetting(prompt_).run(link_, moment);
        // A moment the operation refuses counts as a wrong argument, not as a failed exchange,
        // hence the usage code and not 1.
        if (set.outcome == ProbeClockSettingOutcome::Refused)
            return UsageExitCode;
        // readBack is optional and has to be tested before it is read. Exit code 1 therefore also
        // covers a setting whose reading back is absent or failed, so it does not prove that the
        // clock was left unchanged.
        if (!set.readBack || !set.readBack->succeeded())
            return 1;
        return print({{"clock", set.readBack->text}});
    }

    int number() {
        QJsonObject fields;
        // `fields` is filled only when the code is 0. Any other code is passed on unprinted, which
        // keeps 1 and the usage code apart for the caller.
        const int exitCode = ProbeNumberAction(context_, link_).read(fields);
        return exitCode == 0 ? print(fields) : exitCode;
    }

    int setNumber(const QString& text) {
        QJsonObject fields;
        const int exitCode = ProbeNumberAction(context_, link_).set(text, fields);
        return exitCode == 0 ? print(fields) : exitCode;
    }

    // The serial probe's firmware generation is checked first, as the serial
    // operations do; then the identification is read and shown on either link.
    int version() {
        // On USB serial_ is null and the check is skipped. On serial anything but 1 is a failure,
        // and the identification is then not requested.
        if (serial_ && serial_->checkVersion() != 1)
            return 1;
        QByteArray answer;
        // Bytes 0 and 1 are the version numbers and bytes 2 to 25 the text, so 26 bytes are the
        // least that the reads below can do with; a shorter answer is refused even if the exchange
        // itself succeeded.
        if (link_.exchange(ProbeCommand::ReadVersion, 0, 32, {}, &answer) != 1 ||
            answer.size() < 26)
            return 1;
        const QByteArray text = answer.mid(2, 24);
        // The text stops at its first NUL. With a NUL at index 5 the first 5 bytes are decoded;
        // when all 24 bytes are used indexOf() gives -1 and the whole field is taken.
        const qsizetype end = text.indexOf('\0');
        // char may be signed, so each byte passes through quint8: a byte of 200 would otherwise
        // print as -56.
        return print({{"minor", quint8(answer[0])},
                      {"major", quint8(answer[1])},
                      {"text", Windows1254Codec::decode(end < 0 ? text : text.left(end))}});
    }

private:
    int print(const QJsonObject& fields) { return PrintProbeFields(context_, fields); }

    CliContext& context_;
    OperatorPrompt& prompt_;
    ProbeExchange& link_;
    SerialProbeExchange* serial_;
};

} // namespace

QString ProbeDeviceCommand::summary() const {
    return QStringLiteral(
        "status|clock|set-clock [gg.aa.yyyy ss:dd:ss]|number|set-number N|version|info|scan|teach|"
        "tom-list: "
        "Vardelon ile tek işlem ([--usb] USB, --serial PORT seri yuva)");
}

QString ProbeDeviceCommand::synopsis() const {
    return QStringLiteral("[--json] probe status|clock|set-clock [gg.aa.yyyy ss:dd:ss]|number|"
                          "set-number N|version|info|teach|tom-list [--usb | --serial PORT] | "
                          "probe tom-list [--usb | --serial PORT] --format BİÇİM -o DOSYA | "
                          "probe scan");
}

// The parser gets both sets for every action, so it lets --format and -o through with status or
// clock as well; run() turns those down afterwards through ProbeTomListAction::refusal().
QList<QCommandLineOption> ProbeDeviceCommand::options() const {
    return ProbeLinkOpener::options() + ProbeTomListAction::options();
}

QList<QPair<QString, QString>> ProbeDeviceCommand::words() const {
    return {
        {QStringLiteral("status"),
         QStringLiteral("durum bloğunu ve okunmamış kayıt sayısını yazar")},
        {QStringLiteral("clock"), QStringLiteral("Vardelon'in saatini yazar")},
        {QStringLiteral("set-clock [gg.aa.yyyy ss:dd:ss]"),
         QStringLiteral("Vardelon'in saatini verilen ana, verilmezse bilgisayarın saatine kurar")},
        {QStringLiteral("number"), QStringLiteral("Vardelon numarasını yazar")},
        {QStringLiteral("set-number N"),
         QStringLiteral("Vardelon numarasını N yapar (0 ile 32767 arası)")},
        {QStringLiteral("version"), QStringLiteral("Vardelon'in sürümünü yazar")},
        {QStringLiteral("info"),
         QStringLiteral("Vardelon Bilgisi satırlarını yazar (kayıt sayısı, numara, seri "
                        "numarası, USB'de pil)")},
        {QStringLiteral("scan"),
         QStringLiteral("Vardelon'in yuvasının bağlı olduğu seri portu arar, bulursa ayarlara "
                        "ComPort olarak yazar")},
        {QStringLiteral("teach"),
         QStringLiteral("TOM'u olan tanımları Vardelon'in TOM listesine yazar (TOM Öğret)")},
        {QStringLiteral("tom-list"),
         QStringLiteral("Vardelon'in TOM listesini okur, tanımlarla eşleştirip LISTE tablosuna "
                        "yazar ve rapor sırasıyla yazar (TOM Listesi); --format ile -o verilirse "
                        "raporu o biçimde dosyaya yazar")},
    };
}

QString ProbeDeviceCommand::refusal(const ArgumentProblem& problem,
                                    const QStringList& arguments) const {
    if (problem.kind == ArgumentProblem::Kind::MissingValue)
        return ProbeLinkOpener::missingPort();
    return CliCommand::refusal(problem, arguments);
}

int ProbeDeviceCommand::run(CliContext& context, const VerbArguments& arguments) {
    // value(0) and mid(1) accept a list that is too short and give an empty text and an empty
    // list, so a bare `probe` reaches actionProblem() without an index error.
    const QStringList words = arguments.words();
    const QString action = words.value(0);
    const QStringList values = words.mid(1);
    const QString problem = actionProblem(action, values);
    if (!problem.isEmpty()) {
        context.err << problem << Qt::endl;
        return UsageExitCode;
    }
    // Asked for every action, not just tom-list, because this call is also what refuses the report
    // options given with another action.
    if (const QString refused = ProbeTomListAction::refusal(action, arguments);
        !refused.isEmpty()) {
        context.err << refused << Qt::endl;
        return UsageExitCode;
    }
    if (action == QLatin1String("scan")) {
        const QString refused = ProbeScanAction::refusal(arguments);
        if (!refused.isEmpty()) {
            context.err << refused << Qt::endl;
            return UsageExitCode;
        }
        return ProbeScanAction::run(context);
    }
    // teach and tom-list open their link through ProbeDatabaseRun, so they have to leave before
    // the opener below claims the same port or probe.
    if (action == QLatin1String("teach"))
        return ProbeTeachAction::run(context, ProbeLinkOpener::serialPort(arguments));
    if (action == QLatin1String("tom-list"))
        return ProbeTomListAction::run(context, ProbeLinkOpener::serialPort(arguments), arguments);
    // Declared before the opener, which keeps a reference to it: locals are destroyed in reverse
    // order, so the prompt is still there while the link closes.
    TerminalPrompt prompt(context.assumeYes);
    ProbeLinkOpener open(ProbeLinkOpener::serialPort(arguments), prompt);
    ProbeExchange* link = open.exchange();
    // exchange() has already told the operator why there is no link, so nothing is added here.
    if (!link)
        return 1;
    ProbeRun run(context, prompt, *link, open.serial());
    if (action == QLatin1String("status"))
        return run.status();
    if (action == QLatin1String("clock"))
        return run.clock();
    if (action == QLatin1String("set-clock"))
        return run.setClock(values);
    if (action == QLatin1String("number"))
        return run.number();
    if (action == QLatin1String("set-number"))
        return run.setNumber(values.first());
    if (action == QLatin1String("info"))
        return ProbeInfoAction::run(context, prompt, *link);
    // Every other name that actionProblem() accepts has returned by now, which leaves only
    // version.
    return run.version();
}
