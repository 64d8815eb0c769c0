/*
 * Lays out a fixed-size window whose lower part is hidden until work reports progress. The
 * constructor places the progress panel below the idle height, and the nested Prompt makes the
 * window taller at the first progress text, then updates the bar and label. Derived windows add
 * rows with addRow, implement BtnDevamClick and pass prompt() to their operation; FormShow shrinks
 * the window again at each showing.
 */
#include "ProbeOperationWindow.h"

#include "ui/components/MessageBoxPrompt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

class ProbeOperationWindow::Prompt : public OperatorPrompt {
public:
    explicit Prompt(ProbeOperationWindow& window) : window_(window), boxes_(&window) {}

    void message(const QString& text, const QString& caption, PromptIcon icon) override {
        boxes_.message(text, caption, icon);
    }
    PromptAnswer ask(const QString& text, const QString& caption, PromptIcon icon,
                     PromptButtons buttons, PromptAnswer defaultAnswer) override {
        return boxes_.ask(text, caption, icon, buttons, defaultAnswer);
    }
    void progress(const QString& text, int percent) override {
        // An empty text does not open the progress area. The first text takes the height from 280
        // to 340; after that the test is false and the size stays.
        if (!text.isEmpty() && window_.height() < WorkingHeight)
            window_.setFixedHeight(WorkingHeight);
        window_.PBar->setValue(percent);
        window_.LbSayi->setText(text);
        // The operation occupies this thread, so the bar and label are painted only if events run
        // here. Clicks and keys are held back, so none can interrupt the exchange.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void setBusy(bool busy) override { boxes_.setBusy(busy); }

private:
    ProbeOperationWindow& window_;
    MessageBoxPrompt boxes_;
};

ProbeOperationWindow::ProbeOperationWindow(const QStringList& lines, QWidget* parent)
    : ProbeDialog(parent) {
    setWindowTitle(QStringLiteral("Vardelon'deki Devriye Kayıtları"));
    // The progress lies below the idle window's lower edge and comes into view
    // when the window grows for a run.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, WindowWidth, IdleHeight);
    auto* layout = new QVBoxLayout(Panel1);
    auto* title = new QLabel(lines.value(0), Panel1);
    title->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    title->setFont(titleFont);
    layout->addWidget(title);
    // Names count from 1 while the list counts from 0: lines[1] becomes Label2, so four lines give
    // Label1 to Label4.
    for (int i = 1; i < lines.size(); ++i) {
        auto* line = new QLabel(lines[i], Panel1);
        line->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        line->setWordWrap(true);
        layout->addWidget(line);
    }
    layout->addStretch();
    BtnDevam = new QPushButton(QStringLiteral("Devam"), Panel1);
    BtnDevam->setObjectName(QStringLiteral("BtnDevam"));
    BtnDevam->setDefault(true);
    layout->addWidget(BtnDevam, 0, Qt::AlignHCenter);
    auto* progressPanel = new QWidget(this);
    // Starts at y = 280 and is 60 high, just outside the idle window.
    progressPanel->setGeometry(0, IdleHeight, WindowWidth, WorkingHeight - IdleHeight);
    auto* progressLayout = new QVBoxLayout(progressPanel);
    PBar = new QProgressBar(progressPanel);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setRange(0, 100);
    PBar->setValue(0);
    progressLayout->addWidget(PBar);
    LbSayi = new QLabel(progressPanel);
    LbSayi->setObjectName(QStringLiteral("LbSayi"));
    progressLayout->addWidget(LbSayi);
    setFixedSize(WindowWidth, IdleHeight);
    prompt_ = std::make_unique<Prompt>(*this);
    // The click goes through the virtual call, so the derived window's operation runs.
    connect(BtnDevam, &QPushButton::clicked, this, [this] { BtnDevamClick(); });
}

ProbeOperationWindow::~ProbeOperationWindow() = default;

OperatorPrompt& ProbeOperationWindow::prompt() {
    return *prompt_;
}

void ProbeOperationWindow::addRow(QWidget* widget) {
    // The cast holds because the constructor gives Panel1 a QVBoxLayout. Each widget goes directly
    // above the button, so rows keep the order in which they were added, and the layout makes
    // Panel1 their parent.
    auto* layout = static_cast<QVBoxLayout*>(Panel1->layout());
    layout->insertWidget(layout->indexOf(BtnDevam), widget);
}

QLabel* ProbeOperationWindow::addLabelRow(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    addRow(label);
    return label;
}

void ProbeOperationWindow::FormShow() {
    setFixedHeight(IdleHeight);
}
