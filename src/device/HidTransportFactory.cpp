/*
 * Picks the HID backend at run time; an empty variable counts as unset and gives hidapi.
 */
#include "HidTransportFactory.h"

#include "HidapiTransport.h"
#include "SocketHidTransport.h"

std::unique_ptr<HidTransport> createHidTransport() {
    const QString simulator = qEnvironmentVariable("VARDELON_USB_SIM");
    if (!simulator.isEmpty())
        return std::make_unique<SocketHidTransport>(simulator);
    return std::make_unique<HidapiTransport>();
}
