#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class TFDConnection;

// The settings group "vendas": each field starts at its key's default.
struct TConfigVendas {
    QString ObsAdicional;                     // added to the order's observations; the document trims it
    bool HabilitarDadosVeiculo = false;       // plate and chassis on the order form and document
    bool ImpressaoReduzida = false;           // the order document's reduced layout
    QString ClienteVendaBalcaoPadrao;         // "[id] name" of the counter customer a new order takes
    bool GerarCarnePromissoria = false;       // a finished order also prints booklet and promissory note
    bool BloquearFinalizacaoPedidos = false;  // an order is stored without asking to finish it
    bool LiberarTodosVendedores = false;      // the sales list shows every seller's orders
    bool ConsultaIDNomeProdutos = false;      // lookups search by id and name only
    bool ExibirProdutosVendidosCaixa = false; // the cash report lists the products sold
    int MetaVisita = 20;                      // "metavisita": the sellers' weekly goal of visits, set on the settings screen

    // Every key in one statement.
    static TConfigVendas Ler(TFDConnection &conexao) { return LerGrupo<TConfigVendas>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};
