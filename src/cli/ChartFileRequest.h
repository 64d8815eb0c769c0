#pragma once

#include "VerbArguments.h"
#include "ui/charts/ComplianceChartFile.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct CliContext;

// The chart file the compliance verb is asked for with "--format png|svg|pdf -o
// FILE": the name chosen gets the format's extension, as a report file's does.
// The last of each option decides.
class ChartFileRequest {
public:
    static QList<QCommandLineOption> options();
    static ChartFileRequest of(const VerbArguments& arguments);
    // Whether `name` is one of the two options, which the verb's other options skip.
    static bool isOption(const QString& name);

    bool given() const { return formatGiven_ || fileGiven_; }
    // Why the options cannot be used; empty when they can or are absent.
    QString problem() const;

    // Draws the chart of `dates` under `title` into the requested file: the
    // file written, or nothing after saying why on stderr.
    std::optional<QString> write(CliContext& context, const std::vector<ComplianceDate>& dates,
                                 const QString& title) const;

private:
    bool formatGiven_ = false;
    bool fileGiven_ = false;
    std::optional<ChartFileFormat> format_;
    QString file_;
};
