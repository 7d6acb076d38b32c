/*
 * Keeps a table of screen openers and one opener for the customer register, so that the calling
 * code needs no knowledge of the forms. Registration fills the two stores, and the opening
 * functions look them up and report false when nothing can be run. Neither store has a lock.
 */
#include "shell/Telas.h"

#include <map>

namespace {
std::map<TTela, TAberturaTela> &telas()
{
    // Built on first use, so a registration made during static initialisation finds the map ready,
    // whatever the order of the source files.
    static std::map<TTela, TAberturaTela> t;
    return t;
}
std::function<void(TAoCadastrarCliente)> &cadastroCliente()
{
    static std::function<void(TAoCadastrarCliente)> abrir;
    return abrir;
}
}  // namespace

// Registering a screen again replaces its earlier entry.
void RegistrarTela(TTela tela, TAberturaTela abertura) { telas()[tela] = std::move(abertura); }

void LimparTelas()
{
    telas().clear();
    cadastroCliente() = nullptr;
}

bool TelaRegistrada(TTela tela) { return telas().count(tela) > 0; }

QString ClasseTela(TTela tela)
{
    const auto t = telas().find(tela);
    return t == telas().end() ? QString() : t->second.ClassName;
}

bool AbrirTela(TTela tela)
{
    const auto t = telas().find(tela);
    // An entry without an opener also gives false here, although TelaRegistrada reports it as
    // registered.
    if (t == telas().end() || !t->second.Abrir) return false;
    // A copy: the opener may register screens itself.
    const std::function<void()> abrir = t->second.Abrir;
    abrir();
    return true;
}

void RegistrarCadastroCliente(std::function<void(TAoCadastrarCliente)> abrir) { cadastroCliente() = std::move(abrir); }

bool AbrirCadastroCliente(TAoCadastrarCliente aoCadastrar)
{
    // A copy: the opener may register another.
    const std::function<void(TAoCadastrarCliente)> abrir = cadastroCliente();
    if (!abrir) return false;
    abrir(std::move(aoCadastrar));
    return true;
}
