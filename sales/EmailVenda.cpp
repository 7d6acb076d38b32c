/*
 * Prepares and sends the mail that carries an order's PDF. The settings are read into a
 * TConfigEmailVenda with the password still enciphered, ContaEmailVenda turns that into the
 * account for one session, and MontarEmailVenda builds the message separately. EnviarEmailVenda
 * takes both and reports through a callback, either before it returns or later from a worker
 * thread. If the result is a failure, TextoFalhaEmail turns it into the text for the operator. The
 * functions share no state, so everything passes through their arguments.
 */
#include "sales/EmailVenda.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigEmail.h"
#include "foundation/Empresa.h"
#include "sales/Venda.h"
#include "users/MailUserAccess.h"

#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>

TConfigEmailVenda LerConfigEmailVenda(TFDConnection &conexao)
{
    // Unlike the user notices, the order's mail goes out with an empty name when none is set:
    // the placeholder name is the notices' own.
    TConfigEmail semNome;
    // This object is passed to LerGrupo as the starting values, so clearing the name here is what
    // removes the placeholder.
    semNome.NomeRemetente.clear();
    const TConfigEmail g = LerGrupo(semNome, conexao);
    TConfigEmailVenda c;
    c.Usuario = g.UsuarioEmail;
    // Reads c.Usuario, so it must come after the line that sets it.
    c.Remetente = {g.NomeRemetente, c.Usuario};
    c.Servidor = g.ServidorSMTP;
    c.Porta = g.PortaEmail;
    c.SenhaCifrada = g.SenhaEmail;
    c.TimeOut = g.TimeOut;
    // Depends on the server and on whether a password is stored as well as on the two flags, so
    // c.Servidor and c.SenhaCifrada must already be filled in.
    c.Seguranca = SegurancaEmail(c.Servidor, !c.SenhaCifrada.isEmpty(), g.Ssl, g.Tls);
    c.UsarThread = g.UsarThread;
    c.Certificado = ArquivoCertificadoEmail(g.CertificadoEmail);
    return c;
}

SmtpAccount ContaEmailVenda(const TConfigEmailVenda &config)
{
    SmtpAccount conta;
    conta.host = config.Servidor;
    conta.port = config.Porta;
    conta.user = config.Usuario;
    // The only place the password is deciphered. An Exception here reaches the caller before any
    // connection is tried, and the returned account holds the plain password, so it should live no
    // longer than the sending needs.
    conta.password = DecifrarSenhaEmail(config.SenhaCifrada);
    conta.security = config.Seguranca;
    conta.timeoutSeconds = config.TimeOut;
    conta.caFile = config.Certificado;
    return conta;
}

