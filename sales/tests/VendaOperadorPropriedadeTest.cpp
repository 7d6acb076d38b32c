#include "data/Percentual.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "sales/Venda.h"
#include "sales/tests/PedidosAleatorios.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>

// Seeded random sequences of what an operator does to an order, through the sale's own
// operations as the order form calls them, the supervisor answering each release at random.
// After every step the order's figures hold by the test's own arithmetic in cents; at the end the
// save stores what holds, and refuses, with its message and nothing written, what was spoilt.
namespace {

qint64 Centavos(Currency c)
{
    EXPECT_EQ(c.raw() % 100, 0) << c.toString().toStdString() << " is not in whole cents";
    return c.raw() / 100;
}

class VendaOperadorPropriedadeTest : public DbTest {
protected:
    TSessao fSessao;
    void SetUp() override
    {
        DbTest::SetUp();
        Db().Exec("INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, tpCliente) VALUES"
                  " (1, 'F', 'A', 'Ana', 'S'), (2, 'F', 'A', 'Bia', 'S')");
        venda = std::make_unique<TVenda>(&Conexao(), fSessao, TModoVenda::Pedidos);
        venda->Perguntas.Liberar = [this](const TAviso &pergunta) { return Responder(pergunta); };
        fPlanos = PlanosOperador();
    }

    qint64 Entre(qint64 de, qint64 ate) { return std::uniform_int_distribution<qint64>(de, ate)(fGerador); }
    bool Chance(int porCento) { return Entre(1, 100) <= porCento; }
    TVendaDto &V() { return Arranjo(*venda); }

    // The supervisor's answer to a release the sale asks for in an operation's course, kept as
    // the test's own record of what was given on this order: the amount asked for is the
    // order's figure as it stands when asked.
    bool Responder(const TAviso &pergunta)
    {
        EXPECT_FALSE(pergunta.Texto.isEmpty());
        const TLimiteVenda limite = pergunta.Texto.startsWith(QStringLiteral("O desconto"))    ? TLimiteVenda::Desconto
                                    : pergunta.Texto.startsWith(QStringLiteral("O acréscimo")) ? TLimiteVenda::Acrescimo
                                                                                               : TLimiteVenda::Entrada;
        const Currency valor = limite == TLimiteVenda::Desconto    ? V().GetVDescontoTotal()
                               : limite == TLimiteVenda::Acrescimo ? V().GetVAcrescimoTotal()
                                                                   : V().VEntrada;
        const bool concedida = Chance(50);
        if (concedida) fDadas[limite] = valor;
        // Refused, the discount or surcharge is the plan's maximum percentage.
        if (!concedida && limite != TLimiteVenda::Entrada) fPercentual = PercentualDoPlano(limite);
        return concedida;
    }
    Currency PercentualDoPlano(TLimiteVenda limite) const
    {
        const TPlanoVendasDto *p = venda->GetDados()->PlanoVenda;
        return limite == TLimiteVenda::Desconto ? p->DescontoMax : p->AcrescimoMax;
    }

    std::unique_ptr<TItemVendaDto> NovaLinha()
    {
        auto i = std::make_unique<TItemVendaDto>();
        i->IdProduto = qint32(Entre(1, 50));
        i->ValUn = Chance(5) ? Currency() : Currency::fromRaw(Entre(1, 2000000));
        i->Qtde = Chance(50) ? Currency::fromInt(Entre(1, 12)) : Currency::fromRaw(Entre(1, 300) * 100);
        if (Chance(15)) i->VComissao3 = Currency::fromRaw(Entre(1, 500) * 100);
        if (Chance(20)) i->Promocional = QStringLiteral("S");
        return i;
    }
    TItemVendaDto *Qualquer()
    {
        return V().Itens.IsEmpty() ? nullptr : V().Itens[int(Entre(0, V().Itens.Count() - 1))];
    }

