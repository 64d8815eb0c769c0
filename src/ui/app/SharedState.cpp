#include "SharedState.h"

DataSource* ActiveDataSource = nullptr;
std::function<void(QObject*)> SearchHandler;
QPointer<QWidget> ActivePreview;
QPointer<QObject> ActiveReport;
QPointer<QWidget> LastPreview;
QPointer<QLineEdit> PageEdit;
double ReportDateFrom = 0;
double ReportDateTo = 0;
bool UsbConnected = false;
bool UsbBusy = false;
QSerialPort* SharedComPort = nullptr;

bool UsbDeviceMissing(OperatorPrompt& prompt) {
    if (UsbConnected)
        return false;
    prompt.message(QStringLiteral("Vardelon ile Bağlantı Sağlanamadı!..\n"
                                  "Lütfen Vardelon'i Bilgisayarın USB portuna bağladığınızdan "
                                  "emin olun.\nEminseniz çıkarıp takarak tekrar deneyiniz.\n"),
                   QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
    return true;
}
