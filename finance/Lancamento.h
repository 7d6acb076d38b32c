#pragma once

#include "data/ReturnRecords.h"
#include "finance/ContaDto.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TFDConnection;
class TListaBanTax;
class TListaTipoPg;

// One instalment's own amount and commissions, for a series whose instalments differ (the last
// taking a remainder).
struct TValorParcela {
    Currency Valor;
    Currency Comissao;
    Currency ComissaoGerente;
};

// Posts receivables and payables with what goes with each account: the cash-book rows of an
// account paid at once, the payment with the customer's balance, the commission rows of the
// seller and the manager, and the payable of the card fee.
//
// One object serves a unit of work: fill the properties, post as often as needed (they keep their
// values between postings), then Gravar or Desfazer. Every write stays in the connection's unit of
// work. A posting is all or nothing: a failed write rolls back every row of that posting (or of
// that series) and leaves the earlier postings in place.
class TLancamento {
public:
    // Loads every payment type and card fee; a failed select throws its message. The commission
    // goes on the first instalment only when InfoGeral/TipoComissao is 3.
    explicit TLancamento(TFDConnection &conector);
    ~TLancamento();
    TLancamento(const TLancamento &) = delete;
    TLancamento &operator=(const TLancamento &) = delete;

    // The posting properties from Historico to CodContasCaixaTaxa back to empty or 0, except
    // IdMaquineta and CodTipoPgLanc; also empties the loaded payment types and card fees (a
    // later card posting then fails on its fee) and the list of created accounts.
    void Clear();

    // Posts one account with the status given; aCredito pays it with the customer's balance
    // (its own history gets "[PgCred] " in front, so the drawer balance leaves its cash-book
    // rows out). A failed write: that write's failed result, nothing of this posting written. A
    // payment type not loaded on a card receivable with a fee institution (the fee's rate is the
    // type's), a card machine and brand without fee row or any other error throws
    // "TLancamento.Lancar\r" + the message, nothing of this posting written.
    TReturnBoolean Lancar(TStatusConta aStatus, bool aCredito);
    // QtdeParcelas open instalments, each due intervalo days after the one before (from DataBase;
    // the first too when IncrementarPrimeiro). An interval of 0 counts 30; each 30 days are a
    // calendar month (the day cut back to a shorter month's last day). All or nothing.
    TReturnBoolean LancarParcelas(TDateTime DataBase, qint32 intervalo, bool IncrementarPrimeiro);
    // One interval per instalment; an instalment without one counts 30.
    TReturnBoolean LancarParcelas(TDateTime DataBase, const std::vector<qint32> &intervalos, bool IncrementarPrimeiro);
    // With each instalment's own amount and commissions instead of Valor, ValorComissao and
    // ValorComissaoGerente for all; one entry per instalment (QtdeParcelas entries).
    TReturnBoolean LancarParcelas(TDateTime DataBase, const std::vector<qint32> &intervalos, bool IncrementarPrimeiro,
                                  const std::vector<TValorParcela> &valores);

    // Commits the unit of work; a refused or failed commit (a unit the server ended) is a failure
    // with the connection's message, the unit rolled back. A commit whose answer was lost is done
    // when the accounts posted in the unit are stored (their keys are never handed out again, so
    // they are there only when it went through).
    TReturnBoolean Gravar();
    // Rolls the unit of work back.
    void Desfazer();

    // The accounts created, card-fee payables apart.
    void LimparContador()
    {
        fContasCriadas.clear();
        fInicioDaUnidade = 0;
    }
    const QList<qint64> &GetContasCriadas() const { return fContasCriadas; }
    qint32 QtdeContasCriadas() const { return qint32(fContasCriadas.size()); }
    // Their ids, each preceded by a comma: ",12,13".
    QString IdContasCriadas() const;
    TFDConnection &Conexao() const { return fConexao; }

    QString Historico;
    Currency Valor;
    TDateTime DtLancamento;  // 0: now, set by the posting
    qint32 QtdeParcelas = 0;
    qint64 IdOrigem = 0;
    qint32 IdPessoa = 0;
    qint32 IdMaquineta = 0;
    QString CodContasCaixa;
    TDateTime DtVencimento;  // 0: today, set by the posting
    QString CodTipoPgLanc;
    QString CodTipoPg;
    TTipoConta Tipo = TTipoConta::Sem;
    TTipoOrigem Origem = TTipoOrigem::Sem;
    qint32 Parcela = 0;
    Currency Desconto, Multa, Juros;  // of an account paid at once
    qint32 IdOperador = 0;
    Currency ValorComissao;
    qint32 IdVendedor = 0;
    qint32 IdCaixa = 0;
    qint32 DiaVencimento = 0;  // fixed day of the due month, cut back to a shorter month's last
    QString NumeroAutorizacaoRede, CNPJRedeAdquirente, NumeroControle;
    qint32 TipoIntegracao = 0;
    qint32 IdBandeira = 0;
    QString BinCartao, InstituicaoFinanceira, IdFila, DonoCartao, DataExpiracao, UltimosQuatroDigitos;
    QString TxID, E2eID;
    qint64 IdConta = 0;  // the last account posted
    qint32 IdGerente = 0;
    Currency ValorComissaoGerente;
    qint32 IdCentroCusto = 0;
    QString CodContasCaixaTaxa;  // empty: no card-fee payable
    bool ComissaoParcelaUnica = false;

private:
    // Runs the writes in a savepoint of their own: a failure (result or exception) rolls back to
    // it and forgets the accounts it had created.
    TReturnBoolean TudoOuNada(const std::function<bool(TReturnBoolean &)> &aEscrever);
    // Lancar's writes; false with the failed write's result.
    bool Escrever(TStatusConta aStatus, bool aCredito, TReturnBoolean &aResult);
    // The payment of an account paid at once: at this register, by this operator, at DtLancamento.
    void Baixar(TContaDto &conta, Currency valor, Currency desconto, Currency multa, Currency juros) const;
    // The seller's and the manager's commission rows of account IdConta.
    bool EscreverComissoes(const QString &historico, TDateTime dtBase, TReturnBoolean &aResult);
    // The payable of the card fee to the institution, paid at once (with its cash-book row) when
    // the account is.
    bool EscreverTaxa(TStatusConta aStatus, const QString &historico, TDateTime vencimento, qint32 instituicao,
                      Currency valorTaxa, TReturnBoolean &aResult);
    // Whether every one of those accounts is stored (false for none, or when it cannot be told).
    bool Gravadas(const QList<qint64> &contas);
    // Every posting of a series; false with the first failure.
    bool EscreverParcelas(TDateTime DataBase, const std::vector<qint32> &intervalos, bool IncrementarPrimeiro,
                        const std::vector<TValorParcela> *valores, TReturnBoolean &aResult);

    TFDConnection &fConexao;
    std::unique_ptr<TListaTipoPg> fTiposPg;
    std::unique_ptr<TListaBanTax> fTaxas;
    QList<qint64> fContasCriadas;
    qsizetype fInicioDaUnidade = 0;  // the first of fContasCriadas posted in the open unit of work
};
