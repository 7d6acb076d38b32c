#pragma once

// Registers the shell's screens that other folders open (shell/Telas.h): the product search,
// TTela::PesquisaProdutos, through the MDI form manager on the data module's connection, the
// about box, TTela::Sobre, modal, and the two settings screens, TTela::Configuracoes and
// TTela::ConfiguracoesLivres, through the MDI form manager; and the customer register for a new
// customer of an order (RegistrarCadastroCliente), through the MDI form manager on the data
// module's person query put into insert, opened for a sale: saving it never offers another record
// and hands the customer stored to the order form's callback.
void RegistrarTelasShell();
