/*
 * Keeps one order line in fItem while its product, quantity, price and discounts are settled, then
 * passes a copy to the sale. The figures that affect the money are changed inside Inteira, which
 * takes a snapshot and puts it back if an Exception is raised. Quantity, area, commission and
 * price changes all end in MudouBase, which refreshes the tier price, reapplies percentages and
 * checks the limits, possibly asking through Liberar. These steps share fReferencia, fSubtotal and
 * the three releases, so each must be current before the next step reads it. Salvar checks
 * everything again without asking, and empties the edit only after the sale has accepted the line.
 */
#include "sales/EdicaoItem.h"

#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/PrecoDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/MotivoFalha.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "sales/LancamentoRapido.h"
#include "sales/DescontoItem.h"
#include "sales/Venda.h"

namespace {

// quantity x height x width, exactly, rounded once to four places (half to even).
Currency Area(Currency q, Currency a, Currency l)
{
    // The first cast makes the whole multiplication run in 128 bits. Three raw values carry Scale
    // three times, and dividing by Scale squared leaves it once. With four places, 2 x 1.5 x 0.5
    // is 20000 * 15000 * 5000 = 1.5e12, and dividing by 1e8 gives 15000, which is 1.5.
    const __int128 produto = __int128(q.raw()) * a.raw() * l.raw();
    const __int128 divisor = __int128(Currency::Scale) * Currency::Scale;
    __int128 inteiro = produto / divisor;
    const __int128 resto = produto % divisor;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    // Division truncates toward zero, so the correction steps away from zero, in the product's
    // sign. On an exact half only an odd quotient moves: 2.5 stays 2, 3.5 becomes 4 and -3.5
    // becomes -4. An odd negative leaves -1 from % 2, hence the test against 0 and not 1.
    if (dobro > divisor || (dobro == divisor && (inteiro % 2 != 0))) inteiro += produto < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(inteiro));
}

bool Unidade(const QString &un) { return un.compare(QLatin1String("UN"), Qt::CaseInsensitive) == 0; }

}  // namespace

// A null item starts an empty line, so fItem can be dereferenced everywhere else.
TEdicaoItem::TEdicaoItem(TVenda &venda, std::unique_ptr<TItemVendaDto> item, TTipoDesconto tipo, bool precoPorFaixa)
    : fVenda(venda), fItem(item ? std::move(item) : std::make_unique<TItemVendaDto>()), fPorItem(tipo == TTipoDesconto::ItemVenda),
      fPorFaixa(precoPorFaixa)
{
    const TItemVendaDto &i = *fItem;
    fReferencia = i.ValUn;
    fPromocional = i.Promocional;
    // The product is not loaded at this point, so the need for a variant is inferred from the line
    // already having one.
    fExigeGrade = i.IdGrade > 0;
    fSubtotal = i.GetSubTotal(true);
    fOriginal = i;
    if (i.IdProduto <= 0) return;
    // What the sale holds released for the line holds here, for those amounts and no further.
    const auto liberacoes = fVenda.fLiberacoesItens.find(i.IdItem);
    // The sale keys releases by line number, but one given for a different product on that line
    // does not count.
    if (liberacoes == fVenda.fLiberacoesItens.end() || liberacoes->second.IdProduto != i.IdProduto) return;
    const TVenda::TLiberacoesItem &l = liberacoes->second;
    // Only discount and surcharge releases are restored. The unit price needs none, because the
    // price the line came with is itself the reference.
    if (l.Desconto.Concedida) fDesconto = {true, i.IdProduto, l.Desconto.Valor};
    if (l.Acrescimo.Concedida) fAcrescimo = {true, i.IdProduto, l.Acrescimo.Valor};
}

// Defined here, where TProdutoDto is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TEdicaoItem::~TEdicaoItem() = default;

// The snapshot covers what the operations run through here can change; fProduto and fExigeGrade
// are left out because none of them touches those. An operation that starts changing another field
// must add it to both the copies and the restore. Only a raised Exception restores: a refusal
// returned by f would leave its changes in place.
template <class F>
TDesfechoVenda TEdicaoItem::Inteira(F f)
{
    const TItemVendaDto antes = *fItem;
    const Currency referencia = fReferencia, subtotal = fSubtotal;
    const QString promocional = fPromocional;
    const TLiberacao preco = fPreco, desconto = fDesconto, acrescimo = fAcrescimo;
    try {
        return f();
    } catch (const Exception &e) {
        *fItem = antes;
        fReferencia = referencia;
        fSubtotal = subtotal;
        fPromocional = promocional;
        fPreco = preco;
        fDesconto = desconto;
        fAcrescimo = acrescimo;
        return TDesfechoVenda::Recusa(MotivoDaFalha(e));
    }
}

