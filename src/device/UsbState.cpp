/*
 * Keeps the probe's two shared flags and tells the operator when no accepted probe is there.
 */
#include "UsbState.h"

#include "core/OperatorPrompt.h"

bool UsbConnected = false;
bool UsbBusy = false;

bool UsbDeviceMissing(OperatorPrompt& prompt) {
    // A probe still in its handshake counts as missing too.
    if (UsbConnected)
        return false;
    prompt.message(QStringLiteral("Vardelon ile Bağlantı Sağlanamadı!..\n"
                                  "Lütfen Vardelon'i Bilgisayarın USB portuna bağladığınızdan "
                                  "emin olun.\nEminseniz çıkarıp takarak tekrar deneyiniz.\n"),
                   QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
    return true;
}
