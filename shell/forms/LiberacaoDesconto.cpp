#include "shell/forms/LiberacaoDesconto.h"

#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "platform/values/FormatBR.h"
#include "platform/values/Exception.h"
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
    const TReturnBoolean r = senha.ParaDesconto(true);
    if (!r.Value) {
        aux.Rollback();
        MsgBox(r.Mensage, Titulo, mbIconError, true);
        return false;
    }
    try {
        aux.Commit();
    } catch (const Exception &) {
        aux.Rollback();
        throw;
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
