#pragma once

// The USB probe's battery level in percent from its voltage in millivolts: 100
// above 4200 mV, 0 below 3600 mV, otherwise (v - 3650) * 100 / 600 truncated and
// never negative. The scale does not reach 100 at 4200 mV (it gives 91) and jumps
// to 100 just above: the panel's gauge has always read that way.
int BatteryLevel(int milliVolts);
