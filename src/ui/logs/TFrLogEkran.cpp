/*
 * Shows a log table that is rebuilt each time the dialog is opened. The constructor only prepares
 * TbLog, its calculated columns and the grid; the data arrives in FormShow, which showEvent runs
 * inside the standard error box. There the table is closed, the rebuild is run, and TbLog is then
 * connected to the log connection and opened, in that order. done() closes the table again, while
 * the record window started from the button is independent of the dialog and may stay on screen
 * after it.
 */
#include "TFrLogEkran.h"

#include "core/AppError.h"
#include "logs/OperationLog.h"
#include "logs/OperationLogRow.h"
#include "logs/OperationLogTexts.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/MessageBoxPrompt.h"
#include "ui/components/StandardErrorBox.h"
#include "ui/logs/TFrKayitLogEkran.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("Vardelon'le Yapılan İşlemler");

} // namespace

TFrLogEkran::TFrLogEkran(QWidget* parent)
    : QDialog(parent), TbLog(new Dataset(Dataset::Kind::Table, this)) {
    setWindowTitle(Caption);
    setModal(true);
    buildTable();
    buildControls();
    resize(760, 480);
}

TFrLogEkran::~TFrLogEkran() = default;

// The three texts of a row are worked out from its stored fields whenever the
// row is shown.
void TFrLogEkran::buildTable() {
    TbLog->setObjectName(QStringLiteral("TbLog"));
    TbLog->setTableName(QStringLiteral("LOG"));
    // The calculated fields keep no state: each call decodes the record it is given, so rows can
    // be asked for in any order.
    TbLog->addCalculatedField(QStringLiteral("IslemStr"), [](const QSqlRecord& record) {
        return OperationLogTexts::IslemStr(OperationLogRow::fromRecord(record).ISLEM);
    });
    TbLog->addCalculatedField(QStringLiteral("SonucStr"), [](const QSqlRecord& record) {
        // The result text depends on both codes, so ISLEM is passed along with SONUC.
        const OperationLogRow row = OperationLogRow::fromRecord(record);
        return OperationLogTexts::SonucStr(row.ISLEM, row.SONUC);
    });
    TbLog->addCalculatedField(QStringLiteral("Aciklama"), [](const QSqlRecord& record) {
        return OperationLogTexts::Aciklama(OperationLogRow::fromRecord(record));
    });
}

void TFrLogEkran::buildControls() {
    DBGrid1 = new DatasetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->showColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 130);
    DBGrid1->showColumn(QStringLiteral("IslemStr"), QStringLiteral("İşlem"), 207);
    DBGrid1->showColumn(QStringLiteral("SonucStr"), QStringLiteral("Sonuç"), 74);
    DBGrid1->showColumn(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 276);
    DBGrid1->setRowColour([this](int row) { return DBGrid1RowColour(row); });
    DBGrid1->setDataset(TbLog);

    buttonRow_ = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Kayıtları göster"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Push buttons in a QDialog are auto-default, so without this Enter could open the record
    // window.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TFrLogEkran::Button1Click);
    buttonRow_->addWidget(Button1);
    buttonRow_->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttonRow_);
}

void TFrLogEkran::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        StandardErrorBox::run(this, [this] { FormShow(); });
}

void TFrLogEkran::FormShow() {
    if (!FrZData)
        throw AppError(QStringLiteral("Veritabanı bağlantısı kurulmamış."));
    // The working copy replaces the file under ZConLog: nothing may stay open on it.
    TbLog->close();
    // Cleared first, so that if the rebuild throws, lastRebuild() gives an empty result and not
    // that of the previous showing.
    lastRebuild_ = {};
    MessageBoxPrompt prompt(this);
    lastRebuild_ = OperationLogTable::open(*FrZData, prompt);
    // Connected only after the rebuild, which has put the new working copy under ZConLog by then.
    TbLog->setConnection(FrZData->ZConLog());
    TbLog->open();
    reportSkippedFiles();
}

void TFrLogEkran::reportSkippedFiles() {
    if (lastRebuild_.skippedFiles.isEmpty())
        return;
    MessageBoxPrompt(this).message(
        QStringLiteral("Şu işlem kaydı dosyaları okunamadığı için listede yok:\n") +
            lastRebuild_.skippedFiles.join(QLatin1Char('\n')),
        Caption, PromptIcon::Warning);
}

// Reads ISLEM of the row being painted, not of the dataset's current row, so the colour does not
// depend on the selection. Either of the two clearing codes gives red.
QColor TFrLogEkran::DBGrid1RowColour(int row) const {
    const qint32 islem = TbLog->value(row, QStringLiteral("ISLEM")).toInt();
    const bool removal = islem == RecordClearingCode || islem == AutomaticClearingCode;
    return removal ? QColor(Qt::red) : QColor(Qt::black);
}

// The first click rewires the button to Button2Click, so that further clicks do not create more
// windows. The swap belongs to this dialog alone: another TFrLogEkran starts with Button1Click
// again and makes its own window.
void TFrLogEkran::Button1Click() {
    recordLog_ = TFrKayitLogEkran::createOwnedByApplication();
    recordLog_->show();
    disconnect(Button1, &QPushButton::clicked, this, &TFrLogEkran::Button1Click);
    connect(Button1, &QPushButton::clicked, this, &TFrLogEkran::Button2Click);
}

void TFrLogEkran::Button2Click() {
    // The operator may have closed it (hidden, not freed); the application frees
    // it only at quit.
    if (!recordLog_)
        return;
    recordLog_->show();
    recordLog_->raise();
    recordLog_->activateWindow();
}

// OK, Escape and the title bar's close button all end in done(), which makes it the one place to
// release the table.
void TFrLogEkran::done(int result) {
    TbLog->close();
    QDialog::done(result);
}
