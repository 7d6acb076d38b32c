#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Venda.h"
#include "sales/tests/PedidosAleatorios.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

// An order stored and opened again behaves as the same order never stored. Each sequence of what
// an operator does, through the sale's own operations as the order form and its item form call
// them and in either discount mode, runs alike on two sale objects: A is never stored, B is stored
// (committed) and opened again after one of its steps. After every later step both answer each
// operation alike (applied, refused with its message, the same questions to the supervisor) and
// show the same figures to the cent; at the end both store the same columns, and B opened and
// saved again unchanged stores them again as they were.
//
// What no stored column keeps, A gives up at the reopening as B has to: a release given beyond
// the amount stored holds up to that amount, and an entry typed at the plan's minimum is the
// plan's. Where the columns cannot tell two readings of the sale-wide amounts apart (a value read
// as its percentage, lines' own figures that are a spreading, own figures and a share on the same
// order; the load's comment names them) A takes B's reading; any other reading B makes differently
// fails.
namespace {

using TPassos = std::vector<TPassoOperador>;

TPassoOperador Adicionar(qint64 produto, const char *qtde, const char *valUn = nullptr, bool promocional = false)
{
    TPassoOperador p;
    p.Acao = TAcaoOperador::AdicionarLinha;
    p.Produto = produto;
    p.Qtde = Money(qtde);
    p.Promocional = promocional;
    p.ValUn = valUn ? Money(valUn) : promocional ? ProdutoOperador(produto).Promocao : ProdutoOperador(produto).Preco;
    return p;
}

// A new line through the item form at the product's price, with one of its boxes typed.
TPassoOperador Ficha(qint64 produto, const char *qtde, TCampoDesconto campo, const char *valor)
{
    TPassoOperador p;
    p.Acao = TAcaoOperador::LinhaNaFicha;
    p.Produto = produto;
    p.Qtde = Money(qtde);
    p.Caixa = std::pair{campo, Money(valor)};
    return p;
}

TPassoOperador QuantidadeNaFicha(int linha, const char *qtde)
{
    TPassoOperador p;
    p.Acao = TAcaoOperador::EditarLinha;
    p.Posicao = linha - 1;
    p.Qtde = Money(qtde);
    return p;
}

// respostas: the supervisor's answers to the releases asked, bit 0 first (1 gives).
TPassoOperador Caixa(TCampoDesconto campo, const char *valor, unsigned respostas = 0)
{
    TPassoOperador p;
    p.Acao = TAcaoOperador::Desconto;
    p.Caixa = std::pair{campo, Money(valor)};
    p.Respostas = respostas;
    return p;
}

TPassoOperador Entrada(const char *valor, unsigned respostas = 0)
{
    TPassoOperador p;
    p.Acao = TAcaoOperador::Entrada;
    p.Valor = Money(valor);
    p.Respostas = respostas;
    return p;
}

TPassoOperador Precos(std::initializer_list<std::pair<int, const char *>> precos)
{
    TPassoOperador p;
    p.Acao = TAcaoOperador::TrocarPrecos;
    for (const auto &[linha, valor] : precos) p.Precos.push_back({linha - 1, Money(valor), false});
    return p;
}

TPassoOperador Cliente(qint32 id)
{
    TPassoOperador p;
    p.Acao = TAcaoOperador::TrocarCliente;
    p.Id = id;
    return p;
}

// The quote of the examples: 10 x Martelo 10,00 + 2 x Tinta 50,00 with 10 % off the whole order.
const TPassos Orcamento = {Adicionar(1, "10"), Adicionar(2, "2"), Caixa(TCampoDesconto::PDesconto, "10")};

struct TCaso {
    const char *nome;
    TTipoDesconto modo;
    qint32 plano;           // 2: at most 5 % off, 10 % added, an entry of 10 %; 3: 12,5 %, 2,5 %, 33,33 %
    TPassos antes, depois;  // before B is stored and opened again, and after
    const char *figura, *valor;  // what it comes to at the end, as A has it
};

const TCaso CasosReabertos[] = {
    {"NadaDepois", TTipoDesconto::VendaGeral, 3, Orcamento, {}, "desconto", "20"},
    // 21,20 on 212,00.
    {"MaisUmaLinha", TTipoDesconto::VendaGeral, 3, Orcamento, {Adicionar(4, "1", "12")}, "desconto", "21,2"},
    // 11,00 on 110,00, and no release asked.
    {"TrocaDePrecos", TTipoDesconto::VendaGeral, 3, Orcamento, {Precos({{1, "5"}, {2, "30"}})}, "desconto", "11"},
    // 15,00 on 150,00.
    {"QuantidadeMenorNaFicha", TTipoDesconto::VendaGeral, 3, Orcamento, {QuantidadeNaFicha(1, "5")}, "desconto", "15"},
    // 20,00 over the lines not on promotion; the promotional line takes none of it.
    {"PromocionalEDescontoEmValor", TTipoDesconto::VendaGeral, 3,
     {Adicionar(1, "10"), Adicionar(2, "2"), Adicionar(3, "4", nullptr, true), Caixa(TCampoDesconto::PDesconto, "10")},
     {Caixa(TCampoDesconto::VDesconto, "20")}, "desconto", "20"},
    // The plan's 2,5 % of 9,90 is 0,25: stored as 2,5 %, within the plan, its new quantity asks
    // nothing.
    {"AcrescimoDaLinhaNoMaximoDoPlano", TTipoDesconto::ItemVenda, 3, {Ficha(3, "1", TCampoDesconto::PAcrescimo, "2.5")},
     {QuantidadeNaFicha(1, "2")}, "linha 1 % acréscimo próprio", "2,5"},
    // Per line the customer's 5 % is spread again as the lines change: 5 % of 150,00.
    {"DescontoDoClientePorItem", TTipoDesconto::ItemVenda, 3,
     {Cliente(1), Adicionar(1, "10"), Adicionar(2, "2"), Caixa(TCampoDesconto::PDesconto, "5")}, {QuantidadeNaFicha(1, "5")},
     "desconto", "7,5"},
    // An entry of 5,00 released below the minimum 10,00 holds through the next change of the base.
    {"EntradaLiberadaAbaixoDoMinimo", TTipoDesconto::VendaGeral, 2, {Adicionar(1, "10"), Entrada("5", 1)},
     {Adicionar(4, "1", "12")}, "entrada", "5"},
};

// What no stored column keeps, and what the order opened again then does (A, given up what the
// columns do not keep, does the same).
const TCaso CasosDoQueNaoSeGrava[] = {
    // 8 % of 100,00 released; on 50,00 it is 4,00, which is stored. Opened again, the release holds
    // up to those 4,00: on 75,00 the 6,00 asks, and refused the plan's 5 % is left.
    {"DescontoLiberadoAteOValorGravado", TTipoDesconto::VendaGeral, 2,
     {Adicionar(1, "10"), Caixa(TCampoDesconto::PDesconto, "8", 1), Precos({{1, "5"}})}, {Adicionar(4, "1", "25")}, "desconto",
     "3,75"},
    // An entry of 10,00 typed that is the minimum is stored as the plan's: it goes down with the base.
    {"EntradaDigitadaNoMinimo", TTipoDesconto::VendaGeral, 2, {Adicionar(1, "10"), Entrada("10")}, {Precos({{1, "5"}})},
     "entrada", "5"},
};

std::string Escrito(Currency c) { return c.toString().toStdString(); }

// What an order shows, named, in the order a difference is told: its header, its lines' figures,
// and last the split of each line's discount and surcharge into its own and the sale's share.
using TFiguras = std::vector<std::pair<std::string, std::string>>;

TFiguras Figuras(const TVenda &venda)
{
    const TVendaDto &v = *venda.GetDados();
    std::string parcelas;
    for (Currency p : venda.GetValoresParcelas()) parcelas += Escrito(p) + " ";
    TFiguras f = {{"subtotal", Escrito(v.GetSubTotal(true))},
                  {"desconto", Escrito(v.GetVDescontoTotal())},
                  {"acréscimo", Escrito(v.GetVAcrescimoTotal())},
                  {"% desconto", Escrito(v.GetPDescontoTotal())},
                  {"% acréscimo", Escrito(v.GetPAcrescimoTotal())},
                  {"frete", Escrito(v.Frete)},
                  {"entrada", Escrito(v.VEntrada)},
                  {"juros", Escrito(v.VJuros)},
                  {"parcelas", parcelas},
                  {"total", Escrito(v.GetTotal(true, true, true))},
                  {"linhas", std::to_string(v.Itens.Count())}};
    for (int n = 0; n < v.Itens.Count(); ++n) {
        const TItemVendaDto &i = *v.Itens[n];
        const std::string linha = "linha " + std::to_string(n + 1) + " ";
        f.insert(f.end(), {{linha + "cancelada", i.Cancelado.toStdString()},
                           {linha + "produto", std::to_string(i.IdProduto)},
                           {linha + "quantidade", Escrito(i.Qtde)},
                           {linha + "valor unitário", Escrito(i.ValUn)},
                           {linha + "promocional", i.Promocional.toStdString()},
                           {linha + "comissão 3", Escrito(i.VComissao3)},
                           {linha + "subtotal", Escrito(i.GetSubTotal(true))},
                           {linha + "desconto", Escrito(i.GetVDescontoTotal())},
                           {linha + "acréscimo", Escrito(i.GetVAcrescimoTotal())},
                           {linha + "total", Escrito(i.GetTotal(true))}});
    }
    // A cancelled line's amounts are kept, whatever part of them was its own: no later step
    // moves them.
    for (int n = 0; n < v.Itens.Count(); ++n) {
        const TItemVendaDto &i = *v.Itens[n];
        if (i.Cancelado != QLatin1String("N")) continue;
        const std::string linha = "linha " + std::to_string(n + 1) + " ";
        f.insert(f.end(), {{linha + "desconto próprio", Escrito(i.VDesconto)},
                           {linha + "% desconto próprio", Escrito(i.PDesconto)},
                           {linha + "acréscimo próprio", Escrito(i.VAcrescimo)},
                           {linha + "% acréscimo próprio", Escrito(i.PAcrescimo)}});
    }
    return f;
}

// The first pair of figures that differ, as "name: A x, B y"; empty when none does.
std::string PrimeiraDiferenca(const TFiguras &a, const TFiguras &b, const char *nomeA = "A", const char *nomeB = "B")
{
    const auto texto = [&](const std::string &nome, const std::string &va, const std::string &vb) {
        return nome + ": " + nomeA + " " + va + ", " + nomeB + " " + vb;
    };
    for (size_t n = 0; n < std::min(a.size(), b.size()); ++n)
        if (a[n] != b[n]) return texto(a[n].first, a[n].second, b[n].second);
    if (a.size() != b.size()) return texto("figuras", std::to_string(a.size()), std::to_string(b.size()));
    return std::string();
}

// How an order holds one kind of its sale-wide amounts (discount or surcharge) on its active
// lines, in the order of the lines: each line's own amount and percentage and its share, and the
// percentage given for the whole order (0 for a value).
struct TLeitura {
    std::vector<std::tuple<Currency, Currency, Currency>> linhas;
    Currency dado;
    bool Proprios() const
    {
        return std::any_of(linhas.begin(), linhas.end(), [](const auto &l) { return !std::get<0>(l).isZero(); });
    }
    bool Rateios() const
    {
        return std::any_of(linhas.begin(), linhas.end(), [](const auto &l) { return !std::get<2>(l).isZero(); });
    }
    bool operator==(const TLeitura &) const = default;
};

TLeitura Leitura(const TVendaDto &v, bool desconto)
{
    TLeitura l;
    for (const TItemVendaDto *i : v.Itens)
        if (i->Cancelado == QLatin1String("N"))
            l.linhas.emplace_back(desconto ? i->VDesconto : i->VAcrescimo, desconto ? i->PDesconto : i->PAcrescimo,
                                  desconto ? i->VDesRateio : i->VAcrRateio);
    l.dado = desconto ? v.PDescontoRateado : v.PAcrescimoRateado;
    return l;
}

// Why the stored columns cannot tell the reading of the order never stored (a) from the reading
// of the same order opened again (b); empty when they could, and the reading is then wrong.
std::string Indistinguivel(const TLeitura &a, const TLeitura &b)
{
    if (a.Proprios() && a.Rateios()) return "próprios e rateio na mesma ordem";
    if (!a.Rateios() && !b.Proprios()) return "próprios que são um rateio";
    if (a.Rateios() && b.Rateios() && !a.Proprios() && !b.Proprios() && a.dado.isZero() && !b.dado.isZero())
        return "um valor lido como o seu percentual";
    return std::string();
}

// The order never stored takes the reading of the one opened again.
void TomarLeitura(TVendaDto &a, const TVendaDto &b, bool desconto)
{
    QList<TItemVendaDto *> ativasA, ativasB;
    for (TItemVendaDto *i : a.Itens)
        if (i->Cancelado == QLatin1String("N")) ativasA << i;
    for (TItemVendaDto *i : b.Itens)
        if (i->Cancelado == QLatin1String("N")) ativasB << i;
    for (int n = 0; n < ativasA.size() && n < ativasB.size(); ++n) {
        TItemVendaDto &la = *ativasA[n];
        const TItemVendaDto &lb = *ativasB[n];
        if (desconto) {
            la.VDesconto = lb.VDesconto, la.PDesconto = lb.PDesconto, la.VDesRateio = lb.VDesRateio;
        } else {
            la.VAcrescimo = lb.VAcrescimo, la.PAcrescimo = lb.PAcrescimo, la.VAcrRateio = lb.VAcrRateio;
        }
    }
    (desconto ? a.PDescontoRateado : a.PAcrescimoRateado) = desconto ? b.PDescontoRateado : b.PAcrescimoRateado;
}

// The first outcome of a step that differs.
std::string Diferenca(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    TFiguras da, db;
    for (size_t n = 0; n < a.size(); ++n) da.push_back({"desfecho " + std::to_string(n + 1), a[n]});
    for (size_t n = 0; n < b.size(); ++n) db.push_back({"desfecho " + std::to_string(n + 1), b[n]});
    return PrimeiraDiferenca(da, db);
}

class VendaReabertaPropriedadeTest : public DbTest {
protected:
    TSessao fSessao;
    std::map<qint32, TPlanoVendasDto> fPlanos;
    QStringList fColunasVenda, fColunasItem;

