#pragma once

#include <QIcon>
#include <QList>

// The pictures of the main window's menu, tree, toolbars and child windows. An
// image number is an index into this list: the menu items carry theirs in the
// "imageIndex" property; the toolbar buttons use the numbers below the menu's.
// Each is a pictogram of what its items stand for (Pictograms), or the style's
// own icon for the record and page moves, saving and opening; a number no item
// uses has no picture.
class TreeImages {
public:
    enum Toolbar {
        Save = 0,
        Open,
        Print,
        Find,
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
        PageFirst,
        PagePrior,
        PageNext,
        PageLast,
        ZoomOut,
        ZoomIn,
        PageWidth,
        WholePage
    };
    // The menu's numbers, by what the items they mark stand for.
    enum Menu {
        Settings = 22,          // "Ayarlar"
        Probe = 23,             // "Vardelon"
        Reports = 24,           // "Raporlar"
        Information = 25,       // "Bilgi"
        GuardReportWindow = 27, // the guard report's window and preview
        About = 28,             // "Hakkında"
        TomDefinitions = 29,    // "TOM Tanımlama"
        TourDefinitions = 30,   // "Tur Tanımlama"
        Drivers = 31,           // "Şoför"
        Routes = 32,            // "Güzergah"
        ProbeOperations = 33,   // "İşlemler"
        ProbeClock = 34,        // "Zaman"
        TeachToms = 35,         // "TOM Öğret"
        TomList = 36,           // "TOM Listesi"
        Download = 37,          // "Kayıt Aktar"
        ClearProbe = 38,        // "Sil"
        ProbeDefinitions = 39,  // "Vardelon Tanımlama"
        GuardReport = 40,       // "Güvenlik Görevlisi"
        CheckpointReport = 41,  // "Kontrol Noktası"
        EventList = 42,         // "Olay Raporu", "İşlem Listesi"
        Vehicles = 43,          // "Araçlar" (also "Tur Denetimli")
        ProbeInformation = 44,  // "Vardelon Bilgisi"
        Help = 47,              // "Yardım"
        HelpIndex = 48,         // "İndex"
        CommunicationPort = 50, // "Haberleşme Portu"
        TourErrors = 51,        // "Tur Hataları"
        SettingsWindow = 53,    // "Tanımlar" (also "Kontrol Edilmeyen Noktalar")
        TourCompliance = 54,    // "Tur Uyum Özeti"
    };
    static constexpr int Count = 55;

    // The picture of `imageIndex`; a null icon for a number no item uses and
    // for one outside 0 .. Count - 1.
    static QIcon icon(int imageIndex);
    static QList<QIcon> list();
};
