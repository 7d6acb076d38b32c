// The payables of a finalised sale: the commission owed to third parties and the RT.
#include "sales/Venda.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "finance/Lancamento.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Sessao.h"
#include "platform/os/Clock.h"
#include "platform/values/Convert.h"
#include "platform/values/FormatBR.h"
#include "sales/VendaContas_p.h"

namespace {

// One payable of the sale: the setting naming its cash-book account (and the name the message
// gives that setting), the person owed, what it says, when it falls due, its payment type and
// amount.
struct TContaPagar {
    // A pointer to a member of TConfigInfoGeral, not a text key: ContaCaixaDaVenda applies it to
    // the settings it reads.
    TChaveContaCaixa Chave = nullptr;
    QString NomeDaConta;
    qint32 IdPessoa = 0;
    QString Historico;
    QDate Vencimento;
    QString CodTipoPg;
    Currency Valor;
};

// Posts one open debit. The account is settled first, so a missing setting returns its message
// before any posting is prepared; otherwise the result is that of Lancar.
TReturnBoolean LancarPagar(TFDConnection &conexao, const TSessao &sessao, const TContaPagar &conta, TTipoOrigem origem,
                           qint64 idOrigem)
{
    auto r = TReturnBoolean::Falha(QString());
    const QString contaCaixa = ContaCaixaDaVenda(conexao, sessao.IdCaixa, conta.Chave, conta.NomeDaConta, r.Mensage);
    if (contaCaixa.isEmpty()) return r;
    TLancamento l(conexao);
    l.IdOperador = sessao.IdOperador;
    l.IdCaixa = sessao.IdCaixa;
    l.CodContasCaixa = contaCaixa;
    l.Origem = origem;
    l.IdOrigem = idOrigem;
    l.Tipo = TTipoConta::Debito;
    l.IdPessoa = conta.IdPessoa;
    l.Historico = conta.Historico;
    l.DtLancamento = Clock::NowDT();
    l.DtVencimento = TDateTime::fromDate(conta.Vencimento);
    // A payable has a single payment type, so both codes take it.
    l.CodTipoPgLanc = l.CodTipoPg = conta.CodTipoPg;
    l.Valor = conta.Valor;
    return l.Lancar(TStatusConta::Aberto, false);
}

}  // namespace

// An empty result means failure, with Mensagem saying what to configure; on success Mensagem is
// left untouched. The account is checked before the register, so when both are missing the user is
// told of the account first.
QString ContaCaixaDaVenda(TFDConnection &conexao, qint32 IdCaixa, TChaveContaCaixa Chave, const QString &NomeDaConta,
                          QString &Mensagem)
{
    const QString conta = TConfigInfoGeral::Ler(conexao).*Chave;
    if (conta.isEmpty())
        Mensagem = QStringLiteral("Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> ") +
                   NomeDaConta + QLatin1Char('.');
    else if (IdCaixa == 0)
        Mensagem = QStringLiteral("Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão.");
    else
        return conta;
    return QString();
}

const TFormaPgtoDto *TVenda::PrimeiroPagamento() const
{
    // Null both when no list was given and when it is empty, so callers test one pointer.
    return fLstFormaPgto && fLstFormaPgto->Count() > 0 ? (*fLstFormaPgto)[0] : nullptr;
}

// Posts the third parties' commission on the given document, due today. A customer without an
// accountant leaves IdPessoa at 0, and the account is still posted.
TReturnBoolean TVenda::LancarComissaoTerceiros(TTipoOrigem origem, qint64 idOrigem)
{
    const TVendaDto &venda = Registro();
    TContaPagar conta;
    conta.Chave = &TConfigInfoGeral::CodContaCaixaComissaoTerceiros;
    conta.NomeDaConta = QStringLiteral("Conta Caixa Comissão Terceiros");
    // Owed to the customer's accountant, when the customer has one.
    conta.IdPessoa = venda.Cliente->Idcontador > 0 ? venda.Cliente->Idcontador : 0;
    conta.Historico = QStringLiteral("Comissão Terceiros Venda %1").arg(venda.IdVenda);
    conta.Vencimento = Clock::Today();
    // The posting type wins over the payment's own type when it is filled in. With no payments the
    // code stays empty.
    if (const TFormaPgtoDto *p = PrimeiroPagamento()) conta.CodTipoPg = p->CodTipoPgLanc.isEmpty() ? p->CodTipoPg : p->CodTipoPgLanc;
    conta.Valor = venda.GetComissao3();
    return LancarPagar(*fConector, fSessao, conta, origem, idOrigem);
}

// Differs from the third parties' commission in three ways: the person is the one chosen in
// EscolherRT, the due date is a month ahead, and the type is the payment's own CodTipoPg.
TReturnBoolean TVenda::LancarRT(TTipoOrigem origem, qint64 idOrigem)
{
    const TVendaDto &venda = Registro();
    TContaPagar conta;
    conta.Chave = &TConfigInfoGeral::CodContasCaixaRT;
    conta.NomeDaConta = QStringLiteral("Conta Caixa RT");
    conta.IdPessoa = venda.IdPessoaRT;
    conta.Historico = QStringLiteral("RT Venda %1 Dt. Venda: %2 - Cód. Vendedor: %3")
                          .arg(venda.IdVenda)
                          .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy"), venda.DtVenda.toDate()))
                          .arg(venda.Vendedor->Idpessoa());
    // addMonths stays within the target month: 31 January falls due on the last day of February.
    conta.Vencimento = Clock::Today().addMonths(1);
    if (const TFormaPgtoDto *p = PrimeiroPagamento()) conta.CodTipoPg = p->CodTipoPg;
    // Taken as the record holds it, not worked out again from PRT here.
    conta.Valor = venda.VRT;
    return LancarPagar(*fConector, fSessao, conta, origem, idOrigem);
}
