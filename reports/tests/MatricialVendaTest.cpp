/*
 * Pins down, line by line, the raw text that TDocumentoVenda makes of a sales order for a
 * dot-matrix printer, on 80-column continuous forms and on a 48-column paper roll. The fixture
 * fills a sample order, a test may then change the order or the document, and MatricialContinuo or
 * MatricialBobina returns the whole print as one string. Linhas checks the line ends of that
 * string and cuts it into a list, which is compared with literal lines, so a single blank out of
 * place fails a test.
 */
#include "VendaTeste.h"

#include "reports/DocumentoVenda.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
// In the ESC/P language ESC G turns double-strike on and ESC H turns it off. The expected lines
// put G before a heading and H at the start of the line after it. Neither takes a column on paper.
const QString G = QStringLiteral("\x1bG");
const QString H = QStringLiteral("\x1bH");

class MatricialVendaTest : public ::testing::Test {
protected:
    void SetUp() override { PrepararDocumentoTeste(fDoc, fVenda); }
    // The text's lines: every line must end in exactly CR LF; form feeds stand on their own
    // between them and are kept as "<FF>".
    static QStringList Linhas(const QString &texto)
    {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, and this function has
        // to return a list.
        EXPECT_TRUE(texto.endsWith("\r\n") || texto.endsWith('\x0c'));
        QString t = texto;
        // The marker gets a line end of its own so that the split makes it an entry: "a", CR LF,
        // FF gives "a", "<FF>" and the empty piece after the last CR LF.
        t.replace('\x0c', "<FF>\r\n");
        QStringList linhas = t.split("\r\n");
        // The piece after the last line end has to be empty and is taken off, so that indexes and
        // comparisons see just the printed lines. Text left in it would be a line without its end.
        EXPECT_EQ(linhas.takeLast(), QString());
        // With the CR LF pairs gone, a CR or LF still inside a line stood alone and would move the
        // print position in the middle of the layout.
        for (const QString &l : linhas) EXPECT_FALSE(l.contains('\r') || l.contains('\n')) << l.toStdString();
        return linhas;
    }

    // Tests change fVenda after SetUp and expect the print to follow, so fDoc has to read this
    // same order when it prints. Declared first, fVenda is also destroyed last.
    TVendaTeste fVenda;
    TDocumentoVenda fDoc{EmpresaTeste()};
};

// The 80-column copy of the order of VendaTeste.h.
QStringList CopiaContinua()
{
    // Worked through: 10 x 32,90 - 9,87 = 319,13; 12,5 x 45,90 - 3,75 = 570,00; 3 x 28,00 + 1,00 =
    // 85,00. The subtotal is taken before surcharge and discount: 329,00 + 573,75 + 84,00 =
    // 986,75. The item numbers keep their gap (0001, 0002, 0004) while ITENS counts the three
    // lines printed. The pieces under OBS multiply out to the tile's quantity, 5 x 2,5 x 1 = 12,5.
    return {
        "Casa Nuvora Materiais Ltda",
        "CNPJ: 11222333000181" + B(44) + "FONE: 1133224455",
        G + B(22) + "O R Ç A M E N T O   D E   V E N D A" + B(22),
        H + "NUMERO: 0000000123" + B(31) + "DATA VENDA: 15/03/2024 10:20:30",
        H + "SITUAÇÃO: ABERTO" + B(4) + " " + B(28) + "DATA IMPRE: 16/03/2024 08:00:05",
        "VENDEDOR: 00010 - Carlos Vendedor",
        "PLANO:    00002 - 30/60/90",
        "CLIENTE:  00045 - Construtora Horizonte Ltda" + B(17) + "FONE:    1933224455",
        "CPF\\CNPJ: 04.252.011/0001-10 RG\\IE: 110042490114",
        " LOGRADOURO: Rua do Ouvidor; N: 50; BAIRRO: Centro; Campinas-SP",
        " ",
        G + B(35) + "I T E N S" + B(36),
        H + "Item  Unid  Produto" + B(61),
        // Each line reads quantity x price + surcharge - discount = total.
        H + B(22) + "Quantidade       Preço    Acresc.      Desc.         TOTAL",
        R('=', 80),
        "0001   UN  Cimento CP-II 50kg",
        B(22) + "    10,000      32,900       0,00       9,87        319,13",
        "0002   M2  Piso cerâmico 60x60",
        B(22) + "    12,500      45,900       0,00       3,75        570,00",
        "0004   SC  Argamassa AC-III 20kg",
        B(22) + "     3,000      28,000       1,00       0,00         85,00",
        R('-', 80),
        "ITENS:   3",
        "OBS: *Orçamento sujeito a reajuste de preços*",
        " Piso cerâmico 60x60 - 5 X 2,5 X 1",
        "",
        "Entregar pela manhã",
        // Subtotal, surcharge, discount, interest and freight make the total; the entry with
        // the freight and the instalments too.
        "        SUBTOTAL       ACRESCIMO        DESCONTO           JUROS           FRETE",
        "          986,75            1,00           13,62           12,34       CIF 25,00",
        "                   ENTRADA+FRETE                    PARCELAMENTO     TOTAL GERAL",
        "                          125,00                   03 X   295,49         1011,47",
        " ",
        " ",
        B(40) + R('_', 40),
        B(54) + "Construtora Horizonte Ltda",
    };
}

