#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "foundation/Sessao.h"
#include "sales/Venda.h"
#include "test_support/TestDatabase.h"

#include <QDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The demo shop's stored orders are what a newcomer first opens, prints and mails: every figure
// stored with them must be the one the sale object works out for them, so that their documents
// add up. Each order is loaded as stored, its figures are worked out again with the station's
// own arithmetic (the lines', the plan's on the stored entry and interest rate), and each is
// compared with its column.
namespace {

class PedidosDemoTest : public DbTest {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        QDir demo(TestDatabase::SchemaFolder() + QStringLiteral("/../demo"));
        for (const QString &script : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            Db().RunScript(demo.filePath(script));
    }
};

std::string Texto(Currency c) { return c.toString().toStdString(); }
Currency Decimal(const QString &texto) { return Currency::parse(texto, QLatin1Char('.')).value_or(Currency::fromInt(-999999)); }

TEST_F(PedidosDemoTest, EveryStoredOrderHoldsTheFiguresTheSaleObjectWorksOut)
{
    const QStringList pedidos = Db().Value(QStringLiteral("SELECT GROUP_CONCAT(idVenda ORDER BY idVenda) FROM vendas")).split(QLatin1Char(','));
    ASSERT_FALSE(pedidos.isEmpty());
    for (const QString &id : pedidos) {
        SCOPED_TRACE("order " + id.toStdString());
        TVenda venda(&Conexao(), fSessao, TModoVenda::Pedidos);
        ASSERT_TRUE(venda.SelectVenda(id.toLongLong(), false));
        const TVendaDto &v = *venda.GetDados();

        // The lines: subtotal and total as the line works them out from its price, quantity and shares.
        std::vector<std::string> linhas, gravadas;
        for (const TItemVendaDto *i : v.Itens)
            linhas.push_back(std::to_string(i->IdItem) + " " + Texto(i->GetSubTotal(true)) + " " + Texto(i->GetTotal(true)));
        for (const QString &l : Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', idItem, vSubTotal, vTotal) ORDER BY idItem"
                                                          " SEPARATOR '|') FROM itens_vendas WHERE idVenda = ") + id)
                                    .split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QStringList c = l.split(QLatin1Char(' '));
            gravadas.push_back(c.value(0).toStdString() + " " + Texto(Decimal(c.value(1))) + " " + Texto(Decimal(c.value(2))));
        }
        EXPECT_EQ(gravadas, linhas) << "lines as stored";

        // The plan's figures on the stored entry and rate, as the order form works them out.
        venda.CalcularPlanoVenda(false);
        const QStringList c = Db().Value(QStringLiteral("SELECT CONCAT_WS(' ', subtotal, vJuros, vEntrada, vParcela, vTotal) FROM vendas"
                                                        " WHERE idVenda = ") + id)
                                  .split(QLatin1Char(' '));
        ASSERT_EQ(c.size(), 5);
        EXPECT_EQ(Texto(Decimal(c[0])), Texto(v.GetSubTotal(true))) << "subtotal";
        EXPECT_EQ(Texto(Decimal(c[1])), Texto(v.VJuros)) << "interest";
        EXPECT_EQ(Texto(Decimal(c[2])), Texto(v.VEntrada)) << "entry";
        if (v.QtdeParcelas > 0) EXPECT_EQ(Texto(Decimal(c[3])), Texto(v.VParcela)) << "instalment";
        EXPECT_EQ(Texto(Decimal(c[4])), Texto(v.GetTotal(true, true, true))) << "total with interest and freight";
        // And what the documents ask for makes the total: the entry with the freight, the instalments.
        Currency parcelas;
        for (Currency p : venda.GetValoresParcelas()) parcelas += p;
        if (v.QtdeParcelas > 0) EXPECT_EQ(Texto(v.VEntrada + v.Frete + parcelas), Texto(v.GetTotal(true, true, true))) << "payments";
    }
}

}  // namespace
