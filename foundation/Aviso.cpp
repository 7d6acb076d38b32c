#include "foundation/Aviso.h"

void MostrarAviso(const TAviso &aviso)
{
    if (aviso.Titulo.isEmpty() && aviso.Flags == mbOkOnly) {
        ShowMessage(aviso.Texto);
        return;
    }
    MsgBox(aviso.Texto, aviso.Titulo, aviso.Flags, true);
}
