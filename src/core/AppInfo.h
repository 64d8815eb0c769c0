#pragma once

#include <QString>

// The program's name as the operator sees it: window captions, the task bar,
// the caption of the top-level error box and the key of the single-instance lock.
inline QString ApplicationTitle() {
    return QStringLiteral("Marvesa Bilişim - Vardelon Tur Kontrol 3.4");
}
