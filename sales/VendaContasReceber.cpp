// The receivables of a finalised sale: each payment becomes one account or a series of
// instalments through the posting object, and the pre-payments are re-pointed to the document
// the sale produced.
#include "sales/Venda.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "finance/Lancamento.h"
#include "foundation/Calculo.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/SavepointGuard.h"
#include "platform/os/Clock.h"
#include "platform/values/Convert.h"
#include "sales/ComissaoParcelas.h"
#include "sales/VendaContas_p.h"

#include <QStringList>

namespace {

enum class TLancamentoPgto { Nenhum, Pago, Aberto, Parcelas };

// total in n parts of whole cents, the last taking what the division leaves.
std::vector<Currency> Dividir(Currency total, qint32 n)
{
    std::vector<Currency> partes;
    // Without this, a count of zero would reach the division, and back() would be called on an
    // empty vector.
    if (n <= 0) return partes;
    // Truncating keeps the last part from being smaller than the others when the total is
    // positive: 100.00 in 3 gives 33.33, 33.33 and 33.34.
    const Currency parte = TCalculo::Proporcao(total, Currency::fromInt(1), Currency::fromInt(n), 2, tcTruncamento);
    partes.assign(size_t(n), parte);
    partes.back() = total - parte * qint64(n - 1);
    return partes;
}

// The payment's card and instant-payment data, as the posting writes them into its account.
void DadosDoCartao(const TFormaPgtoDto &p, TLancamento &l)
{
    // The caller uses one posting object for all payments, so each field is written even when
    // empty; a field skipped here would carry one payment's card data into the next account.
    l.TipoIntegracao = p.TipoIntegracao;
    l.NumeroControle = p.NumeroControle;
    l.CNPJRedeAdquirente = p.CNPJRedeAdquirente;
    l.IdMaquineta = p.IdMaquineta;
    l.IdBandeira = p.IdBandeira;
    l.NumeroAutorizacaoRede = p.NumeroAutorizacaoRede;
    l.IdFila = p.IdPagamento;
    l.BinCartao = p.BinCartao;
    l.DonoCartao = p.DonoCartao;
    l.DataExpiracao = p.DataExpiracao;
    l.InstituicaoFinanceira = p.InstituicaoFinanceira;
    l.UltimosQuatroDigitos = p.UltimosQuatroDigitos;
    l.TxID = p.TxID;
    l.E2eID = p.E2eID;
}

// Every means of payment has its posting rule; code 0 and the codes that name no means have none.
bool UmMeioDePagamento(TTipoNFCe t)
{
    // The value is looked up among the enum's members because a field of this type can hold a
    // number that none of them has.
    for (const auto &m : EnumMembers(TTipoNFCe{}))
        if (m.Value == t) return t != TTipoNFCe::Sem;
    return false;
}

}  // namespace

// What Valor means depends on the sale mode: the whole amount at the counter, the amount of each
// instalment elsewhere. With Valor 90.00 and 3 instalments, VendaBalcao gives three of 30.00 and
// the other modes three of 90.00, save where an order's plan applies. RatearComissao weighs
// payments by the sum of these same values, so a change here also moves the commission shares.
std::vector<Currency> TVenda::ValoresDaSerie(const TFormaPgtoDto &p) const
{
    const qint32 n = p.QtdeParcelas;
    if (fModoVenda == TModoVenda::Pedidos) {
        const std::vector<Currency> plano = GetValoresParcelas();
        // The plan's own values are used only when they match the payment in count and in first
        // value; otherwise the order falls through to equal instalments of Valor.
        if (qint32(plano.size()) == n && !plano.empty() && plano.front() == p.Valor) return plano;
    }
    if (fModoVenda == TModoVenda::VendaBalcao) return Dividir(p.Valor, n);
    // A negative count converted to size_t would become a huge size, hence the floor at zero.
    return std::vector<Currency>(size_t(std::max(n, 0)), p.Valor);
}

