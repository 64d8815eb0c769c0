#pragma once

#include <QtGlobal>

#include <array>
#include <utility>

// The totals of one audit, each named after the summary label that prints it.
struct AuditCounters {
    qint32 LNokta = 0;          // checkpoint reads in started patrols
    qint32 KontrolsuzNokta = 0; // unchecked-point rows
    qint32 TekrarKontrol = 0;   // a point read twice in one patrol
    qint32 TurSuresiEksik = 0;  // patrol shorter than allowed
    qint32 TurSuresiFazla = 0;  // patrol longer than allowed
    qint32 YabanciCisim = 0;    // metal contacts
    qint32 TanimsizTur = 0;     // patrols that belong to no slot
    qint32 ErkenTur = 0;        // early starts
    qint32 GecTur = 0;          // late starts
    qint32 NormalTur = 0;       // starts within the tolerances
    qint32 TuraCikilmamis = 0;  // scheduled starts without a patrol
    qint32 NoktaTurdaYok = 0;   // checkpoints outside the tour
    qint32 ErkenKontrol = 0;    // points read too soon
    qint32 GecKontrol = 0;      // points read too late
    qint32 SiraHatasi = 0;      // points read out of order
    qint32 TanimsizTom = 0;     // bursts of undefined TOMs

    using Field = qint32 AuditCounters::*;
    // Every counter with its name, in the order above.
    static const std::array<std::pair<const char*, Field>, 16>& fields();
};
