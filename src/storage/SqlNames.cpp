/*
 * Decides whether a name goes into SQL text bare or double-quoted, and which spelling the system
 * tables hold for it.
 */
#include "SqlNames.h"

#include <QRegularExpression>

bool SqlNames::isPlainIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return plain.match(name).hasMatch();
}

QString SqlNames::quoted(const QString& exactName) {
    QString text = exactName;
    // Undoubled, a quote inside the name would end the identifier early: A"B becomes "A""B".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString SqlNames::tableIdentifier(const QString& name) {
    return isPlainIdentifier(name) ? name : quoted(name);
}

QString SqlNames::storedTableName(const QString& name) {
    return isPlainIdentifier(name) ? name.toUpper() : name;
}
