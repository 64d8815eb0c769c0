/*
 * Defines the shared values in their empty state; the QPointer ones return to null when their
 * object is destroyed.
 */
#include "SharedState.h"

DataSource* ActiveDataSource = nullptr;
std::function<void(QObject*)> SearchHandler;
QPointer<QWidget> ActivePreview;
QPointer<QObject> ActiveReport;
QPointer<QWidget> LastPreview;
QPointer<QLineEdit> PageEdit;
double ReportDateFrom = 0;
double ReportDateTo = 0;
QSerialPort* SharedComPort = nullptr;
