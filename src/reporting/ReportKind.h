#pragma once

// The six reports of the report window, numbered as its list orders them.
enum class ReportKind {
    Guard = 0,       // "Güvenlik Grevlisi"
    Checkpoint = 1,  // "Kontrol Noktası"
    Event = 2,       // "Olay"
    TourAudited = 3, // "Tur Denetimli"
    TourErrors = 4,  // "Tur Hataları"
    Unchecked = 5,   // "Kontrol Edilmeyen Noktalar"
};
