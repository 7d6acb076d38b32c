/*
 * Draws random sales orders from a seeded generator and puts them on a TVenda, by two routes.
 * PedidoCompleto fills an order with NovoPedido, runs one to four operations drawn by Sortear and
 * ends with Fechar. SortearPasso instead reads the order as it stands and returns a
 * TPassoOperador, plain data that Executar can run on more than one sale and Texto can put into
 * words. The draws share fGerador, so adding, dropping or reordering one changes what the same
 * seed gives from there on. Sortear also reads fTaxaServico, which NovoPedido sets, so NovoPedido
 * comes first.
 */
#include "PedidosAleatorios.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/PrecoDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "sales/EdicaoItem.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>

// Indexed by TOperacao, so the names must stay in the order of that enum.
const char *const NomeOperacao[Operacoes] = {"SetValDesconto", "SetPerDesconto", "SetValAcrescimo", "SetPerAcrescimo",
                                             "SetComissaoTaxa"};

qint64 ArredondarPar(Wide n, Wide d)
{
    // C++ division truncates toward zero. The step below turns it into a floor with r from 0 to d
    // - 1, so that one tie test serves both signs: -25 / 10 gives q -2, r -5, then q -3, r 5; that
    // is a tie on an odd q, so the result is -2.
    Wide q = n / d, r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return qint64(q);
}

qint64 SubtotalExato(const TItemVendaDto &i)
{
    // Both factors are raw values with four decimal places, so the product has eight and dividing
    // by 1000000 leaves cents: 10.00 x 2 is 100000 x 20000 = 2000000000, which gives 2000. The
    // product is taken in 128 bits, and the add-on goes in before the single rounding.
    return ArredondarPar(Wide(i.ValUn.raw() + i.VComissao3.raw()) * i.Qtde.raw(), Wide(1000000));
}

// Any mark other than "N", an empty one included, makes the line inactive; likewise any mark other
// than "N" makes it promotional in the test below.
bool Ativa(const TItemVendaDto &i) { return i.Cancelado == QLatin1String("N"); }
bool Promocional(const TItemVendaDto &i) { return i.Promocional != QLatin1String("N"); }

void TOperacaoSorteada::Executar(TVenda &venda) const
{
    switch (op) {
    case ValDesconto: venda.SetValDesconto(valor, zerar); break;
    case PerDesconto: venda.SetPerDesconto(valor, zerar); break;
    case ValAcrescimo: venda.SetValAcrescimo(valor, zerar); break;
    case PerAcrescimo: venda.SetPerAcrescimo(valor, zerar); break;
    // The fee has no zerar argument; Sortear sets the flag to true for it all the same.
    case Taxa: venda.SetComissaoTaxa(valor); break;
    case Operacoes: break;
    }
}

