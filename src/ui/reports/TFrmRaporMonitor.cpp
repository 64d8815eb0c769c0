/*
 * Lets the operator choose a report with its period, probe and tour, prepares it and opens it in a
 * preview window. A change of the report kind shows or hides rows, and the choice handlers end in
 * the same check of whether the prepare button may be pressed. That button locks the inputs and
 * runs the work under `preparation_`, which Escape or a close request can interrupt; afterwards
 * the window either closes or is given back with any error. The controls are read into one value
 * at the start of a run, and the later steps use that. The `SecilenlerRapor` setting and the
 * selection window are shared between report windows.
 */
#include "TFrmRaporMonitor.h"

#include "PreparationPageCounter.h"
#include "PreviewWindows.h"
#include "ReportChoiceBoxes.h"
#include "WindowPreparation.h"
#include "core/AppConfig.h"
#include "core/DayCount.h"
#include "definitions/DefinitionSelection.h"
#include "reporting/ReportChoiceLists.h"
#include "reporting/ReportPreparation.h"
#include "storage/TFrZData.h"
#include "ui/app/TFrmAna.h"
#include "ui/app/Workspace.h"
#include "ui/components/StandardErrorBox.h"
#include "ui/components/TreeImages.h"
#include "ui/definitions/TFrmPerSec.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The captions left of the fields, so that the fields line up.
constexpr int CaptionWidth = 78;
constexpr int DateWidth = 130;
constexpr int TimeWidth = 100;

const QString Preparing = QStringLiteral("Hazırlanıyor... (ESC İptal)");
const QString OpeningPreview = QStringLiteral("Önizleme Oluşturuluyor...");

QLabel* caption(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(CaptionWidth);
    return label;
}

QWidget* row(QWidget* parent, const char* name) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

QComboBox* dropDownList(QWidget* parent, const char* name, int visibleRows) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setMaxVisibleItems(visibleRows);
    return list;
}

} // namespace

// `kind()` and `setKind()` cast between the list index and `ReportKind`, so moving a name here
// without the enum would prepare another report than the one shown.
const QStringList TFrmRaporMonitor::ReportNames = {QStringLiteral("Güvenlik Grevlisi"),
                                                   QStringLiteral("Kontrol Noktası"),
                                                   QStringLiteral("Olay"),
                                                   QStringLiteral("Tur Denetimli"),
                                                   QStringLiteral("Tur Hataları"),
                                                   QStringLiteral("Kontrol Edilmeyen Noktalar")};

// References to the main window and its workspace are kept, so both must outlive this window. The
// lists stay empty here; the first show fills them.
TFrmRaporMonitor::TFrmRaporMonitor(TFrmAna& main, QWidget* parent)
    : QWidget(parent), main_(main), workspace_(main.workspace()), prompt_(this) {
    setObjectName(QStringLiteral("FrmRaporMonitor"));
    setWindowTitle(QStringLiteral("Rapor Hazırlama"));
    // Escape reaches the window while its inputs are disabled.
    setFocusPolicy(Qt::ClickFocus);
    buildControls();
    connectHandlers();
}

TFrmRaporMonitor::~TFrmRaporMonitor() = default;

TFrmRaporMonitor* TFrmRaporMonitor::open(TFrmAna& main, ReportKind kind) {
    auto* window = new TFrmRaporMonitor(main);
    QMdiSubWindow* frame = main.mdiArea()->addSubWindow(window);
    // Closing deletes the frame and with it this window, its child, so the pointer returned by
    // `open` is valid only until then.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(DesignSize);
    window->setKind(kind);
    // Setting the index in code does not emit `activated`, so the handler that fits the rows to
    // the kind is called by hand. It has to follow `setKind`, whose result it reads.
    window->RaporBoxChange();
    frame->show();
    main.mdiArea()->setActiveSubWindow(frame);
    return window;
}

// ---- building ---------------------------------------------------------------

void TFrmRaporMonitor::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildReportRow());
    layout->addWidget(buildChoicePanel());
    layout->addWidget(buildStatePanel(), 1);
    BtnHazirla = new QPushButton(QStringLiteral("Hazırla"), this);
    BtnHazirla->setObjectName(QStringLiteral("BtnHazirla"));
    BtnHazirla->setDefault(true);
    BtnHazirla->setMinimumWidth(90);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnHazirla);
    layout->addLayout(buttons);
}

