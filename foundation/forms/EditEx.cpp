/*
 * Sets up the common editor with capitals, swallowing errors on leaving.
 */
#include "foundation/forms/EditEx.h"

TEditEx::TEditEx(QWidget *parent) : TCustomEditEx(parent, true, ErrosAoSair::Engolir)
{
    SetUpperCase(true);
}
