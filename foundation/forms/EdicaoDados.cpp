#include "foundation/forms/EdicaoDados.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/values/Exception.h"

namespace {
template <class F>
bool Editar(F editar)
{
    try {
        return editar();
    } catch (const Exception &e) {
        // Shown as an error that reaches the event loop is; letting it leave a Qt event handler
        // would end the program.
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
        return false;
    }
}
}

bool EditarParaTecla(TFieldDataLink &link, const QKeyEvent &event)
{
    return Editar([&] { return link.EditForKey(event); });
}

bool EditarDados(TFieldDataLink &link)
{
    return Editar([&] { return !link.DataSet() || link.Editing() || link.Edit(); });
}

bool GravarCampo(TFieldDataLink &link, const std::function<void(TField &)> &gravar)
{
    return Editar([&] {
        TField *field = link.Field();
        if (!field || !link.Edit())
            return false;
        gravar(*field);
        return true;
    });
}
