// The sale's operations against every failure a station meets on its connection (see
// ConferirSobFalhas): a new pre-sale saved, a stored order changed and saved again, a finalised
// sale cancelled, and a finalised pre-sale cancelled automatically, which reopens it.
#include "sales/tests/FinalizacaoTestes.h"

#include "foundation/tests/FalhaForcada.h"

#include <memory>

namespace {

// Each case gives ConferirSobFalhas a step that prepares the stored data, a step that builds the
// operation on the connection handed to it, and a reader that turns the stored rows into one text.
// The fixture keeps the base keys and the sale's id that these steps share.
class FalhasForcadasVendaTest : public FinalizacaoTest {
protected:
    // The highest sale key is read after the demo rows are in, so "idVenda > fBaseVenda" means the
    // sales of this test alone. A fatal failure in the base SetUp does not leave this method by
    // itself, hence the check.
    void SetUp() override
    {
        FinalizacaoTest::SetUp();
        if (HasFatalFailure()) return;
        fBaseVenda = Maior("idVenda", "vendas");
    }

    // An empty table gives 0 instead of NULL, so a later "key > base" still covers its first row.
    qint64 Maior(const char *chave, const char *tabela)
    {
        return Db().Value(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(QLatin1String(chave), QLatin1String(tabela))).toLongLong();
    }
    // The rows of a table as committed, keys left out.
    QString Committed(const char *colunas, const char *tabela, const QString &onde, const char *ordem)
    {
        // GROUP_CONCAT over no rows is NULL, which becomes an empty text here. CONCAT_WS skips
        // NULL columns without leaving a gap, so callers wrap nullable columns in COALESCE(…, '-')
        // to keep the positions readable.
        return Db().Value(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY %4 SEPARATOR ';'), '') "
                                         "FROM %2 WHERE %3")
                              .arg(QLatin1String(colunas), QLatin1String(tabela), onde, QLatin1String(ordem)));
    }
    // What the sales of that condition hold: header, lines, documents, the accounts of the sales
    // and their documents, and the cash-book and commission rows written since the case began.
    QString Gravado(const QString &vendas)
    {
        const QString deVendas = QStringLiteral("idVenda IN (SELECT idVenda FROM vendas WHERE %1)").arg(vendas);
        // Accounts carry no sale id of their own here: they are reached through their origin,
        // which is the sale itself, one of its movements or one of its services. Leaving out a
        // branch would hide a leftover account of that origin.
        const QString contas =
            QStringLiteral("(tpOrigem = 'VEN' AND idOrigem IN (SELECT idVenda FROM vendas WHERE %1))"
                           " OR (tpOrigem = 'MOV' AND idOrigem IN (SELECT idMovimentacao FROM movimentacao WHERE %2))"
                           " OR (tpOrigem = 'SER' AND idOrigem IN (SELECT idServico FROM servicos WHERE %2))")
                .arg(vendas, deVendas);
        // Tables without rows still leave their place between the slashes, so a row missing from
        // one table cannot be mistaken for one missing from another.
        return QStringList{
            Committed("tipo, status, vTotal, COALESCE(motivoCancelamento, '-')", "vendas", vendas, "idVenda"),
            Committed("idItem, qtde, vTotal, cancelado", "itens_vendas", deVendas, "idVenda, idItem"),
            Committed("tpNota, stMov", "movimentacao", deVendas, "idMovimentacao"),
            Committed("COALESCE(statusRps, '-')", "servicos", deVendas, "idServico"),
            Committed("tpOrigem, tipo, status, valor", "contas", contas, "idConta"),
            Committed("tipo, valor, LEFT(historico, 9)", "livro_caixa", QStringLiteral("idLivroCaixa > %1").arg(fBaseLivro), "idLivroCaixa"),
            Committed("tipo, COALESCE(status, '-'), vValor", "comissoes", QStringLiteral("idComissao > %1").arg(fBaseComissao), "idComissao"),
        }.join(QLatin1Char('/'));
    }
    // Call this after the preparation: the cash-book and commission rows of an earlier
    // finalisation then fall at or below the base and stay out of Gravado.
    void MarcarInicio()
    {
        fBaseLivro = Maior("idLivroCaixa", "livro_caixa");
        fBaseComissao = Maior("idComissao", "comissoes");
    }
    // A stored pre-sale, finalised unless only saved.
    void Preparar(bool finalizar)
    {
        // Every preparation writes a new pre-sale and replaces fId, so a repeated run does not
        // meet a sale that an earlier run cancelled.
        fId = GravarPreVenda();
        if (finalizar) {
            const TReturnBoolean r = Carregar(fId)->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
            ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
            Conexao().Commit();
        }
        MarcarInicio();
    }
    // The sale is shared because a std::function must be copyable, and a lambda holding a
    // unique_ptr is not.
    std::shared_ptr<TVenda> Carregada(TFDConnection &c)
    {
        auto venda = std::make_shared<TVenda>(&c, fSessao, TModoVenda::Pedidos);
        venda->Perguntas.DigitarMotivoCancelamento = DigitarTexto;
        EXPECT_TRUE(venda->SelectVenda(fId, false));
        return venda;
    }
    // The cancellation raises database errors, as its contract says.
    std::function<std::function<TDesfecho()>(TFDConnection &)> Cancelar(bool automatico)
    {
        // Two stages: the outer call loads the sale, and only the function it returns cancels it.
        // The connection is held by reference and must outlive that function.
        return [this, automatico](TFDConnection &c) -> std::function<TDesfecho()> {
            std::shared_ptr<TVenda> venda = Carregada(c);
            return [venda, automatico, &c] {
                return Capturar([&]() -> TDesfecho {
                    const TReturnBoolean r = venda->CancelarVenda(automatico);
                    // A refusal reported in the result becomes the outcome with its message;
                    // Confirmar is reached only when no error was reported.
                    return r.HasError ? TDesfecho(r.Mensage) : Confirmar(c);
                });
            };
        };
    }
    // Unlike the cancellation, the save is not wrapped in Capturar: its failures are read from the
    // returned result.
    static std::function<TDesfecho()> Gravar(std::shared_ptr<TVenda> venda, TFDConnection &c)
    {
        return [venda, &c] {
            const TReturnBoolean r = venda->Gravar();
            return r.HasError ? TDesfecho(r.Mensage) : Confirmar(c);
        };
    }

    // fBaseVenda is set once per test, while the other two bases and fId move with each
    // preparation. The case lambdas read them when called, not when the case is built.
    qint64 fBaseVenda = 0, fBaseLivro = 0, fBaseComissao = 0;
    qint64 fId = 0;
};

