// The shift reports as lists: the movement report with the sections after its grand total, and
// the financial movement report, over the shift of TurnoCaixa.sql.
#include "finance/LinhasRelatorio.h"
#include "finance/tests/RelatorioFixture.h"
#include "platform/os/Clock.h"

#include <algorithm>

namespace {

// One expected figure: depois is the heading to look under, or empty for none, rotulo is how the
// line begins, and esperado is the text that Figuras must return.
struct TFigura {
    const char *depois, *rotulo, *esperado;
};

// The labels contain accents, so the literals are read as UTF-8. A mismatch does not stop the
// loop, and the trace names the label, so one run lists every wrong figure.
void ConferirFiguras(const QStringList &r, std::initializer_list<TFigura> figuras)
{
    for (const TFigura &f : figuras) {
        SCOPED_TRACE(f.rotulo);
        EXPECT_EQ(Figuras(r, QString::fromUtf8(f.depois), QString::fromUtf8(f.rotulo)), QString::fromUtf8(f.esperado));
    }
}

// The section titles of a report, in order.
QStringList Secoes(const QStringList &r)
{
    // The report's lines decide the order of the result, not this list. No title may be the start
    // of another one, or a single line would be counted twice.
    static const QStringList titulos = {
        QStringLiteral("TRANSFERENCIAS"), QStringLiteral("CANCELAMENTOS"), QStringLiteral("Cancelados(Meramente informativo):"),
        QStringLiteral("Vendedores.:"), QStringLiteral("Comissão Vendedores.:"), QStringLiteral("Taxa Entregadores.:"),
        QStringLiteral("PRODUTOS VENDIDOS"), QStringLiteral("SERVIÇOS VENDIDOS"), QStringLiteral("ENCERRANTES NO FECHAMENTO"),
        QStringLiteral("VALORES POR VENDEDOR"), QStringLiteral("VALORES POR FRENTISTA"),
        QStringLiteral("VALORES POR OPERADOR DO CAIXA"), QStringLiteral("LISTA DE PRODUTOS")};
    // Lines are trimmed because centred titles begin with blanks. The title must open the line, so
    // "Comissão Vendedores.:" is not taken for "Vendedores.:" as well.
    QStringList vistos;
    for (const QString &l : r)
        for (const QString &t : titulos)
            if (l.trimmed().startsWith(t)) vistos << t;
    return vistos;
}

// The rows of a section: the lines after its title up to its rule of "-", blanks collapsed.
QStringList Trecho(const QStringList &r, const QString &titulo)
{
    QStringList linhas;
    // The title must equal the whole line. If it is missing, indexOf gives -1, i starts at 0 and
    // the condition i > 0 ends the loop at once with an empty list. A title with a rule directly
    // below it gives an empty list too.
    for (int i = int(r.indexOf(titulo)) + 1; i > 0 && i < r.size() && !r[i].startsWith(QStringLiteral("---")); ++i)
        if (!r[i].isEmpty()) linhas << r[i].simplified();
    return linhas;
}

}  // namespace

