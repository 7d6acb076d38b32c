#include "EstoqueTestes.h"

namespace {

using EstoqueTest = EstoqueBase;

// A promotion of every weekday, all day, over 2024: product 1 at 7 and product 4 at 3.
void PromocaoDoAno(TestDatabase &db)
{
    db.Exec("INSERT INTO promocao (idPromocao, dtInicio, dtFIm, hrInicio, hrFim, domingo, segunda, terca, quarta, quinta,"
            " sexta, sabado) VALUES (1, '2024-01-01', '2024-12-31', '00:00:00', '23:59:59', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    db.Exec("INSERT INTO promocao_itens (idPromocao, idProduto, valVenda) VALUES (1, 1, 7), (1, 4, 3)");
}

}  // namespace

TEST_F(EstoqueTest, WhichPriceAProductGets)
{
    struct Caso {
        const char *regra;
        const char *modo;
        bool tabelasAtivas, priorizar, promocao;
        qint64 produto;
        int entradas;
        const char *primeiro;
        qint32 idPrimeiro;
        const char *promocional;
    };
    const Caso casos[] = {
        {"varejo: a tabela vale sem prioridade da promoção", "0", true, false, true, 1, 1, "9", 2, "N"},
        {"atacado: a promoção priorizada vence a tabela", "1", true, true, true, 1, 1, "7", 0, "S"},
        {"varejo: priorizada mas sem promoção, a tabela", "0", true, true, false, 1, 1, "9", 2, "N"},
        {"varejo: sem tabela ativa, a promoção", "0", false, false, true, 1, 1, "7", 0, "S"},
        {"varejo: sem tabela ativa nem promoção, o preço da consulta", "0", false, false, false, 1, 1, "9", 0, "N"},
        {"faixas: o preço do produto e as faixas", "2", true, false, true, 1, 4, "10", 0, "N"},
        {"faixas: a promoção priorizada substitui a lista", "2", true, true, true, 1, 1, "7", 0, "S"},
        {"faixas: sem tabela ativa, a promoção", "2", false, false, true, 1, 1, "7", 0, "S"},
        {"faixas: sem tabela ativa nem promoção, o preço do produto", "2", false, false, false, 1, 1, "10", 0, "N"},
        {"faixas: sem linhas de faixa, a promoção", "2", true, false, true, 4, 1, "3", 0, "S"},
        {"faixas: sem linhas de faixa nem promoção, o preço do produto", "2", true, false, false, 4, 1, "5", 0, "N"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Db().Exec("DELETE FROM promocao");
        Db().Exec("DELETE FROM promocao_itens");
        if (c.promocao) PromocaoDoAno(Db());
        Db().Exec(QStringLiteral("UPDATE tabela_precos SET status = IF(idTabelaPreco = 1, 'I', '%1')").arg(c.tabelasAtivas ? "A" : "I"));
        UmMinutoDepois();
        Config("InfoGeral", "ModoVenda", c.modo);
        Config("InfoGeral", "PriorizarPromocao", c.priorizar ? "S" : "N");
        TEstoque &estoque = Estoque();
        estoque.IdTabelaPreco = 2;
        const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QString::number(c.produto));
        ASSERT_EQ(produto->ID, c.produto);
        ASSERT_EQ(produto->ListaPrecos.Count(), c.entradas);
        EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Money(c.primeiro));
        EXPECT_EQ(produto->ListaPrecos[0]->ID, c.idPrimeiro);
        EXPECT_EQ(produto->ListaPrecos[0]->QtdeMinima, 0);
        EXPECT_EQ(produto->promocional, QLatin1String(c.promocional));
        EXPECT_EQ(produto->IdEstoque, 1);
    }
}

