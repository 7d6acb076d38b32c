/*
 * Fills the notices about user accounts from templates, sends them by SMTP, and loads the mail
 * settings, including the ciphered mail password. The notice methods go through EnviaEmail, which
 * checks the fields and fills the text, to Enviar, which throws when the mail was not sent.
 * EnviarMostrando turns that exception into a dialog for the reminder and the test mail; from the
 * other sending methods it reaches the caller. ConfigureMainWindowMail sets defaults that
 * AplicarConfiguracoesEmail replaces, so it has to run first, or port 25 would overwrite the
 * configured port.
 */
#include "users/MailUserAccess.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigEmail.h"
#include "foundation/ConfigIni.h"
#include "foundation/MotivoFalha.h"
#include "foundation/SegredoConfig.h"
#include "platform/db/DatabaseError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/net/NetworkState.h"
#include "platform/os/AppPaths.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

#include <QDir>

namespace {

void mostrar(const QString &texto, DialogKind tipo, const QString &titulo)
{
    Dialogs().ShowMessage({.text = texto,
                           .caption = titulo,
                           .kind = tipo,
                           .buttons = {mrOk},
                           .buttonTexts = {QStringLiteral("OK")},
                           .defaultButton = mrOk,
                           .cancelButton = mrOk});
}

}  // namespace

// The words with a leading colon are the placeholders PreencheMensagem replaces. It matches them
// with regard to letter case, so a changed template must keep them in lower case.
TUAMailMessage::TUAMailMessage(const QString &titulo, const QString &primeiraLinha)
    : Titulo(titulo),
      fMensagem({primeiraLinha, QString(), QStringLiteral("Nome...: :nome"), QStringLiteral("Login..: :login"),
                 QStringLiteral("Senha..: :senha"), QStringLiteral("Email..: :email"), QStringLiteral("Perfil.: :perfil")})
{
}

// LabelLoginForm and MensagemEmailEnviado are not copied here.
void TUAMailMessage::Assign(const TUAMailMessage &source)
{
    Ativo = source.Ativo;
    Titulo = source.Titulo;
    fMensagem = source.fMensagem;
}

TUAMEsqueceuSenha::TUAMEsqueceuSenha()
    : TUAMailMessage(QStringLiteral("Lembrete de senha"), QStringLiteral("Esquecia a senha"))
{
}

TMailUserAccess::TMailUserAccess(QObject *owner)
    : QObject(owner),
      fAdicionaUsuario(std::make_unique<TUAMailMessage>(QStringLiteral("Inclusão de usuário"), QStringLiteral("Inclusão de usuário"))),
      fAlteraUsuario(std::make_unique<TUAMailMessage>(QStringLiteral("Alteração de usuário"), QStringLiteral("Alteração de usuário"))),
      fEsqueceuSenha(std::make_unique<TUAMEsqueceuSenha>()),
      fSenhaForcada(std::make_unique<TUAMailMessage>(QStringLiteral("Troca de senha forçada"), QStringLiteral("Troca de senha forçada"))),
      fSenhaTrocada(std::make_unique<TUAMailMessage>(QStringLiteral("Alteração de senha"), QStringLiteral("Alteração de senha")))
{
}

TMailUserAccess::~TMailUserAccess() = default;

bool TMailUserAccess::EnviaEmailAdicionaUsuario(const QString &Nome, const QString &Login, const QString &Senha,
                                                const QString &Email, const QString &Perfil)
{
    return EnviaEmail(Nome, Login, Senha, Email, Perfil, *fAdicionaUsuario);
}

bool TMailUserAccess::EnviaEmailAlteraUsuario(const QString &Nome, const QString &Login, const QString &Senha,
                                              const QString &Email, const QString &Perfil)
{
    return EnviaEmail(Nome, Login, Senha, Email, Perfil, *fAlteraUsuario);
}

