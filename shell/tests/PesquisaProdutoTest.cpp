#include "data/Blo.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/values/Exception.h"
#include "shell/GradeDto.h"
#include "shell/PesquisaProduto.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

Currency C(const char *texto) { return *Currency::parseAny(QString::fromLatin1(texto)); }

TPlanoVendasDto Plano(const char *entradaMin, const char *descontoMax, const char *acrescimoMax, const QString &intervalo)
{
    TPlanoVendasDto p;
    p.EntradaMin = C(entradaMin);
    p.DescontoMax = C(descontoMax);
    p.AcrescimoMax = C(acrescimoMax);
    p.Intervalo = intervalo;
    return p;
}

}  // namespace

// The simulation of a sale, with values on the rounding points (halves go to the even digit).
TEST(CalcularSimulacao, WorksOutTheSaleUnderThePlan)
{
    struct Caso {
        const char *preco, *qtde, *vEntrada, *pDesconto, *pAcrescimo;
        bool entradaMenor;
        TPlanoVendasDto plano;
        const char *valorTotal, *vDesconto, *vAcrescimo, *entrada, *pEntrada;
        int parcelas;
        const char *vParcela, *valorMin, *valorMax;
    };
    const QList<Caso> casos{
        // 3 x 33,35 = 100,05; 2,5 % of it is 2,50125 -> 2,50; the entry is the plan's 20 % of the net.
        {"33.35", "3", "0", "2.5", "0", false, Plano("20", "5", "10", "30\\60\\90"),
         "97.55", "2.5", "0", "19.51", "20", 3, "26.01", "92.55", "107.55"},
        // A surcharge of 0,125 % on 100 is 0,125 -> 0,12 (even); the typed entry stands once
        // released: 30 of 100 is 30 %, of the net 100,12 -> 30,036; (100,12 - 30,036) / 2 -> 35,04.
        {"10", "10", "30", "0", "0.125", true, Plano("40", "0", "1", "30\\60"),
         "100.12", "0", "0.12", "30.036", "30", 2, "35.04", "100.12", "101.12"},
        // Without instalments the whole net is the entry.
        {"12.345", "2", "0", "0", "0", false, Plano("100", "10", "10", ""),
         "24.69", "0", "0", "24.69", "100", 0, "0", "22.22", "27.16"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preco);
        TEntradaSimulacao e;
        e.Preco = C(c.preco);
        e.Qtde = C(c.qtde);
        e.VEntrada = C(c.vEntrada);
        e.PDesconto = C(c.pDesconto);
        e.PAcrescimo = C(c.pAcrescimo);
        e.EntradaMenor = c.entradaMenor;
        e.Plano = c.plano;
        const std::optional<TSimulacaoVenda> s = CalcularSimulacao(e);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->ValorTotal, C(c.valorTotal));
        EXPECT_EQ(s->VDesconto, C(c.vDesconto));
        EXPECT_EQ(s->VAcrescimo, C(c.vAcrescimo));
        EXPECT_EQ(s->VEntrada, C(c.entrada));
        EXPECT_EQ(s->PEntrada, C(c.pEntrada));
        EXPECT_EQ(s->QtdeParcelas, c.parcelas);
        EXPECT_EQ(s->VParcela, C(c.vParcela));
        EXPECT_EQ(s->ValorMin, C(c.valorMin));
        EXPECT_EQ(s->ValorMax, C(c.valorMax));
    }
    // A price of 0 has nothing to simulate; a discount of the whole total leaves no net to divide.
    TEntradaSimulacao gratis;
    gratis.Qtde = C("1");
    EXPECT_FALSE(CalcularSimulacao(gratis));
    TEntradaSimulacao tudo;
    tudo.Preco = C("10");
    tudo.Qtde = C("1");
    tudo.PDesconto = C("100");
    tudo.Plano = Plano("20", "100", "0", "30");
    EXPECT_THROW(CalcularSimulacao(tudo), Exception);
}

using GradeServer = DbTest;

// The variant's stock comes from a join: an insert never names the column grade lacks.
TEST_F(GradeServer, InsertLeavesTheForeignStockOut)
{
    TBLO<TGradeDto> blo(&Conexao());
    auto grade = std::make_unique<TGradeDto>();
    grade->IdProduto().SetValue(20);
    grade->Nome().SetValue(QStringLiteral("GG"));
    grade->Estoque().SetValue(C("5"));
    blo.SetDto(std::move(grade));
    auto r = TReturnBoolean::Falha(QString());
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_GT(blo.Registro()->IdGrade().Value(), 0);
    EXPECT_EQ(Conexao().ExecSQLScalar("SELECT CONCAT(idProduto, ' ', nome) FROM grade").toString(), QStringLiteral("20 GG"));
}

// The grid of the stock per location or variant, pivoted: variant columns by id, labelled by
// name (names may repeat), a variant a location lacks at 0.
TEST_F(GradeServer, StockPerLocationAndVariantPivots)
{
    Db().Exec("INSERT INTO estoque VALUES (1, 'Loja', 'A'), (2, 'Depósito', 'A')");
    Db().Exec("INSERT INTO grade VALUES (11, 5, 'P'), (12, 5, 'M'), (13, 5, 'M')");
    Db().Exec("INSERT INTO estoque_grade VALUES (11, 5, 3), (13, 5, 7)");
    Db().Exec("INSERT INTO estoque_multiplo_grade VALUES (11, 5, 2, 1), (12, 5, 2, 2), (11, 5, 1, 4), (13, 5, 1, 6)");
    Db().Exec("INSERT INTO estoque_multiplo VALUES (6, 1, 10), (6, 2, 20)");
    std::unique_ptr<TFDMemTable> t;
    const auto linha = [&t] {
        QStringList celulas;
        for (const TField *f : t->Fields()) celulas << f->GetDisplayLabel() + QLatin1Char('=') + f->AsString();
        return celulas.join(QLatin1Char(' '));
    };

    t = CarregarEstoqueDetalhado(Conexao(), 5, false, 7);
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(linha(), QStringLiteral("Grade=Qtde P=3 M=0 M=7"));

    t = CarregarEstoqueDetalhado(Conexao(), 5, true, 7);
    ASSERT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(linha(), QStringLiteral("Estoque/Grade=Depósito P=1 M=2 M=0"));
    t->Next();
    EXPECT_EQ(linha(), QStringLiteral("Estoque/Grade=Loja P=4 M=0 M=6"));

    t = CarregarEstoqueDetalhado(Conexao(), 6, true, 0);
    ASSERT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(linha(), QStringLiteral("Estoque=Loja Quantidade=10"));

    t = CarregarEstoqueDetalhado(Conexao(), 6, false, 0);
    EXPECT_FALSE(t);
}
