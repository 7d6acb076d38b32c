/*
 * Posts accounts together with everything that hangs on them: the cash-book entry, the customer's
 * balance, commissions and the card fee. The caller fills the properties and calls Lancar for one
 * account or LancarParcelas for a series, which calls Lancar for each instalment. Both run inside
 * TudoOuNada, whose savepoint undoes a failed posting without ending the caller's unit. Gravar
 * then commits the unit or Desfazer rolls it back. fContasCriadas gathers the ids created, and
 * fInicioDaUnidade marks where the present unit begins in it.
 */
#include "finance/Lancamento.h"

#include "finance/BandeirasTaxasBlo.h"
#include "finance/ComissaoBlo.h"
#include "finance/ContaBlo.h"
#include "finance/LivroCaixaBlo.h"
#include "finance/PagamentoSaldo.h"
#include "finance/TipoPgBlo.h"
#include "foundation/Calculo.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SavepointGuard.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

#include <algorithm>

namespace {

// Moves the rows of a select into the list the posting keeps; a failed select throws.
template <class TLista, class TBlo>
void Carregar(TBlo &blo, TLista &lista)
{
    // Rows are extracted from the result as they are added, so the loop ends when the result is
    // empty and no row belongs to both lists.
    auto r = TBlo::TResultado::Falha(QString());
    blo.SelectAll(r);
    if (r.HasError) throw Exception(r.Mensage);
    while (auto *item = r.Value->First()) lista.Add(r.Value->Extract(item));
}

// The due date: the month of aVencimento on its own day, or on aDia cut back to the month's last
// day when the month is shorter.
QDate Vencimento(TDateTime aVencimento, qint32 aDia)
{
    const QDate d = aVencimento.toDate();
    // Without a fixed day the date stands as given. With aDia 31, a date in April becomes 30
    // April.
    if (aDia <= 0) return d;
    return QDate(d.year(), d.month(), std::min(aDia, d.daysInMonth()));
}

// Stores dto through its TBlo and leaves the outcome in aResult. The object is passed by address,
// and callers read the new key from it afterwards.
template <class TBlo, class TDtoT>
bool Inserir(TFDConnection &conexao, TDtoT &dto, TReturnBoolean &aResult)
{
    TBlo blo(&conexao);
    blo.SetDto(&dto);
    blo.Insert(aResult);
    return !aResult.HasError;
}

}  // namespace

// Payment types and card rates are loaded once, so a series of instalments does not read them
// again for each account. A failed read throws, and no object is built.
TLancamento::TLancamento(TFDConnection &conector)
    : fConexao(conector), fTiposPg(std::make_unique<TListaTipoPg>()), fTaxas(std::make_unique<TListaBanTax>())
{
    TTipoPgBlo tipos(&fConexao);
    Carregar(tipos, *fTiposPg);
    TBandeirasTaxasBlo taxas(&fConexao);
    Carregar(taxas, *fTaxas);
    // In this mode the whole commission goes on the first instalment, dated by the posting rather
    // than by the due date.
    ComissaoParcelaUnica = TConfigInfoGeral::Ler(fConexao).TipoComissao == 3;
}

TLancamento::~TLancamento() = default;

void TLancamento::Clear()
{
    Historico.clear();
    Valor = Currency();
    DtLancamento = TDateTime();
    QtdeParcelas = 0;
    IdOrigem = 0;
    IdPessoa = 0;
    CodContasCaixa.clear();
    DtVencimento = TDateTime();
    CodTipoPg.clear();
    Tipo = TTipoConta::Sem;
    Origem = TTipoOrigem::Sem;
    Parcela = 0;
    Desconto = Multa = Juros = Currency();
    IdOperador = 0;
    ValorComissao = Currency();
    IdVendedor = 0;
    IdCaixa = 0;
    DiaVencimento = 0;
    NumeroAutorizacaoRede.clear();
    CNPJRedeAdquirente.clear();
    NumeroControle.clear();
    TipoIntegracao = 0;
    IdBandeira = 0;
    BinCartao.clear();
    InstituicaoFinanceira.clear();
    IdFila.clear();
    DonoCartao.clear();
    DataExpiracao.clear();
    UltimosQuatroDigitos.clear();
    TxID.clear();
    E2eID.clear();
    IdConta = 0;
    IdGerente = 0;
    ValorComissaoGerente = Currency();
    IdCentroCusto = 0;
    CodContasCaixaTaxa.clear();
    fTiposPg->Clear();
    fTaxas->Clear();
    LimparContador();
}

