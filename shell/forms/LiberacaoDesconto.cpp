#include "shell/forms/LiberacaoDesconto.h"

#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "platform/db/Connection.h"
#include "platform/values/FormatBR.h"
#include "sales/Senha.h"
#include "shell/forms/TelaMDI.h"

bool LiberarDesconto(const QString &Titulo, const QString &Texto)
{
    // The password's check and its lock are one unit of the side session, ended before a refusal
    // is shown so that the lock is not held while the box waits.
    const TReturnBoolean r = [&] {
        TFDConnection &aux = DM1->FDConnectionAux();
        TFDTransactionGuard unidade(aux);
        TSenha senha(&aux);
        senha.Digitar = DigitarSenha;
        senha.Titulo = Titulo;
        senha.Texto = Texto;
        senha.Usuarios = UserAccessPrincipal();
        TReturnBoolean liberado = senha.ParaDesconto(true);
        if (liberado.Value) unidade.Commit();
        return liberado;
    }();
    if (!r.Value) {
        MsgBox(r.Mensage, Titulo, mbIconError, true);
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