void TPedidosAleatorios::NovoPedido(TVenda &venda, qint64 linhas)
{
    venda.Clear();
    // Kept in the object as well as set on the sale, because Sortear draws the fee operation only
    // for orders that take it.
    fTaxaServico = Chance(15);
    venda.SetTaxaServico(fTaxaServico);
    // From here linhas is the number drawn, no longer the maximum. The caller's maximum must be at
    // least 1, or the range is empty.
    linhas = Entre(1, linhas);
    for (qint64 n = 0; n < linhas; ++n) {
        auto i = std::make_unique<TItemVendaDto>();
        // Raw values: 2000000 is 200.00 and 50000000 is 5000.00. One line in twenty or so is
        // priced 0, so a line that takes part may add nothing to the base.
        i->ValUn = Chance(5) ? Currency() : Aleatorio(1, Chance(20) ? 50000000 : 2000000);
        i->Qtde = Chance(40) ? Currency::fromInt(Entre(1, 12)) : Aleatorio(1, 300000);
        if (Chance(10)) i->VComissao3 = Aleatorio(1, 50000);
        if (Chance(25)) i->Promocional = QStringLiteral("S");
        i->IdProduto = 100 + n;
        // The shares left on a cancelled line, up to 9.00 each, are there to show up in the sums
        // if a calculation fails to skip inactive lines.
        if (Chance(15)) {
            i->Cancelado = QStringLiteral("S");
            i->VDesRateio = Aleatorio(0, 90000);
            i->VAcrRateio = Aleatorio(0, 90000);
            i->VJuros = Aleatorio(0, 90000);
        }
        // A line refused would leave the order short of what the caller checks: it stops there.
        if (const TReturnInteger r = venda.AddItem(std::move(i)); r.HasError) throw Exception(r.Mensage);
    }
    if (Chance(75)) {
        const char *const minimos[] = {"0", "10", "20", "33.33"};
        const char *const juros[] = {"0", "1.99", "2.5", "4.75"};
        const char *const intervalos[] = {"30", "30\\60", "30\\60\\90", "0\\30\\60\\90\\120\\150",
                                          "28\\56\\84\\112\\140\\168\\196"};
        // Each draw has its own statement because C++ leaves the evaluation order of function
        // arguments open; several draws inside one call could give different orders for the same
        // seed.
        const qint32 id = qint32(Entre(1, 3));
        const char *minimo = minimos[Entre(0, 3)];
        const char *taxa = juros[Entre(0, 3)];
        TPlanoVendasDto plano = Plano(id, minimo, taxa, intervalos[Entre(0, 4)]);
        // Whatever the operations come to is within the plan: these orders are about the sums.
        plano.DescontoMax = plano.AcrescimoMax = Currency::fromInt(100);
        venda.SetPlanoVenda(&plano);
    }
}

TOperacaoSorteada TPedidosAleatorios::Sortear(const TVendaDto &venda)
{
    TOperacaoSorteada s;
    // The cast relies on the enum order: 0 to 3 are the discounts and surcharges, 4 is the fee.
    s.op = TOperacao(Entre(0, fTaxaServico ? 4 : 3));
    s.zerar = s.op == Taxa || Chance(80);
    s.percentual = s.op == PerDesconto || s.op == PerAcrescimo;
    for (const TItemVendaDto *i : venda.Itens) {
        // An operation by value leaves promotional lines out, while percentages and the fee take
        // them in. Cancelled lines never take part.
        if (!Ativa(*i) || ((s.op == ValDesconto || s.op == ValAcrescimo) && Promocional(*i))) continue;
        // These pointers are borrowed from the sale's list, so the drawn operation is good only
        // while those lines stay in the order.
        s.participam.push_back(i);
        s.base += SubtotalExato(*i);
    }
    // The base is in cents and Currency's raw unit is a hundredth of a cent: a base of 1000
    // (10.00) allows up to 120100, or 12.01. The added 100 keeps the range valid when no line
    // takes part and the base is 0.
    if (Chance(8))
        s.valor = Currency();
    else if (s.percentual)
        s.valor = Aleatorio(1, s.op == PerDesconto ? 1050000 : 400000);  // up to 105 % and 40 %
    else
        s.valor = Aleatorio(1, s.base * 120 + 100);  // cents x 100: up to 1,2 x the base, four places
    return s;
}

void TPedidosAleatorios::Fechar(TVenda &venda)
{
    const TVendaDto &v = *venda.GetDados();
    // A drawn freight goes from 0 to 5.00 in whole cents. It is set before the entry, whose upper
    // limit is read from the order's total afterwards.
    venda.InformarFrete(Chance(30) ? Aleatorio(0, 500) * 100 : Currency());
    if (v.QtdeParcelas > 0 && Chance(40)) {
        const Currency entrada = Aleatorio(0, v.GetTotal(true, false, false).raw());
        const bool liberada = Chance(50);
        // One answer is drawn beforehand and given to every release this entry asks. The callback
        // is taken off again below so that it does not answer for later calls on the same sale.
        venda.Perguntas.Liberar = [liberada](const TAviso &) { return liberada; };
        venda.InformarEntrada(entrada);
        venda.Perguntas.Liberar = nullptr;
    }
}

