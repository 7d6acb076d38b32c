/*
 * Checks what happens to composed products and their stock. GetKit turns a kit into component
 * lines, asking for the number of kits if it has none and refusing the whole kit when a component
 * falls short. VerificarEstoque decides whether one sale line may go out, VerificarComposicao
 * lists the raw material that is missing, and GetEstoque works out a past stock from the
 * movements. All of them read settings, compositions and stock rows that the tests change between
 * calls, so the order of those changes matters.
 */
#include "EstoqueTestes.h"

namespace {

// Holds a kit and a product made in house on top of the base data, with helpers that look a
// product up and reduce a list to ids and quantities.
class EstoqueKitTest : public EstoqueBase {
protected:
    void SetUp() override
    {
        EstoqueBase::SetUp();
        // Kit 30: 1.5 of paint, 3 rollers and the service; 33 is made here of 34.
        Db().Exec("INSERT INTO produtos (idProduto, nome, status, valVenda, un, idGrupoProduto, tpManufatura, producaoMista) VALUES"
                  " (30, 'Kit pintura', 'A', 100, 'KT', 1, 'K', 'N'), (31, 'Tinta', 'A', 40, 'L', 1, '-', 'N'),"
                  " (32, 'Rolo', 'A', 9, 'UN', 1, '-', 'N'), (33, 'Massa', 'A', 15, 'KG', 1, 'P', 'N'),"
                  " (34, 'Pó', 'A', 2, 'KG', 1, '-', 'N')");
        // Component 5 is the service, a product of the base data. Each unit of 33 takes 2 of 34.
        Db().Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES"
                  " (30, 31, 1.5), (30, 32, 3), (30, 5, 1), (33, 34, 2)");
        // The kit and product 33 have no stock of their own, so a check against their own row
        // would fail where one against the components passes. The 4 units of 34 are enough for
        // exactly 2 of product 33.
        Db().Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (30, 0), (31, 10), (32, 10), (33, 0), (34, 4)");
        Config("InfoGeral", "ModoVenda", "2");
    }
    // The product comes through the real sale lookup, so it carries the flags the stock rules
    // read; the quantity is put in afterwards.
    std::unique_ptr<TProdutoDto> Produto(qint64 id, const char *quantidade)
    {
        std::unique_ptr<TProdutoDto> p = Estoque().GetSaida(QString::number(id));
        p->Quantidade = Money(quantidade);
        return p;
    }
    // Keeps the list's order, so comparing the result also checks the order of the lines.
    static QList<QPair<qint64, Currency>> Linhas(const TListaProdutosDto &lista)
    {
        QList<QPair<qint64, Currency>> linhas;
        for (const TProdutoDto *p : lista) linhas << qMakePair(p->ID, p->Quantidade);
        return linhas;
    }
};

}  // namespace

TEST_F(EstoqueKitTest, AKitBecomesItsComponentsTimesTheKitCount)
{
    const auto kit = Produto(30, "2");
    const TListaProdutosDto lista = Estoque().GetKit(*kit, mmSaida);
    // Two kits give 2 x 1 of the service, 2 x 1.5 = 3 of paint and 2 x 3 = 6 rollers. Lines come
    // by component id, not in the order the composition was inserted.
    EXPECT_EQ(Linhas(lista), (QList<QPair<qint64, Currency>>{{5, Money("2")}, {31, Money("3")}, {32, Money("6")}}));
    EXPECT_EQ(lista[1]->ListaPrecos[0]->Valor(), Money("40"));  // each priced by the sale view
    // The kit already had a quantity above zero, so the operator is not asked for one.
    EXPECT_TRUE(Dialogos.shownInputs.isEmpty());

    // What stays one line: a product that is no kit, an entry, a kit without components.
    Db().Exec("INSERT INTO produtos (idProduto, nome, status, valVenda, un, idGrupoProduto, tpManufatura) VALUES"
              " (35, 'Kit vazio', 'A', 1, 'KT', 1, 'K')");
    // Product 33 has a composition but is of type 'P', not 'K', so having components is not enough
    // to be split up.
    for (const auto &[id, modo] : {QPair<qint64, TModoMov>{35, mmSaida}, {30, mmEntrada}, {33, mmSaida}}) {
        SCOPED_TRACE(id);
        const auto produto = Produto(id, "2");
        const TListaProdutosDto um = Estoque().GetKit(*produto, modo);
        ASSERT_EQ(um.Count(), 1);
        // The list must hold an object of its own, because the one passed in still belongs to the
        // caller's unique_ptr.
        EXPECT_NE(um[0], produto.get());
        EXPECT_EQ(um[0]->ID, id);
        EXPECT_EQ(um[0]->Quantidade, Money("2"));
    }
}

