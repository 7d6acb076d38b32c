#include "PdfTesting.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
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

#include <map>
#include <string>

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

// Every "NN X value" in the text, as the sum of the instalments.
Currency Parcelas(const QString &texto)
{
    static const QRegularExpression grupo(QStringLiteral("(\\d{2}) X +(?:R\\$)?([\\d.]+,\\d{2})"));
    Currency soma;
    for (const QRegularExpressionMatch &m : grupo.globalMatch(texto)) soma += Valor(m.captured(2)) * m.captured(1).toInt();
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

class DocumentosPedidosTest : public DbTest {
protected:
    // The order as drawn, its customer and products given long names and a long address.
    void Preparar(TVenda &venda)
    {
        TVendaDto &v = Arranjo(venda);
        v.IdVenda = 77;
        v.Tipo = QStringLiteral("NOR");
        v.Status = svAberta;
        v.DtVenda = TDateTime::fromDate(QDate(2024, 6, 15));
        v.HrVenda = TDateTime::fromTime(QTime(9, 30));
        TPessoaDto &c = *v.Cliente;
        c.Razaosocial = NomeLongo;
        c.Logradouro = QStringLiteral("Avenida Governador Jose Malcher de Albuquerque Ramos Filho");
        c.Numero = QStringLiteral("1500");
        c.Bairro = QStringLiteral("Jardim das Palmeiras Imperiais");
        c.Complemento = QStringLiteral("Bloco B Sala 1203");
        c.Cidade = QStringLiteral("Sao Jose dos Campos");
        c.Uf = QStringLiteral("SP");
        for (TItemVendaDto *i : v.Itens) {
            i->Nome = ProdutoLongo;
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
        const qsizetype titulos = linhas.indexOf(QRegularExpression(QStringLiteral("^ +FRETE +DESCONTO.*TOTAL GERAL$")));
        ASSERT_GT(titulos, 0);
        const QStringList valores = linhas[titulos + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(valores.size(), 8) << linhas[titulos + 1].toStdString();
        const Currency total = Valor(valores.last());
        EXPECT_EQ(total, v.GetTotal(true, true, true));
        const qsizetype juros = linhas.indexOf(QRegularExpression(QStringLiteral("^ +JUROS$")));
        ASSERT_GT(juros, titulos);
        // The lines' totals, the freight and the interest make the total.
        Currency linhasItens;
        static const QRegularExpression figuras(QStringLiteral("^ +[\\d,]+ +[\\d,]+ +[\\d,]+ +([\\d,]+)$"));
        for (qsizetype n = linhas.indexOf(QString(80, QLatin1Char('='))); n < linhas.indexOf(QString(80, QLatin1Char('-'))); ++n)
            if (const QRegularExpressionMatch m = figuras.match(linhas[n]); m.hasMatch()) linhasItens += Valor(m.captured(1));
        EXPECT_EQ(linhasItens + Valor(valores[1]) + Valor(linhas[juros + 1]), total) << "lines, freight, interest";
        // The entry with the freight and the instalments make it too.
        const QString parcelas = linhas.mid(titulos + 1, juros - titulos - 1).join(QLatin1Char(' '));
        EXPECT_EQ(Valor(valores[3]) + Parcelas(parcelas), total) << "entry with freight, instalments";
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

}  // namespace