void TPedidosAleatorios::PedidoCompleto(TVenda &venda, qint64 linhas)
{
    NovoPedido(venda, linhas);
    const int operacoes = QuantasOperacoes();
    for (int k = 0; k < operacoes; ++k) {
        try {
            // Each operation is drawn from the order as the previous one left it. A refusal by
            // EParamError just drops that operation, and the loop goes on to the next.
            Sortear(*venda.GetDados()).Executar(venda);
        } catch (const EParamError &) {
        }
    }
    Fechar(venda);
}

const std::vector<TProdutoOperador> &ProdutosOperador()
{
    // Ids must run from 1 without gaps in list order, since ProdutoOperador turns an id into an
    // index. The list is static, so references into it stay valid between calls.
    static const std::vector<TProdutoOperador> produtos = {
    {1, "Martelo", Money("10"), Currency()},          {2, "Tinta", Money("50"), Currency()},
    {3, "Pincel", Money("9.9"), Money("7.49")},       {4, "Lixa", Money("2.35"), Currency()},
    {5, "Cimento", Money("32.9"), Money("29.9")},     {6, "Areia", Money("0.92"), Currency()},
    {7, "Prego", Money("0.0575"), Money("0.049")},   {8, "Parafuso", Money("0.3333"), Currency()},
    {9, "Trena", Money("27.5"), Money("24.99")},      {10, "Cola", Money("14.1234"), Currency()},
    };
    return produtos;
}

// Id 1 is index 0. An id outside the table, 0 included, makes at() throw std::out_of_range.
const TProdutoOperador &ProdutoOperador(qint64 id) { return ProdutosOperador().at(size_t(id - 1)); }

std::vector<TPlanoVendasDto> PlanosOperador()
{
    // id, minimum entry, maximum discount, maximum surcharge, instalments
    const char *const planos[][5] = {{"1", "0", "0", "10", "30"},
                                     {"2", "10", "5", "10", "30\\60"},
                                     {"3", "33.33", "12.5", "2.5", "30\\60\\90"}};
    std::vector<TPlanoVendasDto> lista;
    for (const auto &p : planos) {
        // Plano takes the id, the minimum entry, the interest rate and the instalments; the limits
        // in columns 2 and 3 are set on the result afterwards. The rate is 1.99 for all three
        // plans.
        TPlanoVendasDto plano = Plano(QString::fromLatin1(p[0]).toInt(), p[1], "1.99", p[4]);
        plano.Nome = QStringLiteral("Plano ") + QString::fromLatin1(p[0]);
        plano.Ativo = QStringLiteral("S");
        plano.DescontoMax = Money(p[2]);
        plano.AcrescimoMax = Money(p[3]);
        lista.push_back(plano);
    }
    return lista;
}

namespace {

std::string Escrito(Currency c) { return c.toString().toStdString(); }

const char *NomeCampo(TCampoDesconto campo)
{
    switch (campo) {
    case TCampoDesconto::PDesconto: return "% desconto";
    case TCampoDesconto::VDesconto: return "$ desconto";
    case TCampoDesconto::PAcrescimo: return "% acréscimo";
    case TCampoDesconto::VAcrescimo: return "$ acréscimo";
    }
    // Reached only by a value outside the four named fields, such as one from a bad cast.
    return "?";
}

std::string Escrito(const TDesfechoVenda &d)
{
    // Any situation other than Aplicado reads as refused.
    std::string t = d.Situacao == TSituacaoDesfecho::Aplicado ? "aplicado" : "recusado";
    if (!d.Mensagem.isEmpty()) t += ": " + d.Mensagem.toStdString();
    if (!d.Aviso.isEmpty()) t += " (" + d.Aviso.toStdString() + ")";
    return t;
}

// Starts with ", " so that it can follow other text directly, and is empty when the step has no
// box.
std::string EscritoCaixa(const std::optional<std::pair<TCampoDesconto, Currency>> &caixa)
{
    return caixa ? std::string(", ") + NomeCampo(caixa->first) + " " + Escrito(caixa->second) : std::string();
}

}  // namespace