TEST_F(EstoqueTest, QuantityTiersFollowTheOwnPriceInAscendingMinimumQuantity)
{
    Config("InfoGeral", "ModoVenda", "2");
    TEstoque &estoque = Estoque();
    ASSERT_EQ(estoque.ModoVenda, mvAtacarejo);
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("1"));
    ASSERT_EQ(produto->ID, 1);
    EXPECT_EQ(produto->nome, QStringLiteral("Arroz 5kg"));
    EXPECT_TRUE(produto->controleLote);
    ASSERT_EQ(produto->ListaPrecos.Count(), 4);

    const TListaPrecosDto &precos = produto->ListaPrecos;
    EXPECT_EQ(precos[0]->ID, 0);
    EXPECT_EQ(precos[0]->Valor(), Money("10"));
    struct Faixa {
        qint32 tabela, qtdeMinima;
        const char *nome, *valor, *comissao;
    };
    // The tier of an inactive table counts too.
    const Faixa esperadas[] = {{3, 0, "Varejo", "9.9", "1"}, {2, 10, "Atacado 10", "9", "2"}, {1, 50, "Atacado 50", "8.123", "3"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TPrecoDto *p = precos[i + 1];
        EXPECT_EQ(p->ID, esperadas[i].tabela);
        EXPECT_EQ(p->QtdeMinima, esperadas[i].qtdeMinima);
        EXPECT_EQ(p->Nome, QLatin1String(esperadas[i].nome));
        EXPECT_EQ(p->Valor(), Money(esperadas[i].valor));
        EXPECT_EQ(p->PComissao, Money(esperadas[i].comissao));
    }
    EXPECT_EQ(precos[2]->Descricao, QStringLiteral("A partir de 10"));

    struct Caso {
        const char *qtde;
        qint32 tabela;
    };
    // 9 takes the tier at 0 (after the own price), 10 the tier at 10, 50 and above the tier at 50.
    for (const Caso &c : {Caso{"9", 3}, Caso{"10", 2}, Caso{"49.9999", 2}, Caso{"50", 1}, Caso{"1000", 1}}) {
        SCOPED_TRACE(c.qtde);
        EXPECT_EQ(produto->GetValorVenda(Money(c.qtde))->ID, c.tabela);
    }

    estoque.Arredondar = true;
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->ListaPrecos.Last()->Valor(), Money("8.12"));
}

// A row priced at or below 0 (the product's own price in the other modes) is no tier: the
// quantity it names keeps the price before it. Prices are judged as the line takes them.
TEST_F(EstoqueTest, TierRowsWithoutAPriceAreLeftOut)
{
    Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (2, 3, -1, 0), (2, 1, 0.004, 20)");
    Config("InfoGeral", "ModoVenda", "2");
    struct Caso {
        bool arredondar;
        int entradas;
        qint32 tabelaDe10, tabelaDe20;
    };
    for (const Caso &c : {Caso{false, 2, 0, 1}, Caso{true, 1, 0, 0}}) {
        SCOPED_TRACE(c.arredondar);
        TEstoque &estoque = Estoque();
        estoque.Arredondar = c.arredondar;
        const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("2"));
        ASSERT_EQ(produto->ListaPrecos.Count(), c.entradas);
        for (const TPrecoDto *p : produto->ListaPrecos) EXPECT_GT(p->Valor(), Currency());
        EXPECT_EQ(produto->GetValorVenda(Money("10"))->ID, c.tabelaDe10);
        EXPECT_EQ(produto->GetValorVenda(Money("10"))->Valor(), Money("7.5"));
        EXPECT_EQ(produto->GetValorVenda(Money("20"))->ID, c.tabelaDe20);
    }
}

TEST_F(EstoqueTest, ThePriceTableOfALookup)
{
    Config("InfoGeral", "ModoVenda", "0");
    struct Caso {
        const char *regra;
        const char *padrao;  // InfoGeral/idPrecoPadraoVenda; nullptr: none
        qint32 propriedade;
        int respostaDoSeletor;  // -1: cancelled
        int vezesSeletor;
        const char *preco;
        qint32 idPreco;
        qint32 propriedadeDepois;
    };
    const Caso casos[] = {
        {"\"0\": nenhuma tabela, o preço do produto", "0", -1, 0, 0, "10", 0, -1},
        {"\"3\": a tabela da configuração, sem guardá-la", "3", -1, 0, 0, "9.9", 3, -1},
        {"\"x\": o operador escolhe", "x", -1, 2, 1, "9", 2, 2},
        {"sem configuração: o operador escolhe", nullptr, -1, 3, 1, "9.9", 3, 3},
        {"-2: pergunta mesmo com a configuração", "3", -2, 2, 1, "9", 2, 2},
        {"0 na propriedade vale", "3", 0, 0, 0, "10", 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Config("InfoGeral", "idPrecoPadraoVenda", c.padrao);
        Janelas.VezesTabela = 0;
        Janelas.Tabelas = {c.respostaDoSeletor};
        TEstoque &estoque = Estoque();
        estoque.IdTabelaPreco = c.propriedade;
        const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("1"));
        EXPECT_EQ(Janelas.VezesTabela, c.vezesSeletor);
        ASSERT_EQ(produto->ListaPrecos.Count(), 1);
        EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Money(c.preco));
        EXPECT_EQ(produto->ListaPrecos[0]->ID, c.idPreco);
        EXPECT_EQ(estoque.IdTabelaPreco, c.propriedadeDepois);
    }
}

