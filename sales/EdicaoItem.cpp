#include "sales/EdicaoItem.h"

#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/PrecoDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "sales/LancamentoRapido.h"
#include "sales/Venda.h"

namespace {

// quantity x height x width, exactly, rounded once to four places (half to even).
Currency Area(Currency q, Currency a, Currency l)
{
    const __int128 produto = __int128(q.raw()) * a.raw() * l.raw();
    const __int128 divisor = __int128(Currency::Scale) * Currency::Scale;
    __int128 inteiro = produto / divisor;
    const __int128 resto = produto % divisor;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    if (dobro > divisor || (dobro == divisor && (inteiro % 2 != 0))) inteiro += produto < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(inteiro));
}

bool Unidade(const QString &un) { return un.compare(QLatin1String("UN"), Qt::CaseInsensitive) == 0; }

}  // namespace

TEdicaoItem::TEdicaoItem(TVenda &venda, std::unique_ptr<TItemVendaDto> item, TTipoDesconto tipo, bool precoPorFaixa)
    : fVenda(venda), fItem(item ? std::move(item) : std::make_unique<TItemVendaDto>()), fPorItem(tipo == TTipoDesconto::ItemVenda),
      fPorFaixa(precoPorFaixa)
{
    const TItemVendaDto &i = *fItem;
    fReferencia = i.ValUn;
    fPromocional = i.Promocional;
    fExigeGrade = i.IdGrade > 0;
    if (i.IdProduto <= 0) return;
    // What the line went in with was allowed then: it holds for those figures, not beyond.
    if (i.PDesconto > MaximoDoPlano(TLimiteVenda::Desconto)) fDesconto = {true, i.IdProduto, i.VDesconto};
    if (i.PAcrescimo > MaximoDoPlano(TLimiteVenda::Acrescimo)) fAcrescimo = {true, i.IdProduto, i.VAcrescimo};
}

TEdicaoItem::~TEdicaoItem() = default;

bool TEdicaoItem::TemProduto() const { return fItem->IdProduto > 0; }

bool TEdicaoItem::UnidadeInteira() const { return (fProduto && Unidade(fProduto->un)) || Unidade(fItem->Un); }

void TEdicaoItem::SetProduto(std::unique_ptr<TProdutoDto> produto) { fProduto = std::move(produto); }

std::unique_ptr<TItemVendaDto> TEdicaoItem::LinhaDoProduto(const TProdutoDto &produto)
{
    auto linha = std::make_unique<TItemVendaDto>();
    const TPrecoDto semPreco;
    const TPrecoDto *preco = produto.GetValorVenda(Currency());
    PreencherItem(*linha, produto, preco ? *preco : semPreco, produto.Quantidade);
    return linha;
}

void TEdicaoItem::EscolherProduto(std::unique_ptr<TProdutoDto> produto)
{
    if (!produto) return;
    const qint32 idItem = fItem->IdItem;
    fItem = LinhaDoProduto(*produto);
    fItem->IdItem = idItem;
    fItem->Qtde = Currency::fromInt(1);
    fReferencia = fItem->ValUn;
    fPromocional = fItem->Promocional;
    fExigeGrade = produto->TipoProd == 7;
    fProduto = std::move(produto);
    LimparLiberacoes();
}

