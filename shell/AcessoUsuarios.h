#pragma once

#include "users/MainWindowValues.h"

class TFDConnection;

// The user component's installation values, from the settings table (group "UserAccess"):
// "ChaveCriptografia" (the row-key scrambling key, the same on every workstation),
// "EmailSuporte" and "SenhaSuporte" (the initial login's address and first password). A
// missing or empty row keeps the built-in default.
TUAInstallationValues LerValoresInstalacao(TFDConnection &conexao);
