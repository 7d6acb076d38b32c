#include "shell/ConsultaEmSegundoPlano.h"

#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "shell/PesquisaProduto.h"

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <mutex>
#include <utility>

struct TConsultaEmSegundoPlano::TEstado {
    std::mutex Trava;
    QObject *Contexto = nullptr;  // nullptr once stopped: nothing goes to the window then
    TParada Parada{false};
};

namespace {

// Look-ups wait on the network, not on the processor: more of them than cores may be under way.
// At the program's end it waits for their threads, each told to stop by then (its window gone).
QThreadPool &Linhas()
{
    static QThreadPool linhas;
    static const bool pronta = [] {
        linhas.setMaxThreadCount(16);
        return true;
    }();
    (void)pronta;
    return linhas;
}

}  // namespace

TConsultaEmSegundoPlano::TConsultaEmSegundoPlano(QObject *Contexto) : fContexto(Contexto) {}

TConsultaEmSegundoPlano::~TConsultaEmSegundoPlano() { Parar(); }

void TConsultaEmSegundoPlano::Iniciar(const TFDConnectionDefParams &Parametros, TTrabalho Trabalho, TFalha Falha)
{
    Parar();
    auto estado = std::make_shared<TEstado>();
    estado->Contexto = fContexto;
    fEstado = estado;
    Linhas().start([this, estado, Parametros, trabalho = std::move(Trabalho), falha = std::move(Falha)] {
        std::function<void()> fim;
        try {
            TFDConnection sessao;
            sessao.SetName(QStringLiteral("FDConnectionConsulta"));
            sessao.Params() = Parametros;
            sessao.AfterConnect = SessaoSomenteLeitura;
            if (!estado->Parada) {
                sessao.Open();
                fim = trabalho(sessao, estado->Parada);
            }
        } catch (const std::exception &e) {
            fim = [falha, motivo = MotivoDaFalha(e)] { falha(motivo); };
        }
        const std::lock_guard trava(estado->Trava);
        if (!fim || !estado->Contexto) return;
        // Posted under the lock: a stop either comes first and nothing is posted, or after, and
        // the posted call sees it (the context's end drops what is still queued for it).
        QMetaObject::invokeMethod(
            estado->Contexto,
            [this, estado, fim = std::move(fim)] {
                if (estado->Parada) return;
                if (fEstado == estado) fEstado.reset();
                fim();
            },
            Qt::QueuedConnection);
    });
}

void TConsultaEmSegundoPlano::Parar()
{
    const std::shared_ptr<TEstado> estado = std::exchange(fEstado, nullptr);
    if (!estado) return;
    const std::lock_guard trava(estado->Trava);
    estado->Parada = true;
    estado->Contexto = nullptr;
}
