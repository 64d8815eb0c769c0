#pragma once

#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "device/UsbState.h"
#include "storage/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QSerialPort;
class QWidget;

// The program-wide values through which the main window and its child windows
// cooperate. Child windows write them when they are shown or activated and
// clear what they set when they close; the main window's idle update reads them.

// The record toolbar and the navigator act on this data source's dataset
// (the main window's DataSource1 from its first showing on).
extern DataSource* ActiveDataSource;
// What F3 ("Ara") runs, with the action as sender; empty when the active window has no search.
extern std::function<void(QObject* sender)> SearchHandler;
// The active report preview and its report (print and export act on them).
extern QPointer<QWidget> ActivePreview;
extern QPointer<QObject> ActiveReport;
// The preview for which the report toolbar was last initialised.
extern QPointer<QWidget> LastPreview;
// The report toolbar's page number edit, which a preview updates.
extern QPointer<QLineEdit> PageEdit;
// The default report period (day counts): now - 1 day to now + 1 day at start-up.
extern double ReportDateFrom;
extern double ReportDateTo;
// The serial port the serial probe windows use (the main window's ComPort1).
extern QSerialPort* SharedComPort;
// LogFolder (the folder of the log files) lives in core/LogFolder.h: the log
// writers below the windows use it too. UsbConnected, UsbBusy and
// UsbDeviceMissing live in device/UsbState.h: the USB link sets them.