std::string TPassoOperador::Texto() const
{
    // Positions count from 0 in the step but from 1 in the text.
    const std::string linha = "linha " + std::to_string(Posicao + 1);
    std::string t;
    switch (Acao) {
    case TAcaoOperador::AdicionarLinha:
        t = "AddItem " + Escrito(Qtde) + " x " + ProdutoOperador(Produto).Nome + " " + Escrito(ValUn) + (Promocional ? " promocional" : "") +
            (Comissao3.isZero() ? "" : ", comissão 3 " + Escrito(Comissao3));
        break;
    case TAcaoOperador::LinhaNaFicha:
        t = "ficha: " + Escrito(Qtde) + " x " + ProdutoOperador(Produto).Nome + (Promocional ? " promocional" : "") +
            (ValUn.isZero() ? "" : ", valor unitário " + Escrito(ValUn)) + (Comissao3.isZero() ? "" : ", comissão 3 " + Escrito(Comissao3)) +
            EscritoCaixa(Caixa) + ", Salvar";
        break;
    case TAcaoOperador::EditarLinha: t = "ficha na " + linha + ": quantidade " + Escrito(Qtde) + EscritoCaixa(Caixa) + ", Salvar"; break;
    case TAcaoOperador::DeletarLinha: t = "DeletarItem " + linha; break;
    case TAcaoOperador::CancelarLinha: t = "CancelItem " + linha; break;
    case TAcaoOperador::TrocarPrecos:
        t = "TrocarPrecos";
        for (const TPrecoSorteado &p : Precos)
            t += " linha " + std::to_string(p.Posicao + 1) + " " + Escrito(p.ValUn) + (p.Promocional ? " promocional" : "");
        break;
    case TAcaoOperador::TrocarCliente: t = "TrocarCliente " + std::to_string(Id); break;
    case TAcaoOperador::TrocarPlano: t = "plano " + std::to_string(Id); break;
    // substr(1) drops the comma and keeps the space. It needs a box: on an empty text it would
    // throw, and SortearPasso gives every Desconto step one.
    case TAcaoOperador::Desconto: t = std::string("InformarDesconto") + EscritoCaixa(Caixa).substr(1); break;
    case TAcaoOperador::Entrada: t = "InformarEntrada " + Escrito(Valor); break;
    case TAcaoOperador::Frete: t = Id == 0 ? "frete FOB " + Escrito(Valor) : std::string("frete CIF"); break;
    }
    // The number is a bit mask read from the lowest bit: 5 is yes, no, yes, then no to the rest.
    // When nothing is printed, every release is refused.
    if (Respostas) t += " [respostas " + std::to_string(Respostas) + "]";
    return t;
}

