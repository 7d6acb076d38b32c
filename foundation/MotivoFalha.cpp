#include "foundation/MotivoFalha.h"

#include "platform/db/DatabaseError.h"

namespace {

// The server's codes of a lock another session held: a lock wait given up (only the statement
// was undone) and a deadlock (the server undid the whole unit of work).
constexpr unsigned EsperaEsgotada = 1205;
constexpr unsigned ImpasseDeTravas = 1213;
// A node of a Galera cluster that is not part of the cluster's working part (joining, catching up
// or cut off from the others) refuses every statement with this code: "WSREP has not yet prepared
// node for application use".
constexpr unsigned NoNaoPreparado = 1047;

QString OQueFazer(const EFDDBEngineException &e)
{
    if (e.OutcomeUnknown())
        return QStringLiteral("A conexão com o banco de dados caiu durante a confirmação: confira se a operação foi gravada "
                              "antes de repeti-la.");
    if (e.ConnectionLost())
        return QStringLiteral("A conexão com o banco de dados caiu e a operação não foi gravada. Confira a rede e o "
                              "servidor e tente de novo.");
    if (e.ErrorCode() == EsperaEsgotada)
        return QStringLiteral("Outra estação está com estes registros em uso. Aguarde um instante e tente de novo.");
    // A deadlock on one server, and on a cluster also the refusal at the commit of a unit whose
    // rows another node's unit wrote first (its certification failed): the unit was undone whole.
    if (e.ErrorCode() == ImpasseDeTravas)
        return QStringLiteral("Outra estação gravava os mesmos registros ao mesmo tempo e a operação não foi gravada. "
                              "Tente de novo.");
    if (e.ErrorCode() == NoNaoPreparado)
        return QStringLiteral("O servidor do banco de dados a que esta estação se liga ainda não está pronto (está entrando "
                              "no cluster ou perdeu contato com os outros servidores) e a operação não foi gravada. Aguarde "
                              "um instante e tente de novo.");
    return QString();
}

}  // namespace

QString MotivoDaFalha(const std::exception &e)
{
    if (const auto *banco = dynamic_cast<const EFDDBEngineException *>(&e)) {
        const QString motivo = QStringLiteral("%1 (%2)").arg(banco->Message()).arg(banco->ErrorCode());
        const QString fazer = OQueFazer(*banco);
        return fazer.isEmpty() ? motivo : motivo + QLatin1Char('\r') + fazer;
    }
    if (const auto *nossa = dynamic_cast<const Exception *>(&e)) return nossa->Message();
    return QString::fromUtf8(e.what());
}
