#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "platform/db/Connection.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <array>
#include <map>
#include <random>

// Seeded random orders driven through the order object as the order form drives it, every figure
// checked against exact arithmetic of the test's own (128-bit integers in cents): the subtotals,
// the amounts of each spreading, the shares, the line and sale totals and the instalments; then a
// sample saved and read back from the database.
namespace {

using Wide = __int128;

// Nearest, ties to the even digit (ABNT NBR 5891 on an exact value), of n / d with d above 0.
qint64 ArredondarPar(Wide n, Wide d)
{
    Wide q = n / d, r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return qint64(q);
}

qint64 Centavos(Currency c)
{
    EXPECT_EQ(c.raw() % 100, 0) << c.toString().toStdString() << " is not in whole cents";
    return c.raw() / 100;
}

// The line subtotal in cents: (price + per-unit add-on) x quantity, rounded once.
qint64 SubtotalExato(const TItemVendaDto &i)
{
    return ArredondarPar(Wide(i.ValUn.raw() + i.VComissao3.raw()) * i.Qtde.raw(), Wide(1000000));
}

bool Ativa(const TItemVendaDto &i) { return i.Cancelado == QLatin1String("N"); }
bool Promocional(const TItemVendaDto &i) { return i.Promocional != QLatin1String("N"); }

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

enum TOperacao { ValDesconto, PerDesconto, ValAcrescimo, PerAcrescimo, Taxa, Operacoes };
const char *const NomeOperacao[] = {"SetValDesconto", "SetPerDesconto", "SetValAcrescimo", "SetPerAcrescimo",
                                    "SetComissaoTaxa"};

class VendaTotaisPropriedadeTest : public DbTest {
protected:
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

    qint64 Entre(qint64 de, qint64 ate) { return std::uniform_int_distribution<qint64>(de, ate)(gerador); }
    Currency Aleatorio(qint64 deRaw, qint64 ateRaw) { return Currency::fromRaw(Entre(deRaw, ateRaw)); }
    bool Chance(int porCento) { return Entre(1, 100) <= porCento; }

    // An order of one to eight lines: prices and quantities of up to four places, some lines
    // promotional, some with a per-unit add-on, some worth nothing, some cancelled with shares of
    // an earlier spreading left on them.
    void NovoPedido()
    {
        venda->Clear();
        taxaServico = Chance(15);
        venda->SetTaxaServico(taxaServico);
        const qint64 linhas = Entre(1, 8);
        for (qint64 n = 0; n < linhas; ++n) {
            auto i = std::make_unique<TItemVendaDto>();
            i->ValUn = Chance(5) ? Currency() : Aleatorio(1, Chance(20) ? 50000000 : 2000000);
            i->Qtde = Chance(40) ? Currency::fromInt(Entre(1, 12)) : Aleatorio(1, 300000);
            if (Chance(10)) i->VComissao3 = Aleatorio(1, 50000);
            if (Chance(25)) i->Promocional = QStringLiteral("S");
            i->IdProduto = 100 + n;
            if (Chance(15)) {
                i->Cancelado = QStringLiteral("S");
                i->VDesRateio = Aleatorio(0, 90000);
                i->VAcrRateio = Aleatorio(0, 90000);
                i->VJuros = Aleatorio(0, 90000);
            }
            venda->AddItem(std::move(i));
        }
        if (Chance(75)) {
            const char *const minimos[] = {"0", "10", "20", "33.33"};
            const char *const juros[] = {"0", "1.99", "2.5", "4.75"};
            const char *const intervalos[] = {"30", "30\\60", "30\\60\\90", "0\\30\\60\\90\\120\\150",
                                              "28\\56\\84\\112\\140\\168\\196"};
            const qint32 id = qint32(Entre(1, 3));
            const char *minimo = minimos[Entre(0, 3)];
            const char *taxa = juros[Entre(0, 3)];
            const TPlanoVendasDto plano = Plano(id, minimo, taxa, intervalos[Entre(0, 4)]);
            venda->SetPlanoVenda(&plano);
        }
    }

    // The operation as the order form calls it (Zerar, mostly) or as another caller may, with a
    // value that is sometimes refused; every outcome checked against the exact figures.
    void Operar(TOperacao op)
    {
        const bool zerar = op == Taxa || Chance(80);
        const bool percentual = op == PerDesconto || op == PerAcrescimo;
        // Lines that take part and their exact subtotal.
        std::vector<const TItemVendaDto *> participam;
        qint64 base = 0;
        for (const TItemVendaDto *i : dados().Itens) {
            if (!Ativa(*i) || ((op == ValDesconto || op == ValAcrescimo) && Promocional(*i))) continue;
            participam.push_back(i);
            base += SubtotalExato(*i);
        }
        Currency valor;
        if (Chance(8))
            valor = Currency();
        else if (percentual)
            valor = Aleatorio(1, op == PerDesconto ? 1050000 : 400000);  // up to 105 % and 40 %
        else
            valor = Aleatorio(1, base * 120 + 100);  // cents x 100: up to 1,2 x the base, four places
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
            switch (op) {
            case ValDesconto: venda->SetValDesconto(valor, zerar); break;
            case PerDesconto: venda->SetPerDesconto(valor, zerar); break;
            case ValAcrescimo: venda->SetValAcrescimo(valor, zerar); break;
            case PerAcrescimo: venda->SetPerAcrescimo(valor, zerar); break;
            case Taxa: venda->SetComissaoTaxa(valor); break;
            case Operacoes: break;
            }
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

    std::mt19937_64 gerador{20240615};
    std::unique_ptr<TVendaComJuros> venda;
    bool taxaServico = false;
    std::map<int, int> aceitas, recusadas;
};

}  // namespace

TEST_F(VendaTotaisPropriedadeTest, RandomOrdersAddUpInWholeCentsInMemoryAndAsStored)
{
    Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, juros, comissao, intervalo) VALUES"
              " (1, 'Plano 1', 'S', 0, 0, 0, '30'), (2, 'Plano 2', 'S', 0, 0, 0, '30'),"
              " (3, 'Plano 3', 'S', 0, 0, 0, '30')");
    venda = std::make_unique<TVendaComJuros>(&Conexao(), TModoVenda::Pedidos);
    const int pedidos = 3000;
    for (int n = 0; n < pedidos; ++n) {
        SCOPED_TRACE("order " + std::to_string(n));
        NovoPedido();
        const int operacoes = std::uniform_int_distribution<int>(1, 4)(gerador);
        for (int k = 0; k < operacoes; ++k) {
            Operar(TOperacao(Entre(0, taxaServico ? 4 : 3)));
            if (HasFatalFailure()) return;
        }
        venda->GetDados()->Frete = Chance(30) ? Aleatorio(0, 500) * 100 : Currency();
        if (dados().QtdeParcelas > 0 && Chance(40)) {
            // An entry typed up to the plan base (the form's cap), sometimes released below the minimum.
            venda->EntradaMenor = Chance(50);
            venda->SetEntrada(Aleatorio(0, dados().GetTotal(true, false, false).raw()));
        }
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
