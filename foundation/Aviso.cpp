#include "foundation/Aviso.h"

void MostrarAviso(const TAviso &aviso)
{
    if (aviso.Titulo.isEmpty() && aviso.Flags == mbOkOnly) {
        ShowMessage(aviso.Texto);
        return;
    }
    MsgBox(aviso.Texto, aviso.Titulo, aviso.Flags, true);
}

bool PerguntarSimNao(const TAviso &pergunta) { return MsgBox(pergunta.Texto, pergunta.Titulo, pergunta.Flags, false) == mrYes; }
