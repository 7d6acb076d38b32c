#pragma once

// Registers the shell's screens that other folders open (shell/Telas.h).
void RegistrarTelasShell();
