#pragma once

#include "CliCommand.h"

class TFrZData;

// `vardelon-cli records import|list|rebuild`: the record log without its window.
//  - import: a fresh log database (a copy of the main one, as opening the log
//    viewer makes), then "Güncelle": every download backup file of the log folder
//    read back into LOGKAYIT. Prints the files and rows; slots that were skipped
//    go to stderr.
//  - list: the record log's list on the log database as it is (no fresh copy,
//    which would wipe what import stored): name, type, time, TOM ID, backup file,
//    tab-separated.
//  - rebuild: "Aktar": the list appended to this year's rebuild table of the log
//    database. Prints the rows stored and the rows skipped.
// --json prints each result as one JSON document instead.
class RecordsCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("records"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QPair<QString, QString>> words() const override;
    QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const override;
    int run(CliContext& context, const VerbArguments& arguments) override;

private:
    static int runImport(CliContext& context);
    static int runList(CliContext& context);
    static int runRebuild(CliContext& context);
    // Connects ZConLog to the log database that an earlier import left; AppError
    // naming the missing import when there is none.
    static void connectExistingLog(TFrZData& data);
};