bool TMailUserAccess::EnviaEmailSenhaTrocada(const QString &Nome, const QString &Login, const QString &Senha,
                                             const QString &Email, const QString &Perfil)
{
    return EnviaEmail(Nome, Login, Senha, Email, Perfil, *fSenhaTrocada);
}

bool TMailUserAccess::EnviaEmailSenhaForcada(const QString &Nome, const QString &Login, const QString &Senha,
                                             const QString &Email, const QString &Perfil)
{
    return EnviaEmail(Nome, Login, Senha, Email, Perfil, *fSenhaForcada);
}

bool TMailUserAccess::EnviaEsqueceuSenha(const QString &Nome, const QString &Login, const QString &Senha,
                                         const QString &Email, const QString &Perfil)
{
    if (Email.trimmed().isEmpty()) return false;
    // When the login, password or name is blank, EnviaEmail gives false and the operator sees no
    // dialog.
    return EnviarMostrando([&] { return EnviaEmail(Nome, Login, Senha, Email, Perfil, *fEsqueceuSenha); });
}

// Sends the same text as EnviaEsqueceuSenha but shows no dialog: a failed send reaches the caller
// as an exception.
bool TMailUserAccess::EnviaLembreteSenha(const QString &Nome, const QString &Login, const QString &Senha,
                                         const QString &Email)
{
    if (Email.trimmed().isEmpty()) return false;
    return EnviaEmail(Nome, Login, Senha, Email, QString(), *fEsqueceuSenha);
}

void TMailUserAccess::EnviaAvisoSenhaTrocada(const QString &Nome, const QString &Login, const QString &Email)
{
    // The asterisks keep the new password out of the mail, and some text is needed here because
    // EnviaEmail refuses a blank Senha. The result is dropped, so a blank address passes silently,
    // while a failed send still throws.
    EnviaEmailSenhaTrocada(Nome, Login, QStringLiteral("********"), Email, QString());
}

bool TMailUserAccess::EnviarEmailTeste(const QString &texto)
{
    if (EmailTeste.trimmed().isEmpty()) return false;
    return EnviarMostrando([&] {
        MailMessage m;
        m.from = {NomeRemetente, EmailRemetente};
        m.to = {{QString(), EmailTeste}};
        m.subject = fEsqueceuSenha->Titulo;
        // The text given takes the place of the name. The message is built here because EnviaEmail
        // would refuse the blank login and password.
        m.body = PreencheMensagem(fEsqueceuSenha->Mensagem(), texto, QString(), QString(), EmailTeste, QString());
        Enviar(m);
        return true;
    });
}

// The reminder and the test mail tell the operator what happened; a failure is never shown as
// sent, nor swallowed.
bool TMailUserAccess::EnviarMostrando(const std::function<bool()> &envio)
{
    try {
        // False means that nothing was sent because a field was blank, so neither dialog appears.
        if (!envio()) return false;
    } catch (const Exception &e) {
        mostrar(MotivoDaFalha(e), DialogKind::Warning, QStringLiteral("Aviso"));
        return false;
    }
    mostrar(fEsqueceuSenha->MensagemEmailEnviado, DialogKind::Information, QStringLiteral("Informação"));
    return true;
}

bool TMailUserAccess::EnviaEmail(const QString &Nome, const QString &Login, const QString &Senha, const QString &Email,
                                 const QString &Perfil, const TUAMailMessage &aviso)
{
    // Perfil is not required; a blank one just leaves its line in the text without a value. Ativo
    // is not looked at here, so a caller that honours it tests it before calling.
    for (const QString *valor : {&Email, &Login, &Senha, &Nome})
        if (valor->trimmed().isEmpty()) return false;
    MailMessage m;
    m.from = {NomeRemetente, EmailRemetente};
    m.to = {{QString(), Email}};
    m.subject = aviso.Titulo;
    m.body = PreencheMensagem(aviso.Mensagem(), Nome, Login, Senha, Email, Perfil);
    Enviar(m);
    return true;
}

