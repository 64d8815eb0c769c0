#pragma once

// How a probe exchange lets events run while it waits, so that the window
// stays painted and the port's bytes, the probe's reports and the exchange's
// timer reach it. Input the operator gives meanwhile (a click on "Kayit Aktar",
// a menu shortcut) is held back until the exchange is over: a command started
// inside the wait would run exchanges of its own inside this one.
namespace LinkEvents {

// Lets the events that are waiting run.
void letRun();
// Lets events run until at least one arrived.
void waitForMore();

} // namespace LinkEvents
