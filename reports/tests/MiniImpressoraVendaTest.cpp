/*
 * Checks the receipt that TDocumentoVenda lays out for a 48-column mini printer, and the list of
 * receivables that a finalised order prints on it. Most tests go through Imprimir, which lays the
 * document out on a recording printer, sends it and turns each recorded line into text with a mark
 * for its font. Cabecalho, Corpo, Totais and Fecho hold the expected parts in the order they are
 * printed. One test prints to a file through TEpsonPos and compares the commands in the bytes, and
 * the last one reads receivables from a test database.
 */
#include "VendaTeste.h"

#include "platform/os/Pause.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressoraTeste.h"
#include "printers/PosPrinter.h"
#include "reports/DocumentoVenda.h"
#include "test_support/TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {
QString Total(const char *rotulo, const char *valor)
{
    // The label ends at column 31 and the value at column 48: "=SUBTOTAL:" gets 21 blanks before
    // it and "986,75" gets 11. strlen counts bytes, so both have to be plain ASCII and no longer
    // than 31 and 17.
    return B(31 - int(strlen(rotulo))) + QLatin1String(rotulo) + B(17 - int(strlen(valor))) + QLatin1String(valor);
}

// A recorded line as text; the fonts of the document after it: {T} title, {S} section, {M} message.
QString Texto(const TLinhaGravada &l)
{
    // An image is returned before its font is looked at, as the marks below apply to text.
    if (l.Tipo == TLinhaGravada::TTipo::Imagem) return QStringLiteral("<IMAGEM>");
    const TFonteMiniImpressora &f = l.Fonte;
    const bool centro = f.Alinhamento == TAlinhamento::Centralizado;
    // The three centred fonts get a mark, so that comparing plain strings also compares fonts.
    if (centro && f.Negrito && f.Densidade == TDensidade::Expandido) return l.Texto + QStringLiteral(" {T}");
    if (centro && f.Negrito && f.Densidade == TDensidade::Normal) return l.Texto + QStringLiteral(" {S}");
    if (centro && !f.Negrito && f.Densidade == TDensidade::Normal) return l.Texto + QStringLiteral(" {M}");
    // A font that is none of the three has to be the plain one. Another combination is reported
    // here, as it would otherwise return unmarked text that looks right.
    EXPECT_TRUE(!f.Negrito && f.Alinhamento == TAlinhamento::AEsquerda && f.Densidade == TDensidade::Normal) << l.Texto.toStdString();
    return l.Texto;
}

class MiniImpressoraVendaTest : public ::testing::Test {
protected:
    void SetUp() override { PrepararDocumentoTeste(fDoc, fVenda); }
    QStringList Imprimir(const QList<TParcelaImpressa> &parcelas = {}, Currency multa = {}, Currency juros = {})
    {
        // Each call has a recording and a printer of its own, so a test can print several times
        // and compare each print by itself.
        auto gravacao = std::make_shared<TGravacaoMiniImpressora>();
        TMiniImpressoraTeste impressora(gravacao);
        fDoc.MontarMiniImpressora(impressora, parcelas, multa, juros, QStringLiteral("Volte Sempre!!!"));
        // Laying out comes first and sending second; the recording is read only after both.
        impressora.Imprimir(false);
        QStringList linhas;
        // value(0) gives an empty list when nothing was printed, so the comparison fails instead
        // of reading past the end.
        for (const TLinhaGravada &l : gravacao->Impressoes.value(0)) linhas << Texto(l);
        return linhas;
    }

    TVendaTeste fVenda;
    TDocumentoVenda fDoc{EmpresaTeste()};
};

// Five lines, which puts the title at index 5.
const QStringList Cabecalho{
    "<IMAGEM>",
    "Casa Nuvora Materiais Ltda",
    "CNPJ: 11222333000181" + B(12) + "FONE: 1133224455",
    " ",
    R('#', 48),
};

