#include "ListaVendasFixture.h"
#include "PdfTesting.h"

#include "data/VendaDto.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sale_screens/lstVendas.h"
#include "sales/Venda.h"
#include "sales/tests/PedidosAleatorios.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The seeded random orders of the sale object's property test (the same seed, the same draws),
// each sampled one saved, loaded again by the sales list as "Editar", "Imprimir", "Env. Email"
// and "WhatsApp" load it (the three buttons in turn), and its figures read back from the sale
// object so loaded, from the stored rows and from the text of the order document's PDF that
// "Env. Email" and "WhatsApp" send: every one is the figure the sale object had before the save.
namespace {

using TFiguras = std::vector<std::string>;

Currency Decimal(const QString &texto) { return *Currency::parse(texto, QLatin1Char('.')); }

// Cents with the decimal comma, thousands grouped with a dot: the document's money form.
std::string Reais(Currency c)
{
    EXPECT_EQ(c.raw() % 100, 0) << c.toString().toStdString() << " is not in whole cents";
    const qint64 centavos = c.raw() / 100, inteiros = std::abs(centavos) / 100;
    std::string texto = std::to_string(inteiros);
    for (int p = int(texto.size()) - 3; p > 0; p -= 3) texto.insert(size_t(p), ".");
    const qint64 resto = std::abs(centavos) % 100;
    return (centavos < 0 ? "-" : "") + texto + (resto < 10 ? ",0" : ",") + std::to_string(resto);
}
std::string Moeda(Currency c) { return "R$ " + Reais(c); }
std::string Texto(Currency c) { return c.toString().toStdString(); }

// The money figures of the order as the sale object holds them: each line, the header's totals,
// the entry and the instalments as it lists them.
TFiguras Objeto(TVenda &venda)
{
    const TVendaDto &v = *venda.GetDados();
    TFiguras f;
    for (const TItemVendaDto *i : v.Itens)
        f.push_back("line " + std::to_string(i->IdItem) + " " + i->Cancelado.toStdString() + " subtotal " + Texto(i->GetSubTotal(true)) +
                    " discount " + Texto(i->GetVDescontoTotal()) + " surcharge " + Texto(i->GetVAcrescimoTotal()) + " total " +
                    Texto(i->GetTotal(true)));
    std::string parcelas = "instalments";
    for (Currency p : venda.GetValoresParcelas()) parcelas += " " + Texto(p);
    for (const std::string &s :
         {"subtotal " + Texto(v.GetSubTotal(true)), "discount " + Texto(v.GetVDescontoTotal()), "surcharge " + Texto(v.GetVAcrescimoTotal()),
          "interest " + Texto(v.VJuros), "freight " + Texto(v.Frete), "total " + Texto(v.GetTotal(true, true, true)),
          "entry " + Texto(v.VEntrada), parcelas})
        f.push_back(s);
    return f;
}

// The same figures as the database holds them. The last instalment is what the stored total
// without freight leaves after the entry and the others.
TFiguras Gravado(TestDatabase &db, qint64 idVenda)
{
    const QString id = QString::number(idVenda);
    TFiguras f;
    const QString linhas = db.Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', idItem, cancelado, vSubTotal, vDesconto, vAcrescimo,"
                                                   " vTotal) ORDER BY idItem SEPARATOR '|') FROM itens_vendas WHERE idVenda = ") + id);
    for (const QString &linha : linhas.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList c = linha.split(QLatin1Char(' '));
        if (c.size() != 6) return {"line read as " + linha.toStdString()};
        f.push_back("line " + c[0].toStdString() + " " + c[1].toStdString() + " subtotal " + Texto(Decimal(c[2])) + " discount " +
                    Texto(Decimal(c[3])) + " surcharge " + Texto(Decimal(c[4])) + " total " + Texto(Decimal(c[5])));
    }
    const QStringList c = db.Value(QStringLiteral("SELECT CONCAT_WS(' ', subtotal, vDesconto, vAcrescimo, vJuros, frete, vTotal, vEntrada,"
                                                  " IFNULL(qtdeParcelas, 0), IFNULL(vParcela, 0)) FROM vendas WHERE idVenda = ") + id)
                              .split(QLatin1Char(' '));
    if (c.size() != 9) return {"header read as " + c.join(QLatin1Char(' ')).toStdString()};
    const Currency frete = Decimal(c[4]), total = Decimal(c[5]), entrada = Decimal(c[6]), parcela = Decimal(c[8]);
    const qint64 quantas = c[7].toLongLong();
    std::string parcelas = "instalments";
    for (qint64 n = 1; n < quantas; ++n) parcelas += " " + Texto(parcela);
    if (quantas > 0) parcelas += " " + Texto(total - frete - entrada - parcela * (quantas - 1));
    for (const std::string &s : {"subtotal " + Texto(Decimal(c[0])), "discount " + Texto(Decimal(c[1])), "surcharge " + Texto(Decimal(c[2])),
                                 "interest " + Texto(Decimal(c[3])), "freight " + Texto(frete), "total " + Texto(total),
                                 "entry " + Texto(entrada), parcelas})
        f.push_back(s);
    return f;
}

