/*
 * Formats a TOM value as its twelve-character key: 0x1A2B gives "000000001A2B".
 */
#include "TomId.h"

QString FormatTomId(quint32 value) {
    return QStringLiteral("0000") + QStringLiteral("%1").arg(value, 8, 16, QChar(u'0')).toUpper();
}
