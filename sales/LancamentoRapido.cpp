/*
 * Turns the operator's text into order lines in a fixed sequence: split the text, find the
 * product, read the quantity, test the stock, open the kit, build the lines, hand them to the
 * sale. A refusal on the way ends the entry with the order untouched, because the lines go in
 * together as the last step. The free functions hold the rules and keep no state between calls;
 * the class joins them to the sale, the connection and the shared stock service, which has to be
 * prepared before the lookup.
 */
#include "sales/LancamentoRapido.h"

#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/PrecoDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "sales/Estoque.h"

#include <map>
#include <vector>

// Only the first "*" divides: "2*A*B" gives quantity "2" and code "A*B", and "*123" gives an empty
// quantity, which LerQuantidade refuses.
TTextoLancamento SepararLancamento(const QString &texto)
{
    const qsizetype asterisco = texto.indexOf(QLatin1Char('*'));
    if (asterisco < 0) return {QStringLiteral("1"), texto};
    return {texto.left(asterisco), texto.mid(asterisco + 1)};
}

Currency LerQuantidade(const QString &texto)
{
    const Currency qtde = StrToCurr(texto);
    if (qtde <= Currency()) throw EConvertError(QStringLiteral("Quantidade inválida."));
    return qtde;
}

std::optional<TAviso> VerificarEstoqueItem(const TEstoque &estoque, const TProdutoDto &Produto, Currency Quantidade)
{
    const TReturnBoolean r = estoque.VerificarEstoque(Produto, Quantidade);
    if (r.Value) return std::nullopt;
    return TAviso{r.Mensage, ApplicationTitle(), mbIconError};
}

Currency QuantidadeNaVenda(const TVendaDto &venda, qint64 IdProduto, qint32 IdEstoque, bool MultiEstoque)
{
    Currency qtde;
    // Cancelled lines hold no stock. Without MultiEstoque the location is ignored, so the
    // product's lines from all locations add up.
    for (const TItemVendaDto *linha : venda.Itens)
        if (linha->IdProduto == IdProduto && linha->Cancelado == QLatin1String("N") && (!MultiEstoque || linha->IdEstoque == IdEstoque))
            qtde += linha->Qtde;
    return qtde;
}

std::optional<TAviso> VerificarEstoqueLinhas(const TEstoque &estoque, const TVendaDto &venda, const TListaProdutosDto &produtos)
{
    std::map<std::pair<qint64, qint64>, Currency> lancado;  // by product and location, the lines before
    const bool multi = estoque.MultiEstoque();
    for (const TProdutoDto *p : produtos) {
        // A new key starts at zero, and the location counts as 0 when stock is not kept per
        // location. With 2 in the order and the product listed twice, as 3 and then 4, the tests
        // are for 5 and then 9.
        Currency &antes = lancado[{p->ID, multi ? p->IdEstoque : 0}];
        const Currency demanda = QuantidadeNaVenda(venda, p->ID, qint32(p->IdEstoque), multi) + antes + p->Quantidade;
        if (std::optional<TAviso> recusa = VerificarEstoqueItem(estoque, *p, demanda)) return recusa;
        // Added after the test, since the demand above already includes this line's own quantity.
        antes += p->Quantidade;
    }
    return std::nullopt;
}

void PreencherItem(TItemVendaDto &item, const TProdutoDto &produto, const TPrecoDto &preco, Currency quantidade)
{
    item.IdProduto = produto.ID;
    item.DtInclusao = TDateTime::fromDate(Clock::Today());
    item.Tipo = produto.Tipo;
    item.Nome = produto.nome;
    item.Un = produto.un;
    item.PICMS = produto.PercentICMS;
    item.CstICMS = produto.cstICMS;
    item.Qtde = quantidade;
    item.PComissaoGrupoProdutos = produto.Comissao;
    item.CustoUn = produto.ValorCusto;
    item.VAquisicao = produto.valorAquisicao;
    item.IdEstoque = qint32(produto.IdEstoque);
    item.PesoBruto = produto.pesoBruto;
    item.PesoLiquido = produto.pesoLiquido;
    item.IdTabelaPreco = preco.ID;
    item.ValUn = preco.Valor();
    item.PComissaoTabelaPreco = preco.PComissao;
    // A promotion's price leaves the product a single price: the line carries it.
    item.Promocional = produto.promocional;
}