// Forty pairs of dash and blank fill the 80 columns; the empty lines keep the cut away from the
// text on both sides.
const QStringList CorteContinuo{"", QStringLiteral("- ").repeated(40), ""};
}  // namespace

TEST_F(MatricialVendaTest, ContinuousFormsGolden)
{
    const QStringList esperado = CopiaContinua() + CorteContinuo + QStringList{"<FF>"};
    const QStringList linhas = Linhas(fDoc.MatricialContinuo(1));
    EXPECT_EQ(linhas, esperado) << linhas.join('\n').toStdString();
    for (const QString &l : esperado) {
        // The escape command at the start of a line is removed before measuring, as it prints
        // nothing. The copy is needed because remove changes the string it is called on.
        const QString sem = QString(l).remove(QRegularExpression("^\x1b[GH]"));
        EXPECT_LE(sem.size(), 80) << l.toStdString();
    }
}

// One document prints all the cases in turn, and each copy is compared with the same lines.
// Anything gathered for one copy and kept for the next, such as the pieces under OBS, would show
// up as extra lines.
TEST_F(MatricialVendaTest, ContinuousCopiesShareSheetsAndGatherThePiecesOnce)
{
    const QStringList copia = CopiaContinua();
    struct Caso {
        int copias;
        QStringList esperado;
    };
    // Two copies share a sheet: the first of a pair is followed by the cut line, the second by the
    // form feed. An odd last copy keeps its cut line before the form feed, so 3 copies give two
    // sheets. Asking for 0 copies still prints one.
    for (const Caso &c : {Caso{0, copia + CorteContinuo + QStringList{"<FF>"}},
                          Caso{2, copia + CorteContinuo + copia + QStringList{"<FF>"}},
                          Caso{3, copia + CorteContinuo + copia + QStringList{"<FF>"} + copia + CorteContinuo + QStringList{"<FF>"}},
                          Caso{4, copia + CorteContinuo + copia + QStringList{"<FF>"} + copia + CorteContinuo + copia + QStringList{"<FF>"}}}) {
        SCOPED_TRACE(c.copias);
        EXPECT_EQ(Linhas(fDoc.MatricialContinuo(c.copias)), c.esperado);
    }
}

