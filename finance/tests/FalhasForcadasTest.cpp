// The cash register's and the accounts' operations against every failure a station meets on its
// connection: each is reported as a failure with the server's code and text and what to do, the
// rows are as they were once the caller rolls back, and the same operation asked again on the same
// object ends with the work stored once, or with a failure that says why.
#include "finance/Estorno.h"
#include "finance/Lancamento.h"
#include "finance/tests/ContasFixture.h"
#include "platform/db/Connection.h"
#include "foundation/tests/FalhaForcada.h"

#include <functional>
#include <memory>

namespace {

class FalhasForcadasTest : public ContasTest {
protected:
    void Conferir(const TOperacaoSobFalha &op) { ConferirSobFalhas(Db(), op); }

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
            caixa->SetTelas(fTelas);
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
