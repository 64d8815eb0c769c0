#pragma once

#include <QIcon>

// Small pictures the program draws itself, each a pictogram of one thing the
// menus, the tree, the toolbars and the windows stand for. They are drawn on a
// grid of 32 x 32 units and rendered at 16 and 32 pixels, so they stay sharp
// on a screen that scales; no font is needed, so they look the same on every
// machine.
class Pictograms {
public:
    enum Kind {
        Gear,            // settings
        SettingsForm,    // a form of sliders: the settings window
        Probe,           // the handheld patrol probe
        ProbeDefinition, // the probe with a pencil: the probes' definitions
        ProbeInfo,       // the probe with an information mark
        TomTag,          // a touch-memory tag with a pencil: the TOM definitions
        TomList,         // a list of touch-memory tags
        TeachTom,        // a tag taught to the probe
        Tour,            // a loop through checkpoints
        TourErrors,      // the loop crossed out in red
        Driver,          // a steering wheel
        Route,           // a winding road to a pin
        Vehicle,         // a car
        Guard,           // a guard in a peaked cap
        Checkpoint,      // a map pin
        Tools,           // a wrench: the probe operations
        Clock,           // the probe's clock
        Download,        // an arrow into a database
        Erase,           // a waste bin: emptying the probe
        Report,          // a sheet with a bar chart
        Compliance,      // stacked bars under a rate line: the tour compliance summary
        ReportSheet,     // a sheet of text under a blue title: the guard report's windows
        List,            // a clipboard with lines: an event report, the operation list
        Info,            // the information mark
        About,           // a sheet with the information mark
        Help,            // a question mark
        Book,            // an open book: the help index
        SerialPort,      // a serial connector
        Printer,
        Magnifier, // search
        ZoomIn,
        ZoomOut,
        PageWidth,
        WholePage,
        Insert, // a green plus
        Delete, // a red minus
        Edit,   // a pencil
    };

    static QIcon icon(Kind kind);
};
