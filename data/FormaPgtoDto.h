#pragma once

#include "data/TipoNFCe.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QList>
#include <QString>
#include <memory>

// Kind of a payment of an order.
enum class TTipoFormaPgto { Sem, Entrada, Credito, Parcela };

// One payment of an order: entry, credit or instalment, with its card, TEF and PIX data.
// The posting and payment dates, and the due date of an instalment, may not lie more than ten
// years back (a mistyped year would post into a closed past); Clone copies them unchecked.
class TFormaPgtoDto {
public:
    void Clear() { *this = TFormaPgtoDto(); }
    // A copy owned by the caller, sharing nothing with this payment.
    std::unique_ptr<TFormaPgtoDto> Clone() const;

    TDateTime Lancamento() const { return fLancamento; }
    TDateTime Pagamento() const { return fPagamento; }
    TDateTime Vencimento() const { return fVencimento; }
    // EParamError "A data de lançamento é muito antiga." for a day before today minus 120
    // months; the date then stays as it was.
    void SetLancamento(TDateTime Value);
    // The same check, "A data de pagamento é muito antiga.".
    void SetPagamento(TDateTime Value);
    // Checked only for an instalment (Tipo Parcela): "A data de vencimento é muito antiga.".
    void SetVencimento(TDateTime Value);

    QString CodTipoPgLanc;
    QString CodTipoPg;
    QString Descricao;
    bool Parcelado = false;
    Currency Comissao;
    Currency ComissaoGerente;
    TTipoFormaPgto Tipo = TTipoFormaPgto::Sem;
    qint32 QtdeParcelas = 0;
    Currency Valor;
    bool TEF = false;
    bool PIX = false;
    QString TipoPix;
    QString ChavePix;
    bool TrasacaoEfetuada = false;
    qint32 TipoIntegracao = 0;
    QString NumeroControle;
    QString CNPJRedeAdquirente;
    qint32 IdMaquineta = 0;
    qint32 IdBandeira = 0;
    QString NumeroAutorizacaoRede;
    QString IdPagamento;
    QString BinCartao;
    QString DonoCartao;
    QString DataExpiracao;
    QString InstituicaoFinanceira;
    QString UltimosQuatroDigitos;
    bool RatearComissao = true;
    bool PosIntegrado = false;
    QString TxID;
    QString E2eID;
    // The NFC-e payment code, filled by the sale business object from the payment type.
    TTipoNFCe fTipoNFCe = TTipoNFCe::Sem;

private:
    void SetData(TDateTime &campo, TDateTime Value, const char *mensagem);

    TDateTime fLancamento;
    TDateTime fPagamento;
    TDateTime fVencimento;
};

// The payments of an order. It does not own them: the code that adds a payment frees it.
class TListaFormaPgto {
public:
    int Count() const { return int(fItems.size()); }
    // Appends; returns the index.
    int Add(TFormaPgtoDto *Obj);
    // An index outside the list throws.
    TFormaPgtoDto *operator[](int Index) const;
    QList<TFormaPgtoDto *>::const_iterator begin() const { return fItems.cbegin(); }
    QList<TFormaPgtoDto *>::const_iterator end() const { return fItems.cend(); }
    void Clear() { fItems.clear(); }

    // The first payment of that payment-type code (exact, case-sensitive); nullptr when none.
    TFormaPgtoDto *Find(const QString &CodTipoPg) const;
    // Whether Index lies below the number of entries; it has no lower bound (-1 gives true).
    bool FindIndex(int Index) const { return Index < Count(); }

private:
    QList<TFormaPgtoDto *> fItems;
};