void TEdicaoItem::EscolherGrade(qint64 id, const QString &nome)
{
    TItemVendaDto &i = *fItem;
    // The product's name without the variant it may carry already.
    QString produto = fProduto && !fProduto->nome.isEmpty() ? fProduto->nome : i.Nome;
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

TDesfechoVenda TEdicaoItem::InformarQuantidade(Currency qtde)
{
    fItem->Qtde = qtde;
    return MudouBase();
}

TDesfechoVenda TEdicaoItem::InformarArea(Currency pecas, Currency altura, Currency largura)
{
    TItemVendaDto &i = *fItem;
    i.QtdeM2 = pecas;
    i.AlturaM2 = altura;
    i.LarguraM2 = largura;
    i.Qtde = Area(pecas, altura, largura);
    return MudouBase();
}

TDesfechoVenda TEdicaoItem::InformarComissao3(Currency valor)
{
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor da comissão 3 deve ser maior ou igual a zero."));
    fItem->VComissao3 = valor;
    return MudouBase();
}

TDesfechoVenda TEdicaoItem::OferecerComissao3(Currency valor)
{
    const TPessoaDto *cliente = fVenda.GetDados()->Cliente;
    if (!cliente || cliente->Idpessoa() <= 0) return TDesfechoVenda::Recusa(QStringLiteral("Selecione um cliente para usar a comissão 3."));
    return InformarComissao3(valor.isZero() ? cliente->VRepasse : valor);
}

TDesfechoVenda TEdicaoItem::MudouBase()
{
    TItemVendaDto &i = *fItem;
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
    Reaplicar();
    return ConferirLimites();
}

TDesfechoVenda TEdicaoItem::InformarValorUnitario(Currency valor)
{
    if (fPorFaixa) return TDesfechoVenda::Recusa(QString());  // the tier's price, which the quantity chose
    if (valor < Currency()) return TDesfechoVenda::Recusa(QStringLiteral("O valor deve ser maior que zero."));
    fItem->ValUn = valor;
    if (valor < fReferencia && !Liberado(TLimiteVenda::ValorUnitario, valor))
        return TDesfechoVenda::PedidoDeLiberacao(TLimiteVenda::ValorUnitario, QStringLiteral("Digite a senha para alterar o valor unitário."),
                                                 valor);
    return MudouPreco();
}

TDesfechoVenda TEdicaoItem::MudouPreco()
{
    TItemVendaDto &i = *fItem;
    // Another price typed is no promotion's.
    i.Promocional = i.ValUn == fReferencia ? fPromocional : QStringLiteral("N");
    return MudouBase();
}

void TEdicaoItem::Calcular(TCampoDesconto campo, Currency digitado)
{
    TItemVendaDto &i = *fItem;
    const TCalcAcrescimoDesconto calculo = CalcularCampoDesconto(campo, TCalculo::Arredondamento(i.GetSubTotal(true), 2), digitado);
    i.PAcrescimo = TCalculo::Arredondamento(calculo.PercentualAcrescimo(), 2);
    i.VAcrescimo = TCalculo::Arredondamento(calculo.ValorAcrescimo(), 2);
    i.PDesconto = TCalculo::Arredondamento(calculo.PercentualDesconto(), 2);
    i.VDesconto = TCalculo::Arredondamento(calculo.ValorDesconto(), 2);
}

TDesfechoVenda TEdicaoItem::InformarDesconto(TCampoDesconto campo, Currency digitado)
{
    if (!fPorItem) return TDesfechoVenda::Recusa(QString());  // the order's boxes give the sale-wide ones
    const TItemVendaDto &i = *fItem;
    bool recusado = false;
    switch (campo) {
    case TCampoDesconto::PDesconto: recusado = i.PAcrescimo > Currency() && i.PDesconto.isZero(); break;
    case TCampoDesconto::VDesconto: recusado = i.VAcrescimo > Currency() && i.VDesconto.isZero(); break;
    case TCampoDesconto::PAcrescimo: recusado = i.PDesconto > Currency() && i.PAcrescimo.isZero(); break;
    case TCampoDesconto::VAcrescimo: recusado = i.VDesconto > Currency() && i.VAcrescimo.isZero(); break;
    }
    if (recusado) return TDesfechoVenda::Recusa(QString());
    try {
        Calcular(campo, digitado);
    } catch (const Exception &e) {
        return TDesfechoVenda::Recusa(e.Message());
    }
    return ConferirLimite(EhDesconto(campo) ? TLimiteVenda::Desconto : TLimiteVenda::Acrescimo);
}

void TEdicaoItem::Reaplicar()
{
    if (!fPorItem) return;
    TItemVendaDto &i = *fItem;
    const bool desconto = !i.PDesconto.isZero();
    if (!desconto && i.PAcrescimo.isZero()) return;
    try {
        Calcular(desconto ? TCampoDesconto::PDesconto : TCampoDesconto::PAcrescimo, desconto ? i.PDesconto : i.PAcrescimo);
    } catch (const Exception &) {
        // No subtotal to take the percentage of: no amount, the percentage kept for the next base.
        i.VDesconto = Currency();
        i.VAcrescimo = Currency();
    }
}

Currency TEdicaoItem::MaximoDoPlano(TLimiteVenda limite) const
{
    const TPlanoVendasDto *plano = fVenda.GetDados()->PlanoVenda;
    if (!plano) return Currency();
    return limite == TLimiteVenda::Desconto ? plano->DescontoMax : plano->AcrescimoMax;
}

TDesfechoVenda TEdicaoItem::ConferirLimite(TLimiteVenda limite) const
{
    const TItemVendaDto &i = *fItem;
    const bool desconto = limite == TLimiteVenda::Desconto;
    const Currency maximo = MaximoDoPlano(limite);
    if ((desconto ? i.PDesconto : i.PAcrescimo) <= maximo || Liberado(limite, desconto ? i.VDesconto : i.VAcrescimo))
        return TDesfechoVenda::Aplicacao();
    const QString percentual = FormatFloat(QStringLiteral("#,##0.00"), maximo) + QStringLiteral("%.");
    return TDesfechoVenda::PedidoDeLiberacao(limite,
                             desconto ? QStringLiteral("O desconto máximo é de ") + percentual + QStringLiteral(" Desbloquear Desconto?")
                                      : QStringLiteral("O acréscimo máximo é de ") + percentual +
                                            QStringLiteral(" Desbloquear Acréscimo?"),
                             desconto ? i.VDesconto : i.VAcrescimo);
}

TDesfechoVenda TEdicaoItem::ConferirLimites() const
{
    const TDesfechoVenda desconto = ConferirLimite(TLimiteVenda::Desconto);
    return desconto.Aplicado() ? ConferirLimite(TLimiteVenda::Acrescimo) : desconto;
}

TDesfechoVenda TEdicaoItem::ConcluirLiberacao(const TDesfechoVenda &pedido, bool concedida)
{
    if (pedido.Situacao != TSituacaoDesfecho::Liberacao) return pedido;
    TItemVendaDto &i = *fItem;
    switch (pedido.Limite) {
    case TLimiteVenda::ValorUnitario:
        if (concedida)
            fPreco = {true, i.IdProduto, pedido.Valor};
        else
            i.ValUn = fReferencia;
        return MudouPreco();
    case TLimiteVenda::Desconto:
    case TLimiteVenda::Acrescimo: {
        if (concedida) {
            LiberacaoDe(pedido.Limite) = {true, i.IdProduto, pedido.Valor};
            return ConferirLimites();
        }
        const bool desconto = pedido.Limite == TLimiteVenda::Desconto;
        try {
            Calcular(desconto ? TCampoDesconto::PDesconto : TCampoDesconto::PAcrescimo, MaximoDoPlano(pedido.Limite));
        } catch (const Exception &e) {
            return TDesfechoVenda::Recusa(e.Message());
        }
        // The plan's own maximum needs no release, whatever its cents come to.
        return TDesfechoVenda::Aplicacao();
    }
    case TLimiteVenda::Entrada: break;
    }
    return TDesfechoVenda::Recusa(QString());
}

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
    return nullptr;
}

