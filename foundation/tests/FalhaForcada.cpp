/*
 * Forces real lock waits, deadlocks, killed sessions, a vanished server and lost commits on a
 * MariaDB connection, then checks what an operation reports and stores under each. The operation's
 * connection runs through a loopback forwarder with its own thread, while a second session,
 * connected directly, holds locks and sends KILL. For a failure that must strike in mid-statement,
 * arming starts a watcher thread that polls through the second session and acts once the operation
 * is seen waiting. Disarming joins that watcher before it uses the second session again, because
 * one client handle cannot serve two threads at once. ConferirSobFalhas drives the cycle: prepare,
 * arm, run, disarm, roll back, compare the rows, run again.
 */
#include "foundation/tests/FalhaForcada.h"

#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <mysql.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A report passes with one of the texts, one of the codes and the whole of Fazer. Text and code
// are matched separately, so either code goes with either text.
struct TEsperado {
    QStringList Servidor;  // the server's or the client library's text, any of them
    QList<unsigned> Codigos;
    const char *Fazer;
};

TEsperado Esperado(TFalha falha)
{
    const char *caiu = "A conexão com o banco de dados caiu e a operação não foi gravada. Confira a rede e o servidor e tente de novo.";
    const char *confirmacao =
        "A conexão com o banco de dados caiu durante a confirmação: confira se a operação foi gravada antes de repeti-la.";
    const QString perdida = QStringLiteral("Lost connection to server during query");
    switch (falha) {
    case TFalha::EsperaDeTrava:
        return {{QStringLiteral("Lock wait timeout exceeded; try restarting transaction")}, {1205},
                "Outra estação está com estes registros em uso. Aguarde um instante e tente de novo."};
    case TFalha::Impasse:
        return {{QStringLiteral("Deadlock found when trying to get lock; try restarting transaction")}, {1213},
                "Outra estação gravava os mesmos registros ao mesmo tempo e a operação não foi gravada. Tente de novo."};
    // A kill can surface as the server's own 1927 or, when the socket closes first, as the client
    // library's 2013, so both are accepted.
    case TFalha::SessaoEncerrada: return {{QStringLiteral("Connection was killed"), perdida}, {1927, 2013}, caiu};
    // Or, where the connection reconnects (between units of work), the client library's text of
    // the handshake that found no server.
    case TFalha::ServidorFora: return {{perdida, QStringLiteral("Lost connection to server at 'handshake")}, {2013}, caiu};
    // The client sees the same thing in both cases, a connection closed with no answer to COMMIT,
    // so the text can only ask the operator to check what was stored.
    case TFalha::CommitNaoChegou:
    case TFalha::RespostaPerdida: return {{perdida}, {2013}, confirmacao};
    }
    return {};
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a write to a closed peer
// into an error return, where SIGPIPE would end the test process.
bool Enviar(int fd, const char *dados, size_t n)
{
    while (n > 0) {
        const ssize_t k = send(fd, dados, n, MSG_NOSIGNAL);
        if (k <= 0) return false;
        dados += k;
        n -= size_t(k);
    }
    return true;
}

// Whether the session's transaction waits for a row lock, as the InnoDB monitor shows it now
// (INNODB_TRX is a cache that any session's reads, other tests' too, keep from being filled again).
bool EsperaLinhas(st_mysql *conexao, qint64 sessao)
{
    if (mysql_query(conexao, "SHOW ENGINE INNODB STATUS") != 0) return false;
    MYSQL_RES *r = mysql_store_result(conexao);
    if (!r) return false;
    const MYSQL_ROW linha = mysql_fetch_row(r);
    // The monitor answers with one row whose third column holds the whole report. A missing row or
    // column leaves status empty, which ends as "not waiting".
    const QByteArray status = linha && mysql_num_fields(r) >= 3 && linha[2] ? QByteArray(linha[2]) : QByteArray();
    mysql_free_result(r);
    // The leading space and the trailing comma keep session 12 from matching thread id 120 or 312.
    const QByteArray sessaoDe = " thread id " + QByteArray::number(sessao) + ',';  // "MariaDB thread id 12,"
    qsizetype inicio = 0;
    while ((inicio = status.indexOf("---TRANSACTION ", inicio)) >= 0) {
        // The search starts one byte further on, or it would find the current block's own heading
        // again.
        const qsizetype fim = status.indexOf("---TRANSACTION ", inicio + 1);
        // Each block runs to the next heading, and the last one to the end of the report. Looking
        // for LOCK WAIT only inside the session's own block keeps another transaction's wait from
        // counting.
        const QByteArray bloco = status.mid(inicio, fim < 0 ? -1 : fim - inicio);
        if (bloco.contains(sessaoDe)) return bloco.contains("LOCK WAIT");
        inicio = fim < 0 ? status.size() : fim;
    }
    return false;
}

}  // namespace

