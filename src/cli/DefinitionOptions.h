#pragma once

#include "CliContext.h"
#include "VerbArguments.h"
#include "definitions/DefinitionRecord.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

// The values of a definition given as options of `tom add` and `tom set`:
// --type N, --number N, --name, --phone, --address, --note and --photo PATH.
// What is not given keeps the value the definition has (set) or starts with
// (add). An empty text empties its field; --photo stores the picture file's
// full path, as the definition window does.
class DefinitionOptions {
public:
    static QList<QCommandLineOption> options();
    static QStringList names();

    // Reads the options given; an exit code after saying why (2: not a whole
    // number; 1: a number or picture file no definition can have).
    std::optional<int> take(CliContext& context, const VerbArguments& arguments);

    bool hasTip() const { return tip_.has_value(); }
    bool hasName() const { return name_.has_value(); }
    // The values given, over `record`.
    void apply(DefinitionRecord& record) const;

private:
    std::optional<int> takeNumber(CliContext& context, const VerbArguments::Option& option);
    std::optional<int> takePhoto(CliContext& context, const QString& path);

    std::optional<int> tip_;
    std::optional<int> sicil_;
    std::optional<QString> name_;
    std::optional<QString> phone_;
    std::optional<QString> address_;
    std::optional<QString> note_;
    std::optional<QString> photo_;
};
