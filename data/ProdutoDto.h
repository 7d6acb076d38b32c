#pragma once

#include "data/ObjectList.h"
#include "data/OpcionalDto.h"
#include "data/PrecoDto.h"
#include "foundation/Constantes.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <memory>

class TFDConnection;
class TTamanhoDto;

// The plain values of a product, apart so that Clear and Clone handle every one of them at once.
struct TProdutoDtoValores {
    qint64 ID = 0;
    qint32 idgrupoProduto = 0;
    qint32 idCnae = 0;
    QString codServico;
    QString promocional = QStringLiteral("N");  // "N" when no promotion prices it
    qint32 codFortes = 0;
    QString status;
    QString ncm;
    QString cest;
    TDateTime dtCadastro;
    TDateTime dtAtualizacao;
    QString nome;
    QString descricao;
    QString referencia;
    QString un;
    QString codBarras;
    QString localizacao;
    Currency EstoqueMin;
    qint32 idOperador = 0;
    QString Manufatura;  // "P" own production, "K" kit
    qint32 TipoProd = 0;  // 7: a product with variants
    QString IAT;
    Currency pesoLiquido;
    Currency pesoBruto;
    Currency pSN;
    QString Origem;
    QString cstICMS;
    Currency PercentRedICMS;
    Currency PercentICMS;
    Currency PercentAgrICMSST;
    Currency PercentRedICMSST;
    Currency PercentICMSST;
    QString cstIPI;
    Currency PercentIPI;
    QString exIPI;
    QString cstPIS;
    Currency PercentPIS;
    qint32 idNatReceitaPIS = 0;
    QString natReceitaPIS;
    QString natComtribuicaoEstPIS;
    QString natCreditoEstPIS;
    QString cstCOFINS;
    Currency PercentCOFINS;
    qint32 idNatReceitaCOFINS = 0;
    QString natReceitaCOFINS;
    QString natComtribuicaoEstCOFINS;
    QString natCreditoEstCOFINS;
    QString OrigemEnt;
    QString cstICMSEnt;
    Currency pRedICMSEnt;
    Currency pICMSEnt;
    Currency pAgrICMSSTEnt;
    Currency pRedICMSSTEnt;
    Currency pICMSSTEnt;
    QString cstPISEnt;
    Currency pPISEnt;
    QString cstCOFINSEnt;
    Currency pCOFINSEnt;
    QString cstIPIEnt;
    Currency pIPIEnt;
    qint32 qtdeDiasVenc = 0;
    QString cargaBalanca;
    Currency valorCompra;
    Currency pDescontoComp;
    Currency pImpCompra;
    Currency pImpVenda;
    Currency pFrete;
    Currency pSeguro;
    Currency pOutrDesp;
    Currency valorAquisicao;
    Currency Comissao;
    Currency pCusto;
    Currency ValorCusto;
    Currency pLucro;
    Currency valVenda;
    bool controleNumSerie = false;
    bool controleLote = false;
    QString automatico;
    QString Fracionado;
    qint64 IdEstoque = 0;
    Currency Quantidade;
    QString Tipo;  // the group's kind letter, see GetTipoToEnum
    Currency PercentIBPTax;
    Currency Estoque;  // current stock
    QString CodigoANP;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    QString CODIF;
    QString ProducaoMista;
};

// One product in memory with its tax data, cost and price build-up, stock figures and price
// tiers. It keeps the connection it was made with (not owned) for its two queries.
class TProdutoDto : public TProdutoDtoValores {
public:
    explicit TProdutoDto(TFDConnection *conector);
    TProdutoDto(const TProdutoDto &) = delete;
    TProdutoDto &operator=(const TProdutoDto &) = delete;

    // Every value empty, 0 or false, promocional "N", the tiers freed; the connection stays.
    void Clear();
    // A copy on the same connection, owned by the caller, with its own copy of the tiers and
    // promocional "N".
    std::unique_ptr<TProdutoDto> Clone() const;

    // The tier with the largest minimum that Quantidade reaches (the tiers are in ascending
    // order); nullptr when none does. The tier stays the list's.
    TPrecoDto *GetValorVenda(Currency Quantidade) const;
    // The name with the approximate tax burden for qtde units (" Impostos: 10,00% 1,00$") when
    // PercentIBPTax is above 0, and "CEST" + the code + " " in front when there is a CEST.
    QString GetNomeEstendido(Currency qtde) const;
    // The active extras linked to this product, priced for the size when one is given and it has
    // a price for it, at their own sale price otherwise. Database errors pass to the caller.
    TListaOpcionaisDto GetOpcionais(const TTamanhoDto *tamanho) const;
    // Reads controleLote of the stored product again (when ID is above 0 and the row exists)
    // and returns it.
    bool GetControleLote();
    // The kind of the letter in Tipo ("P", "S", "V", "M", "C", "G", "D", any case); a letter
    // that is none of them counts as a product.
    TTipoGrupo GetTipoToEnum() const;

    TListaPrecosDto ListaPrecos;

private:
    TFDConnection *fConector;
};

// An owning list of products.
class TListaProdutosDto : public TObjectList<TProdutoDto> {};
