#pragma once

#include "TomAction.h"
#include "definitions/DefinitionSearch.h"

// `tom search TEXT [--field İsim|No|ID|Tür|Tel|Adres|Açıklama]`: the
// definitions the search window ("Kayıt Arama", DefinitionSearch) lists for the
// text in that field ("İsim" unless given), in that field's order.
class TomSearchAction : public TomAction {
public:
    QStringList optionNames() const override { return {QStringLiteral("field")}; }
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    DefinitionSearch search_;
};