// Each id is preceded by a comma, the first one too: ids 12 and 13 give ",12,13", and no accounts
// give an empty text.
QString TLancamento::IdContasCriadas() const
{
    QString ids;
    for (qint64 id : fContasCriadas) ids += QLatin1Char(',') + QString::number(id);
    return ids;
}

// Runs aEscrever under a savepoint and keeps its writes only when it returns true. Calls nest:
// LancarParcelas holds an outer savepoint around the one each Lancar takes, so a late instalment
// that fails also undoes the earlier ones. Only IdConta and the list of created ids are restored;
// other properties changed on the way keep their new values.
TReturnBoolean TLancamento::TudoOuNada(const std::function<bool(TReturnBoolean &)> &aEscrever)
{
    auto r = TReturnBoolean::Falha(QString());
    const qint64 idAnterior = IdConta;
    const qsizetype criadas = fContasCriadas.size();
    // What a failed posting wrote is rolled back, so nothing may name it afterwards.
    const auto desfeito = [&] {
        IdConta = idAnterior;
        fContasCriadas.resize(criadas);
    };
    try {
        // Leaving the scope without Release, by return or by exception, rolls back to this point.
        TFDSavepointGuard posting(fConexao);
        if (!aEscrever(r)) {
            desfeito();
            return r;
        }
        posting.Release();
    } catch (...) {
        // The guard has already been unwound here; what remains is to make the object's memory
        // agree with the database.
        desfeito();
        throw;
    }
    return TReturnBoolean::Sucesso(true);
}

TReturnBoolean TLancamento::Lancar(TStatusConta aStatus, bool aCredito)
{
    try {
        // The defaults are stored in the properties, so a further posting without Clear uses the
        // same dates.
        if (DtLancamento.IsZero()) DtLancamento = Clock::NowDT();
        if (DtVencimento.IsZero()) DtVencimento = TDateTime::fromDate(Clock::Today());
        return TudoOuNada([&](TReturnBoolean &r) { return Escrever(aStatus, aCredito, r); });
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TLancamento.Lancar\r"), e);
    }
}

