#include "shell/forms/LiberacaoDesconto.h"

#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "platform/db/Connection.h"
#include "platform/values/FormatBR.h"
#include "sales/Senha.h"
#include "shell/forms/TelaMDI.h"

bool LiberarDesconto(const QString &Titulo, const QString &Texto)
{
    TFDConnection &aux = DM1->FDConnectionAux();
    TSenha senha(&aux);
    senha.Digitar = DigitarSenha;
    senha.Titulo = Titulo;
    senha.Texto = Texto;
    senha.Usuarios = UserAccessPrincipal();
    // The check runs its own units (it refuses a session with one open); what it leaves open on
    // the side session, the stored password's successor, is kept with a release and dropped
    // before a refusal is shown.
    const TReturnBoolean r = senha.ParaDesconto(true);
    {
        TFDTransactionGuard unidade(aux);
        if (r.Value) unidade.Commit();
    }
    if (!r.Value) {
        if (!r.Mensage.isEmpty()) MsgBox(r.Mensage, Titulo, mbIconError, true);
        return false;
    }
    return true;
}

bool LiberarAcimaDoMaximo(const QString &titulo, bool desconto, Currency maximo)
{
    const QString percentual = FormatFloat(QStringLiteral("#,##0.00"), maximo) + QStringLiteral("%.");
    return LiberarDesconto(titulo, desconto ? QStringLiteral("O desconto máximo é de ") + percentual + QStringLiteral(" Desbloquear Desconto?")
                                            : QStringLiteral("O acréscimo máximo é de ") + percentual +
                                                  QStringLiteral(" Desbloquear Acréscimo?"));
}