std::vector<std::string> TPassoOperador::Executar(TVenda &venda, TTipoDesconto modo,
                                                  const std::map<qint32, TPlanoVendasDto> &planos) const
{
    std::vector<std::string> desfechos;
    // A copy is used up instead of the step's own field, so the same step gives the same answers
    // when it runs again on another sale.
    unsigned respostas = Respostas;
    // The supervisor: each release asked, in the sale's operations or the item form's, takes the
    // next answer, and is told with the outcomes.
    const TPergunta supervisor = [&](const TAviso &pergunta) {
        // With 6 (binary 110) the answers are no, yes, yes. Once the set bits are used up, each
        // further release is refused.
        const bool concedida = respostas & 1;
        respostas >>= 1;
        // A line's question names its number, which an order never stored may give otherwise:
        // told by its place in the order.
        QString texto = pergunta.Texto;
        // Two sales may number the same line differently, so the number is replaced to keep their
        // outcomes comparable: "Item 7 - " for the third line becomes "Linha 3 - ". If no line has
        // that number, the position given is 0.
        const QRegularExpressionMatch item = QRegularExpression(QStringLiteral("^Item (\\d+) - ")).match(texto);
        if (item.hasMatch()) {
            const TVendaDto &v = *venda.GetDados();
            int posicao = 0;
            for (int n = 0; n < v.Itens.Count(); ++n)
                if (v.Itens[n]->IdItem == item.captured(1).toInt()) posicao = n + 1;
            texto.replace(0, item.capturedLength(), QStringLiteral("Linha %1 - ").arg(posicao));
        }
        desfechos.push_back(texto.toStdString() + (concedida ? " sim" : " não"));
        return concedida;
    };
    venda.Perguntas.Liberar = supervisor;
    const auto anotar = [&](const TDesfechoVenda &d) { desfechos.push_back(Escrito(d)); };
    const auto salvar = [&](TEdicaoItem &ficha) {
        // The box is filled in last, just before saving, because SortearPasso sized its amount on
        // the line's final quantity, price and commission.
        if (Caixa) anotar(ficha.InformarDesconto(Caixa->first, Caixa->second));
        const TConferenciaItem salvo = ficha.Salvar([] { return true; });
        desfechos.push_back("Salvar " + Escrito(salvo.Desfecho));
    };
    const TVendaDto &v = *venda.GetDados();
    try {
        switch (Acao) {
        case TAcaoOperador::AdicionarLinha: {
            const TProdutoOperador &produto = ProdutoOperador(Produto);
            auto i = std::make_unique<TItemVendaDto>();
            i->IdProduto = produto.Id;
            i->Nome = QString::fromUtf8(produto.Nome);
            i->Un = QStringLiteral("UN");
            i->ValUn = ValUn;
            i->Qtde = Qtde;
            i->VComissao3 = Comissao3;
            if (Promocional) i->Promocional = QStringLiteral("S");
            // A refused line comes back as a return value, not an exception, so it is recorded
            // here. A line that goes in adds no outcome.
            if (const TReturnInteger r = venda.AddItem(std::move(i)); r.HasError)
                desfechos.push_back("recusado: " + r.Mensage.toStdString());
            break;
        }
        case TAcaoOperador::LinhaNaFicha: {
            const TProdutoOperador &p = ProdutoOperador(Produto);
            auto produto = std::make_unique<TProdutoDto>(nullptr);
            produto->ID = p.Id;
            produto->nome = QString::fromUtf8(p.Nome);
            produto->un = QStringLiteral("UN");
            produto->Quantidade = Currency::fromInt(1);
            produto->promocional = Promocional ? QStringLiteral("S") : QStringLiteral("N");
            auto preco = std::make_unique<TPrecoDto>();
            preco->SetValor(Promocional ? p.Promocao : p.Preco);
            produto->ListaPrecos.Add(std::move(preco));
            TEdicaoItem ficha(venda, std::make_unique<TItemVendaDto>(), modo, false);
            // The item form asks through its own Liberar, apart from the sale's. Both get the same
            // supervisor, so they draw on one sequence of answers.
            ficha.Liberar = supervisor;
            ficha.EscolherProduto(std::move(produto));
            anotar(ficha.InformarQuantidade(Qtde));
            if (!ValUn.isZero()) anotar(ficha.InformarValorUnitario(ValUn));
            if (!Comissao3.isZero()) anotar(ficha.InformarComissao3(Comissao3));
            salvar(ficha);
            break;
        }
        case TAcaoOperador::EditarLinha: {
            const TItemVendaDto &item = *v.Itens[Posicao];
            // The form edits a clone and gets the sale itself separately; the new quantity is not
            // written straight to the sale's line here.
            std::unique_ptr<TItemVendaDto> copia = item.Clone();
            copia->Promocional = item.Promocional;  // the same line, priced as it was
            TEdicaoItem ficha(venda, std::move(copia), modo, false);
            ficha.Liberar = supervisor;
            anotar(ficha.InformarQuantidade(Qtde));
            salvar(ficha);
            break;
        }
        case TAcaoOperador::DeletarLinha:
            venda.DeletarItem(v.Itens[Posicao]);
            break;
        case TAcaoOperador::CancelarLinha: {
            auto r = TReturnBoolean::Falha(QString());
            venda.CancelItem(v.Itens[Posicao], r);
            if (r.HasError) desfechos.push_back("recusado: " + r.Mensage.toStdString());
            break;
        }
        case TAcaoOperador::TrocarPrecos: {
            std::vector<TPrecoItem> precos;
            // Positions are turned into this sale's own IdItem at the moment of running, which
            // lets one step serve sales that number their lines differently.
            for (const TPrecoSorteado &p : Precos)
                precos.push_back({v.Itens[p.Posicao]->IdItem, p.ValUn, 2, Currency(),
                                  p.Promocional ? QStringLiteral("S") : QStringLiteral("N")});
            anotar(venda.TrocarPrecos(precos));
            break;
        }
        case TAcaoOperador::TrocarCliente: anotar(venda.TrocarCliente(Id)); break;
        // The id must be in the map: at() throws std::out_of_range otherwise, and the catch below
        // takes only Exception.
        case TAcaoOperador::TrocarPlano: venda.EscolherPlano(&planos.at(Id)); break;
        case TAcaoOperador::Desconto: anotar(venda.InformarDesconto(Caixa->first, Caixa->second)); break;
        case TAcaoOperador::Entrada: anotar(venda.InformarEntrada(Valor)); break;
        case TAcaoOperador::Frete:
            // The type is set before the amount. An amount is typed only for type 0; for any
            // other, the step's Valor is not used.
            venda.SetTipoFrete(Id);
            if (Id == 0) anotar(venda.InformarFrete(Valor));
            break;
        }
    } catch (const Exception &e) {
        // A throw becomes one more outcome after those already recorded, so it can be compared
        // between sales like any refusal.
        desfechos.push_back("exceção: " + e.Message().toStdString());
    }
    // The supervisor holds references to this call's local variables, so it must not stay on the
    // sale after the return.
    venda.Perguntas.Liberar = nullptr;
    return desfechos;
}

