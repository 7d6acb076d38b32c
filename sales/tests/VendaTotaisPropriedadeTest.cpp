#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "sales/Venda.h"
#include "sales/tests/PedidosAleatorios.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <map>

// Seeded random orders driven through the order object as the order form drives it, every figure
// checked against exact arithmetic of the test's own (128-bit integers in cents): the subtotals,
// the amounts of each spreading, the shares, the line and sale totals and the instalments; then a
// sample saved and read back from the database.
namespace {

qint64 Centavos(Currency c)
{
    EXPECT_EQ(c.raw() % 100, 0) << c.toString().toStdString() << " is not in whole cents";
    return c.raw() / 100;
}

// What can change on a line and on the sale: a refused operation leaves all of it alone.
struct TRetrato {
    std::vector<std::array<Currency, 8>> linhas;
    std::array<Currency, 4> venda;
    bool alterado;
    friend bool operator==(const TRetrato &, const TRetrato &) = default;
};

class TVendaComJuros : public TVenda {
public:
    using TVenda::TVenda;
    using TVenda::SetValJuros;
};

class VendaTotaisPropriedadeTest : public DbTest {
protected:
    TSessao fSessao;
    TRetrato Retrato() const
    {
        TRetrato r;
        for (const TItemVendaDto *i : dados().Itens)
            r.linhas.push_back({i->VDesRateio, i->VAcrRateio, i->VTaxaRateio, i->VJuros, i->VDesconto, i->VAcrescimo,
                                i->PDesconto, i->PAcrescimo});
        r.venda = {dados().VEntrada, dados().VParcela, dados().VJuros, dados().Comissao};
        r.alterado = venda->RegistroAlterado();
        return r;
    }
    const TVendaDto &dados() const { return *venda->GetDados(); }

    // The next operation drawn, checked against the exact figures: as the order form calls it
    // (Zerar, mostly) or as another caller may, with a value that is sometimes refused.
    void Operar()
    {
        const TOperacaoSorteada s = pedidos.Sortear(dados());
        const TOperacao op = s.op;
        const bool zerar = s.zerar, percentual = s.percentual;
        const Currency valor = s.valor;
        const std::vector<const TItemVendaDto *> &participam = s.participam;
        const qint64 base = s.base;
        // The amount in cents as the sale must take it, and whether it must be refused.
        const qint64 alvo = percentual ? ArredondarPar(Wide(valor.raw()) * base, Wide(100) * Currency::Scale)
                                     : ArredondarPar(valor.raw(), 100);
        // A discount above what it is spread over; a surcharge or fee with nothing to go to.
        const bool recusa = (op == PerDesconto && valor > Money("99.99")) ||
                            (op == ValDesconto && valor.raw() > base * 100) ||
                            ((op == ValAcrescimo || op == Taxa) && alvo > 0 && base == 0);
        const bool nada = valor.isZero() && !zerar && op != Taxa;
        SCOPED_TRACE(std::string(NomeOperacao[op]) + " " + valor.toString().toStdString() + (zerar ? " Zerar" : ""));

        const TRetrato antes = Retrato();
        try {
            s.Executar(*venda);
        } catch (const EParamError &e) {
            EXPECT_TRUE(recusa) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().isEmpty());
            EXPECT_TRUE(Retrato() == antes) << "a refusal changes nothing";
            ++recusadas[op];
            return;
        }
        ASSERT_FALSE(recusa) << "accepted";
        if (nada) {
            EXPECT_TRUE(Retrato() == antes);
            return;
        }
        ++aceitas[op];
        const Currency TItemVendaDto::*parte = op == ValDesconto || op == PerDesconto ? &TItemVendaDto::VDesRateio
                                               : op == Taxa                          ? &TItemVendaDto::VTaxaRateio
                                                                                     : &TItemVendaDto::VAcrRateio;
        if (op == Taxa) {
            EXPECT_EQ(Centavos(dados().Comissao), alvo);
        }
        ConferirPartes(participam, parte, alvo, base);
        // An active line that takes no part carries no share of this kind from before.
        for (const TItemVendaDto *i : dados().Itens)
            if (Ativa(*i) && std::find(participam.begin(), participam.end(), i) == participam.end()) {
                EXPECT_EQ(i->*parte, Currency()) << "line " << i->IdItem;
            }
    }