const char *NomeDaFalha(TFalha falha)
{
    switch (falha) {
    case TFalha::EsperaDeTrava: return "lock wait";
    case TFalha::Impasse: return "deadlock";
    case TFalha::SessaoEncerrada: return "killed session";
    case TFalha::ServidorFora: return "server gone";
    case TFalha::CommitNaoChegou: return "commit lost before the server";
    case TFalha::RespostaPerdida: return "commit stored, answer lost";
    }
    return "?";
}

::testing::AssertionResult CarregaAFalha(TFalha falha, const QString &motivo)
{
    const TEsperado e = Esperado(falha);
    bool servidor = false;
    for (const QString &texto : e.Servidor) servidor = servidor || motivo.contains(texto);
    bool codigo = false;
    // The code must stand as " (1205)", in parentheses after a space, so the same digits elsewhere
    // in the text do not count.
    for (const unsigned c : e.Codigos) codigo = codigo || motivo.contains(QStringLiteral(" (%1)").arg(c));
    if (servidor && codigo && motivo.contains(QString::fromUtf8(e.Fazer))) return ::testing::AssertionSuccess();
    // Names only the first part missing, in the order text, code, advice.
    return ::testing::AssertionFailure() << NomeDaFalha(falha) << ": \"" << motivo.toStdString() << "\" lacks "
                                         << (!servidor ? "the server's text" : !codigo ? "the server's code" : "what to do");
}

// A TCP forwarder on the loopback to the test server. The client's side is read packet by packet
// (3 bytes of length, 1 of sequence), so that a COMMIT can be lost whole: never sent, or sent and
// its answer swallowed with both sockets closed. Shut down, it closes every connection and hangs
// up on every new one at once, so reconnecting fails as well.
class TFalhaForcada::TEncaminhador {
public:
    // AntesDoServidor drops the COMMIT; DepoisDaResposta sends it on and drops the answer. Either
    // way the pair is closed, and the cut applies to one COMMIT only.
    enum class TCorte { Nenhum, AntesDoServidor, DepoisDaResposta };

    TEncaminhador(const QString &host, unsigned porta) : fDestino(porta)
    {
        // Conectar parses the host with inet_pton, which takes numeric addresses and resolves no
        // names.
        fHost = host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : host;
        fEscuta = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the system pick a free one, which getsockname reads back for
        // Porta().
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (bind(fEscuta, reinterpret_cast<sockaddr *>(&a), n) != 0 || listen(fEscuta, 16) != 0 ||
            getsockname(fEscuta, reinterpret_cast<sockaddr *>(&a), &n) != 0 || pipe(fAviso) != 0)
            throw std::runtime_error("forwarder: no loopback socket");
        fPorta = ntohs(a.sin_port);
        // The thread starts last, once the listener and the pipe it polls exist.
        fLaco = std::thread([this] { Rodar(); });
    }
    ~TEncaminhador()
    {
        // The loop closes its pairs and returns on fFim. Only after the join are the descriptors
        // closed, since until then poll may still be using them.
        Comando([this] { fFim = true; });
        fLaco.join();
        close(fEscuta);
        close(fAviso[0]);
        close(fAviso[1]);
    }
    unsigned Porta() const { return fPorta; }
    void Desligar()
    {
        Comando([this] {
            // Flag and closing go in one command, so the loop cannot accept a connection between
            // the two.
            fDesligado = true;
            FecharTodos();
        });
    }
    void Religar()
    {
        // Only new connections benefit: the pairs Desligar closed stay closed, and the client has
        // to reconnect.
        Comando([this] { fDesligado = false; });
    }
    void CortarNoCommit(TCorte corte)
    {
        // Nenhum withdraws a cut that no COMMIT has used up.
        Comando([this, corte] { fCorte = corte; });
    }

private:
    struct TPar {
        int Cliente = -1, Servidor = -1;
        QByteArray Pendente;  // the client's bytes of a packet not whole yet
    };

