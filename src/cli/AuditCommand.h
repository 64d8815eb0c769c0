#pragma once

#include "AuditResultJson.h"
#include "DatabaseCommand.h"
#include "audit/GuardReadFilter.h"

#include <QDate>

#include <optional>

// `vardelon-cli audit --tour N --from dd.mm.yyyy --to dd.mm.yyyy [--probe N]
// [--guards SICIL,SICIL...] [--variant audited|errors|unchecked]`: runs the tour
// audit of the days `--from` to `--to` as the tour reports do and prints its
// results as one JSON object, with or without --json (see AuditResultJson).
// Exit 2 for options it does not understand or values missing; 1 for a bad date,
// a tour that does not exist, a period without a year table or a database error.
class AuditCommand : public DatabaseCommand {
public:
    // What the command line asks for.
    struct AuditOptions {
        std::optional<qint32> turNo;
        std::optional<QDate> firstDay;
        std::optional<QDate> lastDay;
        GuardReadFilter guards;
        AuditReport report = AuditReport::Audited;
    };

    QString name() const override { return QStringLiteral("audit"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    AuditOptions options_;
};
