// The vouchers and the closing and financial reports on the receipt printer.
#include "finance/LinhasRelatorio.h"
#include "finance/tests/RelatorioFixture.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "printers/MiniImpressoraFactory.h"

#include <QFile>

namespace {

// The font of a printed line: 'T' the title (centred, expanded, bold), 'S' a section (centred,
// bold), 'B' bold, ' ' plain; '?' anything else.
char Fonte(const TLinhaGravada &l)
{
    // The checks run in this order on purpose: any of the four unexpected attributes wins over
    // bold and alignment, and a line that is not bold has to be left-aligned at normal density to
    // count as plain.
    const TFonteMiniImpressora &f = l.Fonte;
    if (f.Italico || f.Sublinhado || f.DuplaAltura || f.FonteElite) return '?';
    if (!f.Negrito) return f.Alinhamento == TAlinhamento::AEsquerda && f.Densidade == TDensidade::Normal ? ' ' : '?';
    // A bold centred line is 'T' only when expanded; any other density gives 'S'. Bold that is
    // neither centred nor plain left-aligned ends as '?'.
    if (f.Alinhamento == TAlinhamento::Centralizado) return f.Densidade == TDensidade::Expandido ? 'T' : 'S';
    return f.Alinhamento == TAlinhamento::AEsquerda && f.Densidade == TDensidade::Normal ? 'B' : '?';
}

// The lines printed in one font.
QStringList NaFonte(const QList<TLinhaGravada> &linhas, char fonte)
{
    // Keeps the order of printing. Texts are trimmed, so the padding of a centred title does not
    // show, while the spaces between a label and its amount stay and are compared. A blank line
    // becomes an empty string and still counts.
    QStringList textos;
    for (const TLinhaGravada &l : linhas)
        if (Fonte(l) == fonte) textos << l.Texto.trimmed();
    return textos;
}

QString Rule() { return QString(48, QLatin1Char('#')); }

// A printer that runs out of paper on the closing report.
class TImpressoraSemPapel : public TMiniImpressoraTeste {
public:
    using TMiniImpressoraTeste::TMiniImpressoraTeste;
    // Throws before the base class prints, so a refused closing report does not reach the
    // recording; a text without that title, such as a withdrawal voucher, goes through as usual.
    bool Imprimir(bool LimparBuffer) override
    {
        if (Texto().contains(QStringLiteral("FECHAMENTO DO CAIXA"))) throw Exception(QStringLiteral("Impressora sem papel."));
        return TMiniImpressoraTeste::Imprimir(LimparBuffer);
    }
};

}  // namespace

using ImpressaoCaixaTest = RelatorioCaixaTest;

// The last argument of AbrirCaixa asks for the voucher. No login is passed, so "maria" has to be
// looked up from operator id 7, and the date is the fixture's fixed time, 18:00 on 10/05/2024.
TEST_F(ImpressaoCaixaTest, OpeningVoucherOfTheShiftJustOpened)
{
    Modelo(4);
    ASSERT_TRUE(Relatorios().AbrirCaixa(1, 7, true));
    ASSERT_EQ(fGravacao->Impressoes.size(), 1);
    EXPECT_EQ(fGravacao->Modelo, 4);
    EXPECT_EQ(Impresso(), (QStringList{Rule(), QStringLiteral("ABERTURA DE CAIXA"), Rule(), QStringLiteral("Caixa: 1 - Caixa 1"),
                                       QStringLiteral("Data Abertura: 10/05/2024 18:00:00"), QStringLiteral("Operador: 7 - maria"),
                                       QStringLiteral(" ")}));
    EXPECT_EQ(NaFonte(Linhas(), 'T'), QStringList{QStringLiteral("ABERTURA DE CAIXA")});
    // Seven lines less the title: two rules, three labels and the closing blank line, which
    // NaFonte returns as an empty string.
    EXPECT_EQ(NaFonte(Linhas(), ' ').size(), 6);
}