    // Customers 1 and 2 with a preset discount (the second beyond plan 2's maximum), plans 1 to 3,
    // and the promotion of the products that have one, all year.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        Db().Exec("INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, tpCliente, pDesconto) VALUES"
                  " (1, 'F', 'A', 'Ana', 'S', 5), (2, 'F', 'A', 'Bia', 'S', 12.5)");
        for (const TPlanoVendasDto &p : PlanosOperador()) {
            Db().Exec(QStringLiteral("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax,"
                                     " juros, comissao, intervalo) VALUES (%1, '%2', 'S', %3, %4, %5, %6, 0, '%7')")
                          .arg(p.IdPlanoVenda)
                          .arg(p.Nome, p.EntradaMin.toSql(), p.DescontoMax.toSql(), p.AcrescimoMax.toSql(), p.Juros.toSql(),
                               QString(p.Intervalo).replace(QLatin1String("\\"), QLatin1String("\\\\"))));
            fPlanos[p.IdPlanoVenda] = *TplanoVendasBlo(&Conexao()).SelectPlanoVendaNovo(p.IdPlanoVenda);
        }
        Db().Exec("INSERT INTO promocao (idPromocao, dtInicio, dtFIm, domingo, segunda, terca, quarta, quinta, sexta, sabado)"
                  " VALUES (1, '2024-01-01', '2024-12-31', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
        for (const TProdutoOperador &p : ProdutosOperador())
            if (p.Promocao > Currency())
                Db().Exec(QStringLiteral("INSERT INTO promocao_itens (idPromocao, idProduto, valVenda) VALUES (1, %1, %2)")
                              .arg(p.Id)
                              .arg(p.Promocao.toSql()));
        // Every column but the keys, the line numbers and the dates.
        const auto colunas = [&](const char *tabela, const char *fora) {
            return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(column_name ORDER BY ordinal_position) FROM information_schema.columns"
                                             " WHERE table_schema = DATABASE() AND table_name = '%1' AND column_name NOT IN (%2)")
                                  .arg(QLatin1String(tabela), QLatin1String(fora)))
                .split(QLatin1Char(','));
        };
        fColunasVenda = colunas("vendas", "'idVenda', 'dtVenda', 'hrVenda', 'dhCancelamento'");
        fColunasItem = colunas("itens_vendas", "'idVendaItem', 'idVenda', 'idItem', 'dtInclusao', 'dhCancelamento'");
    }
    void TearDown() override
    {
        Clock::Reset();
        DbTest::TearDown();
    }

    // The stored columns of the sale and of its lines, in the order of their numbers.
    TFiguras Gravado(qint64 idVenda)
    {
        const auto valores = [](const QStringList &colunas) {
            QStringList v;
            for (const QString &c : colunas) v << QStringLiteral("IFNULL(`%1`, 'NULL')").arg(c);
            return QStringLiteral("CONCAT_WS(CHAR(31), ") + v.join(QStringLiteral(", ")) + QLatin1Char(')');
        };
        TFiguras f;
        const QStringList cab =
            Db().Value(QStringLiteral("SELECT ") + valores(fColunasVenda) + QStringLiteral(" FROM vendas WHERE idVenda = %1").arg(idVenda))
                .split(QChar(31));
        for (int c = 0; c < cab.size() && c < fColunasVenda.size(); ++c)
            f.push_back({"vendas." + fColunasVenda[c].toStdString(), cab[c].toStdString()});
        const QString linhas =
            Db().Value(QStringLiteral("SELECT GROUP_CONCAT(") + valores(fColunasItem) +
                       QStringLiteral(" ORDER BY idItem SEPARATOR '%1') FROM itens_vendas WHERE idVenda = %2").arg(QChar(30)).arg(idVenda));
        const QStringList lista = linhas.isEmpty() ? QStringList() : linhas.split(QChar(30));
        f.push_back({"itens_vendas", std::to_string(lista.size()) + " linhas"});
        for (int n = 0; n < lista.size(); ++n) {
            const QStringList l = lista[n].split(QChar(31));
            for (int c = 0; c < l.size() && c < fColunasItem.size(); ++c)
                f.push_back({"itens_vendas linha " + std::to_string(n + 1) + " " + fColunasItem[c].toStdString(), l[c].toStdString()});
        }
        return f;
    }

    // Stored and committed as the order form saves it; empty, or why not.
    std::string Gravar(TVenda &venda)
    {
        const TReturnBoolean r = venda.Gravar();
        if (r.HasError) {
            Conexao().Rollback();
            return "Gravar recusou: " + r.Mensage.toStdString();
        }
        Conexao().Commit();
        venda.LimparItensDeletados();
        return std::string();
    }
    // As the sales list opens the stored order and the order form takes it.
    std::string Reabrir(TVenda &venda, TTipoDesconto modo)
    {
        venda.SetTipoDesconto(modo);
        if (!venda.SelectVenda(venda.GetDados()->IdVenda, false)) return "SelectVenda não achou a venda";
        return std::string();
    }

    // The steps (next gives each one, from A as it stands; none when done) on A and B, B stored and
    // opened again after step `recarga` (0: before the first); until then the supervisor refuses
    // every release unless liberarAntes. Empty when they agree throughout; otherwise the first
    // difference, with the steps that led to it. aoFim sees A after the last step.
    std::string Comparar(TTipoDesconto modo, qint32 plano, int recarga, bool liberarAntes,
                         const std::function<std::optional<TPassoOperador>(const TVendaDto &)> &proximo,
                         const std::function<void(const TVenda &)> &aoFim = nullptr)
    {
        TVenda a(&Conexao(), fSessao, TModoVenda::Pedidos), b(&Conexao(), fSessao, TModoVenda::Pedidos);
        for (TVenda *v : {&a, &b}) {
            v->NewVenda();
            Arranjo(*v).Status = svAberta;
            v->SetTipoDesconto(modo);
            v->SetPlanoVenda(&fPlanos.at(plano));
        }
        std::ostringstream passos;
        passos << (modo == TTipoDesconto::VendaGeral ? "VendaGeral" : "ItemVenda") << ", plano " << plano << ":";
        const auto falha = [&](const std::string &o) { return passos.str() + "\n  => " + o; };
        // A sale its save refuses (the order form keeps it open, unstored) is refused alike in A.
        // What differs already on opening is told with what differs later.
        std::string naReabertura;
        const auto recarregar = [&] {
            passos << "\n  -- B gravada e reaberta";
            if (const QString recusa = a.FigurasInvalidas(); !recusa.isEmpty() && b.FigurasInvalidas() == recusa) {
                passos << ": recusada, como A, com " << recusa.toStdString();
                return std::string();
            }
            std::string r = Gravar(b);
            if (r.empty()) r = Reabrir(b, modo);
            if (!r.empty()) return r;
            naReabertura = PrimeiraDiferenca(Figuras(a), Figuras(b));
            // Where the columns cannot tell two readings apart, A goes on with B's, as the order
            // stored would; a release B holds then answers to that reading.
            bool lidaDeOutroModo = false;
            for (const bool desconto : {true, false}) {
                const TLeitura la = Leitura(*a.GetDados(), desconto), lb = Leitura(*b.GetDados(), desconto);
                if (la == lb) continue;
                const std::string porque = Indistinguivel(la, lb);
                if (porque.empty()) return std::string("B lê ") + (desconto ? "o desconto" : "o acréscimo") + " de outro modo: " + naReabertura;
                passos << " (" << (desconto ? "desconto" : "acréscimo") << ": " << porque << ")";
                TomarLeitura(Arranjo(a), *b.GetDados(), desconto);
                lidaDeOutroModo = true;
            }
            // Otherwise a release B holds was given to A; what no column stores A gives up as B has.
            if (const QStringList fora = TVendaArranjo::LiberacoesNaoDadas(a, b); !fora.isEmpty() && !lidaDeOutroModo)
                return "B reaberta com liberações que A não tem: " + fora.join(QStringLiteral(", ")).toStdString() +
                       (naReabertura.empty() ? "" : " (já na reabertura: " + naReabertura + ")");
            TVendaArranjo::ComoGravada(a, b);
            naReabertura = PrimeiraDiferenca(Figuras(a), Figuras(b));
            return std::string();
        };
        int k = 0;
        if (recarga == 0)
            if (const std::string r = recarregar(); !r.empty()) return falha(r);
        while (std::optional<TPassoOperador> passo = proximo(*a.GetDados())) {
            ++k;
            if (k <= recarga && !liberarAntes) passo->Respostas = 0;
            passos << "\n  " << k << ". " << passo->Texto();
            const std::vector<std::string> da = passo->Executar(a, modo, fPlanos), db = passo->Executar(b, modo, fPlanos);
            for (const std::string &d : da) passos << " | " << d;
            if (k > recarga) {
                std::string d = Diferenca(da, db);
                if (d.empty()) d = PrimeiraDiferenca(Figuras(a), Figuras(b));
                if (!d.empty()) return falha(d + (naReabertura.empty() ? "" : " (já na reabertura: " + naReabertura + ")"));
            }
            if (k == recarga)
                if (const std::string r = recarregar(); !r.empty()) return falha(r);
        }
        if (aoFim) aoFim(a);
        // Both stored (unless refused alike): the same columns. B opened and saved again
        // unchanged: the same again.
        if (const QString ra = a.FigurasInvalidas(), rb = b.FigurasInvalidas(); ra != rb || !ra.isEmpty())
            return ra == rb ? std::string() : falha("a gravação: A " + ra.toStdString() + ", B " + rb.toStdString());
        for (TVenda *v : {&a, &b})
            if (const std::string r = Gravar(*v); !r.empty()) return falha(std::string(v == &a ? "A: " : "B: ") + r);
        const TFiguras gravadoB = Gravado(b.GetDados()->IdVenda);
        if (const std::string d = PrimeiraDiferenca(Gravado(a.GetDados()->IdVenda), gravadoB); !d.empty())
            return falha("gravadas, " + d);
        std::string r = Reabrir(b, modo);
        if (r.empty()) r = Gravar(b);
        if (!r.empty()) return falha("B reaberta no fim: " + r);
        if (const std::string d = PrimeiraDiferenca(gravadoB, Gravado(b.GetDados()->IdVenda), "gravada", "gravada de novo"); !d.empty())
            return falha("B reaberta e gravada de novo, " + d);
        return std::string();
    }

    // Sequences of `semente` on: each of its own seed, its plan, 1 to 12 steps, and B opened again
    // after a random one of them or, with noFim, after the last. Stops at the first that differs,
    // naming its seed: the same call from that seed with quantas 1 replays it.
    void Sorteadas(TTipoDesconto modo, std::uint64_t semente, int quantas, bool noFim, bool liberarAntes)
    {
        for (int n = 0; n < quantas; ++n) {
            TPedidosAleatorios pedido(semente + std::uint64_t(n));
            const qint32 plano = qint32(pedido.Entre(1, 3));
            const int total = int(pedido.Entre(1, 12));
            const int recarga = noFim ? total : int(pedido.Entre(0, total - 1));
            int feitos = 0;
            const std::string d = Comparar(modo, plano, recarga, liberarAntes, [&](const TVendaDto &v) -> std::optional<TPassoOperador> {
                if (feitos++ == total) return std::nullopt;
                return pedido.SortearPasso(v, modo);
            });
            if (!d.empty()) {
                ADD_FAILURE() << "semente " << semente + std::uint64_t(n) << ", B reaberta após o passo " << recarga << " de " << total
                              << (liberarAntes ? "" : ", liberações antes recusadas") << ", " << d;
                return;
            }
        }
    }
};

