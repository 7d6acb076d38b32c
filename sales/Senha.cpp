#include "sales/Senha.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/Configuracoes.h"
#include "foundation/InputBox.h"
#include "foundation/TextUtils.h"
#include "platform/values/Exception.h"

// Until the operators' release by their own login passwords is in, only the stored release
// password releases.

namespace {

const QString Grupo = QStringLiteral("InfoGeral");

QString Chave(TTipoSenha tipo)
{
    return tipo == TTipoSenha::Cliente ? QStringLiteral("SenhaCliente") : QStringLiteral("SenhaDesconto");
}

QString SenhaGuardada(TFDConnection &conexao, TTipoSenha tipo)
{
    const QString cifrada = GetConfig(Grupo, Chave(tipo), QString(), conexao).toString();
    return cifrada.isEmpty() ? QString() : Descriptografar(cifrada, GetChaveConfig(), acGeral);
}

}  // namespace

void GravarSenhaLiberacao(TFDConnection &conexao, TTipoSenha tipo, const QString &senha, bool Commit)
{
    SetConfig(Grupo, Chave(tipo), senha.isEmpty() ? QString() : Criptografar(senha, GetChaveConfig(), acGeral), Commit, conexao);
}

TReturnBoolean TSenha::ParaCliente(bool MudarSenha) { return Pedir(TTipoSenha::Cliente, MudarSenha); }

TReturnBoolean TSenha::ParaDesconto(bool MudarSenha) { return Pedir(TTipoSenha::Desconto, MudarSenha); }

TReturnBoolean TSenha::Pedir(TTipoSenha tipo, bool MudarSenha)
{
    TReturnBoolean r;
    r.HasError = false;
    r.Value = true;
    r.Mensage = QStringLiteral("Sem Senha");
    try {
        const QString guardada = SenhaGuardada(*fConetor, tipo);
        if (guardada.isEmpty()) return r;
        const QString digitada = InputBoxSenha(Titulo, Texto, QString());
        r.Value = !digitada.isEmpty() && digitada == guardada;
        if (r.Value && MudarSenha) GravarSenhaLiberacao(*fConetor, tipo, GerarTextoAleatorio(4, 2), false);
        r.Mensage = r.Value ? QStringLiteral("Senha correta.") : QStringLiteral("Senha errada.");
    } catch (const Exception &e) {
        r.HasError = true;
        r.Value = false;
        r.Mensage = e.Message();
    }
    return r;
}

bool TSenha::ResetarSenhaCliente() { return Resetar(TTipoSenha::Cliente); }

bool TSenha::ResetarSenhaDesconto() { return Resetar(TTipoSenha::Desconto); }

bool TSenha::Resetar(TTipoSenha tipo)
{
    if (SenhaGuardada(*fConetor, tipo).isEmpty()) return false;
    GravarSenhaLiberacao(*fConetor, tipo, GerarTextoAleatorio(4, 2), false);
    return true;
}

void TSenha::ZerarTentativas() {}