QWidget* TFrmRaporMonitor::buildReportRow() {
    QWidget* line = row(this, "PnRapor");
    Label1 = new QLabel(QStringLiteral("Hazırlanacak Rapor :"), line);
    Label1->setObjectName(QStringLiteral("Label1"));
    RaporBox = dropDownList(line, "RaporBox", 20);
    RaporBox->addItems(ReportNames);
    line->layout()->addWidget(Label1);
    // The cast gives access to the stretch argument, which `QLayout::addWidget` lacks. It holds
    // because `row()` makes a QHBoxLayout for each row.
    static_cast<QHBoxLayout*>(line->layout())->addWidget(RaporBox, 1);
    return line;
}

QFrame* TFrmRaporMonitor::buildChoicePanel() {
    PanHepsi = new QFrame(this);
    PanHepsi->setObjectName(QStringLiteral("PanHepsi"));
    PanHepsi->setFrameShape(QFrame::StyledPanel);
    // As tall as its shown rows; the state panel below takes the rest.
    PanHepsi->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(PanHepsi);
    PnTarih = new QWidget(PanHepsi);
    PnTarih->setObjectName(QStringLiteral("PnTarih"));
    auto* period = new QVBoxLayout(PnTarih);
    period->setContentsMargins(0, 0, 0, 0);
    // The builder hands the two editors back through its reference parameters, so they can be
    // given their names only after this call.
    PnBas = buildPeriodRow("PnBas", "Label5", QStringLiteral("Başlangıç :"), Tarih1, Saat1);
    PnBit = buildPeriodRow("PnBit", "Label4", QStringLiteral("Bitiş :"), Tarih2, Saat2);
    Tarih1->setObjectName(QStringLiteral("Tarih1"));
    Saat1->setObjectName(QStringLiteral("Saat1"));
    Tarih2->setObjectName(QStringLiteral("Tarih2"));
    Saat2->setObjectName(QStringLiteral("Saat2"));
    period->addWidget(PnBas);
    period->addWidget(PnBit);
    layout->addWidget(PnTarih);
    PnSen =
        buildListRow("PnSen", "Label3", QStringLiteral("Vardelon :"), "VardelonBox", VardelonBox);
    // Replaces the 8 rows that `buildListRow` sets; the tour list keeps them.
    VardelonBox->setMaxVisibleItems(15);
    layout->addWidget(PnSen);
    PnTur = buildListRow("PnTur", "Label2", QStringLiteral("Tur :"), "TurBox", TurBox);
    layout->addWidget(PnTur);
    layout->addWidget(buildSelectionRow());
    return PanHepsi;
}

QWidget* TFrmRaporMonitor::buildPeriodRow(const char* name, const char* labelName,
                                          const QString& text, QDateEdit*& date, QTimeEdit*& time) {
    QWidget* line = row(PanHepsi, name);
    date = new QDateEdit(line);
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    time = new QTimeEdit(line);
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* layout = static_cast<QHBoxLayout*>(line->layout());
    // The date keeps its width when the tour reports hide the time.
    date->setFixedWidth(DateWidth);
    time->setFixedWidth(TimeWidth);
    layout->addWidget(caption(line, labelName, text));
    layout->addWidget(date);
    layout->addWidget(time);
    layout->addStretch(1);
    return line;
}

QWidget* TFrmRaporMonitor::buildListRow(const char* name, const char* labelName,
                                        const QString& text, const char* listName,
                                        QComboBox*& list) {
    QWidget* line = row(PanHepsi, name);
    list = dropDownList(line, listName, 8);
    auto* layout = static_cast<QHBoxLayout*>(line->layout());
    layout->addWidget(caption(line, labelName, text));
    layout->addWidget(list, 1);
    return line;
}