TEST(LinhasRelatorio, TermsCountCharactersAndFormatAsTheRegionDoes)
{
    const Currency mil = *Currency::parse(QStringLiteral("1234.5"), QLatin1Char('.'));
    // The results are computed while the table is built, so quite different functions can share
    // one loop. Centring rounds down: "TOTAIS" has 6 characters, 11 - 6 leaves 5, so 2 blanks go
    // in front and none behind.
    const struct {
        const char *regra;
        QString obtido, esperado;
    } casos[] = {
        {"right-aligned: ç is one character", ADireita(QStringLiteral("Diferença"), 12), QStringLiteral("   Diferença")},
        {"left-aligned", AEsquerda(QStringLiteral("Cartão"), 8), QStringLiteral("Cartão  ")},
        {"a longer text stays whole", ADireita(QStringLiteral("Cartão de Crédito"), 5), QStringLiteral("Cartão de Crédito")},
        {"zero-filled", ComZeros(QStringLiteral("4"), 2), QStringLiteral("04")},
        {"centred: blanks in front only", Centrado(QStringLiteral("TOTAIS"), 11), QStringLiteral("  TOTAIS")},
        {"centred: as wide stays", Centrado(QString(48, QLatin1Char('x')), 48), QString(48, QLatin1Char('x'))},
        {"number", Numero(mil), QStringLiteral("1.234,50")},
        {"negative number", Numero(-mil), QStringLiteral("-1.234,50")},
        {"three decimals", Numero3(*Currency::parse(QStringLiteral("1250.5"), QLatin1Char('.'))), QStringLiteral("1.250,500")},
        {"currency", Moeda(mil), QStringLiteral("R$ 1.234,50")},
        {"date-time", DataHora(TDateTime::fromQDateTime(QDateTime(QDate(2024, 5, 10), QTime(9, 5, 3)))),
         QStringLiteral("10/05/2024 09:05:03")},
        {"midnight: the date alone", DataHora(TDateTime::fromQDateTime(QDateTime(QDate(2024, 5, 10), QTime(0, 0)))),
         QStringLiteral("10/05/2024")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(c.obtido, c.esperado);
    }

    // Each piece is indented by two blanks, which leaves 46 of the 48 columns for text: 100
    // characters become 46 + 46 + 8. An empty text still yields one line holding just the indent,
    // so there are four lines in all.
    TLinhasRelatorio l(48);
    l.EmPedacos(QString(100, QLatin1Char('a')));
    l.EmPedacos(QString());
    // Stops the test here if the count is wrong, because the lines are indexed below.
    ASSERT_EQ(l.Linhas().size(), 4u);
    EXPECT_EQ(l.Linhas()[0].Texto, QStringLiteral("  ") + QString(46, QLatin1Char('a')));
    EXPECT_EQ(l.Linhas()[1].Texto.size(), 48);
    EXPECT_EQ(l.Linhas()[2].Texto, QStringLiteral("  ") + QString(8, QLatin1Char('a')));
    EXPECT_EQ(l.Linhas()[3].Texto, QStringLiteral("  "));
}

TEST_F(RelatorioCaixaTest, MovementReportOfTheShiftAtBothWidths)
{
    // Config takes key, value and group in that order. Without this setting the report has no
    // PRODUTOS VENDIDOS section, and the product figures below would find nothing.
    Config(QStringLiteral("ExibirProdutosVendidosCaixa"), QStringLiteral("S"), QStringLiteral("Vendas"));
    // The figures are the same at both widths; the layout is not, so each width has its own
    // expected file.
    for (const auto &[tipo, largura, arquivo] : {std::tuple{tiMiniImpressora, 48, "MovimentoCaixa48.txt"},
                                                 std::tuple{tiA4, 70, "MovimentoCaixa70.txt"}}) {
        SCOPED_TRACE(largura);
        const QStringList r = Relatorios().ImprimirCaixa(1, tipo);
        // Counted cash is 345,00 against 340,00 expected, hence the surplus of 5,00. The cash
        // total starts from the counted amount: 345 + 50 supplied - 120 withdrawn - 30 spent =
        // 245, and with the debit card's 80 the grand total is 325. The cancelled 40,00 enters
        // none of these sums.
        ConferirFiguras(r, {{"Vendas.:", "01 Dinheiro", "150,00"},
                            {"Vendas.:", "03 Cartão de Crédito", "300,00"},
                            {"Vendas.:", "04 Cartão de Débito", "80,00"},
                            {"", "Total vendas:", "R$ 530,00"},
                            {"Recebimentos.:", "01 Dinheiro", "340,00 345,00"},
                            {"Recebimentos.:", "03 Cartão de Crédito", "0,00 0,00"},
                            {"Recebimentos.:", "04 Cartão de Débito", "80,00 80,00"},
                            {"Recebimentos.:", "Diferença", "5,00"},
                            {"Recebimentos.:", "Batimento Caixa:", "SOBRA DE TROCO"},
                            {"", "Total recebimentos:", "R$ 425,00"},
                            {"", "Total baixa de crédito:", "R$ 25,00"},
                            {"", "Total suprimentos:", "R$ 50,00"},
                            {"", "Total sangrias:", "R$ 120,00"},
                            {"", "Total despesas:", "R$ 30,00"},
                            {"", "Cancelados(Meramente informativo):", "R$ 40,00"},
                            {"TOTAIS", "Dinheiro:", "R$ 245,00"},
                            {"TOTAIS", "Cartão de Crédito:", "R$ 0,00"},
                            {"TOTAIS", "Cartão de Débito:", "R$ 80,00"},
                            {"TOTAIS", "TOTAL GERAL:", "R$ 325,00"},
                            // The instalment sale's products once, with their summed quantity.
                            {"PRODUTOS VENDIDOS", "1001 - Arroz 5kg", "5,00 30,00 150,00"},
                            {"", "Total de Produtos:", "R$ 450,00"}});
        // The label is only the beginning of the product's name, so what follows it may start with
        // more of the name. Only the end of the line, 1 x 240,00, is compared.
        EXPECT_TRUE(Figuras(r, QStringLiteral("PRODUTOS VENDIDOS"), QStringLiteral("1003 - Panela de pre"))
                        .endsWith(QStringLiteral("1,00 240,00 240,00")));
        for (const QString &l : r) EXPECT_LE(l.size(), largura) << l.toStdString();
        // The figures above name the value that went wrong; the comparison with the whole text
        // also covers layout, order and lines not listed there.
        EXPECT_TRUE(IgualAoArquivo(r, QString::fromLatin1(arquivo)));
    }
}

TEST_F(RelatorioCaixaTest, OpenShiftRunsToTheClock)
{
    // A shift with neither a closing operator nor a closing time is an open one.
    Db().Exec(QStringLiteral("UPDATE entrada_operadores SET idOprFechamento = NULL, dtHrSaida = NULL"));
    // An open shift has no end of its own, so the report stops at the current time. The clock is
    // fixed to keep the figures independent of when the test runs.
    Clock::SetFixed(As(16));
    const QStringList r = Relatorios().ImprimirCaixa(1, tiMiniImpressora);
    // Guards the fixed indexes up to 6 below.
    ASSERT_GE(r.size(), 7);
    // The title has 27 characters, and 48 - 27 = 21 leaves 10 blanks in front after rounding down.
    EXPECT_EQ(r[1], QStringLiteral("          MOVIMENTAÇÃO DO CAIXA ATUAL"));
    EXPECT_EQ(r[3], QStringLiteral("Caixa: 1 - Caixa 1"));
    EXPECT_EQ(r[4], QStringLiteral("Data Abertura:   10/05/2024 08:00:00"));
    EXPECT_EQ(r[5], QStringLiteral("Operador Abertura:   7 - maria"));
    // No line for a closing operator follows: the header ends right after the opening one.
    EXPECT_EQ(r[6], QString());
    // The withdrawal of 17:00 and the count of 18:00 are later than the clock.
    ConferirFiguras(r, {{"Recebimentos.:", "01 Dinheiro", "340,00 340,00"},
                        {"", "Total sangrias:", "R$ 0,00"},
                        {"TOTAIS", "Dinheiro:", "R$ 360,00"},
                        {"TOTAIS", "TOTAL GERAL:", "R$ 440,00"}});
    // Nothing has been counted yet, so there is no difference to print. Cash differs from the
    // closed shift's 245,00 by the same two events: 245 + 120 - 5 = 360.
    EXPECT_FALSE(r.join(QLatin1Char('\n')).contains(QStringLiteral("Diferença")));
}

TEST_F(RelatorioCaixaTest, OperatorLinesAndMissingRows)
{
    // With one operator for opening and closing, the header has a single "Operador:" line, so the
    // blank line comes at index 7.
    Db().Exec(QStringLiteral("UPDATE entrada_operadores SET idOprFechamento = 7"));
    QStringList r = Relatorios().ImprimirCaixa(1, tiA4);
    EXPECT_EQ(r[6], QStringLiteral("Operador: 7 - maria"));
    EXPECT_EQ(r[7], QString());

    // A register's or an operator's row gone leaves its label empty; the figures stay.
    Db().Exec(QStringLiteral("UPDATE entrada_operadores SET idOprFechamento = 8"));
    Db().Exec(QStringLiteral("DELETE FROM caixas WHERE idCaixa = 1"));
    Db().Exec(QStringLiteral("DELETE FROM acesso_operadores WHERE idOperador = 8"));
    r = Relatorios().ImprimirCaixa(1, tiMiniImpressora);
    EXPECT_EQ(r[3], QStringLiteral("Caixa: "));
    EXPECT_EQ(r[6], QStringLiteral("Operador Abertura:   7 - maria"));
    // Operator 8 differs from the opening operator 7, so both lines are printed, and the closing
    // label is there even though the name cannot be found.
    EXPECT_EQ(r[7], QStringLiteral("Operador Fechamento: "));
    ConferirFiguras(r, {{"TOTAIS", "TOTAL GERAL:", "R$ 325,00"}});

    // An unknown shift is an error rather than an empty report, and the message starts with the
    // method that was called.
    EXPECT_EQ(ErroDe([this] { Relatorios().ImprimirCaixa(99, tiMiniImpressora); }),
              QStringLiteral("TControleCaixa.ImprimirCaixa: O turno de caixa \"99\" não existe."));
    EXPECT_EQ(ErroDe([this] { Relatorios().ImprimirCaixaFinanceiro(99, tiA4); }),
              QStringLiteral("TControleCaixa.ImprimirCaixaFinanceiro: O turno de caixa \"99\" não existe."));
}

TEST_F(RelatorioCaixaTest, FinancialReportListsTheDocuments)
{
    for (const auto &[tipo, largura] : {std::pair{tiMiniImpressora, 48}, std::pair{tiA4, 70}}) {
        SCOPED_TRACE(largura);
        const QStringList r = Relatorios().ImprimirCaixaFinanceiro(1, tipo);
        // "(sem linha)" is the expected text where no such line may exist. The sales add up by
        // payment type: 150 + 300 + 0 = 450.
        ConferirFiguras(r, {{"CANCELAMENTOS", "00000003-v", "Dinheiro Carla Dias Maria 40,00"},
                            {"", "Total cancelados:", "R$ 40,00"},
                            // The list leaves out the return with status "E".
                            {"DEVOLUCOES", "1  -", "1v Dinheiro Ana Souza 20,00"},
                            {"DEVOLUCOES", "2  -", "(sem linha)"},
                            {"", "Total devoluções:", "R$ 20,00"},
                            {"REC. DISPENSADO", "Carla Dias", "João 10,00"},
                            {"", "Total recebimentos dispensados:", "R$ 10,00"},
                            {"VENDAS Dinheiro", "1-v", "Ana Souza 150,00"},
                            {"", "Total Dinheiro:", "R$ 150,00"},
                            {"", "Total Cartão de Crédito:", "R$ 300,00"},
                            {"", "Total Cartão de Débito:", "R$ 0,00"},
                            {"", "TOTAL DAS VENDAS:", "R$ 450,00"},
                            {"RECEBIMENTOS", "22 Carla Dias", "João 15:30 190,00D"},
                            {"RECEBIMENTOS", "Total Dinheiro:", "R$ 190,00"},
                            {"", "Total RECEBIMENTOS:", "R$ 190,00"}});
        // The sale paid in three instalments shows each of them.
        EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const QString &l) { return l.startsWith(QStringLiteral("2-v ")); }), 3);
        // A payment type without sales still prints its block.
        const int debito = int(r.indexOf(AEsquerda(QStringLiteral("VENDAS Cartão de Débito"), largura)));
        // The heading is padded to the full width, and indexOf needs that exact line. A missing
        // heading gives -1, which stops the test before the indexes below are used.
        ASSERT_GT(debito, 0);
        // An empty block keeps its frame: heading, rule, column titles, rule.
        EXPECT_EQ(r[debito + 1], QString(largura, QLatin1Char('-')));
        EXPECT_TRUE(r[debito + 2].startsWith(QStringLiteral("Numero   Cliente")));
        EXPECT_EQ(r[debito + 3], QString(largura, QLatin1Char('-')));
        // The report closes with a line holding one blank, not with an empty one.
        EXPECT_EQ(r.last(), QStringLiteral(" "));
        for (const QString &l : r) EXPECT_LE(l.size(), largura) << l.toStdString();
    }
}

