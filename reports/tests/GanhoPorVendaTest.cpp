#include "foundation/tests/QtPrinters.h"
#include "reports/GanhoPorVenda.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "test_support/ErroDe.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
Currency C(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char(',')); }

// A line of 1 x `valUn` with no surcharge, discount, cost, tax or commission unless given.
TItemGanho Item(const char *qtde, const char *valUn, const char *vtotal, const char *tipo = "")
{
    TItemGanho i;
    i.qtde = C(qtde);
    i.valUn = C(valUn);
    i.vtotal = C(vtotal);
    i.totalVenda = C(vtotal);
    i.tipo = QString::fromLatin1(tipo);
    return i;
}

struct TTextos {
    QString vVenda, pAcrescimo, pDesconto, pCMV, vCMV, vImpostos, pComissao, vComissao, pMC, vMC;
};

TTextos Textos(const TItemGanho &item)
{
    const TLinhaGanho l = CalcularLinhaGanho(item);
    return {TextoValorGanho(l.vVenda, 3),  TextoPercentual(l.pAcrescimo, l.HaPAcrescimo),
            TextoPercentual(l.pDesconto, l.HaPDesconto), TextoPercentual(l.pCMV), TextoValorGanho(l.vCMV),
            TextoValorGanho(l.vImpostos), TextoPercentual(l.pComissao), TextoValorGanho(l.vComissao),
            TextoPercentual(l.pMC), TextoValorGanho(l.vMC)};
}
}  // namespace

