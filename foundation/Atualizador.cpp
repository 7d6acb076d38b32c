#include "foundation/Atualizador.h"

#include "foundation/ChaveConfig.h"
#include "foundation/CifraConfig.h"
#include "foundation/ConfigBuild.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigIni.h"
#include "foundation/ConfigModulo.h"
#include "foundation/ConfigMySQL.h"
#include "foundation/Descompactar.h"
#include "foundation/Download.h"
#include "foundation/MD5Arquivo.h"
#include "foundation/MsgBox.h"
#include "foundation/SegredoConfig.h"
#include "foundation/TextUtils.h"
#include "foundation/Versao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkState.h"
#include "platform/os/AppPaths.h"
#include "platform/os/Clock.h"
#include "platform/os/ProgramExit.h"
#include "platform/values/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <optional>

#include <sodium.h>

namespace {

const QString Titulo = QStringLiteral("Atualização");
const QString Corrompido = QStringLiteral("O arquivo de atualização está corrompido.");

// The named server lock under which the lock row is checked and written. block has no key that
// could refuse a second row, and under READ COMMITTED two sessions would both read it empty; the
// name carries the database, so installations sharing a server do not wait for each other.
const QString NomeTrava = QStringLiteral("CONCAT('nerp.block.', MD5(DATABASE()))");

void Avisar(const QString &texto) { MsgBox(texto, Titulo, mbIconInformation, false); }

// The first character's position in alphabet 5 names the alphabet, the second's the key.
QString DecifrarResposta(const QString &resposta)
{
    if (resposta.size() < 2) throw Exception(QStringLiteral("Resposta inválida do serviço de atualização."));
    const QString &a5 = AlfabetoConfig(acAtualizador);
    const int alfabeto = int(a5.indexOf(resposta[0])) + 1;
    const int chave = int(a5.indexOf(resposta[1])) + 1;
    return Descriptografar(resposta.mid(2), chave, alfabeto);
}

// The program the package brings, looked up in the package's folder only.
QString NomeProgramaAtualizador(TFDConnection &conexao)
{
    const QString nome = TConfigInfoGeral::Ler(conexao).ProgramaAtualizador;
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..") || nome.contains(QLatin1Char('/')) ||
        nome.contains(QLatin1Char('\\')))
        throw Exception(QStringLiteral("Nome inválido do programa atualizador: \"%1\"").arg(nome));
    return nome;
}

void GravarSomenteDono(const QString &arquivo, const QByteArray &conteudo)
{
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(conteudo) != conteudo.size() || !f.flush())
        throw Exception(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(arquivo, f.errorString()));
}

}  // namespace

QString IdentificadorMaquina()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName() : QString::fromLatin1(id);
}

QString PastaParaAtualizador(const QString &pasta)
{
    QString s = pasta;
    return s.replace(QLatin1Char(' '), QLatin1Char('|')).replace(QLatin1Char(':'), QLatin1Char('^')).replace(QLatin1Char('\\'), QLatin1Char('~'));
}

TAtualizador::TAtualizador()
    : Maquina(IdentificadorMaquina()),
      ChaveEditor(QByteArray::fromHex(QString::fromUtf16(NERP_ATUALIZADOR_CHAVE_PUBLICA).toLatin1())),
      InternetDisponivel(InternetAvailable)
{
}

bool TAtualizador::ChecaPermissaoConexao()
{
    try {
        // With auto-commit off the read opens a transaction that holds table block until it ends;
        // when no unit of work was open, the read is a unit of its own, ended on every way out, so
        // that the machine upgrading the database is not kept waiting by this one.
        std::optional<TFDTransactionGuard> leitura;
        if (!Conector->InTransaction()) leitura.emplace(*Conector);
        TFDQuery q(Conector);
        q.SQL.Add(QStringLiteral("SELECT serial FROM block"));
        q.Open();
        return q.IsEmpty() || q.FieldByName(QStringLiteral("serial")).GetAsString() == Maquina;
    } catch (const Exception &) {
        return true;
    }
}