TEST_F(EstoqueKitTest, TheKitCountIsAskedUntilItIsANumberAboveZero)
{
    // A quantity of 0 is what makes GetKit ask for the number of kits.
    const auto kit = Produto(30, "0");
    Dialogos.QueueInput(QStringLiteral("abc"));
    Dialogos.QueueInput(std::nullopt);
    // "abc" is refused and asked again; the cancelled second input ends the question and gives an
    // empty list.
    EXPECT_EQ(Estoque().GetKit(*kit, mmSaida).Count(), 0);
    ASSERT_EQ(Dialogos.shownInputs.size(), 2);
    EXPECT_EQ(Dialogos.shownInputs[0].caption, QStringLiteral("Lançamento de Kit."));
    EXPECT_EQ(Dialogos.shownInputs[0].prompt, QStringLiteral("Informe a Quantidade de Kits: "));

    // The first three answers are refused in turn, and "1,5" is accepted with a comma as the
    // decimal mark.
    for (const char *resposta : {"abc", "0", "-1", "1,5"}) Dialogos.QueueInput(QString::fromLatin1(resposta));
    EXPECT_EQ(Linhas(Estoque().GetKit(*kit, mmSaida)),
              (QList<QPair<qint64, Currency>>{{5, Money("1.5")}, {31, Money("2.25")}, {32, Money("4.5")}}));
    // Two questions from the cancelled round and four from this one.
    EXPECT_EQ(Dialogos.shownInputs.size(), 6);
}