TEST(GanhoPorVendaCalculo, SaleValueIsTruncatedForTypeCAndRoundedOtherwise)
{
    // 1,0000 x 10,1290 = 10,129 and 3 x 3,3765 = 10,1295: cut or rounded by ABNT at two places.
    const struct {
        const char *qtde, *valUn, *tipo, *esperado;
    } casos[] = {
        {"1", "10,129", "C", "10,120$"}, {"1", "10,129", "", "10,130$"}, {"1", "10,129", "P", "10,130$"},
        {"3", "3,3765", "C", "10,120$"}, {"3", "3,3765", "", "10,130$"},
        // 10,125 exactly: ABNT keeps the even digit.
        {"1", "10,125", "", "10,120$"}, {"1", "10,135", "", "10,140$"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Textos(Item(c.qtde, c.valUn, "10", c.tipo)).vVenda, c.esperado) << c.qtde << " x " << c.valUn << " " << c.tipo;
}

TEST(GanhoPorVendaCalculo, FiguresOfALine)
{
    // 2 x 50,00 = 100,00, surcharge 3,00, discount 1,00, net 102,00, cost 2 x 30,00, tax 18 %.
    TItemGanho i = Item("2", "50", "102");
    i.vAcrescimo = C("3");
    i.vDesconto = C("1");
    i.vAquisicao = C("30");
    i.pImpVenda = C("18");
    // Items carry 2,04 of commission; the sale's 10,00 leaves 5,00 for its 204,00 of lines: this
    // line's half is 2,50.
    i.ComissaoItem = C("2,04");
    i.ComissoesItemTotal = C("5");
    i.comissao = C("10");
    i.totalVenda = C("204");
    const TTextos t = Textos(i);
    EXPECT_EQ(t.vVenda, "100,000$");
    EXPECT_EQ(t.pAcrescimo, "3,00%");
    EXPECT_EQ(t.pDesconto, "1,00%");
    EXPECT_EQ(t.pCMV, "58,82%");  // 60 / 102 = 0,58823...
    EXPECT_EQ(t.vCMV, "60,00$");
    EXPECT_EQ(t.vImpostos, "18,36$");
    EXPECT_EQ(t.vComissao, "4,54$");
    EXPECT_EQ(t.pComissao, "4,45%");
    EXPECT_EQ(t.vMC, "19,10$");  // 102 - 60 - 18,36 - 4,54
    EXPECT_EQ(t.pMC, "18,73%");
}

TEST(GanhoPorVendaCalculo, EdgesOfTheBases)
{
    // No commission on a sale whose total is 0: MC is the net value less cost and taxes.
    TItemGanho semTotal = Item("1", "40", "40");
    semTotal.vAquisicao = C("10");
    semTotal.pImpVenda = C("10");
    semTotal.ComissaoItem = C("1");
    semTotal.comissao = C("5");
    semTotal.totalVenda = Currency();
    TTextos t = Textos(semTotal);
    EXPECT_EQ(t.vComissao, "0,00$");
    EXPECT_EQ(t.pComissao, "0,00%");
    EXPECT_EQ(t.vMC, "26,00$");

    // A sale value of 0: the percentages over it are empty, nothing is divided by it.
    TItemGanho zero = Item("0", "12", "0");
    zero.vAcrescimo = C("1");
    t = Textos(zero);
    EXPECT_EQ(t.vVenda, "0,000$");
    EXPECT_EQ(t.pAcrescimo, "");
    EXPECT_EQ(t.pDesconto, "");
    EXPECT_EQ(t.vCMV, "0,00$");
    EXPECT_EQ(t.pCMV, "0,00%");
    EXPECT_EQ(t.pMC, "0,00%");

    // A net value of 0 in a sale with a total: the commission share is 0 and no division fails.
    TItemGanho semValor = Item("1", "5", "0");
    semValor.totalVenda = C("100");
    semValor.comissao = C("3");
    t = Textos(semValor);
    EXPECT_EQ(t.vComissao, "0,00$");
    EXPECT_EQ(t.pComissao, "0,00%");

    // A percentage on its third place: 1 / 32 = 3,125 % rounds by ABNT to the even digit, 3,12 %.
    TItemGanho meio = Item("1", "32", "32");
    meio.vAcrescimo = C("1");
    EXPECT_EQ(Textos(meio).pAcrescimo, "3,12%");
}

TEST(GanhoPorVendaCalculo, TotalsAddEveryLine)
{
    TTotaisGanho tt;
    TItemGanho a = Item("1", "10,129", "10,13", "C");
    a.vAquisicao = C("4");
    TItemGanho b = Item("2", "5", "10");
    tt.Somar(CalcularLinhaGanho(a));
    tt.Somar(CalcularLinhaGanho(b));
    EXPECT_EQ(tt.ttVenda, C("20,12"));
    EXPECT_EQ(tt.ttVD, C("20,13"));
    EXPECT_EQ(tt.ttCMV, C("4"));
    EXPECT_EQ(tt.ttMC, C("16,13"));
}

TEST(GanhoPorVendaFiltro, OrderIdsAndSellersThatAreNotWholeNumbersAreRefusedBeforeAnyQuery)
{
    // The query has no connection: reaching the server would fail otherwise.
    for (const char *id : {"1 OR 1=1", "12;", "-3", "1e3", "12 13", "0x10", " "}) {
        TFDQuery q;
        q.SQL.SetText(SQLBaseGanhoPorVenda());
        TFiltroGanho f;
        f.IdVenda = QString::fromLatin1(id);
        EXPECT_EQ(ErroDe([&] { AplicarFiltroGanho(q, f); }), QStringLiteral("Venda inválida: \"%1\".").arg(id));
        EXPECT_FALSE(q.Active());
    }
    TFDQuery q;
    TFiltroGanho f;
    f.Vendedor = QStringLiteral("[10 OR 1=1] Vendedor");
    EXPECT_EQ(ErroDe([&] { AplicarFiltroGanho(q, f); }), "Vendedor inválido: \"[10 OR 1=1] Vendedor\".");
}

namespace {
// Two sellers; sale 1 of seller 10 (open; lines of 0,10 and 0,11, a fuel line of type "C", one
// line cancelled), sale 2 of seller 11
// (finalised), sale 3 with a total of 0, sale 4 at 23:59:59 on the period's last day.
class GanhoPorVendaConsulta : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor) VALUES (10, 'Ana Vendas', 'S'), (11, 'Bruno Vendas', 'S')");
        Db().Exec("INSERT INTO produtos (idProduto, nome, pImpVenda) VALUES (1, 'Martelo', 18), (2, 'Prego', 0), (3, 'Gasolina', 25),"
                  " (4, 'Parafuso', 0)");
        Db().Exec("INSERT INTO vendas (idVenda, dtVenda, hrVenda, status, idVendedor, vTotal, comissao) VALUES"
                   " (1, '2024-03-10', '09:00:00', 'A', 10, 140.10, 6),"
                  " (2, '2024-03-11', '10:00:00', 'F', 11, 50, 0),"
                  " (3, '2024-03-12', '11:00:00', 'A', 10, 0, 0),"
                  " (4, '2024-03-31', '23:59:59', 'A', 10, 20, 0),"
                  " (5, '2024-04-01', '00:00:00', 'A', 10, 20, 0)");
        Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
                  " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES"
                  " (1, 1, 1, 1, 2, 50, 0, 0, 30, 0, 100, 2, 1, 'N', ''),"
                  " (2, 1, 2, 4, 100, 0.10, 0, 0, 0.05, 0, 10, 0, 0, 'N', ''),"
                  " (9, 1, 5, 1, 1, 10, 0, 0, 5, 0, 10, 5, 0, 'S', ''),"
                  " (3, 1, 3, 2, 100, 0.11, 0, 0.90, 0.05, 0, 10, 0, 0, 'N', ''),"
                  " (4, 1, 4, 3, 4.0010, 5.0300, 0, 0, 4, 0.5, 20.10, 0, 0, 'N', 'C'),"
                  " (5, 2, 1, 1, 1, 50, 0, 0, 30, 0, 50, 0, 0, 'N', ''),"
                  " (6, 3, 1, 1, 1, 20, 0, 0, 10, 0, 20, 0, 0, 'N', ''),"
                  " (7, 4, 1, 2, 1, 20, 0, 0, 10, 0, 20, 0, 0, 'N', ''),"
                  " (8, 5, 1, 2, 1, 20, 0, 0, 10, 0, 20, 0, 0, 'N', '')");
    }
    // "idVenda/idItem" of the rows the filter gives, and the filter's text.
    QStringList Linhas(const TFiltroGanho &f, QString *texto = nullptr)
    {
        TFDQuery q(&Conexao());
        q.SQL.SetText(SQLBaseGanhoPorVenda());
        const QString t = AplicarFiltroGanho(q, f);
        if (texto) *texto = t;
        q.Open();
        QStringList linhas;
        for (; !q.Eof(); q.Next())
            linhas << q.FieldByName("idVenda").GetAsString() + "/" + q.FieldByName("idProduto").GetAsString();
        return linhas;
    }
    static TFiltroGanho Periodo(int situacao, const QString &vendedor = QString())
    {
        TFiltroGanho f;
        f.Inicio = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        f.Fim = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999));
        f.Situacao = situacao;
        f.Vendedor = vendedor;
        return f;
    }
};
}  // namespace

