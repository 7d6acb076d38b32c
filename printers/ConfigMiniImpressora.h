#pragma once

#include "foundation/ConfigIni.h"

#include <QString>

// The receipt printers' settings: the "MiniImpressora" group of the local settings file, plus
// two keys of this machine's own that the group does not hold.

// TConfigIni's "MiniImpressora" group.
TMiniImpressora &ConfigMiniImpressora();
// "MiniImpressora"/"biblioteca": the file name of the vendor library beside the executable.
QString BibliotecaDaruma();
// "Portas"/name: the device behind a local port name ("COM1" -> "/dev/ttyUSB0") where it is not
// the usual one; empty when not set.
QString DispositivoDaPorta(const QString &porta);
