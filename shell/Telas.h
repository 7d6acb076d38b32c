#pragma once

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
    Sobre,                // the about box, modal
    CadastroPessoas       // TfchPessoas, the customer register, for a new customer of an order: the
                          // caller has put the data module's person query into insert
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