class VendaReabertaCasoTest : public VendaReabertaPropriedadeTest, public ::testing::WithParamInterface<TCaso> {};

std::string NomeDoCaso(const ::testing::TestParamInfo<TCaso> &info) { return info.param.nome; }
void PrintTo(const TCaso &caso, std::ostream *os) { *os << caso.nome; }

}  // namespace

TEST_P(VendaReabertaCasoTest, AnOrderStoredAndOpenedAgainGoesOnAsTheOrderNeverStored)
{
    const TCaso &caso = GetParam();
    TPassos passos = caso.antes;
    passos.insert(passos.end(), caso.depois.begin(), caso.depois.end());
    size_t k = 0;
    std::string valor;
    const std::string d = Comparar(
        caso.modo, caso.plano, int(caso.antes.size()), true,
        [&](const TVendaDto &) { return k < passos.size() ? std::optional(passos[k++]) : std::nullopt; },
        [&](const TVenda &a) {
            for (const auto &[nome, v] : Figuras(a))
                if (nome == caso.figura) valor = v;
        });
    if (!d.empty()) {
        ADD_FAILURE() << d;
        return;
    }
    EXPECT_EQ(valor, caso.valor) << caso.figura << " at the end";
}

INSTANTIATE_TEST_SUITE_P(Reaberto, VendaReabertaCasoTest, ::testing::ValuesIn(CasosReabertos), NomeDoCaso);
INSTANTIATE_TEST_SUITE_P(NaoGravado, VendaReabertaCasoTest, ::testing::ValuesIn(CasosDoQueNaoSeGrava), NomeDoCaso);

