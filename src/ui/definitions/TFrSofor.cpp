#include "TFrSofor.h"

TFrSofor* FrSofor = nullptr;

TFrSofor::TFrSofor(QWidget* parent)
    : TFrGuzergah(parent, Layout{QStringLiteral("Şoför Tanımları"), QStringLiteral("SOFOR"),
                                 QStringLiteral("SNO"), QStringLiteral("İsim :"),
                                 QStringLiteral("İsim")}) {}

TFrSofor::~TFrSofor() {
    if (FrSofor == this)
        FrSofor = nullptr;
}

void TFrSofor::FormClose() {
    TFrGuzergah::FormClose();
    if (FrSofor == this)
        FrSofor = nullptr;
}
