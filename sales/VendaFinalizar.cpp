// Finalisation: the sale saved as finalised and the documents behind it, in the caller's unit of
// work.
#include "sales/Venda.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "finance/ContaDto.h"
#include "finance/Financeiro.h"
#include "foundation/ConfigCartaoFidelidade.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Exceptions.h"
#include "foundation/MotivoFalha.h"
#include "foundation/Sessao.h"
#include "movements/MovimentacaoBlo.h"
#include "movements/SATDto.h"
#include "movements/VendaSAT.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "sales/PontuacaoBlo.h"
#include "sales/ServicoBlo.h"
#include "sales/VendaBlo.h"
#include "sales/VendaFotografia_p.h"

namespace {

// The switch has no default; the last return serves only a value outside the listed ones and
// treats it like a non-fiscal sale.
TTipoNota NotaDe(TTipoEmissaoDocumento t)
{
    switch (t) {
    case TTipoEmissaoDocumento::dNaoFiscal: return tnVB;
    case TTipoEmissaoDocumento::NFe: return tnNFe;
    case TTipoEmissaoDocumento::NFCe: return tnNFCe;
    case TTipoEmissaoDocumento::CFe: return tnCFe;
    case TTipoEmissaoDocumento::CF: return tnCF;
    }
    return tnVB;
}

// Splits the lines between the two documents: type S goes to the service, any other type to the
// goods movement.
bool Servico(const TItemVendaDto &linha) { return linha.Tipo == QLatin1String("S"); }

// A stored sale is finalised once: finalised again, it would cancel the documents it issued and
// take new numbers. Read under lock, so that a second station finalising it at the same moment
// waits and then sees it finalised. Empty when the sale may be finalised.
QString RecusaDeFinalizacao(TFDConnection &conexao, const TVendaDto &venda)
{
    // A sale not stored yet has no row to lock and no earlier finalisation to find.
    if (venda.NewVenda || venda.IdVenda <= 0) return QString();
    // The lock lasts as long as the caller's transaction, so this needs one open around the whole
    // finalisation.
    const QString status =
        conexao.ExecSQLScalar(QStringLiteral("SELECT `status` FROM vendas WHERE idVenda = :idVenda FOR UPDATE"), {Variant(venda.IdVenda)})
            .toString();
    if (status == QLatin1String("F")) return QStringLiteral("A venda %1 já está finalizada.").arg(venda.IdVenda);
    if (status == QLatin1String("C")) return QStringLiteral("A venda %1 está cancelada.").arg(venda.IdVenda);
    return QString();
}

}  // namespace

// One active goods line is enough. A sale with goods and services answers true here and in
// CriarServico, and then gets both documents.
bool TVenda::CriarMovimentacao() const
{
    for (const TItemVendaDto *linha : Registro().Itens)
        if (linha->Cancelado == QLatin1String("N") && !Servico(*linha)) return true;
    return false;
}

bool TVenda::CriarServico() const
{
    for (const TItemVendaDto *linha : Registro().Itens)
        if (linha->Cancelado == QLatin1String("N") && Servico(*linha)) return true;
    return false;
}

// An error result or an exception puts the object back as Fotografar found it. The database is not
// touched by that; undoing it is left to the caller's unit of work.
TReturnBoolean TVenda::PreFinalizar(TTipoEmissaoDocumento TipoEmissao)
{
    return ComRestauracao([&](TFotografia &foto) { return PreFinalizarVenda(TipoEmissao, foto); });
}

// Concluir runs inside the restoration, so an exception thrown by it also puts the sale object
// back. It is not called when the finalisation fails.
TReturnBoolean TVenda::PreFinalizarEConcluir(TTipoEmissaoDocumento TipoEmissao, const std::function<void()> &Concluir)
{
    return ComRestauracao([&](TFotografia &foto) {
        TReturnBoolean r = PreFinalizarVenda(TipoEmissao, foto);
        if (!r.HasError) Concluir();
        return r;
    });
}

// Issues the documents only: it neither saves the sale nor reads its stored status, both of which
// belong to PreFinalizarVenda.
TReturnBoolean TVenda::Finalizar(TTipoEmissaoDocumento TipoEmissao)
{
    return ComRestauracao([&](TFotografia &foto) { return FinalizarDocumentos(TipoEmissao, foto); });
}