TEST_F(ImpressaoCaixaTest, TransferAndExpenseVouchers)
{
    Modelo(4);
    const Currency valor = *Currency::parse(QStringLiteral("1234.5"), QLatin1Char('.'));
    Relatorios().ImprimirSuprimentoSangria(ssSangria, TDateTime::fromQDateTime(As(17)), valor, 1, 3, 7, QStringLiteral("maria"),
                                           QStringLiteral("Dinheiro"));
    Relatorios().ImprimirSuprimentoSangria(ssSuprimento, TDateTime::fromQDateTime(As(17)), valor, 3, 9, 7,
                                           QStringLiteral("maria"), QStringLiteral("Dinheiro"));
    Relatorios().ImprimirDespesa(QStringLiteral("Material de limpeza"), TDateTime::fromQDateTime(As(12)), valor, 1, 8,
                                 QStringLiteral("joao"), QStringLiteral("Dinheiro"));
    ASSERT_EQ(fGravacao->Impressoes.size(), 3);
    const auto textos = [this](int i) {
        QStringList t;
        for (const TLinhaGravada &l : fGravacao->Impressoes[i]) t << l.Texto;
        return t;
    };
    const QStringList valorFinal = {QStringLiteral(" "), QStringLiteral("VALOR"), QStringLiteral("R$ 1.234,50"), QStringLiteral(" "),
                                    QStringLiteral(" ")};
    EXPECT_EQ(textos(0), (QStringList{Rule(), QStringLiteral("SANGRIA"), Rule(), QStringLiteral("Caixa Origem:  1 - Caixa 1"),
                                      QStringLiteral("Caixa Destino: 3 - Cofre"), QStringLiteral("Data: 10/05/2024 17:00:00"),
                                      QStringLiteral("Operador: 7 - maria"), QStringLiteral("Tipo: Dinheiro")} +
                          valorFinal));
    // An unknown register leaves its label empty.
    EXPECT_EQ(textos(1).mid(1, 4), (QStringList{QStringLiteral("SUPRIMENTO"), Rule(), QStringLiteral("Caixa Origem:  3 - Cofre"),
                                                QStringLiteral("Caixa Destino: ")}));
    EXPECT_EQ(textos(2), (QStringList{Rule(), QStringLiteral("DESPESA"), Rule(), QStringLiteral("Caixa Origem:  1 - Caixa 1"),
                                      QStringLiteral("Data: 10/05/2024 12:00:00"), QStringLiteral("Operador: 8 - joao"),
                                      QStringLiteral("Tipo: Dinheiro"), QStringLiteral(" "),
                                      QStringLiteral("Descrição: Material de limpeza")} +
                          valorFinal));
    // Turns each voucher into one letter per line. The ending " TT  " stands for the five closing
    // lines in valorFinal, so VALOR and the amount are printed as titles; with the voucher's own
    // title at index 1 that makes exactly three 'T'.
    for (int i = 0; i < 3; ++i) {
        QString fontes;
        for (const TLinhaGravada &l : fGravacao->Impressoes[i]) fontes += QLatin1Char(Fonte(l));
        EXPECT_TRUE(fontes.endsWith(QStringLiteral(" TT  "))) << fontes.toStdString();
        EXPECT_EQ(fontes.count(QLatin1Char('T')), 3);
        EXPECT_EQ(fontes[1], QLatin1Char('T'));
    }
}

