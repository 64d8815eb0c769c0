// vardelon-probe-sim: the probe's firmware on a pseudo-terminal (serial probe)
// or behind a Unix socket (USB probe), for tests, demonstrations and training.
#include "core/AppError.h"
#include "sim/FirmwareModel.h"
#include "sim/ScenarioLoader.h"
#include "sim/ScenarioReader.h"
#include "sim/SerialProtocol.h"
#include "sim/SerialPtyFront.h"
#include "sim/SimOptions.h"
#include "sim/SimRunLoop.h"
#include "sim/TouchInput.h"
#include "sim/UsbProtocol.h"
#include "sim/UsbSocketFront.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int ExitLineFailed = 1;
constexpr int ExitUsage = 2;

void printLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Runs the line until the simulator ends, with the touches read from standard
// input beside it when asked for; their answers follow the line's path on
// standard output.
int runLine(SimFront& front, FirmwareModel& model, const SimOptions& options) {
    std::unique_ptr<TouchInput> touches;
    std::vector<SimFront*> others;
    if (options.touchInput) {
        touches = std::make_unique<TouchInput>(model, STDIN_FILENO, stdout, stderr);
        others.push_back(touches.get());
    }
    return SimRunLoop::run(front, others) ? 0 : ExitLineFailed;
}

// The line's path goes out first and alone, so that whoever started the
// simulator can read it and connect.
int runSerial(FirmwareModel& model, const SimScenario& scenario, const SimOptions& options) {
    SerialProtocol protocol(model, scenario.faults,
                            scenario.sleepAfterMs.value_or(SerialProtocol::DefaultSleepAfterMs),
                            options.seed);
    SerialPtyFront front(protocol, options.pace);
    front.open(options.linkPath);
    printLine(stdout, front.slavePath());
    return runLine(front, model, options);
}

int runUsb(FirmwareModel& model, const SimScenario& scenario, const SimOptions& options) {
    UsbProtocol protocol(model, scenario.faults, options.seed);
    UsbSocketFront front(protocol, options.usbPath, options.once, scenario.faults.replugAfterMs,
                         options.pace);
    front.open();
    printLine(stdout, options.usbPath);
    return runLine(front, model, options);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SimOptions options;
    SimScenario scenario;
    try {
        options = SimOptions::parse(app.arguments().mid(1));
        if (options.help) {
            printLine(stdout, SimOptions::helpText());
            return 0;
        }
        if (!options.scenarioPath.isEmpty())
            scenario = ScenarioReader::readFile(options.scenarioPath);
        options.applyTo(scenario);
    } catch (const AppError& error) {
        printLine(stderr, error.message());
        return ExitUsage;
    }
    FirmwareModel model(options.mode == SimOptions::Mode::Serial ? ProbeKind::Serial
                                                                 : ProbeKind::Usb);
    try {
        ScenarioLoader::apply(scenario, model);
    } catch (const AppError& error) {
        printLine(stderr, error.message());
        return ExitUsage;
    }
    try {
        return options.mode == SimOptions::Mode::Serial ? runSerial(model, scenario, options)
                                                        : runUsb(model, scenario, options);
    } catch (const AppError& error) {
        printLine(stderr, error.message());
        return ExitLineFailed;
    }
}