// The order matters: the account is inserted first because the cash book, the balance, the
// commissions and the fee all refer to its id. A false return leaves the reason in aResult, and
// TudoOuNada undoes whatever was written before it.
bool TLancamento::Escrever(TStatusConta aStatus, bool aCredito, TReturnBoolean &aResult)
{
    TBandeirasTaxasDto *linhaTaxa = fTaxas->Find(IdMaquineta, IdBandeira);
    // A missing rate is an error only when both terminal and card brand were given; otherwise the
    // posting goes on with semTaxa and charges no fee.
    if (!linhaTaxa && IdMaquineta > 0 && IdBandeira > 0)
        throw Exception(QStringLiteral("Informe a taxa para a maquineta e bandeiras selecionadas"));
    // Declared outside the choice because taxa may refer to it until the end of the method.
    TBandeirasTaxasDto semTaxa;  // no institution, every rate 0
    TBandeirasTaxasDto &taxa = linhaTaxa ? *linhaTaxa : semTaxa;

    const TDateTime vencimento = TDateTime::fromDate(Vencimento(DtVencimento, DiaVencimento));
    const TDateTime agora = Clock::NowDT();
    // The balance mark belongs to this posting's own rows; the property keeps what the caller set.
    const QString historico = aCredito ? (TPagamentoSaldo::Marca() + Historico).left(1000) : Historico;
    const bool pago = aStatus == TStatusConta::Pago;

    TContaDto conta;
    conta.TpOrigem().SetValue(Letra(Origem));
    conta.Tipo().SetValue(Letra(Tipo));
    conta.Status().SetValue(Letra(aStatus));
    conta.IdOrigem().SetValue(IdOrigem);
    conta.Parcela().SetValue(Parcela);
    conta.QtdeParcelas().SetValue(QtdeParcelas);
    conta.Historico().SetValue(historico);
    conta.CodContasCaixa().SetValue(CodContasCaixa);
    conta.CaixaLancamento().SetValue(IdOperador);
    conta.IdCaixa().SetValue(IdCaixa);
    conta.DtLancamento().SetValue(DtLancamento);
    conta.DtVencimento().SetValue(vencimento);
    conta.DtPrevisao().SetValue(vencimento);
    conta.Valor().SetValue(Valor);
    conta.CodTipoPg().SetValue(CodTipoPg);
    conta.CodTipoPgLanc().SetValue(CodTipoPgLanc);
    conta.DtUltimaAlteracao().SetValue(agora);
    // Set only when there is one; otherwise the field keeps its initial state instead of receiving
    // a 0.
    if (IdMaquineta > 0) conta.IdMaquineta().SetValue(IdMaquineta);
    if (IdCentroCusto > 0) conta.IdCentroCusto().SetValue(IdCentroCusto);
    conta.TipoIntegracao().SetValue(TipoIntegracao);
    conta.NumeroControle().SetValue(NumeroControle);
    conta.CNPJRedeAdquirente().SetValue(CNPJRedeAdquirente);
    conta.CodigoBandeira().SetValue(IdBandeira);
    conta.NumeroAutorizacaoRede().SetValue(NumeroAutorizacaoRede);
    conta.IdFila().SetValue(IdFila);
    conta.BinCartao().SetValue(BinCartao);
    conta.DonoCartao().SetValue(DonoCartao);
    conta.DataExpiracao().SetValue(DataExpiracao);
    conta.InstituicaoFinanceira().SetValue(InstituicaoFinanceira);
    conta.UltimosQuatroDigitos().SetValue(UltimosQuatroDigitos);
    conta.TxID().SetValue(TxID);
    conta.E2eID().SetValue(E2eID);

    // A card receivable is owed by the card's institution, which keeps its fee.
    const qint32 instituicao = taxa.IdFinanceira().Value();
    Currency valorTaxa;
    // The fee applies only to a receivable whose rate row names an institution. Other accounts
    // stay with IdPessoa, and valorTaxa remains zero.
    if (Tipo == TTipoConta::Credito && instituicao > 0) {
        // Only the fee reads the payment type (its card kind picks the rate).
        TTipoPgDto *tipoPg = fTiposPg->Find(CodTipoPg);
        if (!tipoPg) throw Exception(QStringLiteral("Tipo de pagamento \"%1\" não encontrado").arg(CodTipoPg));
        conta.IdPessoa().SetValue(instituicao);
        // The fee is the rate's share of Valor per hundred, to two places: a rate of 2.5 on 200.00
        // gives 5.00.
        valorTaxa = TCalculo::Proporcao(taxa.GetTaxa(tipoPg->TPag().Value(), QtdeParcelas), Valor,
                                        Currency::fromInt(100), 2);
    } else {
        conta.IdPessoa().SetValue(IdPessoa);
    }

    // Done before the insert, so a paid account is stored already settled and needs no second
    // write.
    if (pago) Baixar(conta, Valor, Desconto, Multa, Juros);
    if (!Inserir<TContaBlo>(fConexao, conta, aResult)) return false;
    // From here on the property names the new account; EscreverComissoes and EscreverTaxa read it.
    IdConta = conta.IdConta().Value();
    const QString id = QString::number(IdConta);

    if (pago) {
        // An open account moves no money, so only a paid one reaches the cash book.
        aResult = InserirLivroCaixa(fConexao, {Letra(Tipo), Valor, CodContasCaixa, historico, CodTipoPg, IdOperador,
                                               IdCaixa, DtLancamento, id, agora});
        if (aResult.HasError) return false;
        if (aCredito) {
            // The money taken in is taken out again: the customer's balance paid.
            const TPagamentoSaldo saldo{IdConta, IdPessoa, Valor, CodContasCaixa, CodTipoPg, IdOperador, IdCaixa, DtLancamento};
            aResult = saldo.Lancar(fConexao);
            if (aResult.HasError) return false;
        }
    }
    // Added before the remaining writes; if one of them fails, TudoOuNada takes the id out again.
    fContasCriadas.append(IdConta);

    const TDateTime baseComissao = ComissaoParcelaUnica ? conta.DtLancamento().Value() : conta.DtVencimento().Value();
    if (!EscreverComissoes(historico, baseComissao, aResult)) return false;
    // Without a cash account for fees none is posted, and the receivable stands at its full Valor
    // in either case.
    if (valorTaxa > Currency() && !CodContasCaixaTaxa.isEmpty())
        return EscreverTaxa(aStatus, historico, vencimento, instituicao, valorTaxa, aResult);
    return true;
}

// Amounts come as arguments because the fee account is settled with its own value and no discount,
// fine or interest; register, operator and date are those of the posting.
void TLancamento::Baixar(TContaDto &conta, Currency valor, Currency desconto, Currency multa, Currency juros) const
{
    conta.ValDesconto().SetValue(desconto);
    conta.ValMulta().SetValue(multa);
    conta.ValJuros().SetValue(juros);
    conta.IdCaixaBaixa().SetValue(IdCaixa);
    conta.CaixaBaixa().SetValue(IdOperador);
    conta.DtBaixa().SetValue(DtLancamento);
    conta.ValBaixa().SetValue(valor);
}

