#pragma once

#include <QString>

// Fills the home folder `home` for the verbs that audit and report: init-db
// run in it, then, written through a connection of the test's own, tour 1
// "Gece Turu": starts at 22:00 and 02:00, 10 minutes early or late, a patrol
// takes 5 to 60 minutes, points Kapı, Depo, Çatı in this order, Çatı 2 to 30
// minutes after the read before it; guards Ayşe (5) and Mehmet (6), the fire
// event (1).
//
// Probe 7: Ayşe starts at 22:05 on New Year's Eve and ends on Çatı at 00:20
// (filed in DE2026) followed by a fire event; Mehmet reads one point at 00:40;
// Ayşe starts again at 01:55, reads out of order, reads Kapı twice and touches
// metal. Probe 8: Mehmet walks the tour cleanly from 01:58; and a read a day
// later, past the night. Probe 9, a year later: a late start of the 02:00 slot.
void makeNightTourHome(const QString& home);
