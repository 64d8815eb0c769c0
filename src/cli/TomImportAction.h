#pragma once

#include "TomAction.h"

#include <QString>

// `tom import FILE.csv [--dry-run]`: definitions from a spreadsheet's CSV file
// (DefinitionCsvImport), all stored or none. A refused line is named with its
// number and reason on stderr (and under "refusals" with --json) and makes the
// exit code 1; --dry-run checks the file against the database and stores
// nothing.
class TomImportAction : public TomAction {
public:
    QStringList optionNames() const override { return {QStringLiteral("dry-run")}; }
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    QString path_;
    bool dryRun_ = false;
};
