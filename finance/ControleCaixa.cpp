/*
 * Holds the single cash-register object and the connection it works on, and guards the operations
 * that commit by themselves. The first GetInstance stores the connection and creates the object
 * through PrivateCreate; later calls just return it. DeleteInstance drops both, so the next
 * GetInstance must bring a connection again.
 */
#include "finance/ControleCaixa.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

namespace {

// A local static is built on first use, so it does not depend on the order in which other files'
// globals start.
std::unique_ptr<TControleCaixa> &instancia()
{
    static std::unique_ptr<TControleCaixa> i;
    return i;
}

// Only borrowed: the connection's owner must keep it alive as long as the object uses it.
TFDConnection *&conexaoDaClasse()
{
    static TFDConnection *c = nullptr;
    return c;
}

}  // namespace

TControleCaixa::TControleCaixa(TFDConnection &conexao) : fConexao(&conexao) {}

TControleCaixa::~TControleCaixa() = default;

// Without a connection it raises before anything is created, so the holder stays empty and a later
// call can try again.
TControleCaixa *TControleCaixa::PrivateCreate()
{
    try {
        if (!conexaoDaClasse()) throw Exception(QStringLiteral("Informe o conector para o controle do caixa"));
        return new TControleCaixa(*conexaoDaClasse());
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TControleCaixa.PrivateCreate: "), e);
    }
}

TControleCaixa &TControleCaixa::GetInstance(TFDConnection *conetor)
{
    if (!instancia()) {
        try {
            // Stored before PrivateCreate, which reads it from there. A null argument leaves an
            // earlier value in place.
            if (conetor) conexaoDaClasse() = conetor;
            instancia().reset(PrivateCreate());
        } catch (const Exception &e) {
            RethrowWithPrefix(QStringLiteral("TControleCaixa.GetInstance: "), e);
        }
    }
    return *instancia();
}

// References handed out by GetInstance dangle after this; the connection itself is not closed or
// deleted.
void TControleCaixa::DeleteInstance()
{
    instancia().reset();
    conexaoDaClasse() = nullptr;
}

// Subclasses can supply another moment, but the 20-hour test in Situacao reads Clock directly and
// does not follow them.
TDateTime TControleCaixa::Agora() { return Clock::NowDT(); }

void TControleCaixa::ExigirSemTransacao(const QString &operacao) const
{
    // Committing here would commit the other caller's writes with ours, rolling back would drop
    // them: leave that unit to its owner.
    if (fConexao->InTransaction())
        throw Exception(QStringLiteral("TControleCaixa.") + operacao + QStringLiteral("\r") +
                        QStringLiteral("Existe uma transação em aberto na conexão; conclua-a antes de continuar."));
}
