// vardelon-icons: writes the program's icon, drawn by VardelonLogo, as
// FOLDER/NxN/apps/vardelon.png for each size N given, the layout of an icon
// theme, so that the package installs the pictures the program itself draws.
//   vardelon-icons FOLDER 16 32 48 ...
#include "ui/components/VardelonLogo.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int LargestSide = 1024;

int writeIcon(const QString& folder, int side, QTextStream& err) {
    const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
    const QString file = sizeFolder + QStringLiteral("/vardelon.png");
    if (!QDir().mkpath(sizeFolder) || !VardelonLogo::icon(side).save(file, "PNG")) {
        err << "Simge yazılamadı: " << file << '\n';
        return ExitFailed;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawn without a display, as the build runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        err << "Kullanım: vardelon-icons KLASÖR BOYUT...\n";
        return ExitUsage;
    }
    for (const QString& text : arguments.mid(1)) {
        bool ok = false;
        const int side = text.toInt(&ok);
        if (!ok || side < 1 || side > LargestSide) {
            err << "Geçersiz simge boyutu: " << text << '\n';
            return ExitUsage;
        }
        if (const int result = writeIcon(arguments.first(), side, err); result != 0)
            return result;
    }
    return 0;
}
