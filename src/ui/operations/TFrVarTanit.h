#pragma once

#include "operations/ProbeNumberResult.h"
#include "ui/components/MessageBoxPrompt.h"
#include "ui/definitions/TFrGuzergah.h"

#include <functional>
#include <optional>

class ProbeExchange;
class QPushButton;
class UsbLink;

// The probes window ("Vardelon Tanımları"): the rows of VARDELON, a number and a
// name each, kept with the main window's record toolbar and navigator like the
// routes window, and two buttons that talk to the serial probe in its cradle:
// "Öğret" gives the probe the number of the chosen saved row, "Oku" reads the
// probe's number and moves the list to its row. Both buttons are disabled while
// the probe is talked to. TFrUsbVarTanit is the same window on the USB probe.
class TFrVarTanit : public TFrGuzergah {
    Q_OBJECT
public:
    explicit TFrVarTanit(QWidget* parent = nullptr);

    QPushButton* ogretButton() const { return BtnOgret; }
    QPushButton* okuButton() const { return BtnOku; }
    // Who the window speaks to; its own message boxes unless a test gives another.
    OperatorPrompt& prompt() { return *prompt_; }
    void setPrompt(OperatorPrompt& prompt) { prompt_ = &prompt; }
    const ProbeNumberResult& lastResult() const { return result_; }

    void BtnOkuClick();
    void BtnOgretClick();

protected:
    // The USB probe's link; none for the serial probe.
    virtual UsbLink* usbLink() { return nullptr; }

private:
    // Runs `work` on the probe's link with both buttons disabled; an error it
    // raises goes to the standard error box.
    void talkToProbe(const std::function<void(ProbeExchange&)>& work);
    // SNO of the current row when it is a saved one.
    std::optional<qint64> savedNumber() const;
    // Moves the list to the row of probe `number` when there is one, and focuses it.
    void showProbeRow(int number);

    MessageBoxPrompt ownPrompt_;
    OperatorPrompt* prompt_;
    QPushButton* BtnOgret;
    QPushButton* BtnOku;
    ProbeNumberResult result_;
};