TEST_F(EstoqueTest, ThePriceTablePickerRemembersTheTableAndACancelAsksAgain)
{
    Config("InfoGeral", "ModoVenda", "0");
    Config("InfoGeral", "idPrecoPadraoVenda", "3");
    TEstoque &estoque = Estoque();
    estoque.IdTabelaPreco = -2;
    Janelas.Tabelas = {-1, 2};
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->ID, 0);  // cancelled: nothing
    EXPECT_EQ(estoque.IdTabelaPreco, -2);
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->ListaPrecos[0]->Valor(), Money("9"));
    EXPECT_EQ(estoque.IdTabelaPreco, 2);
    // The table chosen serves the next lookups without asking; after a reset the picker starts on it.
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("2"))->ListaPrecos[0]->ID, 2);
    EXPECT_EQ(Janelas.VezesTabela, 2);
    TEstoque &denovo = Estoque();
    denovo.IdTabelaPreco = -2;
    denovo.GetSaida(QStringLiteral("1"));
    EXPECT_EQ(Janelas.TabelasAtuais.last(), 2);

    // Without an active table the picker would list nothing: no table, no question.
    Db().Exec("UPDATE tabela_precos SET status = 'I'");
    UmMinutoDepois();
    TEstoque &semTabelas = Estoque();
    semTabelas.IdTabelaPreco = -2;
    EXPECT_EQ(semTabelas.GetSaida(QStringLiteral("1"))->ListaPrecos[0]->Valor(), Money("10"));
    EXPECT_EQ(Janelas.VezesTabela, 3);
}

TEST_F(EstoqueTest, TheStockLocationOfALookup)
{
    Config("InfoGeral", "ModoVenda", "2");
    // One active location: taken without a window and not kept.
    TEstoque &estoque = Estoque();
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->IdEstoque, 1);
    EXPECT_EQ(estoque.IdTabelaEstoque, -1);
    EXPECT_EQ(Janelas.VezesEstoque, 0);

    // Two: the picker; a cancel gives nothing, Ok keeps the choice.
    Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (2, 'Depósito', 'A'), (3, 'Antigo', 'I')");
    Janelas.Estoques = {-1, 2};
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->ID, 0);
    EXPECT_EQ(estoque.IdTabelaEstoque, -1);
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->IdEstoque, 2);
    EXPECT_EQ(estoque.IdTabelaEstoque, 2);
    estoque.GetSaida(QStringLiteral("1"));
    EXPECT_EQ(Janelas.VezesEstoque, 2);

    // The setting serves before the picker, the property before the setting.
    Config("InfoGeral", "idEstoquePadraoVenda", "3");
    TEstoque &configurado = Estoque();
    EXPECT_EQ(configurado.GetSaida(QStringLiteral("1"))->IdEstoque, 3);
    configurado.IdTabelaEstoque = 1;
    EXPECT_EQ(configurado.GetSaida(QStringLiteral("1"))->IdEstoque, 1);
    EXPECT_EQ(Janelas.VezesEstoque, 2);
    EXPECT_EQ(configurado.GetEntrada(QStringLiteral("1"))->IdEstoque, 1);

    // No location chosen: the entry view gives nothing at all.
    Config("InfoGeral", "idEstoquePadraoVenda", nullptr);
    EXPECT_EQ(Estoque().GetEntrada(QStringLiteral("1")), nullptr);
}

TEST_F(EstoqueTest, AnUnknownSaleModeRaisesWhileTheEntryViewWorks)
{
    Config("InfoGeral", "ModoVenda", "3");
    TEstoque &estoque = Estoque();
    try {
        estoque.GetSaida(QStringLiteral("1"));
        FAIL() << "mode 3 was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Defina um modo de operação em Manutenção >> Configurações livres >> Venda >> Modo de venda."));
    }
    const std::unique_ptr<TProdutoDto> entrada = estoque.GetEntrada(QStringLiteral("1"));
    ASSERT_NE(entrada, nullptr);
    ASSERT_EQ(entrada->ListaPrecos.Count(), 1);
    EXPECT_EQ(entrada->ListaPrecos[0]->Valor(), Money("6"));  // the purchase price
    EXPECT_EQ(entrada->ListaPrecos[0]->PComissao, Currency());
    EXPECT_EQ(entrada->Origem, QStringLiteral("2"));  // the entry taxes
    EXPECT_EQ(entrada->cstICMS, QStringLiteral("000"));
    EXPECT_EQ(entrada->PercentIPI, Money("6"));
}

