#pragma once

#include "VerbArguments.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

struct CliContext;

// `probe tom-list [--usb | --serial PORT] [--format NAME -o FILE]`: the TOM-list
// window's reading (TomListReading) from the command line. LISTE is filled as
// the window fills it and the run is logged alike. Prints the entries in the
// report's order (TIP, then SICIL), each with its position in the probe's list
// (from 0); with --format, also writes the report in that format to FILE, its
// extension put right as "Kaydet" puts it. Exit 0 when the list was read (and
// written), 1 when the reading or the writing failed.
class ProbeTomListAction {
public:
    // "--format NAME" and "-o FILE".
    static QList<QCommandLineOption> options();
    // Why the options do not make a run of `action` (only tom-list takes them),
    // or an empty text.
    static QString refusal(const QString& action, const VerbArguments& arguments);
    // `serialPort` empty: USB.
    static int run(CliContext& context, const QString& serialPort, const VerbArguments& arguments);
};
