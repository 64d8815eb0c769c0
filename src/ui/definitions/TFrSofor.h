#pragma once

#include "TFrGuzergah.h"

// The drivers window ("Şoför Tanımları"): the routes window over SOFOR, with a
// driver number and name. SOFOR has no key, so two drivers may share a number.
class TFrSofor : public TFrGuzergah {
    Q_OBJECT
public:
    explicit TFrSofor(QWidget* parent = nullptr);
};