    // The shares add up to the amount, none is negative and each is less than a cent from its
    // exact part amount x subtotal / base.
    void ConferirPartes(const std::vector<const TItemVendaDto *> &participam, const Currency TItemVendaDto::*parte,
                        qint64 alvo, qint64 base)
    {
        qint64 soma = 0;
        for (const TItemVendaDto *i : participam) {
            const qint64 p = Centavos(i->*parte);
            soma += p;
            EXPECT_GE(p, 0) << "line " << i->IdItem;
            const Wide desvio = Wide(p) * base - Wide(alvo) * SubtotalExato(*i);
            EXPECT_TRUE((desvio < 0 ? -desvio : desvio) < (base == 0 ? 1 : base))
                << "line " << i->IdItem << " off by a cent or more";
        }
        EXPECT_EQ(soma, participam.empty() ? 0 : alvo);
    }

    // The sale's figures once every operation has run.
    void ConferirTotais()
    {
        const TVendaDto &v = dados();
        qint64 subtotal = 0, linhas = 0, desconto = 0, acrescimo = 0;
        for (const TItemVendaDto *i : v.Itens) {
            if (!Ativa(*i)) continue;
            const qint64 s = SubtotalExato(*i);
            EXPECT_EQ(Centavos(i->GetSubTotal(true)), s);
            const qint64 d = Centavos(i->GetVDescontoTotal()), a = Centavos(i->GetVAcrescimoTotal());
            const qint64 total = Centavos(i->GetTotal(true));
            EXPECT_EQ(total, s - d + a) << "line " << i->IdItem << " rounded on its own";
            EXPECT_GE(total, 0) << "line " << i->IdItem;
            subtotal += s;
            desconto += d;
            acrescimo += a;
            linhas += total;
        }
        EXPECT_EQ(Centavos(v.GetSubTotal(true)), subtotal);
        EXPECT_EQ(Centavos(v.GetTotal(true, false, false)), linhas);
        EXPECT_EQ(linhas, subtotal - desconto + acrescimo);
        EXPECT_EQ(Centavos(v.GetTotal(true, true, true)), linhas + Centavos(v.VJuros) + Centavos(v.Frete));

        // The plan: the entry and the instalments make up the total with interest.
        if (v.QtdeParcelas > 0) {
            EXPECT_GE(v.VEntrada, Currency());
            qint64 parcelas = 0;
            const std::vector<Currency> valores = venda->GetValoresParcelas();
            EXPECT_EQ(qint64(valores.size()), v.QtdeParcelas);
            for (Currency p : valores) {
                EXPECT_GE(p, Currency()) << "negative instalment";
                parcelas += Centavos(p);
            }
            EXPECT_EQ(Centavos(v.VEntrada) + parcelas, Centavos(v.GetTotal(true, true, false)));
        }
        // The interest over the active lines, as the finalisation spreads it.
        std::vector<const TItemVendaDto *> ativas;
        for (const TItemVendaDto *i : v.Itens)
            if (Ativa(*i)) ativas.push_back(i);
        if (subtotal > 0 || v.VJuros.isZero()) {
            venda->SetValJuros(v.VJuros);
            ConferirPartes(ativas, &TItemVendaDto::VJuros, Centavos(v.VJuros), subtotal);
        }
    }

