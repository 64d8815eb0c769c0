#pragma once

#include "TourAction.h"

// `tour save FILE.json`: creates or replaces the tour the file holds, in the
// shape `tour show --json` prints, by every rule of the tour window, in one
// transaction; then prints it as `tour show` does. A file that cannot be read is
// a usage error (exit 2); a tour refused is exit 1 with nothing changed.
class TourSaveAction : public TourAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    QByteArray contents_;
};