// The label takes 11 of the 48 columns, which leaves 37 for the first line; the rest goes on with
// the full 48. So 37 characters stay on one line, 38 put a single one on the second, and 85 (37 +
// 48) fill two lines.
TEST_F(ImpressaoCaixaTest, ExpenseDescriptionWrapsAfterItsFirst37Characters)
{
    Modelo(4);
    // The first 37 characters are a to z and 11 accented letters, which take two bytes each in
    // UTF-8, so a cut that counted bytes would fall in the wrong place. The 38th is '0'.
    const QString letras = QStringLiteral("abcdefghijklmnopqrstuvwxyzçãõáéíóúâêô0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString longa = (letras + letras).left(85);
    const struct {
        int tamanho;
        QStringList linhas;
    } casos[] = {
        {0, {QStringLiteral("Descrição: ")}},
        {37, {QStringLiteral("Descrição: ") + longa.left(37)}},
        {38, {QStringLiteral("Descrição: ") + longa.left(37), longa.mid(37, 1)}},
        {85, {QStringLiteral("Descrição: ") + longa.left(37), longa.mid(37, 48)}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tamanho);
        fGravacao->Impressoes.clear();
        Relatorios().ImprimirDespesa(longa.left(c.tamanho), TDateTime::fromQDateTime(As(12)), Currency::fromInt(30), 1, 7,
                                     QStringLiteral("maria"), QStringLiteral("Dinheiro"));
        const QStringList impresso = Impresso();
        const int descricao = int(impresso.indexOf(c.linhas.first()));
        // Index 8 follows from the fixed head of the voucher: rule, title, rule, register, date,
        // operator, type and a blank line.
        ASSERT_EQ(descricao, 8);
        // Two lines more than the description are compared, so an extra wrapped line, such as an
        // empty one after exactly 37 or 85 characters, would push the blank and VALOR down and
        // fail.
        EXPECT_EQ(impresso.mid(descricao, c.linhas.size() + 2), c.linhas + QStringList({QStringLiteral(" "), QStringLiteral("VALOR")}));
        // An empty description still prints its label with the trailing space, 11 characters; 37
        // or more fill the line to 48.
        EXPECT_EQ(impresso[8].size(), c.tamanho == 0 ? 11 : 11 + std::min(c.tamanho, 37));
    }
}

// A label gets what its caption leaves of 48 columns, and the cut applies to id and name together:
// "Operador: " takes 10, so 38 remain, of which "7 - " uses 4 and the login 34, while "1234 - "
// uses 7 and leaves 31.
TEST_F(ImpressaoCaixaTest, LabelsAreCutToTheirRoom)
{
    Modelo(4);
    const QString nome = QString(41, QLatin1Char('C'));  // "1 - " + 41: a 45-character label
    const QString login = QString(40, QLatin1Char('m'));
    Db().Exec(QStringLiteral("UPDATE caixas SET descricao = '%1' WHERE idCaixa = 1").arg(nome));
    // Makes room for the 40-character login, so that the cut seen below is the voucher's and not
    // the column's.
    Db().Exec(QStringLiteral("ALTER TABLE acesso_operadores MODIFY login VARCHAR(60)"));
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET login = '%1' WHERE idOperador IN (7, 8)").arg(login));
    const QString caixa = QStringLiteral("1 - ") + nome;

    ASSERT_TRUE(Relatorios().AbrirCaixa(1, 7, true));
    // The id 1234 and the login are printed as passed in, here and on the transfer, whereas the
    // opening and closing forms take operators 7 and 8 from the rows updated above.
    Relatorios().ImprimirDespesa(QString(), TDateTime::fromQDateTime(As(12)), Currency(), 1, 1234, login, QStringLiteral("Dinheiro"));
    Relatorios().ImprimirSuprimentoSangria(ssSuprimento, TDateTime::fromQDateTime(As(12)), Currency(), 3, 1, 1234, login,
                                           QString(70, QLatin1Char('t')));
    Relatorios().ImprimirFechamento(0, 1);
    ASSERT_EQ(fGravacao->Impressoes.size(), 4);
    QStringList linhas;
    for (const auto &impressao : fGravacao->Impressoes)
        for (const TLinhaGravada &l : impressao) linhas << l.Texto;
    const struct {
        const char *onde;
        QString linha;
    } casos[] = {
        {"opening: register in 41", QStringLiteral("Caixa: ") + caixa.left(41)},
        {"opening: operator in 38", QStringLiteral("Operador: 7 - ") + login.left(34)},
        {"expense: register in 33", QStringLiteral("Caixa Origem:  ") + caixa.left(33)},
        {"expense: operator in 38", QStringLiteral("Operador: 1234 - ") + login.left(31)},
        {"transfer: destination in 33", QStringLiteral("Caixa Destino: ") + caixa.left(33)},
        {"transfer: type in 42", QStringLiteral("Tipo: ") + QString(42, QLatin1Char('t'))},
        {"closing: opener in 27", QStringLiteral("Operador Abertura:   7 - ") + login.left(23)},
        {"closing: closer in 27", QStringLiteral("Operador Fechamento: 8 - ") + login.left(23)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.onde);
        EXPECT_TRUE(linhas.contains(c.linha));
        // Guards the table itself: an expected line that did not fill the 48 columns would not
        // prove where the cut falls.
        EXPECT_EQ(c.linha.size(), 48);
    }
}

TEST_F(ImpressaoCaixaTest, WithoutAReceiptPrinterNothingPrintsButTheQueriesRun)
{
    const auto imprimirTudo = [this] {
        Relatorios().ImprimirAbertura(1);
        Relatorios().ImprimirDespesa(QStringLiteral("x"), TDateTime::fromQDateTime(As(12)), Currency(), 1, 7, QStringLiteral("maria"),
                                     QString());
        Relatorios().ImprimirSuprimentoSangria(ssSangria, TDateTime::fromQDateTime(As(12)), Currency(), 1, 3, 7,
                                               QStringLiteral("maria"), QString());
        Relatorios().ImprimirFechamento(1, 0);
        Relatorios().ImprimirFechamentoFinanceiro(0, 1);
    };
    EXPECT_EQ(ErroDe(imprimirTudo), QStringLiteral("(sem erro)"));
    EXPECT_TRUE(fGravacao->Impressoes.isEmpty());
    EXPECT_EQ(fGravacao->Modelo, -1);  // the factory was never asked

    // A controller nobody told where the printers' settings are has no receipt printer either.
    Modelo(4);
    TCaixaEdicao semConfig(Conexao());
    semConfig.ImprimirAbertura(1);
    semConfig.ImprimirFechamento(1, 0);
    EXPECT_TRUE(fGravacao->Impressoes.isEmpty());
    EXPECT_EQ(fGravacao->Modelo, -1);

    EXPECT_TRUE(ErroDe([this] { Relatorios().ImprimirFechamento(0, 99); }).endsWith(QStringLiteral("não existe.")));
    Conexao().Rollback();  // the reads hold the table until their unit ends
    // With the table out of the way the register's name cannot be looked up, so the expense
    // voucher fails although its description, operator and amount are all passed in.
    Db().Exec(QStringLiteral("RENAME TABLE caixas TO caixas_fora"));
    EXPECT_NE(ErroDe([this] {
                  Relatorios().ImprimirDespesa(QStringLiteral("x"), TDateTime::fromQDateTime(As(12)), Currency(), 1, 7,
                                               QStringLiteral("maria"), QString());
              }),
              QStringLiteral("(sem erro)"));
    // Ends whatever unit the failed call left open, so that the rename back does not wait on it.
    Conexao().Rollback();
    Db().Exec(QStringLiteral("RENAME TABLE caixas_fora TO caixas"));
}

TEST_F(ImpressaoCaixaTest, ClosingReportLinesAndFonts)
{
    Modelo(4);
    // Register 1 with shift 0 means the register's latest shift.
    Relatorios().ImprimirFechamento(1, 0);
    ASSERT_EQ(fGravacao->Impressoes.size(), 1);
    EXPECT_TRUE(IgualAoArquivo(Impresso(), QStringLiteral("Fechamento48.txt")));
    EXPECT_EQ(NaFonte(Linhas(), 'T'), QStringList{QStringLiteral("FECHAMENTO DO CAIXA")});
    EXPECT_EQ(NaFonte(Linhas(), 'S'),
              (QStringList{QStringLiteral("SUPRIMENTOS"), QStringLiteral("SANGRIAS"), QStringLiteral("DESPESAS")}));
    // Bold exactly on the sales, receipts and credit totals, the per-type totals and the grand total.
    EXPECT_EQ(NaFonte(Linhas(), 'B'),
              (QStringList{QStringLiteral("Total vendas:     R$ 530,00"), QStringLiteral("Total recebimentos:     R$ 425,00"),
                           QStringLiteral("Total baixa de crédito:      R$ 25,00"), QStringLiteral("Dinheiro:     R$ 245,00"),
                           QStringLiteral("Cartão de Crédito:       R$ 0,00"), QStringLiteral("Cartão de Débito:      R$ 80,00"),
                           QStringLiteral("TOTAL GERAL:     R$ 325,00")}));
    // Each line has to fall in one of the four known fonts. The bold grand total above is the sum
    // of the three per-type totals: 245 + 0 + 80 = 325.
    EXPECT_TRUE(NaFonte(Linhas(), '?').isEmpty());
}

// Prints the same shift for each edition, with a setting where the case names one. Only the
// section titles are compared, as an ordered list, so a section that is extra, absent or out of
// place fails.
TEST_F(ImpressaoCaixaTest, ClosingReportOfEachEdition)
{
    Modelo(4);
    const struct {
        const char *nome;
        TSistemaOrigem edicao;
        const char *grupo, *chave, *valor;
        QStringList titulos;
    } casos[] = {
        {"every edition", soTodos, "", "", "", {QStringLiteral("VALORES POR OPERADOR DO CAIXA")}},
        {"restaurant with its stock", soNuvoCHEF, "NCHF", "InformarEstoque", "S",
         {QStringLiteral("TRANSFERENCIAS"), QStringLiteral("CANCELAMENTOS"), QStringLiteral("SERVIÇOS VENDIDOS"),
          QStringLiteral("LISTA DE PRODUTOS"), QStringLiteral("VALORES POR OPERADOR DO CAIXA")}},
        {"restaurant without cancellations", soNuvoCHEF, "NCHF", "InformarCancelamentos", "N",
         {QStringLiteral("SERVIÇOS VENDIDOS"), QStringLiteral("VALORES POR OPERADOR DO CAIXA")}},
        {"fuel station", soNuvoPosto, "", "", "", {QStringLiteral("ENCERRANTES NO FECHAMENTO"), QStringLiteral("VALORES POR FRENTISTA")}},
        {"fuel station without attendants", soNuvoPosto, "POSTO", "ExibirDadosFrentista", "N",
         {QStringLiteral("ENCERRANTES NO FECHAMENTO")}},
    };
    const QStringList todos = {QStringLiteral("TRANSFERENCIAS"), QStringLiteral("CANCELAMENTOS"),
                               QStringLiteral("SERVIÇOS VENDIDOS"), QStringLiteral("LISTA DE PRODUTOS"),
                               QStringLiteral("ENCERRANTES NO FECHAMENTO"), QStringLiteral("VALORES POR FRENTISTA"),
                               QStringLiteral("VALORES POR OPERADOR DO CAIXA")};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.grupo) Config(QString::fromLatin1(c.chave), QString::fromLatin1(c.valor), QString::fromLatin1(c.grupo));
        Relatorios().SetEdicao(c.edicao);
        fGravacao->Impressoes.clear();
        Relatorios().ImprimirFechamento(1, 0);
        const QStringList impresso = Impresso();
        QStringList titulos;
        for (const QString &l : impresso)
            if (todos.contains(l.trimmed())) titulos << l.trimmed();
        EXPECT_EQ(titulos, c.titulos);
        // The restaurant edition has its own cancellation section, or none.
        EXPECT_EQ(impresso.filter(QStringLiteral("Cancelados(Meramente informativo):")).size(), c.edicao == soNuvoCHEF ? 0 : 1);
        // Clears the setting before the next case. Left in place, InformarEstoque = S would still
        // print LISTA DE PRODUTOS in the following restaurant case, which expects no such section.
        if (*c.grupo) Config(QString::fromLatin1(c.chave), QString(), QString::fromLatin1(c.grupo));
    }

    // The closing report shows the meters even when the first pump's final reading is 0, and
    // each figure ends under the last letter of its heading.
    Db().Exec(QStringLiteral("UPDATE encerrantes SET encerranteFinal = 0 WHERE idBico = 1"));
    // Pump 1 now starts at 1.000,000 and ends at 0, so its quantity is negative, -1.000,000; pump
    // 2 gives 540,000 - 532,125 = 7,875.
    Relatorios().SetEdicao(soNuvoPosto);
    fGravacao->Impressoes.clear();
    Relatorios().ImprimirFechamento(1, 0);
    const QStringList impresso = Impresso();
    const int titulo = int(impresso.indexOf(Centrado(QStringLiteral("ENCERRANTES NO FECHAMENTO"), 48)));
    // indexOf gives -1 when the section is absent; stopping here keeps the offsets below from
    // reading unrelated lines. The headings are two lines under the title and the pumps start four
    // under it.
    ASSERT_GT(titulo, 0);
    const QString cabecalho = impresso[titulo + 2];
    EXPECT_EQ(cabecalho, QStringLiteral("BICO     E. INICIAL        E. FINAL        QTDE."));
    EXPECT_EQ(impresso.mid(titulo + 4, 2), (QStringList{QStringLiteral("   1      1.000,000           0,000   -1.000,000"),
                                                       QStringLiteral("   2        532,125         540,000        7,875")}));
    for (const QString &fim : {QStringLiteral("BICO"), QStringLiteral("INICIAL"), QStringLiteral("FINAL"), QStringLiteral("QTDE.")}) {
        // Column of the heading's last character, counted from 0: INICIAL ends in column 18 and
        // FINAL in 34, where pump 2's line has the last digit of 532,125 and of 540,000.
        const int coluna = int(cabecalho.indexOf(fim)) + int(fim.size()) - 1;
        EXPECT_TRUE(impresso[titulo + 5][coluna].isDigit()) << fim.toStdString();
        // QTDE. ends in column 47, the last one, so there is no next character to read; the
        // comparison with 48 has to come first.
        EXPECT_TRUE(coluna + 1 == 48 || impresso[titulo + 5][coluna + 1] == QLatin1Char(' ')) << fim.toStdString();
    }
}