TEST_F(MatricialVendaTest, PaperRollGolden)
{
    // Starts after the printer's setup line, so the 48-column check below measures printed text
    // alone. The order is the one of CopiaContinua, with narrower fields: the number is padded to
    // 8 digits instead of 10, and the quantity has two decimals instead of three.
    const QStringList copia{
        "Casa Nuvora Materiais Ltda",
        "CNPJ: 11222333000181" + B(12) + "FONE: 1133224455",
        " ",
        R('*', 48),
        B(6) + "O R Ç A M E N T O   D E   V E N D A" + B(6),
        R('*', 48),
        " ",
        "NUMERO: 00000123 DATA VENDA: 15/03/2024 10:20:30",
        "SITU: ABERTO     DATA IMPRE: 16/03/2024 08:00:05",
        "VENDEDOR: 00010-Carlos Vendedor",
        "PLANO:    00002-30/60/90",
        "CLIENTE:  00045-Construtora Horizonte Ltda",
        "FONE:     1933224455",
        "CPF\\CNPJ: 04.252.011/0001-10",
        // Broken at the blank before the word that does not fit.
        "ENDERECO: Rua do Ouvidor, 50, Centro,",
        "Campinas-SP",
        " ",
        "* * * * * * * * * * I T E N S * * * * * * * * * ",
        "ITEM PRODUTO",
        "     QTDE   VAL. UN  ACRESC.  DESCON.   SUBTOTAL",
        R('=', 48),
        "0001 Cimento CP-II 50kg",
        "    10,00    32,900     0,00     9,87     319,13",
        "0002 Piso cerâmico 60x60",
        "    12,50    45,900     0,00     3,75     570,00",
        "0004 Argamassa AC-III 20kg",
        "     3,00    28,000     1,00     0,00      85,00",
        R('-', 48),
        "QTDE ITENS: 003",
        "OBS: ",
        "*Orçamento sujeito a reajuste de preços*",
        " Piso cerâmico 60x60 - 5 X 2,5 X 1",
        "",
        "Entregar pela manhã",
        // Subtotal, surcharge, discount, interest and freight make the total; the entry with the
        // freight and the instalments too.
        "                   SUBTOTAL:              986,75",
        "                   FRETE:              CIF 25,00",
        "                   ACRESCIMO:               1,00",
        "                   DESCONTO:               13,62",
        "                   JUROS:                  12,34",
        "                   ENTRADA+FRETE:         125,00",
        "                   PARCELAMENTO:     03 X 295,49",
        "                   TOTAL GERAL:          1011,47",
        " ",
        " ",
        B(13) + R('_', 35),
        B(17) + "Construtora Horizonte Ltda",
    };
    const QStringList inicio{"\x1bM\x0f"};
    // Twenty-four pairs of dash and blank make the 48 columns of the roll. A roll has no sheets,
    // so no form feed is expected anywhere.
    const QStringList corte{" ", " ", QStringLiteral("- ").repeated(24), " "};
    const QStringList fim{" ", " ", " ", " "};
    EXPECT_EQ(Linhas(fDoc.MatricialBobina(1)), inicio + copia + fim);
    // The setup is sent once, the cut stands only between copies, and the blank lines of the end
    // come once after the last copy.
    EXPECT_EQ(Linhas(fDoc.MatricialBobina(3)), inicio + copia + corte + copia + corte + copia + fim);
    for (const QString &l : copia) EXPECT_LE(l.size(), 48) << l.toStdString();
}

TEST_F(MatricialVendaTest, DeliveryReceiptSignsInsteadOfTotals)
{
    fDoc.TipoRelatorio = trComprovanteEntrega;
    const QStringList continuo = Linhas(fDoc.MatricialContinuo(1));
    EXPECT_EQ(continuo[2], G + B(18) + "C O M P R O V A N T E   D E   E N T R E G A" + B(18));
    // The declaration is exactly 80 characters long, and the two signature rules with their gap
    // are 38 + 4 + 38 = 80, so neither has a column to spare.
    const QStringList fimContinuo{"Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado", "",
                                  R('_', 38) + B(4) + R('_', 38), B(15) + "Entregador" + B(22) + "Construtora Horizonte Ltda"};
    // The last line of the observation is the anchor, because what follows it is where the receipt
    // differs from the order. Were it not found, indexOf would give -1 and the comparison would
    // start at the first line and fail.
    EXPECT_EQ(continuo.mid(continuo.indexOf("Entregar pela manhã") + 1, 4), fimContinuo);
    EXPECT_FALSE(continuo.join('\n').contains("TOTAL GERAL"));

    const QStringList bobina = Linhas(fDoc.MatricialBobina(1));
    const QStringList fimBobina{"",
                                "  Declaro para os devidos fins, ter recebido os",
                                "    itens acima citados em perfeito estado e",
                                "            conforme foi solicitado.",
                                "",
                                "",
                                B(13) + R('_', 35),
                                B(26) + "Entregador",
                                "",
                                "",
                                "",
                                B(13) + R('_', 35),
                                B(17) + "Construtora Horizonte Ltda",
                                " ",
                                " ",
                                " ",
                                " "};
    // Without a length, mid runs to the end of the print, so totals left anywhere after the
    // signatures would fail too.
    EXPECT_EQ(bobina.mid(bobina.indexOf("Entregar pela manhã") + 1), fimBobina);
}

