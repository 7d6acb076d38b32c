#pragma once

#include "movements/Colunas.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "sales/ServicoItemDto.h"

#include <QString>
#include <memory>
#include <vector>

// A service document (table servicos): the basis of the municipal service invoice of a sale's
// service lines, with the customer's address, the totals and the lines it owns.
class TServico {
public:
    TServico() = default;
    TServico(const TServico &) = delete;
    TServico &operator=(const TServico &) = delete;

    // Every property empty or 0, the lines removed.
    void Clear();
    // A copy with a copy of every line.
    std::unique_ptr<TServico> Clone() const;

    // The document's columns of servicos, in the order they are written.
    static const std::vector<TColuna<TServico>> &Colunas();

    qint64 IdServico = 0;
    qint64 IdVenda = 0;
    qint32 IdPessoa = 0;
    QString Bairro;
    QString Logradouro;
    QString Numero;
    QString Codcidade;
    QString ModoServ;  // "S" built from a sale
    TDateTime DtEmissao;
    TDateTime DtPrestacao;
    QString Especie;
    QString Serie;
    QString ChaveNFe;
    QString FContinuo;
    QString StatusRps;  // "A" open, "C" cancelled
    QString Cancelado;
    QString MotivoCancelamento;
    Currency VTotal;    // the lines not cancelled
    QString CodServio;  // the document's service code (the column is spelled so)
    Currency VRecTribCofins;
    Currency VRecTribPis;
    Currency VRecTribCsl;
    Currency VRecTribIrpj;
    Currency VCofinsRetFonte;
    Currency VPisRetFonte;
    Currency VCslRetFonte;
    Currency VIrpjRetFonte;
    Currency VInssRetFonte;
    Currency VIrrfRetFonte;
    QString AMIDF;
    QString Obs;
    Currency VSus;
    QString IssRetido;
    TListaServicoItem Itens;
};