TEST_F(ImpressaoCaixaTest, FinancialReportPrintsEveryReturn)
{
    Modelo(4);
    Relatorios().ImprimirFechamentoFinanceiro(5, 1);
    ASSERT_EQ(fGravacao->Impressoes.size(), 1);
    const QStringList impresso = Impresso();
    EXPECT_TRUE(NaFonte(Linhas(), ' ').size() == impresso.size());
    EXPECT_EQ(Figuras(impresso, QStringLiteral("DEVOLUCOES"), QStringLiteral("2  -")), QStringLiteral("1v Dinheiro Ana Souza 15,00"));
    EXPECT_EQ(Figuras(impresso, QString(), QStringLiteral("Total devoluções:")), QStringLiteral("R$ 35,00"));
    // Apart from the returns, the printed form is the list at 48 columns.
    QStringList lista = Relatorios().ImprimirCaixaFinanceiro(1, tiMiniImpressora);
    QStringList semDevolucoes = impresso;
    // Takes out the return's line and the returns total. From the list only the total is taken
    // out, so a line starting "2  -" there would make the comparison fail: that return is on the
    // printed form but not in the list.
    semDevolucoes.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("2  -")) || l.contains(QStringLiteral("devoluções")); });
    lista.removeIf([](const QString &l) { return l.contains(QStringLiteral("devoluções")); });
    EXPECT_EQ(semDevolucoes, lista);
}

