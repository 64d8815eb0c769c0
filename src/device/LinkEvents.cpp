/*
 * Processes the calling thread's pending events with user input held back, either without blocking
 * or waiting until one arrives.
 */
#include "LinkEvents.h"

#include <QCoreApplication>

namespace {

constexpr QEventLoop::ProcessEventsFlags WaitingFlags = QEventLoop::ExcludeUserInputEvents;

} // namespace

void LinkEvents::letRun() {
    QCoreApplication::processEvents(WaitingFlags);
}

void LinkEvents::waitForMore() {
    QCoreApplication::processEvents(WaitingFlags | QEventLoop::WaitForMoreEvents);
}
