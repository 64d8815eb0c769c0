/*
 * Hands the capture and find actions to TomIdSteps through runTomSteps, and runs the bulk wizard
 * before reading the table and counters again.
 */
#include "TFrUsbTomTanit.h"

#include "TFrUsbCokluTom.h"
#include "definitions/TomIdSteps.h"
#include "storage/Dataset.h"
#include "ui/components/StandardErrorBox.h"

TFrUsbTomTanit::TFrUsbTomTanit(UsbLink& usb, QWidget* parent)
    : TFrTomTanit(parent), usb_(usb), link_(usb) {
    setObjectName(QStringLiteral("FrUsbTomTanit"));
}

void TFrUsbTomTanit::ActTomTanitExecute() {
    runTomSteps([](TomIdSteps& steps) { return steps.capture(); });
}

void TFrUsbTomTanit::ActTomBulExecute() {
    runTomSteps([](TomIdSteps& steps) { return steps.find(); });
}

void TFrUsbTomTanit::CokluTomExecute() {
    StandardErrorBox::run(this, [this] {
        {
            // The inner block destroys the wizard, with its own dataset, before the list is read
            // again.
            TFrUsbCokluTom wizard(usb_, prompt(), this);
            wizard.exec();
        }
        table()->refresh();
        refreshCounters();
    });
}
