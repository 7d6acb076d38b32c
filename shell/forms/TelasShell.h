#pragma once

// Registers the shell's screens that other folders open (shell/Telas.h): the product search,
// TTela::PesquisaProdutos, through the MDI form manager on the data module's connection, the
// about box, TTela::Sobre, modal, the customer register, TTela::CadastroPessoas, through the
// MDI form manager and marked as opened for a sale, so that saving it never offers another record,
// and the two settings screens, TTela::Configuracoes and TTela::ConfiguracoesLivres, through the
// MDI form manager.
void RegistrarTelasShell();
