#include "foundation/Aviso.h"

void MostrarAviso(const TAviso &aviso) { MsgBox(aviso.Texto, aviso.Titulo, aviso.Flags, true); }