TEST_F(EstoqueTest, AResetPutsEveryPropertyBack)
{
    Config("InfoGeral", "ModoVenda", "0");
    TEstoque &estoque = Estoque();
    estoque.IdTabelaPreco = 5;
    estoque.IdTabelaEstoque = 4;
    estoque.IdOperacao = 900;
    estoque.Arredondar = true;
    estoque.ExibirFracionados = false;
    estoque.ExibirRestaurante = false;
    estoque.MensagemProduto = false;
    estoque.SetManufatura(tmKit);
    Config("InfoGeral", "ModoVenda", "2");
    TEstoque &denovo = Estoque();
    EXPECT_EQ(&denovo, &estoque);
    EXPECT_EQ(denovo.ModoVenda, mvAtacarejo);
    EXPECT_EQ(denovo.IdTabelaPreco, -1);
    EXPECT_EQ(denovo.IdTabelaEstoque, -1);
    EXPECT_EQ(denovo.IdOperacao, -1);
    EXPECT_FALSE(denovo.Arredondar);
    EXPECT_TRUE(denovo.ExibirFracionados);
    EXPECT_TRUE(denovo.ExibirRestaurante);
    EXPECT_TRUE(denovo.MensagemProduto);
    EXPECT_EQ(denovo.GetSaida(QStringLiteral("1"))->ID, 1);  // the manufacture filter is off again

    // A mode that is no number is retail.
    Config("InfoGeral", "ModoVenda", "abc");
    EXPECT_EQ(Estoque().ModoVenda, mvVarejo);
}

TEST_F(EstoqueTest, PromotionsAreJudgedAtTheMomentOfTheReset)
{
    // Wednesday 15 May 2024. Product 1: the first promotion ends its window at 12:00:00, the
    // second holds from 12:00:01 on; product 2: a range from the 15th to the 20th on Wednesdays
    // only; product 4: a promotion valid on Thursdays only.
    Db().Exec("INSERT INTO promocao (idPromocao, dtInicio, dtFIm, hrInicio, hrFim, domingo, segunda, terca, quarta, quinta,"
              " sexta, sabado) VALUES"
              " (1, '2024-05-01', '2024-05-31', '08:00:00', '12:00:00', 'S', 'S', 'S', 'S', 'S', 'S', 'S'),"
              " (2, '2024-05-01', '2024-05-31', '12:00:01', '23:59:59', 'S', 'S', 'S', 'S', 'S', 'S', 'S'),"
              " (3, '2024-05-15', '2024-05-22', '00:00:00', '23:59:59', 'N', 'N', 'N', 'S', 'N', 'N', 'N'),"
              " (4, '2024-05-01', '2024-05-31', '00:00:00', '23:59:59', 'N', 'N', 'N', 'N', 'S', 'N', 'N')");
    Db().Exec("INSERT INTO promocao_itens (idPromocao, idProduto, valVenda) VALUES"
              " (1, 1, 7), (2, 1, 6.5), (3, 2, 5), (4, 4, 2)");
    struct Caso {
        const char *momento;
        qint64 produto;
        const char *preco;  // nullptr: no promotion
    };
    const Caso casos[] = {
        {"2024-05-15T12:00:00", 1, "7"},     // the window's last second counts
        {"2024-05-15T12:00:01", 1, "6.5"},   // the first entry lapsed: the second holds
        {"2024-05-15T07:59:59", 1, nullptr},
        {"2024-05-15T00:00:00", 2, "5"},     // the range's first day
        {"2024-05-22T23:59:59", 2, "5"},     // its last day, a Wednesday again
        {"2024-05-23T10:00:00", 2, nullptr}, // after the range
        {"2024-05-16T10:00:00", 2, nullptr}, // in the range, not a Wednesday
        {"2024-05-16T10:00:00", 4, "2"},     // a Thursday
        {"2024-05-15T10:00:00", 4, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 produto %2").arg(QLatin1String(c.momento)).arg(c.produto).toStdString());
        Clock::SetFixed(QDateTime::fromString(QLatin1String(c.momento), Qt::ISODate));
        TPromocao promocao;
        promocao.GetPromocao(Conexao());
        // The check a moment later still judges the moment of the reload.
        Clock::SetFixed(QDateTime::fromString(QLatin1String(c.momento), Qt::ISODate).addSecs(3600));
        EXPECT_EQ(promocao.VerificarPromocao(c.produto), c.preco != nullptr);
        if (c.preco) {
            EXPECT_EQ(promocao.ValorVenda(), Money(c.preco));
        }
    }

    // In a lookup: no active table, so the promotion prices the product.
    Db().Exec("UPDATE tabela_precos SET status = 'I'");
    UmMinutoDepois();
    Clock::SetFixed(QDateTime(QDate(2024, 5, 15), QTime(12, 0, 0)));
    TEstoque &estoque = Estoque();
    Clock::SetFixed(QDateTime(QDate(2024, 5, 15), QTime(12, 0, 1)));
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->ListaPrecos[0]->Valor(), Money("7"));
    EXPECT_EQ(Estoque().GetSaida(QStringLiteral("1"))->ListaPrecos[0]->Valor(), Money("6.5"));
}

