#include "PdfTesting.h"
#include "VendaTeste.h"

#include "data/ItemVendaDto.h"
#include "platform/print/ReportOutput.h"
#include "reports/CabecalhoEmpresa.h"
#include "reports/DocumentoVenda.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
constexpr double PontosPorMm = 72 / 25.4;
const QColor Cinza(0xEE, 0xEE, 0xEE);
const QRegularExpression Produto(QStringLiteral("^\\d+ - "));

class PaginaVendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fHome = qgetenv("NERP_HOME");
        qputenv("NERP_HOME", fDir.path().toUtf8());
        PrepararDocumentoTeste(fDoc, fVenda);
    }
    void TearDown() override
    {
        if (fHome.isNull()) qunsetenv("NERP_HOME");
        else qputenv("NERP_HOME", fHome);
    }
    const PreparedReport &A4() { return fDoc.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, QStringLiteral("Orçamento de Venda")); }
    QString Pdf(const PreparedReport &r)
    {
        const QString arquivo = fDir.filePath(QStringLiteral("pedido.pdf"));
        ExportPdf(r, arquivo);
        return arquivo;
    }
    static QString Texto(const PreparedReport &r)
    {
        QStringList t;
        for (const PreparedPage &p : r.pages) t << p.Texts();
        return t.join('\n');
    }

    QTemporaryDir fDir;
    QByteArray fHome;
    TVendaTeste fVenda;
    TDocumentoVenda fDoc{EmpresaTeste()};
};

// The text items of the item rows, in order, and whether each is struck out.
QStringList Linhas(const PreparedPage &page, const QString &primeiraColuna)
{
    QStringList linhas;
    for (const PreparedItem &i : page.items)
        if (i.kind == PreparedItem::Kind::Text && i.font.family == primeiraColuna)
            linhas << i.Text() + (i.font.strikeOut ? QStringLiteral(" (riscado)") : QString());
    return linhas;
}

// The words on the line under a footer heading, centred on it as the heading is on its column.
QString Sob(const std::vector<PdfWord> &palavras, const char *titulo)
{
    const PdfWord *t = FindPdfWord(palavras, QString::fromUtf8(titulo));
    if (!t) return QStringLiteral("(sem título)");
    const double centro = (t->xMin + t->xMax) / 2;
    QStringList valor;
    for (const PdfWord &w : palavras)
        if (w.yMin > t->yMax - 1 && w.yMin < t->yMax + 3 * PontosPorMm && std::abs((w.xMin + w.xMax) / 2 - centro) < 15 * PontosPorMm)
            valor << w.text;
    return valor.join(' ');
}

// A printed money figure ("R$ 1.234,50", "1.234,50") as a value.
Currency Dinheiro(QString texto)
{
    texto.remove(QStringLiteral("R$")).remove(QLatin1Char('.'));
    return C(texto.trimmed().toLatin1().constData());
}

// The fill of each placed instance of a band: the first rectangle item that covers it.
QList<QColor> Fundos(const PreparedPage &page, const QString &banda)
{
    QList<QColor> fundos;
    for (const PlacedBand &b : page.bands) {
        if (b.name != banda) continue;
        QColor fundo;
        for (const PreparedItem &i : page.items)
            if (i.kind == PreparedItem::Kind::Rect && i.fill.isValid() && i.rect.contains(b.rect.center())) {
                fundo = i.fill;
                break;
            }
        fundos << fundo;
    }
    return fundos;
}
}  // namespace

