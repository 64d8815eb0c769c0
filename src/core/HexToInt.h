#pragma once

#include <QString>

// The 32-bit value of a text of hexadecimal digits, letters in either case: the
// way a TOMID ("0000" + eight digits) turns back into the TOM's number. The sum
// is kept in 32 bits and wraps, so only the last eight digits count and a value
// of 80000000 or more comes out negative ("FFFFFFFF" gives -1). The empty text
// gives 0. A character that is neither a hexadecimal letter nor a decimal digit
// raises AppError naming the text.
qint32 HexToInt(const QString& text);