// Answers with the reason the payments can't be posted, or an empty text when all can. Payments of
// zero are passed over because LancarContas does not post them either.
QString TVenda::PagamentoSemLancamento() const
{
    if (!fLstFormaPgto) return QString();
    for (const TFormaPgtoDto *p : *fLstFormaPgto) {
        if (p->Valor == Currency()) continue;
        const QString nome = QStringLiteral("[%1] %2").arg(p->CodTipoPg, p->Descricao).trimmed();
        if (!UmMeioDePagamento(p->fTipoNFCe))
            return QStringLiteral("A forma de pagamento %1 não tem regra de lançamento (meio de pagamento %2).")
                .arg(nome)
                .arg(int(p->fTipoNFCe));
        if (p->Tipo == TTipoFormaPgto::Parcela && p->QtdeParcelas < 1)
            return QStringLiteral("A forma de pagamento %1 tem %2 parcelas: informe ao menos uma.").arg(nome).arg(p->QtdeParcelas);
    }
    return QString();
}

Currency TVenda::GetValorPago() const
{
    Currency pago;
    if (fLstFormaPgto)
        for (const TFormaPgtoDto *p : *fLstFormaPgto) pago += p->Valor;
    return pago;
}

// Posts in two passes over the payments, first the single ones and then the instalment series, all
// through one posting object. Settings and payments are checked before the savepoint opens. On
// success the answer is the IdConta that object holds after its last posting.
TReturnInt64 TVenda::LancarContas(TTipoOrigem origem, qint64 idOrigem)
{
    auto r = TReturnInt64::Falha(QString());
    TVendaDto &venda = Registro();
    const QString contaVenda =
        ContaCaixaDaVenda(*fConector, fSessao.IdCaixa, &TConfigInfoGeral::CodContasCaixaVenda, QStringLiteral("Conta Caixa padrão"), r.Mensage);
    if (contaVenda.isEmpty()) return r;
    const QString contaTaxa = TConfigInfoGeral::Ler(*fConector).CodContasCaixaTaxaCartao;

    // DevolverPagamentosParciais finds these accounts by this text, either exact or followed by a
    // space, when a pre-sale is reopened. The wording must stay the same in both places, and the
    // suffix added below must begin with its space.
    QString historico = PagamentoParcial && GetValorPago() < venda.GetTotal(true, true, true)
                            ? QStringLiteral("Pgto Parcial Venda %1").arg(venda.IdVenda)
                            : QStringLiteral("Venda %1").arg(venda.IdVenda);
    if (venda.Vale > 0) historico += QStringLiteral(" Vale: %1").arg(venda.Vale);
    const bool pedido = fModoVenda == TModoVenda::Pedidos;
    // For an order the plan decides, and an order without a plan is not settled; in the other
    // modes the workstation's local setting decides.
    const bool baixar = pedido ? venda.PlanoVenda && venda.PlanoVenda->BaixarEntrada == QLatin1String("S")
                               : fSessao.Local.BaixaAutomatica;

    // The fields set here are common to the whole sale. Whatever varies by payment must be set
    // again in both loops below, or it would keep the previous payment's value.
    TLancamento l(*fConector);
    l.IdOperador = fSessao.IdOperador;
    l.IdVendedor = venda.Vendedor->Idpessoa();
    l.IdGerente = venda.Vendedor->Idgerente;
    l.IdCaixa = fSessao.IdCaixa;
    l.CodContasCaixa = contaVenda;
    l.CodContasCaixaTaxa = contaTaxa;
    l.Origem = origem;
    l.IdOrigem = idOrigem;
    l.Tipo = TTipoConta::Credito;
    l.IdPessoa = venda.Cliente->Idpessoa();
    l.Historico = historico;
    l.DtLancamento = Clock::NowDT();
    l.Desconto = l.Juros = l.Multa = Currency();
    // The whole commission on the first instalment follows the sale's own commission mode.
    l.ComissaoParcelaUnica = fTipoComissao == TTipoComissao::ParcelaUnica;
    const TDateTime hoje = TDateTime::fromDate(Clock::Today());
    const TListaFormaPgto semPagamentos;
    const TListaFormaPgto &pagamentos = fLstFormaPgto ? *fLstFormaPgto : semPagamentos;
    r.Mensage = PagamentoSemLancamento();
    if (!r.Mensage.isEmpty()) return r;

    // A failed payment takes every receivable of the sale with it.
    TFDSavepointGuard contas(*fConector);
    // Copies the posting's message into the answer, so that each loop can leave with r as it
    // stands.
    const auto falhou = [&r](const TReturnBoolean &lancado) {
        if (!lancado.HasError) return false;
        r.Mensage = lancado.Mensage;
        return true;
    };
    for (const TFormaPgtoDto *p : pagamentos) {
        // Only an amount of exactly zero is skipped; a negative one is posted.
        if (p->Valor == Currency() || p->Tipo == TTipoFormaPgto::Parcela) continue;
        l.Valor = p->Valor;
        l.ValorComissao = p->Comissao;
        l.ValorComissaoGerente = p->ComissaoGerente;
        l.CodTipoPgLanc = p->CodTipoPgLanc;
        l.CodTipoPg = p->CodTipoPg;
        l.DtVencimento = hoje;
        l.DiaVencimento = venda.Cliente->Diavencimento;
        l.QtdeParcelas = 0;
        DadosDoCartao(*p, l);
        const TTipoNFCe meio = p->fTipoNFCe;
        auto lancado = TReturnBoolean::Falha(QString());
        switch (meio) {
        case TTipoNFCe::Dinheiro:
        case TTipoNFCe::PagamentoInstantaneo:
        case TTipoNFCe::TransferenciaBancaria:
        case TTipoNFCe::SemPagamento:
        case TTipoNFCe::Outros:
            // Within this group only a down payment can stay open, and only when baixar is false;
            // the rest are posted as paid whatever the setting.
            if (!baixar && p->Tipo == TTipoFormaPgto::Entrada) lancado = l.Lancar(TStatusConta::Aberto, false);
            else lancado = l.Lancar(TStatusConta::Pago, p->Tipo == TTipoFormaPgto::Credito);
            break;
        case TTipoNFCe::Cheque:
        case TTipoNFCe::BoletoBancario:
        // These are posted open even when baixar is true.
        case TTipoNFCe::DepositoBancario: lancado = l.Lancar(TStatusConta::Aberto, false); break;
        case TTipoNFCe::CartaoCredito:
            // Replaces the customer's due day for this payment alone; the top of the loop sets it
            // again for the next one.
            l.DiaVencimento = 0;
            l.QtdeParcelas = 1;
            // Outside an order the card goes through LancarParcelas even when baixar is true.
            lancado = pedido && baixar ? l.Lancar(TStatusConta::Pago, false) : l.LancarParcelas(hoje, 30, true);
            break;
        default:  // debit card, store credit, the vouchers, loyalty points
            l.DiaVencimento = 0;
            l.QtdeParcelas = 1;
            // Both conditions are needed: outside an order these stay open even when automatic
            // settlement is on.
            lancado = l.Lancar(pedido && baixar ? TStatusConta::Pago : TStatusConta::Aberto, false);
        }
        if (falhou(lancado)) return r;
    }

    for (const TFormaPgtoDto *p : pagamentos) {
        if (p->Valor == Currency() || p->Tipo != TTipoFormaPgto::Parcela) continue;
        const TTipoNFCe meio = p->fTipoNFCe;
        const qint32 n = p->QtdeParcelas;
        l.QtdeParcelas = n;
        l.CodTipoPgLanc = p->CodTipoPgLanc;
        l.CodTipoPg = p->CodTipoPg;
        l.DiaVencimento = venda.Cliente->Diavencimento;
        l.DtVencimento = p->Vencimento();
        DadosDoCartao(*p, l);
        // Each branch of ValoresDaSerie yields n values, and PagamentoSemLancamento has already
        // refused a count below one, so the indexing by k below stays in range.
        const std::vector<Currency> valores = ValoresDaSerie(*p);
        const bool unica = fTipoComissao == TTipoComissao::ParcelaUnica;
        const std::vector<Currency> comissoes = ComissaoDasParcelas(p->Comissao, n);
        const std::vector<Currency> gerente = ComissaoDasParcelas(p->ComissaoGerente, n);
        std::vector<TValorParcela> parcelas;
        // In the ParcelaUnica mode the first instalment carries everything: a commission of 30.00
        // over 3 instalments goes out as 30.00, 0 and 0. In the other modes each takes its share
        // from ComissaoDasParcelas.
        for (qint32 k = 0; k < n; ++k)
            parcelas.push_back({valores[size_t(k)], unica ? (k == 0 ? p->Comissao : Currency()) : comissoes[size_t(k)],
                                unica ? (k == 0 ? p->ComissaoGerente : Currency()) : gerente[size_t(k)]});

        auto lancado = TReturnBoolean::Falha(QString());
        if (fModoVenda == TModoVenda::VendaBalcao) {
            const bool cartao = meio == TTipoNFCe::CartaoCredito;
            // At the counter a credit card series counts from today and any other from the
            // payment's own due date, with n intervals of 30.
            lancado = l.LancarParcelas(cartao ? hoje : p->Vencimento(), std::vector<qint32>(size_t(std::max(n, 0)), 30), cartao,
                                       parcelas);
        } else {
            // Away from the counter the plan sets the intervals and the series starts today;
            // without a plan the list of intervals goes in empty.
            const std::vector<qint32> intervalos = venda.PlanoVenda ? venda.PlanoVenda->GetIntervalo() : std::vector<qint32>();
            lancado = l.LancarParcelas(hoje, intervalos, true, parcelas);
        }
        if (falhou(lancado)) return r;
    }
    // Reached only after every posting succeeded. The failure returns above leave the guard
    // unreleased, which is what undoes the accounts already posted.
    contas.Release();
    return TReturnInt64::Sucesso(l.IdConta);
}