    // One thing an operator does, named for the trace.
    std::string Operar()
    {
        switch (Entre(0, 8)) {
        case 0:
            EXPECT_TRUE(Sucesso(venda->AddItem(NovaLinha())));
            return "line added";
        case 1:
            if (TItemVendaDto *i = Qualquer()) venda->DeletarItem(i);
            return "line removed";
        case 2: {
            if (TItemVendaDto *i = Qualquer()) {
                auto r = TReturnBoolean::Falha(QString());
                venda->CancelItem(i, r);
            }
            return "line cancelled";
        }
        case 3: {
            std::vector<TPrecoItem> precos;
            for (const TItemVendaDto *i : V().Itens)
                if (Chance(60)) precos.push_back({i->IdItem, Currency::fromRaw(Entre(0, 2000000)), 2, Currency()});
            venda->TrocarPrecos(precos);
            return "price table";
        }
        case 4:
            venda->TrocarCliente(qint32(Entre(0, 2)));
            return "customer";
        case 5: {
            // As the order form takes a plan: its sale-wide amounts start again.
            venda->EscolherPlano(&fPlanos[size_t(Entre(0, 2))]);
            fDadas.clear();
            fPercentual.reset();
            return "plan";
        }
        case 6: {
            const TCampoDesconto campo = TCampoDesconto(Entre(0, 3));
            const Currency valor = Chance(10)   ? Currency::fromRaw(-Entre(1, 100000))
                                   : Chance(10) ? Currency()
                                   : EhPercentual(campo)
                                       ? Currency::fromRaw(Entre(1, 1100000))
                                       : Currency::fromRaw(Entre(1, std::max<qint64>(V().GetSubTotal(true).raw() * 6 / 5, 1)));
            // The percentage as the calculator takes it from the box (a value leaves none), unless
            // a release refused in its course puts the plan's maximum in its place.
            const std::optional<Currency> antes = fPercentual;
            fPercentual.reset();
            const TDesfechoVenda d = venda->InformarDesconto(campo, valor);
            if (d.Situacao == TSituacaoDesfecho::Recusado)
                fPercentual = antes;
            else if (EhPercentual(campo) && !fPercentual)
                fPercentual = EhDesconto(campo) ? V().PDescontoRateado : V().PAcrescimoRateado;
            return "discount box " + std::to_string(int(campo)) + " " + valor.toString().toStdString();
        }
        case 7: {
            const qint64 base = std::max<qint64>(V().GetTotal(true, false, false).raw(), 100);
            const Currency valor = Currency::fromRaw(Entre(-base / 2, base * 6 / 5));
            venda->InformarEntrada(valor);
            return "entry " + valor.toString().toStdString();
        }
        default: {
            const Currency valor = Currency::fromRaw(Entre(-1000, 10000) * 100);
            venda->InformarFrete(valor);
            return "freight " + valor.toString().toStdString();
        }
        }
    }

    // The figures of the order as they stand, by the test's own sums in cents.
    void ConferirFiguras()
    {
        const TVendaDto &v = V();
        qint64 subtotal = 0, desconto = 0, acrescimo = 0, linhas = 0;
        for (const TItemVendaDto *i : v.Itens) {
            if (!Ativa(*i)) continue;
            const qint64 s = Centavos(i->GetSubTotal(true)), d = Centavos(i->GetVDescontoTotal()),
                         a = Centavos(i->GetVAcrescimoTotal()), t = Centavos(i->GetTotal(true));
            EXPECT_EQ(t, s - d + a) << "line " << i->IdItem;
            EXPECT_GE(t, 0) << "line " << i->IdItem;
            subtotal += s;
            desconto += d;
            acrescimo += a;
            linhas += t;
        }
        EXPECT_EQ(Centavos(v.GetTotal(true, false, false)), linhas);
        EXPECT_EQ(linhas, subtotal - desconto + acrescimo) << "the lines make up the header";
        EXPECT_GE(v.Frete, Currency());
        EXPECT_GE(v.GetTotal(true, true, true), Currency());
        // Each limit within the plan's maximum on the subtotal, or within what the supervisor gave.
        const TPlanoVendasDto *plano = v.PlanoVenda;
        const auto dentro = [&](TLimiteVenda limite, qint64 valor) {
            const Currency maximo = ValorDoPercentual(plano ? PercentualDoPlano(limite) : Currency(), v.GetSubTotal(true));
            const auto dada = fDadas.find(limite);
            return valor <= Centavos(maximo) || (dada != fDadas.end() && valor <= Centavos(dada->second));
        };
        EXPECT_TRUE(dentro(TLimiteVenda::Desconto, desconto)) << "discount " << desconto;
        EXPECT_TRUE(dentro(TLimiteVenda::Acrescimo, acrescimo)) << "surcharge " << acrescimo;
        // A percentage given stays the percentage of whatever the base has become.
        if (fPercentual && subtotal > 0) {
            const qint64 esperado = Centavos(ValorDoPercentual(*fPercentual, v.GetSubTotal(true)));
            if (desconto > 0 || acrescimo > 0) {
                EXPECT_EQ(desconto > 0 ? desconto : acrescimo, esperado) << "the percentage typed, on the new base";
            }
        }
        if (subtotal == 0) fPercentual.reset();  // nothing left to take it
        if (plano && plano->IdPlanoVenda > 0) {
            const qint64 base = linhas;
            EXPECT_GE(v.VEntrada, Currency());
            EXPECT_LE(Centavos(v.VEntrada), std::max<qint64>(base, 0));
            if (const auto entrada = fDadas.find(TLimiteVenda::Entrada); entrada == fDadas.end()) {
                EXPECT_FALSE(venda->EntradaAbaixoDaMinima(v.VEntrada))
                    << "an entry below the minimum, never released: " << v.VEntrada.toString().toStdString() << " of "
                    << v.GetTotal(true, false, false).toString().toStdString() << " on plan " << plano->IdPlanoVenda;
            }
            qint64 parcelas = 0;
            for (Currency p : venda->GetValoresParcelas()) {
                EXPECT_GE(p, Currency()) << "instalment";
                parcelas += Centavos(p);
            }
            EXPECT_EQ(Centavos(v.VEntrada) + parcelas, Centavos(v.GetTotal(true, true, false)));
        }
        const bool semItem = v.GetQtdeItens() == 0;
        EXPECT_EQ(venda->FigurasInvalidas(), semItem ? MensagemPedidoSemItem() : QString()) << "the sale holds only what its save takes";
    }