QStringList Corpo()
{
    // Everything between the title and the totals, closed by a line with one blank. The item
    // figures are those of the dot-matrix layouts, 10 x 32,90 - 9,87 = 319,13 for the first, but
    // the fields differ: the order number has 9 digits, and both telephones stand in one line.
    return {
        R('#', 48),
        "VENDA: 000000123  Dt. Venda: 15/03/2024 10:20:30",
        "Situa: Aberto     Dt. Impre: 16/03/2024 08:00:05",
        "Não é Válido como cupom fiscal",
        " ",
        "VENDEDOR: Carlos Vendedor",
        "PLANO:    02-30/60/90",
        " ",
        "CLIENTE: Construtora Horizonte Ltda",
        "CPF:     04.252.011/0001-10",
        "FONES:   19988887777 / 1933224455",
        "RUA:     Rua do Ouvidor, 50, Centro, Sala 3,",
        B(9) + "Campinas - SP",
        " ",
        "ITENS {S}",
        "ITEM PRODUTO",
        "        QTDE   VAL.UN    ACRE.   DESC.  SUBTOTAL",
        R('=', 48),
        // What each line's total carries: its share of the sale's discount, the unit value with
        // the add-on.
        "0001 Cimento CP-II 50kg",
        "       10,00   32,900     0,00    9,87    319,13",
        "0002 Piso cerâmico 60x60",
        "       12,50   45,900     0,00    3,75    570,00",
        "0004 Argamassa AC-III 20kg",
        "        3,00   28,000     1,00    0,00     85,00",
        R('-', 48),
        "QTDE ITENS: 003",
        "OBS: *Orçamento sujeito a reajuste de preços*",
        " Piso cerâmico 60x60 - 5 X 2,5 X 1",
        "",
        "Entregar pela manhã",
        " ",
    };
}

// The signs in the labels show the sum: 986,75 + 25,00 + 1,00 - 13,62 + 12,34 = 1011,47. The
// payments reach the same figure, 125,00 + 3 x 295,49 = 1011,47.
QStringList Totais()
{
    // The figures make the total, and so do the entry with the freight and the instalments.
    return {Total("=SUBTOTAL:", "986,75"), Total("FRETE:", "CIF 25,00"), " ", Total("+ACRESCIMO:", "1,00"),
            Total("-DESCONTO:", "13,62"), Total("+JUROS:", "12,34"), " ", Total("ENTRADA+FRETE:", "125,00"),
            Total("PARCELAMENTO:", "03 X 295,49"), Total("=TOTAL:", "1011,47"), " "};
}

QStringList Fecho()
{
    // The date is that of the sale, the 15th, and not that of the print, the 16th. It takes 20
    // columns with its blank, which leaves 28 for the signature line, and the name under it ends
    // at column 48.
    return {"15 DE MARÇO DE 2024 " + R('_', 28), B(22) + "Construtora Horizonte Ltda", " ", R('#', 48),
            "Não é Valido como cupom fiscal", "Volte Sempre!!! {M}", " "};
}
}  // namespace

TEST_F(MiniImpressoraVendaTest, OpenOrderLinesWithTheirFonts)
{
    const QStringList linhas = Imprimir();
    // The whole print is compared at once, so an extra, missing or moved line between the parts
    // fails as well.
    EXPECT_EQ(linhas, Cabecalho + QStringList{"ORÇAMENTO DE VENDA {T}"} + Corpo() + Totais() + Fecho()) << linhas.join('\n').toStdString();
    for (const QString &l : linhas) EXPECT_LE(l.size(), 48) << l.toStdString();
}

