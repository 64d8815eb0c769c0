#pragma once

#include "ProbeOperationWindow.h"
#include "operations/ProbeClearing.h"

// "Vardelon'deki Devriye Kayıtları": empties the probe's record memory without
// storing the records, keeping them in a backup file first; the serial probe in
// its cradle.
class TFrSil : public ProbeOperationWindow {
    Q_OBJECT
public:
    explicit TFrSil(QWidget* parent = nullptr);

    void BtnDevamClick() override;
    const ProbeClearingResult& lastResult() const { return result_; }

private:
    ProbeClearingResult result_;
};
