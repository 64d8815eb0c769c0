#pragma once

#include "ProbeDialog.h"

#include <QStringList>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class OperatorPrompt;

// The layout shared by the probe's download, clearing, teaching and port-search
// windows: a title, lines of explanation, "Devam", a progress bar and the progress
// text. The window is 280 pixels high while idle and grows to 340 once the
// records are being read (the list written, the ports tried). Its caption is the
// download's unless the window sets its own. While an operation runs the window
// cannot be closed: the records are half-way between the probe, the backup file
// and the database.
class ProbeOperationWindow : public ProbeDialog {
    Q_OBJECT
public:
    static constexpr int IdleHeight = 280;
    static constexpr int WorkingHeight = 340;
    static constexpr int WindowWidth = 560;

    ~ProbeOperationWindow() override;

    QPushButton* devamButton() const { return BtnDevam; }
    QProgressBar* progressBar() const { return PBar; }
    QLabel* progressLabel() const { return LbSayi; }

    // The operation of "Devam".
    virtual void BtnDevamClick() = 0;

protected:
    // `lines`: the title, then the three lines of explanation.
    ProbeOperationWindow(const QStringList& lines, QWidget* parent);

    // The prompt that shows the operation's progress in the bar and the label,
    // and grows the window when the first record is counted.
    OperatorPrompt& prompt() override;
    // Space for the lines a window adds below the texts.
    void addRow(QWidget* widget);
    // A label of its own below the texts (and those added before it), named `name`.
    QLabel* addLabelRow(const char* name);

    void FormShow() override;

private:
    class Prompt;

    QWidget* Panel1;
    QPushButton* BtnDevam;
    QProgressBar* PBar;
    QLabel* LbSayi;
    std::unique_ptr<Prompt> prompt_;
};