TEST_F(MatricialVendaTest, BreaksInTheObservationAndInFieldsNeverBreakALine)
{
    // Holds the three kinds of break, a lone CR, a lone LF and the pair, and then a word longer
    // than a whole line.
    fVenda.Venda.Obs = QStringLiteral("um\rdois\ntrês\r\nquatro ") + R('x', 100);
    fVenda.Cliente.Razaosocial = QStringLiteral("Construtora\r\nHorizonte\nLtda com um nome bem mais longo que o campo");
    fVenda.Venda.Itens[0]->Nome = QStringLiteral("Cimento\rCP-II com um nome que não cabe numa linha da bobina de 48");
    const QStringList continuo = Linhas(fDoc.MatricialContinuo(1));
    // A QStringList is searched for an entry that the expression matches as a whole, hence the
    // ".*" for the rest of the line.
    const int obs = int(continuo.indexOf(QRegularExpression("OBS: .*")));
    ASSERT_GE(obs, 0);
    // The order's own text starts three lines below OBS, after the fixed remark, the pieces and an
    // empty line. It is cut at the column and not at a blank: 7 characters of "quatro " and 73 of
    // the word fill the 80, which leaves 27 for the next line.
    EXPECT_EQ(continuo.mid(obs + 3, 4), QStringList({"um", "dois", "três", "quatro " + R('x', 73)}));
    EXPECT_EQ(continuo[obs + 7], R('x', 27));
    // The customer broken at a blank within its 43 columns, the rest under it; its breaks made blanks.
    EXPECT_EQ(continuo.mid(7, 2), QStringList({"CLIENTE:  00045 - Construtora Horizonte Ltda com um nome bem FONE:    1933224455",
                                               B(18) + "mais longo que o campo"}));
    // The first item is at index 15 in the plain copy; the second line of the customer pushes it
    // to 16.
    EXPECT_EQ(continuo[16], "0001   UN  Cimento CP-II com um nome que não cabe numa linha da bobina de 48");

    const QStringList bobina = Linhas(fDoc.MatricialBobina(1));
    // Index 12 counts the setup line at 0. The label and code take 16 columns and leave 32 for the
    // name: "Construtora Horizonte Ltda com" has 30, and " um" would make 33.
    EXPECT_EQ(bobina.mid(12, 3), QStringList({"CLIENTE:  00045-Construtora Horizonte Ltda com", B(16) + "um nome bem mais longo que o",
                                              B(16) + "campo"}));
    const int item = int(bobina.indexOf(QRegularExpression("0001 .*")));
    // Five columns of number and 43 of name fill the 48 exactly, so the break falls on the blank
    // that follows.
    EXPECT_EQ(bobina.mid(item, 2), QStringList({"0001 Cimento CP-II com um nome que não cabe numa", "     linha da bobina de 48"}));
}

TEST_F(MatricialVendaTest, CancelledLinesAndAnEmptyStatusName)
{
    fVenda.Venda.Status = svTodos;
    const QStringList linhas = Linhas(fDoc.MatricialContinuo(1));
    // The status field is 10 columns wide, "ABERTO" and four blanks in the plain copy. With an
    // empty name it is all blanks, and the print date keeps its column.
    EXPECT_EQ(linhas[4], H + "SITUAÇÃO: " + B(10) + " " + B(28) + "DATA IMPRE: 16/03/2024 08:00:05");
    EXPECT_FALSE(linhas.join('\n').contains("Tomada"));
}

TEST_F(MatricialVendaTest, ControlCharactersOfTheTextsNeverReachThePrinter)
{
    // Form feed, reset, bold, bell and shift out in the names and the observation.
    fVenda.Cliente.Razaosocial = QStringLiteral("Construtora\x0cHorizonte\x1b@ Ltda");
    // The literal is split because E is a hexadecimal digit: written together, the escape would
    // take it in as part of the character's code.
    fVenda.Cliente.Logradouro = QStringLiteral("Rua do\x1b" "E Ouvidor");
    fVenda.Venda.Itens[0]->Nome = QStringLiteral("Cimento\x07 CP-II\x0e");
    fVenda.Venda.Obs = QStringLiteral("Entregar\x12 pela manhã\x7f");
    // Takes out the commands that the layout itself sends and the line ends, then spells each
    // control character left over as its code, 0x07 as \x07. An empty result means none came
    // through, and otherwise the failure names the ones that did.
    const auto comandos = [](QString texto, const QStringList &doLeiaute) {
        for (const QString &c : doLeiaute) texto.remove(c);
        texto.remove(QStringLiteral("\r\n"));
        QString sobra;
        for (QChar c : texto)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) sobra += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        return sobra;
    };
    const QString continuo = fDoc.MatricialContinuo(1);
    // Removing the form feed here removes it wherever it stands, so one that leaked from the name
    // would go unnoticed. The count on the next line is what catches it.
    EXPECT_EQ(comandos(continuo, {G, H, "\x0c"}), QString());
    EXPECT_EQ(continuo.count('\x0c'), 1);  // the sheet's own form feed, none of the name's
    // A control character is dropped with nothing in its place, so the two words close up, and the
    // "@" that followed the escape stays as a plain letter. Line breaks differ: they become
    // blanks.
    EXPECT_TRUE(continuo.contains("CLIENTE:  00045 - ConstrutoraHorizonte@ Ltda"));
    const QString bobina = fDoc.MatricialBobina(1);
    EXPECT_EQ(comandos(bobina, {"\x1bM\x0f"}), QString());
    EXPECT_TRUE(bobina.contains("0001 Cimento CP-II\r\n"));
    EXPECT_TRUE(bobina.contains("Entregar pela manhã\r\n"));
}