TEST_F(VendaReabertaPropriedadeTest, AnOrderOpenedAgainAtTheEndStoresAndSavesAgainAsTheOrderNeverStored)
{
    Sorteadas(TTipoDesconto::VendaGeral, 31000000, 250, true, true);
    Sorteadas(TTipoDesconto::ItemVenda, 32000000, 250, true, true);
}

// Until B is opened again the supervisor refuses every release: none is held across the save.
TEST_F(VendaReabertaPropriedadeTest, AnOrderOpenedAgainGoesOnAsTheOrderNeverStoredInTheSaleWideMode)
{
    Sorteadas(TTipoDesconto::VendaGeral, 11000000, 600, false, false);
}

TEST_F(VendaReabertaPropriedadeTest, AnOrderOpenedAgainGoesOnAsTheOrderNeverStoredInThePerLineMode)
{
    Sorteadas(TTipoDesconto::ItemVenda, 12000000, 600, false, false);
}

// The supervisor answers at random throughout, so releases given before the save are held.
TEST_F(VendaReabertaPropriedadeTest, TheReleasesGivenBeforeTheSaveHoldAsInTheOrderNeverStored)
{
    Sorteadas(TTipoDesconto::VendaGeral, 13000000, 250, false, true);
    Sorteadas(TTipoDesconto::ItemVenda, 14000000, 250, false, true);
}

