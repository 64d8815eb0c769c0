#pragma once

#include <QString>

// One TOM the bulk wizard read from the probe's touched-TOM buffer, and the
// name of the definition it was given to while the wizard is open.
struct TouchedTomEntry {
    QString tomId;
    bool given = false;
    QString givenTo; // the name of the definition it was given to (may be empty)

    void giveTo(const QString& name) {
        given = true;
        givenTo = name;
    }
    void takeBack() {
        given = false;
        givenTo.clear();
    }
    // The list's text for entry `number` (from 1): "3-) 0000A1B2C3D4" before the
    // TOM is given, "3-) " and the definition's name after.
    QString text(int number) const {
        return QString::number(number) + QStringLiteral("-) ") + (given ? givenTo : tomId);
    }
};
