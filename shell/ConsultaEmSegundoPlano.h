#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QObject;
class TFDConnection;
class TFDConnectionDefParams;

// A look-up of a window (a web service and the tables its answer needs) that runs on a thread and
// a reading-only session of its own while the window goes on; what it brings is handed back on
// the context's thread through its event loop. Stopping never waits: the work is told to stop
// (the flag it hands to the requests it makes, which end then) and whatever it brings afterwards
// is dropped, while its thread ends on its own. One look-up at a time: a new one stops the one
// running. Window's thread only, but for the work.
class TConsultaEmSegundoPlano {
public:
    using TParada = std::atomic<bool>;
    // Runs on the thread, the session open; what it returns runs on the context's thread unless
    // the look-up was stopped by then.
    using TTrabalho = std::function<std::function<void()>(TFDConnection &Sessao, const TParada &Parada)>;
    // Runs on the context's thread when the session could not be opened (or the work raised),
    // with the reason, unless the look-up was stopped by then.
    using TFalha = std::function<void(const QString &Motivo)>;

    explicit TConsultaEmSegundoPlano(QObject *Contexto);
    ~TConsultaEmSegundoPlano();
    TConsultaEmSegundoPlano(const TConsultaEmSegundoPlano &) = delete;
    TConsultaEmSegundoPlano &operator=(const TConsultaEmSegundoPlano &) = delete;

    // Stops the running look-up and starts this one on a session with those parameters.
    void Iniciar(const TFDConnectionDefParams &Parametros, TTrabalho Trabalho, TFalha Falha);
    // Stops the running look-up: nothing of it reaches the window any more.
    void Parar();
    // A look-up runs: started, and neither ended nor stopped.
    bool Ocupada() const { return bool(fEstado); }

private:
    struct TEstado;

    QObject *fContexto;
    std::shared_ptr<TEstado> fEstado;
};