TEST_F(GanhoPorVendaConsulta, OneOrderLeavesTheCancelledLineOut)
{
    TFiltroGanho f;
    f.IdVenda = "1";
    QString texto;
    EXPECT_EQ(Linhas(f, &texto), QStringList({"1/1", "1/4", "1/2", "1/3"}));
    EXPECT_EQ(texto, "Venda: 0000000001");

    TFDQuery q(&Conexao());
    q.SQL.SetText(SQLBaseGanhoPorVenda());
    AplicarFiltroGanho(q, f);
    q.Open();
    // The line's commission, the lines' commission without the cancelled one (3,00 + 0), the net
    // value less the third commission, the sale's total less the lines' third commissions.
    const TItemGanho martelo = TItemGanho::DaLinha(q);
    EXPECT_EQ(martelo.ComissaoItem, C("3"));
    EXPECT_EQ(martelo.ComissoesItemTotal, C("3"));
    EXPECT_EQ(martelo.comissao, C("6"));
    EXPECT_EQ(martelo.pImpVenda, C("18"));
    q.Next();
    q.Next();
    q.Next();
    const TItemGanho gasolina = TItemGanho::DaLinha(q);
    EXPECT_EQ(gasolina.tipo, "C");
    EXPECT_EQ(gasolina.vtotal, C("18,0995"));      // 20,10 - 4,001 x 0,5
    EXPECT_EQ(gasolina.totalVenda, C("138,0995"));  // 140,10 - 2,0005
    EXPECT_EQ(TextoValorGanho(CalcularLinhaGanho(gasolina).vVenda, 3), "20,120$");  // 20,125030 cut
}