TEST_F(MatricialVendaTest, InstalmentsPrintAsTheSaleListsThemTheLastWithItsRemainder)
{
    // Only the list of instalments is replaced; the total still prints 1011,47, so the layout
    // takes the amounts from this list and doesn't work them out again.
    fDoc.Parcelas = {C("295,49"), C("295,49"), C("295,50")};
    const QStringList continuo = Linhas(fDoc.MatricialContinuo(1));
    const int totais = int(continuo.indexOf(QRegularExpression("^ +ENTRADA\\+FRETE +PARCELAMENTO.*")));
    ASSERT_GT(totais, 0);
    // Equal amounts in a row are printed as one count, 02 X 295,49, and a different one goes under
    // it in the same column, 51 here and 37 on the roll.
    EXPECT_EQ(continuo.mid(totais + 1, 2), QStringList({"                          125,00                   02 X   295,49         1011,47",
                                                        B(51) + "01 X   295,50"}));
    const QStringList bobina = Linhas(fDoc.MatricialBobina(1));
    const int parcelas = int(bobina.indexOf(QRegularExpression("^ +PARCELAMENTO:.*")));
    ASSERT_GT(parcelas, 0);
    EXPECT_EQ(bobina.mid(parcelas, 3), QStringList({"                   PARCELAMENTO:     02 X 295,49", B(37) + "01 X 295,50",
                                                    "                   TOTAL GERAL:          1011,47"}));
}

TEST_F(MatricialVendaTest, EachContinuousLineMultipliesOutWithItsSurcharge)
{
    struct Caso {
        const char *regra, *qtde, *valUn, *tipo, *acrescimo, *desconto, *linha;
    };
    // The third case tells cutting from rounding: 0,3333 x 9,99 = 3,329667 is cut to 3,32 and
    // gives 3,82 with the surcharge, where rounding would give 3,83.
    const Caso casos[] = {
        {"a spread surcharge", "4", "17,521", "", "4,20", "0", "4,000 17,521 4,20 0,00 74,28"},
        {"a price of four places prints them", "3", "17,5213", "", "0", "1", "3,000 17,5213 0,00 1,00 51,56"},
        {"a quantity of four places, cut to the cent", "0,3333", "9,99", "C", "0,5", "0", "0,3333 9,990 0,50 0,00 3,82"},
        {"both", "12,5", "45,9", "", "2,13", "3,75", "12,500 45,900 2,13 3,75 572,13"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The same item serves all the cases, and each case sets all five fields, so nothing is
        // carried over from the one before.
        TItemVendaDto &item = *fVenda.Venda.Itens[0];
        item.Qtde = C(c.qtde);
        item.ValUn = C(c.valUn);
        item.Tipo = QString::fromLatin1(c.tipo);
        item.VAcrRateio = C(c.acrescimo);
        item.VDesRateio = C(c.desconto);
        const QStringList linhas = Linhas(fDoc.MatricialContinuo(1));
        const int produto = int(linhas.indexOf("0001   UN  Cimento CP-II 50kg"));
        ASSERT_GT(produto, 0);
        // Splitting at blanks also shows that the columns stay apart: two numbers run together
        // would give fewer than five fields.
        const QStringList f = linhas[produto + 1].split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(f.join(' '), c.linha);
        ASSERT_EQ(f.size(), 5);
        // The quantity times the price as printed, cut or rounded once as the line is, then the
        // surcharge and the discount: the line's total.
        const Currency qtde = C(f[0].toLatin1().constData()), preco = C(f[1].toLatin1().constData());
        const qint64 produtoExato = qtde.raw() * preco.raw();  // ten-thousandths squared
        // Both factors count ten-thousandths, so the product counts hundred-millionths, and
        // dividing by 1000000 leaves cents. For the type "C" case 3333 x 99900 = 332966700 gives
        // 332; the half added for the other types would make it 333.
        const qint64 centavos = item.Tipo == "C" ? produtoExato / 1000000 : (produtoExato + 500000) / 1000000;
        // Cents times 100 are ten-thousandths again, the raw unit of Currency: 332 becomes 33200,
        // which is 3,32.
        EXPECT_EQ(Currency::fromRaw(centavos * 100) + C(f[2].toLatin1().constData()) - C(f[3].toLatin1().constData()), C(f[4].toLatin1().constData()));
    }
}
