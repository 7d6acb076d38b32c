#pragma once

#include "platform/print/PrinterPort.h"

#include <functional>

// Where the text of a dot-matrix printer goes. The destination text is kept in the shared
// settings table and typed on a screen, so it is taken only in these forms (letter case of the
// words ignored) and never names a file:
//   "LPT1".."LPT3", "COM1".."COM10", "USB"   the machine's device for the name: `deviceFor`
//                                           (the local "Portas" settings), else DefaultDevice
//   "/dev/lpN", "/dev/usb/lpN", "/dev/ttySN", "/dev/ttyUSBN", "/dev/ttyACMN"
//   "RAW:queue"                             one raw job on the spooler's printer of that name
//   "\\host\queue"                          one raw job on that machine's printer
//   "TCP:host:port"                         a network printer
//   "PASTA"                                 a new file in `spoolFolder`
// A device, named or mapped, must be a character device; it is opened as it is, never created
// or truncated. Anything else is refused with a message that names the text, and nothing is
// opened or written.
struct MatrixDestinationSettings {
    std::function<QString(const QString &port)> deviceFor;
    // The local setting of the folder "PASTA" writes to; relative to the station's folder
    // (AppFolder). Empty: "PASTA" is refused.
    QString spoolFolder;
    PortParams params;
};

// Throws Exception with the reason when the destination is refused or cannot be opened.
std::unique_ptr<PrinterPort> OpenMatrixDestination(const QString &destination, const MatrixDestinationSettings &settings);
