#pragma once

#include "platform/db/Connection.h"

#include <QPointer>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

class QObject;
class QTimer;

// A window's search that runs on a thread and a reading-only session of its own, so the window
// keeps answering while the server works. The newest search wins: asked while one runs, the
// running one is stopped (KILL QUERY from a side session with the same parameters, and no further
// statement of it starts) and the new one starts once it has ended; a search asked meanwhile
// takes the place of the one waiting. A stop that reaches the server between two statements of a
// work stops neither, so it is sent again until the work has ended. The session is only ever used
// by one thread at a time: between searches the window's thread may read on (a list still
// streaming its rows).
class TBuscaEmSegundoPlano {
public:
    // What a search does: Ler runs on the thread, on the session; Fim on the context's thread
    // once Ler has ended (with its error, if any), unless a newer search took its place.
    struct TTrabalho {
        std::function<void(TFDConnection &Sessao)> Ler;
        std::function<void(std::exception_ptr Erro)> Fim;
    };

    // Contexto: the object on whose thread (the window's) the searches start and end.
    explicit TBuscaEmSegundoPlano(QObject *Contexto);
    ~TBuscaEmSegundoPlano();
    TBuscaEmSegundoPlano(const TBuscaEmSegundoPlano &) = delete;
    TBuscaEmSegundoPlano &operator=(const TBuscaEmSegundoPlano &) = delete;

    // Opens the session with those parameters (closing it first), reading only.
    void Abrir(const TFDConnectionDefParams &Parametros);
    // Stops the search and closes both sessions (the queries on the session first).
    void Fechar();
    TFDConnection &Sessao() { return fSessao; }

    // Asks for a search: when none runs, Iniciar runs now, on this thread (the session is free),
    // and its work starts on the thread; otherwise the running search is stopped and Iniciar
    // waits for its end.
    void Pedir(std::function<TTrabalho()> Iniciar);
    // Stops the running search and waits for it; the waiting one is dropped; no Fim runs.
    void Parar();
    // A search runs or waits.
    bool Ocupada() const { return fBusca.joinable() || bool(fPendente); }
    // On the thread: the search was asked to stop (a work of several statements stops between
    // them).
    bool Interrompida() const { return fInterrompida.load(); }

    // On the thread, during a work: runs Parcial on the context's thread as soon as it can, unless
    // the search was stopped or a newer one waits by then; the work goes on meanwhile, so Parcial
    // may only look at what the work touches no more. Then AntesDoResto runs on the thread.
    void Mostrar(std::function<void()> Parcial);

    // Run on the thread before each work, and after its Mostrar (tests make the statement, or the
    // rest of the work, slow with them).
    std::function<void(TFDConnection &)> AntesDaBusca;
    std::function<void(TFDConnection &)> AntesDoResto;

private:
    void Iniciar(std::function<TTrabalho()> iniciar);
    void Terminada(quint64 geracao);
    void Interromper();
    // Sends the stop again while the running work has not ended.
    void Insistir();

    TFDConnection fSessao;
    TFDConnection fParada;  // sends Interromper's KILL QUERY
    TFDConnectionDefParams fParametros;
    QPointer<QObject> fContexto;
    std::thread fBusca;
    TTrabalho fTrabalho;
    std::exception_ptr fErro;  // set by the thread, read after the join
    std::function<TTrabalho()> fPendente;
    std::atomic<qint64> fIdSessao{0};  // the server's id of the session the running search uses
    std::atomic<bool> fInterrompida{false};
    std::atomic<bool> fTerminada{false};  // the running work has ended (its thread is about to)
    std::function<void(TFDConnection &)> fAntesDoResto;  // AntesDoResto as the running work started
    quint64 fGeracao = 0;
    quint64 fGeracaoEmCurso = 0;  // the running work's, for its Mostrar
    std::unique_ptr<QTimer> fInsistencia;
};
