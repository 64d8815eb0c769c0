/*
 * Runs a compliance summary of the ticked tours over a span of days and shows it as a chart, two
 * tables and a line of totals; a click on a day of the chart opens that day's report. Both jobs go
 * through `runCancellable`, which locks the inputs, lets Escape or a close request interrupt the
 * work, and restores the window. A finished summary replaces the shown choices, summary, dates and
 * title together. Day clicks and saving read that state and not the controls, so they match the
 * chart even after a choice was changed. A cancelled run leaves the earlier result standing.
 */
#include "TFrmTurUyum.h"

#include "ChartSaveDialog.h"
#include "ComplianceDayCounter.h"
#include "ComplianceTables.h"
#include "PreviewWindows.h"
#include "ReportChoiceBoxes.h"
#include "WindowPreparation.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "reporting/ReportChoiceLists.h"
#include "reporting/ReportPreparation.h"
#include "reporting/TourCompliance.h"
#include "storage/TFrZData.h"
#include "ui/app/TFrmAna.h"
#include "ui/app/Workspace.h"
#include "ui/charts/ComplianceChart.h"
#include "ui/charts/ComplianceChartFile.h"
#include "ui/charts/ComplianceChartView.h"
#include "ui/components/StandardErrorBox.h"
#include "ui/components/TreeImages.h"

#include <QChart>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Preparing = QStringLiteral("Hazırlanıyor... (ESC İptal)");
const QString DateFormat = QStringLiteral("dd.MM.yyyy");
// The period a new window offers when no report period was chosen: a week up
// to today.
constexpr int DefaultDays = 7;
constexpr int TourRows = 5;

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QDateEdit* dateEdit(QWidget* parent, const char* name) {
    auto* date = new QDateEdit(parent);
    date->setObjectName(QLatin1String(name));
    date->setCalendarPopup(true);
    date->setDisplayFormat(DateFormat);
    date->setMinimumWidth(130);
    return date;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumWidth(100);
    // Enter belongs to "Hazırla", whatever button has the focus.
    made->setAutoDefault(false);
    return made;
}

// Adding `content` to the layout makes the box its parent. The tables are created under `results`
// and move into their boxes here.
QGroupBox* titled(QWidget* parent, const QString& title, QWidget* content) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return box;
}

} // namespace

const QString TFrmTurUyum::Title = QStringLiteral("Tur Uyum Özeti");

TFrmTurUyum::TFrmTurUyum(TFrmAna& main, QWidget* parent)
    : QWidget(parent), main_(main), workspace_(main.workspace()), prompt_(this) {
    setObjectName(QStringLiteral("FrmTurUyum"));
    setWindowTitle(Title);
    setWindowIcon(TreeImages::icon(TreeImages::TourCompliance));
    // Escape reaches the window while its inputs are disabled.
    setFocusPolicy(Qt::ClickFocus);
    buildControls();
    connectHandlers();
}

TFrmTurUyum::~TFrmTurUyum() = default;

TFrmTurUyum* TFrmTurUyum::open(TFrmAna& main) {
    auto* window = new TFrmTurUyum(main);
    QMdiSubWindow* frame = main.mdiArea()->addSubWindow(window);
    // The frame deletes itself and this window on closing, so the returned pointer must not be
    // kept beyond that.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(window->windowIcon());
    frame->resize(DesignSize);
    frame->show();
    main.mdiArea()->setActiveSubWindow(frame);
    return window;
}

// ---- building -------------------------------------------------------------------

void TFrmTurUyum::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoicePanel());
    layout->addWidget(buildResults(), 1);
}

