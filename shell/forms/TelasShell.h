#pragma once

// Registers the shell's screens that other folders open (shell/Telas.h): the customer register,
// TTela::CadastroPessoas, through the MDI form manager and marked as opened for a sale, so that
// saving it never offers another record.
void RegistrarTelasShell();