TEST_F(FalhasForcadasVendaTest, SaveOfANewPreSale)
{
    ConferirSobFalhas(Db(), {"save", "itens_vendas", "",
                             [&] {
                                 // Lines go before their headers, so the rows are still tied to a
                                 // sale while they are deleted. This clears the sale that a
                                 // previous run may have stored.
                                 Db().Exec(QStringLiteral("DELETE FROM itens_vendas WHERE idVenda > %1").arg(fBaseVenda));
                                 Db().Exec(QStringLiteral("DELETE FROM vendas WHERE idVenda > %1").arg(fBaseVenda));
                                 MarcarInicio();
                             },
                             [&](TFDConnection &c) {
                                 auto venda = std::make_shared<TVenda>(&c, fSessao, TModoVenda::Pedidos);
                                 MontarPreVenda(*venda);
                                 return Gravar(venda, c);
                             },
                             [&] { return Gravado(QStringLiteral("idVenda > %1").arg(fBaseVenda)); }});
}

TEST_F(FalhasForcadasVendaTest, SaveOfAStoredOrderChanged)
{
    ConferirSobFalhas(Db(), {"re-save", "itens_vendas", "", [&] { Preparar(false); },
                             [&](TFDConnection &c) {
                                 std::shared_ptr<TVenda> venda = Carregada(c);
                                 // EXPECT is used because ASSERT returns without a value, which a
                                 // lambda returning a function cannot do. The added line is what
                                 // makes the stored order differ before it is saved again.
                                 EXPECT_FALSE(venda->AddItem(Item(2, "Chave de fenda 1/4 x 6", "14.50", "2")).HasError);
                                 return Gravar(venda, c);
                             },
                             [&] { return Gravado(QStringLiteral("idVenda = %1").arg(fId)); }});
}

// The sale's paid entry is reversed into the cash book: the failure strikes there, after the sale
// and its documents were written.
TEST_F(FalhasForcadasVendaTest, CancellationOfAFinalisedSale)
{
    ConferirSobFalhas(Db(), {"cancel", "livro_caixa", "", [&] { Preparar(true); }, Cancelar(false),
                             [&] { return Gravado(QStringLiteral("idVenda = %1").arg(fId)); }});
}

TEST_F(FalhasForcadasVendaTest, AutomaticCancellationReopensAFinalisedPreSale)
{
    // The preparation and the reader match the cancellation case above; what differs is the
    // automatic flag and the table where the failure strikes, here the movements.
    ConferirSobFalhas(Db(), {"reopen", "movimentacao", "", [&] { Preparar(true); }, Cancelar(true),
                             [&] { return Gravado(QStringLiteral("idVenda = %1").arg(fId)); }});
}

}  // namespace
