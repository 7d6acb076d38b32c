#include "sales/EmailVenda.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/Configuracoes.h"
#include "foundation/Empresa.h"
#include "sales/Venda.h"
#include "users/MailUserAccess.h"

#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>

TConfigEmailVenda LerConfigEmailVenda(TFDConnection &conexao)
{
    const QString grupo = QStringLiteral("Email");
    const auto pedida = [&](const char *chave, const Variant &padrao) { return TConfigPedida{grupo, QString::fromLatin1(chave), padrao}; };
    const QList<Variant> v = GetConfigs({pedida("UsuarioEmail", QString()), pedida("NomeRemetente", QString()),
                                         pedida("ServidorSMTP", QString()), pedida("PortaEmail", QString()),
                                         pedida("SenhaEmail", QString()), pedida("TimeOut", 0), pedida("tls", false),
                                         pedida("ssl", false), pedida("UsarThread", false)},
                                        conexao);
    TConfigEmailVenda c;
    c.Usuario = v[0].toString();
    c.Remetente = {v[1].toString(), c.Usuario};
    c.Servidor = v[2].toString();
    c.Porta = PortaEmail(v[3].toString());
    c.SenhaCifrada = v[4].toString();
    bool ok = false;
    c.TimeOut = v[5].toString().trimmed().toInt(&ok);
    if (!ok) c.TimeOut = 0;
    c.Seguranca = SegurancaEmail(c.Servidor, !c.SenhaCifrada.isEmpty(), v[7].toBool(), v[6].toBool());
    c.UsarThread = v[8].toBool();
    return c;
}

SmtpAccount ContaEmailVenda(const TConfigEmailVenda &config)
{
    SmtpAccount conta;
    conta.host = config.Servidor;
    conta.port = config.Porta;
    conta.user = config.Usuario;
    conta.password = DecifrarSenhaEmail(config.SenhaCifrada);
    conta.security = config.Seguranca;
    conta.timeoutSeconds = config.TimeOut;
    return conta;
}

MailMessage MontarEmailVenda(const TVenda &venda, const MailAddress &remetente, const QString &email,
                             const QString &idCliente, const TEmpresa &empresa, const QByteArray &pdf)
{
    const TVendaDto &dados = *venda.GetDados();
    QStringList linhas = {QStringLiteral("Obrigado por seu contato!"), QStringLiteral("Qualquer dúvida estamos a sua disposição."),
                          QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    if (dados.Vendedor && dados.Vendedor->Idpessoa() > 0)
        linhas << dados.Vendedor->Razaosocial + QStringLiteral(" CEL: ") + dados.Vendedor->Cel;
    linhas << QStringLiteral(" ") << empresa.RazaoSocial << QStringLiteral("TEL: ") + empresa.Tel
           << empresa.Logradouro + QStringLiteral(", ") + empresa.Numero + QStringLiteral(" - ") + empresa.Bairro +
                  QLatin1Char(' ') + empresa.Cidade + QLatin1Char('-') + empresa.UF;
    MailMessage m;
    m.from = remetente;
    m.to = {{idCliente, email}};
    m.subject = QStringLiteral("Referente a Proposta: ") + QString::number(dados.IdVenda);
    m.body = linhas.join(QLatin1Char('\n'));
    MailAttachment anexo;
    anexo.fileName = QStringLiteral("Proposta.pdf");
    anexo.content = pdf;
    anexo.contentType = QStringLiteral("application/pdf");
    anexo.description = QStringLiteral("Proposta");
    anexo.inlineDisposition = true;
    m.attachments = {anexo};
    return m;
}

void EnviarEmailVenda(const SmtpAccount &conta, const MailMessage &mensagem, bool emSegundoPlano, QObject *contexto,
                      std::function<void(const SmtpResult &)> aoTerminar)
{
    if (!emSegundoPlano) {
        aoTerminar(SendMail(conta, mensagem));
        return;
    }
    // The worker owns its copies; the outcome goes back to the context's thread when it ends.
    auto resultado = std::make_shared<SmtpResult>();
    QThread *trabalho = QThread::create([conta, mensagem, resultado] { *resultado = SendMail(conta, mensagem); });
    QObject::connect(trabalho, &QThread::finished, contexto, [resultado, aoTerminar = std::move(aoTerminar)] { aoTerminar(*resultado); });
    QObject::connect(trabalho, &QThread::finished, trabalho, &QObject::deleteLater);
    trabalho->start();
}
