#pragma once

#include "platform/print/PrinterPort.h"

// Sets a terminal device up as a raw serial line: speed (any rate the driver can make, not only
// the standard ones), data bits, parity, stop bits and handshake; no translation of the bytes.
// Throws Exception with the reason when the device refuses.
void ConfigureSerialLine(int fd, const PortParams &params);
