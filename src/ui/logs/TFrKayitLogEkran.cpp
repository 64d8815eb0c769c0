/*
 * Runs a two-step job over one dataset, QryLog_, which the list object opens, the grid shows and
 * the transfer is given to read. Showing the window makes sure the table exists and opens the
 * list; closing it closes the dataset. BtnGuncelleClick closes the dataset, imports and reopens
 * it, and only then enables the button for BtnAktarClick. Both steps are given prompt_, so their
 * progress appears in Label1_, and they run inside StandardErrorBox, whose return value tells the
 * handler whether to go on.
 */
#include "TFrKayitLogEkran.h"

#include "LabelProgressPrompt.h"
#include "logs/RecordLogImport.h"
#include "logs/RecordLogList.h"
#include "logs/RecordLogTransfer.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/StandardErrorBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString caption = QStringLiteral("Vardelon'den Aktarılan Kayıtlar");

} // namespace

// list_ is built on *QryLog_, so QryLog_ has to stay declared before it in the class. prompt_ is
// made last because it takes Label1_, which is null until buildControls() has run.
TFrKayitLogEkran::TFrKayitLogEkran()
    : QWidget(nullptr), QryLog_(new Dataset(Dataset::Kind::Query, this)),
      list_(std::make_unique<RecordLogList>(*QryLog_)) {
    QryLog_->setObjectName(QStringLiteral("QryLog"));
    setObjectName(QStringLiteral("FrKayitLogEkran"));
    setWindowTitle(caption);
    buildControls();
    prompt_ = std::make_unique<LabelProgressPrompt>(Label1_, this);
}

TFrKayitLogEkran::~TFrKayitLogEkran() {
    // The grid and the list's calculated fields must not outlive what they read.
    DBGrid1_->setDataset(nullptr);
    QryLog_->close();
}

// With no parent to free the window, aboutToQuit does it while the application object still
// exists. The window is also the context of the connection, so if it is deleted earlier the
// connection goes with it and nothing is freed twice.
TFrKayitLogEkran* TFrKayitLogEkran::createOwnedByApplication() {
    auto* window = new TFrKayitLogEkran;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window,
                     [window] { delete window; });
    return window;
}

void TFrKayitLogEkran::buildControls() {
    DBGrid1_ = new DatasetGrid(this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->showColumn(QStringLiteral("AdStr"), QStringLiteral("İsim"), 170);
    DBGrid1_->showColumn(QStringLiteral("Tur"), QStringLiteral("Tür"), 144);
    DBGrid1_->showColumn(QStringLiteral("ZAMAN"), QStringLiteral("ZAMAN"), 143);
    DBGrid1_->showColumn(QStringLiteral("dosyaadi"), QStringLiteral("ID"), 109);
    DBGrid1_->showColumn(QStringLiteral("DOSYA_ADI"), QStringLiteral("Dosya Adı"), 192);
    // DBGrid1DrawColumnCell: the probe events in red, guards in bold, the rest black.
    DBGrid1_->setRowColour(
        [this](int row) { return list_->isEventRow(row) ? QColor(Qt::red) : QColor(Qt::black); });
    DBGrid1_->setRowBold([this](int row) { return list_->isGuardRow(row); });
    DBGrid1_->setDataset(QryLog_);
    DBGrid1_->installEventFilter(this);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    Label1_ = new QLabel(panel);
    Label1_->setObjectName(QStringLiteral("Label1"));
    BtnGuncelle_ = new QPushButton(QStringLiteral("Güncelle"), panel);
    BtnGuncelle_->setObjectName(QStringLiteral("BtnGuncelle"));
    BtnAktar_ = new QPushButton(QStringLiteral("Aktar"), panel);
    BtnAktar_->setObjectName(QStringLiteral("BtnAktar"));
    // Two separate conditions: Alt+V makes the button visible and a completed import enables it.
    // Until both have happened it cannot be clicked.
    BtnAktar_->setVisible(false);
    BtnAktar_->setEnabled(false);
    connect(BtnGuncelle_, &QPushButton::clicked, this, &TFrKayitLogEkran::BtnGuncelleClick);
    connect(BtnAktar_, &QPushButton::clicked, this, &TFrKayitLogEkran::BtnAktarClick);

    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(Label1_, 1);
    panelLayout->addWidget(BtnGuncelle_);
    panelLayout->addWidget(BtnAktar_);
    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->addWidget(DBGrid1_, 1);
    windowLayout->addWidget(panel);
    resize(820, 480);
}

// Every showing, not a restore from the task bar: the list is read again.
void TFrKayitLogEkran::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrKayitLogEkran::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept(); // hidden, not freed: the window has no WA_DeleteOnClose
}