QFrame* TFrmTurUyum::buildChoicePanel() {
    PanSecim = new QFrame(this);
    PanSecim->setObjectName(QStringLiteral("PanSecim"));
    PanSecim->setFrameShape(QFrame::StyledPanel);
    PanSecim->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Tarih1 = dateEdit(PanSecim, "Tarih1");
    Tarih2 = dateEdit(PanSecim, "Tarih2");
    VardelonBox = new QComboBox(PanSecim);
    VardelonBox->setObjectName(QStringLiteral("VardelonBox"));
    VardelonBox->setMaxVisibleItems(15);
    VardelonBox->setMinimumWidth(180);
    TurListesi = new QListWidget(PanSecim);
    TurListesi->setObjectName(QStringLiteral("TurListesi"));
    // Room for five lines of text plus 12 pixels: a font height of 16 gives 92. Longer lists
    // scroll.
    TurListesi->setFixedHeight(TurListesi->fontMetrics().height() * TourRows + 12);
    TurListesi->setMinimumWidth(240);
    BtnHazirla = button(PanSecim, "BtnHazirla", QStringLiteral("Hazırla"));
    BtnKaydet = button(PanSecim, "BtnKaydet", QStringLiteral("Kaydet"));
    BtnKaydet->setToolTip(QStringLiteral("Grafiği kaydet (Ctrl+S)"));
    // Stays off until a run has put days into `dates_`; `setInputsEnabled` applies the same rule
    // afterwards.
    BtnKaydet->setEnabled(false);
    Drm = new QLabel(PanSecim);
    Drm->setObjectName(QStringLiteral("Drm"));
    Drm2 = new QLabel(PanSecim);
    Drm2->setObjectName(QStringLiteral("Drm2"));

    // Rows 0 to 2 hold the dates and the probe, row 3 the state texts. The tour list spans all
    // four rows in column 3, the one column that stretches.
    auto* grid = new QGridLayout(PanSecim);
    grid->addWidget(caption(PanSecim, QStringLiteral("Başlangıç :"), Tarih1), 0, 0);
    grid->addWidget(Tarih1, 0, 1);
    grid->addWidget(caption(PanSecim, QStringLiteral("Bitiş :"), Tarih2), 1, 0);
    grid->addWidget(Tarih2, 1, 1);
    grid->addWidget(caption(PanSecim, QStringLiteral("Vardelon :"), VardelonBox), 2, 0);
    grid->addWidget(VardelonBox, 2, 1);
    grid->addWidget(caption(PanSecim, QStringLiteral("Turlar :"), TurListesi), 0, 2,
                    Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(TurListesi, 0, 3, 4, 1);
    grid->addWidget(BtnHazirla, 0, 4);
    grid->addWidget(BtnKaydet, 1, 4);
    grid->addWidget(Drm, 3, 0, 1, 2);
    grid->addWidget(Drm2, 3, 4);
    grid->setColumnStretch(3, 1);
    return PanSecim;
}

QWidget* TFrmTurUyum::buildResults() {
    auto* results = new QWidget(this);
    Grafik = new ComplianceChartView(results);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    Grafik->setMinimumHeight(280);
    NoktaTablosu = ComplianceTables::checkpointTable(results);
    GorevliTablosu = ComplianceTables::guardTable(results);
    Toplam = new QLabel(results);
    Toplam->setObjectName(QStringLiteral("Toplam"));
    QFont bold = Toplam->font();
    bold.setBold(true);
    Toplam->setFont(bold);

    // The chart takes most of the height; the operator can move the splitter
    // to see more of the tables.
    auto* chartPart = new QWidget(results);
    auto* chartLayout = new QVBoxLayout(chartPart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(Grafik, 1);
    chartLayout->addWidget(Toplam);
    auto* tablePart = new QWidget(results);
    auto* tables = new QHBoxLayout(tablePart);
    tables->setContentsMargins(0, 0, 0, 0);
    tables->addWidget(
        titled(results, QStringLiteral("En Çok Kontrol Edilmeyen Noktalar"), NoktaTablosu));
    tables->addWidget(
        titled(results, QStringLiteral("En Çok Hatalı Devriyesi Olan Görevliler"), GorevliTablosu));
    auto* splitter = new QSplitter(Qt::Vertical, results);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(chartPart);
    splitter->addWidget(tablePart);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // With the minimum height of 280 the parts start at 560 and 280, two to one, which QSplitter
    // scales to the height it has. The stretch factors of 3 and 1 matter only when the window is
    // resized later.
    splitter->setSizes({2 * Grafik->minimumHeight(), Grafik->minimumHeight()});
    auto* layout = new QVBoxLayout(results);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return results;
}

void TFrmTurUyum::connectHandlers() {
    // Errors of the preparation are shown by the handlers themselves, once the
    // window is ready again.
    connect(BtnHazirla, &QPushButton::clicked, this, &TFrmTurUyum::BtnHazirlaClick);
    connect(BtnKaydet, &QPushButton::clicked, this,
            [this] { StandardErrorBox::run(this, [this] { BtnKaydetClick(); }); });
    connect(Grafik, &ComplianceChartView::dayClicked, this, &TFrmTurUyum::dayClicked);
}

// ---- the choices ------------------------------------------------------------------

void TFrmTurUyum::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A later show event must not run `FormShow` again: refilling the tours would remove the
    // operator's ticks.
    if (shown_)
        return;
    shown_ = true;
    StandardErrorBox::run(this, [this] { FormShow(); });
}

void TFrmTurUyum::FormShow() {
    setDefaultPeriod();
    ReportChoiceBoxes::fill(VardelonBox, ReportChoiceLists::probes(*FrZData));
    fillTours();
}

// The period chosen for the last report, or the week up to today.
void TFrmTurUyum::setDefaultPeriod() {
    if (workspace_.reportPeriodChosen()) {
        // Only the dates of the stored period are used and its times are dropped, since this
        // window works in whole days.
        Tarih1->setDate(DateFromDayCount(workspace_.ReportDateFrom()));
        Tarih2->setDate(DateFromDayCount(workspace_.ReportDateTo()));
        return;
    }
    const QDate today = appClock().now().date();
    // Both ends belong to the period: if today is the 15th, adding 1 - 7 = -6 days gives the 9th,
    // and the 9th to the 15th are seven days.
    Tarih1->setDate(today.addDays(1 - DefaultDays));
    Tarih2->setDate(today);
}

// Fills the list and `tourTexts_` from the same items, so that `tourText` can name each listed
// tour. The tour number travels in the item's user data, which `chosenTours` reads back.
void TFrmTurUyum::fillTours() {
    TurListesi->clear();
    tourTexts_.clear();
    for (const ChoiceListItem& tour : ReportChoiceLists::tours(*FrZData)) {
        if (tour.number < 1)
            continue; // the list's "Seçiniz..." names no tour
        auto* item = new QListWidgetItem(tour.text, TurListesi);
        item->setData(Qt::UserRole, tour.number);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so it is set even though
        // the tour starts unticked.
        item->setCheckState(Qt::Unchecked);
        tourTexts_[tour.number] = tour.text;
    }
    // Gives the keyboard a row to start from; it does not tick the tour.
    if (TurListesi->count() > 0)
        TurListesi->setCurrentRow(0);
}

// The ticks count, not the highlighted row. The numbers come in list order, and the result is
// empty when nothing is ticked, which `checkChoices` refuses.
std::vector<qint32> TFrmTurUyum::chosenTours() const {
    std::vector<qint32> tours;
    for (int row = 0; row < TurListesi->count(); ++row) {
        const QListWidgetItem* item = TurListesi->item(row);
        if (item->checkState() == Qt::Checked)
            tours.push_back(item->data(Qt::UserRole).toInt());
    }
    return tours;
}

TFrmTurUyum::RunChoices TFrmTurUyum::currentChoices() const {
    // The values are matched to the members of `RunChoices` by position, so their order must
    // follow the type.
    return {Tarih1->date(), Tarih2->date(), VardelonBox->currentData().toInt(),
            VardelonBox->currentText(), chosenTours()};
}

bool TFrmTurUyum::checkChoices(const RunChoices& choices) {
    if (choices.tours.empty()) {
        warn(QStringLiteral("Lütfen en az bir tur seçiniz."));
        TurListesi->setFocus();
        return false;
    }
    // Equal dates pass and give a period of one day; only an end before the start is refused.
    if (choices.lastDay < choices.firstDay) {
        warn(QStringLiteral("Bitiş tarihi başlangıç tarihinden önce olamaz."));
        Tarih2->setFocus();
        return false;
    }
    return true;
}

void TFrmTurUyum::warn(const QString& text) {
    prompt_.message(text, Title, PromptIcon::Warning);
}

QString TFrmTurUyum::tourText(qint32 turNo) const {
    const auto found = tourTexts_.find(turNo);
    // A tour not in the list is shown by its number, so a caption is never empty for lack of an
    // entry.
    return found != tourTexts_.end() ? found->second : QString::number(turNo);
}

// Builds the choices for one tour on one whole day, from 00:00:00 to 23:59:59. The probe comes
// from the choices behind the shown chart, so the report uses the same probe as the bar that was
// clicked.
ReportChoices TFrmTurUyum::dayReportChoices(qint32 turNo, const QDate& day) const {
    ReportChoices chosen;
    chosen.kind = ReportKind::TourAudited;
    chosen.start = QDateTime(day, QTime(0, 0));
    chosen.end = QDateTime(day, QTime(23, 59, 59));
    chosen.probe = shownChoices_.probe;
    chosen.probeText = shownChoices_.probeText;
    chosen.tour = turNo;
    chosen.tourText = tourText(turNo);
    // The preview and its exports read the pages only.
    chosen.listRows = false;
    return chosen;
}

// ---- preparing ------------------------------------------------------------------------

void TFrmTurUyum::FormActivate() {
    workspace_.leaveNothingActive();
}

void TFrmTurUyum::BtnHazirlaClick() {
    if (preparation_.running())
        return;
    const RunChoices choices = currentChoices();
    // Refused before `runCancellable` starts, so a wrong choice neither locks the inputs nor
    // touches the shown result.
    if (!checkChoices(choices))
        return;
    // Capturing `choices` by reference holds because `runCancellable` returns only after the work
    // is over.
    runCancellable([this, &choices](ComplianceDayCounter& counter) { prepare(choices, counter); });
}

// The common frame for work that can be cancelled. The caller's function gets the counter that
// also goes to `preparation_.run`, and its error comes back as a text to be shown at the end.
void TFrmTurUyum::runCancellable(const std::function<void(ComplianceDayCounter&)>& work) {
    ComplianceDayCounter counter(Drm2);
    std::optional<QString> error;
    {
        // The block ends the busy state before the window is closed or an error box opens. Within
        // it the focus is moved only after the inputs are disabled, since disabling the focused
        // input takes the focus away from it.
        setInputsEnabled(false);
        const BusyScope busy(prompt_);
        Drm->setText(Preparing);
        Drm2->clear();
        setFocus();
        error = preparation_.run(counter, [&work, &counter] { work(counter); });
    }
    Drm->clear();
    Drm2->clear();
    // `closeEvent` turned the request away while the work was on the stack, so the window is
    // closed here instead. The inputs then stay disabled and an error of the run is not shown.
    if (preparation_.closePutOff()) {
        WindowPreparation::closeWindow(this);
        return;
    }
    setInputsEnabled(true);
    if (error)
        StandardErrorBox::show(this, *error);
}

void TFrmTurUyum::prepare(const RunChoices& choices, ComplianceDayCounter& counter) {
    TourCompliance compliance(*FrZData);
    GuardReadFilter probes;
    probes.probeNo = choices.probe;
    // The switch has no default, so compilers that check enum switches can point out an outcome
    // added later. Only `Done` reaches `showResults`.
    switch (compliance.run(choices.tours, choices.firstDay, choices.lastDay, probes, prompt_,
                           &counter)) {
    case TourCompliance::Outcome::Done:
        showResults(choices, compliance.summary());
        return;
    case TourCompliance::Outcome::UnknownTour:
        // Deleted in another window since this one listed it.
        warn(QStringLiteral("%1 numaralı tur bulunamadı.").arg(compliance.unknownTour()));
        return;
    case TourCompliance::Outcome::NoYearTable: // the prompt has told the operator
    case TourCompliance::Outcome::Cancelled:
        return;
    }
}

void TFrmTurUyum::showResults(const RunChoices& choices, const ComplianceSummary& summary) {
    shownChoices_ = choices;
    summary_ = summary;
    // Derived from the new `summary_`, and the chart in turn from `dates_`, so the order of these
    // steps counts. The index the chart reports for a click is used as an index into `dates_`.
    dates_ = ComplianceDates::of(summary_);
    chartTitle_ = ComplianceChart::titleFor(choices.firstDay, choices.lastDay);
    Grafik->showChart(ComplianceChart::build(dates_, chartTitle_));
    ComplianceTables::showCheckpoints(NoktaTablosu, summary_.checkpoints);
    ComplianceTables::showGuards(GorevliTablosu, summary_.guards);
    Toplam->setText(ComplianceTables::totalsText(summary_.totals));
}

// ---- a day's report -------------------------------------------------------------------

void TFrmTurUyum::dayClicked(int index, const QPoint& globalPosition) {
    // Before the first result `dates_` is empty, so each index is refused. A click during a run is
    // dropped as well, because the run may replace the data the index refers to.
    if (preparation_.running() || index < 0 || index >= int(dates_.size()))
        return;
    // One tour with a bar is taken at once, and two or more are offered in a menu. With none,
    // `pickTour` gets an empty list and returns no value, so the click does nothing.
    const std::vector<qint32> tours = toursWithBars(index);
    const std::optional<qint32> tour =
        tours.size() == 1 ? std::optional<qint32>(tours.front()) : pickTour(tours, globalPosition);
    if (!tour)
        return;
    const QDate day = dates_[std::size_t(index)].date;
    runCancellable([this, &tour, &day](ComplianceDayCounter& counter) {
        previewDayReport(*tour, day, counter);
    });
}

// Collects the tours that have a bar on the day, in the order of `summary_.days`. Bar heights of
// 80, 0 and 40 for three tours give the first and the third. The index must already be checked
// against `dates_`.
std::vector<qint32> TFrmTurUyum::toursWithBars(int index) const {
    const QDate& date = dates_[std::size_t(index)].date;
    std::vector<qint32> tours;
    for (const ComplianceDay& day : summary_.days)
        if (day.date == date && ComplianceChart::barHeight(day.counts) > 0)
            tours.push_back(day.turNo);
    return tours;
}

std::optional<qint32> TFrmTurUyum::pickTour(const std::vector<qint32>& tours,
                                            const QPoint& globalPosition) {
    if (tours.empty())
        return std::nullopt;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TurMenu"));
    for (const qint32 turNo : tours)
        menu.addAction(tourText(turNo))->setData(turNo);
    // The keys move from the first tour on at once.
    menu.setActiveAction(menu.actions().constFirst());
    // The actions belong to the menu on this stack frame, so the tour number is copied out of the
    // chosen one before returning. Closing the menu without a choice gives null and so no value.
    const QAction* chosen = menu.exec(globalPosition);
    if (!chosen)
        return std::nullopt;
    return chosen->data().toInt();
}

// Prepares and previews a single day for one tour. Unlike the report window, this one stays open
// afterwards and does not store the day as the workspace's report period, so a click does not
// change what a new window offers.
void TFrmTurUyum::previewDayReport(qint32 turNo, const QDate& day,
                                   PreparationPageCounter& counter) {
    const ReportChoices chosen = dayReportChoices(turNo, day);
    std::optional<ReportResult> report =
        ReportPreparation::prepare(*FrZData, chosen, prompt_, &counter);
    if (!report)
        return;
    const int image = PreviewWindows::reportImage(chosen.kind);
    // The document is moved into the preview and may not be read from `report` afterwards.
    PreviewWindows::show(main_, std::move(report->document), image, image);
}

// ---- saving -----------------------------------------------------------------------------

QString TFrmTurUyum::fileName() const {
    // With the year first, names sort by date. The name is made from the choices behind the shown
    // chart, not from the date fields, which may have been changed since.
    const QString format = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("%1 %2 %3")
        .arg(Title, shownChoices_.firstDay.toString(format),
             shownChoices_.lastDay.toString(format));
}

void TFrmTurUyum::BtnKaydetClick() {
    if (dates_.empty() || preparation_.running())
        return;
    // No value means that no target was chosen, and nothing is written.
    const std::optional<ChartSaveDialog::Target> target =
        ChartSaveDialog::choose(this, fileName(), main_.dialogRunner());
    if (!target)
        return;
    // The writer gets the dates and the title rather than the chart view, so the file is made from
    // the data and not from the widget on the screen.
    const ExportOutcome outcome =
        ComplianceChartFile::write(dates_, chartTitle_, target->format, target->path);
    // This failure comes back as a value and has to be shown here; the wrapper in
    // `connectHandlers` does not see it.
    if (!outcome.ok)
        StandardErrorBox::show(this, outcome.error);
}

// ---- keys and closing ------------------------------------------------------------------

void TFrmTurUyum::setInputsEnabled(bool enabled) {
    // `BtnKaydet` lies in this panel and is disabled with it. It needs its own rule on top: after
    // a cancelled first run the panel is enabled again while `dates_` is still empty, and saving
    // must stay off.
    PanSecim->setEnabled(enabled);
    BtnKaydet->setEnabled(enabled && !dates_.empty());
}

// Ctrl+S saves the chart while the focus is in this window, before the main
// window's own use of the keys.
bool TFrmTurUyum::event(QEvent* event) {
    // Qt asks with this event before it triggers a shortcut. Accepting it makes the key arrive as
    // an ordinary key press, and `keyPressEvent` then does the saving.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Save)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TFrmTurUyum::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && preparation_.cancel())
        return;
    // While a run is on, Save and Enter are passed to the base class and start nothing here.
    if (preparation_.running()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Save)) {
        // `click()` does nothing on a disabled button, so with no result to save the key has no
        // effect and needs no check of its own.
        BtnKaydet->click();
        return;
    }
    // A child window has no dialog to press its default button on Enter.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        BtnHazirla->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmTurUyum::closeEvent(QCloseEvent* event) {
    // The preparation runs below this window's handler: it is cancelled, and
    // the window closes once it has returned.
    if (!preparation_.allowClose()) {
        // Keeps the window alive until the work below it has returned; `runCancellable` then sees
        // the request and closes it.
        event->ignore();
        return;
    }
    event->accept();
}
