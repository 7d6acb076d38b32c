#pragma once

#include "platform/values/Currency.h"

#include <QString>

// The supervisor's release of a discount, surcharge, entry or unit price beyond the sale plan:
// the discount password box (TSenha::ParaDesconto, the release password replaced when it is
// spent) titled Titulo and asking Texto, on the data module's auxiliary connection. True when
// released; the spent release password's successor is committed there at once, since nothing
// else on that connection would commit it, and the shared connection's unit of work is left
// alone. A refusal is rolled back and its message shown (error box titled Titulo).
bool LiberarDesconto(const QString &Titulo, const QString &Texto);

// The release of a discount (or a surcharge) above the sale plan's maximum percentage, asked
// under the form's caption: "O desconto máximo é de 5,00%. Desbloquear Desconto?".
bool LiberarAcimaDoMaximo(const QString &titulo, bool desconto, Currency maximo);
