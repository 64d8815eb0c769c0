/*
 * Tests the pair in order and returns the first complaint; past the first test, both options are
 * present or both are absent.
 */
#include "FileOptionsProblem.h"

QString FileOptionsProblem::of(const Given& given, const QString& formatNames) {
    if (given.format != given.file)
        return QStringLiteral("--format ile -o birlikte verilmeli.");
    if (given.format && !given.formatKnown)
        return QStringLiteral("Bilinmeyen biçim; şunlardan biri verilmeli: %1.").arg(formatNames);
    if (given.file && given.fileEmpty)
        return QStringLiteral("-o için bir dosya adı gerekli.");
    return QString();
}