    // The stored lines and header of the sale, as the database holds them.
    void ConferirGravado()
    {
        const TVendaDto &v = dados();
        const TReturnBoolean r = venda->Gravar();
        if (v.GetQtdeItens() == 0) {
            // Every line cancelled: nothing of it is stored.
            EXPECT_EQ(r.Mensage, MensagemPedidoSemItem());
            Conexao().Rollback();
            return;
        }
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        const QString id = QString::number(v.IdVenda);
        const QStringList linhas =
            Db().Value("SELECT GROUP_CONCAT(CONCAT_WS(' ', idItem, cancelado, vSubTotal, vDesconto, vAcrescimo, vTotal)"
                       " ORDER BY idItem SEPARATOR '|') FROM itens_vendas WHERE idVenda = " + id)
                .split(QLatin1Char('|'));
        ASSERT_EQ(linhas.size(), v.Itens.Count());
        Currency somaAtivas;
        for (int n = 0; n < linhas.size(); ++n) {
            const QStringList c = linhas[n].split(QLatin1Char(' '));
            const TItemVendaDto &i = *v.Itens[n];
            ASSERT_EQ(c.size(), 6);
            EXPECT_EQ(c[0].toInt(), i.IdItem);
            EXPECT_EQ(c[1], i.Cancelado);
            EXPECT_EQ(Money(c[2].toLatin1()), i.GetSubTotal(true));
            EXPECT_EQ(Money(c[3].toLatin1()), i.GetVDescontoTotal());
            EXPECT_EQ(Money(c[4].toLatin1()), i.GetVAcrescimoTotal());
            EXPECT_EQ(Money(c[5].toLatin1()), i.GetTotal(true));
            if (Ativa(i)) somaAtivas += Money(c[5].toLatin1());
        }
        const QStringList cab = Db().Value("SELECT CONCAT_WS(' ', subtotal, vDesconto, vAcrescimo, vJuros, frete, vTotal)"
                                           " FROM vendas WHERE idVenda = " + id)
                                    .split(QLatin1Char(' '));
        ASSERT_EQ(cab.size(), 6);
        const Currency subtotal = Money(cab[0].toLatin1()), desconto = Money(cab[1].toLatin1()),
                       acrescimo = Money(cab[2].toLatin1()), juros = Money(cab[3].toLatin1()),
                       frete = Money(cab[4].toLatin1()), total = Money(cab[5].toLatin1());
        EXPECT_EQ(subtotal, v.GetSubTotal(true));
        EXPECT_EQ(juros, v.VJuros);
        EXPECT_EQ(frete, v.Frete);
        EXPECT_EQ(total, v.GetTotal(true, true, true));
        EXPECT_EQ(total, somaAtivas + juros + frete) << "the stored lines make up the stored total";
        EXPECT_EQ(total, subtotal - desconto + acrescimo + juros + frete);
    }

    TPedidosAleatorios pedidos{20240615};
    std::unique_ptr<TVendaComJuros> venda;
    std::map<int, int> aceitas, recusadas;
};

}  // namespace

TEST_F(VendaTotaisPropriedadeTest, RandomOrdersAddUpInWholeCentsInMemoryAndAsStored)
{
    Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, juros, comissao, intervalo) VALUES"
              " (1, 'Plano 1', 'S', 0, 0, 0, '30'), (2, 'Plano 2', 'S', 0, 0, 0, '30'),"
              " (3, 'Plano 3', 'S', 0, 0, 0, '30')");
    venda = std::make_unique<TVendaComJuros>(&Conexao(), fSessao, TModoVenda::Pedidos);
    const int quantos = 3000;
    for (int n = 0; n < quantos; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        pedidos.NovoPedido(*venda);
        const int operacoes = pedidos.QuantasOperacoes();
        for (int k = 0; k < operacoes; ++k) {
            Operar();
            if (HasFatalFailure()) return;
        }
        pedidos.Fechar(*venda);
        ConferirTotais();
        if (HasFailure()) return;
        if (n % 40 == 0) {
            ConferirGravado();
            if (HasFailure()) return;
        }
    }
    // The orders went through every operation, accepted and refused.
    for (int op = 0; op < Operacoes; ++op) {
        SCOPED_TRACE(NomeOperacao[op]);
        EXPECT_GT(aceitas[op], 0);
        if (op != PerAcrescimo) {
            EXPECT_GT(recusadas[op], 0);
        }
    }
}