bool TEdicaoItem::TemProduto() const { return fItem->IdProduto > 0; }

// Compares the figures an operator can enter, not derived fields such as the name or the price
// table. A new line is compared with an empty original, so picking a product is enough to make it
// differ.
bool TEdicaoItem::Alterado() const
{
    const TItemVendaDto &a = *fItem, &b = fOriginal;
    return a.IdProduto != b.IdProduto || a.IdGrade != b.IdGrade || a.Qtde != b.Qtde || a.ValUn != b.ValUn || a.PDesconto != b.PDesconto ||
           a.VDesconto != b.VDesconto || a.PAcrescimo != b.PAcrescimo || a.VAcrescimo != b.VAcrescimo || a.VComissao3 != b.VComissao3 ||
           a.PesoBruto != b.PesoBruto || a.PesoLiquido != b.PesoLiquido || a.QtdeM2 != b.QtdeM2 || a.AlturaM2 != b.AlturaM2 ||
           a.LarguraM2 != b.LarguraM2;
}

bool TEdicaoItem::UnidadeInteira() const { return (fProduto && Unidade(fProduto->un)) || Unidade(fItem->Un); }

void TEdicaoItem::SetProduto(std::unique_ptr<TProdutoDto> produto) { fProduto = std::move(produto); }

std::unique_ptr<TItemVendaDto> TEdicaoItem::LinhaDoProduto(const TProdutoDto &produto)
{
    auto linha = std::make_unique<TItemVendaDto>();
    const TPrecoDto semPreco;
    // Quantity zero asks for the price that holds for any quantity. A product without one is
    // filled from an empty price instead.
    const TPrecoDto *preco = produto.GetValorVenda(Currency());
    PreencherItem(*linha, produto, preco ? *preco : semPreco, produto.Quantidade);
    return linha;
}

void TEdicaoItem::EscolherProduto(std::unique_ptr<TProdutoDto> produto)
{
    if (!produto) return;
    // The number must outlive the replacement of fItem, since Salvar uses it to choose between
    // adding a line and substituting one.
    const qint32 idItem = fItem->IdItem;
    fItem = LinhaDoProduto(*produto);
    fItem->IdItem = idItem;
    fItem->Qtde = Currency::fromInt(1);
    fReferencia = fItem->ValUn;
    fPromocional = fItem->Promocional;
    // Taken after the quantity becomes 1. Taken earlier, it would reflect the product's own
    // quantity, and the next MudouBase would see a change of base that never happened.
    fSubtotal = fItem->GetSubTotal(true);
    fExigeGrade = produto->TipoProd == 7;
    // Moved last, because the lines above still read from produto.
    fProduto = std::move(produto);
    LimparLiberacoes();
}

void TEdicaoItem::EscolherGrade(qint64 id, const QString &nome)
{
    TItemVendaDto &i = *fItem;
    // The product's name without the variant it may carry already.
    QString produto = fProduto && !fProduto->nome.isEmpty() ? fProduto->nome : i.Nome;
    // Must run before i.Grade is overwritten, as it removes the previous variant. "Camisa - Azul"
    // with variant "Azul" loses 4 + 3 characters, the 3 being " - ", and choosing "Verde" then
    // gives "Camisa - Verde" and not "Camisa - Azul - Verde".
    if (!i.Grade.isEmpty() && produto.endsWith(QStringLiteral(" - ") + i.Grade)) produto.chop(i.Grade.size() + 3);
    i.IdGrade = id;
    i.Grade = nome;
    i.Nome = produto + QStringLiteral(" - ") + nome;
}

void TEdicaoItem::InformarPesos(Currency bruto, Currency liquido)
{
    fItem->PesoBruto = bruto;
    fItem->PesoLiquido = liquido;
}

// Has no check of its own for zero or negative quantities; Salvar is where those are refused.
TDesfechoVenda TEdicaoItem::InformarQuantidade(Currency qtde)
{
    return Inteira([&] {
        fItem->Qtde = qtde;
        MudouBase();
        return TDesfechoVenda::Aplicacao();
    });
}