TEST_F(PaginaVendaTest, FullDocumentOnA4ReadBackFromThePdf)
{
    ASSERT_TRUE(HavePoppler());
    const QString pdf = Pdf(A4());
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const auto palavras = PdfWords(pdf);
    const auto palavra = [&](const char *texto) {
        const PdfWord *w = FindPdfWord(palavras, QString::fromUtf8(texto));
        EXPECT_NE(w, nullptr) << texto;
        return w ? *w : PdfWord();
    };

    // "Nº: 000123" at the left, under the line of the title centred between the margins.
    const PdfWord numero = palavra("Nº:"), id = palavra("000123");
    const PdfWord orcamento = palavra("Orçamento"), venda = palavra("Venda");
    EXPECT_NEAR((orcamento.xMin + venda.xMax) / 2, 105 * PontosPorMm, 2);
    EXPECT_LT(id.xMax, orcamento.xMin);
    EXPECT_NEAR(numero.xMin, (5 + 0.5) * PontosPorMm, 1.5);
    EXPECT_GT(numero.yMin, orcamento.yMin);

    // Each line's value ends at its column's right edge, cancelled lines included.
    for (const char *valor : {"319,13", "570,00", "52,00", "85,00"}) {
        SCOPED_TRACE(valor);
        double direita = 0;  // the rightmost of its words: 52,00 is the cancelled line's subtotal too
        for (const PdfWord &w : palavras)
            if (w.text == QLatin1String(valor)) direita = std::max(direita, w.xMax);
        EXPECT_NEAR(direita, (5 + 200 - 0.5) * PontosPorMm, 1.5);
    }
    // The totals under their headings: "Total" is every line with interest and freight.
    const PdfWord total = palavra("Total"), valorTotal = palavra("1.011,47");
    EXPECT_GT(valorTotal.yMin, total.yMax - 1);
    EXPECT_LT(valorTotal.yMin - total.yMax, 6 * PontosPorMm);
    EXPECT_GT(valorTotal.xMax, total.xMin);
    EXPECT_LT(valorTotal.xMin, total.xMax);
    EXPECT_GE(valorTotal.xMin, (5 + 167) * PontosPorMm);
    EXPECT_NE(FindPdfWord(palavras, "295,49"), nullptr);     // "03 X R$ 295,49"
    EXPECT_NE(FindPdfWord(palavras, "986,75"), nullptr);     // subtotal
    EXPECT_EQ(FindPdfWord(palavras, "ABC1D23"), nullptr);    // vehicle lines hidden by default

    // A5 landscape: the same bands, closer.
    const QString a5 = Pdf(fDoc.PrepararPagina(PageSetup::Paper::A5, QPageLayout::Landscape, QStringLiteral("x")));
    EXPECT_NEAR(PdfPageSize(a5).width(), 210 * PontosPorMm, 0.5);
    EXPECT_NEAR(PdfPageSize(a5).height(), 148 * PontosPorMm, 0.5);
}

TEST_F(PaginaVendaTest, TheFullFooterShowsEveryFigureThatMakesTheTotal)
{
    ASSERT_TRUE(HavePoppler());
    const auto palavras = PdfWords(Pdf(A4()));
    QStringList rodape;
    for (const char *t : {"Subtotal", "Frete:", "Desconto", "Acréscimo", "Juros", "Total", "Entrada+Frete", "Parcelamento"})
        rodape << Sob(palavras, t);
    EXPECT_EQ(rodape, QStringList({"R$ 986,75", "CIF R$ 25,00", "R$ 13,62", "R$ 1,00", "R$ 12,34", "R$ 1.011,47", "R$ 125,00", "03 X R$ 295,49"}));
    EXPECT_EQ(C("986,75") + C("25,00") - C("13,62") + C("1,00") + C("12,34"), C("1011,47"));
    // What the customer is asked to pay: the entry with the freight, then the instalments.
    EXPECT_EQ(C("125,00") + C("295,49") * 3, C("1011,47"));
}

