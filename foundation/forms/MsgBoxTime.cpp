/*
 * Runs one timed message from start to end: it creates the dialog, hands over all settings before
 * ShowModal, and turns the modal result into the number returned.
 */
#include "foundation/forms/MsgBoxTime.h"

#include "foundation/MsgBox.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <memory>

namespace {
// The pointer clears itself when the dialog is destroyed, also after an exception, so the next
// call can show its message.
QPointer<TfrmMensagemTime> aberto;
}

int MsgBoxTime(const QString &Mensagem, const QString &Caption, int Intervalo, const QFont *Fonte,
               TTipoMensagem Tipo, bool BloquearTudo, bool MonoEspacado, TTipoTuca Tuca, const QColor &CorFonte)
{
    // ShowModal keeps handling events, so a second call can arrive while the first is still
    // waiting.
    if (aberto)
        return 0;
    int resultado = 0;
    try {
        auto dialogo = std::make_unique<TfrmMensagemTime>();
        aberto = dialogo.get();
        dialogo->setWindowTitle(CaptionComTitulo(Caption));
        dialogo->SetMensagem(Mensagem);
        dialogo->SetIntervalo(Intervalo);
        dialogo->SetBloquearTudo(BloquearTudo);
        dialogo->SetMonoEspacado(MonoEspacado);
        dialogo->SetTipo(Tipo);
        dialogo->SetTuca(Tuca);
        if (Fonte)
            dialogo->SetFonteMensagem(*Fonte);
        dialogo->SetCorMensagem(CorFonte);
        switch (dialogo->ShowModal()) {
        case mrOk: resultado = 6; break;
        case mrCancel: resultado = 7; break;
        default: resultado = 2; break;
        }
    } catch (const std::exception &) {
        // A timed message never fails its caller: it answers what it has (0 when nothing).
    }
    return resultado;
}