bool TLancamento::EscreverComissoes(const QString &historico, TDateTime dtBase, TReturnBoolean &aResult)
{
    for (const auto &[vendedor, comissao] : {std::pair{IdVendedor, ValorComissao}, std::pair{IdGerente, ValorComissaoGerente}}) {
        // A commission of zero or less writes no row, so a sale without a manager needs no special
        // case.
        if (comissao <= Currency()) continue;
        finance::TComissaoDto linha;
        linha.IdConta().SetValue(IdConta);
        linha.IdVendedor().SetValue(vendedor);
        linha.Historico().SetValue(historico);
        linha.VValor().SetValue(comissao);
        linha.Tipo().SetValue(Letra(Tipo));
        linha.DtBase().SetValue(dtBase);
        if (!Inserir<finance::TComissaoBlo>(fConexao, linha, aResult)) return false;
    }
    return true;
}

// Books the card fee as a separate debit owed to the institution, as a single instalment. With a
// fee of 5.00 on a receivable of 200.00, the receivable stays at 200.00 and this account holds the
// 5.00. It follows the receivable's status, so both are open or both are paid.
bool TLancamento::EscreverTaxa(TStatusConta aStatus, const QString &historico, TDateTime vencimento, qint32 instituicao,
                               Currency valorTaxa, TReturnBoolean &aResult)
{
    TContaDto taxa;
    taxa.TpOrigem().SetValue(Letra(Origem));
    taxa.IdOrigem().SetValue(IdOrigem);
    taxa.Tipo().SetValue(Letra(TTipoConta::Debito));
    taxa.Status().SetValue(Letra(aStatus));
    taxa.CaixaLancamento().SetValue(IdOperador);
    taxa.IdCaixa().SetValue(IdCaixa);
    taxa.IdPessoa().SetValue(instituicao);
    taxa.Parcela().SetValue(1);
    taxa.QtdeParcelas().SetValue(1);
    // IdConta is still the receivable's id and ties the fee to it; the fee's own id is never put
    // into IdConta or fContasCriadas.
    taxa.Historico().SetValue(QStringLiteral("Taxa Cartão: %1 ID:%2").arg(historico, QString::number(IdConta)));
    taxa.CodContasCaixa().SetValue(CodContasCaixaTaxa);
    taxa.DtLancamento().SetValue(DtLancamento);
    taxa.DtVencimento().SetValue(vencimento);
    taxa.DtPrevisao().SetValue(vencimento);
    taxa.Valor().SetValue(valorTaxa);
    taxa.CodTipoPgLanc().SetValue(CodTipoPgLanc);
    taxa.CodTipoPg().SetValue(CodTipoPg);
    taxa.DtUltimaAlteracao().SetValue(Clock::NowDT());
    const bool pago = aStatus == TStatusConta::Pago;
    if (pago) Baixar(taxa, valorTaxa, Currency(), Currency(), Currency());
    if (!Inserir<TContaBlo>(fConexao, taxa, aResult)) return false;
    if (!pago) return true;
    // The entry carries the fee account's id, known only after the insert above.
    aResult = InserirLivroCaixa(fConexao, {taxa.Tipo().Value(), valorTaxa, CodContasCaixaTaxa, taxa.Historico().Value(), CodTipoPg,
                                           IdOperador, IdCaixa, DtLancamento, QString::number(taxa.IdConta().Value()),
                                           Clock::NowDT()});
    return !aResult.HasError;
}

TReturnBoolean TLancamento::LancarParcelas(TDateTime DataBase, qint32 intervalo, bool IncrementarPrimeiro)
{
    // A negative count is raised to 0 before the conversion to size_t, which would otherwise turn
    // it into a huge size.
    return LancarParcelas(DataBase, std::vector<qint32>(size_t(std::max(QtdeParcelas, 0)), intervalo), IncrementarPrimeiro);
}

TReturnBoolean TLancamento::LancarParcelas(TDateTime DataBase, const std::vector<qint32> &intervalos, bool IncrementarPrimeiro)
{
    return TudoOuNada([&](TReturnBoolean &r) { return EscreverParcelas(DataBase, intervalos, IncrementarPrimeiro, nullptr, r); });
}

