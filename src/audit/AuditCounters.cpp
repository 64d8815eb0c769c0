/*
 * Pairs the name of every counter with a pointer to its member, so a caller can walk the totals of
 * an AuditCounters object in a loop.
 */
#include "AuditCounters.h"

const std::array<std::pair<const char*, AuditCounters::Field>, 16>& AuditCounters::fields() {
    // Built on the first call and shared by later ones. The 16 is part of the type: a row too few
    // would leave a null name and member pointer at the end.
    static const std::array<std::pair<const char*, Field>, 16> table{{
        {"LNokta", &AuditCounters::LNokta},
        {"KontrolsuzNokta", &AuditCounters::KontrolsuzNokta},
        {"TekrarKontrol", &AuditCounters::TekrarKontrol},
        {"TurSuresiEksik", &AuditCounters::TurSuresiEksik},
        {"TurSuresiFazla", &AuditCounters::TurSuresiFazla},
        {"YabanciCisim", &AuditCounters::YabanciCisim},
        {"TanimsizTur", &AuditCounters::TanimsizTur},
        {"ErkenTur", &AuditCounters::ErkenTur},
        {"GecTur", &AuditCounters::GecTur},
        {"NormalTur", &AuditCounters::NormalTur},
        {"TuraCikilmamis", &AuditCounters::TuraCikilmamis},
        {"NoktaTurdaYok", &AuditCounters::NoktaTurdaYok},
        {"ErkenKontrol", &AuditCounters::ErkenKontrol},
        {"GecKontrol", &AuditCounters::GecKontrol},
        {"SiraHatasi", &AuditCounters::SiraHatasi},
        {"TanimsizTom", &AuditCounters::TanimsizTom},
    }};
    return table;
}
