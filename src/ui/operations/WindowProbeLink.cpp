/*
 * Picks a USB or serial link for one run and passes it to the caller's work.
 */
#include "WindowProbeLink.h"

#include "core/AppConfig.h"
#include "device/SerialProbeExchange.h"
#include "device/UsbProbeExchange.h"

#include <QSerialPort>

void WithWindowProbeLink(UsbLink* usb, QSerialPort* port, OperatorPrompt& prompt,
                         const std::function<void(ProbeExchange&)>& work) {
    if (usb) {
        UsbProbeExchange link(*usb);
        work(link);
        return;
    }
    QSerialPort ownPort;
    SerialProbeExchange link(port ? *port : ownPort, prompt);
    // Declared after the link and before open, so it closes the link while that still exists, also
    // when open raises an error.
    struct Closer {
        SerialProbeExchange& link;
        ~Closer() { link.close(); }
    } closer{link};
    link.open(AppConfig.ComPort);
    work(link);
}