TDesfechoVenda TEdicaoItem::InformarArea(Currency pecas, Currency altura, Currency largura)
{
    return Inteira([&] {
        TItemVendaDto &i = *fItem;
        i.QtdeM2 = pecas;
        i.AlturaM2 = altura;
        i.LarguraM2 = largura;
        i.Qtde = Area(pecas, altura, largura);
        MudouBase();
        return TDesfechoVenda::Aplicacao();
    });
}

TDesfechoVenda TEdicaoItem::InformarComissao3(Currency valor)
{
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor da comissão 3 deve ser maior ou igual a zero."));
    return Inteira([&] {
        fItem->VComissao3 = valor;
        MudouBase();
        return TDesfechoVenda::Aplicacao();
    });
}

// Zero stands for "none given" and takes the customer's VRepasse. A negative value passes through
// and is refused by InformarComissao3.
TDesfechoVenda TEdicaoItem::OferecerComissao3(Currency valor)
{
    const TPessoaDto *cliente = fVenda.GetDados()->Cliente;
    if (!cliente || cliente->Idpessoa() <= 0) return TDesfechoVenda::Recusa(QStringLiteral("Selecione um cliente para usar a comissão 3."));
    return InformarComissao3(valor.isZero() ? cliente->VRepasse : valor);
}

// The order matters: the tier price feeds the subtotal, the subtotal decides whether percentages
// are reapplied, and the limits must see the resulting amounts.
void TEdicaoItem::MudouBase()
{
    TItemVendaDto &i = *fItem;
    // A line opened for editing has no fProduto until SetProduto is called, and until then its
    // price stays as it came. The reference moves together with the price, so a cheaper tier is
    // not taken for a price below the reference.
    if (fPorFaixa && fProduto) {
        if (const TPrecoDto *preco = fProduto->GetValorVenda(i.Qtde)) {
            // The tier's price is the product's own for that quantity.
            fReferencia = preco->Valor();
            i.ValUn = preco->Valor();
            i.IdTabelaPreco = preco->ID;
            i.PComissaoTabelaPreco = preco->PComissao;
            i.Promocional = fProduto->promocional;
        }
    }
    // Nothing out of the money's range goes any further.
    (void)i.GetTotal(true);
    const Currency subtotal = i.GetSubTotal(true);
    // With 10% given, a subtotal going from 100.00 to 200.00 moves the discount from 10.00 to
    // 20.00. When the subtotal stands, nothing is recalculated, so an amount typed in cents is not
    // replaced by one derived from its percentage.
    if (fPorItem && subtotal != fSubtotal) ReaplicarPercentualItem(i);
    fSubtotal = subtotal;
    ConferirLimites();
}

TDesfechoVenda TEdicaoItem::InformarValorUnitario(Currency valor)
{
    if (fPorFaixa) return TDesfechoVenda::Recusa(QString());  // the tier's price, which the quantity chose
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor deve ser maior que zero."));
    return Inteira([&] {
        TItemVendaDto &i = *fItem;
        i.ValUn = valor;
        // A denied release does not end as a refusal: the price returns to fReferencia and the
        // operation goes on to MudouPreco with that price.
        if (valor < fReferencia && !Liberado(TLimiteVenda::ValorUnitario, valor)) {
            if (Perguntar(QStringLiteral("Digite a senha para alterar o valor unitário.")))
                fPreco = {true, i.IdProduto, valor};
            else
                i.ValUn = fReferencia;
        }
        MudouPreco();
        return TDesfechoVenda::Aplicacao();
    });
}

// Typing the reference price back restores its promotion mark, which is why fPromocional is kept
// apart from the line.
void TEdicaoItem::MudouPreco()
{
    TItemVendaDto &i = *fItem;
    // Another price typed is no promotion's.
    i.Promocional = i.ValUn == fReferencia ? fPromocional : QStringLiteral("N");
    MudouBase();
}