TReturnBoolean TVenda::VincularPgtoAntecipado(TTipoOrigem origem, qint64 idOrigem)
{
    TVendaDto &venda = Registro();
    // With no pre-payments the statement would end in an empty IN list, which is not valid SQL, so
    // nothing is run and the answer is still success.
    if (!venda.LstPgtoParcial.IsEmpty()) {
        QStringList ids;
        for (const TPgtoAntecipado *p : venda.LstPgtoParcial) ids << QString::number(p->IdConta);
        QStringList sql{QStringLiteral("UPDATE contas"), QStringLiteral("SET"), QStringLiteral("  tpOrigem = :tpOrigem"),
                        QStringLiteral("  ,idOrigem = :idOrigem")};
        // The values are listed in the order of their placeholders, so the customer's id is
        // appended together with its SET line and after the other two.
        QList<Variant> valores{Variant(Letra(origem)), Variant(idOrigem)};
        // Only a Mobile sale with an identified customer also changes the person on the accounts;
        // otherwise they keep the one they were posted with.
        if (fModoVenda == TModoVenda::Mobile && venda.Cliente->Idpessoa() > 0) {
            sql << QStringLiteral("  ,idPessoa = :idPessoa");
            valores << Variant(venda.Cliente->Idpessoa());
        }
        sql << QStringLiteral("WHERE") << QStringLiteral("  idConta IN (") + ids.join(QStringLiteral(", ")) + QLatin1Char(')');
        fConector->ExecSQL(sql.join(QLatin1Char('\n')), valores);
    }
    return TReturnBoolean::Sucesso(true);
}
