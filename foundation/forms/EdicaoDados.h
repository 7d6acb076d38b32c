#pragma once

#include <functional>

class QKeyEvent;
class TField;
class TFieldDataLink;

// Before a data-aware control takes a key that changes its value, the data set goes into edit
// mode; an error of that edit is shown to the operator and the key is refused. False when the
// key must be refused.
bool EditarParaTecla(TFieldDataLink &link, const QKeyEvent &event);

// The same for a change that is not a key of its own (a new line in a memo).
bool EditarDados(TFieldDataLink &link);

// Writes what the operator chose into the bound field, the data set put into edit mode first; an
// error is shown to the operator. False when nothing was written.
bool GravarCampo(TFieldDataLink &link, const std::function<void(TField &)> &gravar);