TEST_F(ImpressaoCaixaTest, ClosingAShiftPrintsTheShiftItClosed)
{
    Modelo(4);
    ASSERT_TRUE(Relatorios().AbrirCaixa(1, 7, false));  // shift 2, at 18:00
    Clock::SetFixed(As(19));
    ASSERT_TRUE(Relatorios().FecharCaixa(1, 8, true, false));
    ASSERT_EQ(fGravacao->Impressoes.size(), 1);
    // The four lines after rule, title, rule and register. The opening time of 18:00 shows that
    // this is shift 2, as shift 1 opened at 08:00.
    EXPECT_EQ(Impresso().mid(4, 4), (QStringList{QStringLiteral("Data Abertura:   10/05/2024 18:00:00"),
                                                 QStringLiteral("Data Fechamento: 10/05/2024 19:00:00"),
                                                 QStringLiteral("Operador Abertura:   7 - maria"),
                                                 QStringLiteral("Operador Fechamento: 8 - joao")}));

    // A shift id alone picks that shift; with a register too, the register's latest shift wins.
    const auto abertura = [this](qint32 caixa, qint32 turno) {
        fGravacao->Impressoes.clear();
        Relatorios().ImprimirFechamento(caixa, turno);
        return Impresso().value(4);
    };
    EXPECT_EQ(abertura(0, 1), QStringLiteral("Data Abertura:   10/05/2024 08:00:00"));
    EXPECT_EQ(abertura(1, 1), QStringLiteral("Data Abertura:   10/05/2024 18:00:00"));
}

