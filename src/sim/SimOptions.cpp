/*
 * Turns the command line into a SimOptions and lays it over a scenario that is already loaded. Two
 * tables tie option names to members through member pointers; addOptions() declares the options
 * from them and parse() fills the members through the same rows. Numbers are optionals, so that an
 * explicit 0 differs from an absent flag, and applyTo() overrides only what was given. Bad input
 * leaves parse() as an AppError.
 */
#include "sim/SimOptions.h"

#include "core/AppError.h"
#include "device/FirmwareConstants.h"
#include "sim/FaultInjector.h"
#include "sim/FirmwareModel.h"

#include <QCommandLineParser>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw AppError(message);
}

// A number option with inclusive bounds. The member it points to stays unset when the option is
// absent.
struct NumberOption {
    const char* name;
    int min;
    int max;
    std::optional<int> SimOptions::*field;
};

// A new row is declared and parsed without further code, but takes effect only once applyTo() or
// another reader uses the member, and helpText() must be extended by hand. The limit 86400000 is
// in milliseconds, one day.
const NumberOption NumberOptions[] = {
    {"sleep-after", 0, 86400000, &SimOptions::sleepAfterMs},
    {"noise", 0, 1000, &SimOptions::noiseBytes},
    {"bad-checksum-every", 0, 1000000, &SimOptions::badChecksumEvery},
    {"silent-after", 0, 1000000000, &SimOptions::silentAfter},
    {"unplug-after", 0, 1000000000, &SimOptions::unplugAfter},
    {"replug-after", 0, 86400000, &SimOptions::replugAfterMs},
    {"extra-packets", 0, 100, &SimOptions::extraPackets},
};

struct SwitchOption {
    const char* name;
    bool SimOptions::*field;
};

// The first three steer how the simulator runs and are not touched by applyTo(); the others become
// faults or version changes there.
const SwitchOption SwitchOptions[] = {
    {"pace", &SimOptions::pace},
    {"once", &SimOptions::once},
    {"touch-input", &SimOptions::touchInput},
    {"silent-wakeup", &SimOptions::silentWakeup},
    {"wrong-major", &SimOptions::wrongMajor},
    {"wrong-text", &SimOptions::wrongText},
    {"wrong-accept", &SimOptions::wrongAccept},
    {"wrong-ack", &SimOptions::wrongAcknowledgement},
};

// Text that is not a whole number and values too large for an int clear ok, so they get the same
// message as a value out of range. For "noise", 1000 is accepted and 1001 refused.
int numberValue(const QCommandLineParser& parser, const NumberOption& option) {
    const QString name = QLatin1String(option.name);
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < option.min || value > option.max)
        fail(QStringLiteral("--%1 için %2 ile %3 arasında bir tam sayı verilmeli.")
                 .arg(name)
                 .arg(option.min)
                 .arg(option.max));
    return value;
}

void addOptions(QCommandLineParser& parser) {
    // An option declared without a value name is a switch. The descriptions stay empty because the
    // help comes from helpText(), not from the parser.
    parser.addOption({QStringLiteral("serial"), QString()});
    parser.addOption({QStringLiteral("help"), QString()});
    for (const char* name : {"usb", "scenario", "link", "seed"})
        parser.addOption({QLatin1String(name), QString(), QStringLiteral("value")});
    for (const NumberOption& option : NumberOptions)
        parser.addOption({QLatin1String(option.name), QString(), QStringLiteral("value")});
    for (const SwitchOption& option : SwitchOptions)
        parser.addOption({QLatin1String(option.name), QString()});
}

void readMode(const QCommandLineParser& parser, SimOptions& options) {
    const bool serial = parser.isSet(QStringLiteral("serial"));
    const bool usb = parser.isSet(QStringLiteral("usb"));
    // Equal means both or neither was given, so one test covers both mistakes.
    if (serial == usb)
        fail(QStringLiteral("--serial ya da --usb YOL seçeneklerinden tam olarak biri verilmeli."));
    options.mode = serial ? SimOptions::Mode::Serial : SimOptions::Mode::Usb;
    options.usbPath = parser.value(QStringLiteral("usb"));
    // "--usb=" counts as set but carries an empty value, which would otherwise pass as a path.
    if (usb && options.usbPath.isEmpty())
        fail(QStringLiteral("--usb için bir soket yolu verilmeli."));
    if (usb && parser.isSet(QStringLiteral("link")))
        fail(QStringLiteral("--link yalnız --serial ile kullanılır."));
}

} // namespace

