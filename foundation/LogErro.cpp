/*
 * Appends error texts to a daily log and then passes them on as warnings. Both public functions go
 * through registrar and differ only in the callback they give it: one shows a message box, the
 * other hands the warning to the caller's own function. An empty callback means that the text is
 * only logged.
 */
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
    // Read once, so that the date in the file name and the time in the line belong to the same
    // moment, even around midnight.
    const QDateTime agora = Clock::Now();
    AcrescentarAoLog(QStringLiteral("Erros") + ApplicationTitle() + QLatin1Char(' ') + agora.toString(QStringLiteral("yyyy_MM_dd")) +
                         QStringLiteral(".txt"),
                     EncodeCodePage(agora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + texto, "CP1252"));
}

// Logs the text, then shows its warning (each ": " followed by a line break) through mostrar, if
// any; a failed write is raised again after it.
void registrar(const QString &texto, const std::function<void(const QString &aviso)> &mostrar)
{
    std::exception_ptr falha;
    try {
        gravar(texto);
    } catch (...) {
        falha = std::current_exception();
    }
    if (mostrar) {
        // The breaks go into a copy, after the log was written: "Erro: x" is logged on one line
        // and shown on two.
        QString aviso = texto;
        aviso.replace(QStringLiteral(": "), QStringLiteral(": \r"));
        mostrar(aviso);
    }
    if (falha) std::rethrow_exception(falha);
}

}  // namespace

void GravarLogErro(const QString &Texto, bool Exibir)
{
    registrar(Texto, Exibir ? [](const QString &aviso) { MostrarMensagemOk(aviso, DialogKind::Warning); }
                            : std::function<void(const QString &)>());
}

void GravarLogErroAvisando(const QString &Texto, const std::function<void(const TAviso &aviso)> &Avisar)
{
    registrar(Texto, Avisar ? [&Avisar](const QString &aviso) { Avisar({aviso, ApplicationTitle(), mbIconWarning}); }
                            : std::function<void(const QString &)>());
}