// The closing report is printed after the commit, so a failing printer can only lead to a message:
// FecharCaixa still returns true and the shift stays closed.
TEST_F(ImpressaoCaixaTest, APrinterErrorAfterTheCloseIsShownAndTheCloseStays)
{
    Clock::SetFixed(As(18, 1));
    ASSERT_TRUE(Relatorios().AbrirCaixa(1, 7, false));  // shift 2
    Livro(1, "C", "100", QStringLiteral("1.1"), QStringLiteral("01"), As(18, 30), QStringLiteral("Venda 9"));
    Clock::SetFixed(As(19));
    // The shift took in 100 and 99 are counted, so closing posts a shortage of 1 with the given
    // reason and a withdrawal of the 99; both are looked for in the cash book below.
    fContagem[QStringLiteral("01")] = {Currency::fromInt(99), QStringLiteral("faltou troco")};
    Modelo(4);
    // From here on the factory makes the printer without paper, which shares the test's recording:
    // the withdrawal voucher gets through and the closing report is refused.
    TMiniImpressoraFactory::SetConstrutorTeste([this](int, const QString &, const QString &) {
        return std::make_unique<TImpressoraSemPapel>(fGravacao);
    });
    fDialogos.QueueAnswer(mrOk);  // "Por favor, realize a sangria para executar o fechamento."
    // Answers are used up in the order they are queued, and the printer's failure is therefore
    // message 1 below, after the withdrawal request at 0.
    fDialogos.QueueAnswer(mrOk);  // the printer's failure
    ASSERT_TRUE(Relatorios().FecharCaixa(1, 8, true, true));
    EXPECT_EQ(Mensagens().value(1), QStringLiteral("O caixa foi fechado, mas a impressão não foi concluída:\rImpressora sem papel."));
    // A close still waiting in an open transaction would look right to its own connection; this
    // check and the queries through Db() show that it was committed.
    EXPECT_FALSE(Conexao().InTransaction());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idEntradaOperador = 2 AND dtHrSaida IS NULL")), 0);
    // The count and the withdrawal were committed with the close, the withdrawal's voucher printed after it.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT(tipo, ' ', valor, ' ', historico) FROM livro_caixa WHERE codContasCaixa = '2.4'")),
              QStringLiteral("D 1.0000 Batimento Caixa: FALTOU TROCO"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT SUM(valor) FROM livro_caixa WHERE codContasCaixa = '2.1' AND dtLancamento = '2024-05-10 19:00:00'")),
              QStringLiteral("99.0000"));
    ASSERT_EQ(fGravacao->Impressoes.size(), 1);
    EXPECT_EQ(fGravacao->Impressoes[0].value(1).Texto, QStringLiteral("SANGRIA"));
}