// The filter sees the grid's keys before the grid does. Returning true for Alt+V keeps that key
// from the grid.
bool TFrKayitLogEkran::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1_ && event->type() == QEvent::KeyPress &&
        DBGrid1KeyDown(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// A fresh log database has no LOGKAYIT: it is made here, and any error of that is
// left to the list, whose opening reports what is wrong.
void TFrKayitLogEkran::FormShow() {
    if (!FrZData)
        return;
    StandardErrorBox::errorOf([] { RecordLogImport::ensureLogTable(FrZData->ZConLog()); });
    openList();
}

void TFrKayitLogEkran::FormClose() {
    QryLog_->close();
}

bool TFrKayitLogEkran::DBGrid1KeyDown(const QKeyEvent& key) {
    // The modifiers must be Alt exactly: Alt+Shift+V is passed on to the grid.
    if (key.key() != Qt::Key_V || key.modifiers() != Qt::AltModifier)
        return false;
    BtnAktar_->setVisible(true);
    return true;
}

void TFrKayitLogEkran::openList() {
    BusyScope busy(*prompt_);
    StandardErrorBox::run(this, [this] {
        list_->open(FrZData->ZConLog());
        QryLog_->last();
    });
}

void TFrKayitLogEkran::warn(const QString& text) {
    if (!text.isEmpty())
        prompt_->message(text, caption, PromptIcon::Warning);
}

// A failure leaves "Güncelle" disabled: the log database is then in a state that
// only a fresh copy (opening the log viewer again) puts right.
void TFrKayitLogEkran::BtnGuncelleClick() {
    BtnGuncelle_->setEnabled(false);
    RecordLogImportResult result;
    {
        // The inner block ends this busy scope before the skipped-records warning is shown and
        // waits for the operator.
        BusyScope busy(*prompt_);
        // The list lets go of the log database before the import works on it. The event pass then
        // runs pending paints, such as that of the disabled button, before the long work starts.
        QryLog_->close();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const bool done = StandardErrorBox::run(
            this, [this, &result] { result = RecordLogImport(*FrZData, *prompt_).run(); });
        // Only a failed import leaves here. openList() shows an error of its own and returns
        // normally, so the buttons are enabled after it.
        if (!done)
            return;
        openList();
    }
    BtnGuncelle_->setEnabled(true);
    BtnAktar_->setEnabled(true);
    warn(RecordLogImport::skippedMessage(result));
}

// Runs once per "Güncelle": "Aktar" stays disabled afterwards.
void TFrKayitLogEkran::BtnAktarClick() {
    BtnAktar_->setEnabled(false);
    BtnGuncelle_->setEnabled(false);
    RecordLogTransferResult result;
    // The transfer works on the very dataset the grid shows, so painting is held back until it
    // returns. The cursor is moved to the first row because openList() left it on the last.
    DBGrid1_->setUpdatesEnabled(false);
    QryLog_->first();
    const bool done = StandardErrorBox::run(this, [this, &result] {
        result = RecordLogTransfer(*FrZData, *prompt_)
                     .run(*QryLog_, RecordLogImport::rebuildTableName());
    });
    // Reached after a failure too, since the error was already shown inside run(); otherwise the
    // grid would stay frozen.
    DBGrid1_->setUpdatesEnabled(true);
    BtnGuncelle_->setEnabled(true);
    if (done)
        warn(RecordLogTransfer::skippedMessage(result));
}