// What the A4 document must print for those figures, all with thousands grouped: each line's
// subtotal, discount, surcharge and total, the footer's values under their headings, the
// instalments grouped as "02 X R$ 1.128,60 + 01 X R$ 1.128,61" (a lone "00 X R$ 0,00" without
// a plan).
TFiguras Impresso(TVenda &venda)
{
    const TVendaDto &v = *venda.GetDados();
    TFiguras f;
    for (const TItemVendaDto *i : v.Itens)
        f.push_back("line " + std::to_string(i->IdItem) + " " + Reais(i->GetSubTotal(true)) + " " +
                    (Ativa(*i) ? Reais(i->GetVDescontoTotal()) + " " + Reais(i->GetVAcrescimoTotal()) : "(cancelled)") + " " +
                    Reais(i->GetTotal(true)));
    const std::vector<Currency> valores = venda.GetValoresParcelas();
    std::vector<std::string> grupos;
    for (size_t n = 0; n < valores.size();) {
        size_t fim = n;
        while (fim < valores.size() && valores[fim] == valores[n]) ++fim;
        grupos.push_back((fim - n < 10 ? "0" : "") + std::to_string(fim - n) + " X R$ " + Reais(valores[n]));
        n = fim;
    }
    std::string parcelamento = grupos.empty() ? "00 X R$ 0,00" : grupos[0];
    for (size_t n = 1; n < grupos.size(); ++n) parcelamento += " + " + grupos[n];
    for (const std::string &t : {
             "Subtotal " + Moeda(v.GetSubTotal(true)),
             "Frete: " + std::string(v.TipoFrete == 0 ? "FOB " : "CIF ") + Moeda(v.Frete),
             "Desconto " + Moeda(v.GetVDescontoTotal()),
             // The freight is paid with the entry: the instalments finance the rest.
             std::string(v.Frete.isZero() ? "Entrada " : "Entrada+Frete ") + Moeda(v.VEntrada + v.Frete),
             "Parcelamento " + parcelamento,
             "Total " + Moeda(v.GetTotal(true, true, true)),
             "Acréscimo " + Moeda(v.GetVAcrescimoTotal()),
             "Juros " + Moeda(v.VJuros)})
        f.push_back(t);
    return f;
}