// In the expected bytes the literal is split after \x87 because the letters "ada" are hex digits
// too and would be read as part of the escape.
TEST_F(ImpressaoCaixaTest, EscPosPrinterOnAFilePortGetsTheCodePageAndTheTitleCommands)
{
    // Ends the recording so that the factory builds the real printer, and the test sees the bytes
    // sent to the port, here a file in the fixture's folder.
    PararGravacaoMiniImpressora();
    const QString porta = Pasta() + QStringLiteral("/cupom.prn");
    Modelo(4, porta);
    Relatorios().ImprimirDespesa(QStringLiteral("Limpeza da calçada"), TDateTime::fromQDateTime(As(12)), Currency::fromInt(30), 1, 7,
                                 QStringLiteral("maria"), QStringLiteral("Dinheiro"));
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Expanded, bold and centred around the title, plain and left-aligned again after it.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("1d21101b45011b6101") + "DESPESA" + QByteArray::fromHex("1b45001d21000a")))
        << bytes.toHex(' ').toStdString();
    // ESC/POS applies a change of alignment at the start of a line. The return to the left is
    // therefore looked for right before the rule's characters, after the title's line feed.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("1b6100") + "############"));
    // CP850: ç is 0x87 and ã 0xC6.
    EXPECT_TRUE(bytes.contains("Descri\x87\xC6o: Limpeza da cal\x87" "ada\n"));
    EXPECT_TRUE(bytes.contains("R$ 30,00"));
}

TEST_F(ImpressaoCaixaTest, PreviewShowsTheLatestShiftAt48Columns)
{
    ASSERT_TRUE(Relatorios().AbrirCaixa(1, 7, false));  // shift 2, open
    Clock::SetFixed(As(19));
    Relatorios().ExibirPrevia(1);
    ASSERT_EQ(fPrevias.size(), 1);
    // No printer model was set in this test, so the preview does not depend on a receipt printer.
    // It has the same lines ImprimirCaixa gives for shift 2, the register's latest.
    EXPECT_EQ(fPrevias[0], Relatorios().ImprimirCaixa(2, tiMiniImpressora));
    EXPECT_EQ(fPrevias[0].value(1).trimmed(), QStringLiteral("MOVIMENTAÇÃO DO CAIXA ATUAL"));
    EXPECT_EQ(fPrevias[0].value(0).size(), 48);

    // A register without shifts shows its message and no preview.
    fDialogos.QueueAnswer(mrOk);
    Relatorios().ExibirPrevia(2);
    EXPECT_EQ(fPrevias.size(), 1);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O Caixa \"\" está fechado, por favor execute a abertura do caixa.")});
}
