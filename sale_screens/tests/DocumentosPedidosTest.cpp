#include "PdfTesting.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/tests/QtPrinters.h"
#include "foundation/Sessao.h"
#include "platform/print/ReportOutput.h"
#include "printers/MiniImpressoraTeste.h"
#include "reports/DocumentoVenda.h"
#include "sales/Venda.h"
#include "sales/tests/PedidosAleatorios.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>

// The seeded random orders of the sale object's property test, made with the sale object's own
// arithmetic, for a customer with a long name and a long address and with long product names,
// read back from every output of the order document: the A4 page's PDF, the 80- and 48-column
// texts and the receipt printer's lines. Every line fits its paper, broken at blanks, and on each
// output the figures make its total and what it asks the customer to pay (the entry with the
// freight, the instalments) makes the total too.
namespace {

const QString NomeLongo = QStringLiteral("Construtora e Incorporadora Horizonte Azul dos Campos Gerais Empreendimentos Ltda");
const QString ProdutoLongo = QStringLiteral("Porcelanato retificado acetinado cinza claro 120x120 primeira qualidade caixa");

// A figure of a document ("1.234,50", "1234,50", "R$ 1.234,50", "R$1.234,50") as a value.
Currency Valor(QString texto)
{
    texto.remove(QStringLiteral("R$")).remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    const std::optional<Currency> c = Currency::parse(texto, QLatin1Char(','));
    EXPECT_TRUE(c.has_value()) << texto.toStdString();
    return c.value_or(Currency());
}

// Every "NN X value" in the text, one value for each instalment.
std::vector<Currency> ListaParcelas(const QString &texto)
{
    static const QRegularExpression grupo(QStringLiteral("(\\d{2,3}) X +(?:R\\$ ?)?([\\d.]+,\\d{2})"));
    std::vector<Currency> parcelas;
    for (const QRegularExpressionMatch &m : grupo.globalMatch(texto)) parcelas.insert(parcelas.end(), m.captured(1).toInt(), Valor(m.captured(2)));
    return parcelas;
}

// Their sum.
Currency Parcelas(const QString &texto)
{
    Currency soma;
    for (const Currency &p : ListaParcelas(texto)) soma += p;
    return soma;
}

// The words of the whole line of a label that starts with it, after it.
QString Depois(const QStringList &linhas, const QString &rotulo)
{
    for (const QString &l : linhas)
        if (l.trimmed().startsWith(rotulo)) return l.trimmed().mid(rotulo.size()).trimmed();
    ADD_FAILURE() << "no line " << rotulo.toStdString();
    return QString();
}

// Each line fits, and no word of a long name or of the address was cut: each of their words
// stands whole on some line.
void ConferirLinhas(const QStringList &linhas, int largura, const char *saida)
{
    SCOPED_TRACE(saida);
    for (const QString &l : linhas) EXPECT_LE(l.size(), largura) << l.toStdString();
    const QString todas = linhas.join(QLatin1Char(' '));
    for (const QString &nome : {NomeLongo, ProdutoLongo})
        for (const QString &palavra : nome.split(QLatin1Char(' ')))
            EXPECT_TRUE(todas.contains(QRegularExpression(QStringLiteral("(^|[ ,;-])") + QRegularExpression::escape(palavra) +
                                                          QStringLiteral("($|[ ,;-])"))))
                << palavra.toStdString();
}

// The lines of a dot-matrix text without the printer's commands of the layout.
QStringList LinhasTexto(QString texto)
{
    texto.remove(QRegularExpression(QStringLiteral("\x1b[GHM]\x0f?"))).remove(QLatin1Char('\x0c'));
    return texto.split(QStringLiteral("\r\n"));
}

// The 80-column text's figures, each the sale's: every line's quantity times its price with its
// surcharge and discount is its total; the subtotal, surcharge, discount, interest and freight
// make the total, and so do the lines with the interest and the freight, and the entry with the
// instalments.
void ConferirContinuo(const QStringList &linhas, const TVendaDto &v, const std::vector<Currency> &parcelasVenda)
{
    SCOPED_TRACE("80 columns");
    const qsizetype itens = linhas.indexOf(QString(80, QLatin1Char('='))), fimItens = linhas.indexOf(QString(80, QLatin1Char('-')));
    ASSERT_GT(itens, 0);
    static const QRegularExpression figuras(QStringLiteral("^ +([\\d,]+) +([\\d,]+) +([\\d,]+) +([\\d,]+) +([\\d,]+)$"));
    Currency somaLinhas;
    std::vector<const TItemVendaDto *> ativas;
    for (const TItemVendaDto *i : v.Itens)
        if (i->Cancelado != QLatin1String("S")) ativas.push_back(i);
    size_t n = 0;
    for (qsizetype l = itens; l < fimItens; ++l) {
        const QRegularExpressionMatch m = figuras.match(linhas[l]);
        if (!m.hasMatch()) continue;
        ASSERT_LT(n, ativas.size());
        const TItemVendaDto &i = *ativas[n++];
        const Currency qtde = Valor(m.captured(1)), preco = Valor(m.captured(2)), total = Valor(m.captured(5));
        EXPECT_EQ(qtde, i.Qtde);
        EXPECT_EQ(preco, i.GetValUn(true));
        EXPECT_EQ(Valor(m.captured(3)), i.GetVAcrescimoTotal());
        EXPECT_EQ(Valor(m.captured(4)), i.GetVDescontoTotal());
        EXPECT_EQ(total, i.GetTotal(true));
        const qint64 subtotal = ArredondarPar(Wide(qtde.raw()) * preco.raw(), Wide(1000000));
        EXPECT_EQ(Currency::fromRaw(subtotal * 100) + Valor(m.captured(3)) - Valor(m.captured(4)), total) << linhas[l].toStdString();
        somaLinhas += total;
    }
    EXPECT_EQ(n, ativas.size());
    const qsizetype titulos = linhas.indexOf(QRegularExpression(QStringLiteral("^ +SUBTOTAL +ACRESCIMO +DESCONTO +JUROS +FRETE$")));
    const qsizetype entrada = linhas.indexOf(QRegularExpression(QStringLiteral("^ +ENTRADA(\\+FRETE)? +PARCELAMENTO +TOTAL GERAL$")));
    ASSERT_GT(titulos, 0);
    ASSERT_EQ(entrada, titulos + 2);
    QStringList t = linhas[titulos + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(t.size(), 6) << linhas[titulos + 1].toStdString();
    const Currency subtotal = Valor(t[0]), acrescimo = Valor(t[1]), desconto = Valor(t[2]), juros = Valor(t[3]), frete = Valor(t[5]);
    EXPECT_EQ(t[4], v.TipoFrete == 0 ? "FOB" : "CIF");
    const QStringList pagar = linhas[entrada + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(pagar.size(), 5) << linhas[entrada + 1].toStdString();
    const Currency total = Valor(pagar[4]);
    EXPECT_EQ(subtotal, v.GetSubTotal(true));
    EXPECT_EQ(acrescimo, v.GetVAcrescimoTotal());
    EXPECT_EQ(desconto, v.GetVDescontoTotal());
    EXPECT_EQ(juros, v.VJuros);
    EXPECT_EQ(frete, v.Frete);
    EXPECT_EQ(total, v.GetTotal(true, true, true));
    EXPECT_EQ(subtotal + acrescimo - desconto + juros + frete, total);
    EXPECT_EQ(somaLinhas + juros + frete, total) << "lines, interest, freight";
    EXPECT_EQ(Valor(pagar[0]), PagoNaEntrada(v));
    QString parcelas = pagar.mid(1, 3).join(QLatin1Char(' '));
    for (qsizetype l = entrada + 2; l < linhas.size() && linhas[l].trimmed().contains(QLatin1String(" X ")); ++l) parcelas += ' ' + linhas[l];
    const std::vector<Currency> lidas = ListaParcelas(parcelas);
    EXPECT_EQ(lidas, parcelasVenda) << parcelas.toStdString();
    if (v.QtdeParcelas == 0) return;  // without a plan the order asks for nothing but its total
    Currency soma;
    for (const Currency &p : lidas) soma += p;
    EXPECT_EQ(Valor(pagar[0]) + soma, total) << "entry with freight, instalments";
}

constexpr double Mm = 72 / 25.4;

// A page document read back from its PDF: its pages and words, each item row's subtotal,
// discount, surcharge and value (under the headings `colunaSubtotal`, "DESC.", "ACRÉS." and
// "VALOR" of its page, in the order the rows print), and the words under each heading of the
// footer, down to the next row of headings.
struct TPaginaLida {
    int Paginas = 0;
    std::vector<PdfWord> Palavras;
    std::vector<std::array<Currency, 4>> Linhas;
    std::map<QString, QString> Rodape;
};

TPaginaLida LerPagina(const QString &pdf, const char *colunaSubtotal, const QString &entrada)
{
    TPaginaLida lida;
    lida.Paginas = PdfPageCount(pdf);
    lida.Palavras = PdfWords(pdf);
    const std::vector<PdfWord> &w = lida.Palavras;
    const auto naLinha = [&w](const PdfWord &de, const PdfWord &coluna) -> const PdfWord * {
        for (const PdfWord &x : w)
            if (x.page == de.page && std::abs(x.yMin - de.yMin) < 1 && std::abs(x.xMax - coluna.xMax) < 1.5) return &x;
        return nullptr;
    };
    for (int p = 1; p <= lida.Paginas; ++p) {
        const PdfWord *valor = FindPdfWord(w, QStringLiteral("VALOR"), p);
        if (!valor) continue;  // a page of the footer alone
        const PdfWord *colunas[] = {FindPdfWord(w, QString::fromUtf8(colunaSubtotal), p), FindPdfWord(w, QStringLiteral("DESC."), p),
                                    FindPdfWord(w, QString::fromUtf8("ACRÉS."), p), valor};
        for (const PdfWord *c : colunas)
            if (!c) ADD_FAILURE() << "a column heading missing on page " << p;
        const PdfWord *vendedor = FindPdfWord(w, QStringLiteral("Vendedor:"), p);
        for (const PdfWord &v : w) {
            if (v.page != p || v.yMin <= valor->yMax || (vendedor && v.yMin >= vendedor->yMin) || std::abs(v.xMax - valor->xMax) > 1.5)
                continue;
            std::array<Currency, 4> linha;
            for (size_t c = 0; c < 4; ++c) {
                const PdfWord *figura = colunas[c] ? naLinha(v, *colunas[c]) : nullptr;
                if (!figura) ADD_FAILURE() << "a row without its figure under column " << c << " on page " << p;
                linha[c] = figura ? Valor(figura->text) : Currency();
            }
            lida.Linhas.push_back(linha);
        }
    }
    const auto sob = [&w](const QString &titulo, const QString &ate) {
        const PdfWord *t = FindPdfWord(w, titulo);
        const PdfWord *proxima = t ? FindPdfWord(w, ate, t->page) : nullptr;
        if (!t || !proxima) return QStringLiteral("(sem %1)").arg(titulo);
        QStringList texto;
        for (const PdfWord &x : w)
            if (x.page == t->page && x.yMin > t->yMax - 1 && x.yMax < proxima->yMin + 1 &&
                std::abs((x.xMin + x.xMax) / 2 - (t->xMin + t->xMax) / 2) < 16 * Mm)
                texto << x.text;
        return texto.join(QLatin1Char(' '));
    };
    for (const QString &titulo : {QStringLiteral("Subtotal"), QStringLiteral("Frete:"), QStringLiteral("Desconto"), entrada,
                                  QStringLiteral("Parcelamento"), QStringLiteral("Total")})
        lida.Rodape[titulo] = sob(titulo, QString::fromUtf8("Acréscimo"));
    for (const QString &titulo : {QString::fromUtf8("Acréscimo"), QStringLiteral("Juros")}) lida.Rodape[titulo] = sob(titulo, QStringLiteral("OBS:"));
    return lida;
}

// Every page of the document names its order: its title, "Nº:" and the order's number.
void ConferirTitulo(const std::vector<PdfWord> &palavras, int paginas, const QString &titulo)
{
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE(p);
        for (const QString &palavra : titulo.split(QLatin1Char(' ')) + QStringList{QString::fromUtf8("Nº:"), QStringLiteral("000077")})
            EXPECT_NE(FindPdfWord(palavras, palavra, p), nullptr) << palavra.toStdString();
    }
}

// The page names its order; each row is its line of the sale, the rows make
// the subtotal and the footer shows the sale's figures: the subtotal, discount, surcharge,
// interest and freight make the total, and the entry with the freight and each instalment too.
void ConferirPagina(const TPaginaLida &l, const TVendaDto &v, const std::vector<Currency> &parcelasVenda, const QString &titulo)
{
    ConferirTitulo(l.Palavras, l.Paginas, titulo);
    ASSERT_EQ(l.Linhas.size(), size_t(v.Itens.Count()));
    Currency subtotais, valores;
    for (int n = 0; n < v.Itens.Count(); ++n) {
        SCOPED_TRACE(n);
        const TItemVendaDto &i = *v.Itens[n];
        const auto &[subtotal, desconto, acrescimo, valor] = l.Linhas[size_t(n)];
        EXPECT_EQ(subtotal, i.GetSubTotal(true));
        EXPECT_EQ(valor, i.GetTotal(true));
        // A cancelled line, struck out, may keep the shares of a spreading done before it was
        // cancelled, to four places: it prints them to the cent and counts for nothing.
        if (i.Cancelado == QLatin1String("S")) {
            EXPECT_EQ(desconto, TCalculo::Arredondamento(i.GetVDescontoTotal(), -2));
            EXPECT_EQ(acrescimo, TCalculo::Arredondamento(i.GetVAcrescimoTotal(), -2));
            continue;
        }
        EXPECT_EQ(desconto, i.GetVDescontoTotal());
        EXPECT_EQ(acrescimo, i.GetVAcrescimoTotal());
        EXPECT_EQ(subtotal - desconto + acrescimo, valor);
        subtotais += subtotal;
        valores += valor;
    }
    const auto figura = [&l](const QString &titulo) {
        const QString texto = l.Rodape.at(titulo);
        return Valor(QString(texto).remove(QRegularExpression(QStringLiteral("^(CIF|FOB) "))));
    };
    const Currency subtotal = figura(QStringLiteral("Subtotal")), frete = figura(QStringLiteral("Frete:"));
    const Currency desconto = figura(QStringLiteral("Desconto")), acrescimo = figura(QString::fromUtf8("Acréscimo"));
    const Currency juros = figura(QStringLiteral("Juros")), total = figura(QStringLiteral("Total"));
    const QString rotuloEntrada = v.Frete.isZero() ? QStringLiteral("Entrada") : QStringLiteral("Entrada+Frete");
    const Currency entrada = figura(rotuloEntrada);
    EXPECT_TRUE(l.Rodape.at(QStringLiteral("Frete:")).startsWith(v.TipoFrete == 0 ? "FOB " : "CIF "));
    EXPECT_EQ(subtotal, v.GetSubTotal(true));
    EXPECT_EQ(subtotal, subtotais) << "the rows";
    EXPECT_EQ(desconto, v.GetVDescontoTotal());
    EXPECT_EQ(acrescimo, v.GetVAcrescimoTotal());
    EXPECT_EQ(juros, v.VJuros);
    EXPECT_EQ(frete, v.Frete);
    EXPECT_EQ(total, v.GetTotal(true, true, true));
    EXPECT_EQ(subtotal - desconto + acrescimo + juros + frete, total);
    EXPECT_EQ(valores + juros + frete, total) << "the rows' values";
    EXPECT_EQ(entrada, PagoNaEntrada(v));
    const std::vector<Currency> parcelas = ListaParcelas(l.Rodape.at(QStringLiteral("Parcelamento")));
    EXPECT_EQ(parcelas, parcelasVenda) << l.Rodape.at(QStringLiteral("Parcelamento")).toStdString();
    // Without a plan the order asks for nothing but its total.
    if (v.QtdeParcelas == 0) return;
    Currency soma = entrada;
    for (const Currency &p : parcelas) soma += p;
    EXPECT_EQ(soma, total) << "the entry with the freight and the instalments";
}

class DocumentosPedidosTest : public DbTest {
protected:
    // The order as drawn, numbered and dated, its customer and products given long names and a
    // long address, or (`longos` false) names of the usual length.
    void Preparar(TVenda &venda, bool longos = true)
    {
        TVendaDto &v = Arranjo(venda);
        v.IdVenda = 77;
        v.Tipo = QStringLiteral("NOR");
        v.Status = svAberta;
        v.DtVenda = TDateTime::fromDate(QDate(2024, 6, 15));
        v.HrVenda = TDateTime::fromTime(QTime(9, 30));
        TPessoaDto &c = *v.Cliente;
        c.Razaosocial = longos ? NomeLongo : QStringLiteral("Maria Aparecida Souza");
        c.Logradouro = longos ? QStringLiteral("Avenida Governador Jose Malcher de Albuquerque Ramos Filho") : QStringLiteral("Rua das Flores");
        c.Numero = longos ? QStringLiteral("1500") : QStringLiteral("15");
        c.Bairro = longos ? QStringLiteral("Jardim das Palmeiras Imperiais") : QStringLiteral("Centro");
        c.Complemento = longos ? QStringLiteral("Bloco B Sala 1203") : QString();
        c.Cidade = longos ? QStringLiteral("Sao Jose dos Campos") : QStringLiteral("Toledo");
        c.Uf = longos ? QStringLiteral("SP") : QStringLiteral("PR");
        for (TItemVendaDto *i : v.Itens) {
            i->Nome = longos ? ProdutoLongo : QStringLiteral("Produto %1").arg(i->IdProduto);
            i->Un = QStringLiteral("UN");
        }
        fDoc.fVenda = &v;
        fDoc.Parcelas = venda.GetValoresParcelas();
        fDoc.MomentoImpressao = QDateTime(QDate(2024, 6, 15), QTime(10, 0));
    }

    void Continuo(const TVendaDto &v)
    {
        const QStringList linhas = LinhasTexto(fDoc.MatricialContinuo(1));
        ConferirLinhas(linhas, 80, "80 columns");
        ConferirContinuo(linhas, v, fDoc.Parcelas);
    }

    void Bobina(const TVendaDto &v)
    {
        const QStringList linhas = LinhasTexto(fDoc.MatricialBobina(1));
        ConferirLinhas(linhas, 48, "48 columns");
        const Currency total = Valor(Depois(linhas, QStringLiteral("TOTAL GERAL:")));
        EXPECT_EQ(total, v.GetTotal(true, true, true));
        EXPECT_EQ(Valor(Depois(linhas, QStringLiteral("SUBTOTAL:"))) + Valor(Depois(linhas, QStringLiteral("ACRESCIMO:"))) -
                      Valor(Depois(linhas, QStringLiteral("DESCONTO:"))) + Valor(Depois(linhas, QStringLiteral("JUROS:"))) +
                      Valor(Depois(linhas, QStringLiteral("FRETE:")).remove(QRegularExpression(QStringLiteral("^(CIF|FOB) ")))),
                  total);
        const QString entrada = v.Frete.isZero() ? QStringLiteral("ENTRADA:") : QStringLiteral("ENTRADA+FRETE:");
        const qsizetype de = linhas.indexOf(QRegularExpression(QStringLiteral("^ +PARCELAMENTO:.*"))),
                        ate = linhas.indexOf(QRegularExpression(QStringLiteral("^ +TOTAL GERAL:.*")));
        EXPECT_EQ(Valor(Depois(linhas, entrada)) + Parcelas(linhas.mid(de, ate - de).join(QLatin1Char(' '))), total);
    }

    void Recibo(const TVendaDto &v)
    {
        auto gravacao = std::make_shared<TGravacaoMiniImpressora>();
        TMiniImpressoraTeste impressora(gravacao);
        fDoc.MontarMiniImpressora(impressora, {}, {}, {}, QStringLiteral("Volte Sempre!!!"));
        impressora.Imprimir(false);
        QStringList linhas;
        for (const TLinhaGravada &l : gravacao->Impressoes.value(0))
            if (l.Tipo == TLinhaGravada::TTipo::Texto) linhas << l.Texto;
        ConferirLinhas(linhas, 48, "receipt printer");
        const Currency total = Valor(Depois(linhas, QStringLiteral("=TOTAL:")));
        EXPECT_EQ(total, v.GetTotal(true, true, true));
        EXPECT_EQ(Valor(Depois(linhas, QStringLiteral("=SUBTOTAL:"))) + Valor(Depois(linhas, QStringLiteral("+ACRESCIMO:"))) -
                      Valor(Depois(linhas, QStringLiteral("-DESCONTO:"))) + Valor(Depois(linhas, QStringLiteral("+JUROS:"))) +
                      Valor(Depois(linhas, QStringLiteral("FRETE:")).remove(QRegularExpression(QStringLiteral("^(CIF|FOB) ")))),
                  total);
        const QString entrada = v.Frete.isZero() ? QStringLiteral("ENTRADA:") : QStringLiteral("ENTRADA+FRETE:");
        const qsizetype de = linhas.indexOf(QRegularExpression(QStringLiteral("^ +PARCELAMENTO:.*"))),
                        ate = linhas.indexOf(QRegularExpression(QStringLiteral("^ +=TOTAL:.*")));
        EXPECT_EQ(Valor(Depois(linhas, entrada)) + Parcelas(linhas.mid(de, ate - de).join(QLatin1Char(' '))), total);
    }

    // The A4 page read back from its PDF: every word within the margins, and under the footer's
    // headings the entry with the freight and the instalments making the total.
    void A4(const TVendaDto &v)
    {
        const QString pdf = fPasta.filePath(QStringLiteral("pedido.pdf"));
        ExportPdf(fDoc.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, QStringLiteral("x")), pdf);
        const std::vector<PdfWord> palavras = PdfWords(pdf);
        constexpr double mm = 72 / 25.4;
        for (const PdfWord &w : palavras) EXPECT_LE(w.xMax, (210 - 5 + 0.5) * mm) << w.text.toStdString();
        // The words under a heading, in its column, down to the next row of headings.
        const auto sob = [&](const QString &titulo) {
            const PdfWord *t = FindPdfWord(palavras, titulo);
            const PdfWord *proxima = FindPdfWord(palavras, QStringLiteral("Acréscimo"));
            if (!t || !proxima) return QStringLiteral("(sem %1)").arg(titulo);
            QStringList texto;
            for (const PdfWord &w : palavras)
                if (w.yMin > t->yMax - 1 && w.yMax < proxima->yMin + 1 && w.xMin > t->xMin - 16 * mm && w.xMax < t->xMax + 16 * mm &&
                    std::abs((w.xMin + w.xMax) / 2 - (t->xMin + t->xMax) / 2) < 17 * mm)
                    texto << w.text;
            return texto.join(QLatin1Char(' '));
        };
        const Currency total = Valor(sob(QStringLiteral("Total")));
        EXPECT_EQ(total, v.GetTotal(true, true, true));
        const QString entrada = sob(v.Frete.isZero() ? QStringLiteral("Entrada") : QStringLiteral("Entrada+Frete"));
        EXPECT_EQ(Valor(entrada) + Parcelas(sob(QStringLiteral("Parcelamento"))), total) << entrada.toStdString();
    }

    QTemporaryDir fPasta;
    TDocumentoVenda fDoc{TEmpresa()};
};

TEST_F(DocumentosPedidosTest, EveryOutputFitsItsPaperAndAsksForWhatMakesItsTotal)
{
    ASSERT_TRUE(HavePoppler());
    TPedidosAleatorios pedidos(20240615);
    TVenda venda(&Conexao(), SessaoPrograma(), TModoVenda::Pedidos);
    std::map<std::string, int> vistos;  // what the sample went through
    for (int n = 0; n < 400; ++n) {
        pedidos.PedidoCompleto(venda);
        const TVendaDto &v = *venda.GetDados();
        // Without instalments the plan asks for nothing but the entry: nothing to spread.
        if (v.QtdeParcelas == 0 || n % 10 != 0) continue;
        SCOPED_TRACE("order " + std::to_string(n));
        Preparar(venda);
        if (!v.VJuros.isZero()) ++vistos["interest"];
        if (!v.Frete.isZero()) ++vistos["freight"];
        if (!v.VEntrada.isZero()) ++vistos["entry"];
        Continuo(v);
        Bobina(v);
        Recibo(v);
        A4(v);
        if (HasFailure()) return;
    }
    for (const char *caso : {"interest", "freight", "entry"}) EXPECT_GT(vistos[caso], 0) << caso;
}

TEST_F(DocumentosPedidosTest, EveryPageDocumentNamesItsOrderOnEachSheetAndShowsTheSalesFigures)
{
    ASSERT_TRUE(HavePoppler());
    TPedidosAleatorios pedidos(20240616);
    TVenda venda(&Conexao(), SessaoPrograma(), TModoVenda::Pedidos);
    std::map<std::string, int> vistos;  // what the sample went through
    for (int n = 0; n < 48; ++n) {
        // Mostly short orders; one in four of up to forty lines.
        pedidos.PedidoCompleto(venda, n % 4 == 3 ? 40 : 4);
        const TVendaDto &v = *venda.GetDados();
        SCOPED_TRACE("order " + std::to_string(n) + ", " + std::to_string(v.Itens.Count()) + " lines");
        Preparar(venda, false);
        const QString titulo = fDoc.Titulo(TSaidaVenda::Pagina);
        fDoc.UsarModelo(TModeloPagina::Completo, titulo);
        const QString entrada = v.Frete.isZero() ? QStringLiteral("Entrada") : QStringLiteral("Entrada+Frete");
        const QString pdf = fPasta.filePath(QStringLiteral("pedido.pdf"));
        struct Saida {
            const char *nome, *colunaSubtotal;
            std::function<const PreparedReport &()> preparar;
        };
        const Saida saidas[] = {
            {"A4", "SUBTOTAL", [&]() -> const PreparedReport & { return fDoc.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, titulo); }},
            {"A5", "SUBTOTAL", [&]() -> const PreparedReport & { return fDoc.PrepararPagina(PageSetup::Paper::A5, QPageLayout::Landscape, titulo); }},
            {"band layout", "TOTAL", [&]() -> const PreparedReport & { return fDoc.PrepararBandas(titulo); }},
        };
        for (const Saida &s : saidas) {
            SCOPED_TRACE(s.nome);
            ExportPdf(s.preparar(), pdf);
            const TPaginaLida lida = LerPagina(pdf, s.colunaSubtotal, entrada);
            ConferirPagina(lida, v, fDoc.Parcelas, titulo);
            // A short order takes one sheet, the one the customer signs.
            if (v.Itens.Count() <= 4) EXPECT_EQ(lida.Paginas, 1);
            if (lida.Paginas > 1) ++vistos[std::string(s.nome) + " of several sheets"];
        }
        // The reduced document, on either paper, so too.
        fDoc.UsarModelo(TModeloPagina::Reduzido, titulo);
        for (const auto &[nome, papel, orientacao] : {std::tuple{"reduced A4", PageSetup::Paper::A4, QPageLayout::Portrait},
                                                      std::tuple{"reduced A5", PageSetup::Paper::A5, QPageLayout::Landscape}}) {
            SCOPED_TRACE(nome);
            ExportPdf(fDoc.PrepararPagina(papel, orientacao, titulo), pdf);
            const int paginas = PdfPageCount(pdf);
            ConferirTitulo(PdfWords(pdf), paginas, titulo);
            if (v.Itens.Count() <= 4) EXPECT_EQ(paginas, 1);
            if (paginas > 1) ++vistos[std::string(nome) + " of several sheets"];
        }
        ConferirContinuo(LinhasTexto(fDoc.MatricialContinuo(1)), v, fDoc.Parcelas);
        if (v.Itens.Count() == 1) ++vistos["one line"];
        if (!v.VJuros.isZero()) ++vistos["interest"];
        if (!v.Frete.isZero()) ++vistos["freight"];
        if (!v.GetVDescontoTotal().isZero()) ++vistos["discount"];
        if (!v.GetVAcrescimoTotal().isZero()) ++vistos["surcharge"];
        if (v.QtdeParcelas == 0) ++vistos["no instalments"];
        if (GruposParcelas(fDoc.Parcelas).size() > 1) ++vistos["a last instalment with the remainder"];
        if (HasFailure()) return;
    }
    for (const char *caso : {"one line", "interest", "freight", "discount", "surcharge", "no instalments",
                             "a last instalment with the remainder", "A4 of several sheets", "A5 of several sheets",
                             "band layout of several sheets", "reduced A5 of several sheets"})
        EXPECT_GT(vistos[caso], 0) << caso;
}

}  // namespace