TDesfechoVenda TEdicaoItem::InformarDesconto(TCampoDesconto campo, Currency digitado)
{
    if (!fPorItem) return TDesfechoVenda::Recusa(QString());  // the order's boxes give the sale-wide ones
    const TItemVendaDto &i = *fItem;
    bool recusado = false;
    // A box is refused when its opposite of the same kind is above zero and the box itself is
    // still zero. With a surcharge of 5% and a discount of 0%, typing a discount percentage is
    // refused.
    switch (campo) {
    case TCampoDesconto::PDesconto: recusado = i.PAcrescimo > Currency() && i.PDesconto.isZero(); break;
    case TCampoDesconto::VDesconto: recusado = i.VAcrescimo > Currency() && i.VDesconto.isZero(); break;
    case TCampoDesconto::PAcrescimo: recusado = i.PDesconto > Currency() && i.PAcrescimo.isZero(); break;
    case TCampoDesconto::VAcrescimo: recusado = i.VDesconto > Currency() && i.VAcrescimo.isZero(); break;
    }
    if (recusado) return TDesfechoVenda::Recusa(QString());
    return Inteira([&] {
        CalcularDescontoItem(*fItem, campo, digitado);
        // Records the subtotal the calculator worked over, so a later MudouBase reapplies
        // percentages only if the base has really moved.
        fSubtotal = fItem->GetSubTotal(true);
        ConferirLimite(EhDesconto(campo) ? TLimiteVenda::Desconto : TLimiteVenda::Acrescimo);
        return TDesfechoVenda::Aplicacao();
    });
}

Currency TEdicaoItem::MaximoDoPlano(TLimiteVenda limite) const
{
    const TPlanoVendasDto *plano = fVenda.GetDados()->PlanoVenda;
    // Without a plan the maximum is zero, so any positive percentage needs a release.
    if (!plano) return Currency();
    return limite == TLimiteVenda::Desconto ? plano->DescontoMax : plano->AcrescimoMax;
}

// The limit is on the percentage but the release is on the amount. With a plan maximum of 5%, a
// line of 100.00 at 8% is beyond it unless a discount of at least 8.00 was released. Exactly 5%
// passes.
bool TEdicaoItem::AlemDoLimite(TLimiteVenda limite) const
{
    const TItemVendaDto &i = *fItem;
    const bool desconto = limite == TLimiteVenda::Desconto;
    return (desconto ? i.PDesconto : i.PAcrescimo) > MaximoDoPlano(limite) && !Liberado(limite, desconto ? i.VDesconto : i.VAcrescimo);
}

bool TEdicaoItem::Perguntar(const QString &pergunta) const { return Liberar && Liberar({pergunta, QString(), mbIconQuestion}); }

void TEdicaoItem::ConferirLimite(TLimiteVenda limite)
{
    // Returns before asking when the figure is within the plan or already released, so repeated
    // checks do not prompt again. On refusal, 8% under a 5% plan is recalculated as 5%, which the
    // strict comparison in AlemDoLimite then accepts.
    if (!AlemDoLimite(limite)) return;
    TItemVendaDto &i = *fItem;
    const bool desconto = limite == TLimiteVenda::Desconto;
    const QString percentual = FormatFloat(QStringLiteral("#,##0.00"), MaximoDoPlano(limite)) + QStringLiteral("%.");
    if (Perguntar(desconto ? QStringLiteral("O desconto máximo é de ") + percentual + QStringLiteral(" Desbloquear Desconto?")
                           : QStringLiteral("O acréscimo máximo é de ") + percentual + QStringLiteral(" Desbloquear Acréscimo?"))) {
        LiberacaoDe(limite) = {true, i.IdProduto, desconto ? i.VDesconto : i.VAcrescimo};
        return;
    }
    // The plan's own maximum needs no release, whatever its cents come to.
    CalcularDescontoItem(i, desconto ? TCampoDesconto::PDesconto : TCampoDesconto::PAcrescimo, MaximoDoPlano(limite));
}

void TEdicaoItem::ConferirLimites()
{
    ConferirLimite(TLimiteVenda::Desconto);
    ConferirLimite(TLimiteVenda::Acrescimo);
}

// Whatever is neither unit price nor discount lands on fAcrescimo, so callers must not pass
// Entrada. ConferirLimite is called with discount and surcharge only.
TEdicaoItem::TLiberacao &TEdicaoItem::LiberacaoDe(TLimiteVenda limite)
{
    return limite == TLimiteVenda::ValorUnitario ? fPreco : limite == TLimiteVenda::Desconto ? fDesconto : fAcrescimo;
}

const TEdicaoItem::TLiberacao *TEdicaoItem::LiberacaoDe(TLimiteVenda limite) const
{
    switch (limite) {
    case TLimiteVenda::ValorUnitario: return &fPreco;
    case TLimiteVenda::Desconto: return &fDesconto;
    case TLimiteVenda::Acrescimo: return &fAcrescimo;
    case TLimiteVenda::Entrada: break;
    }
    // Entrada has no release on a line; Liberado reads the null as not released.
    return nullptr;
}

