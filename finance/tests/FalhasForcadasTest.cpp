// The cash register's and the accounts' operations against every failure a station meets on its
// connection: each is reported as a failure with the server's code and text and what to do, the
// rows are as they were once the caller rolls back, and the same operation asked again on the same
// object ends with the work stored once, or with a failure that says why.
#include "finance/Estorno.h"
#include "finance/Lancamento.h"
#include "finance/tests/ContasFixture.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "test_support/FalhaForcada.h"

#include <functional>
#include <memory>
#include <optional>

namespace {

// What one run of an operation ended with: nothing when it was done (and, where the caller
// commits, committed), else the text the operator is shown.
using TDesfecho = std::optional<QString>;

struct TOperacao {
    const char *Nome;
    // Where the failure strikes: a table the operation writes after it has written or locked others.
    const char *Tabela;
    // For an operation that opens its own unit of work: a row it locks first, which the deadlock's
    // other unit then asks for.
    const char *Cruzar;
    std::function<void()> Preparar;
    // The object on the operation's connection, and the call that runs it once with its commit.
    std::function<std::function<TDesfecho()>(TFDConnection &)> Criar;
    // What the operation writes, as committed, without keys that differ from run to run.
    std::function<QString()> Gravado;
};

class FalhasForcadasTest : public ContasTest {
protected:
    // Runs the operation with each failure forced on its connection, after a run without any that
    // says what the rows hold once it is done.
    void Conferir(const TOperacao &op)
    {
        TFalhaForcada forcada(Db());
        op.Preparar();
        const QString antes = op.Gravado();
        ASSERT_EQ(op.Criar(forcada.Conexao())(), std::nullopt) << op.Nome;
        const QString feito = op.Gravado();
        ASSERT_NE(feito, antes) << op.Nome;
        for (const TFalha falha : TodasAsFalhas) {
            SCOPED_TRACE(std::string(op.Nome) + ", " + NomeDaFalha(falha));
            op.Preparar();
            ASSERT_EQ(op.Gravado(), antes);
            const auto executar = op.Criar(forcada.Conexao());
            forcada.Armar(falha, QLatin1String(op.Tabela), QLatin1String(op.Cruzar));
            const TDesfecho primeiro = executar();
            forcada.Desarmar();
            forcada.Conexao().Rollback();
            // Done only where the rows tell that the lost answer's commit went through.
            if (primeiro) EXPECT_TRUE(CarregaAFalha(falha, *primeiro));
            else EXPECT_EQ(falha, TFalha::RespostaPerdida) << "reported done";
            EXPECT_EQ(op.Gravado(), falha == TFalha::RespostaPerdida ? feito : antes);

            if (!primeiro) continue;
            const TDesfecho outra = executar();
            forcada.Conexao().Rollback();
            if (outra) {
                EXPECT_FALSE(outra->trimmed().isEmpty()) << "a failure without a reason";
                // Only where the work is stored already may it be refused.
                EXPECT_EQ(falha, TFalha::RespostaPerdida) << outra->toStdString();
            }
            EXPECT_EQ(op.Gravado(), feito) << "stored once";
        }
    }

    // The caller's commit of an operation that leaves it to the caller.
    static TDesfecho Confirmar(TFDConnection &c)
    {
        try {
            c.Commit();
        } catch (const Exception &e) {
            return MotivoDaFalha(e);
        }
        return std::nullopt;
    }
    // An operation whose contract is to raise: what it raised, for the operator.
    static TDesfecho Capturar(const std::function<TDesfecho()> &f)
    {
        try {
            return f();
        } catch (const Exception &e) {
            return MotivoDaFalha(e);
        }
    }
    // A shift operation's refusal: the notice its screen was shown.
    TDesfecho Recusa()
    {
        const QStringList m = Mensagens();
        return m.isEmpty() ? QString() : m.last();
    }
    QString Turnos()
    {
        return Gravadas(QStringLiteral("idCaixa, idOprAbertura, dtHrEntrada, COALESCE(idOprFechamento, '-'), COALESCE(dtHrSaida, '-')"),
                        QStringLiteral("entrada_operadores"), QStringLiteral("1"), QStringLiteral("idEntradaOperador"));
    }
    QString ContasELivro()
    {
        return Gravadas(QStringLiteral("tipo, status, valor, COALESCE(valBaixa, '-'), historico"), QStringLiteral("contas")) + QLatin1Char('/') +
               Gravadas(QStringLiteral("tipo, valor, idCaixa, historico"), QStringLiteral("livro_caixa"));
    }
    void Limpar()
    {
        for (const char *tabela : {"contas", "livro_caixa", "comissoes", "entrada_operadores"})
            Db().Exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    }
};

// A paid receivable's reversal: the account back to open and the money paid out of drawer 2.
TEST_F(FalhasForcadasTest, Reversal)
{
    Conferir({"reversal", "livro_caixa", "",
              [&] {
                  Limpar();
                  Conta(10, "C", "P", "80");
              },
              [](TFDConnection &c) -> std::function<TDesfecho()> {
                  auto e = std::make_shared<TEstorno>(c);
                  e->IdConta = 10;
                  e->Motivo = QStringLiteral("Devolução");
                  e->DtEstorno = TDateTime::fromQDateTime(Agora());
                  e->IdOperador = 8;
                  e->IdCaixa = 2;
                  e->CodContasCaixa = QStringLiteral("2.3");
                  return [e, &c]() -> TDesfecho {
                      const TReturnBoolean r = e->Estornar(false);
                      return r.HasError ? TDesfecho(r.Mensage) : Confirmar(c);
                  };
              },
              [&] { return ContasELivro(); }});
}

// A receivable paid in cash at once: the account and its cash-book row, committed by Gravar.
TEST_F(FalhasForcadasTest, Posting)
{
    Conferir({"posting", "livro_caixa", "", [&] { Limpar(); },
              [&](TFDConnection &c) -> std::function<TDesfecho()> {
                  std::shared_ptr<TLancamento> l = Lancamento(&c);
                  return [l] {
                      return Capturar([&]() -> TDesfecho {
                          const TReturnBoolean r = l->Lancar(TStatusConta::Pago, false);
                          if (r.HasError) return r.Mensage;
                          const TReturnBoolean g = l->Gravar();
                          return g.HasError ? TDesfecho(g.Mensage) : std::nullopt;
                      });
                  };
              },
              [&] { return ContasELivro(); }});
}

// The shift operations commit their own unit and lock the register's row first.
TEST_F(FalhasForcadasTest, ShiftOpenAndClose)
{
    const char *registro = "SELECT idCaixa FROM caixas WHERE idCaixa = 1 FOR UPDATE";
    const auto turno = [&](std::function<bool(TCaixaTeste &)> f) {
        return [this, f](TFDConnection &c) -> std::function<TDesfecho()> {
            auto caixa = std::make_shared<TCaixaTeste>(c);
            return [this, caixa, f] {
                return Capturar([&]() -> TDesfecho { return f(*caixa) ? std::nullopt : Recusa(); });
            };
        };
    };
    Conferir({"shift open", "entrada_operadores", registro, [&] { Limpar(); },
              turno([](TCaixaTeste &caixa) { return caixa.AbrirCaixa(1, 7, false); }), [&] { return Turnos(); }});
    Conferir({"shift close", "entrada_operadores", registro,
              [&] {
                  Limpar();
                  Turno(1, 7, As(8));
              },
              turno([](TCaixaTeste &caixa) { return caixa.FecharCaixa(1, 7, false, false); }), [&] { return Turnos(); }});
}

}  // namespace
