// nerp-demo-servers: the services the demo station looks things up in, on 127.0.0.1. One HTTP
// server answers the CNPJ look-up ("/v1/cnpj/<cnpj>", one demo company) and the postal-code
// service ("/cep?cep=<8 digits>", two postal codes, in the wire form of shell/ConsultaCEP.h). It
// prints "http=<port>" once it listens and serves until it is ended.
#include "platform/net/tests/FakeHttpServer.h"
#include "shell/ConsultaCEP.h"

#include <QUrlQuery>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

FakeHttpResponse Json(const QByteArray &corpo)
{
    FakeHttpResponse r;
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

FakeHttpResponse Responder(const FakeHttpRequest &q)
{
    const QByteArray alvo = q.target;
    if (alvo.startsWith("/v1/cnpj/")) return Cnpj(alvo.mid(9));
    if (alvo.startsWith("/cep?")) return Cep(QUrlQuery(QString::fromLatin1(alvo.mid(5))).queryItemValue(QStringLiteral("cep")));
    FakeHttpResponse r;
    r.status = 404;
    return r;
}

}  // namespace

int main()
{
    FakeHttpServer servidor(Responder);
    if (servidor.Port() == 0) return 1;
    std::printf("http=%d\n", servidor.Port());
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
