/*
 * Shows a probe's clock beside the PC's and can set the probe from the pickers. Timer1 copies the
 * PC's time into the pickers each second until one of them gets the focus, which stops it. Both
 * buttons work inside withTimerPaused, so the pickers hold still during an exchange. What the
 * probe answers ends up in Label1.
 */
#include "TFrZaman.h"

#include "core/Clock.h"
#include "operations/ProbeClockReading.h"
#include "operations/ProbeClockSetting.h"
#include "ui/components/NamedControls.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QGroupBox* group(const char* name, const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TFrZaman::TFrZaman(QWidget* parent) : ProbeDialog(parent) {
    setObjectName(QStringLiteral("FrZaman"));
    setWindowTitle(QStringLiteral("Vardelon Zaman Ayar"));
    auto* layout = new QVBoxLayout(this);

    QGroupBox* probeBox = group("GroupBox1", QStringLiteral("Vardelon  Zaman Bilgisi"), this);
    auto* probeRow = new QHBoxLayout(probeBox);
    Label1 = NamedControls::label("Label1", ProbeClockReading::UnknownText, probeBox);
    QFont clockFont = Label1->font();
    clockFont.setBold(true);
    clockFont.setPointSize(clockFont.pointSize() + 2);
    Label1->setFont(clockFont);
    probeRow->addWidget(Label1, 1);
    Button1 = NamedControls::button("Button1", QStringLiteral("Oku"), probeBox);
    probeRow->addWidget(Button1);
    layout->addWidget(probeBox);

    QGroupBox* pcBox = group("GroupBox2", QStringLiteral("Bilgisayar Zaman Bilgisi"), this);
    auto* pcRow = new QHBoxLayout(pcBox);
    PTarih = new QDateEdit(pcBox);
    PTarih->setObjectName(QStringLiteral("PTarih"));
    PTarih->setCalendarPopup(true);
    PTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    PSaat = new QTimeEdit(pcBox);
    PSaat->setObjectName(QStringLiteral("PSaat"));
    PSaat->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    pcRow->addWidget(PTarih);
    pcRow->addWidget(PSaat);
    pcRow->addStretch();
    Button2 = NamedControls::button("Button2", QStringLiteral("Öğret"), pcBox);
    pcRow->addWidget(Button2);
    layout->addWidget(pcBox);
    // Single border: the window keeps the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both pickers report to eventFilter, which is how the window learns that the operator entered
    // one.
    for (QWidget* picker : {static_cast<QWidget*>(PTarih), static_cast<QWidget*>(PSaat)})
        picker->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TFrZaman::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrZaman::Button2Click);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TFrZaman::Timer1Timer);
    Timer1.start();
}

void TFrZaman::FormShow() {
    // Fills the pickers at once instead of leaving them until the first tick, a second after the
    // timer's start.
    Timer1Timer();
}

void TFrZaman::Timer1Timer() {
    // Read once for both pickers: two readings around midnight could pair the old date with the
    // new time.
    const QDateTime now = appClock().now();
    PTarih->setDate(now.date());
    PSaat->setTime(now.time());
}

void TFrZaman::PSaatEnter() {
    // Without this the next tick would overwrite what the operator is typing.
    Timer1.stop();
}

bool TFrZaman::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == PTarih || watched == PSaat))
        PSaatEnter();
    // The event is passed on, so the picker still gets its focus in the usual way.
    return ProbeDialog::eventFilter(watched, event);
}

void TFrZaman::withTimerPaused(const std::function<void()>& work) {
    // Remembered because the operator may have stopped the timer by entering a picker. Starting it
    // regardless would replace the chosen moment with the PC's time after the first exchange.
    const bool wasRunning = Timer1.isActive();
    Timer1.stop();
    work();
    if (wasRunning)
        Timer1.start();
}

void TFrZaman::Button1Click() {
    withTimerPaused([this] {
        runOnLink([this](ProbeExchange& link) {
            const ProbeClockReadingResult result = ProbeClockReading(prompt()).run(link);
            // When the probe was missing, the label keeps the text it had; the other outcomes
            // replace it with the result's text.
            if (result.outcome != ProbeClockReadingOutcome::ProbeMissing)
                Label1->setText(result.text);
        });
    });
}

void TFrZaman::Button2Click() {
    // Put together before the exchange begins, so the probe is sent the moment the pickers showed
    // at the click.
    const QDateTime moment(PTarih->date(), PSaat->time());
    withTimerPaused([this, &moment] {
        runOnLink([this, &moment](ProbeExchange& link) {
            const ProbeClockSettingResult result = ProbeClockSetting(prompt()).run(link, moment);
            // readBack may be empty; the label then keeps its earlier text instead of claiming a
            // time that was not read.
            if (result.readBack)
                Label1->setText(result.readBack->text);
        });
    });
}
