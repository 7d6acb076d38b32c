// nerp-demo-servers MAIL UPLOADS: the services the demo station uses, on 127.0.0.1.
//
// One HTTP server answers the CNPJ look-up ("/v1/cnpj/<cnpj>", one demo company), the postal-code
// service ("/cep?cep=<8 digits>", two postal codes, in the wire form of shell/ConsultaCEP.h) and
// the file service of the orders sent by WhatsApp: a multipart POST to "/upload" with the field
// "file" is kept in UPLOADS and answered {"url": "http://127.0.0.1:<port>/uploads/<name>"}, where
// a GET serves it back. One SMTP server takes the mails of the account read on standard input
// ("user=" and "password=" lines, so that no password stands on a command line) and keeps each
// as a .eml file in MAIL.
//
// It prints "http=<port>" and "smtp=<port>" once both listen and serves until it is ended.
#include "platform/net/tests/FakeHttpServer.h"
#include "platform/net/tests/FakeSmtpServer.h"
#include "shell/ConsultaCEP.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QUrlQuery>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

FakeHttpResponse Json(const QByteArray &corpo, int status = 200)
{
    FakeHttpResponse r;
    r.status = status;
    r.body = corpo;
    r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    return r;
}

FakeHttpResponse Cnpj(const QByteArray &cnpj)
{
    if (cnpj != "11444777000161")
        return Json(R"({"status":"ERROR","message":"CNPJ não encontrado no serviço de demonstração."})");
    return Json(R"({"status":"OK","situacao":"ATIVA","tipo":"MATRIZ","porte":"ME","capital_social":"50000.00",)"
                R"("nome":"Ferragens Horizonte Azul Ltda","fantasia":"Horizonte Azul","uf":"SP","municipio":"São Paulo",)"
                R"("bairro":"Bela Vista","logradouro":"Avenida Paulista","numero":"1578","complemento":"Loja 3",)"
                R"("cep":"01.310-200","telefone":"(11) 3251-4400 / (11) 98877-6655","email":"compras@horizonteazul.example.com",)"
                R"("abertura":"12/03/2010","data_situacao":"12/03/2010"})");
}

FakeHttpResponse Cep(const QString &cep)
{
    QList<TEnderecoCEP> enderecos;
    if (cep == QLatin1String("01310100"))
        enderecos << TEnderecoCEP{QStringLiteral("Avenida Paulista"), QStringLiteral("Bela Vista"), QStringLiteral("São Paulo"),
                                  QStringLiteral("SP"), QStringLiteral("3550308")};
    else if (cep == QLatin1String("13015000"))
        enderecos << TEnderecoCEP{QStringLiteral("Rua Coronel Quirino"), QStringLiteral("Cambuí"), QStringLiteral("Campinas"),
                                  QStringLiteral("SP"), QStringLiteral("3509502")};
    return Json(MontarRespostaCEP(enderecos));
}

// A file name of the uploads folder: letters, digits, ".", "_" and "-" only, never a path.
QString NomeSeguro(const QString &nome)
{
    QString n = nome;
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return n.isEmpty() || n.startsWith(QLatin1Char('.')) ? QStringLiteral("arquivo") + n : n;
}

bool Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QSaveFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit();
}

class TServicos {
public:
    TServicos(QString correio, QString envios) : fCorreio(std::move(correio)), fEnvios(std::move(envios)) {}

    FakeHttpResponse Responder(const FakeHttpRequest &q, int porta)
    {
        const QByteArray alvo = q.target;
        if (alvo.startsWith("/v1/cnpj/")) return Cnpj(alvo.mid(9));
        if (alvo.startsWith("/cep?")) return Cep(QUrlQuery(QString::fromLatin1(alvo.mid(5))).queryItemValue(QStringLiteral("cep")));
        if (q.method == "POST" && alvo == "/upload") return Receber(q, porta);
        if (q.method == "GET" && alvo.startsWith("/uploads/")) return Servir(QString::fromUtf8(QByteArray::fromPercentEncoding(alvo.mid(9))));
        FakeHttpResponse r;
        r.status = 404;
        return r;
    }

    void GuardarEmail(const ReceivedMail &m)
    {
        const QString nome = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                             QStringLiteral("-%1.eml").arg(++fEmails);
        if (Gravar(fCorreio + QLatin1Char('/') + nome, m.data)) std::printf("mail=%s\n", qPrintable(nome));
        std::fflush(stdout);
    }

private:
    FakeHttpResponse Receber(const FakeHttpRequest &q, int porta)
    {
        for (const FakeFormPart &p : q.FormParts()) {
            if (p.name != "file") continue;
            const QString nome = NomeSeguro(QString::fromUtf8(p.fileName));
            if (!Gravar(fEnvios + QLatin1Char('/') + nome, p.content)) return Json(R"({"error":"not stored"})", 500);
            std::printf("upload=%s\n", qPrintable(nome));
            std::fflush(stdout);
            const QString url = QStringLiteral("http://127.0.0.1:%1/uploads/%2").arg(porta).arg(nome);
            return Json(QJsonDocument(QJsonObject{{QStringLiteral("url"), url}}).toJson(QJsonDocument::Compact), 201);
        }
        return Json(R"({"error":"no field file"})", 400);
    }

    FakeHttpResponse Servir(const QString &nome)
    {
        FakeHttpResponse r;
        QFile f(fEnvios + QLatin1Char('/') + NomeSeguro(nome));
        if (NomeSeguro(nome) != nome || !f.open(QIODevice::ReadOnly)) {
            r.status = 404;
            return r;
        }
        r.body = f.readAll();
        r.headers = {{"Content-Type", nome.endsWith(QLatin1String(".pdf")) ? "application/pdf" : "application/octet-stream"}};
        return r;
    }

    QString fCorreio, fEnvios;
    std::atomic<int> fEmails = 0;
};

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: nerp-demo-servers MAIL-FOLDER UPLOADS-FOLDER (user= and password= lines on standard input)\n");
        return 2;
    }
    const QString correio = QString::fromLocal8Bit(argv[1]), envios = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(correio) || !QDir().mkpath(envios)) return 1;
    FakeSmtpOptions conta;
    QTextStream entrada(stdin);
    for (QString linha; entrada.readLineInto(&linha);) {
        if (linha.startsWith(QLatin1String("user="))) conta.user = linha.mid(5);
        if (linha.startsWith(QLatin1String("password="))) conta.password = linha.mid(9);
    }
    conta.authMechanisms = {QStringLiteral("PLAIN"), QStringLiteral("LOGIN")};
    conta.requireAuth = true;

    TServicos servicos(correio, envios);
    std::atomic<int> portaHttp = 0;
    FakeHttpServer http([&](const FakeHttpRequest &q) { return servicos.Responder(q, portaHttp); });
    portaHttp = http.Port();
    FakeSmtpServer smtp(conta, [&](const ReceivedMail &m) { servicos.GuardarEmail(m); });
    if (http.Port() == 0 || smtp.Port() == 0) return 1;
    std::printf("http=%d\nsmtp=%d\n", http.Port(), smtp.Port());
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