Currency TPedidosAleatorios::PrecoSorteado(const TProdutoOperador &produto)
{
    const Currency preco = Aleatorio(1, Chance(20) ? 5000000 : 2000000);
    // A draw that hits the promotion's price moves up by 0.0001, as in 24.99 to 24.9901, so that
    // an ordinary line is not taken for a promotional one. Without a promotion the price to avoid
    // is 0, which is never drawn.
    return preco == produto.Promocao ? preco + Currency::fromRaw(1) : preco;
}

std::pair<TCampoDesconto, Currency> TPedidosAleatorios::CaixaSorteada(Currency base, bool sempreProximo)
{
    const TCampoDesconto campo = TCampoDesconto(Entre(0, 3));
    // Mostly within the plans' limits or a little beyond; sometimes far beyond, 0 or below zero;
    // to the three places the boxes take.
    const bool pequeno = sempreProximo || Chance(60);
    // Counted in thousandths, for percentages and amounts alike, and multiplied by 10 at the end
    // to give raw units. A percentage of 15000 is 15.000 %. On a base of 10.00 (raw 100000) the
    // smaller amount limit is 1500, or 1.50, and the larger 12000, or 12.00. The floor of 1 keeps
    // the range valid on a base of 0.
    qint64 valor = 0;
    if (!sempreProximo && Chance(5))
        valor = -Entre(1, 10000);
    else if (Chance(5))
        valor = 0;
    else if (EhPercentual(campo))
        valor = Entre(1, pequeno ? 15000 : 110000);
    else
        valor = Entre(1, std::max<qint64>(base.raw() * (pequeno ? 15 : 120) / 1000, 1));
    return {campo, Currency::fromRaw(valor * 10)};
}

