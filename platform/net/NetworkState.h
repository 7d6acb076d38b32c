#pragma once

#include <QString>

// Whether the workstation reports a network connection. A LAN counts, as on the system's own
// platform; when the system offers no way to tell (no network-information backend), the answer
// is yes and the request itself finds out.
bool InternetAvailable();

// Whether the host (a name or an address) is this machine: "localhost" or a loopback address.
// What goes there never leaves the machine, so it may go in the clear.
bool IsLoopbackHost(const QString &host);