TEST_F(MiniImpressoraVendaTest, DeliveryReceiptSignsInsteadOfTotals)
{
    fDoc.TipoRelatorio = trComprovanteEntrega;
    // Too long for the 35 columns of the signature line, so the name has to break there.
    fVenda.Cliente.Razaosocial = QStringLiteral("Construtora Horizonte Engenharia e Incorporações Ltda");
    const QStringList linhas = Imprimir();
    const QStringList assinatura{
        " ",
        "  Declaro para os devidos fins, ter recebido os",
        "    itens acima citados em perfeito estado e",
        "            conforme foi solicitado.",
        " ",
        " ",
        B(13) + R('_', 35),
        B(26) + "Entregador",
        " ",
        " ",
        " ",
        B(13) + R('_', 35),
        // Broken at a blank, the first line centred, the rest under it (not only its last ten).
        B(13) + "Construtora Horizonte Engenharia e",
        B(13) + "Incorporações Ltda",
        " ",
        " ",
    };
    EXPECT_EQ(linhas.mid(0, 6), Cabecalho + QStringList{"COMPROVANTE DE ENTREGA {T}"});
    // The 2 steps over the observation's last line and the blank one that closes the body. Since
    // mid runs to the end, neither the totals nor the lines of Fecho may follow the signatures.
    EXPECT_EQ(linhas.mid(linhas.indexOf("Entregar pela manhã") + 2), assinatura) << linhas.join('\n').toStdString();
}

TEST_F(MiniImpressoraVendaTest, FinalisedOrderListsItsInstalmentsWithTheLateFeeNotice)
{
    fVenda.Venda.Status = svFinalizada;
    // Each description is 35 characters wide and the amount is set to the right in the other 13.
    // The second amount is above a thousand to show the separator, 1.303,82, which the total of
    // Totais doesn't have.
    const QList<TParcelaImpressa> parcelas{{"01/03 15/04/24 15/04/24    DINHEIRO", C("295,49")},
                                          {"02/03 15/05/24               BOLETO", C("1303,82")}};
    // One rate above zero is enough to print the notice, and it then states both, the other as
    // 0,00.
    struct Caso {
        const char *regra, *multa, *juros;
        bool aviso;
    };
    for (const Caso &c : {Caso{"no fine nor interest: no notice", "0", "0", false},
                          Caso{"a fine alone", "2", "0", true},
                          Caso{"interest alone", "0", "0,33", true}}) {
        SCOPED_TRACE(c.regra);
        const QStringList linhas = Imprimir(parcelas, C(c.multa), C(c.juros));
        EXPECT_EQ(linhas[5], "PEDIDO {T}");
        // With the notice in it, the first line, up to "2,00%", is exactly 48 characters, so the
        // break comes right after the fine.
        QStringList esperado{"PARCELAS {S}", "PAR.  VENCIME.    BAIXA                    VALOR", R('=', 48),
                             "01/03 15/04/24 15/04/24    DINHEIRO       295,49", "02/03 15/05/24               BOLETO     1.303,82",
                             R('-', 48)};
        // The notice is longer than the paper: it goes on in the next line, broken at a blank.
        if (c.aviso)
            esperado << QStringLiteral("O não pagamento no prazo acarreta multa de %1%").arg(c.multa == QLatin1String("2") ? "2,00" : "0,00")
                     << QStringLiteral("e juros ao dia de %1%.").arg(c.juros == QLatin1String("0,33") ? "0,33" : "0,00");
        const int inicio = int(linhas.indexOf("PARCELAS {S}"));
        ASSERT_GT(inicio, 0);
        EXPECT_EQ(linhas.mid(inicio, int(esperado.size())), esperado);
        // The closing lines follow at once: a finalised order shows its receivables in the place
        // of the totals.
        EXPECT_EQ(linhas.mid(inicio + int(esperado.size())), Fecho());
    }
    // No receivables: the heading and the rules alone.
    const QStringList vazio = Imprimir();
    // An empty list still prints the heading and both rules, with nothing between them.
    EXPECT_EQ(vazio.mid(vazio.indexOf("PARCELAS {S}"), 4),
              QStringList({"PARCELAS {S}", "PAR.  VENCIME.    BAIXA                    VALOR", R('=', 48), R('-', 48)}));
}

