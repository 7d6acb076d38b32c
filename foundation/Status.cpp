/*
 * Keeps a pointer to the current status label and writes progress texts to it.
 */
#include "foundation/Status.h"

#include "foundation/MensagemOk_p.h"
#include "platform/os/Pause.h"

#include <QCoreApplication>

#include <exception>

namespace {
// Returned by reference, so SetLabelStatus and ExibirStatus work on the same pointer, which starts
// out null.
TLabelStatus *&labelStatus()
{
    static TLabelStatus *label = nullptr;
    return label;
}
}  // namespace

void SetLabelStatus(TLabelStatus *Label)
{
    labelStatus() = Label;
}

void ExibirStatus(const QString &Texto)
{
    TLabelStatus *label = labelStatus();
    if (!label) return;
    try {
        label->SetCaption(Texto);
        Pause::Sleep(100);
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        MostrarMensagemOk(Texto + QLatin1Char('\r') + QString::fromUtf8(e.what()), DialogKind::Custom);
    }
}
