#pragma once

#include <QString>
#include <QVariant>
#include <array>

// The display names of the definition kinds (TIP of TANIMLAR and of the patrol
// rows), indexed by TIP 0 to 4.
extern const std::array<QString, 5> TipNames;

// The name of a TIP value; "Geçersiz..." for a value outside the table (the
// patrol rows' 32 and 64 have no definition, hence no name either).
QString TipName(qint64 tip);

// The name of a definition's kind as the definition lists show it: the kinds a
// definition can have (TIP 1 to 4) by name, anything else (0, a missing TIP, a
// value another program stored) "Geçersiz...".
QString DefinitionKindName(const QVariant& tip);