TEST_F(MiniImpressoraVendaTest, LongNamesGoOnUnderTheirLabel)
{
    // The label takes 10 columns and leaves 38: the name up to "Oliveira" has 35, and " Santos"
    // would make 42. The rest starts under the name and not under the label.
    fVenda.Vendedor.Razaosocial = QStringLiteral("Carlos Eduardo Vendedor de Oliveira Santos 12345");  // 48 characters
    fVenda.Cliente.Razaosocial = QStringLiteral("Construtora Horizonte Engenharia e Incorporações Ltda");
    // With one of the two telephones empty, the other is expected alone, without the slash between
    // them.
    fVenda.Cliente.Tel.clear();
    const QStringList linhas = Imprimir();
    EXPECT_EQ(linhas.mid(linhas.indexOf("Não é Válido como cupom fiscal") + 2, 2),
              QStringList({"VENDEDOR: Carlos Eduardo Vendedor de Oliveira", B(10) + "Santos 12345"}));
    const int cliente = int(linhas.indexOf(QRegularExpression("CLIENTE: .*")));
    EXPECT_EQ(linhas.mid(cliente, 4), QStringList({"CLIENTE: Construtora Horizonte Engenharia e", B(9) + "Incorporações Ltda",
                                                   "CPF:     04.252.011/0001-10", "FONES:   19988887777"}));
    // An order without a customer prints no customer block.
    fVenda.Venda.Cliente = nullptr;
    // The customer record still has its name; only the order's pointer to it is null. The pointer
    // decides whether the block is printed.
    EXPECT_FALSE(Imprimir().join('\n').contains("CLIENTE:"));
}

