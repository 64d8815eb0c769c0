#pragma once

#include <QByteArray>
#include <QtGlobal>

// One memory of the simulated probe. Addresses outside it read as erased bytes
// and writes there are lost, as on a chip whose address lines do not reach that
// far; nothing the host sends can make the simulator touch bytes it does not own.
class ProbeMemory {
public:
    ProbeMemory(quint32 size, quint8 erased);

    quint32 size() const { return quint32(bytes_.size()); }
    QByteArray read(quint64 address, int length) const;
    void write(quint64 address, const QByteArray& bytes);

    quint32 readLittleEndian(quint64 address, int width) const;
    void writeLittleEndian(quint64 address, quint32 value, int width);

private:
    QByteArray bytes_;
    quint8 erased_;
};