// Settles the payments first, then either posts a partial payment and stops, or saves the sale,
// fills the coupon for CFe and goes on to the documents. The stored status is checked before
// anything on the object changes.
TReturnBoolean TVenda::PreFinalizarVenda(TTipoEmissaoDocumento TipoEmissao, TFotografia &foto)
{
    TVendaDto &venda = Registro();
    const QString recusa = RecusaDeFinalizacao(*fConector, venda);
    if (!recusa.isEmpty()) return TReturnBoolean::Falha(recusa);
    switch (fModoVenda) {
    case TModoVenda::VendaBalcao: {
        // Credit counts as entry: payments of 30 as Entrada, 20 as Credito and 50 as Parcela give
        // VEntrada 50 and VParcela 50.
        Currency entrada, parcelas;
        if (fLstFormaPgto)
            for (const TFormaPgtoDto *p : *fLstFormaPgto) {
                if (p->Tipo == TTipoFormaPgto::Entrada || p->Tipo == TTipoFormaPgto::Credito) entrada += p->Valor;
                if (p->Tipo == TTipoFormaPgto::Parcela) parcelas += p->Valor;
            }
        venda.VEntrada = entrada;
        venda.VParcela = parcelas;
        // Can only switch the flag off. When the amount paid reaches the total, say 100 of 100,
        // the sale goes on as a full finalisation.
        PagamentoParcial = PagamentoParcial && GetValorPago() < venda.GetTotal(true, true, true);
        break;
    }
    case TModoVenda::Pedidos:
        GerarLstFormaPgto();
        SetValJuros(venda.VJuros);
        break;
    case TModoVenda::Mobile: break;
    }
    const QString semLancamento = PagamentoSemLancamento();
    if (!semLancamento.isEmpty()) return TReturnBoolean::Falha(semLancamento);

    // A partial payment posts its accounts on the sale itself and ends here, before the status,
    // the date and the documents are set. The sale can therefore still be finalised later.
    if (PagamentoParcial) {
        const TReturnInt64 contas = LancarContas(TTipoOrigem::Venda, venda.IdVenda);
        return contas.HasError ? TReturnBoolean::Falha(contas.Mensage) : TReturnBoolean::Sucesso(true, contas.Mensage);
    }

    // Set before Gravar so that the row is stored as finalised. If a later step fails, the picture
    // gives the object its former status, date and time back.
    venda.Status = svFinalizada;
    venda.DtVenda = TDateTime::fromDate(Clock::Today());
    venda.HrVenda = TDateTime::fromTime(Clock::Now().time());
    if (!bTaxaServico) CalcularComissao();
    if (fTipoComissao == TTipoComissao::Normal || fTipoComissao == TTipoComissao::ParcelaUnica) RatearComissao();
    venda.VTroco = fVTroco;
    TReturnBoolean r = fVendaBlo->Gravar();
    if (TipoEmissao != TTipoEmissaoDocumento::CF && TConfigInfoGeral::Ler(*fConector).GerarObsAuto) {
        GerarOBS();
        // After a failed save the unit of work is rolled back and the text taken off again.
        if (!r.HasError) r = fVendaBlo->AtualizarObs();
    }
    if (r.HasError) return r;

    if (TipoEmissao == TTipoEmissaoDocumento::CFe) {
        // The original coupon waits in the picture, and the constructor call below fills the new
        // one.
        foto.SAT = std::exchange(fSAT, std::make_unique<TSATDto>());
        // The coupon's payments add up to its total: an instalment payment counts its whole
        // series, not the one instalment an order's payment holds.
        std::vector<std::unique_ptr<TFormaPgtoDto>> inteiros;
        // Holds plain pointers to the copies that inteiros owns, so inteiros has to live until the
        // coupon is filled. Working on copies leaves the sale's own payments with their single
        // instalment.
        TListaFormaPgto pagamentos;
        if (fLstFormaPgto)
            for (const TFormaPgtoDto *p : *fLstFormaPgto) {
                std::unique_ptr<TFormaPgtoDto> inteiro = p->Clone();
                if (p->Tipo == TTipoFormaPgto::Parcela) {
                    // Cleared before the sum: a payment holding 40 as one of three equal
                    // instalments ends as 120, not 160.
                    inteiro->Valor = Currency();
                    for (const Currency parcela : ValoresDaSerie(*p)) inteiro->Valor += parcela;
                }
                pagamentos.Add(inteiro.get());
                inteiros.push_back(std::move(inteiro));
            }
        try {
            // Constructing the object does the work, and nothing is kept of it. Only EParamError
            // becomes a failure result; other exceptions pass through ComRestauracao, which
            // restores the object and throws them on.
            TVendaSAT(fConector, fSessao.Empresa, fSAT.get(), &venda, &pagamentos, fVTroco, Perguntas.PerguntarImpostosPadrao);
        } catch (const EParamError &e) {
            return TReturnBoolean::Falha(MotivoDaFalha(e));
        }
    }
    return FinalizarDocumentos(TipoEmissao, foto);
}

