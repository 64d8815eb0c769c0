#pragma once

#include <QString>
#include <QtGlobal>

// The TOMID of a TOM value: "0000" followed by the value as eight upper-case
// hexadecimal digits, the key by which definitions find their TOM. HexToInt
// (core/HexToInt.h) turns the text back into the value.
QString FormatTomId(quint32 value);