QWidget* TFrmRaporMonitor::buildSelectionRow() {
    PnPerSec = row(PanHepsi, "PnPerSec");
    SecRp = new QCheckBox(QStringLiteral("Seçilenler Raporlansın"), PnPerSec);
    SecRp->setObjectName(QStringLiteral("SecRp"));
    BitBtn3 = new QPushButton(QStringLiteral("&Seç"), PnPerSec);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    auto* layout = static_cast<QHBoxLayout*>(PnPerSec->layout());
    // Puts the check box in the fields' column: 78 for the caption plus the gap the layout leaves
    // after one.
    layout->addSpacing(CaptionWidth + layout->spacing());
    layout->addWidget(SecRp, 1);
    layout->addWidget(BitBtn3);
    return PnPerSec;
}

QFrame* TFrmRaporMonitor::buildStatePanel() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto label = [this](const char* name) {
        auto* made = new QLabel(Panel1);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    RepName = label("RepName");
    QFont bold = RepName->font();
    bold.setBold(true);
    RepName->setFont(bold);
    RepName->setWordWrap(true);
    Drm = label("Drm");
    Drm2 = label("Drm2");
    Bar = new QProgressBar(Panel1);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setOrientation(Qt::Vertical);
    Bar->setRange(0, 100);
    Bar->setValue(0);
    Bar->setTextVisible(false);
    Bar->setFixedWidth(16);
    // The bar fills the panel's height, whatever that is.
    Bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto* texts = new QVBoxLayout;
    texts->addWidget(RepName);
    texts->addWidget(Drm);
    texts->addWidget(Drm2);
    texts->addStretch(1);
    auto* layout = new QHBoxLayout(Panel1);
    layout->addLayout(texts, 1);
    layout->addWidget(Bar);
    return Panel1;
}

void TFrmRaporMonitor::connectHandlers() {
    // Connects a signal to a member function run inside the error box. The inner lambda takes no
    // arguments, so Qt drops those of the signal, and one helper serves both the index of
    // `activated` and the flag of `clicked`. With `this` as context the connection ends with the
    // window.
    auto handle = [this](auto* sender, auto signal, void (TFrmRaporMonitor::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            StandardErrorBox::run(this, [this, handler] { (this->*handler)(); });
        });
    };
    // `activated` and `clicked` come from the operator, not from setting values in code. Filling
    // or clearing a list, or `setChecked`, therefore runs no handler.
    handle(RaporBox, &QComboBox::activated, &TFrmRaporMonitor::RaporBoxChange);
    handle(TurBox, &QComboBox::activated, &TFrmRaporMonitor::TurBoxChange);
    handle(SecRp, &QCheckBox::clicked, &TFrmRaporMonitor::SecRpClick);
    handle(BitBtn3, &QPushButton::clicked, &TFrmRaporMonitor::BitBtn3Click);
    // Errors of the preparation are shown by the handler itself, once the
    // window is ready again.
    connect(BtnHazirla, &QPushButton::clicked, this, &TFrmRaporMonitor::BtnHazirlaClick);
}

// ---- the choices --------------------------------------------------------------

ReportKind TFrmRaporMonitor::kind() const {
    // With no item selected the index is -1, which becomes kind 0, the first name.
    return ReportKind(qMax(0, RaporBox->currentIndex()));
}

void TFrmRaporMonitor::setKind(ReportKind kind) {
    RaporBox->setCurrentIndex(int(kind));
}

ReportChoices TFrmRaporMonitor::choices() const {
    ReportChoices chosen;
    chosen.kind = kind();
    // Hidden controls are read too: for a tour report the times still hold what `FormShow` or the
    // operator put there before they were hidden.
    chosen.start = QDateTime(Tarih1->date(), Saat1->time());
    chosen.end = QDateTime(Tarih2->date(), Saat2->time());
    chosen.probe = VardelonBox->currentData().toInt();
    chosen.probeText = VardelonBox->currentText();
    chosen.tour = TurBox->currentData().toInt();
    chosen.tourText = TurBox->currentText();
    chosen.selected = picks();
    // The preview and its exports read the pages only.
    chosen.listRows = false;
    return chosen;
}