bool TAtualizador::BloquearConexoes()
{
    TFDConnection &c = *Conector;
    if (c.ExecSQLScalar(QStringLiteral("SELECT GET_LOCK(%1, 30)").arg(NomeTrava)).toInt() != 1) return false;
    struct Soltar {
        TFDConnection &c;
        ~Soltar()
        {
            try {
                c.ExecSQLScalar(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(NomeTrava));
            } catch (const Exception &) {
                // a lost session has dropped its named locks with it
            }
        }
    } soltar{c};

    TFDQuery q(&c);
    q.SQL.Add(QStringLiteral("SELECT serial FROM block"));
    q.Open();
    if (!q.IsEmpty()) return q.FieldByName(QStringLiteral("serial")).GetAsString() == Maquina;
    q.Close();
    c.ExecSQL(QStringLiteral("INSERT INTO block SET serial = :serial"), {Maquina});
    c.Commit();  // before the named lock is released, so that the next one to check sees the row
    return true;
}

void TAtualizador::LiberaConexoes()
{
    TFDConnection &c = *Conector;
    struct Desconectar {
        TFDConnection &c;
        ~Desconectar() { c.Close(); }
    } desconectar{c};
    c.Close();
    c.Open();
    TFDQuery q(&c);
    q.SQL.Add(QStringLiteral("SELECT serial FROM block"));
    q.Open();
    const bool minha = !q.IsEmpty() && q.FieldByName(QStringLiteral("serial")).GetAsString() == Maquina;
    q.Close();
    if (!minha) return;
    c.ExecSQL(QStringLiteral("DELETE FROM block"));
    c.Commit();
}

void TAtualizador::MatarConexoes(bool ManterConexao)
{
    TFDConnection &c = *Conector;
    const qint64 propria = c.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID() AS ID")).toInt64();
    const qint64 poupada = ManterConexao ? propria : 0;
    const QString banco = c.Params().Value(QStringLiteral("Database"));
    QList<qint64> alvos;
    {
        TFDQuery q(&c);
        q.SQL.Add(QStringLiteral("SELECT * FROM information_schema.`PROCESSLIST`"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const qint64 id = q.FieldByName(QStringLiteral("ID")).GetAsVariant().toInt64();
            const QString db = q.FieldByName(QStringLiteral("DB")).GetAsString().trimmed();
            if (id == poupada || (!db.isEmpty() && db != banco)) continue;
            alvos << id;
        }
    }
    // This session goes last, or the rest would be left standing; and it is closed rather than
    // killed, since a killed session is one the connection would reconnect at once.
    const bool encerrarPropria = alvos.removeAll(propria) > 0;
    for (const qint64 id : alvos) {
        try {
            c.ExecSQL(QStringLiteral("KILL :id"), {id});
            c.Commit();
        } catch (const Exception &) {
            // already gone, or not ours to end: the next one
        }
    }
    if (encerrarPropria) c.Close();
}

QString TAtualizador::LinhaIdentificacao() const
{
    const QString exe = ExecutablePath();
    const QString linha = CnpjEmpresa + QLatin1Char('!') + GetCodigoSistema(exe) + QLatin1Char('!') + GetVersaoArquivo(exe);
    const int alfabeto = QRandomGenerator::global()->bounded(5, 9);
    const int chave = QRandomGenerator::global()->bounded(1, 6);
    const QString &a5 = AlfabetoConfig(acAtualizador);
    return CodificarURL(QString(a5[alfabeto - 1]) + a5[chave - 1] + Criptografar(linha, chave, alfabeto));
}

// One question to the web service: the form "serv" = "atualizar" and, when given, "line".
// Up to three attempts, until an answer is not empty; a failed attempt counts as empty.
QString TAtualizador::Perguntar(const QString &endereco, const QString &linha) const
{
    HttpOptions opcoes;
    opcoes.headers = {{"Accept", "text/html, */*"}};
    opcoes.userAgent = "Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0";
    opcoes.connectTimeoutMs = 30000;
    QList<HttpFormField> campos = {{QStringLiteral("serv"), QStringLiteral("atualizar")}};
    if (!linha.isEmpty()) campos.append({QStringLiteral("line"), linha});
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        const HttpResult r = HttpPostForm(endereco, campos, opcoes);
        const QString resposta = r.ok ? QString::fromUtf8(r.body).trimmed() : QString();
        if (!resposta.isEmpty()) return resposta;
    }
    return {};
}