bool TEdicaoItem::Liberado(TLimiteVenda limite, Currency valor) const
{
    const TLiberacao *l = LiberacaoDe(limite);
    if (!l || !l->Concedida || l->IdProduto != fItem->IdProduto) return false;
    return limite == TLimiteVenda::ValorUnitario ? valor >= l->Valor : valor <= l->Valor;
}

void TEdicaoItem::LimparLiberacoes() { fPreco = fDesconto = fAcrescimo = TLiberacao(); }

TConferenciaItem TEdicaoItem::Salvar(const std::function<bool()> &podeAlterar)
{
    const TItemVendaDto &i = *fItem;
    const auto recusa = [](const char *mensagem, TCampoItem campo) {
        return TConferenciaItem{TDesfechoVenda::Recusa(QString::fromUtf8(mensagem)), campo};
    };
    if (i.IdProduto <= 0) return recusa("Selecione um produto", TCampoItem::Produto);
    if (!podeAlterar()) return recusa("", TCampoItem::Produto);
    if (i.Qtde <= Currency()) return recusa("A quantidade deve ser maior que zero.", TCampoItem::Quantidade);
    if (i.ValUn <= Currency()) return recusa("O valor deve ser maior que zero.", TCampoItem::Produto);
    if (fExigeGrade && i.IdGrade < 1) return recusa("Selecione uma grade para este produto.", TCampoItem::Grade);
    // The boxes asked already; a figure that got past them without a release does not go in.
    if (i.ValUn < fReferencia && !Liberado(TLimiteVenda::ValorUnitario, i.ValUn))
        return recusa("O valor unitário está abaixo do preço do produto e não foi liberado.", TCampoItem::ValorUnitario);
    if (!ConferirLimite(TLimiteVenda::Desconto).Aplicado())
        return recusa("O desconto do item está acima do máximo do plano e não foi liberado.", TCampoItem::Desconto);
    if (!ConferirLimite(TLimiteVenda::Acrescimo).Aplicado())
        return recusa("O acréscimo do item está acima do máximo do plano e não foi liberado.", TCampoItem::Acrescimo);
    if (i.GetTotal(true) < Currency()) return recusa("O total do item é menor que zero.", TCampoItem::Desconto);
    std::unique_ptr<TItemVendaDto> linha = std::exchange(fItem, std::make_unique<TItemVendaDto>());
    if (linha->IdItem <= 0)
        fVenda.AddItem(std::move(linha));
    else
        fVenda.EditarItem(std::move(linha));
    fProduto.reset();
    fReferencia = Currency();
    fPromocional = QStringLiteral("N");
    fExigeGrade = false;
    LimparLiberacoes();
    return {TDesfechoVenda::Aplicacao(), TCampoItem::Produto};
}
