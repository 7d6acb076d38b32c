#pragma once

#include "data/ObjectList.h"
#include "movements/Colunas.h"
#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QString>
#include <memory>
#include <vector>

// One line of a service document: a service line of the sale with its ISS, PIS and COFINS
// figures (table servicos_itens).
class TServicoItemDto {
public:
    // Every text empty, every number 0.
    void Clear();
    std::unique_ptr<TServicoItemDto> Clone() const;
    // ValUn x Qtde, four places.
    Currency GetTotal() const;

    // The line's columns of servicos_itens, but the key (taken when the line is written).
    static const std::vector<TColuna<TServicoItemDto>> &Colunas();

    qint64 IdServico = 0;
    qint32 IdItem = 0;  // the sale line's number
    QString Cancelado;  // "S" cancelled
    QString MotivoCancelamento;
    qint64 IdProduto = 0;
    Currency ValUn;
    Currency Qtde;
    Currency VSubTotal;
    QString CodigoISS;  // the product's municipal service code
    QString Atividade;  // the product's economic activity
    Currency BcISS;
    Currency AliquotaISS;
    Currency VISS;
    QString CstPIS;
    Currency BcPIS;
    Currency PPIS;
    Currency VPIS;
    QString CstCOFINS;
    Currency BcCOFINS;
    Currency PCOFINS;
    Currency VCOFINS;
    QString Obs;
    Currency VIRRF;
    Currency VINSS;
    Currency VCSLL;
    qint32 NumRps = 0;
    QString CodVerRps;
    qint32 NumNfse = 0;
    QString CodVerNfse;
    Currency Deducoes;
    Currency DescCondicional;
    Currency DescIncondicional;
    Currency RetencoesFederais;
    Currency OutrasRetencoes;
    Currency VTotal;
};

class TListaServicoItem : public TObjectList<TServicoItemDto> {
public:
    // The first line whose IdItem equals idItem as a number; nullptr when none.
    TServicoItemDto *Find(const Variant &idItem) const { return FindPorIdItem(*this, idItem); }
    TListaServicoItem Clone() const { return CloneInto<TListaServicoItem>(); }
};