    // Runs on the forwarder's thread; returns once done there.
    void Comando(std::function<void()> f)
    {
        // The command is stored before the byte that wakes poll, and the loop clears fComando to
        // say it is done. The wait releases the mutex so the loop can take it. Never call this
        // from the loop's own thread, which would wait for itself, nor from two threads at once,
        // as the second command could replace the first.
        std::unique_lock trava(fMutex);
        fComando = std::move(f);
        const char c = 'c';
        if (write(fAviso[1], &c, 1) != 1) throw std::runtime_error("forwarder: no pipe");
        fFeito.wait(trava, [this] { return !fComando; });
    }

    int Conectar() const
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(fDestino));
        inet_pton(AF_INET, fHost.toLatin1().constData(), &a.sin_addr);
        if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            close(s);
            return -1;
        }
        return s;
    }

    static void Fechar(TPar &p)
    {
        if (p.Cliente >= 0) close(p.Cliente);
        if (p.Servidor >= 0) close(p.Servidor);
        // The -1 makes a second call harmless and marks the pair for removal in Rodar.
        p.Cliente = p.Servidor = -1;
    }
    void FecharTodos()
    {
        for (TPar &p : fPares) Fechar(p);
        fPares.clear();
    }

    static bool EhCommit(const QByteArray &pacote)
    {
        // Four header bytes come first, then the command byte, then the statement, so a plain
        // COMMIT is 11 bytes long. Case and surrounding spaces are ignored, but a longer statement
        // such as COMMIT AND CHAIN does not match.
        return pacote.size() > 5 && pacote[4] == '\x03' && pacote.mid(5).trimmed().toUpper() == "COMMIT";
    }

    // Sends the client's whole packets on; false when the connection is to end.
    bool DoCliente(TPar &p)
    {
        // One read may bring several packets or a piece of one. Whole packets are handled in turn
        // and the rest stays in Pendente for the next read.
        while (p.Pendente.size() >= 4) {
            const auto *b = reinterpret_cast<const unsigned char *>(p.Pendente.constData());
            // The length is little-endian and leaves out the header: bytes 7, 0, 0 give 4 + 7 =
            // 11.
            const qsizetype tamanho = 4 + (b[0] | (b[1] << 8) | (b[2] << 16));
            if (p.Pendente.size() < tamanho) return true;
            const QByteArray pacote = p.Pendente.left(tamanho);
            p.Pendente.remove(0, tamanho);
            if (fCorte != TCorte::Nenhum && EhCommit(pacote)) {
                // The cut is disarmed before it acts, so the COMMIT of a later attempt goes
                // through.
                const TCorte corte = std::exchange(fCorte, TCorte::Nenhum);
                if (corte == TCorte::DepoisDaResposta && Enviar(p.Servidor, pacote.constData(), size_t(pacote.size()))) {
                    // The server's answer is read whole, so the commit is done, and goes nowhere.
                    char c[512];
                    // Starts by asking for the 4 header bytes; the first read then sets the real
                    // size. An answer whose length bytes are 7, 0, 0 makes falta 11, and reading
                    // goes on until 11 bytes have come or the server closes.
                    for (qsizetype lido = 0, falta = 4; lido < falta;) {
                        const ssize_t k = recv(p.Servidor, c, sizeof c, 0);
                        if (k <= 0) break;
                        if (lido == 0 && k >= 3)
                            falta = 4 + (uchar(c[0]) | (uchar(c[1]) << 8) | (uchar(c[2]) << 16));
                        lido += k;
                    }
                }
                // Returning false makes Rodar close both sockets, so the client finds its
                // connection lost while it waits for the commit's answer.
                return false;
            }
            if (!Enviar(p.Servidor, pacote.constData(), size_t(pacote.size()))) return false;
        }
        return true;
    }

    void Rodar()
    {
        for (;;) {
            // Slot 0 is the wake-up pipe and slot 1 the listener; pair i has its client at 2 + 2i
            // and its server at 3 + 2i. The list is rebuilt each round because pairs come and go.
            std::vector<pollfd> fds{{fAviso[0], POLLIN, 0}, {fEscuta, POLLIN, 0}};
            for (const TPar &p : fPares) {
                fds.push_back({p.Cliente, POLLIN, 0});
                fds.push_back({p.Servidor, POLLIN, 0});
            }
            if (poll(fds.data(), nfds_t(fds.size()), -1) < 0) continue;
            if (fds[0].revents) {
                char c;
                if (read(fAviso[0], &c, 1) == 1) {
                    // The command runs under the mutex, and fComando is cleared before the notify,
                    // since the caller waits for it to be empty.
                    std::lock_guard trava(fMutex);
                    fComando();
                    fComando = nullptr;
                    fFeito.notify_all();
                }
                if (fFim) {
                    FecharTodos();
                    return;
                }
                continue;  // the pairs may have changed
            }
            if (fds[1].revents) {
                const int cliente = accept(fEscuta, nullptr, nullptr);
                // While shut down, the client is still accepted but closed at once, so a
                // reconnection attempt fails quickly and does not hang.
                const int servidor = cliente >= 0 && !fDesligado ? Conectar() : -1;
                if (servidor < 0) {
                    if (cliente >= 0) close(cliente);
                } else {
                    fPares.push_back({cliente, servidor, {}});
                }
            }
            // A pair accepted in this round has no slot in fds yet. With one pair polled fds holds
            // 4 entries, so for the new pair, i = 1, the test 5 < 4 fails and it waits for the
            // next poll.
            for (size_t i = 0; i < fPares.size() && 2 + 2 * i + 1 < fds.size(); ++i) {
                TPar &p = fPares[i];
                bool segue = true;
                char buf[16384];
                // Tests any event, not just POLLIN, so a hang-up or an error also reaches recv,
                // whose 0 or -1 ends the pair. The server's bytes pass through unparsed.
                if (fds[2 + 2 * i + 1].revents) {
                    const ssize_t k = recv(p.Servidor, buf, sizeof buf, 0);
                    segue = k > 0 && Enviar(p.Cliente, buf, size_t(k));
                }
                if (segue && fds[2 + 2 * i].revents) {
                    const ssize_t k = recv(p.Cliente, buf, sizeof buf, 0);
                    segue = k > 0;
                    if (segue) {
                        p.Pendente.append(buf, k);
                        segue = DoCliente(p);
                    }
                }
                if (!segue) Fechar(p);
            }
            // Closed pairs are removed only after the loop, as erasing inside it would shift the
            // later pairs away from their slots in fds.
            std::erase_if(fPares, [](const TPar &p) { return p.Cliente < 0; });
        }
    }

    QString fHost;
    unsigned fDestino;
    unsigned fPorta = 0;
    int fEscuta = -1;
    int fAviso[2] = {-1, -1};
    std::vector<TPar> fPares;
    // These flags, fCorte and fPares are touched only on the forwarder's thread once it runs,
    // because changes arrive through Comando; they need no lock.
    bool fDesligado = false, fFim = false;
    TCorte fCorte = TCorte::Nenhum;
    std::mutex fMutex;
    std::condition_variable fFeito;
    // The command waiting to run; empty means none is pending.
    std::function<void()> fComando;
    std::thread fLaco;
};

