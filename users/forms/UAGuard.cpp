/*
 * Runs a handler inside a try block, turning a thrown Exception into an error box and a false
 * result.
 */
#include "users/forms/UAGuard.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/values/Exception.h"

bool Guard(const QString &where, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const Exception &e) {
        MsgBoxBotoes(where + QStringLiteral(": ") + MotivoDaFalha(e), DialogKind::Error, mbOK, {});
    }
    return false;
}