TEST_F(EstoqueTest, TheSettingsServeTheResetsOfAMinute)
{
    Config("InfoGeral", "ModoVenda", "2");
    EXPECT_EQ(Estoque().ModoVenda, mvAtacarejo);
    // Written behind the program's back: the resets of the next minute keep what they read.
    Db().Exec("UPDATE configuracoes SET valor = '1' WHERE chave = 'MODOVENDA'");
    Db().Exec("UPDATE tabela_precos SET status = 'I'");
    Clock::SetFixed(Clock::Now().addSecs(59));
    EXPECT_EQ(Estoque().ModoVenda, mvAtacarejo);
    EXPECT_EQ(Estoque().GetSaida(QStringLiteral("1"))->ListaPrecos.Count(), 4);  // the tiers: tables were active
    Clock::SetFixed(Clock::Now().addSecs(1));
    EXPECT_EQ(Estoque().ModoVenda, mvAtacado);

    // Written by this program, or read on another connection: at once.
    Config("InfoGeral", "ModoVenda", "0");
    EXPECT_EQ(Estoque().ModoVenda, mvVarejo);
    Db().Exec("UPDATE configuracoes SET valor = '2' WHERE chave = 'MODOVENDA'");
    TFDConnection outra;
    FillParams(outra);
    outra.Open();
    Estoque().Reiniciar(nullptr, outra, fSessao);
    EXPECT_EQ(fEstoque->ModoVenda, mvAtacarejo);
    fEstoque.reset();
}

TEST_F(EstoqueTest, TwoSalesServicesKeepTheirOwnProperties)
{
    Config("InfoGeral", "ModoVenda", "0");
    TEstoque &primeira = Estoque();
    primeira.IdTabelaPreco = 2;
    primeira.IdOperacao = 900;
    const std::unique_ptr<TEstoque> segunda = TEstoque::GetInstance(nullptr, Conexao(), fSessao, nullptr);
    segunda->IdTabelaPreco = 3;
    segunda->ModoVenda = mvAtacarejo;
    EXPECT_EQ(primeira.ModoVenda, mvVarejo);
    EXPECT_EQ(primeira.IdOperacao, 900);
    EXPECT_EQ(segunda->IdOperacao, -1);
    EXPECT_EQ(primeira.GetSaida(QStringLiteral("1"))->ListaPrecos[0]->Valor(), Money("9"));
    EXPECT_EQ(segunda->GetSaida(QStringLiteral("1"))->ListaPrecos.Count(), 4);  // its own mode: the tiers
    // A reset of one leaves the other as its sale set it.
    segunda->Reiniciar(nullptr, Conexao(), fSessao);
    EXPECT_EQ(primeira.IdTabelaPreco, 2);
    EXPECT_EQ(primeira.GetSaida(QStringLiteral("1"))->ListaPrecos[0]->Valor(), Money("9"));

    // Each opens its own windows: the one made without them shows no list.
    Janelas.LinhaProduto = 0;
    EXPECT_EQ(segunda->GetSaida(QString())->ID, 0);
    EXPECT_EQ(Janelas.VezesProduto, 0);
    EXPECT_GT(primeira.GetSaida(QString())->ID, 0);
    EXPECT_EQ(Janelas.VezesProduto, 1);
}
