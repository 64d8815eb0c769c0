/*
 * Two flags record which arming chords have come and are not cleared again, so order and repeats
 * make no difference. The showing chord only reads them and changes nothing.
 */
#include "ProductBoxChords.h"

QString ProductBoxChords::shortcut(Chord chord) {
    switch (chord) {
    case Chord::ArmFirst:
        return QStringLiteral("Shift+Ctrl+W");
    case Chord::ArmSecond:
        return QStringLiteral("Ctrl+Alt+T");
    case Chord::Show:
        return QStringLiteral("Shift+Ctrl+Y");
    }
    return {};
}

bool ProductBoxChords::press(Chord chord) {
    switch (chord) {
    case Chord::ArmFirst:
        first_ = true;
        return false;
    case Chord::ArmSecond:
        second_ = true;
        return false;
    case Chord::Show:
        return first_ && second_;
    }
    return false;
}
