#pragma once

#include "device/EventWait.h"
#include "device/SimulatedProbe.h"
#include "device/UsbState.h"
#include "ui/app/TFrmAna.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

// The main window as the operator finds it: shown maximised, its run started
// (databases open, log folder set) and active; with `usbSocket` the simulator's
// USB probe behind that socket, attached and accepted. Run it under
// ASSERT_NO_FATAL_FAILURE: a window that does not come up stops the test.
inline void startMainWindow(TFrmAna*& window, const QString& usbSocket = QString()) {
    if (!usbSocket.isEmpty())
        qputenv("VARDELON_USB_SIM", usbSocket.toLocal8Bit());
    window = new TFrmAna;
    window->showMaximized();
    qunsetenv("VARDELON_USB_SIM");
    ASSERT_TRUE(waitUntil([] { return !LogFolder.isEmpty(); }, 30000));
    window->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));
    if (!usbSocket.isEmpty()) {
        ASSERT_TRUE(waitUntil([] { return UsbConnected; }, SimulatedProbe::StartLimitMs));
    }
}

inline QAction* mainMenuItem(TFrmAna* window, const char* name) {
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

// Typed letter by letter into `edit`, as the keyboard sends Turkish letters.
inline void typeLetters(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    for (QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}