TEST_F(RelatorioCaixaTest, SectionsFollowWidthEditionAndSettings)
{
    using S = QStringList;
    // "Cancelados(...)" and "CANCELAMENTOS" are two different sections: the restaurant edition
    // prints the second in place of the first.
    const QString canc = QStringLiteral("Cancelados(Meramente informativo):"), vend = QStringLiteral("Vendedores.:"),
                  com = QStringLiteral("Comissão Vendedores.:"), taxa = QStringLiteral("Taxa Entregadores.:"),
                  prod = QStringLiteral("PRODUTOS VENDIDOS"), serv = QStringLiteral("SERVIÇOS VENDIDOS"),
                  enc = QStringLiteral("ENCERRANTES NO FECHAMENTO"), porVend = QStringLiteral("VALORES POR VENDEDOR"),
                  porFren = QStringLiteral("VALORES POR FRENTISTA"), estoque = QStringLiteral("LISTA DE PRODUTOS"),
                  transf = QStringLiteral("TRANSFERENCIAS"), cancItens = QStringLiteral("CANCELAMENTOS");
    // The group comes first here, while Config takes it last, so the loops below pass the members
    // in a different order.
    struct TConfig {
        const char *grupo, *chave, *valor;
    };
    // Each row gives the complete list of sections in order, so an extra or misplaced one fails
    // too. Width and settings act together: ExibirDadosFrentista "N" removes the attendants'
    // section at 48 but not at 70, and the restaurant's stock list appears at 48 only.
    const struct {
        const char *nome;
        TTipoImpressao tipo;
        TSistemaOrigem edicao;
        std::vector<TConfig> configs;
        QStringList secoes;
    } casos[] = {
        {"48, every edition", tiMiniImpressora, soTodos, {}, S{canc, porVend}},
        {"70 adds the sellers", tiA4, soTodos, {}, S{canc, vend, porVend}},
        {"products on", tiMiniImpressora, soTodos, {{"Vendas", "ExibirProdutosVendidosCaixa", "S"}}, S{canc, prod, porVend}},
        {"restaurant", tiMiniImpressora, soNuvoCHEF, {}, S{transf, cancItens, com, taxa, serv, porVend}},
        {"restaurant with its stock at 48", tiMiniImpressora, soNuvoCHEF, {{"NCHF", "InformarEstoque", "S"}},
         S{transf, cancItens, com, taxa, serv, porVend, estoque}},
        {"restaurant with its stock at 70", tiA4, soNuvoCHEF, {{"NCHF", "InformarEstoque", "S"}},
         S{transf, cancItens, vend, com, taxa, serv, porVend}},
        {"fuel station", tiMiniImpressora, soNuvoPosto, {}, S{canc, porFren}},
        {"fuel station without attendants at 48", tiMiniImpressora, soNuvoPosto, {{"POSTO", "ExibirDadosFrentista", "N"}}, S{canc}},
        {"fuel station without attendants at 70", tiA4, soNuvoPosto, {{"POSTO", "ExibirDadosFrentista", "N"}},
         S{canc, vend, enc, porFren}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const TConfig &k : c.configs)
            Config(QString::fromLatin1(k.chave), QString::fromLatin1(k.valor), QString::fromLatin1(k.grupo));
        // Set in every case, so the edition of the previous case never carries over.
        Relatorios().SetEdicao(c.edicao);
        EXPECT_EQ(Secoes(Relatorios().ImprimirCaixa(1, c.tipo)), c.secoes);
        // The cases share one database, so each blanks its settings again. Otherwise
        // ExibirProdutosVendidosCaixa from the third case would add PRODUTOS VENDIDOS to the
        // restaurant's lists.
        for (const TConfig &k : c.configs) Config(QString::fromLatin1(k.chave), QString(), QString::fromLatin1(k.grupo));
    }
}