// Into a new folder that only this user can open: the external updater and the connection file
// it receives stand there, and nobody else may put or change a file in it.
QString TAtualizador::BaixarArquivo(const QString &endereco)
{
    const QString codigo = GetCodigoSistema(ExecutablePath());
    QString temp = qEnvironmentVariable("TEMP");
    if (temp.isEmpty()) temp = QDir::tempPath();
    QTemporaryDir pasta(temp + QStringLiteral("/Atualizador") + codigo + QStringLiteral("-XXXXXX"));
    if (!pasta.isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta da atualização: ") + pasta.errorString());
    pasta.setAutoRemove(false);
    fPasta = pasta.path();
    fArquivoDestino = fPasta + QStringLiteral("/Atualizador") + codigo + QStringLiteral(".zlib");

    TDownload download;
    download.URLDownload = endereco;
    download.FileName = fArquivoDestino;
    if (Aguarde) {
        download.Progresso = [this](qint64 recebidos, qint64 total) { Aguarde->Progresso(recebidos, total); };
        Aguarde->Mostrar();
    }
    struct Fechar {
        TAguardeDownload *a;
        ~Fechar()
        {
            if (a) a->Fechar();
        }
    } fechar{Aguarde};
    return download.Execute() ? fArquivoDestino : QString();
}

bool TAtualizador::ConferirMD5(const QString &arquivo) const
{
    return !arquivo.isEmpty() && MD5Arquivo(arquivo).compare(fMD5, Qt::CaseInsensitive) == 0;
}

void TAtualizador::DescompactarAtualizacao() { Descompactar(fArquivoDestino, fPasta, ProgressoDescompactar); }

// The program must carry, beside it, the publisher's detached Ed25519 signature of its bytes
// (in base64, the program's name and ".sig").
bool TAtualizador::AssinaturaConfere(const QString &programa) const
{
    if (ChaveEditor.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0) return false;
    QFile p(programa), s(programa + QStringLiteral(".sig"));
    if (!p.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly)) return false;
    const QByteArray conteudo = p.readAll();
    const QByteArray assinatura = QByteArray::fromBase64(s.readAll().trimmed());
    if (assinatura.size() != crypto_sign_BYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(assinatura.constData()),
                                       reinterpret_cast<const unsigned char *>(conteudo.constData()),
                                       static_cast<unsigned long long>(conteudo.size()),
                                       reinterpret_cast<const unsigned char *>(ChaveEditor.constData())) == 0;
}

// Only the main server, with this program's database version at least the recorded one and a
// database not newer than the program, is upgraded by the external updater under the lock.
bool TAtualizador::PodeBloquear(const QString &codigo, const QString &versao)
{
    TFDConnection &c = *Conector;
    const TConfigMySQL servidores = TConfigMySQL::Ler(c);
    const TConfigModulo modulo = TConfigModulo::Ler(codigo, c);
    return !servidores.Secundario() && VersaoBD >= servidores.VersaoBD && !modulo.MaisNovaQue(versao);
}

