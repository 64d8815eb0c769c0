#pragma once

#include "ProbeOperationWindow.h"
#include "operations/TomListTeaching.h"

class QLabel;

// "Vardelon'e TOM Öğretme": teaches the probe the TOM of every definition that
// carries one (TomListTeaching), over the serial probe in its cradle. "Devam"
// stays disabled while no definition carries a TOM. The name and kind of the
// definition being sent are shown while the list is written. The window closes
// once the list is taught and stays open after a failure, so that the run can be
// started again (it rewrites the list from its first entry).
class TFrOgret : public ProbeOperationWindow {
    Q_OBJECT
public:
    explicit TFrOgret(QWidget* parent = nullptr);

    void BtnDevamClick() override;
    const TomListTeachingResult& lastResult() const { return result_; }
    QLabel* nameLabel() const { return DBText1; }
    QLabel* kindLabel() const { return DBText2; }

protected:
    void FormShow() override;

private:
    void showDefinition(const TaughtTom& tom);

    QLabel* DBText1;
    QLabel* DBText2;
    TomListTeachingResult result_;
};