TEST_F(GanhoPorVendaConsulta, TheSellerListHoldsOnlySellersByName)
{
    Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor) VALUES (12, 'Aline Cliente', 'N'), (13, 'Ada Vendas', 'S')");
    EXPECT_EQ(ListaVendedoresGanho(Conexao()),
              QStringList({"- Todos", "[13]  Ada Vendas", "[10]  Ana Vendas", "[11]  Bruno Vendas"}));
}

TEST_F(GanhoPorVendaConsulta, PeriodFilters)
{
    const struct {
        TFiltroGanho filtro;
        QStringList linhas;
    } casos[] = {
        // Lines of 0,10, cancelled lines and the sale of total 0 stay out; 23:59:59 is in, the
        // next midnight is not.
        {Periodo(0), {"1/1", "1/2", "1/3", "4/2"}},
        {Periodo(1), {"2/1"}},
        {Periodo(2), {"1/1", "1/2", "1/3", "2/1", "4/2"}},
        {Periodo(2, "[11]  Bruno Vendas"), {"2/1"}},
        {Periodo(2, "- Todos"), {"1/1", "1/2", "1/3", "2/1", "4/2"}},
    };
    for (const auto &c : casos) EXPECT_EQ(Linhas(c.filtro), c.linhas) << c.filtro.Situacao << " " << c.filtro.Vendedor.toStdString();

    QString texto;
    Linhas(Periodo(2, "[11]  Bruno Vendas"), &texto);
    EXPECT_EQ(texto, "Periodo de 01/03/2024 a 31/03/2024 23:59:59 Vendedor: Bruno Vendas");
    // No seller chosen: every seller's lines, and the label says so.
    for (const char *todos : {"", "- Todos"}) {
        Linhas(Periodo(2, QLatin1String(todos)), &texto);
        EXPECT_EQ(texto, "Periodo de 01/03/2024 a 31/03/2024 23:59:59 Vendedor: Todos") << todos;
    }
}

TEST_F(GanhoPorVendaConsulta, TheCostIsTheAcquisitionValueOrTheLinesStoredCost)
{
    // As the station saves lines of a product with a cost and no acquisition value.
    Db().Exec("UPDATE itens_vendas SET vAquisicao = NULL, custoUn = 19.20 WHERE idVendaItem = 1");
    Db().Exec("UPDATE itens_vendas SET vAquisicao = 30, custoUn = 19.20 WHERE idVendaItem = 5");
    for (const auto &[venda, cmv] : {std::pair{"1", "38,40$"}, std::pair{"2", "30,00$"}}) {
        SCOPED_TRACE(venda);
        TFiltroGanho f;
        f.IdVenda = QLatin1String(venda);
        TFDQuery q(&Conexao());
        q.SQL.SetText(SQLBaseGanhoPorVenda());
        AplicarFiltroGanho(q, f);
        q.Open();
        EXPECT_EQ(TextoValorGanho(CalcularLinhaGanho(TItemGanho::DaLinha(q)).vCMV), QLatin1String(cmv));
    }
}