// Three results are kept apart: no value means no restriction to picks, either because the kind
// has no selection or because the box is unchecked; an empty list means picks are wanted but none
// is made; a filled list holds the picked numbers. `hasPicks` turns down only the empty list.
std::optional<QList<int>> TFrmRaporMonitor::picks() const {
    const std::optional<int> tip = ReportPreparation::selectionTip(kind());
    if (!tip || !SecRp->isChecked())
        return std::nullopt;
    // A selection object of its own is set to this window's kind, so it does not matter which kind
    // the shared selection window was last narrowed to.
    DefinitionSelection selection(*FrZData);
    selection.setKind(tip);
    QList<int> numbers;
    for (qint64 number : selection.pickedNumbers())
        numbers.append(int(number));
    return numbers;
}

bool TFrmRaporMonitor::hasPicks() const {
    const std::optional<QList<int>> picked = picks();
    return !picked || !picked->isEmpty();
}

bool TFrmRaporMonitor::readyToPrepare() const {
    // `isHidden` gives what `RaporBoxChange` last set for the row. `isVisible` would be false for
    // each row while the window itself is not yet shown, as when `open` first runs this check. An
    // empty tour list has no current data, which converts to 0 and so counts as no tour.
    const bool tourMissing = !PnTur->isHidden() && TurBox->currentData().toInt() < 1;
    return !tourMissing && hasPicks();
}

// Several report windows share the one selection window: it is narrowed to
// this window's kind whenever this window uses it.
void TFrmRaporMonitor::narrowSelectionWindow() {
    // A kind without a selection leaves the window at whatever kind it had.
    if (const std::optional<int> tip = ReportPreparation::selectionTip(kind()))
        workspace_.selectionWindow()->setKind(tip);
}

// ---- handlers -----------------------------------------------------------------

void TFrmRaporMonitor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can come again later in the window's life; without the flag each would reset the
    // period and refill the lists over the operator's choices.
    if (shown_)
        return;
    shown_ = true;
    StandardErrorBox::run(this, [this] { FormShow(); });
}

void TFrmRaporMonitor::FormShow() {
    // A day count carries date and time in one number, split here over two editors.
    // `prepareAndPreview` joins them again and stores the period in the same form.
    const double from = workspace_.ReportDateFrom();
    const double to = workspace_.ReportDateTo();
    Tarih1->setDate(DateFromDayCount(from));
    Saat1->setTime(TimeFromDayCount(from));
    Tarih2->setDate(DateFromDayCount(to));
    Saat2->setTime(TimeFromDayCount(to));
    ReportChoiceBoxes::fill(VardelonBox, ReportChoiceLists::probes(*FrZData));
    ReportChoiceBoxes::fill(TurBox, ReportChoiceLists::tours(*FrZData));
}

void TFrmRaporMonitor::FormActivate() {
    workspace_.leaveNothingActive();
}

void TFrmRaporMonitor::RaporBoxChange() {
    // The shared setting is taken anew with each change of kind, so a click made meanwhile in
    // another report window shows up here. `SecRpClick` below then writes the same value back.
    SecRp->setChecked(AppConfig.SecilenlerRapor);
    const QIcon icon = TreeImages::icon(PreviewWindows::reportImage(kind()));
    setWindowIcon(icon);
    // The parent is the MDI frame only when the window was added to the area; otherwise the cast
    // gives null and just the window gets the icon.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setWindowIcon(icon);
    narrowSelectionWindow();
    const bool tour = ReportPreparation::isTourReport(kind());
    PnTarih->setVisible(true);
    PnSen->setVisible(true);
    Saat1->setVisible(!tour);
    Saat2->setVisible(!tour);
    PnTur->setVisible(tour);
    PnPerSec->setVisible(kind() != ReportKind::Event);
    // Must come last: the prepare button's rule looks at whether the tour row is hidden, which has
    // just been set above.
    SecRpClick();
}

void TFrmRaporMonitor::SecRpClick() {
    AppConfig.SecilenlerRapor = SecRp->isChecked();
    BitBtn3->setEnabled(SecRp->isChecked());
    BtnHazirla->setEnabled(readyToPrepare());
}

void TFrmRaporMonitor::TurBoxChange() {
    // Needed for the prepare button's rule. The setting and the selection button merely follow the
    // check box once more.
    SecRpClick();
}

