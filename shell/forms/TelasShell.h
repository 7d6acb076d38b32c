#pragma once

// Registers the shell's screens that other folders open (shell/Telas.h): the product search,
// TTela::PesquisaProdutos, through the MDI form manager on the data module's connection, and the
// about box, TTela::Sobre, modal.
void RegistrarTelasShell();