TFalhaForcada::TFalhaForcada(TestDatabase &db)
{
    const TestDbServer &s = db.Server();
    // Made before the connection, which needs its port.
    fEncaminhador = std::make_unique<TEncaminhador>(s.host, s.port);
    // This session goes straight to the server, so it keeps working while the forwarder is shut
    // down.
    fOutra = mysql_init(nullptr);
    mysql_options(fOutra, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(fOutra, s.host.toUtf8().constData(), s.user.toUtf8().constData(), s.password.toUtf8().constData(),
                            db.Name().toUtf8().constData(), s.port, nullptr, 0))
        throw std::runtime_error(std::string("other session: ") + mysql_error(fOutra));
    // Gap locks, so that the deadlock's other unit holds a table's inserts too; a lock of its own
    // that waits for the operation gives up soon.
    Exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    // The first setting limits waits for table locks, the second waits for InnoDB row locks.
    Exec(QStringLiteral("SET SESSION lock_wait_timeout = 10, innodb_lock_wait_timeout = 10"));
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS falha_trava (id INT PRIMARY KEY, n INT) ENGINE=InnoDB"));
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS falha_peso (id INT PRIMARY KEY) ENGINE=InnoDB"));
    Exec(QStringLiteral("INSERT IGNORE INTO falha_trava VALUES (1, 0)"));

    fConexao = std::make_unique<TFDConnection>();
    fConexao->Params().Add(QStringLiteral("Database=") + db.Name());
    fConexao->Params().Add(QStringLiteral("Server=127.0.0.1"));
    fConexao->Params().Add(QStringLiteral("Port=") + QString::number(fEncaminhador->Porta()));
    fConexao->Params().Add(QStringLiteral("User_Name=") + s.user);
    fConexao->Params().Add(QStringLiteral("Password=") + s.password);
    // Set before Open so that the first session gets the limits too. A session opened later reads
    // whatever fEspera holds by then.
    fConexao->AfterConnect = [this](TFDConnection &c) {
        c.ExecSQL(QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %1").arg(fEspera.load()));
        c.Rollback();  // the setting opens no unit of work
    };
    fConexao->Open();
}

TFalhaForcada::~TFalhaForcada()
{
    // Disarming joins the watcher, as destroying a running std::thread would end the process. The
    // operation's connection then closes while its forwarder still exists.
    Desarmar();
    fConexao.reset();
    mysql_close(fOutra);
}

TFDConnection &TFalhaForcada::Conexao() { return *fConexao; }

void TFalhaForcada::Exec(const QString &sql)
{
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(fOutra, q.constData(), q.size()) != 0)
        throw std::runtime_error((sql + QStringLiteral(": ") + QString::fromUtf8(mysql_error(fOutra))).toStdString());
    // A result left unread would make the next statement on this handle fail.
    if (MYSQL_RES *r = mysql_store_result(fOutra)) mysql_free_result(r);
}