void TFrmRaporMonitor::BitBtn3Click() {
    narrowSelectionWindow();
    // `exec` returns once the dialog is closed. The picks may have changed by then, so the prepare
    // button is judged again.
    workspace_.selectionWindow()->exec();
    BtnHazirla->setEnabled(readyToPrepare());
}

void TFrmRaporMonitor::BtnHazirlaClick() {
    // Key and close events are handled while a run is in progress, so this handler could otherwise
    // be entered a second time below itself.
    if (preparation_.running())
        return;
    PreparationPageCounter counter(Drm2);
    bool previewed = false;
    std::optional<QString> error;
    {
        // The inner block ends the busy state before the window is closed or an error box opens.
        setInputsEnabled(false);
        const BusyScope busy(prompt_);
        Drm->setText(Preparing);
        Drm2->clear();
        Drm2->show();
        // Follows the disabling of the inputs, because Qt takes the focus from a widget that is
        // disabled. With the focus on the window itself, Escape arrives in `keyPressEvent`.
        setFocus();
        // `run` gives back only an error text, so success is reported through `previewed`. The
        // captured locals stay valid because the work is over when `run` returns.
        error = preparation_.run(
            counter, [this, &counter, &previewed] { previewed = prepareAndPreview(counter); });
    }
    // After a preview, or a close request made during the run, the window goes and its inputs stay
    // disabled; an error that came together with such a request is not shown. In the other cases,
    // such as a cancelled or failed run, the window is made usable first and the error box comes
    // last.
    if (previewed || preparation_.closePutOff()) {
        WindowPreparation::closeWindow(this);
        return;
    }
    Drm->clear();
    Drm2->clear();
    setInputsEnabled(true);
    if (error)
        StandardErrorBox::show(this, *error);
}

bool TFrmRaporMonitor::prepareAndPreview(PreparationPageCounter& counter) {
    const ReportChoices chosen = choices();
    // The next report window opens on this period.
    workspace_.setReportPeriod(DayCountFromDateTime(chosen.start),
                               DayCountFromDateTime(chosen.end));
    // The period was stored before this call, so it is kept even when the preparation is cancelled
    // or yields nothing.
    std::optional<ReportResult> report =
        ReportPreparation::prepare(*FrZData, chosen, prompt_, &counter);
    if (!report)
        return false;
    RepName->setText(report->document->title());
    Drm2->hide();
    Drm->setText(OpeningPreview);
    const int image = PreviewWindows::reportImage(chosen.kind);
    // The document is moved into the preview, so nothing may read it from `report` after this; the
    // title was taken above for that reason.
    PreviewWindows::show(main_, std::move(report->document), image, image);
    return true;
}

void TFrmRaporMonitor::setInputsEnabled(bool enabled) {
    // The loop enables `BtnHazirla` like the rest, and its own rule then corrects it: a tour
    // report with no tour chosen ends with the button disabled. `SecRp` and `BitBtn3` are left
    // out, so they follow their panel and keep their own state.
    for (QWidget* input : std::initializer_list<QWidget*>{
             BtnHazirla, RaporBox, PanHepsi, Tarih1, Tarih2, Saat1, Saat2, VardelonBox, TurBox})
        input->setEnabled(enabled);
    // Disabling PanHepsi took the selection button with it; its own rule stands.
    if (enabled)
        BtnHazirla->setEnabled(readyToPrepare());
}

void TFrmRaporMonitor::keyPressEvent(QKeyEvent* event) {
    // Escape is used up only when `cancel()` returns true; otherwise it goes on to the base class.
    if (event->key() == Qt::Key_Escape && preparation_.cancel())
        return;
    // A child window has no dialog to press its default button on Enter.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && BtnHazirla->isEnabled() && !preparation_.running()) {
        BtnHazirla->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmRaporMonitor::closeEvent(QCloseEvent* event) {
    // The preparation runs below this window's handler: it is cancelled, and
    // the window closes once it has returned.
    if (!preparation_.allowClose()) {
        // Ignoring the event keeps the window alive while `run` is still on the stack.
        // `BtnHazirlaClick` finds the request through `closePutOff()` and closes the window
        // itself.
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFrmRaporMonitor::FormClose() {
    VardelonBox->clear();
    TurBox->clear();
}
