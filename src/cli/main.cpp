// vardelon-cli: the program's operations without windows, for scheduled runs
// (cron), scripts and checks.
#include "AuditCommand.h"
#include "ClearCommand.h"
#include "CliContext.h"
#include "ConfigCommand.h"
#include "DownloadCommand.h"
#include "InitDbCommand.h"
#include "LogCommand.h"
#include "ProbeDeviceCommand.h"
#include "QueryCommand.h"
#include "RecordsCommand.h"
#include "core/AppError.h"
#include "core/TurkishFormat.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Command {
    std::function<int(CliContext&)> run;
    const char* summary;
};

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("audit"),
         {AuditCommand::run, "--tour N --from, --to gg.aa.yyyy: tur denetimini yapar, sonucu her "
                             "zaman JSON olarak yazar ([--probe N] [--guards S,S] "
                             "[--variant audited|errors|unchecked])"}},
        {QStringLiteral("clear"),
         {ClearCommand::run, "--yes: Vardelon'deki kayıtları yedek dosyasına yazıp siler "
                             "([--usb] USB, --serial PORT seri yuva)"}},
        {QStringLiteral("config"),
         {ConfigCommand::run, "ayarları okur ve altı değeri KEY=değer satırları olarak yazar"}},
        {QStringLiteral("download"),
         {DownloadCommand::run,
          "Vardelon'deki devriye kayıtlarını bu yılın tablolarına aktarır, yedek dosyasını "
          "yazar ([--usb] USB, --serial PORT seri yuva; [--keep] silmez, [--clear] siler, "
          "yoksa ayarlardaki OtoSil)"}},
        {QStringLiteral("init-db"),
         {InitDbCommand::run, "veritabanını ve bu yılın tablolarını gerekirse oluşturur; yolunu ve "
                              "oluşturulan tabloları yazar"}},
        {QStringLiteral("log"),
         {LogCommand::run,
          "show: Vardelon'le yapılan işlemlerin listesini yazar (gün dosyalarından "
          "yeniden kurulur)"}},
        {QStringLiteral("probe"),
         {ProbeDeviceCommand::run,
          "status|clock|set-clock [gg.aa.yyyy ss:dd:ss]|number|set-number N|version: "
          "Vardelon ile tek işlem ([--usb] USB, --serial PORT seri yuva)"}},
        {QStringLiteral("query"),
         {QueryCommand::run, "--from, --to tarihli dönemin devriye kaydı sorgusunu yazar "
                             "([--probe N] tek kalem, [--rows] satırları JSON olarak)"}},
        {QStringLiteral("records"),
         {RecordsCommand::run, "kayıt günlüğü: import yedek dosyalarını okur, list listeler, "
                               "rebuild bu yılın tablosunun kopyasını kurar"}},
    };
    return table;
}

void printUsage(QTextStream& out) {
    out << "Kullanım: vardelon-cli [--json] [--yes] <komut> [seçenekler]\n\nKomutlar:\n";
    for (const auto& [name, command] : commands())
        out << "  " << name.leftJustified(10) << ' ' << QString::fromUtf8(command.summary) << '\n';
    out << "\nSeçenekler:\n"
           "  --json     sonuçları JSON olarak yazar\n"
           "  --yes      soruları 'Evet' ile yanıtlar\n"
           "  --help     bu yardımı gösterir\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ApplyTurkishFormatSettings();
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList rest;
    bool json = false;
    bool assumeYes = false;
    bool help = false;
    for (const QString& argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--json"))
            json = true;
        else if (argument == QLatin1String("--yes"))
            assumeYes = true;
        else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            help = true;
        else
            rest.append(argument);
    }
    if (help || rest.isEmpty()) {
        printUsage(help ? out : err);
        return help ? 0 : UsageExitCode;
    }
    const auto found = commands().find(rest.first());
    if (found == commands().end()) {
        err << "Bilinmeyen komut: " << rest.first() << '\n';
        printUsage(err);
        return UsageExitCode;
    }
    CliContext context{rest.mid(1), json, assumeYes, out, err};
    if (!readSettings(context))
        return 1;
    try {
        return found->second.run(context);
    } catch (const AppError& error) {
        err << error.message() << Qt::endl;
        return 1;
    }
}
