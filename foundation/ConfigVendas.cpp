/*
 * Pairs the sales options with their keys, the list through which Ler fills the record. A field
 * added to the record needs its own pairing here, or it stays at its default whatever the table
 * holds.
 */
#include "foundation/ConfigVendas.h"

TGrupoConfig TConfigVendas::Chaves()
{
    TGrupoConfig g(QStringLiteral("vendas"));
    g.Chave("ObsAdicional", ObsAdicional)
        .Chave("HabilitarDadosVeiculo", HabilitarDadosVeiculo)
        .Chave("ImpressaoReduzida", ImpressaoReduzida)
        .Chave("clienteVendaBalcaoPadrao", ClienteVendaBalcaoPadrao)
        .Chave("GerarCarnePromissoria", GerarCarnePromissoria)
        .Chave("BloquearFinalizacaoPedidos", BloquearFinalizacaoPedidos)
        .Chave("LiberarTodosVendedores", LiberarTodosVendedores)
        .Chave("consultaIDNomeProdutos", ConsultaIDNomeProdutos)
        .Chave("ExibirProdutosVendidosCaixa", ExibirProdutosVendidosCaixa)
        .Chave("metavisita", MetaVisita);
    return g;
}