SimOptions SimOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    addOptions(parser);
    // The parser skips the first element as the program name, and `arguments` comes without one,
    // so a name is put in front; otherwise the first real option would be lost. parse() is used
    // rather than process(), which would print the error and exit the program itself.
    if (!parser.parse(QStringList{QStringLiteral("vardelon-probe-sim")} + arguments))
        fail(QStringLiteral("Geçersiz komut satırı: %1").arg(parser.errorText()));
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("Beklenmeyen değişken: %1").arg(parser.positionalArguments().first()));
    SimOptions options;
    // Handled before readMode(), so --help works without a mode. Unknown options and stray
    // arguments are still reported first, and the other members keep their defaults.
    if (parser.isSet(QStringLiteral("help"))) {
        options.help = true;
        return options;
    }
    readMode(parser, options);
    // An absent option yields an empty string, which stands for no scenario or no link.
    options.scenarioPath = parser.value(QStringLiteral("scenario"));
    options.linkPath = parser.value(QStringLiteral("link"));
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        // toUInt() refuses negative numbers and values above 4294967295. Without the flag the seed
        // stays 1, so runs repeat unless another is chosen.
        options.seed = parser.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok)
            fail(QStringLiteral("--seed için 0 ile 4294967295 arasında bir tam sayı verilmeli."));
    }
    // Skipping absent options keeps their optionals empty, which is what lets applyTo() leave the
    // scenario's values alone.
    for (const NumberOption& option : NumberOptions) {
        if (parser.isSet(QLatin1String(option.name)))
            options.*option.field = numberValue(parser, option);
    }
    for (const SwitchOption& option : SwitchOptions)
        options.*option.field = parser.isSet(QLatin1String(option.name));
    return options;
}

// Call it once per scenario: with wrongMajor set, a second call would raise the major version
// again.
void SimOptions::applyTo(SimScenario& scenario) const {
    SimFaults& faults = scenario.faults;
    // Tests whether the flag was given, not its value: --sleep-after 0 replaces the scenario's
    // time with 0, which means never sleeping. The fields that are optional in the scenario too
    // are assigned this way, so they stay unset when neither side names them.
    if (sleepAfterMs)
        scenario.sleepAfterMs = sleepAfterMs;
    // Replaces only the count of random bytes. Noise the scenario gives byte by byte stays, even
    // with --noise 0.
    faults.noiseBytes = noiseBytes.value_or(faults.noiseBytes);
    faults.badChecksumEvery = badChecksumEvery.value_or(faults.badChecksumEvery);
    if (silentAfter)
        faults.silentAfter = silentAfter;
    if (unplugAfter)
        faults.unplugAfter = unplugAfter;
    faults.replugAfterMs = replugAfterMs.value_or(faults.replugAfterMs);
    faults.extraPackets = extraPackets.value_or(faults.extraPackets);
    // A switch can only add a fault; leaving it out does not cancel one the scenario sets.
    faults.silentWakeup = faults.silentWakeup || silentWakeup;
    faults.wrongAcknowledgement = faults.wrongAcknowledgement || wrongAcknowledgement;
    // Starts from the firmware's own text, so an acceptance text given in the scenario is replaced
    // rather than altered.
    if (wrongAccept)
        faults.acceptText = FaultInjector::spoiled(QByteArray(
            reinterpret_cast<const char*>(Firmware::UsbAccept.data()), Firmware::UsbAccept.size()));
    const QByteArray identification = FirmwareModel::defaultIdentification();
    // Counts up from the scenario's major version if it has one, else from byte 1 of the default
    // identification. A 3 becomes 4, and 255 wraps to 0, which still differs.
    if (wrongMajor)
        scenario.version.major =
            quint8(scenario.version.major.value_or(quint8(identification.at(1))) + 1);
    // Spoils the scenario's text if it gives one, else the 24 bytes that follow the two version
    // bytes of the default identification.
    if (wrongText)
        scenario.version.text =
            FaultInjector::spoiled(scenario.version.text.value_or(identification.mid(2, 24)));
}