TEST_F(RelatorioCaixaTest, RestaurantSections)
{
    // Needed for LISTA DE PRODUTOS, which the restaurant edition leaves out by default. The report
    // below is made at 48 because the list is not printed at 70.
    Config(QStringLiteral("InformarEstoque"), QStringLiteral("S"), QStringLiteral("NCHF"));
    // The posting object writes commission rows without a status: they count.
    Db().Exec(QStringLiteral("UPDATE comissoes SET status = NULL WHERE idComissao = 2"));
    Relatorios().SetEdicao(soNuvoCHEF);
    const QStringList r = Relatorios().ImprimirCaixa(1, tiMiniImpressora);
    // Sale 1's Feijão came from tab 7 to table 12; sale 3 was cancelled.
    ConferirFiguras(r, {{"TRANSFERENCIAS", "O C 7", "D M 12 Feijão 1kg R$ 20,00"},
                        {"", "Total transferências:", "R$ 20,00"},
                        {"CANCELAMENTOS", "C 7", "Pedro Feijão 1kg R$ 40,00"},
                        {"", "Total cancelados:", "R$ 40,00"},
                        {"Comissão Vendedores.:", "00030", "Pedro Alves 7,50"},
                        {"Comissão Vendedores.:", "00031", "Rita Gomes 15,00"},
                        {"", "Total comissão por vendedor:", "R$ 22,50"},
                        {"Taxa Entregadores.:", "00032", "Zé Entregas 5,00"},
                        {"", "Total taxa por entregador:", "R$ 5,00"},
                        // Sold through a movement and through a service document: one line.
                        {"SERVIÇOS VENDIDOS", "2001 - Instalação", "3,00 40,00 120,00"},
                        {"", "Total de Serviços:", "R$ 120,00"},
                        {"LISTA DE PRODUTOS", "1002 - Feijão 1kg", "120,50"},
                        {"LISTA DE PRODUTOS", "1003", "(sem linha)"}});
    EXPECT_EQ(Figuras(r, QString(), QStringLiteral("TOTAL GERAL:")), QStringLiteral("R$ 325,00"));  // transfers change no total

    // Items belong to their own seller with NCHF/TipoComissao 1 or 2.
    Db().Exec(QStringLiteral("UPDATE itens_vendas SET idVendedor = 30 WHERE idVenda = 2"));
    // Printed at 70 because the "Vendedores.:" section is missing at 48. Without the setting the
    // sale's own seller counts, so 31 keeps the 300,00.
    EXPECT_EQ(Trecho(Relatorios().ImprimirCaixa(1, tiA4), QStringLiteral("Vendedores.:")),
              (QStringList{QStringLiteral("00030 Pedro Alves 150,00"), QStringLiteral("00031 Rita Gomes 300,00")}));
    Config(QStringLiteral("TipoComissao"), QStringLiteral("2"), QStringLiteral("NCHF"));
    // Now the items decide: seller 30 gets 150 + 300 = 450, and seller 31, left without items,
    // disappears from the list.
    EXPECT_EQ(Trecho(Relatorios().ImprimirCaixa(1, tiA4), QStringLiteral("Vendedores.:")),
              QStringList{QStringLiteral("00030 Pedro Alves 450,00")});
}

