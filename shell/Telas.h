#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <functional>

// The screens the main window opens but later folders build. Each folder registers, at the
// program's start, how its screen opens (through the MDI form manager, or modally); a screen
// nobody registered is simply not opened, so its menu item does nothing until it lands.
enum class TTela {
    ListaVendas,          // TlstVendas, the sales list
    PesquisaProdutos,     // the product search: shown again when open, else created, given the
                          // data module's connection and run
    ConfiguracoesLivres,  // the free settings screen
    Configuracoes,        // the local settings screen (behind the support code)
    Sobre                 // the about box, modal
};

struct TAberturaTela {
    QString ClassName;          // the form's class, as the MDI form manager finds it
    std::function<void()> Abrir;
};

void RegistrarTela(TTela tela, TAberturaTela abertura);
// Forgets every registration (tests).
void LimparTelas();
bool TelaRegistrada(TTela tela);
// The class name registered for the screen; empty when none is.
QString ClasseTela(TTela tela);
// Opens the screen; false when none is registered.
bool AbrirTela(TTela tela);

// A customer the register stored for an order: his key and his preset discount.
struct TClienteCadastrado {
    qint32 IdPessoa = 0;
    Currency PDesconto;
};
// What the order form does with the customer the register stores: called by the register's
// "Salvar" once the person is committed, before it returns; never when the register is cancelled
// or its save fails.
using TAoCadastrarCliente = std::function<void(const TClienteCadastrado &)>;
// How the customer register (TfchPessoas) opens for a new customer of an order; the shell
// registers it. The opener is handed what to do with the customer stored.
void RegistrarCadastroCliente(std::function<void(TAoCadastrarCliente)> abrir);
// Opens the register for a new customer; false when none is registered.
bool AbrirCadastroCliente(TAoCadastrarCliente aoCadastrar);