MailMessage MontarEmailVenda(const TVenda &venda, const MailAddress &remetente, const QString &email,
                             const TEmpresa &empresa, const QByteArray &pdf)
{
    // The sale must have its data loaded. Its seller and customer may each be null and are tested
    // below.
    const TVendaDto &dados = *venda.GetDados();
    // The blank lines are single spaces, each an entry of its own in the list that is joined with
    // line breaks at the end.
    QStringList linhas = {QStringLiteral("Obrigado por seu contato!"), QStringLiteral("Qualquer dúvida estamos a sua disposição."),
                          QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    // A seller object without a positive id counts as no seller, and the line is left out rather
    // than printed with an empty name and phone.
    if (dados.Vendedor && dados.Vendedor->Idpessoa() > 0)
        linhas << dados.Vendedor->Razaosocial + QStringLiteral(" CEL: ") + dados.Vendedor->Cel;
    // The address comes out on one line, for example "Rua A, 10 - Centro Recife-PE". The
    // separators are fixed, so an empty field still leaves its comma or dash.
    linhas << QStringLiteral(" ") << empresa.RazaoSocial << QStringLiteral("TEL: ") + empresa.Tel
           << empresa.Logradouro + QStringLiteral(", ") + empresa.Numero + QStringLiteral(" - ") + empresa.Bairro +
                  QLatin1Char(' ') + empresa.Cidade + QLatin1Char('-') + empresa.UF;
    MailMessage m;
    m.from = remetente;
    // Named as the customer is known, not by the register's number.
    m.to = {{dados.Cliente ? dados.Cliente->Razaosocial.trimmed() : QString(), email}};
    m.subject = QStringLiteral("Referente a Proposta: ") + QString::number(dados.IdVenda);
    m.body = linhas.join(QLatin1Char('\n'));
    MailAttachment anexo;
    anexo.fileName = QStringLiteral("Proposta.pdf");
    anexo.content = pdf;
    anexo.contentType = QStringLiteral("application/pdf");
    anexo.description = QStringLiteral("Proposta");
    // Asks for the PDF to be presented within the message rather than as a separate download; how
    // it is shown is up to the mail reader.
    anexo.inlineDisposition = true;
    m.attachments = {anexo};
    return m;
}

// aoTerminar must hold a callable, since both paths invoke it without testing it. contexto matters
// only in the background path.
void EnviarEmailVenda(const SmtpAccount &conta, const MailMessage &mensagem, bool emSegundoPlano, QObject *contexto,
                      std::function<void(const SmtpResult &)> aoTerminar)
{
    if (!emSegundoPlano) {
        aoTerminar(SendMail(conta, mensagem));
        return;
    }
    // The worker owns its copies; the outcome goes back to the context's thread when it ends.
    auto resultado = std::make_shared<SmtpResult>();
    // Account and message are captured by value because the caller's references may be gone before
    // the worker runs. The result is shared by the worker and the finished handler; the worker
    // writes it before finished is emitted and the handler reads it afterwards, so no lock is
    // needed.
    QThread *trabalho = QThread::create([conta, mensagem, resultado] { *resultado = SendMail(conta, mensagem); });
    // Having contexto as receiver queues the callback to its thread, and Qt drops the connection
    // if contexto is destroyed first. In that case the mail may still be sent, but nobody is told
    // the outcome.
    QObject::connect(trabalho, &QThread::finished, contexto, [resultado, aoTerminar = std::move(aoTerminar)] { aoTerminar(*resultado); });
    // The thread object has no parent, so this connection is what frees it.
    QObject::connect(trabalho, &QThread::finished, trabalho, &QObject::deleteLater);
    // Started only after both connections exist; a session that ended sooner could finish
    // unnoticed, losing the callback and leaking the thread.
    trabalho->start();
}

QString TextoFalhaEmail(const SmtpResult &resultado, const SmtpAccount &conta)
{
    const QString servidor = conta.host.trimmed() + QLatin1Char(':') + QString::number(conta.port);
    // The step is named only in the cases whose text has a %2. Where both values are used, arg
    // receives them in one call, so a percent sign inside the server's name is not taken for a
    // placeholder.
    const QString etapa = SmtpStepText(resultado.step);
    QString motivo;
    // There is no default case, so compilers can warn when SmtpFailure gains a value. One left
    // without a case would leave motivo empty, and the operator would see only the opening words
    // and the detail.
    switch (resultado.failure) {
    case SmtpFailure::NotReached:
        motivo = QStringLiteral("o servidor de email %1 não foi alcançado. Confira o servidor e a porta nas configurações de email e a conexão de rede.").arg(servidor);
        break;
    case SmtpFailure::TimedOut:
        motivo = QStringLiteral("o servidor de email %1 não respondeu a tempo (etapa: %2). Tente de novo; se persistir, confira a conexão de rede e o TimeOut nas configurações de email.").arg(servidor, etapa);
        break;
    case SmtpFailure::ConnectionDropped:
        motivo = QStringLiteral("a conexão com o servidor de email %1 caiu (etapa: %2). Tente de novo; se persistir, confira a conexão de rede.").arg(servidor, etapa);
        break;
    case SmtpFailure::Tls:
        motivo = QStringLiteral("não foi possível abrir uma conexão segura (TLS/SSL) com o servidor de email %1. Confira as opções tls e ssl, a porta e o certificado confiável (CertificadoEmail) nas configurações de email.").arg(servidor);
        break;
    case SmtpFailure::GreetingRefused:
        motivo = QStringLiteral("o servidor de email %1 recusou a conexão. Tente de novo mais tarde; se persistir, confira o servidor e a porta nas configurações de email.").arg(servidor);
        break;
    case SmtpFailure::LoginRefused:
        motivo = QStringLiteral("o servidor de email recusou o usuário ou a senha. Confira o usuário e a senha nas configurações de email.");
        break;
    case SmtpFailure::SenderRefused:
        motivo = QStringLiteral("o servidor de email recusou o remetente. Confira o usuário de email (que é o remetente) nas configurações de email.");
        break;
    case SmtpFailure::RecipientRefused:
        motivo = QStringLiteral("o servidor de email recusou o endereço do cliente. Confira o email no cadastro do cliente.");
        break;
    case SmtpFailure::MessageTooLarge:
        motivo = QStringLiteral("a mensagem passa do tamanho que o servidor de email aceita. Peça ao responsável pelo servidor de email um limite maior.");
        break;
    case SmtpFailure::MessageRefused:
        motivo = QStringLiteral("o servidor de email recusou a mensagem. Fale com o responsável pelo servidor de email.");
        break;
    case SmtpFailure::Deferred:
        motivo = QStringLiteral("o servidor de email não aceitou o envio agora (recusa temporária). Tente de novo em alguns minutos.");
        break;
    case SmtpFailure::Unusable:
        motivo = QStringLiteral("a conta de email ou o endereço não pode ser usado.");
        break;
    // None shares the text of Other, so a result that names no failure still gives a complete
    // sentence if this is called for it.
    case SmtpFailure::None:
    case SmtpFailure::Other:
        motivo = QStringLiteral("o servidor de email %1 respondeu de forma inesperada (etapa: %2). Confira o servidor e a porta nas configurações de email.").arg(servidor, etapa);
        break;
    }
    return QStringLiteral("O email não foi enviado: ") + motivo + QStringLiteral("\n\nDetalhe: ") + resultado.error;
}
