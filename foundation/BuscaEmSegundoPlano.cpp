/*
 * Runs one search at a time on a worker thread and hands its end back to the context's thread
 * through a queued call. Pedir starts a work or leaves it pending; Terminada joins the thread,
 * then starts the pending one or reports the finished one. Atomics carry the stop and the end
 * between the threads, and the generation number tells a late queued call from a current one.
 */
#include "foundation/BuscaEmSegundoPlano.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <chrono>

namespace {
// How often a stop is sent again while the work it stops still runs.
constexpr std::chrono::milliseconds kInsistencia{100};
}

TBuscaEmSegundoPlano::TBuscaEmSegundoPlano(QObject *Contexto) : fContexto(Contexto)
{
    fSessao.SetName(QStringLiteral("FDConnectionBusca"));
    fParada.SetName(QStringLiteral("FDConnectionParadaBusca"));
    fInsistencia = std::make_unique<QTimer>();
    fInsistencia->setInterval(kInsistencia);
    QObject::connect(fInsistencia.get(), &QTimer::timeout, fInsistencia.get(), [this] { Insistir(); });
}

TBuscaEmSegundoPlano::~TBuscaEmSegundoPlano() { Fechar(); }

void TBuscaEmSegundoPlano::Abrir(const TFDConnectionDefParams &Parametros)
{
    Fechar();
    fParametros = Parametros;
    fSessao.Params() = Parametros;
    fSessao.AfterConnect = [](TFDConnection &sessao) {
        sessao.ExecSQL(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
        // Not the end of a unit of work (the session never writes): it tells the connection that
        // no unit is open, inside the connect a guard would start.
        sessao.Rollback();
    };
    fSessao.Open();
}

void TBuscaEmSegundoPlano::Fechar()
{
    Parar();
    fParada.Close();
    fSessao.Close();
}

void TBuscaEmSegundoPlano::Pedir(std::function<TTrabalho()> Iniciar)
{
    if (fBusca.joinable()) {
        // The first request during a work sends the stop and starts the timer; later ones just
        // replace the pending request.
        if (!fPendente) {
            Interromper();
            fInsistencia->start();
        }
        fPendente = std::move(Iniciar);
        return;
    }
    this->Iniciar(std::move(Iniciar));
}

void TBuscaEmSegundoPlano::Iniciar(std::function<TTrabalho()> iniciar)
{
    fTrabalho = iniciar();
    fErro = nullptr;
    // Reset before the thread exists, so that a stop cannot act on what the previous work left
    // here.
    fIdSessao = 0;
    fInterrompida = false;
    fTerminada = false;
    // Copied, like the hook captured below, so that the thread does not read a public member the
    // window may be changing.
    fAntesDoResto = AntesDoResto;
    const quint64 geracao = ++fGeracao;
    fGeracaoEmCurso = geracao;
    fBusca = std::thread([this, geracao, antes = AntesDaBusca] {
        try {
            fIdSessao = fSessao.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
            if (antes) antes(fSessao);
            if (!fInterrompida) fTrabalho.Ler(fSessao);
        } catch (...) {
            fErro = std::current_exception();
        }
        // Set after fErro is stored and apart from the queued call: Parar may be blocking the
        // context's thread, where that call could not run, and waits on this flag instead.
        fTerminada = true;
        QMetaObject::invokeMethod(fContexto.data(), [this, geracao] { Terminada(geracao); }, Qt::QueuedConnection);
    });
}

void TBuscaEmSegundoPlano::Terminada(quint64 geracao)
{
    // A call queued by a work that Parar has ended is stale: work 1 queues Terminada(1), Parar
    // raises fGeracao to 2, and the call returns without touching a later work.
    if (geracao != fGeracao || !fBusca.joinable()) return;
    fBusca.join();
    fInsistencia->stop();
    // Moved out before Fim runs, so that Fim may itself call Pedir and have the next work start at
    // once.
    TTrabalho trabalho = std::exchange(fTrabalho, {});
    const std::exception_ptr erro = std::exchange(fErro, nullptr);
    if (fPendente) {
        Iniciar(std::exchange(fPendente, {}));
        return;
    }
    if (trabalho.Fim) trabalho.Fim(erro);
}

void TBuscaEmSegundoPlano::Interromper()
{
    fInterrompida = true;
    const qint64 id = fIdSessao;
    if (id <= 0) return;  // not started on the server yet: it sees the flag
    try {
        if (!fParada.Connected()) {
            fParada.Params() = fParametros;
            fParada.Open();
        }
        // KILL QUERY writes nothing; the guard ends the unit the connection counts it in.
        TFDTransactionGuard unidade(fParada);
        fParada.ExecSQL(QStringLiteral("KILL QUERY ") + QString::number(id));
    } catch (const std::exception &) {
        // The search runs to its end and its rows are dropped then.
    }
}

void TBuscaEmSegundoPlano::Mostrar(std::function<void()> Parcial)
{
    const quint64 geracao = fGeracaoEmCurso;
    QMetaObject::invokeMethod(
        fContexto.data(),
        [this, geracao, parcial = std::move(Parcial)] {
            // Tested when the call runs, not when it is queued, because a stop or a newer request
            // may come in between.
            if (geracao == fGeracao && fBusca.joinable() && !fPendente && !fInterrompida) parcial();
        },
        Qt::QueuedConnection);
    if (fAntesDoResto) fAntesDoResto(fSessao);
}

void TBuscaEmSegundoPlano::Insistir()
{
    if (fBusca.joinable() && !fTerminada && fInterrompida)
        Interromper();
    else
        fInsistencia->stop();
}

void TBuscaEmSegundoPlano::Parar()
{
    fPendente = {};
    ++fGeracao;
    fInsistencia->stop();
    if (fBusca.joinable()) {
        // The zero time point normally lets the first stop go out at once; the loop then looks
        // every 5 ms and repeats the stop after each 100 ms.
        for (auto enviada = std::chrono::steady_clock::time_point(); !fTerminada;
             std::this_thread::sleep_for(std::chrono::milliseconds(5)))
            if (std::chrono::steady_clock::now() - enviada >= kInsistencia) {
                Interromper();
                enviada = std::chrono::steady_clock::now();
            }
        fBusca.join();
    }
    fTrabalho = {};
    fErro = nullptr;
}