TEST_F(RelatorioCaixaTest, FuelStationSellersAndMeters)
{
    Relatorios().SetEdicao(soNuvoPosto);
    // The meter section needs this width as well. Its last column is the closing reading less the
    // opening one: 1.250,500 - 1.000,000 = 250,500 for pump 1 and 540,000 - 532,125 = 7,875 for
    // pump 2.
    QStringList r = Relatorios().ImprimirCaixa(1, tiA4);
    // A fuelling without an attendant belongs to the sale's seller.
    ConferirFiguras(r, {{"Vendedores.:", "00030", "Pedro Alves 150,00"},
                        {"Vendedores.:", "00032", "Zé Entregas 300,00"},
                        {"ENCERRANTES NO FECHAMENTO", "1", "1.000,000 1.250,500 250,500"},
                        {"ENCERRANTES NO FECHAMENTO", "2", "532,125 540,000 7,875"}});
    // Searched as the exact centred line; the check below also stops the test at -1, before the
    // title is used as an index.
    const int titulo = int(r.indexOf(Centrado(QStringLiteral("ENCERRANTES NO FECHAMENTO"), 70)));
    ASSERT_GT(titulo, 0);
    // The first column takes 31 characters and the three titles with their gaps 39, together the
    // full 70.
    EXPECT_EQ(r[titulo + 2], AEsquerda(QStringLiteral("BICO"), 31) + QStringLiteral("E. INICIAL        E. FINAL        QTDE."));
    EXPECT_EQ(r[titulo + 4].size(), 70);

    // The list waits for the close's readings of the first pump.
    Db().Exec(QStringLiteral("UPDATE encerrantes SET encerranteFinal = 0 WHERE idBico = 1"));
    r = Relatorios().ImprimirCaixa(1, tiA4);
    // One missing reading hides the whole section, even though pump 2 still has its own.
    EXPECT_FALSE(Secoes(r).contains(QStringLiteral("ENCERRANTES NO FECHAMENTO")));
}

