// The commission rows of finalised orders against the receivables they belong to, over seeded
// plans in every commission mode.
#include "sales/tests/FinalizacaoTestes.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"

#include <algorithm>
#include <random>

namespace {

class ComissaoContasTest : public FinalizacaoTest {
protected:
    // An order of customer 2 by seller 10 (2.5 %, no manager), every line his, on plan 4 with
    // that entry and those instalments: hammers, sockets and the installation of one.
    std::unique_ptr<TVenda> Pedido(const TPlanoVendasDto &plano, const char *martelos, const char *tomadas, TTipoComissao modo)
    {
        auto venda = std::make_unique<TVenda>(&Conexao(), fSessao, TModoVenda::Pedidos);
        venda->NewVenda();
        venda->SetTipoComissao(modo);
        venda->SetCliente(2);
        venda->SetVendedor(10);
        Arranjo(*venda).Tipo = QStringLiteral("PRE");
        venda->SetPlanoVenda(&plano);
        EXPECT_TRUE(Sucesso(venda->AddItem(Item(1, "Martelo de unha 27mm", "39.90", martelos))));
        EXPECT_TRUE(Sucesso(venda->AddItem(Item(6, "Tomada 2P+T 10A Branca", "12.90", tomadas))));
        EXPECT_TRUE(Sucesso(venda->AddItem(Item(8, "Instalação de tomada", "45.00", "1", "S"))));
        for (TItemVendaDto *linha : venda->GetDados()->Itens) linha->IdVendedor = 10;
        return venda;
    }
    // The receivables of the movement with what their rows pay: "value:row" by account.
    std::vector<std::pair<Currency, Currency>> Contas(qint64 idMovimentacao)
    {
        TFDQuery q(&Conexao());
        q.SQL.Add(QStringLiteral("SELECT c.valor, COALESCE(SUM(co.vValor), 0) AS comissao FROM contas AS c"));
        q.SQL.Add(QStringLiteral("  LEFT JOIN comissoes AS co ON (co.idConta = c.idConta AND co.idVendedor = 10)"));
        q.SQL.Add(QStringLiteral("WHERE c.tpOrigem = 'MOV' AND c.idOrigem = :id AND c.tipo = 'C' AND c.status <> 'C'"));
        q.SQL.Add(QStringLiteral("GROUP BY c.idConta ORDER BY c.idConta"));
        q.ParamByName(QStringLiteral("id")).AsInt64 = idMovimentacao;
        std::vector<std::pair<Currency, Currency>> contas;
        for (q.Open(); !q.Eof(); q.Next())
            contas.emplace_back(q.FieldByName(QStringLiteral("valor")).AsCurrency, q.FieldByName(QStringLiteral("comissao")).AsCurrency);
        q.Close();
        return contas;
    }
};

TEST_F(ComissaoContasTest, RowsPayTheStoredCommissionFollowTheReceivablesAndGoWithTheSale)
{
    std::mt19937 sorteio(47);
    const auto ate = [&sorteio](int maior) { return std::uniform_int_distribution<int>(0, maior)(sorteio); };
    const TTipoComissao modos[] = {TTipoComissao::Normal, TTipoComissao::Mesa, TTipoComissao::Item,
                                   TTipoComissao::Compartilhada, TTipoComissao::ParcelaUnica};
    const int rodadas = 250;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        const TTipoComissao modo = modos[rodada % 5];
        SCOPED_TRACE(testing::Message() << "round " << rodada << " mode " << int(modo));
        TPlanoVendasDto plano = PlanoEntradaBoleto();
        QStringList intervalos;
        for (int k = 0, n = 1 + ate(5); k < n; ++k) intervalos << QString::number(30 * (k + 1));
        plano.Intervalo = intervalos.join(QLatin1Char('\\'));
        plano.EntradaMin = Currency::fromInt(5 * ate(12));
        const QByteArray martelos = QByteArray::number(1 + ate(6)), tomadas = QByteArray::number(1 + ate(4));
        auto venda = Pedido(plano, martelos.constData(), tomadas.constData(), modo);
        ASSERT_FALSE(venda->Gravar().HasError);
        const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        const qint64 id = venda->GetDados()->IdVenda;
        const qint64 mov = venda->GetIdMovimentacao();
        const Currency guardada =
            Conexao().ExecSQLScalar(QStringLiteral("SELECT comissao FROM vendas WHERE idVenda = %1").arg(id)).toCurrency();
        ASSERT_GT(guardada, Currency());

        const auto contas = Contas(mov);
        Currency total, linhas;
        for (const auto &[valor, comissao] : contas) {
            total += valor;
            linhas += comissao;
        }
        EXPECT_EQ(linhas, guardada) << "the sale stores what its rows pay";
        if (modo == TTipoComissao::Normal) {
            // Each receivable's row within a cent of its value's part (and of an instalment's
            // cent against the series' equal parts).
            for (const auto &[valor, comissao] : contas) {
                const __int128 desvio = __int128(comissao.raw()) * total.raw() - __int128(guardada.raw()) * valor.raw();
                EXPECT_LT(desvio < 0 ? -desvio : desvio, __int128(100) * (total.raw() + guardada.raw()))
                    << valor.toString().toStdString() << " pays " << comissao.toString().toStdString();
            }
        } else {
            // One payment, or one row on the receivable the finalisation names, takes it all.
            EXPECT_EQ(std::count_if(contas.begin(), contas.end(), [](const auto &c) { return c.second > Currency(); }), 1);
        }

        if (rodada >= 5) {
            Conexao().Rollback();
            continue;
        }
        // Once in each mode: the sale cancelled takes its commission rows with it.
        Conexao().Commit();
        const TReturnBoolean c = Carregar(id)->CancelarVenda(false);
        ASSERT_FALSE(c.HasError) << c.Mensage.toStdString();
        Conexao().Commit();
        EXPECT_EQ(Contar(QStringLiteral("comissoes AS co JOIN contas AS c ON (c.idConta = co.idConta)"),
                         QStringLiteral("c.tpOrigem = 'MOV' AND c.idOrigem = %1 AND NOT (co.status <=> 'C')").arg(mov)),
                  0);
        EXPECT_GT(Contar(QStringLiteral("comissoes AS co JOIN contas AS c ON (c.idConta = co.idConta)"),
                         QStringLiteral("c.tpOrigem = 'MOV' AND c.idOrigem = %1").arg(mov)),
                  0);
    }
}

}  // namespace