void TMailUserAccess::Enviar(const MailMessage &mensagem)
{
    // CriarStatus is optional; without it the mail is sent with no status display, hence the tests
    // of status below.
    const std::unique_ptr<TUAMailStatus> status = CriarStatus ? CriarStatus() : nullptr;
    SmtpResult resultado;
    // Deciphering the password belongs inside the try: a password that cannot be read then ends as
    // an unsent result, and the caller gets the same kind of exception as for a refused mail.
    try {
        SmtpAccount conta;
        conta.host = ServidorSMTP;
        conta.port = Porta;
        conta.user = Usuario;
        conta.password = DecifrarSenhaEmail(Senha);
        conta.security = Seguranca;
        conta.timeoutSeconds = TimeOut;
        conta.caFile = Certificado;
        if (status) status->Mostrar();
        resultado = SendMail(conta, mensagem);
        if (status) status->Repintar();
    } catch (const Exception &e) {
        resultado = {false, SmtpFailure::Unusable, MotivoDaFalha(e)};
    }
    if (resultado.sent) return;
    if (status) status->Bipar();
    throw Exception(QStringLiteral("Erro ao Enviar o Email.\r") + resultado.error);
}

QString PreencheMensagem(const QStringList &mensagem, const QString &Nome, const QString &Login,
                         const QString &Senha, const QString &Email, const QString &Perfil)
{
    QString texto;
    for (const QString &linha : mensagem) texto += linha + QStringLiteral("\r\n");
    // Replaces each occurrence, so a template may repeat or omit a placeholder. With Login "ana",
    // "Login..: :login" becomes "Login..: ana".
    return texto.replace(QStringLiteral(":nome"), Nome)
        .replace(QStringLiteral(":login"), Login)
        .replace(QStringLiteral(":senha"), Senha)
        .replace(QStringLiteral(":email"), Email)
        .replace(QStringLiteral(":perfil"), Perfil);
}

namespace {
// Tells a ciphered password from a plain one in the settings. Changing it would make
// DecifrarSenhaEmail take values already stored for plain text.
const QString MarcaCifra = QStringLiteral("$nerp$");
const QString CampoSenhaEmail = QStringLiteral("Email/SenhaEmail");
}

// An installation with its own key gets the sealed form, others the marked one. In the marked form
// "ação" goes to the cipher as 61c3a7c3a36f, its UTF-8 bytes in hexadecimal.
QString CifrarSenhaEmail(const QString &senha)
{
    const TChaveInstalacao &chave = ChaveConfig();
    if (chave.TemPropria()) return CifrarSegredo(senha, chave, acGeral, CampoSenhaEmail);
    // In hexadecimal first, so that any character of a password fits the cipher's alphabet.
    return MarcaCifra + Criptografar(QString::fromLatin1(senha.toUtf8().toHex()), chave.Numero, acGeral);
}

// Accepts three forms, tested in this order: sealed, marked with MarcaCifra, and plain. An empty
// value is none of the first two and comes back empty.
QString DecifrarSenhaEmail(const QString &valor)
{
    if (Selado(valor)) return DecifrarSegredo(valor, ChaveConfig(), acGeral, CampoSenhaEmail);
    // A password set by other programs, or by hand, is there as it is.
    if (!valor.startsWith(MarcaCifra)) return valor;
    try {
        const QByteArray hexa = Descriptografar(valor.mid(MarcaCifra.size()), GetChaveConfig(), acGeral).toLatin1();
        const QByteArray senha = QByteArray::fromHex(hexa);
        // QByteArray::fromHex skips characters that are not hexadecimal digits, so bad text would
        // give a wrong password without an error. Encoding again reveals it: "6x1" decodes to the
        // byte 61, and "61" differs from "6x1". The empty exception text is never seen, since the
        // catch below replaces it.
        if (senha.toHex() != hexa.toLower()) throw Exception(QString());
        return QString::fromUtf8(senha);
    } catch (const Exception &) {
        // The cipher's own text names the offending character, which may be one of the password's.
        throw Exception(QStringLiteral("A senha do email nas configurações não está cifrada corretamente."));
    }
}