// The words of a PDF grouped in rows (top to bottom, each left to right).
std::vector<std::vector<PdfWord>> Linhas(const std::vector<PdfWord> &palavras)
{
    std::vector<std::vector<PdfWord>> linhas;
    for (const PdfWord &w : palavras) {
        auto l = std::find_if(linhas.begin(), linhas.end(), [&](const auto &r) { return std::abs(r[0].yMin - w.yMin) < 2; });
        if (l == linhas.end()) linhas.push_back({w});
        else l->push_back(w);
    }
    std::sort(linhas.begin(), linhas.end(), [](const auto &a, const auto &b) { return a[0].yMin < b[0].yMin; });
    for (auto &l : linhas) std::sort(l.begin(), l.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    return linhas;
}

// The same as read in the PDF: the rows between the items' heading "VALOR" and "Vendedor:", each
// its number and its last four words (subtotal, discount, surcharge, total; a cancelled line's
// discount and surcharge are the leftovers of an earlier spreading and not read), and under each
// footer heading the words of its column (half way to the headings beside it) down to the next
// row of headings.
TFiguras Lido(const QString &pdf, const std::vector<bool> &canceladas, const char *entrada)
{
    const auto linhas = Linhas(PdfWords(pdf));
    const auto linhaDe = [&](const QString &palavra) {
        for (size_t n = 0; n < linhas.size(); ++n)
            for (const PdfWord &w : linhas[n])
                if (w.text == palavra) return n;
        return linhas.size();
    };
    TFiguras f;
    for (size_t n = linhaDe(QStringLiteral("VALOR")) + 1, k = 0; n < linhaDe(QStringLiteral("Vendedor:")) && n < linhas.size(); ++n, ++k) {
        const auto &l = linhas[n];
        if (l.size() < 5) {
            f.push_back("row of " + std::to_string(l.size()) + " words");
            continue;
        }
        const auto texto = [&](size_t deFim) { return l[l.size() - deFim].text.toStdString(); };
        f.push_back("line " + l[0].text.toStdString() + " " + texto(4) + " " +
                    (k < canceladas.size() && canceladas[k] ? "(cancelled)" : texto(3) + " " + texto(2)) + " " + texto(1));
    }
    const auto sob = [&](const char *titulo, const QString &ate) {
        const QString t = QString::fromUtf8(titulo);
        const size_t n = linhaDe(t), fim = linhaDe(ate);
        if (n >= linhas.size()) return std::string(titulo) + " (not printed)";
        const auto &cabecalho = linhas[n];
        const auto p = std::find_if(cabecalho.begin(), cabecalho.end(), [&](const PdfWord &w) { return w.text == t; });
        const auto centro = [](const PdfWord &w) { return (w.xMin + w.xMax) / 2; };
        const double esquerda = p == cabecalho.begin() ? 0 : (centro(*(p - 1)) + centro(*p)) / 2;
        const double direita = p + 1 == cabecalho.end() ? 1e9 : (centro(*p) + centro(*(p + 1))) / 2;
        std::string valor = titulo;
        for (size_t k = n + 1; k < fim && k < linhas.size(); ++k)
            for (const PdfWord &w : linhas[k])
                if (centro(w) > esquerda && centro(w) < direita) valor += " " + w.text.toStdString();
        return valor;
    };
    for (const char *t : {"Subtotal", "Frete:", "Desconto", entrada, "Parcelamento", "Total"}) f.push_back(sob(t, QStringLiteral("Acréscimo")));
    for (const char *t : {"Acréscimo", "Juros"}) f.push_back(sob(t, QStringLiteral("OBS:")));
    return f;
}

class PedidosAleatoriosGravadosTest : public ListaVendasTest {};

TEST_F(PedidosAleatoriosGravadosTest, SampledOrdersReloadedByTheListAreStoredAndPrintedWithTheSaleObjectsFigures)
{
    ASSERT_TRUE(HavePoppler());
    Db().Exec(QStringLiteral("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, juros, comissao, intervalo) VALUES"
                             " (2, 'Plano 2', 'S', 0, 0, 0, '30'), (3, 'Plano 3', 'S', 0, 0, 0, '30')"));
    Db().Exec(QStringLiteral("UPDATE pessoas SET email = 'maria@cliente.example.com', cel = '11987654321' WHERE idPessoa = 2"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("pedido.pdf"));
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    // The document made from the order the list loaded, kept, and the sending stopped there; the
    // print dialog makes the same document.
    TFiguras carregada;
    l.Lista->UsarSalvarPdf([&](TVenda &venda, const QString &) {
        carregada = Objeto(venda);
        SalvarPdfVenda(venda, pdf);
        throw Exception(QStringLiteral("PDF lido"));
    });
    SubstituirImpressaoVenda([&](TVenda &venda, QWidget *) {
        carregada = Objeto(venda);
        SalvarPdfVenda(venda, pdf);
    });
    const struct {
        QPushButton *botao;
        QStringList mensagens;
    } caminhos[] = {{l.btnEnvioEmail, {QStringLiteral("PDF lido")}},
                    {l.btnEnvioWhatsapp, {QStringLiteral("PDF lido")}},
                    {l.BtnPrint, {}}};

    TPedidosAleatorios pedidos(20240615);
    TVenda venda(&Conexao(), SessaoPrograma(), TModoVenda::Pedidos);
    std::map<std::string, int> vistos;  // what the sample went through
    for (int n = 0; n < 3000; ++n) {
        pedidos.PedidoCompleto(venda);
        if (n % 40 != 0) continue;
        SCOPED_TRACE("order " + std::to_string(n));
        venda.SetVendedor(10);
        venda.SetCliente(2);
        const TFiguras antes = Objeto(venda), impresso = Impresso(venda);
        const TVendaDto &v = *venda.GetDados();
        if (!v.GetVDescontoTotal().isZero()) ++vistos["discount"];
        if (!v.GetVAcrescimoTotal().isZero()) ++vistos["surcharge"];
        if (!v.VJuros.isZero()) ++vistos["interest"];
        if (!v.Frete.isZero()) ++vistos["freight"];
        if (!v.VEntrada.isZero()) ++vistos["entry"];
        const std::vector<Currency> parcelas = venda.GetValoresParcelas();
        if (parcelas.size() > 1 && parcelas.front() != parcelas.back()) ++vistos["last instalment apart"];
        if (std::any_of(v.Itens.begin(), v.Itens.end(), [](const TItemVendaDto *i) { return !Ativa(*i); })) ++vistos["cancelled line"];

        const TReturnBoolean r = venda.Gravar();
        if (v.GetQtdeItens() == 0) {
            EXPECT_EQ(r.Mensage, MensagemPedidoSemItem()) << "an order of cancelled lines alone is not stored";
            Conexao().Rollback();
            continue;
        }
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        const qint64 id = v.IdVenda;
        EXPECT_EQ(Gravado(Db(), id), antes) << "as stored";

        l.Lista->Atualizar();
        ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(id)));
        carregada.clear();
        QFile::remove(pdf);
        const auto &caminho = caminhos[(n / 40) % std::size(caminhos)];
        SCOPED_TRACE(caminho.botao->text().toStdString());
        if (!caminho.mensagens.isEmpty()) fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
        QTest::mouseClick(caminho.botao, Qt::LeftButton);
        Assentar();
        ASSERT_EQ(Mensagens(), caminho.mensagens);
        EXPECT_EQ(carregada, antes) << "as the list loads it";
        EXPECT_EQ(PdfPageCount(pdf), 1);
        std::vector<bool> canceladas;
        for (const TItemVendaDto *i : v.Itens) canceladas.push_back(!Ativa(*i));
        EXPECT_EQ(Lido(pdf, canceladas, v.Frete.isZero() ? "Entrada" : "Entrada+Frete"), impresso) << "as printed";
        if (HasFailure()) return;
    }
    for (const char *caso : {"discount", "surcharge", "interest", "freight", "entry", "last instalment apart", "cancelled line"})
        EXPECT_GT(vistos[caso], 0) << caso;
}

}  // namespace
