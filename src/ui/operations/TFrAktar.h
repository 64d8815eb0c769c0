#pragma once

#include "ProbeOperationWindow.h"
#include "operations/PatrolDownload.h"

class QLabel;

// "Vardelon'deki Devriye Kayıtları": the download of the probe's patrol records
// into the current year's tables, over the serial probe in its cradle. "Devam"
// stays disabled while no TOM is defined: no record could be matched.
class TFrAktar : public ProbeOperationWindow {
    Q_OBJECT
public:
    explicit TFrAktar(QWidget* parent = nullptr);

    void BtnDevamClick() override;
    const PatrolDownloadResult& lastResult() const { return result_; }
    // The name and kind of the definition at hand: the first in TOMID order, then
    // the one each record matched while the rows are written.
    QLabel* nameLabel() const { return DBText1; }
    QLabel* kindLabel() const { return DBText2; }

protected:
    void FormShow() override;

private:
    void showDefinition(const QString& name, int tip);

    QLabel* DBText1;
    QLabel* DBText2;
    PatrolDownloadResult result_;
};
