#include "foundation/MotivoFalha.h"

#include "platform/db/DatabaseError.h"

namespace {

// The server's codes of a lock another session held: a lock wait given up (only the statement
// was undone) and a deadlock (the server undid the whole unit of work).
constexpr unsigned EsperaEsgotada = 1205;
constexpr unsigned ImpasseDeTravas = 1213;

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
    if (e.ErrorCode() == ImpasseDeTravas)
        return QStringLiteral("Outra estação gravava os mesmos registros ao mesmo tempo e a operação não foi gravada. "
                              "Tente de novo.");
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