// The external updater gets the connection on its command line, except the password and the
// settings key, which any local user could read there. The password goes in a file of the
// package's folder that only this user can read, kept as NERP.cfg keeps it; its path stands where
// the password would. The key goes in the updater's own environment, NERP_CHAVE_CONFIG as the
// station reads it, which only this user can see; the variable's name stands where the key would.
void TAtualizador::ExecutarAtualizador(const QString &programa)
{
    const TFDConnectionDefParams &p = Conector->Params();
    const QString arquivoSenha = fPasta + QStringLiteral("/conexao");
    GravarSomenteDono(arquivoSenha,
                      CifrarSegredo(p.Value(QStringLiteral("Password")), ChaveConfig(), acGeral, QStringLiteral("Servidor/Password"))
                          .toUtf8());
    const QString pastaExe = QDir::toNativeSeparators(QFileInfo(ExecutablePath()).absolutePath() + QLatin1Char('/'));
    const QString variavel = QString::fromLatin1(VariavelChaveConfig);

    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments({p.Value(QStringLiteral("Server")), p.Value(QStringLiteral("Port")), p.Value(QStringLiteral("Database")),
                           p.Value(QStringLiteral("User_Name")), arquivoSenha, p.Value(QStringLiteral("Database")), variavel,
                           PastaParaAtualizador(pastaExe)});
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(variavel, ChaveConfig().Texto());
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(fPasta);
    if (!processo.startDetached())
        throw Exception(QStringLiteral("Não foi possível iniciar o atualizador: ") + processo.errorString());
}

void TAtualizador::DescartarPacote()
{
    if (!fPasta.isEmpty()) QDir(fPasta).removeRecursively();
    fPasta.clear();
}

TRetornoAtualizacao TAtualizador::Execute(TTipoAtualizador Tipo)
{
    TRetornoAtualizacao r;
    try {
        const TDateTime hoje = TDateTime::fromDate(Clock::Today());
        if (Tipo == TTipoAtualizador::Automatica && UltimaChecagem == hoje) return r;
        if (InternetDisponivel && !InternetDisponivel()) return r;

        const QString linha = LinhaIdentificacao();
        const QString url = TConfigInfoGeral::Ler(*Conector).Url;
        const QString servico = Perguntar(url, QString());
        if (!servico.contains(QLatin1String(".com"))) {
            r.Mensagem = QStringLiteral("Não foi possível verificar se o sistema tem atualizações disponíveis.");
            Avisar(r.Mensagem);
            return r;
        }
        const QString resposta = Perguntar(servico, linha);
        if (resposta.isEmpty()) {
            r.Mensagem = QStringLiteral("Esta versão do sistema não possui atualizações disponíveis.");
            Avisar(r.Mensagem);
        } else {
            const QString conteudo = DecifrarResposta(resposta);
            fMD5 = conteudo.left(32);
            // A package that does not match its digest is thrown away unopened, one whose updater
            // the publisher did not sign unrun; in neither case is the lock taken.
            if (!ConferirMD5(BaixarArquivo(conteudo.mid(32).trimmed()))) {
                DescartarPacote();
                r = {saAtualizacaoPendente, Corrompido};
                Avisar(r.Mensagem);
                return r;
            }
            DescompactarAtualizacao();
            const QString programa = fPasta + QLatin1Char('/') + NomeProgramaAtualizador(*Conector);
            if (!AssinaturaConfere(programa)) {
                DescartarPacote();
                r = {saAtualizacaoPendente, Corrompido};
                Avisar(r.Mensagem);
                return r;
            }
            const QString exe = ExecutablePath();
            // The other sessions are ended only under this workstation's own lock: never while
            // another one holds it and is upgrading the database.
            if (PodeBloquear(GetCodigoSistema(exe), GetVersaoArquivo(exe)) && BloquearConexoes()) MatarConexoes(false);
            ExecutarAtualizador(programa);
            r = {saAtualizando, QStringLiteral("Fazendo download.")};
        }
        UltimaChecagem = hoje;
        if (GravarChecagem) GravarChecagem(hoje);
        if (r.Situacao == saAtualizando) ProgramExit::Terminate(0);
        return r;
    } catch (const Exception &e) {
        if (r.Situacao != saAtualizando) DescartarPacote();  // the external updater works from it
        try {
            LiberaConexoes();
        } catch (const Exception &) {
            // the error that brought us here is the one to report
        }
        throw Exception(QStringLiteral("TAtualizador.Execute: \r") + e.Message());
    }
}
