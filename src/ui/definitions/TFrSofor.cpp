/*
 * Runs the routes window over the drivers' table by handing it different names.
 */
#include "TFrSofor.h"

TFrSofor::TFrSofor(QWidget* parent)
    : TFrGuzergah(parent, Layout{QStringLiteral("Şoför Tanımları"), QStringLiteral("SOFOR"),
                                 QStringLiteral("SNO"), QStringLiteral("İsim :"),
                                 QStringLiteral("İsim")}) {}
