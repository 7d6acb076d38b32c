#include "sales/Senha.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "foundation/SegredoConfig.h"
#include "foundation/TextUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"
#include "users/PasswordHash.h"
#include "users/UserAccess.h"

#include <QDateTime>
#include <QStringList>

namespace {

const QString FormatoHora = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr unsigned ChaveDuplicada = 1062;

// The settings row of the kind's wrong answers (group, key), as the settings writer names rows
// (upper case), for the statements that lock, change or delete it.
QList<Variant> LinhaBloqueio(TTipoSenha tipo)
{
    const TConfigPedida p = PedidaConfig(&TConfigSenhaLiberacao::Bloqueio, TConfigSenhaLiberacao(tipo));
    return {p.Grupo.toUpper(), p.Chave.toUpper()};
}

// The sector flag: a column name from code, never from input.
QString Flag(TTipoSenha tipo)
{
    return tipo == TTipoSenha::Cliente ? QStringLiteral("liberaCliente") : QStringLiteral("liberaDesconto");
}

// The password's setting by name ("InfoGeral/SenhaCliente"): a sealed one opens only in its own row.
QString CampoSenha(TTipoSenha tipo)
{
    const TConfigPedida p = PedidaConfig(&TConfigSenhaLiberacao::SenhaCifrada, TConfigSenhaLiberacao(tipo));
    return p.Grupo + QLatin1Char('/') + p.Chave;
}

QString Decifrada(const TConfigSenhaLiberacao &config)
{
    return DecifrarSegredo(config.SenhaCifrada, ChaveConfig(), acGeral, CampoSenha(config.Tipo));
}

// The wrong answers in a row of a kind and, once they reached the limit, the server's time until
// which the kind is refused. Kept as "3" or "5;2024-05-06 14:05:00"; no row is no wrong answer.
struct TBloqueio {
    int erradas = 0;
    QDateTime ate;

    static TBloqueio Ler(const QString &valor)
    {
        TBloqueio b;
        b.erradas = qMax(0, valor.section(QLatin1Char(';'), 0, 0).toInt());
        b.ate = QDateTime::fromString(valor.section(QLatin1Char(';'), 1, 1), FormatoHora);
        return b;
    }
    QString Texto() const
    {
        return ate.isValid() ? QStringLiteral("%1;%2").arg(erradas).arg(ate.toString(FormatoHora)) : QString::number(erradas);
    }
    bool Vigente(const QDateTime &agora) const { return ate.isValid() && agora < ate; }
    QString Mensagem() const
    {
        return QStringLiteral("Foram digitadas %1 senhas erradas seguidas. Liberação bloqueada até as %2.")
            .arg(erradas)
            .arg(ate.toString(QStringLiteral("HH:mm:ss")));
    }
};

// A fresh release password: four random digits, drawn again while they match the spent one, so
// that a spent password never releases again.
QString NovaSenha(const QString &gasta)
{
    QString nova;
    do nova = GerarTextoAleatorio(4, 2);
    while (nova == gasta);
    return nova;
}

QDateTime AgoraNoServidor(TFDConnection &conexao)
{
    return conexao.ExecSQLScalar(QStringLiteral("SELECT NOW()")).toDateTime().toQDateTime();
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
    const QString cifrada = CifrarSegredo(senha, ChaveConfig(), acGeral, CampoSenha(tipo));
    GravarConfig(&TConfigSenhaLiberacao::SenhaCifrada, cifrada, false, conexao, TConfigSenhaLiberacao(tipo));
    try {
        conexao.ExecSQL(QStringLiteral("DELETE FROM configuracoes WHERE grupo = :grupo AND chave = :chave"), LinhaBloqueio(tipo));
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("Erro SetConfig.\r"), e);
    }
    if (Commit) conexao.Commit();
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
    // A refusal is an answer, not an error: Value false with its reason.
    const auto recusa = [](QString motivo) { return TReturnBoolean::Sucesso(false, std::move(motivo)); };
    try {
        const TConfigSenhaLiberacao config = TConfigSenhaLiberacao::Ler(tipo, *fConetor);
        const QString guardada = Decifrada(config);
        if (guardada.isEmpty()) return TReturnBoolean::Sucesso(true, QStringLiteral("Sem Senha"));
        if (fConetor->InTransaction())
            throw Exception(QStringLiteral("TSenha.Pedir: a conexão da liberação tem uma unidade de trabalho aberta"));
        const TBloqueio antes = TBloqueio::Ler(config.Bloqueio);
        if (antes.ate.isValid() && antes.Vigente(AgoraNoServidor(*fConetor))) return recusa(antes.Mensagem());
        const std::optional<QString> resposta = Digitar ? Digitar(Titulo, Texto) : std::nullopt;
        // The box given up is no attempt: refused, with nothing to tell.
        if (!resposta) return recusa(QString());
        const QString digitada = *resposta;
        // Nothing typed never releases, whatever an operator's stored password may be.
        if (digitada.isEmpty()) return recusa(QStringLiteral("Senha errada."));
        const bool pelaGuardada = digitada == guardada;
        const bool certa = pelaGuardada || OperadorLibera(*fConetor, tipo, digitada);
        const QString bloqueio = Contar(tipo, certa);
        if (!bloqueio.isEmpty()) return recusa(bloqueio);
        if (!certa) return recusa(QStringLiteral("Senha errada."));
        if (pelaGuardada && MudarSenha) GravarSenhaLiberacao(*fConetor, tipo, NovaSenha(guardada), false);
        return TReturnBoolean::Sucesso(true, QStringLiteral("Senha correta."));
    } catch (const Exception &e) {
        return TReturnBoolean::Falha(MotivoDaFalha(e), false);
    }
}