QString CarregarGrade(TFDConnection &conexao, qint64 IdGrade)
{
    if (IdGrade <= 0) return QString();
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT nome FROM grade WHERE idGrade = :idGrade"));
    q.ParamByName(QStringLiteral("idGrade")).AsInt64 = IdGrade;
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString();
}

void TLancamentoRapido::Mostrar(const TAviso &aviso) const
{
    if (Avisar) Avisar(aviso);
}

bool TLancamentoRapido::Lancar(const QString &texto)
{
    const TVendaDto &venda = *fVenda.GetDados();
    // Only the outer blanks go: "3 * ab" splits into "3 " and " AB".
    const TTextoLancamento partes = SepararLancamento(texto.trimmed().toUpper());

    TEstoque &estoque = fEstoque;
    estoque.Reiniciar(Owner, fConector, fVenda.Sessao());
    estoque.IdOperacao = venda.IdVenda;
    // Set after Reiniciar, which prepares the shared service afresh. Without a customer's own
    // table, the one Reiniciar left stays in force.
    if (venda.Cliente && venda.Cliente->IdTabelaPreco > 0) estoque.IdTabelaPreco = venda.Cliente->IdTabelaPreco;
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(partes.Codigo);
    // The product comes before the quantity, so an unknown code ends the entry without a notice
    // from here, even when the quantity is wrong too.
    if (!produto || produto->ID <= 0) return false;

    Currency qtde;
    try {
        qtde = LerQuantidade(partes.Quantidade);
    } catch (const EConvertError &e) {
        Mostrar({MotivoDaFalha(e), ApplicationTitle(), mbIconError});
        return false;
    }
    // With 2 already in the order and 3 typed, the stock is tested for 5.
    if (const std::optional<TAviso> recusa =
            VerificarEstoqueItem(estoque, *produto, qtde + QuantidadeNaVenda(venda, produto->ID, qint32(produto->IdEstoque), estoque.MultiEstoque()))) {
        Mostrar(*recusa);
        return false;
    }

    // A kit's count is the typed quantity, so that it is not asked again.
    produto->Quantidade = qtde;
    const TListaProdutosDto produtos = estoque.GetKit(*produto, mmSaida);
    if (produtos.IsEmpty()) return false;
    // The kit checked its components alone: the order may hold some of them already.
    if (produto->Manufatura == QLatin1String("K")) {
        if (const std::optional<TAviso> recusa = VerificarEstoqueLinhas(estoque, venda, produtos)) {
            Mostrar(*recusa);
            return false;
        }
    }

    // Every line is made before the first goes in: a variant left unchosen adds none of them.
    std::vector<std::unique_ptr<TItemVendaDto>> itens;
    for (const TProdutoDto *p : produtos) {
        auto item = std::make_unique<TItemVendaDto>();
        const TPrecoDto *preco = p->GetValorVenda(p->Quantidade);
        // Declared outside the if because preco may point to it until PreencherItem has copied the
        // price.
        TPrecoDto semFaixa;
        if (!preco) {
            semFaixa.SetValor(p->valVenda);
            preco = &semFaixa;
        }
        PreencherItem(*item, *p, *preco, p->Quantidade);
        if (p->TipoProd == 7) {
            const std::optional<TGradeEscolhida> grade = SelecionarGrade ? SelecionarGrade(p->ID) : std::nullopt;
            // No variant list set, a cancelled choice and an id of 0 all end up as 0 and are
            // refused alike; the lines built so far are freed on return.
            const qint64 idGrade = grade ? grade->Id : 0;
            if (idGrade <= 0) {
                Mostrar({QStringLiteral("Informe a ID da grade"), ApplicationTitle(), mbIconInformation});
                return false;
            }
            const QString nome = CarregarGrade(fConector, idGrade);
            item->IdGrade = idGrade;
            item->Grade = nome;
            // Must follow PreencherItem, which writes the plain product name: "Camisa" with
            // variant "P" becomes "Camisa - P".
            item->Nome = p->nome + QStringLiteral(" - ") + nome;
        }
        itens.push_back(std::move(item));
    }

    // All the lines go in as one change of the base.
    fVenda.AddItens(std::move(itens));
    return true;
}
