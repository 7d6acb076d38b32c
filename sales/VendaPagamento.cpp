// The payment list of a finalisation, and the observation text it adds.
#include "sales/Venda.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/os/Clock.h"
#include "sales/FormaPgtoBlo.h"

namespace {

// Currency holds four decimal places, so 100 raw units make 0.01.
const Currency UmCentavo = Currency::fromRaw(100);

bool EntradaOuCredito(const TFormaPgtoDto &p) { return p.Tipo == TTipoFormaPgto::Entrada || p.Tipo == TTipoFormaPgto::Credito; }

}  // namespace

// Every check comes before the first write, so a refusal leaves the payment values and the stored
// list untouched.
void TVenda::SetPagamento(const TListaFormaPgto *lst)
{
    const Currency total = Registro().GetTotal(true, true, true);
    if (!lst) throw EParamError(QStringLiteral("Forma de pagamento em branco"));
    Currency entrada, pago;
    for (const TFormaPgtoDto *p : *lst) {
        if (EntradaOuCredito(*p)) entrada += p->Valor;
        pago += p->Valor;
    }
    // A shortfall of exactly 0.01 passes and 0.02 is refused; a partial payment skips the test.
    if (!PagamentoParcial && total - pago > UmCentavo)
        throw EParamError(QStringLiteral("A soma das formas de pagamento é MENOR que o valor total da venda."));
    Currency troco;
    if (pago > total) {
        troco = pago - total;
        // Change can only come out of entry or credit. On a total of 95.00, an entry of 3.00 with
        // 97.00 in instalments gives 5.00 of change against 3.00, and is refused.
        if (entrada < troco)
            throw EPropertyError(
                QStringLiteral("O valor do troco é maior que o valor da entrada, por favor reduza o valor do parcelamento."));
    }
    for (TFormaPgtoDto *p : *lst)
        if (p->Valor >= troco) {
            p->Valor -= troco;
            break;
        }
    fVTroco = troco;
    fLstFormaPgto = std::make_unique<TListaFormaPgto>(*lst);
}

// Builds at most two payments, one for entry and freight and one for the instalments, each a clone
// of the registered type the plan names. An amount to pay with no plan, or with a code not
// registered, throws.
std::vector<std::unique_ptr<TFormaPgtoDto>> TVenda::PagamentosDoPlano() const
{
    const TVendaDto &venda = Registro();
    const TPlanoVendasDto *plano = venda.PlanoVenda;
    const std::vector<std::unique_ptr<TFormaPgtoDto>> tipos = TFormaPgtoBlo(fConector).GetListaFormaPgto();
    const auto copia = [&](const QString &codigo) {
        for (const auto &tipo : tipos)
            if (plano && tipo->CodTipoPg == codigo) return tipo->Clone();
        throw Exception(QStringLiteral("TVenda: Forma de Pagamento não cadastrada."));
    };
    std::vector<std::unique_ptr<TFormaPgtoDto>> novos;
    if (venda.VEntrada > Currency() || venda.Frete > Currency()) {
        auto entrada = copia(plano ? plano->CodTipoPgEnt : QString());
        entrada->Tipo = TTipoFormaPgto::Entrada;
        entrada->Valor = venda.VEntrada + venda.Frete;
        // An entry of 100.00 and freight of 15.00 make one payment of 115.00; when it holds
        // freight alone, it is left out of the commission split.
        entrada->RatearComissao = venda.VEntrada > Currency();
        novos.push_back(std::move(entrada));
    }
    if (venda.VParcela > Currency()) {
        auto parcela = copia(plano ? plano->CodTipoPgPar : QString());
        parcela->Tipo = TTipoFormaPgto::Parcela;
        // The value of one instalment, with the count beside it, not their sum.
        parcela->Valor = venda.VParcela;
        parcela->QtdeParcelas = qint32(venda.QtdeParcelas);
        parcela->SetVencimento(TDateTime::fromDate(Clock::Today()));
        novos.push_back(std::move(parcela));
    }
    return novos;
}

void TVenda::GerarLstFormaPgto()
{
    std::vector<std::unique_ptr<TFormaPgtoDto>> novos = PagamentosDoPlano();
    auto lista = std::make_unique<TListaFormaPgto>();
    for (auto &p : novos) {
        lista->Add(p.get());
        // The sale keeps ownership here while the list holds the bare pointer, which must be taken
        // before the move empties p. Payments from earlier calls stay owned too.
        fPagamentosGerados.push_back(std::move(p));
    }
    fLstFormaPgto = std::move(lista);
}

void TVenda::GerarOBS()
{
    TVendaDto &venda = Registro();
    QString texto;
    if (venda.IdVenda > 0) texto += QStringLiteral(" Venda: %1\r").arg(venda.IdVenda);
    texto += QStringLiteral(" Caixa: %1\r").arg(fSessao.IdCaixa);
    texto += QStringLiteral(" Operador: %1 %2\r").arg(fSessao.IdOperadorTexto(), fSessao.NomeOperador);
    if (venda.Vendedor && venda.Vendedor->Idpessoa() > 0)
        texto += QStringLiteral(" Vendedor: %1 %2\r").arg(venda.Vendedor->Idpessoa()).arg(venda.Vendedor->Razaosocial);
    // The name is written only for a customer without a registered id.
    if (venda.Cliente && venda.Cliente->Idpessoa() == 0 && !venda.Cliente->Razaosocial.trimmed().isEmpty())
        texto += QStringLiteral(" Cliente: ") + venda.Cliente->Razaosocial;
    // Ignoring case, a text already present is not added again, so repeated calls with the same
    // data leave one copy.
    if (!venda.Obs.trimmed().toLower().contains(texto.trimmed().toLower())) venda.Obs += QStringLiteral("\r ") + texto;
}
