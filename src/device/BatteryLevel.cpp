/*
 * Maps a voltage to a clamped percentage in whole-number arithmetic: 3900 gives 41.
 */
#include "BatteryLevel.h"

int BatteryLevel(int milliVolts) {
    if (milliVolts > 4200)
        return 100;
    if (milliVolts < 3600)
        return 0;
    const int level = (milliVolts - 3650) * 100 / 600;
    return level < 0 ? 0 : level;
}