TEST_F(PaginaVendaTest, AnOrderInThousandsPrintsEveryMoneyFigureGroupedAndEachLineAddsUp)
{
    ASSERT_TRUE(HavePoppler());
    // Lines, discounts, surcharges, interest, freight and instalments above a thousand; the
    // second line with a discount and a surcharge of its own.
    TListaItensVendaDto &itens = fVenda.Venda.Itens;
    itens[0]->Qtde = C("100");
    itens[0]->VDesRateio = C("98,70");
    itens[1]->Qtde = C("125");
    itens[1]->VDesconto = C("1037,50");
    itens[1]->VAcrescimo = C("12");
    itens[3]->Qtde = C("300");
    itens[3]->VAcrescimo = C("1250");
    fVenda.Venda.Frete = C("1500");
    fVenda.Venda.VJuros = C("1234,56");
    fVenda.Venda.VEntrada = C("1000");
    fDoc.Parcelas = {C("5929,28"), C("5929,28"), C("5929,30")};
    const QString pdf = Pdf(A4());
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const std::vector<PdfWord> palavras = PdfWords(pdf);

    // Every word that reads as money, on its own or after "R$", has its thousands grouped.
    const QRegularExpression dinheiro(QStringLiteral("^(R\\$)?[\\d.]+,\\d\\d$"));
    const QRegularExpression agrupado(QStringLiteral("^(R\\$)?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    int grandes = 0;
    for (const PdfWord &w : palavras) {
        if (!dinheiro.match(w.text).hasMatch()) continue;
        EXPECT_TRUE(agrupado.match(w.text).hasMatch()) << w.text.toStdString();
        grandes += w.text.contains('.');
    }
    EXPECT_EQ(grandes, 17);  // the eight of the rows and the nine of the footer

    // Each row: the subtotal less the discount plus the surcharge is the value, every figure
    // under its heading's right edge.
    const PdfWord *subtotal = FindPdfWord(palavras, "SUBTOTAL"), *desc = FindPdfWord(palavras, "DESC.");
    const PdfWord *acres = FindPdfWord(palavras, "ACRÉS."), *valor = FindPdfWord(palavras, "VALOR");
    const PdfWord *vendedor = FindPdfWord(palavras, "Vendedor:");
    ASSERT_TRUE(subtotal && desc && acres && valor && vendedor);
    const auto coluna = [&](const PdfWord &titulo, double topo) -> const PdfWord * {
        for (const PdfWord &w : palavras)
            if (std::abs(w.yMin - topo) < 1 && std::abs(w.xMax - titulo.xMax) < 1.5) return &w;
        return nullptr;
    };
    QStringList linhas;
    for (const PdfWord &w : palavras) {
        if (w.yMin <= valor->yMax || w.yMin >= vendedor->yMin || std::abs(w.xMax - valor->xMax) >= 1.5) continue;
        const PdfWord *s = coluna(*subtotal, w.yMin), *d = coluna(*desc, w.yMin), *a = coluna(*acres, w.yMin);
        ASSERT_TRUE(s && d && a) << w.text.toStdString();
        EXPECT_EQ(Dinheiro(s->text) - Dinheiro(d->text) + Dinheiro(a->text), Dinheiro(w.text))
            << s->text.toStdString() << " - " << d->text.toStdString() << " + " << a->text.toStdString();
        linhas << QStringList({s->text, d->text, a->text, w.text}).join(' ');
    }
    EXPECT_EQ(linhas, QStringList({"3.290,00 98,70 0,00 3.191,30", "5.737,50 1.037,50 12,00 4.712,00", "52,00 0,00 0,00 52,00",
                                   "8.400,00 0,00 1.250,00 9.650,00"}));

    // The footer adds up to the total, and the instalments print as money too.
    QStringList rodape;
    for (const char *t : {"Subtotal", "Frete:", "Desconto", "Acréscimo", "Juros", "Total", "Entrada+Frete"}) rodape << Sob(palavras, t);
    EXPECT_EQ(rodape, QStringList({"R$ 17.427,50", "CIF R$ 1.500,00", "R$ 1.136,20", "R$ 1.262,00", "R$ 1.234,56",
                                   "R$ 20.287,86", "R$ 2.500,00"}));
    const auto figura = [&](int n) { return Dinheiro(rodape[n].section(' ', -1)); };
    EXPECT_EQ(figura(0) + figura(1) - figura(2) + figura(3) + figura(4), figura(5));
    EXPECT_EQ(figura(6) + C("5929,28") * 2 + C("5929,30"), figura(5)) << "the entry with the freight and the instalments";
    EXPECT_NE(FindPdfWord(palavras, "5.929,28"), nullptr);
    EXPECT_NE(FindPdfWord(palavras, "5.929,30"), nullptr);
}

TEST_F(PaginaVendaTest, BandFillsOfTheFullDocument)
{
    fDoc.HabilitarDadosVeiculo = true;
    fDoc.ObsAdicional = QStringLiteral("Validade: 10 dias");
    // The cancelled line measured in square metres too: its pieces are not in the observation.
    TItemVendaDto &cancelada = *fVenda.Venda.Itens[2];
    cancelada.Un = QStringLiteral("M2");
    cancelada.QtdeM2 = C("4");
    cancelada.AlturaM2 = C("1");
    cancelada.LarguraM2 = C("1");
    const PreparedReport &r = A4();
    ASSERT_EQ(r.PageCount(), 1);
    const PreparedPage &p = r.pages[0];
    // The company header, the sale's dates and the customer block.
    for (const char *texto : {"Casa Nuvora Materiais Ltda", "Rua Direita, 120", "São Paulo - SP",
                              "1133224455 / contato@casanuvora.com.br", "Dt. Venda: 15/03/2024 10:20:30",
                              "Dt. Impressão: 16/03/2024 08:00:05", "Construtora Horizonte Ltda", "Campinas, SP",
                              "Rua do Ouvidor, 50", "04.252.011/0001-10", "ABC1D23", "9BWZZZ377VT004251", "Carlos Vendedor",
                              "30/60/90", "R$ 986,75", "CIF R$ 25,00", "R$ 13,62", "R$ 125,00", "03 X R$ 295,49", "R$ 1.011,47",
                              "Tel.: 1130001000"}) {
        SCOPED_TRACE(texto);
        EXPECT_NE(p.FindText(QString::fromUtf8(texto)), nullptr);
    }
    // The hidden entry child still passes on to the vehicle child and the headings.
    QStringList bandas;
    for (const PlacedBand &b : p.bands) bandas << b.name;
    EXPECT_EQ(bandas.mid(0, 5), QStringList({"ReportTitle1", "PageHeader1", "HeaderDadosEmpresa", "ChildDadosVeiculo", "ChildTitulo"}));
    // Rows striped on odd lines, the cancelled one struck out.
    EXPECT_EQ(Linhas(p, "Arial").filter(Produto), QStringList({"10 - Cimento CP-II 50kg", "20 - Piso cerâmico 60x60",
                                                               "30 - Tomada 2P+T 10A (riscado)", "40 - Argamassa AC-III 20kg"}));
    EXPECT_EQ(Fundos(p, "MasterDataItens"), QList<QColor>({Cinza, QColor(), Cinza, QColor()}));
    // The observation opens with the pieces gathered from the rows, once however often the
    // document is laid out.
    const QString observacao =
        "*Orçamento sujeito a reajuste de preços*\n 20 - Piso cerâmico 60x60 - 5 X 2,5 X 1\nValidade: 10 dias\nEntregar pela manhã";
    EXPECT_EQ(p.FindText("Orçamento sujeito")->Text(), observacao);
    EXPECT_EQ(A4().pages[0].FindText("Orçamento sujeito")->Text(), observacao);
}

TEST_F(PaginaVendaTest, ALongOrderNamesItselfAndRepeatsTheCompanyAndTheColumnHeadingsOnEveryPage)
{
    ASSERT_TRUE(HavePoppler());
    for (int i = 5; i <= 80; ++i) {
        auto item = fVenda.Venda.Itens[0]->Clone();
        item->IdItem = i;
        item->Nome = QStringLiteral("Produto %1").arg(i);
        fVenda.Venda.Itens.Add(std::move(item));
    }
    for (const auto &[papel, orientacao] : {std::pair{PageSetup::Paper::A4, QPageLayout::Portrait},
                                            std::pair{PageSetup::Paper::A5, QPageLayout::Landscape}}) {
        SCOPED_TRACE(papel == PageSetup::Paper::A4 ? "A4" : "A5");
        const PreparedReport &r = fDoc.PrepararPagina(papel, orientacao, QStringLiteral("Orçamento de Venda"));
        ASSERT_GE(r.PageCount(), 2);
        int linhas = 0;
        for (int p = 0; p < r.PageCount(); ++p) {
            SCOPED_TRACE(p);
            const PreparedPage &page = r.pages[size_t(p)];
            EXPECT_EQ(page.bands.front().name, "ReportTitle1");
            // The sheet the customer signs names its order, whichever it is.
            for (const char *texto : {"Casa Nuvora Materiais Ltda", "Orçamento de Venda", "Nº: 000123"})
                EXPECT_NE(page.FindText(QString::fromUtf8(texto)), nullptr) << texto;
            for (const PlacedBand &b : page.bands) linhas += b.name == QLatin1String("MasterDataItens");
        }
        EXPECT_EQ(linhas, 80);
        EXPECT_EQ(r.pages.back().bands.back().name, "ReportSummary1");

        // Read back from the PDF: every page the table goes on to heads its rows with the columns.
        const QString pdf = Pdf(r);
        const std::vector<PdfWord> palavras = PdfWords(pdf);
        ASSERT_EQ(PdfPageCount(pdf), r.PageCount());
        for (int p = 1; p <= PdfPageCount(pdf); ++p) {
            SCOPED_TRACE(p);
            EXPECT_NE(FindPdfWord(palavras, "000123", p), nullptr);
            double primeiraLinha = 1e9;
            for (const PdfWord &w : palavras)
                if (w.page == p && w.text == QLatin1String("Produto")) primeiraLinha = std::min(primeiraLinha, w.yMin);
            if (primeiraLinha == 1e9) continue;  // no rows here
            for (const char *titulo : {"ITM", "PRODUTO", "QTDE", "SUBTOTAL", "VALOR"}) {
                const PdfWord *w = FindPdfWord(palavras, QLatin1String(titulo), p);
                ASSERT_NE(w, nullptr) << titulo;
                EXPECT_LT(w->yMax, primeiraLinha + 0.5) << titulo;
            }
        }
    }
}

TEST_F(PaginaVendaTest, ALongAddressAndNameWrapInTheCustomerBlockAndOnTheSignature)
{
    ASSERT_TRUE(HavePoppler());
    fVenda.Cliente.Logradouro = QStringLiteral("Avenida Governador Jose Malcher de Albuquerque Ramos");
    fVenda.Cliente.Numero = QStringLiteral("1500");
    const QString nome = QStringLiteral("Construtora Incorporadora Horizonte Azul do Brasil Ltda.");
    ASSERT_EQ(nome.size(), 56);
    fVenda.Cliente.Razaosocial = nome;
    const QString pdf = Pdf(A4());
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const std::vector<PdfWord> palavras = PdfWords(pdf);
    const auto palavra = [&](const char *texto) {
        const PdfWord *w = FindPdfWord(palavras, QString::fromUtf8(texto));
        EXPECT_NE(w, nullptr) << texto;
        return w ? *w : PdfWord();
    };
    // The house number goes on under the street, and the rows under it move down as rows: the
    // complement with its label, the mobile of the right column on the same line.
    const PdfWord logradouro = palavra("Logradouro:"), numero = palavra("1500"), complemento = palavra("Complt.:");
    const PdfWord sala = palavra("Sala"), celular = palavra("Celular:");
    EXPECT_GT(numero.yMin, logradouro.yMax - 1);
    EXPECT_LT(numero.xMax, (5 + 125) * PontosPorMm);
    EXPECT_GT(complemento.yMin, numero.yMax - 1);
    EXPECT_NEAR(sala.yMin, complemento.yMin, 1);
    EXPECT_NEAR(celular.yMin, complemento.yMin, 1);

    // Under the signature line, on the customer's side, every word of the name.
    const PdfWord acordo = palavra("acordo");
    QStringList assinatura;
    for (const PdfWord &w : palavras)
        if (w.yMin > acordo.yMax && w.xMin >= (5 + 110) * PontosPorMm) assinatura << w.text;
    EXPECT_EQ(assinatura.join(' '), nome);
}

TEST_F(PaginaVendaTest, ReducedDocumentTotalsTheOrderNotTheRows)
{
    fDoc.VersaoReduzida = true;
    fDoc.UsarModelo(TModeloPagina::Reduzido, QStringLiteral("Orçamento de Venda"));
    const PreparedReport &r = A4();
    const QString texto = Texto(r);
    EXPECT_TRUE(texto.contains("R$ 1.011,47")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("1.038,75"));  // the rows' subtotals, the cancelled one too
    // The rows show full prices: what takes them to the total stands under them, and adds up.
    const PreparedPage &p = r.pages.at(0);
    QStringList rodape;
    for (const char *t : {"Subtotal", "Desconto", "Acréscimo", "Frete:", "Juros", "Total"}) {
        const PreparedItem *titulo = p.FindText(QString::fromUtf8(t));
        ASSERT_NE(titulo, nullptr) << t;
        for (const PreparedItem &i : p.items)
            if (i.kind == PreparedItem::Kind::Text && std::abs(i.rect.left() - titulo->rect.left()) < 0.01 &&
                std::abs(i.rect.top() - titulo->rect.bottom()) < 0.01)
                rodape << i.Text();
    }
    EXPECT_EQ(rodape, QStringList({"R$ 986,75", "R$ 13,62", "R$ 1,00", "CIF R$ 25,00", "R$ 12,34", "R$ 1.011,47"}));
    EXPECT_EQ(C("986,75") - C("13,62") + C("1,00") + C("25,00") + C("12,34"), C("1011,47"));
    EXPECT_TRUE(texto.contains("Construtora Horizonte Ltda - (45)"));
    EXPECT_FALSE(texto.contains("Dt. Impressão"));
    EXPECT_TRUE(texto.contains("*Orçamento sujeito a reajuste de preços*\n 20 - Piso cerâmico 60x60 - 5 X 2,5 X 1  Entregar pela manhã"))
        << texto.toStdString();

    // Back to the full document: the next print lays it out again.
    fDoc.VersaoReduzida = false;
    fDoc.UsarModelo(TModeloPagina::Completo, QStringLiteral("Pré-Venda"));
    const QString completo = Texto(A4());
    EXPECT_TRUE(completo.contains("Dt. Impressão")) << completo.toStdString();
    EXPECT_TRUE(completo.contains("Pré-Venda"));
}

TEST_F(PaginaVendaTest, InstalmentsPrintAsTheSaleListsThemTheLastWithItsRemainder)
{
    fDoc.Parcelas = {C("295,49"), C("295,49"), C("295,50")};
    EXPECT_TRUE(Texto(A4()).replace('\n', ' ').contains("02 X R$ 295,49 + 01 X R$ 295,50")) << Texto(A4()).toStdString();
    fDoc.TipoRelatorio = trComprovanteEntrega;
    EXPECT_TRUE(Texto(A4()).replace('\n', ' ').contains("02 X 295,49 + 01 X 295,50"));
    EXPECT_TRUE(Texto(fDoc.PrepararBandas(QStringLiteral("x"))).replace('\n', ' ').contains("02 X 295,49 + 01 X 295,50"));
}

TEST_F(PaginaVendaTest, DeliveryReceiptOnA4)
{
    fDoc.TipoRelatorio = trComprovanteEntrega;
    fDoc.HabilitarDadosVeiculo = true;
    fDoc.UsarModelo(TModeloPagina::Completo, fDoc.Titulo(TSaidaVenda::Pagina));
    const PreparedReport &r = A4();
    const PreparedPage &p = r.pages.at(0);
    EXPECT_NE(p.FindText("Comprovante de Entrega"), nullptr);
    EXPECT_NE(p.FindText("Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado."), nullptr);
    EXPECT_EQ(p.FindText("De acordo com a proposta acima:"), nullptr);
    // The entry child under the customer block shows " X ", the footer its own " X R$".
    QStringList bandas;
    for (const PlacedBand &b : p.bands) bandas << b.name;
    EXPECT_EQ(bandas.mid(2, 4), QStringList({"HeaderDadosEmpresa", "ChildEntrega", "ChildDadosVeiculo", "ChildTitulo"}));
    EXPECT_NE(p.FindText("03 X 295,49"), nullptr);
    EXPECT_NE(p.FindText("03 X R$ 295,49"), nullptr);
    EXPECT_NE(p.FindText("Entrada+Frete:"), nullptr) << "the freight is paid with the entry";
    EXPECT_NE(p.FindText("R$ 125,00"), nullptr);
    EXPECT_NE(p.FindText("ABC1D23"), nullptr);
}

TEST_F(PaginaVendaTest, CustomerTextsPrintAsTheyAreAndTheLogoWhenPresent)
{
    fVenda.Cliente.Razaosocial = QStringLiteral("Loja [Centro] [SUM(frxDBDataset.vTotal)]");
    fVenda.Venda.Obs = QString("linha da observação ").repeated(20);  // longer than the 200 characters of old
    const PreparedReport &sem = A4();
    EXPECT_NE(sem.pages[0].FindText("Loja [Centro] [SUM(frxDBDataset.vTotal)]"), nullptr);
    EXPECT_TRUE(Texto(sem).replace('\n', ' ').contains(fVenda.Venda.Obs.trimmed()));
    for (const PreparedItem &i : sem.pages[0].items) EXPECT_NE(i.kind, PreparedItem::Kind::Image);

    ASSERT_TRUE(QDir(fDir.path()).mkpath("Imagens"));
    QImage logo(96, 52, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(fDir.filePath("Imagens/logo.bmp"), "BMP"));
    int imagens = 0;
    for (const PreparedItem &i : A4().pages[0].items) imagens += i.kind == PreparedItem::Kind::Image;
    EXPECT_EQ(imagens, 1);
}

TEST_F(PaginaVendaTest, TheCompanyHeadingIsOneOnEveryPageDocumentWithoutASeparatorWhereAPartIsMissing)
{
    struct Caso {
        const char *numero, *cidade, *uf, *email, *tel;
        QStringList linhas;
    } casos[] = {
        {"20", "Toledo", "PR", "loja@nuvora.com.br", "(45) 3252-0000",
         {"Av. Maripá, 20", "Toledo - PR", "(45) 3252-0000 / loja@nuvora.com.br"}},
        {"", "Toledo", "", "", "(45) 3252-0000", {"Av. Maripá", "Toledo", "(45) 3252-0000"}},
        {"S/N", "", "PR", "loja@nuvora.com.br", "", {"Av. Maripá, S/N", "PR", "loja@nuvora.com.br"}},
    };
    // Each line of the heading is a text, or a line of the band layout's one text: a doubled or
    // hanging separator would not match it.
    const auto linhas = [](const PreparedReport &r) {
        QStringList l;
        for (const QString &t : r.pages.at(0).Texts()) l << t.split(QLatin1Char('\n'));
        return l;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas.join(" | ").toStdString());
        TEmpresa empresa = EmpresaTeste();
        empresa.Logradouro = QStringLiteral("Av. Maripá");
        empresa.Numero = QString::fromUtf8(c.numero);
        empresa.Cidade = QString::fromUtf8(c.cidade);
        empresa.UF = QString::fromUtf8(c.uf);
        empresa.Email = QString::fromUtf8(c.email);
        empresa.Tel = QString::fromUtf8(c.tel);
        EXPECT_EQ(LinhasEmpresa(empresa).mid(1), QStringList({c.linhas[0], "Centro", c.linhas[1], c.linhas[2]}));
        TDocumentoVenda doc(empresa);
        PrepararDocumentoTeste(doc, fVenda);
        const QStringList a4 = linhas(doc.PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, QStringLiteral("x")));
        const QStringList a5 = linhas(doc.PrepararPagina(PageSetup::Paper::A5, QPageLayout::Landscape, QStringLiteral("x")));
        const QStringList bandas = linhas(doc.PrepararBandas(QStringLiteral("x")));
        for (const QString &linha : c.linhas) {
            EXPECT_TRUE(a4.contains(linha)) << "A4 " << linha.toStdString();
            EXPECT_TRUE(a5.contains(linha)) << "A5 " << linha.toStdString();
            EXPECT_TRUE(bandas.contains(linha)) << "band layout " << linha.toStdString();
        }
    }
}

