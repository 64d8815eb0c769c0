/*
 * Collects device paths from Qt and from an environment variable, then replaces the caller's list
 * with them, sorted and without duplicates.
 */
#include "PortList.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace {

QStringList machinePorts() {
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.append(info.systemLocation());
    return paths;
}

QStringList extraPorts() {
    QStringList paths;
    const QString setting = qEnvironmentVariable("VARDELON_EXTRA_PORTS");
    for (const QString& entry : setting.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString path = entry.trimmed();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

bool portNameLess(const QString& a, const QString& b) {
    const int byLetters = a.compare(b, Qt::CaseInsensitive);
    // Paths that differ only in letter case need this second comparison for a fixed order; it also
    // brings equal paths together, as std::unique requires.
    return byLetters != 0 ? byLetters < 0 : a < b;
}

} // namespace

void ReplacePortList(const QStringList& found, QStringList& ports) {
    QStringList sorted = found;
    // Must precede the emptiness test: a list of nothing but empty strings counts as no port
    // found.
    sorted.removeAll(QString());
    if (sorted.isEmpty())
        return;
    std::sort(sorted.begin(), sorted.end(), portNameLess);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    ports = sorted;
}

void EnumComPorts(QStringList& ports) {
    ReplacePortList(machinePorts() + extraPorts(), ports);
}
