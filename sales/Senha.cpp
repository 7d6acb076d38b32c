#include "sales/Senha.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/Configuracoes.h"
#include "foundation/InputBox.h"
#include "foundation/TextUtils.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "users/PasswordHash.h"

#include <QDateTime>
#include <QStringList>

namespace {

const QString Grupo = QStringLiteral("InfoGeral");

QString Chave(TTipoSenha tipo)
{
    return tipo == TTipoSenha::Cliente ? QStringLiteral("SenhaCliente") : QStringLiteral("SenhaDesconto");
}

// The sector flag: a column name from code, never from input.
QString Flag(TTipoSenha tipo)
{
    return tipo == TTipoSenha::Cliente ? QStringLiteral("liberaCliente") : QStringLiteral("liberaDesconto");
}

QString SenhaGuardada(TFDConnection &conexao, TTipoSenha tipo)
{
    const QString cifrada = GetConfig(Grupo, Chave(tipo), QString(), conexao).toString();
    return cifrada.isEmpty() ? QString() : Descriptografar(cifrada, GetChaveConfig(), acGeral);
}

// Wrong answers in a row and the end of a refusal, per kind, for the whole station.
struct TTentativas {
    int erradas = 0;
    QDateTime bloqueadaAte;
};

TTentativas &Tentativas(TTipoSenha tipo)
{
    static TTentativas porTipo[2];
    return porTipo[tipo == TTipoSenha::Cliente ? 0 : 1];
}

bool OperadorLibera(TFDConnection &conexao, TTipoSenha tipo, const QString &digitada)
{
    // The passwords are read and verified here, never compared in SQL: the columns compare
    // without regard to case, and a hash can only be checked in code. An inactive operator
    // (status other than 0) releases nothing.
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT DISTINCT ao.idOperador, ao.senha"));
    q.SQL.Add(QStringLiteral("FROM acesso_operadores AS ao"));
    q.SQL.Add(QStringLiteral("  JOIN setores_por_operador AS s ON (s.idOperador = ao.idOperador)"));
    q.SQL.Add(QStringLiteral("WHERE s.%1 = 1 AND ao.status = 0").arg(Flag(tipo)));
    QStringList hashes;
    for (q.Open(); !q.Eof(); q.Next()) hashes << q.FieldByName(QStringLiteral("senha")).AsString();
    q.Close();
    return AnyPasswordMatches(digitada, hashes);
}

}  // namespace

void GravarSenhaLiberacao(TFDConnection &conexao, TTipoSenha tipo, const QString &senha, bool Commit)
{
    const QString cifrada = senha.isEmpty() ? QString() : Criptografar(senha, GetChaveConfig(), acGeral);
    SetConfig(Grupo, Chave(tipo), cifrada, Commit, conexao);
}

void TSenha::ZerarTentativas()
{
    Tentativas(TTipoSenha::Cliente) = TTentativas();
    Tentativas(TTipoSenha::Desconto) = TTentativas();
}

TReturnBoolean TSenha::ParaCliente(bool MudarSenha)
{
    return Pedir(TTipoSenha::Cliente, MudarSenha);
}

TReturnBoolean TSenha::ParaDesconto(bool MudarSenha)
{
    return Pedir(TTipoSenha::Desconto, MudarSenha);
}

TReturnBoolean TSenha::Pedir(TTipoSenha tipo, bool MudarSenha)
{
    TReturnBoolean r;
    r.HasError = false;
    r.Value = true;
    r.Mensage = QStringLiteral("Sem Senha");
    try {
        const QString guardada = SenhaGuardada(*fConetor, tipo);
        if (guardada.isEmpty()) return r;
        TTentativas &tentativas = Tentativas(tipo);
        const QDateTime agora = Clock::Now();
        if (tentativas.bloqueadaAte.isValid() && agora < tentativas.bloqueadaAte) {
            r.Value = false;
            r.Mensage = QStringLiteral("Foram digitadas %1 senhas erradas seguidas. Liberação bloqueada até as %2.")
                            .arg(TentativasAntesDoBloqueio)
                            .arg(tentativas.bloqueadaAte.toString(QStringLiteral("HH:mm:ss")));
            return r;
        }
        const QString digitada = InputBoxSenha(Titulo, Texto, QString());
        // Nothing typed never releases, whatever an operator's stored password may be.
        if (digitada.isEmpty()) {
            r.Value = false;
        } else if (digitada == guardada) {
            r.Value = true;
            if (MudarSenha) GravarSenhaLiberacao(*fConetor, tipo, GerarTextoAleatorio(4, 2), false);
        } else {
            r.Value = OperadorLibera(*fConetor, tipo, digitada);
        }
        r.Mensage = r.Value ? QStringLiteral("Senha correta.") : QStringLiteral("Senha errada.");
        if (r.Value) {
            tentativas = TTentativas();
        } else if (!digitada.isEmpty() && ++tentativas.erradas >= TentativasAntesDoBloqueio) {
            tentativas.erradas = 0;
            tentativas.bloqueadaAte = agora.addSecs(60 * MinutosBloqueio);
        }
    } catch (const Exception &e) {
        r.HasError = true;
        r.Value = false;
        r.Mensage = e.Message();
    }
    return r;
}

bool TSenha::ResetarSenhaCliente()
{
    return Resetar(TTipoSenha::Cliente);
}

bool TSenha::ResetarSenhaDesconto()
{
    return Resetar(TTipoSenha::Desconto);
}

bool TSenha::Resetar(TTipoSenha tipo)
{
    if (SenhaGuardada(*fConetor, tipo).isEmpty()) return false;
    GravarSenhaLiberacao(*fConetor, tipo, GerarTextoAleatorio(4, 2), false);
    return true;
}