TEST_F(PaginaVendaTest, BandLayoutStripesCarryOnAndItsFills)
{
    const PreparedReport &r = fDoc.PrepararBandas(QStringLiteral("Orçamento de Venda"));
    EXPECT_NEAR(r.pageLayout.fullRectPoints().width(), 210 * PontosPorMm, 1);
    const PreparedPage &p = r.pages.at(0);
    EXPECT_EQ(Fundos(p, "QRSubDetail1"), QList<QColor>({Qt::white, Cinza, Qt::white, Cinza}));
    EXPECT_EQ(Linhas(p, "Courier New").filter(Produto), QStringList({"10 - Cimento CP-II 50kg", "20 - Piso cerâmico 60x60",
                                                                     "30 - Tomada 2P+T 10A (riscado)", "40 - Argamassa AC-III 20kg"}));
    // Each row's money figures as the page documents print them, its surcharge shown so that it adds up.
    QStringList ultima;
    for (const PlacedBand &b : p.bands)
        if (b.name == QLatin1String("QRSubDetail1")) {
            ultima.clear();
            for (const PreparedItem &i : p.items)
                if (i.kind == PreparedItem::Kind::Text && b.rect.contains(i.rect.center())) ultima << i.Text();
        }
    EXPECT_EQ(ultima.mid(4), QStringList({"28,00", "84,00", "0,00", "1,00", "85,00"}));
    const QString todos = Texto(r);
    for (const char *texto : {"Casa Nuvora Materiais Ltda - 11.222.333/0001-81\nRua Direita, 120\nCentro\nSão Paulo - SP\n"
                              "1133224455 / contato@casanuvora.com.br",
                              "Nº: 000123", "Dt. Impressão: 16/03/2024 08:00:05", "Campinas, SP", "ABC1D23", "CIF R$ 25,00",
                              "03 X 295,49", "R$ 1.011,47", "Tel.: 1130001000",
                              "Orçamento sujeito a reajuste de preços*\n 20 - Piso cerâmico 60x60 - 5 X 2,5 X 1\n"}) {
        SCOPED_TRACE(texto);
        EXPECT_TRUE(todos.contains(QString::fromUtf8(texto))) << todos.toStdString();
    }

    // A later run of the same form goes on from where the stripes stopped; the vehicle labels
    // follow the setting.
    fDoc.LigarDadosVeiculo(false);
    fVenda.Venda.Itens.Delete(3);
    EXPECT_EQ(Fundos(fDoc.PrepararBandas(QStringLiteral("x")).pages.at(0), "QRSubDetail1"), QList<QColor>({Qt::white, Cinza, Qt::white}));
    const PreparedPage &again = fDoc.PrepararBandas(QStringLiteral("x")).pages.at(0);
    EXPECT_EQ(Fundos(again, "QRSubDetail1"), QList<QColor>({Cinza, Qt::white, Cinza}));
    EXPECT_EQ(again.FindText("ABC1D23"), nullptr);
    EXPECT_EQ(again.FindText("Placa:"), nullptr);
}

TEST_F(PaginaVendaTest, DeliveryReceiptBandLayoutAddsTheEntry)
{
    fDoc.TipoRelatorio = trComprovanteEntrega;
    const PreparedPage &p = fDoc.PrepararBandas(QStringLiteral("Comprovante de Entrega")).pages.at(0);
    EXPECT_NE(p.FindText("Entrada+Frete:"), nullptr);
    EXPECT_NE(p.FindText("R$ 125,00"), nullptr);
    EXPECT_NE(p.FindText("Parcelas:"), nullptr);
}
