#pragma once

// Whether the workstation reports a network connection. A LAN counts, as on the system's own
// platform; when the system offers no way to tell (no network-information backend), the answer
// is yes and the request itself finds out.
bool InternetAvailable();
