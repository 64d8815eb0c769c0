#pragma once

#include "TomAction.h"

// `tom list [--type N]`: the definitions ordered by TIP then SICIL, with their
// count and the number of them that carry a TOM ("Kayıtlı TOM Sayısı").
class TomListAction : public TomAction {
public:
    QStringList optionNames() const override { return {QStringLiteral("type")}; }
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    std::optional<int> tip_;
};
