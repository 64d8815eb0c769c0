#pragma once

#include <QString>
#include <array>

// The display names of the definition kinds (TIP of TANIMLAR and of the patrol
// rows), indexed by TIP 0 to 4.
extern const std::array<QString, 5> TipNames;

// The name of a TIP value; "Geçersiz..." for a value outside the table (the
// patrol rows' 32 and 64 have no definition, hence no name either).
QString TipName(qint64 tip);