TEST_F(MiniImpressoraVendaTest, TheWholeCustomerNameStandsUnderTheSignature)
{
    // Beside the date when both fit: the line of underscores after the date, the name under it.
    const QString data = QStringLiteral("15 DE MARÇO DE 2024 ");
    struct Caso {
        const char *nome;
        QStringList fecho;
    };
    // The first name has exactly the 28 characters that fit beside the date. The second has 37 and
    // needs the full line. The third fills 48 with its first part, and its last 17 characters are
    // set to the right under it, after 31 blanks.
    const Caso casos[] = {
        {"Construtora Horizonte Sul SA", {data + R('_', 28), B(20) + "Construtora Horizonte Sul SA"}},
        // Too long for the room beside the date: the date alone, a full signature line, the name.
        {"Construtora Horizonte Engenharia Ltda", {data, R('_', 48), B(11) + "Construtora Horizonte Engenharia Ltda"}},
        {"Construtora Horizonte Engenharia e Incorporações Imobiliárias Ltda",
         {data, R('_', 48), "Construtora Horizonte Engenharia e Incorporações", B(31) + "Imobiliárias Ltda"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        fVenda.Cliente.Razaosocial = QString::fromUtf8(c.nome);
        const QStringList linhas = Imprimir();
        const int inicio = int(linhas.indexOf(QRegularExpression("^15 DE MARÇO DE 2024 .*")));
        ASSERT_GT(inicio, 0);
        // One line more than the closing is compared, and it has to be the blank one, which shows
        // that the name ends there and nothing of it is repeated.
        EXPECT_EQ(linhas.mid(inicio, int(c.fecho.size()) + 1), c.fecho + QStringList{" "});
        for (const QString &l : linhas) EXPECT_LE(l.size(), 48) << l.toStdString();
    }
}

TEST_F(MiniImpressoraVendaTest, InstalmentsPrintAsTheSaleListsThemTheLastWithItsRemainder)
{
    // Two equal amounts and a different last one: the equal ones are counted together, and the
    // other gets a line without a label. The total is not worked out from this list and stays the
    // same.
    fDoc.Parcelas = {C("295,49"), C("295,49"), C("295,50")};
    const QStringList linhas = Imprimir();
    const int inicio = int(linhas.indexOf(Total("ENTRADA+FRETE:", "125,00")));
    ASSERT_GT(inicio, 0);
    EXPECT_EQ(linhas.mid(inicio + 1, 3),
              QStringList({Total("PARCELAMENTO:", "02 X 295,49"), Total("", "01 X 295,50"), Total("=TOTAL:", "1011,47")}));
}

// The printer reads tags only where the layout put them: a register's text that spells every tag
// of the printer's language prints as those letters, and the receipt's commands are the ones it
// has with a plain name.
TEST_F(MiniImpressoraVendaTest, TextsFromTheRegistersPrintAsTextOnAnEscPosPrinter)
{
    // No tag here contains a blank, and the longest has 34 characters, so a break at a blank
    // within the name's field leaves each one whole for the search at the end.
    const QStringList tags{"<ae>", "</ae>", "<ce>", "</ce>", "<ad>", "</ad>", "<n>", "</n>", "<i>", "</i>", "<s>", "</s>", "<c>", "</c>",
                           "<e>", "</e>", "<a>", "</a>", "<FA>", "</FA>", "<logo>", "</logo>", "</corte_total>", "</corte_parcial>",
                           "<barra_mostrar>1</barra_mostrar>", "<barra_altura>80</barra_altura>", "<barra_largura>3</barra_largura>",
                           "<qrcode_tipo>2</qrcode_tipo>", "<qrcode_largura>8</qrcode_largura>", "<qrcode_error>0</qrcode_error>",
                           "<qrcode>x</qrcode>", "<ean13>7891234567895</ean13>", "<ean8>12345670</ean8>", "<upca>01234567890</upca>",
                           "<code93>A</code93>", "<code39>A</code39>", "<codabar>A1A</codabar>", "<msi>1</msi>", "<code11>1</code11>",
                           "<pdf>A</pdf>", "<code128>A</code128>", "<inter>12</inter>", "<std>12</std>", "<lt>"};
    // An empty hook takes the place of the pauses, so that printing to a file doesn't wait.
    Pause::SetHook([](int) {});
    // The hook outlives this test, so the guard puts the empty one back on whatever path the
    // function is left.
    const auto semPausas = qScopeGuard([] { Pause::SetHook({}); });
    QTemporaryDir pasta;
    // Puts the same name in the two places where register text is printed at length, the item and
    // the customer, and returns the bytes of the whole receipt.
    const auto imprimir = [&](const QString &nome) {
        fVenda.Venda.Itens[0]->Nome = nome;
        fVenda.Cliente.Razaosocial = nome;
        const QString porta = pasta.filePath(QStringLiteral("cupom.prn"));
        // Both prints use the same path; without this, bytes of the first could still be in the
        // file when the second is read.
        QFile::remove(porta);
        {
            // The block ends the printer's life before the file is opened for reading.
            TEpsonPos impressora(TConfigMiniImpressora{}, porta);
            fDoc.MontarMiniImpressora(impressora, {}, {}, {}, QStringLiteral("Volte Sempre!!!"));
            impressora.Imprimir(true);
        }
        QFile f(porta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // Each command by its introducer and code; no text carries an introducer (control characters are dropped).
    const auto comandos = [](const QByteArray &bytes) {
        // Counts pairs of bytes that start with ESC, FS or GS, keyed by their hexadecimal digits,
        // so GS V becomes "1d56". The loop stops one byte short of the end, since an introducer
        // there has no code after it.
        std::map<std::string, int> contagem;
        for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
            if (bytes[i] == '\x1B' || bytes[i] == '\x1C' || bytes[i] == '\x1D') ++contagem[bytes.mid(i, 2).toHex().toStdString()];
        return contagem;
    };
    const QByteArray simples = imprimir(QStringLiteral("Cabo"));
    const QByteArray etiquetas = imprimir(QStringLiteral("Cabo ") + tags.join(QLatin1Char(' ')));
    // The name with the tags takes more lines than "Cabo", and the counts must still agree:
    // neither a tag nor a wrapped line may add a command.
    EXPECT_EQ(comandos(etiquetas), comandos(simples));
    // GS V is the ESC/POS command that cuts the paper. If it were missing, the map would give 0
    // and the test would fail.
    EXPECT_EQ(comandos(simples)["1d56"], 1) << "the one cut, at the end";
    for (const QString &t : tags) EXPECT_TRUE(etiquetas.contains(t.toLatin1())) << t.toStdString() << " prints as text";
}

namespace {
class ParcelasVendaTest : public DbTest {};
}  // namespace

TEST_F(ParcelasVendaTest, PaidAndOpenReceivablesOfTheOrdersMovementByDueDate)
{
    Db().Exec("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao) VALUES (1, '01', 'Dinheiro'), (2, '15', 'Crediário da loja')");
    // Receivables hang on a movement and not on the order itself: order 123 is reached through
    // movement 70, and movement 71 belongs to order 124.
    Db().Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov) VALUES (70, 123, 'A'), (71, 124, 'A')");
    // Rows 1 to 3 are the wanted ones, entered out of order to show the sorting by due date. Each
    // row from 4 to 8 differs from them in one condition that keeps it out; for row 5 it is the
    // history text "Renegociada RST:3", as its status and type are those of an open receivable.
    Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, parcela, qtdeParcelas, historico, dtVencimento, valor,"
              " dtBaixa, valBaixa, codTipoPg) VALUES"
              " (1, 'MOV', 70, 'C', 'A', 2, 3, NULL, '2024-05-15', 303.83, NULL, 0, '15'),"
              " (2, 'MOV', 70, 'C', 'P', 1, 3, 'Entrada', '2024-04-15', 303.83, '2024-04-16 09:00:00', 310.10, '01'),"
              " (3, 'MOV', 70, 'C', 'A', 3, 3, '', '2024-06-15', 303.81, NULL, 0, '15'),"
              " (4, 'MOV', 70, 'C', 'C', 3, 3, '', '2024-06-15', 303.81, NULL, 0, '15'),"   // cancelled
              " (5, 'MOV', 70, 'C', 'A', 3, 3, 'Renegociada RST:3', '2024-07-15', 303.81, NULL, 0, '15'),"
              " (6, 'MOV', 70, 'D', 'A', 1, 1, '', '2024-04-15', 12.00, NULL, 0, '15'),"   // payable
              " (7, 'MOV', 71, 'C', 'A', 1, 1, '', '2024-04-01', 99.00, NULL, 0, '15'),"   // another order
              " (8, 'VEN', 70, 'C', 'A', 1, 1, '', '2024-04-01', 98.00, NULL, 0, '15')");  // another origin
    const QList<TParcelaImpressa> parcelas = TDocumentoVenda::ParcelasVenda(Conexao(), 123);
    QStringList linhas;
    for (const TParcelaImpressa &p : parcelas) {
        // The receipt sets the amount after this text, so its width has to be 35 whatever the row
        // holds. It is counted in characters, so the accented letter of "Crediário" is one.
        EXPECT_EQ(p.Descricao.size(), 35) << p.Descricao.toStdString();
        linhas << p.Descricao + '|' + p.Valor.toString();
    }
    // The paid row shows its payment date and the amount paid, 310,10, instead of the 303,83 due;
    // toString drops the last zero. Open rows leave the 8 columns of that date blank. The payment
    // type has 11 columns, set to the right, so "Crediário da loja" is cut to "Crediário d".
    EXPECT_EQ(linhas, QStringList({"01/03 15/04/24 16/04/24    Dinheiro|310,1", "02/03 15/05/24          Crediário d|303,83",
                                   "03/03 15/06/24          Crediário d|303,81"}));
    // An order with no movement gives an empty list, which the layout prints as a heading with its
    // rules.
    EXPECT_TRUE(TDocumentoVenda::ParcelasVenda(Conexao(), 999).isEmpty());
}