void TFalhaForcada::QuandoEsperar(qint64 sessao, bool linhas, std::function<void()> acao)
{
    // The previous watcher must have been joined, since assigning over a running std::thread ends
    // the process; Armar sees to it by disarming first.
    fVigia = std::thread([this, sessao, linhas, acao = std::move(acao)] {
        const QByteArray tabela = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 "
                                                 "AND STATE LIKE 'Waiting for table%'")
                                      .arg(sessao)
                                      .toUtf8();
        const auto esperaTabela = [&] {
            bool esperando = false;
            if (mysql_real_query(fOutra, tabela.constData(), tabela.size()) == 0) {
                if (MYSQL_RES *r = mysql_store_result(fOutra)) {
                    const MYSQL_ROW linha = mysql_fetch_row(r);
                    esperando = linha && linha[0] && QByteArray(linha[0]) == "1";
                    mysql_free_result(r);
                }
            }
            return esperando;
        };
        // Up to 1000 polls 10 ms apart, so about 10 s plus the queries' own time. The action runs
        // even when no wait was seen, so the test cannot hang here.
        for (int i = 0; i < 1000 && !(linhas ? EsperaLinhas(fOutra, sessao) : esperaTabela()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        acao();
    });
}

void TFalhaForcada::Armar(TFalha falha, const QString &tabela, const QString &cruzar)
{
    Desarmar();
    // Where the failure is another's, the operation's statement waits long enough for it to come
    // on a loaded machine.
    const bool emUnidade = fConexao->InTransaction();
    fEspera = falha == TFalha::EsperaDeTrava ? 1 : 10;
    // Changes the session already open; AfterConnect covers those opened later.
    fConexao->ExecSQL(QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %1").arg(fEspera.load()));
    // A read leaves the server's transaction open, holding the tables it read.
    if (!emUnidade) fConexao->Rollback();
    // Asked at each arming, since an earlier failure may have left the connection with a new
    // session.
    fSessao = fConexao->ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
    const qint64 sessao = fSessao;
    switch (falha) {
    case TFalha::EsperaDeTrava:
    case TFalha::SessaoEncerrada:
    case TFalha::ServidorFora:
        Exec(QStringLiteral("LOCK TABLES %1 WRITE").arg(tabela));
        // Set only after the lock succeeded, so Desarmar releases nothing that was not taken.
        fTravou = true;
        if (falha == TFalha::SessaoEncerrada)
            QuandoEsperar(sessao, false, [this, sessao] {
                // The session the connection makes anew meets the same lock, and gives up soon.
                fEspera = 1;
                // fEspera is lowered before the KILL because the new session may open, and read
                // it, as soon as the old one dies.
                mysql_query(fOutra, QStringLiteral("KILL %1").arg(sessao).toUtf8().constData());
            });
        if (falha == TFalha::ServidorFora) {
            fFora = true;
            // Only the network goes away here. The server's session lives on, which is why fFora
            // tells Desarmar to end it.
            QuandoEsperar(sessao, false, [this] { fEncaminhador->Desligar(); });
        }
        break;
    case TFalha::Impasse: {
        // The server undoes the lighter unit, and counts one that wrote a table outside
        // transactions (getId's counter) as the heavier: the other unit writes there too, and
        // more rows, so that the operation's is undone.
        Exec(QStringLiteral("START TRANSACTION"));
        fEmUnidade = true;
        Exec(QStringLiteral("DO getId('falha_peso')"));
        Exec(QStringLiteral("INSERT INTO falha_peso SELECT seq FROM seq_1_to_300"));
        // Locks the rows the operation will wait for. The cycle closes when the watcher asks for a
        // row the operation holds.
        Exec(QStringLiteral("SELECT * FROM %1 FOR UPDATE").arg(tabela));
        QString pedido = cruzar;
        if (pedido.isEmpty()) {
            // Runs in the operation's own unit, which then holds row 1 of falha_trava. When its
            // statement waits for `tabela`, the other session asks for row 1: each now waits for
            // the other, and the server has to undo one of them.
            fConexao->ExecSQL(QStringLiteral("UPDATE falha_trava SET n = n + 1 WHERE id = 1"));
            pedido = QStringLiteral("SELECT * FROM falha_trava WHERE id = 1 FOR UPDATE");
        }
        // Waits for a row lock, not a table lock. Asking any sooner might find the operation not
        // yet waiting, and then there would be no cycle.
        QuandoEsperar(sessao, true, [this, pedido] {
            const QByteArray q = pedido.toUtf8();
            // The request's own failure is ignored, since the verdict comes from what the
            // operation reports. A result is freed so the ROLLBACK can follow on the same handle.
            if (mysql_real_query(fOutra, q.constData(), q.size()) == 0)
                if (MYSQL_RES *r = mysql_store_result(fOutra)) mysql_free_result(r);
        });
        break;
    }
    // Nothing happens until the connection sends its COMMIT, so no watcher is needed.
    case TFalha::CommitNaoChegou: fEncaminhador->CortarNoCommit(TEncaminhador::TCorte::AntesDoServidor); break;
    case TFalha::RespostaPerdida: fEncaminhador->CortarNoCommit(TEncaminhador::TCorte::DepoisDaResposta); break;
    }
}

void TFalhaForcada::Desarmar()
{
    // May block until the watcher has seen the wait or run out of polls, and its action has
    // returned.
    if (fVigia.joinable()) fVigia.join();
    fEncaminhador->CortarNoCommit(TEncaminhador::TCorte::Nenhum);
    // The session whose forwarder went away still waits on the server, holding its locks.
    if (fFora) mysql_query(fOutra, QStringLiteral("KILL %1").arg(fSessao).toUtf8().constData());
    if (fEmUnidade) Exec(QStringLiteral("ROLLBACK"));
    // Comes after the KILL, so that an orphaned session is told to end before the lock it waits
    // for is freed; otherwise its statement could go on.
    if (fTravou) Exec(QStringLiteral("UNLOCK TABLES"));
    // With the flags cleared, a second call finds nothing left to undo, so Armar and the
    // destructor can both call this freely.
    fEmUnidade = fTravou = fFora = false;
    fEncaminhador->Religar();
}

void ConferirSobFalhas(TestDatabase &db, const TOperacaoSobFalha &op)
{
    // A failed ASSERT below leaves the function early, and this object's destructor then releases
    // the locks.
    TFalhaForcada forcada(db);
    op.Preparar();
    const QString antes = op.Gravado();
    ASSERT_EQ(op.Criar(forcada.Conexao())(), std::nullopt) << op.Nome;
    const QString feito = op.Gravado();
    // If a clean run changed nothing, the comparisons below could not tell stored from not stored.
    ASSERT_NE(feito, antes) << op.Nome;
    for (const TFalha falha : TodasAsFalhas) {
        SCOPED_TRACE(std::string(op.Nome) + ", " + NomeDaFalha(falha));
        op.Preparar();
        // Preparar has to bring back the same starting rows every time, as `antes` serves for all
        // the failures.
        ASSERT_EQ(op.Gravado(), antes);
        // The object is made before arming, so that building it does not run into the locks.
        const auto executar = op.Criar(forcada.Conexao());
        forcada.Armar(falha, QLatin1String(op.Tabela), QLatin1String(op.Cruzar));
        const TDesfecho primeiro = executar();
        // Disarmed before Gravado reads, as the other session may still hold the table locked.
        forcada.Desarmar();
        forcada.Conexao().Rollback();
        // Success is accepted only where the commit did reach the server.
        if (primeiro) EXPECT_TRUE(CarregaAFalha(falha, *primeiro));
        else EXPECT_EQ(falha, TFalha::RespostaPerdida) << "reported done";
        const QString depois = op.Gravado();
        EXPECT_EQ(depois, falha == TFalha::RespostaPerdida ? feito : antes);
        // Already reported done, so there is no failed call to repeat.
        if (!primeiro) continue;

        // Repeats the call on the same object, now with nothing armed, to show the failure left it
        // usable.
        const TDesfecho outra = executar();
        forcada.Conexao().Rollback();
        if (outra) {
            EXPECT_FALSE(outra->trimmed().isEmpty()) << "a failure without a reason";
            // The object is as before the failed call: only a lost commit may leave it refused.
            EXPECT_TRUE(NoCommit(falha)) << outra->toStdString();
            EXPECT_EQ(op.Gravado(), depois) << "refused, yet written";
        } else {
            // After a lost answer the rows were stored the first time, so a repeat that reports
            // success must leave them equal to one run's, not doubled.
            EXPECT_EQ(op.Gravado(), feito) << "done, yet not stored once";
        }
    }
}

TDesfecho Confirmar(TFDConnection &conexao)
{
    // Only Exception becomes the operator's text; any other type goes on to the test framework.
    try {
        conexao.Commit();
    } catch (const Exception &e) {
        return MotivoDaFalha(e);
    }
    return std::nullopt;
}

TDesfecho Capturar(const std::function<TDesfecho()> &operacao)
{
    try {
        // An operation that returns normally keeps its own outcome, which may itself be a failure
        // text.
        return operacao();
    } catch (const Exception &e) {
        return MotivoDaFalha(e);
    }
}
