#pragma once

#include <QString>

// The folder beside the executable where the station keeps NERP.cfg, Log/, Relatorios/,
// Imagens/ and Temp/; NERP_HOME, when set, takes its place (tests and the demo use it).
// Always ends with "/".
QString AppFolder();
// A path under AppFolder() ("Log/" gives ".../Log/").
QString AppPath(const QString &relative);
// The full path of the running executable.
QString ExecutablePath();
