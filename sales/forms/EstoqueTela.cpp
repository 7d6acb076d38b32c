/*
 * Holds one process-wide pointer to the stock windows and gives a screen its stock service,
 * created once and then reset.
 */
#include "sales/forms/EstoqueTela.h"

#include "sales/Estoque.h"

namespace {

TEstoqueJanelas *&Instaladas()
{
    static TEstoqueJanelas *janelas = nullptr;
    return janelas;
}

}  // namespace

void SetEstoqueJanelas(TEstoqueJanelas *janelas) { Instaladas() = janelas; }

TEstoqueJanelas *EstoqueJanelas() { return Instaladas(); }

TEstoque &EstoqueDaTela(std::unique_ptr<TEstoque> &servico, QObject *tela, TFDConnection &conexao, const TSessao &sessao)
{
    // Only creation passes the installed windows; the reset does not.
    if (servico)
        servico->Reiniciar(tela, conexao, sessao);
    else
        servico = TEstoque::GetInstance(tela, conexao, sessao, EstoqueJanelas());
    return *servico;
}
