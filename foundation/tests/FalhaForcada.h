#pragma once

#include <QString>
#include <atomic>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class TestDatabase;
class TFDConnection;
struct st_mysql;

// The failures a test forces on an operation's own connection, as a station meets them.
enum class TFalha {
    EsperaDeTrava,    // another session holds the table: the statement gives up after 1 s (1205)
    Impasse,          // a deadlock the server ends by undoing the operation's unit (1213)
    SessaoEncerrada,  // the session killed while its statement waits
    ServidorFora,     // the server out of reach while the statement waits, and reconnecting too
    CommitNaoChegou,  // the COMMIT lost on its way to the server: nothing is stored
    RespostaPerdida,  // the COMMIT stored and its answer lost
};

inline constexpr TFalha TodasAsFalhas[] = {TFalha::EsperaDeTrava,   TFalha::Impasse,         TFalha::SessaoEncerrada,
                                           TFalha::ServidorFora,    TFalha::CommitNaoChegou, TFalha::RespostaPerdida};

const char *NomeDaFalha(TFalha falha);
// The two that strike at the caller's commit, not at the operation's statements.
inline bool NoCommit(TFalha falha) { return falha == TFalha::CommitNaoChegou || falha == TFalha::RespostaPerdida; }

// Whether the operator's text of a failure carries what the server said of it, "<text> (<code>)"
// as the server or the client library gives them, and the sentence that says what to do.
::testing::AssertionResult CarregaAFalha(TFalha falha, const QString &motivo);

// The operation's connection, through a forwarder on the loopback that a test can shut down or
// have lose a COMMIT, and another session of the test's that holds the locks. One failure armed
// at a time; the connection's lock waits give up after 1 s for a lock wait, after 10 s where
// another failure is to come while the statement waits.
class TFalhaForcada {
public:
    explicit TFalhaForcada(TestDatabase &db);
    ~TFalhaForcada();
    TFalhaForcada(const TFalhaForcada &) = delete;
    TFalhaForcada &operator=(const TFalhaForcada &) = delete;

    // Auto-commit off, as the station runs; it reconnects through the forwarder.
    TFDConnection &Conexao();

    // Arms the failure for the operation about to run on Conexao(), whose unit of work must not
    // have begun. `tabela`: the table whose lock the operation's statement waits for (a lock wait,
    // a killed session, the server gone) or whose rows another session holds (a deadlock). For the
    // deadlock that session then asks for a row the operation holds by that moment: `cruzar`, a
    // locking read, or when empty a row this call locks in the operation's unit (only where the
    // caller owns the unit). The commit kinds lose the next COMMIT of the connection.
    void Armar(TFalha falha, const QString &tabela, const QString &cruzar = QString());
    // Ends what Armar set up: the locks released, the other session's unit undone, the
    // forwarder taking connections again, the operation's session ended if the server still
    // holds it.
    void Desarmar();

private:
    class TEncaminhador;
    void Exec(const QString &sql);
    // Runs acao on another thread once the session waits for a table (or, with linhas, for rows)
    // that the other session holds, or after 10 s.
    void QuandoEsperar(qint64 sessao, bool linhas, std::function<void()> acao);

    std::unique_ptr<TEncaminhador> fEncaminhador;
    std::unique_ptr<TFDConnection> fConexao;
    st_mysql *fOutra = nullptr;  // the other session: the locks, the deadlock's other unit, KILL
    std::thread fVigia;
    qint64 fSessao = 0;
    std::atomic<int> fEspera{1};  // seconds the operation's session waits for a lock
    bool fTravou = false, fEmUnidade = false, fFora = false;
};

// What one run of an operation ended with: nothing when it was done (and committed, where the
// caller commits), else the text the operator is shown.
using TDesfecho = std::optional<QString>;

// A business operation as the table of forced failures runs it.
struct TOperacaoSobFalha {
    const char *Nome;
    // Where the failure strikes: a table the operation writes after it has written or locked others.
    const char *Tabela;
    // For an operation that opens its own unit of work: a locking read of a row it locks first,
    // which the deadlock's other unit then asks for (see TFalhaForcada::Armar).
    const char *Cruzar;
    // The rows the operation starts from, committed.
    std::function<void()> Preparar;
    // The object on the operation's connection, and the call that runs it once with its commit.
    std::function<std::function<TDesfecho()>(TFDConnection &)> Criar;
    // What the operation writes, as committed, without keys that differ from run to run.
    std::function<QString()> Gravado;
};

// Runs the operation with each failure forced on its own connection, after a run without any that
// says what the rows hold once it is done. Each failure is reported, with the server's code and
// text and what to do, and the rows are as they were once the caller rolls back (a commit whose
// answer was lost has stored them, and may be reported done since it is). The same call on the
// same object then ends with the work stored once, or for a lost commit with a failure that says
// why.
void ConferirSobFalhas(TestDatabase &db, const TOperacaoSobFalha &op);

// The caller's commit of an operation that leaves it to the caller.
TDesfecho Confirmar(TFDConnection &conexao);
// An operation whose contract is to raise: what it raised, for the operator.
TDesfecho Capturar(const std::function<TDesfecho()> &operacao);