    // The save: what holds is stored as it is; a figure spoilt behind the operations' back is
    // refused with its message before anything is written.
    void Gravar()
    {
        const TVendaDto &v = V();
        const QString antes = Db().Value("SELECT COUNT(*) FROM vendas");
        if (Chance(25) || v.GetQtdeItens() == 0) {
            switch (Entre(0, 3)) {
            case 0: V().VEntrada = Currency::fromRaw(-100); break;
            case 1: V().Frete = Currency::fromRaw(-100); break;
            case 2: V().VParcela += Currency::fromInt(1); break;
            default:
                if (TItemVendaDto *i = Qualquer()) i->VDesRateio += i->GetTotal(true) + Currency::fromInt(1);
                break;
            }
            if (!venda->FigurasInvalidas().isEmpty()) {
                const TReturnBoolean r = venda->Gravar();
                EXPECT_TRUE(r.HasError);
                EXPECT_FALSE(r.Mensage.isEmpty());
                Conexao().Rollback();
                EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM vendas"), antes) << "nothing written";
                ++fRecusadas;
            }
            return;
        }
        const TReturnBoolean r = venda->Gravar();
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        ++fGravadas;
        const QStringList cab = Db().Value("SELECT CONCAT_WS(' ', vTotal, vEntrada, vParcela, vDesconto, vAcrescimo, frete)"
                                           " FROM vendas WHERE idVenda = " + QString::number(v.IdVenda))
                                    .split(QLatin1Char(' '));
        ASSERT_EQ(cab.size(), 6);
        EXPECT_EQ(Money(cab[0].toLatin1()), v.GetTotal(true, true, true));
        EXPECT_EQ(Money(cab[1].toLatin1()), v.VEntrada);
        EXPECT_EQ(Money(cab[2].toLatin1()), v.VParcela);
        EXPECT_EQ(Money(cab[3].toLatin1()), v.GetVDescontoTotal());
        EXPECT_EQ(Money(cab[4].toLatin1()), v.GetVAcrescimoTotal());
        EXPECT_EQ(Money(cab[5].toLatin1()), v.Frete);
        for (int n = 0; n < 5; ++n) EXPECT_GE(Money(cab[n].toLatin1()), Currency());
    }

    std::mt19937_64 fGerador{20261217};
    std::vector<TPlanoVendasDto> fPlanos;
    std::unique_ptr<TVenda> venda;
    std::map<TLimiteVenda, Currency> fDadas;
    std::optional<Currency> fPercentual;  // the sale-wide percentage last given, while it holds
    int fGravadas = 0, fRecusadas = 0;
};

}  // namespace

TEST_F(VendaOperadorPropriedadeTest, RandomOperatorSequencesKeepTheFiguresTheSaveTakes)
{
    for (int pedido = 0; pedido < 3000; ++pedido) {
        SCOPED_TRACE("order " + std::to_string(pedido));
        venda->Clear();
        fDadas.clear();
        fPercentual.reset();
        venda->SetPlanoVenda(&fPlanos[size_t(Entre(0, 2))]);
        ASSERT_TRUE(Sucesso(venda->AddItem(NovaLinha())));
        const qint64 passos = Entre(1, 14);
        for (qint64 k = 0; k < passos; ++k) {
            const std::string passo = Operar();
            SCOPED_TRACE(passo);
            ConferirFiguras();
            if (HasFailure()) return;
        }
        if (pedido % 3 == 0) {
            Gravar();
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(fGravadas, 0);
    EXPECT_GT(fRecusadas, 0);
}