QString TSenha::Contar(TTipoSenha tipo, bool certa)
{
    const QList<Variant> linha = LinhaBloqueio(tipo);
    // Two stations may make the row at once: the one that loses reads it again.
    for (int vez = 1;; ++vez) {
        try {
            TFDTransactionGuard unidade(*fConetor);
            TFDQuery q(fConetor);
            q.SQL.Add(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = :grupo AND chave = :chave FOR UPDATE"));
            q.ParamByName(QStringLiteral("grupo")).AsString = linha[0].toString();
            q.ParamByName(QStringLiteral("chave")).AsString = linha[1].toString();
            q.Open();
            const bool existe = !q.IsEmpty();
            TBloqueio b = TBloqueio::Ler(existe ? q.FieldByName(QStringLiteral("valor")).AsString : QString());
            q.Close();
            const QDateTime agora = AgoraNoServidor(*fConetor);
            if (b.Vigente(agora)) return b.Mensagem();
            if (certa) {
                if (existe)
                    fConetor->ExecSQL(QStringLiteral("DELETE FROM configuracoes WHERE grupo = :grupo AND chave = :chave"), linha);
                unidade.Commit();
                return QString();
            }
            ++b.erradas;
            const bool bloqueia = b.erradas >= TentativasAntesDoBloqueio;
            if (bloqueia) b.ate = agora.addSecs(60 * MinutosBloqueio);
            if (existe)
                fConetor->ExecSQL(QStringLiteral("UPDATE configuracoes SET valor = :valor WHERE grupo = :grupo AND chave = :chave"),
                                  {b.Texto(), linha[0], linha[1]});
            else
                fConetor->ExecSQL(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (:grupo, :chave, :valor)"),
                                  {linha[0], linha[1], b.Texto()});
            unidade.Commit();
            if (bloqueia) RegistrarBloqueio(tipo, b.erradas, b.ate);
            return QString();
        } catch (const EFDDBEngineException &e) {
            if (vez > 1 || e.ErrorCode() != ChaveDuplicada) throw;
        }
    }
}

// The lock stands whether or not its line can be written: a failed line goes to the error log.
void TSenha::RegistrarBloqueio(TTipoSenha tipo, int erradas, const QDateTime &ate)
{
    if (!Usuarios) return;
    const QString sql = Usuarios->LogSQL(
        QStringLiteral("Liberação %1 bloqueada até %2 por %3 senhas erradas seguidas (estação %4).")
            .arg(tipo == TTipoSenha::Cliente ? QStringLiteral("de cliente") : QStringLiteral("de desconto"))
            .arg(ate.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
            .arg(erradas)
            .arg(TUserAccess::GetLocalComputerName()),
        2);
    if (sql.isEmpty()) return;
    try {
        TFDTransactionGuard unidade(*fConetor);
        fConetor->ExecSQL(sql);
        unidade.Commit();
    } catch (const Exception &e) {
        GravarLogErro(QStringLiteral("TSenha.RegistrarBloqueio: ") + MotivoDaFalha(e), false);
    }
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
    const QString guardada = Decifrada(TConfigSenhaLiberacao::Ler(tipo, *fConetor));
    if (guardada.isEmpty()) return false;
    GravarSenhaLiberacao(*fConetor, tipo, NovaSenha(guardada), false);
    return true;
}
