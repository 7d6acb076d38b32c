#pragma once

#include <memory>

class TDM1;
class TfrmPrincipal;

// The program's entry: nerp with no arguments runs the station; --write-config,
// --criar-operador, --senha-liberacao and --senha-email run the helper modes of
// shell/ModosAuxiliares.h.
int ExecutarPrograma(int argc, char *argv[]);

// The start-up on the running application, in this order: the splash window, made the status
// line, plays its animation once while the start-up waits; the application title is set; the
// data module is created and checks the database; only when the check reports the connection
// ready are the data fields widened and the main window created; the splash window goes and the
// status line is cleared. Returns the main window, shown maximised, or nullptr when the check
// failed (it has shown why and asked the program to end). The data module lives in dm.
std::unique_ptr<TfrmPrincipal> IniciarPrograma(std::unique_ptr<TDM1> &dm);
