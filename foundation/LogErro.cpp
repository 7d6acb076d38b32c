#include "foundation/LogErro.h"

#include "foundation/ArquivoLog.h"
#include "foundation/MensagemOk_p.h"
#include "foundation/MsgBox.h"
#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/values/Exception.h"

#include <exception>

namespace {

void gravar(const QString &texto)
{
    const QDateTime agora = Clock::Now();
    AcrescentarAoLog(QStringLiteral("Erros") + ApplicationTitle() + QLatin1Char(' ') + agora.toString(QStringLiteral("yyyy_MM_dd")) +
                         QStringLiteral(".txt"),
                     EncodeCodePage(agora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + texto, "CP1252"));
}

}  // namespace

void GravarLogErro(const QString &Texto, bool Exibir)
{
    std::exception_ptr falha;
    try {
        gravar(Texto);
    } catch (...) {
        falha = std::current_exception();  // raised again after the box
    }
    if (Exibir) {
        QString aviso = Texto;
        aviso.replace(QStringLiteral(": "), QStringLiteral(": \r"));
        MostrarMensagemOk(aviso, DialogKind::Warning);
    }
    if (falha) std::rethrow_exception(falha);
}
