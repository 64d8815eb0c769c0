// Scenario files are written by hand and may be anything: reading one must end
// in a scenario or a Turkish error, never a crash, and a scenario that is read
// and loaded must leave the probe's status block consistent with its memories.
#include "core/AppError.h"
#include "sim/FirmwareModel.h"
#include "sim/ScenarioLoader.h"
#include "sim/ScenarioReader.h"

#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void load(const SimScenario& scenario, ProbeKind kind) {
    FirmwareModel model(kind);
    try {
        ScenarioLoader::apply(scenario, model);
    } catch (const AppError& error) {
        check(!error.message().isEmpty());
        return;
    }
    const ProbeLayout& layout = model.layout();
    const ProbeMemory& control = model.controlMemory();
    const quint32 touched = control.readLittleEndian(layout.touchedPointer.offset, 1);
    check(touched >= quint32(layout.touchedBufferStart) && touched <= 255);
    const quint32 start = control.readLittleEndian(layout.ringStart.offset, layout.ringStart.width);
    const quint32 end = control.readLittleEndian(layout.ringEnd.offset, layout.ringEnd.width);
    if (scenario.patches.isEmpty())
        check(start >= layout.tomListBase && start < end && end <= model.dataMemory().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SimScenario scenario;
    try {
        scenario = ScenarioReader::read(bytes);
    } catch (const AppError& error) {
        check(!error.message().isEmpty());
        return 0;
    }
    load(scenario, ProbeKind::Serial);
    load(scenario, ProbeKind::Usb);
    return 0;
}