TReturnBoolean TLancamento::LancarParcelas(TDateTime DataBase, const std::vector<qint32> &intervalos, bool IncrementarPrimeiro,
                                           const std::vector<TValorParcela> &valores)
{
    // Checked before anything is written, because EscreverParcelas indexes valores by instalment
    // without testing the range.
    if (qsizetype(valores.size()) != std::max(QtdeParcelas, 0))
        throw Exception(QStringLiteral("TLancamento.LancarParcelas\rInforme um valor para cada uma das %1 parcelas").arg(QtdeParcelas));
    return TudoOuNada([&](TReturnBoolean &r) { return EscreverParcelas(DataBase, intervalos, IncrementarPrimeiro, &valores, r); });
}

// Walks the due date from one instalment to the next and posts each through Lancar as an open
// account. Valor is the amount of one instalment, not of the whole: without valores every account
// gets the same one.
bool TLancamento::EscreverParcelas(TDateTime DataBase, const std::vector<qint32> &intervalos, bool IncrementarPrimeiro,
                                   const std::vector<TValorParcela> *valores, TReturnBoolean &aResult)
{
    QDate d = DataBase.toDate();
    for (qint32 k = 1; k <= QtdeParcelas; ++k) {
        // Instalments beyond the end of the list, and intervals of 0, use 30 days.
        qint32 intervalo = size_t(k - 1) < intervalos.size() ? intervalos[size_t(k - 1)] : 30;
        if (intervalo == 0) intervalo = 30;
        // Every 30 days are a calendar month, so the day of the month stays where it can.
        if (IncrementarPrimeiro || k > 1) d = d.addMonths(intervalo / 30).addDays(intervalo % 30);
        // Lancar still applies DiaVencimento to this date, so a fixed day replaces the one
        // computed here; d itself keeps the computed day for the next step.
        DtVencimento = TDateTime::fromDate(d);
        Parcela = k;
        if (valores) {
            const TValorParcela &v = (*valores)[size_t(k - 1)];
            Valor = v.Valor;
            ValorComissao = v.Comissao;
            ValorComissaoGerente = v.ComissaoGerente;
        }
        // Placed after valores is read, so it also overrides commissions given for later
        // instalments.
        if (ComissaoParcelaUnica && k > 1) ValorComissao = ValorComissaoGerente = Currency();
        aResult = Lancar(TStatusConta::Aberto, false);
        // The instalments already posted are undone by the outer savepoint, not here.
        if (aResult.HasError) return false;
    }
    return true;
}

// Ends the unit by committing it. Failures come back as a result, and a lost answer to the commit
// is settled by looking the accounts up.
TReturnBoolean TLancamento::Gravar()
{
    // Only the ids added since the last unit ended; the minimum keeps the start inside a list that
    // has become shorter.
    const QList<qint64> daUnidade = fContasCriadas.mid(std::min(fInicioDaUnidade, fContasCriadas.size()));
    // Moved before the commit, so the next unit starts from here whether this one succeeds or
    // fails.
    fInicioDaUnidade = fContasCriadas.size();
    try {
        // The guard takes the open unit over: a commit that fails is rolled back on the way out
        // rather than left for whatever runs next.
        TFDTransactionGuard unidade(fConexao);
        unidade.Commit();
    } catch (const EFDDBEngineException &e) {
        // Posted again, accounts already stored would be owed twice.
        if (e.OutcomeUnknown() && Gravadas(daUnidade)) return TReturnBoolean::Sucesso(true);
        return TReturnBoolean::Falha(MotivoDaFalha(e));
    } catch (const Exception &e) {
        return TReturnBoolean::Falha(MotivoDaFalha(e));
    }
    return TReturnBoolean::Sucesso(true);
}

// The accounts were written in one transaction, so they are stored together or not at all; for
// three ids only a count of three is a yes.
bool TLancamento::Gravadas(const QList<qint64> &contas)
{
    // With no ids there is nothing to look for, so an unknown outcome remains a failure.
    if (contas.isEmpty()) return false;
    QStringList ids;
    for (const qint64 id : contas) ids << QString::number(id);
    try {
        const qint64 achadas =
            fConexao.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM contas WHERE idConta IN (%1)").arg(ids.join(QLatin1Char(','))))
                .toInt64();
        // Ends the transaction the reading may have opened, so the check leaves no unit behind.
        fConexao.Rollback();
        return achadas == contas.size();
    } catch (const Exception &) {
        return false;  // out of reach still: the commit's own failure tells the operator to look
    }
}

void TLancamento::Desfazer()
{
    // The undone accounts must not count as part of the next unit, or Gravadas would search for
    // ids that were never stored.
    fInicioDaUnidade = fContasCriadas.size();
    if (!fConexao.InTransaction()) return;  // nothing posted: no unit to end
    TFDTransactionGuard unidade(fConexao);  // left without Commit: rolls the unit back
}