TEST_F(RelatorioCaixaTest, SalesWithoutASellerShareOneHeading)
{
    // Seller 0 and no seller at all are the same "Nenhum": sale 4 has none, sale 5 seller 0.
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, status, idVendedor, razaoSocial) VALUES (5, 'F', 0, 'Balcão')"));
    // The report reaches the sale through this chain: account 9 names movement 105 as its origin,
    // and the movement names sale 5. The sale row alone would bring no amount.
    Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, tpNota, stMov, dtEmissao, hrEmissao) "
                             "VALUES (105, 5, 'NFCe', 'E', '2024-05-10', '12:30:00')"));
    // A paid account on register 1, dated within the shift, so its 60,00 in cash counts for the
    // report.
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idCaixa, dtLancamento, valor, "
                             "codTipoPgLanc) VALUES (9, 'MOV', 105, 'C', 'P', 1, '2024-05-10 12:30:00', 60, '01')"));
    const QStringList r = Relatorios().ImprimirCaixa(1, tiMiniImpressora);
    const int titulo = int(r.indexOf(Centrado(QStringLiteral("VALORES POR VENDEDOR"), 48)));
    ASSERT_GT(titulo, 0);
    // Skips the title and the line after it, then takes four lines: the heading, sale 5's cash,
    // sale 4's debit card and the next seller. A payment line is 4 + 33 + 11 = 48 wide. The next
    // seller directly after the two payments shows that both sales share the block.
    EXPECT_EQ(r.mid(titulo + 2, 4),
              (QStringList{QStringLiteral("Nenhum"), QStringLiteral("    ") + AEsquerda(QStringLiteral("[01] Dinheiro"), 33) + ADireita(QStringLiteral("60,00"), 11),
                           QStringLiteral("    ") + AEsquerda(QStringLiteral("[04] Cartão de Débito"), 33) + ADireita(QStringLiteral("80,00"), 11),
                           QStringLiteral("[30] Pedro Alves")}));
    // Looks through the whole report, so a second "Nenhum" block further down would fail too.
    EXPECT_EQ(r.count(QStringLiteral("Nenhum")), 1);
}

TEST_F(RelatorioCaixaTest, AReturnsValueIsRoundedOnce)
{
    // 1,5 x 6,6633 = 9,99495: rounded once it is 9,99; through four places first (9,9950) it
    // would show 10,00.
    Db().Exec(QStringLiteral("INSERT INTO troca (idMovOrigem, dhTroca, qtde, valUn, status) "
                             "VALUES (101, '2024-05-10 16:50:00', 1.5, 6.6633, 'A')"));
    // The new row has status "A" and is listed as the second return. The total adds the rounded
    // values: 20,00 + 9,99 = 29,99.
    const QStringList r = Relatorios().ImprimirCaixaFinanceiro(1, tiMiniImpressora);
    ConferirFiguras(r, {{"DEVOLUCOES", "2  -", "1v Dinheiro Ana Souza 9,99"}, {"", "Total devoluções:", "R$ 29,99"}});
}
