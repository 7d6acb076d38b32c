#include "foundation/BuscaEmSegundoPlano.h"

#include <QMetaObject>
#include <QObject>

TBuscaEmSegundoPlano::TBuscaEmSegundoPlano(QObject *Contexto) : fContexto(Contexto)
{
    fSessao.SetName(QStringLiteral("FDConnectionBusca"));
    fParada.SetName(QStringLiteral("FDConnectionParadaBusca"));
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
        if (!fPendente) Interromper();
        fPendente = std::move(Iniciar);
        return;
    }
    this->Iniciar(std::move(Iniciar));
}

void TBuscaEmSegundoPlano::Iniciar(std::function<TTrabalho()> iniciar)
{
    fTrabalho = iniciar();
    fErro = nullptr;
    fIdSessao = 0;
    fInterrompida = false;
    const quint64 geracao = ++fGeracao;
    fBusca = std::thread([this, geracao, antes = AntesDaBusca] {
        try {
            fIdSessao = fSessao.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
            if (antes) antes(fSessao);
            if (!fInterrompida) fTrabalho.Ler(fSessao);
        } catch (...) {
            fErro = std::current_exception();
        }
        QMetaObject::invokeMethod(fContexto.data(), [this, geracao] { Terminada(geracao); }, Qt::QueuedConnection);
    });
}

void TBuscaEmSegundoPlano::Terminada(quint64 geracao)
{
    if (geracao != fGeracao || !fBusca.joinable()) return;
    fBusca.join();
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

void TBuscaEmSegundoPlano::Parar()
{
    fPendente = {};
    ++fGeracao;
    if (fBusca.joinable()) {
        Interromper();
        fBusca.join();
    }
    fTrabalho = {};
    fErro = nullptr;
}
