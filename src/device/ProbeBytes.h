#pragma once

#include <QByteArray>
#include <QtGlobal>

// Little-endian values of 1 to 4 bytes inside the probe's memories, answers and
// frames. Bytes beyond the end of a block read as 0, so a short block never makes
// a read run past its buffer.
namespace ProbeBytes {

quint32 readLittleEndian(const QByteArray& block, int offset, int width);
// Writes the low `width` bytes of `value` at `offset`, growing `block` with zeros
// when it is too short.
void writeLittleEndian(QByteArray& block, int offset, int width, quint32 value);
// The low `width` bytes of `value`, least significant first.
QByteArray littleEndian(quint32 value, int width);

} // namespace ProbeBytes
