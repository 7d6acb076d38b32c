/*
 * Keeps the main menu as one constant flat table, built on the first call and shared by reference
 * after that.
 */
#include "shell/MenuPrincipal.h"

const std::vector<TItemMenu> &ItensMenuPrincipal()
{
    // A row must follow the row its Pai names: montarMenuSemJanela looks the parent up among the
    // items already made, and would find none for a row placed earlier.
    static const std::vector<TItemMenu> itens = {
        {"Acesso1", nullptr, "&Acesso", nullptr},
        {"Acesso", "Acesso1", "Acesso", nullptr},
        {"TrocarSenha", "Acesso1", "Trocar Senha", nullptr},
        {"LoginLogout1", "Acesso1", "Login / Logout", nullptr},
        {nullptr, "Acesso1", "-", nullptr},
        {"Sair", "Acesso1", "Fechar", nullptr},
        {"Vendas1", nullptr, "&Vendas", nullptr},
        {"PesquisadeProdutos1", "Vendas1", "Pesquisa de Produtos", "F12"},
        {"Pedidos1", "Vendas1", "Pedidos", nullptr},
        {"Calculadora1", "Vendas1", "Calculadora", "F8"},
        {"Manuteno1", nullptr, "&Manutenção", nullptr},
        {"ConfiguraesLivres1", "Manuteno1", "Configurações Livres", nullptr},
        {"Configuraes1", "Manuteno1", "Configurações", nullptr},
        {nullptr, "Manuteno1", "-", nullptr},
        {"Sobre1", "Manuteno1", "Sobre", nullptr},
    };
    return itens;
}
