#pragma once

#include <QStringList>

// The serial ports of the machine, as the texts the serial link opens them by:
// the full device paths ("/dev/ttyS0", "/dev/ttyUSB0") that QSerialPortInfo
// reports, plus the colon-separated device paths of VARDELON_EXTRA_PORTS (the
// simulator's pseudo-terminal, a symlink made by udev), which are listed even when
// QSerialPortInfo does not know them. Empty entries are skipped.
//
// The list is sorted alphabetically without regard to letter case ("/dev/ttyS10"
// sorts before "/dev/ttyS2", as "COM10" before "COM2" did) and holds every path
// once. When no port at all is found, `ports` is left unchanged.
void EnumComPorts(QStringList& ports);

// The sorting and replacing rule of EnumComPorts on a given set of found ports.
void ReplacePortList(const QStringList& found, QStringList& ports);