TEST_F(EstoqueKitTest, AComponentShortOfStockLeavesTheKitOut)
{
    struct Caso {
        const char *regra;
        const char *preparar;
        const char *mensagem;
    };
    // In the first case two kits need 6 rollers and there are 2. In the second the roller is
    // replaced by product 33: 2 x 3 = 6 of it need 12 of product 34, and with 4 in stock 8 are
    // missing.
    const Caso casos[] = {
        {"estoque próprio", "UPDATE produtos_estoque SET estoque = 2 WHERE idProduto = 32",
         "Só existem 2,000 unidades disponíveis."},
        {"matéria-prima de um produzido aqui", "UPDATE composicao SET idComponente = 33 WHERE idComposto = 30 AND idComponente = 32",
         "A quantidade de composto excede o estoque de materia prima.\rComponentes.:\r\n   Produto [34] Pó em 8"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The changes add up from case to case and stay for the check after the loop. The second
        // statement looks for component 32, so it relies on the composition still being the
        // original one.
        Db().Exec(QString::fromUtf8(c.preparar));
        const auto kit = Produto(30, "2");
        Dialogos.QueueAnswer(mrOk);
        // One short component empties the whole list, although there is enough paint for both
        // kits.
        EXPECT_EQ(Estoque().GetKit(*kit, mmSaida).Count(), 0);
        const MessageRequest &m = Dialogos.shownMessages.last();
        EXPECT_EQ(m.text, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(m.caption.startsWith(QStringLiteral("Lança Kit")));
        EXPECT_EQ(m.kind, DialogKind::Error);
    }

    // Not blocked: nothing is checked; the service component never is.
    Config("InfoGeral", "BloquearEstoqueNegativo", "N");
    // The kit is still short of raw material, as the second case left it, yet all three components
    // come back.
    EXPECT_EQ(Estoque().GetKit(*Produto(30, "2"), mmSaida).Count(), 3);
}

TEST_F(EstoqueKitTest, TheStockRuleOfASaleLine)
{
    struct Caso {
        const char *regra;
        qint64 produto;
        const char *quantidade;
        const char *producaoPropria, *moduloProducao, *mista;
        bool vale;
    };
    // The limit itself is allowed and four places count: 10 of 10 passes and 10.0001 does not. For
    // product 33 the raw material decides: 2 x 2 = 4 is just what there is, while 2.0001 x 2 =
    // 4.0002 is too much. In the last case its own stock of 0 is compared with 1.
    const Caso casos[] = {
        {"revenda dentro do estoque", 31, "10", "N", "N", "N", true},
        {"revenda além do estoque", 31, "10.0001", "N", "N", "N", false},
        {"serviço nunca", 5, "1000", "N", "N", "N", true},
        {"produzido aqui: só a matéria-prima", 33, "2", "N", "N", "N", true},
        {"produzido aqui: matéria-prima curta", 33, "2.0001", "N", "N", "N", false},
        {"com o módulo de produção: nada", 33, "100", "N", "S", "N", true},
        {"módulo de produção, produção mista: a matéria-prima", 33, "100", "N", "S", "S", false},
        {"calculando a produção própria: o próprio estoque", 33, "1", "S", "S", "N", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Both settings and the product's flag are written in every case, so no case depends on
        // the one before it.
        Config("Estoque", "CALCULAR_PRODUCAO_PROPRIA", c.producaoPropria);
        Config("Estoque", "MODULO_PRODUCAO", c.moduloProducao);
        // This has to come before the lookup, since the product object takes its flag from the row
        // as it is at that moment.
        Db().Exec(QStringLiteral("UPDATE produtos SET producaoMista = '%1' WHERE idProduto = 33").arg(QLatin1String(c.mista)));
        const auto produto = Produto(c.produto, "0");
        // The quantity to check is passed on its own; the one inside the product is 0 here and
        // must not be used.
        const TReturnBoolean r = Estoque().VerificarEstoque(*produto, Money(c.quantidade));
        EXPECT_EQ(r.Value, c.vale);
        EXPECT_EQ(r.HasError, !c.vale);
    }
}

TEST_F(EstoqueKitTest, TheComponentCheckListsEachShortfall)
{
    // 2.5 composites of 2 units each against 4 in stock: 1 short.
    TReturnBoolean r = VerificarComposicao(QStringLiteral("33"), QStringLiteral("1"), Money("2.5"), false, Conexao());
    EXPECT_FALSE(r.Value);
    EXPECT_TRUE(r.HasError);
    // The shortfall is reported in units of the component: 2.5 x 2 = 5 needed, less 4 in stock.
    EXPECT_EQ(r.Mensage, QStringLiteral("Componentes.:\r\n   Produto [34] Pó em 1"));

    r = VerificarComposicao(QStringLiteral("33"), QStringLiteral("1"), Money("2"), false, Conexao());
    EXPECT_TRUE(r.Value);
    EXPECT_FALSE(r.HasError);
    // The heading is there even when nothing is missing, so a caller must look at Value and not at
    // whether the message is empty.
    EXPECT_EQ(r.Mensage, QStringLiteral("Componentes.:"));

    // Every place of the product counts: 1.0001 x 2.5 = 2.50025 is above 2.5002.
    Db().Exec("UPDATE composicao SET qtde = 1.0001 WHERE idComposto = 33");
    Db().Exec("UPDATE produtos_estoque SET estoque = 2.5002 WHERE idProduto = 34");
    r = VerificarComposicao(QStringLiteral("33"), QStringLiteral("1"), Money("2.5"), false, Conexao());
    // The difference, 2.50025 - 2.5002 = 0.00005, needs five places; rounding the product to four
    // first would change the amount shown.
    EXPECT_EQ(r.Mensage, QStringLiteral("Componentes.:\r\n   Produto [34] Pó em 0,00005"));

    // Services and components without a stock row are not checked.
    r = VerificarComposicao(QStringLiteral("30"), QStringLiteral("1"), Money("1000"), false, Conexao());
    // The kit needs 1000 x 1.5 = 1500 of paint and 3000 rollers, each less the 10 in stock.
    // Service 5 does not appear.
    EXPECT_EQ(r.Mensage, QStringLiteral("Componentes.:\r\n   Produto [31] Tinta em 1490\r\n   Produto [32] Rolo em 2990"));
    Db().Exec("DELETE FROM produtos_estoque WHERE idProduto = 31");
    EXPECT_EQ(VerificarComposicao(QStringLiteral("30"), QStringLiteral("1"), Money("1000"), false, Conexao()).Mensage,
              QStringLiteral("Componentes.:\r\n   Produto [32] Rolo em 2990"));

    // With several locations, the stock of the one given.
    Db().Exec("INSERT INTO estoque_multiplo (idProduto, idEstoque, estoque) VALUES (34, 1, 100), (34, 2, 1)");
    // The need is still 2.5 x 1.0001 = 2.50025. Location 1 has 100 and location 2 has 1, while the
    // general stock of 2.5002 would be too little, so success here shows that the location's own
    // row is read.
    EXPECT_TRUE(VerificarComposicao(QStringLiteral("33"), QStringLiteral("1"), Money("2.5"), true, Conexao()).Value);
    EXPECT_FALSE(VerificarComposicao(QStringLiteral("33"), QStringLiteral("2"), Money("2.5"), true, Conexao()).Value);
    EXPECT_THROW((void)VerificarComposicao(QStringLiteral("33 OR 1"), QStringLiteral("2"), Money("1"), true, Conexao()),
                 EConvertError);  // a key that is no number raises before any result
}

TEST_F(EstoqueKitTest, TheStockAtTheStartOfADay)
{
    Db().Exec("INSERT INTO cfops (codCfop, estoque) VALUES ('5102', 0), ('5949', 1)");
    // The rows sit on the edges of the rule: an entry, an exit, a cancelled movement, one in the
    // last second of the 14th, one without hrMovimentacao, and one at the very start of the 15th.
    Db().Exec("INSERT INTO movimentacao (idMovimentacao, stMov, modoMov, dtMovimentacao, hrMovimentacao, hrEmissao) VALUES"
              " (1, 'E', 'E', '2024-05-10', '10:00:00', NULL), (2, 'E', 'S', '2024-05-12', '09:00:00', NULL),"
              " (3, 'C', 'E', '2024-05-11', '09:00:00', NULL), (4, 'E', 'E', '2024-05-14', '23:59:59', NULL),"
              " (5, 'E', 'E', '2024-05-14', NULL, '23:00:00'), (6, 'E', 'E', '2024-05-15', '00:00:00', NULL)");
    // Product 4 is made by others, 7 here; the line of CFOP 5949 and the cancelled one do not count.
    Db().Exec("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idProduto, qtde, cancelado, codCfop) VALUES"
              " (1, 1, 4, 10, 'N', NULL), (2, 2, 4, 3, 'N', '5102'), (3, 2, 4, 4, 'N', '5949'), (4, 3, 4, 100, 'N', ''),"
              " (5, 4, 4, 1, 'N', ''), (6, 5, 4, 5, 'N', NULL), (7, 6, 4, 50, 'N', NULL), (8, 1, 4, 20, 'S', NULL),"
              " (9, 1, 7, 8, 'N', NULL)");
    // Product 4 used up as a component lowers its stock, by 2 in movement 1. The 7 belong to
    // movement 6, which is too late for any of the days asked about.
    Db().Exec("INSERT INTO itens_composicao (idProduto, qtde, idMovimentacao) VALUES (4, 2, 1), (4, 7, 6)");
    struct Caso {
        qint64 produto;
        QDate dia;
        const char *estoque;
    };
    // On the 15th: 10 - 3 + 1 + 5 - 2; the movement at midnight of the 15th is not before it.
    for (const Caso &c : {Caso{4, QDate(2024, 5, 15), "11"}, Caso{4, QDate(2024, 5, 14), "5"}, Caso{4, QDate(2024, 5, 10), "0"},
                          Caso{7, QDate(2024, 5, 15), "0"}}) {
        SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString());
        // On the 14th the result is 10 - 3 - 2 = 5, as movements 4 and 5 happen during that day.
        // On the 10th it is 0, because movement 1 is at 10:00 and the count stops at the start of
        // the day.
        const TReturnCurreny r = Estoque().GetEstoque(c.produto, TDateTime::fromDate(c.dia));
        EXPECT_FALSE(r.HasError);
        EXPECT_EQ(r.Value, Money(c.estoque));
        EXPECT_TRUE(r.Mensage.isEmpty());
    }
    // Only "N" (as the server compares it) leaves own production out; any other text counts it.
    for (const auto &[valor, estoque] : {std::pair{"S", "8"}, {"True", "8"}, {"n", "0"}}) {
        SCOPED_TRACE(valor);
        Config("Estoque", "CALCULAR_PRODUCAO_PROPRIA", valor);
        // The 8 is the entry of product 7 in movement 1, the product's one line.
        EXPECT_EQ(Estoque().GetEstoque(7, TDateTime::fromDate(QDate(2024, 5, 15))).Value, Money(estoque));
    }

    // Missing input is reported through HasError and a message, not by an exception.
    TReturnCurreny r = Estoque().GetEstoque(0, TDateTime::fromDate(QDate(2024, 5, 15)));
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Informe a id do Produto"));
    // A default-constructed date counts as no date given.
    r = Estoque().GetEstoque(4, TDateTime());
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Informe a data limite do cálculo do estoque"));
}
