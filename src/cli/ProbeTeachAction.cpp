/*
 * Writes the TOM list to the probe and reports the figures. ProbeDatabaseRun supplies the link,
 * the databases and the prompt, so it has to outlive the teaching.
 */
#include "ProbeTeachAction.h"

#include "OperationReport.h"
#include "ProbeDatabaseRun.h"
#include "operations/TomListTeaching.h"

namespace {

void report(CliContext& context, const TomListTeachingResult& result) {
    OperationReport()
        .add("definitions", QStringLiteral("TOM'u olan tanım"), result.definitions)
        .add("capacity", QStringLiteral("Vardelon'in kapasitesi"), result.capacity)
        .add("written", QStringLiteral("Yazılan TOM"), result.written)
        .add("leftOut", QStringLiteral("Sığmayan TOM'lar"), result.leftOut)
        .add("listEnd", QStringLiteral("TOM listesinin sonu"),
             result.listEnd ? QVariant(qint64(*result.listEnd)) : QVariant())
        .add("complete", QStringLiteral("Bütün TOM'lar öğretildi"), result.complete())
        .print(context);
}

} // namespace

int ProbeTeachAction::run(CliContext& context, const QString& serialPort) {
    ProbeDatabaseRun run(context);
    ProbeExchange* link = run.open(serialPort);
    if (!link)
        return 1;
    const TomListTeachingResult result = TomListTeaching(run.data(), run.prompt()).run(*link);
    // Reported before success is judged, so a run that fails still shows how many entries were
    // written.
    report(context, result);
    return result.succeeded() ? 0 : 1;
}
