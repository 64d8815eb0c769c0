#pragma once

#include "CliCommand.h"

// vardelon-cli probe status|clock|set-clock [gg.aa.yyyy ss:dd:ss]|number|
//                    set-number N|version|info|teach [--usb | --serial PORT]
// vardelon-cli probe scan
// One probe operation through the chosen link, its decoded result printed (JSON
// with --json); the clock's read and setting are logged as the clock window
// logs them, and teach (ProbeTeachAction) also works on the databases. scan
// searches the serial ports instead (ProbeScanAction). --usb (the default) reaches
// the USB probe through the machine's HID devices, or the probe simulator's socket when
// VARDELON_USB_SIM names one;
// --serial PORT reaches the serial probe in its cradle on that device path.
class ProbeDeviceCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("probe"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    QList<QPair<QString, QString>> words() const override;
    QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const override;
    int run(CliContext& context, const VerbArguments& arguments) override;
};