// Plain text that is not built from the tables or constants. The defaults it prints, 10000 for the
// sleep time and 1000 for the re-plug, must be changed by hand along with
// SerialProtocol::DefaultSleepAfterMs and SimFaults::replugAfterMs.
QString SimOptions::helpText() {
    return QStringLiteral(
        "Kullanım: vardelon-probe-sim --serial | --usb YOL [--scenario DOSYA] [seçenekler]\n"
        "\n"
        "Vardelon'un yazılımını taklit eder: seri Vardelon bir sözde uçbirimde, USB Vardelon\n"
        "bir Unix soketinde (SOCK_SEQPACKET) yanıt verir. İlk çıktı satırı uçbirimin ya da\n"
        "soketin yoludur; program SIGTERM ya da SIGINT ile düzgünce kapanır.\n"
        "\n"
        "Hat:\n"
        "  --serial                 seri Vardelon: sözde uçbirim açar, yolunu yazar\n"
        "  --link YOL               (seri) uçbirime YOL adında bir sembolik bağlantı kurar\n"
        "  --pace                   yanıtları hat hızında gönderir: seri 19200 baud, USB\n"
        "                           milisaniyede bir rapor (her iki yönde)\n"
        "  --sleep-after MS         (seri) MS ms boşta kalınca uyur, uyandırılmayı bekler\n"
        "                           (varsayılan 10000, 0: hiç uyumaz)\n"
        "  --usb YOL                USB Vardelon: YOL soketini dinler; bağlanmak takmak,\n"
        "                           bağlantıyı kapatmak çıkarmaktır\n"
        "  --once                   (USB) ilk bağlantı bitince programı bitirir\n"
        "  --scenario DOSYA         Vardelon'un içeriği ve hataları (JSON)\n"
        "  --seed N                 başlıkların, gürültünün ve sınamaların tohum değeri\n"
        "  --touch-input            standart girdinin her satırı Vardelon'la dokunulan bir\n"
        "                           TOM'dur: 8 onaltılık rakam ya da \"0000\" ile başlayan 12\n"
        "                           rakam; dokunulan TOM tamponuna eklenir, gösterge 4 ilerler.\n"
        "                           Her satıra bir çıktı satırı: \"TOM <TOMID> <gösterge>\"\n"
        "                           (alındı), \"DOLU <TOMID>\" (tampon dolu, dokunma\n"
        "                           kaybolur), \"HATA\" (TOM değil; nedeni standart hatada).\n"
        "                           Girdi bitince okuma durur, program çalışmayı sürdürür.\n"
        "\n"
        "Hatalar (senaryodakilerin yerine geçer):\n"
        "  --noise N                (seri) her yanıttan önce N rastgele bayt\n"
        "  --bad-checksum-every K   sağlama toplamı taşıyan her K. yanıtta yanlış toplam\n"
        "  --silent-after N         N komuttan sonra komutlara yanıt vermez\n"
        "  --silent-wakeup          (seri) uyandırmaya hiç yanıt vermez\n"
        "  --unplug-after N         (USB) N komutu yanıtladıktan sonra çıkarılır\n"
        "                           (0: el sıkışmadan hemen sonra); bir kez olur\n"
        "  --replug-after MS        (USB) çıkarıldıktan MS ms sonra yeniden takılır\n"
        "                           (varsayılan 1000)\n"
        "  --wrong-major            ana sürümü bir fazla bildirir\n"
        "  --wrong-text             tanıtım metninin son baytı farklıdır\n"
        "  --wrong-accept           (USB) kabul metninin son baytı farklıdır\n"
        "  --extra-packets N        (USB) her yanıttan sonra N fazla paket\n"
        "  --wrong-ack              (USB) onay paketi \"Komut OK\" değildir\n"
        "  --help                   bu metni gösterir\n"
        "\n"
        "Çıkış kodları: 0 düzgün bitiş, 1 hat açılamadı, 2 geçersiz komut satırı ya da\n"
        "senaryo.\n");
}
