#pragma once

#include <QString>

// The supervisor's release of a discount, surcharge, entry or unit price beyond the sale plan:
// the discount password box (TSenha::ParaDesconto, the release password replaced when it is
// spent) titled Titulo and asking Texto, on the data module's auxiliary connection. True when
// released; the spent release password's successor is committed there at once, since nothing
// else on that connection would commit it, and the shared connection's unit of work is left
// alone. A refusal is rolled back and its message shown (error box titled Titulo).
bool LiberarDesconto(const QString &Titulo, const QString &Texto);