void ConfigureMainWindowMail(TMailUserAccess &mail)
{
    mail.AuthType = alsmtpClientAuthPlain;
    mail.Porta = 25;
    mail.AdicionaUsuario().Ativo = true;
    mail.AlteraUsuario().Ativo = true;
    mail.EsqueceuSenha().Ativo = true;
    // AplicarConfiguracoesEmail leaves this flag alone, so the forced-change notice stays off even
    // when the settings are complete.
    mail.SenhaForcada().Ativo = false;
    mail.SenhaTrocada().Ativo = true;
    mail.EsqueceuSenha().LabelLoginForm = QStringLiteral("Esqueci a senha");
    mail.EsqueceuSenha().MensagemEmailEnviado = QStringLiteral("A senha foi enviada para o seu email.");
}

// Implicit TLS wins when both flags are set. With neither flag, a password and a remote server
// require STARTTLS; a loopback server, or a login without a password, uses it only when offered.
SmtpSecurity SegurancaEmail(const QString &servidor, bool comSenha, bool ssl, bool tls)
{
    if (ssl) return SmtpSecurity::ImplicitTls;
    if (tls) return SmtpSecurity::StartTlsRequired;
    // Left to what the server offers, libcurl would hand the password over in the clear to a
    // server (or someone in between) that offers no STARTTLS.
    if (comSenha && !IsLoopbackHost(servidor)) return SmtpSecurity::StartTlsRequired;
    return SmtpSecurity::StartTlsWhenOffered;
}

QString ArquivoCertificadoEmail(const QString &certificado)
{
    const QString arquivo = certificado.trimmed();
    // An empty setting stays empty instead of turning into a path. A relative one such as
    // "certs/ca.pem" goes through AppPath, and an absolute one is kept.
    return arquivo.isEmpty() || QDir::isAbsolutePath(arquivo) ? arquivo : AppPath(arquivo);
}

void AplicarConfiguracoesEmail(TMailUserAccess &mail, const TConfigEmail &config)
{
    mail.NomeRemetente = config.NomeRemetente;
    mail.EmailRemetente = config.EmailRemetente;
    mail.Usuario = config.UsuarioEmail;
    mail.Senha = config.SenhaEmail;
    mail.Porta = config.PortaEmail;
    mail.ServidorSMTP = config.ServidorSMTP;
    // Needs ServidorSMTP and Senha assigned above. Senha is still in its stored form, as Enviar
    // deciphers it for each send; here it only matters whether there is one.
    mail.Seguranca = SegurancaEmail(mail.ServidorSMTP, !mail.Senha.isEmpty(), config.Ssl, config.Tls);
    mail.TimeOut = config.TimeOut;
    mail.EmailTeste = config.EmailTeste;
    mail.Certificado = ArquivoCertificadoEmail(config.CertificadoEmail);
    // One missing value, or a port of 0, switches off all four notices below. User and password
    // count as required even where the server would take mail without them.
    const bool completo = !mail.NomeRemetente.isEmpty() && !mail.EmailRemetente.isEmpty() && !mail.Usuario.isEmpty() &&
                          !mail.Senha.isEmpty() && !mail.ServidorSMTP.isEmpty() && mail.Porta > 0;
    mail.EsqueceuSenha().Ativo = completo;
    mail.AdicionaUsuario().Ativo = completo;
    mail.AlteraUsuario().Ativo = completo;
    mail.SenhaTrocada().Ativo = completo;
}

void CarregarConfiguracoesEmail(TMailUserAccess &mail, TFDConnection &conexao)
{
    // Read into a local first, so that mail keeps its previous settings while the read can still
    // fail.
    TConfigEmail config;
    try {
        config = TConfigEmail::Ler(conexao);
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("Email"), e);
    }
    AplicarConfiguracoesEmail(mail, config);
}