TPassoOperador TPedidosAleatorios::SortearPasso(const TVendaDto &venda, TTipoDesconto modo)
{
    const bool porItem = modo == TTipoDesconto::ItemVenda;
    std::vector<int> ativas;
    for (int n = 0; n < venda.Itens.Count(); ++n)
        if (Ativa(*venda.Itens[n])) ativas.push_back(n);
    // Call it only after checking that ativas is not empty; otherwise the range would run from 0
    // to -1.
    const auto qualquerAtiva = [&] { return ativas[size_t(Entre(0, qint64(ativas.size()) - 1))]; };
    const auto quantidade = [&] { return Chance(50) ? Currency::fromInt(Entre(1, 12)) : Aleatorio(1, 300000); };
    const auto comissao3 = [&] { return Chance(15) ? Currency::fromRaw(Entre(1, 500) * 100) : Currency(); };
    TPassoOperador p;
    // Four bits, so at most the first four releases of a step can be granted.
    p.Respostas = unsigned(Entre(0, 15));
    // Draws again when the order cannot take the chosen step, such as an edit with no active line.
    // Those checks come before any field but Acao is filled, so a dropped draw leaves nothing
    // behind. Adding a line is possible on any order, so the loop can end even on an empty one.
    for (;;) {
        // The limits below are cumulative, so each branch's width is its chance in percent: 12 for
        // a quick line, 16 for the item form, 12 for an edit, and so on up to 100.
        const qint64 sorteio = Entre(0, 99);
        if (sorteio < 12) {
            p.Acao = TAcaoOperador::AdicionarLinha;
            const TProdutoOperador &produto = ProdutosOperador()[size_t(Entre(0, qint64(ProdutosOperador().size()) - 1))];
            p.Produto = produto.Id;
            p.Promocional = produto.Promocao > Currency() && Chance(40);
            p.ValUn = p.Promocional ? produto.Promocao : Chance(5) ? Currency() : PrecoSorteado(produto);
            p.Qtde = quantidade();
            p.Comissao3 = comissao3();
        } else if (sorteio < 28) {
            p.Acao = TAcaoOperador::LinhaNaFicha;
            const TProdutoOperador &produto = ProdutosOperador()[size_t(Entre(0, qint64(ProdutosOperador().size()) - 1))];
            p.Produto = produto.Id;
            p.Promocional = produto.Promocao > Currency() && Chance(50);
            p.Qtde = quantidade();
            const Currency referencia = p.Promocional ? produto.Promocao : produto.Preco;
            if (Chance(25)) {
                // Below the product's price a release is asked; never the promotion's price.
                p.ValUn = Chance(50) ? Aleatorio(1, std::max<qint64>(referencia.raw() - 1, 1)) : referencia + Aleatorio(1, 200000);
                // Mainly for a list-price line whose typed price lands on the promotion's: 29.90
                // for product 5 becomes 29.9001.
                if (p.ValUn == produto.Promocao || p.ValUn == referencia) p.ValUn += Currency::fromRaw(1);
            }
            p.Comissao3 = comissao3();
            // A scratch line, never added to the order. It gives the subtotal the form should
            // reach, so that a box amount is in proportion to the line.
            TItemVendaDto linha;
            linha.ValUn = p.ValUn.isZero() ? referencia : p.ValUn;
            linha.Qtde = p.Qtde;
            linha.VComissao3 = p.Comissao3;
            if (porItem && Chance(60)) p.Caixa = CaixaSorteada(linha.GetSubTotal(true), true);
        } else if (sorteio < 40) {
            if (ativas.empty()) continue;
            p.Acao = TAcaoOperador::EditarLinha;
            p.Posicao = qualquerAtiva();
            const Currency antes = venda.Itens[p.Posicao]->Qtde;
            // The quantity always changes: either down to between 0.0001 and just below the old
            // one, or up by as much as 5. A quantity of 0.0001 has nothing below it, so it can
            // only go up.
            p.Qtde = Chance(50) && antes.raw() > 1 ? Aleatorio(1, antes.raw() - 1) : antes + Aleatorio(1, 50000);
            TItemVendaDto linha = *venda.Itens[p.Posicao];
            linha.Qtde = p.Qtde;
            if (porItem && Chance(40)) p.Caixa = CaixaSorteada(linha.GetSubTotal(true), true);
        } else if (sorteio < 46) {
            if (venda.Itens.IsEmpty()) continue;
            p.Acao = TAcaoOperador::DeletarLinha;
            // Removal picks from all the lines, cancelled ones included, unlike the edit and the
            // cancellation.
            p.Posicao = int(Entre(0, venda.Itens.Count() - 1));
        } else if (sorteio < 52) {
            if (ativas.empty()) continue;
            p.Acao = TAcaoOperador::CancelarLinha;
            p.Posicao = qualquerAtiva();
        } else if (sorteio < 60) {
            if (venda.Itens.IsEmpty()) continue;
            p.Acao = TAcaoOperador::TrocarPrecos;
            for (int n = 0; n < venda.Itens.Count(); ++n) {
                if (!Chance(60)) continue;
                // The order must hold only products of the table above; the lines NovoPedido makes
                // have ids from 100 up and would throw here. Each line is skipped by chance, so
                // the price list may end up empty.
                const TProdutoOperador &produto = ProdutoOperador(venda.Itens[n]->IdProduto);
                const bool promocional = produto.Promocao > Currency() && Chance(30);
                p.Precos.push_back({n, promocional ? produto.Promocao : Chance(5) ? Currency() : PrecoSorteado(produto), promocional});
            }
        } else if (sorteio < 68) {
            p.Acao = TAcaoOperador::TrocarCliente;
            p.Id = qint32(Entre(0, 2));
        } else if (sorteio < 72) {
            p.Acao = TAcaoOperador::TrocarPlano;
            p.Id = qint32(Entre(1, 3));
        } else if (sorteio < 86) {
            p.Acao = TAcaoOperador::Desconto;
            if (porItem) {
                // The per-line mode's only sale-wide box: the customer's preset discount.
                if (!venda.Cliente || venda.Cliente->pDesconto <= Currency()) continue;
                p.Caixa = std::pair{TCampoDesconto::PDesconto, venda.Cliente->pDesconto};
            } else {
                // The amount is sized on the whole order's subtotal, and here it may go far beyond
                // the limits or below zero.
                p.Caixa = CaixaSorteada(venda.GetSubTotal(true), false);
            }
        } else if (sorteio < 94) {
            p.Acao = TAcaoOperador::Entrada;
            // The floor of 100 raw (0.01) keeps the range below in order when the total is 0 or
            // negative. The entry goes from minus half to 1.2 times the total, to three places:
            // for 100.00, raw 1000000, the draw is -50000 to 120000, or -50.00 to 120.00.
            const qint64 base = std::max<qint64>(venda.GetTotal(true, false, false).raw(), 100);
            p.Valor = Currency::fromRaw(Entre(-base / 20, base * 6 / 50) * 10);
        } else {
            p.Acao = TAcaoOperador::Frete;
            p.Id = Chance(70) ? 0 : 1;
            // From -10.00 to 100.00 in whole cents, drawn for type 1 as well although Executar
            // uses it only for type 0.
            p.Valor = Currency::fromRaw(Entre(-1000, 10000) * 100);
        }
        return p;
    }
}