bool TEdicaoItem::Liberado(TLimiteVenda limite, Currency valor) const
{
    const TLiberacao *l = LiberacaoDe(limite);
    if (!l || !l->Concedida || l->IdProduto != fItem->IdProduto) return false;
    // The directions are opposite. A price released at 8.00 covers 9.00 but not 7.00; a discount
    // released at 8.00 covers 7.00 but not 9.00.
    return limite == TLimiteVenda::ValorUnitario ? valor >= l->Valor : valor <= l->Valor;
}

void TEdicaoItem::LimparLiberacoes() { fPreco = fDesconto = fAcrescimo = TLiberacao(); }

TConferenciaItem TEdicaoItem::Salvar(const std::function<bool()> &podeAlterar)
{
    const TItemVendaDto &i = *fItem;
    const auto recusa = [](const char *mensagem, TCampoItem campo) {
        return TConferenciaItem{TDesfechoVenda::Recusa(QString::fromUtf8(mensagem)), campo};
    };
    // The order of the checks decides which message and field come back, since the first failure
    // ends the save. podeAlterar runs only once a product is present.
    if (i.IdProduto <= 0) return recusa("Selecione um produto", TCampoItem::Produto);
    if (!podeAlterar()) return recusa("", TCampoItem::Produto);
    if (i.Qtde <= Currency()) return recusa("A quantidade deve ser maior que zero.", TCampoItem::Quantidade);
    if (i.ValUn <= Currency()) return recusa("O valor deve ser maior que zero.", TCampoItem::Produto);
    if (fExigeGrade && i.IdGrade < 1) return recusa("Selecione uma grade para este produto.", TCampoItem::Grade);
    // The boxes asked already; a figure that got past them without a release does not go in.
    if (i.ValUn < fReferencia && !Liberado(TLimiteVenda::ValorUnitario, i.ValUn))
        return recusa("O valor unitário está abaixo do preço do produto e não foi liberado.", TCampoItem::ValorUnitario);
    if (AlemDoLimite(TLimiteVenda::Desconto))
        return recusa("O desconto do item está acima do máximo do plano e não foi liberado.", TCampoItem::Desconto);
    if (AlemDoLimite(TLimiteVenda::Acrescimo))
        return recusa("O acréscimo do item está acima do máximo do plano e não foi liberado.", TCampoItem::Acrescimo);
    if (i.GetTotal(true) < Currency()) return recusa("O total do item é menor que zero.", TCampoItem::Desconto);
    // The releases of the line go into the order with it.
    TVenda::TLiberacoesItem liberacoes{i.IdProduto, {}, {}};
    // What goes to the order is the released ceiling, not the present amount: a discount of 8.00
    // under a release of 10.00 carries 10.00, so editing the line later can go back up to 10.00
    // without asking.
    if (Liberado(TLimiteVenda::Desconto, i.VDesconto)) liberacoes.Desconto = {true, fDesconto.Valor};
    if (Liberado(TLimiteVenda::Acrescimo, i.VAcrescimo)) liberacoes.Acrescimo = {true, fAcrescimo.Valor};
    // The sale receives a copy. If it raises an Exception, fItem and its releases are intact and
    // the operator can correct the line and save again.
    auto linha = std::make_unique<TItemVendaDto>(i);
    try {
        if (linha->IdItem <= 0) {
            std::vector<std::unique_ptr<TItemVendaDto>> itens;
            itens.push_back(std::move(linha));
            fVenda.Incluir(std::move(itens), {liberacoes});
        } else {
            fVenda.Substituir(std::move(linha), liberacoes);
        }
    } catch (const Exception &e) {
        return {TDesfechoVenda::Recusa(MotivoDaFalha(e)), TCampoItem::Quantidade};
    }
    // Reached only on success. The reference i points into the item destroyed here, so nothing
    // below may read it.
    fItem = std::make_unique<TItemVendaDto>();
    // Matching the new empty line makes Alterado answer false until another product is picked.
    fOriginal = *fItem;
    fProduto.reset();
    fReferencia = Currency();
    fSubtotal = Currency();
    fPromocional = QStringLiteral("N");
    fExigeGrade = false;
    LimparLiberacoes();
    return {TDesfechoVenda::Aplicacao(), TCampoItem::Produto};
}