// Stores the goods document, then the service, then posts everything financial on a single origin.
// Each step returns at its first failure and relies on ComRestauracao to restore the object, so it
// must be called from within it.
TReturnBoolean TVenda::FinalizarDocumentos(TTipoEmissaoDocumento TipoEmissao, TFotografia &foto)
{
    auto r = TReturnBoolean::Falha(QString());
    TVendaDto &venda = Registro();
    TTipoOrigem origem = TTipoOrigem::Sem;
    qint64 idOrigem = 0;
    // A document that cannot take the sale fails the finalisation; the unit of work is the
    // caller's, whose guard rolls it back.
    const auto tomar = [&](const auto &setVenda) {
        // Leaves the outcome in r and tells whether to go on, so a caller can simply return r.
        try {
            r = setVenda();
        } catch (const EParamError &e) {
            r = TReturnBoolean::Falha(MotivoDaFalha(e));
        }
        return !r.HasError;
    };
    // The accounts an earlier finalisation of this object posted on the document.
    const auto cancelarContas = [&](TTipoOrigem tipo, qint64 id) {
        // No positive id means the document was never stored, so it has no accounts to cancel. On
        // success r is left alone.
        if (id <= 0) return true;
        const TReturnBoolean cancelado = CancelarContasPorOrigem(tipo, false, id, fSessao, *fConector, {});
        if (cancelado.HasError) r = cancelado;
        return !cancelado.HasError;
    };

    if (CriarMovimentacao()) {
        // Fetched through this call and not from the field, because it first puts the original in
        // the picture; changing the field's object directly would leave nothing to restore.
        TMovimentacaoBlo &mov = MovimentacaoDeTrabalho(foto);
        if (!tomar([&] { return mov.SetVenda(&venda, NotaDe(TipoEmissao)); })) return r;
        TMovimentacao &m = *mov.Registro();
        mov.SetModo(mmSaida);
        mov.SetFinNfe(1);
        m.StMov = TipoEmissao == TTipoEmissaoDocumento::dNaoFiscal ? QStringLiteral("E") : QStringLiteral("M");
        m.Troco = fVTroco;
        // Done before the accounts are posted anew by LancarContas; otherwise a repeated
        // finalisation would leave two sets on the same document.
        if (!cancelarContas(TTipoOrigem::Movimentacao, m.IdMovimentacao)) return r;
        r = mov.Gravar();
        if (r.HasError) return r;
        fIdMov = m.IdMovimentacao;
        origem = TTipoOrigem::Movimentacao;
        idOrigem = fIdMov;
    }

    if (CriarServico()) {
        TServicoBlo &serv = ServicoDeTrabalho(foto);
        if (!tomar([&] { return serv.SetVenda(&venda); })) return r;
        if (!cancelarContas(TTipoOrigem::Servico, serv.Registro()->IdServico)) return r;
        r = serv.Gravar();
        if (r.HasError) return r;
        fIdServ = serv.Registro()->IdServico;
        // The goods document takes precedence. With movement 15 and service 8, the accounts and
        // commissions are all posted on movement 15; the service is the origin only when it stands
        // alone.
        if (origem == TTipoOrigem::Sem) {
            origem = TTipoOrigem::Servico;
            idOrigem = fIdServ;
        }
    }

    // Reached when the sale has no line marked N, for instance when all were cancelled.
    if (origem == TTipoOrigem::Sem) {
        r = TReturnBoolean::Falha(QStringLiteral("Nenhuma movimentação ou serviço criado."));
        return r;
    }
    r = VincularPgtoAntecipado(origem, idOrigem);
    if (r.HasError) return r;
    const TReturnInt64 contas = LancarContas(origem, idOrigem);
    if (contas.HasError) {
        r = TReturnBoolean::Falha(contas.Mensage);
        return r;
    }
    if (venda.GetComissao3() > Currency()) {
        r = LancarComissaoTerceiros(origem, idOrigem);
        if (r.HasError) return r;
    }
    if (venda.VRT > Currency()) {
        r = LancarRT(origem, idOrigem);
        if (r.HasError) return r;
    }
    // These three kinds build on the value LancarContas returned, so they must follow it. Normal
    // and ParcelaUnica were already shared out in PreFinalizarVenda before the sale was saved, and
    // r keeps its earlier success.
    switch (fTipoComissao) {
    case TTipoComissao::Mesa: r = GerarComissaoMesa(contas.Value); break;
    case TTipoComissao::Item: r = GerarComissaoItem(contas.Value); break;
    case TTipoComissao::Compartilhada: r = GerarComissaoCompartilhada(contas.Value); break;
    case TTipoComissao::Normal:
    case TTipoComissao::ParcelaUnica: break;
    }
    if (r.HasError) return r;

    // Without a customer there is nobody to credit, so the loyalty settings are not even read.
    const qint32 cliente = venda.Cliente ? venda.Cliente->Idpessoa() : 0;
    if (cliente > 0 && TConfigCartaoFidelidade::Ler(*fConector).Ativado) {
        TPontuacaoBlo pontos(fConector);
        r = pontos.AddCredito(venda.IdVenda, cliente, venda.GetTotal(true, true, true));
        if (r.HasError) return r;
    }

    // Cleared only after the last step that can fail.
    fRegistroAlterado = false;
    return TReturnBoolean::Sucesso(true);
}
