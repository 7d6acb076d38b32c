/*
 * Fills one result record with a company's data in steps that GetDados chains and a caller may
 * also run one by one, after SetCNPJ. ConsultarServico asks the web service, ConsultarCaptcha
 * replaces its answer, and Completar fits the data to the columns and adds the city code. The
 * record itself steers the flow: status ConsultaAcbr calls for the captcha query, and HasError
 * makes Completar do nothing. Data from either source therefore pass through the same cutting and
 * the same city search.
 */
#include "shell/ConsultaCNPJ.h"

#include "foundation/ConfigConsultas.h"
#include "foundation/TextUtils.h"
#include "platform/db/Query.h"
#include "shell/ConsultaWeb.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QLocale &ptBR()
{
    // Built once, on first use; initialisation of a local static is thread-safe, which matters
    // because the web query may run on any thread.
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// The Brazilian locale fixes the case rules whatever the workstation's; a missing or non-text
// value gives an empty text.
QString Maiusculas(const QJsonObject &o, const char *chave) { return ptBR().toUpper(o.value(QLatin1String(chave)).toString().trimmed()); }

TDateTime Data(const QJsonObject &o, const char *chave)
{
    // Only a real date in this exact form counts: "31/02/2024" or "2024-02-01" gives the empty
    // TDateTime.
    const QDate d = QDate::fromString(o.value(QLatin1String(chave)).toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? TDateTime::fromDate(d) : TDateTime();
}

// The amount with a decimal point, whatever the workstation's separator; 0 when it is none.
Currency Valor(const QJsonValue &v)
{
    // A JSON number is written in fixed notation, 1500.5 as "1500.5000", so that large amounts
    // never reach the parser with an exponent.
    const QString texto = v.isDouble() ? QString::number(v.toDouble(), 'f', 4) : v.toString().trimmed();
    return Currency::parse(texto, QLatin1Char('.')).value_or(Currency());
}

QString Primeiros(const QString &texto, int n) { return texto.trimmed().left(n); }

// A value the service may send as text or as a number ("numero": 1500), as text.
QString ComoTexto(const QJsonValue &v)
{
    // Up to 16 significant digits and no padding zeros, so 1500 becomes "1500" and not
    // "1500.0000".
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 16) : v.toString().trimmed();
}

}  // namespace

void AjustarAosCampos(TDadosCnpj &d)
{
    for (QString *t : {&d.RazaoSocial, &d.NomeFantasia, &d.Bairro, &d.Logradouro, &d.Complemento}) *t = Primeiros(*t, 100);
    d.Numero = Primeiros(d.Numero, 10);
    d.Email = Primeiros(d.Email, 150);
    d.Municipio = Primeiros(d.Municipio, 60);
    static const QRegularExpression uf(QStringLiteral("^[A-Za-z]{2}$"));
    // Anything but two letters is emptied rather than cut, since the first two letters of a longer
    // name could be another state's code.
    d.Uf = uf.match(d.Uf.trimmed()).hasMatch() ? d.Uf.trimmed().toUpper() : QString();
    const QString cep = SomenteNumeros(d.Cep);
    d.Cep = cep.size() == 8 ? cep : QString();
    // "(11) 3322-4455 / (11) 98765-4321": two numbers would not fit the column together.
    static const QRegularExpression separador(QStringLiteral("[/;,|]"));
    // The split comes before the digits are extracted, while the separators still exist; the
    // example above gives "1133224455".
    d.Telefone = SomenteNumeros(d.Telefone.section(separador, 0, 0)).left(11);
}

// Holds the connection by reference, so it must outlive this object.
TConsultaCNPJ::TConsultaCNPJ(TFDConnection &conector) : fConector(conector) {}

// Defined here because the header only declares TConsultaWeb, and destroying fWebPadrao needs the
// complete type.
TConsultaCNPJ::~TConsultaCNPJ() = default;

void TConsultaCNPJ::SetCNPJ(const QString &cnpj) { fCnpj = LimparDocumento(cnpj); }

void TConsultaCNPJ::GetDados(TRetornoConsultaCnpj &resultado)
{
    ConsultarServico(resultado);
    // Failures that leave another status, such as a missing network, skip the captcha query and
    // keep their message.
    if (resultado.Status == TStatusConsulta::ConsultaAcbr) ConsultarCaptcha(resultado);
    Completar(resultado);
}

void TConsultaCNPJ::ConsultarServico(TRetornoConsultaCnpj &resultado)
{
    // Reset before the number is checked, so that an invalid CNPJ does not report the timeout of
    // an earlier search.
    fTempoEsgotado = false;
    resultado.Clear();
    // Only letters and digits reach the service's path.
    static const QRegularExpression cnpj(QStringLiteral("^[A-Za-z0-9]{14}$"));
    if (!cnpj.match(fCnpj).hasMatch()) {
        resultado.Mensage = QStringLiteral("CPF/CNPJ inválido.");
        return;
    }
    ConsultarWeb(resultado);
}

void TConsultaCNPJ::ConsultarCaptcha(TRetornoConsultaCnpj &resultado)
{
    // Leaves the record untouched, so the service's message remains for the operator.
    if (!ConsultaCaptcha) return;
    // Drops the service's status and message, which would otherwise survive a cancelled dialog.
    resultado.Clear();
    if (std::optional<TDadosCnpj> dados = ConsultaCaptcha(fCnpj)) {
        resultado = TRetornoConsultaCnpj::Sucesso(*dados, TStatusConsulta::OK);
    } else {
        resultado.Mensage = QStringLiteral("Consulta cancelada");
    }
}

void TConsultaCNPJ::Completar(TRetornoConsultaCnpj &resultado)
{
    if (resultado.HasError) return;
    // Must precede the city search, which takes Municipio and Uf from the record as its
    // parameters.
    AjustarAosCampos(resultado.Value);
    BuscarCodigoCidade(resultado);
}

void TConsultaCNPJ::ConsultarWeb(TRetornoConsultaCnpj &r)
{
    r.Clear();
    if (!fWeb) {
        // The default client is created at the first search that needs it and kept for later ones;
        // fWeb merely points to it.
        if (!fWebPadrao) fWebPadrao = std::make_unique<TConsultaWebCurl>();
        fWeb = fWebPadrao.get();
    }
    try {
        // A value given by the caller wins, and the client is then not asked at all.
        if (!(Internet ? *Internet : fWeb->InternetDisponivel())) {
            r.Mensage = QStringLiteral("Sem internet");
            return;
        }
        QString base = TConfigConsultaCNPJ::Ler(fConector).URL.trimmed();
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        // An unusable address sends nothing, but its status still lets the captcha query take
        // over.
        if (base.isEmpty() || !SecureOrLoopback(base)) {
            r.Status = TStatusConsulta::ConsultaAcbr;
            r.Mensage = base.isEmpty() ? QStringLiteral("Serviço de consulta de CNPJ não configurado.")
                                       : QStringLiteral("O serviço de consulta de CNPJ deve usar https.");
            return;
        }
        HttpOptions opcoes;
        opcoes.timeoutMs = TempoLimiteMs;
        opcoes.followRedirects = true;
        opcoes.maxBodyBytes = TamanhoMaximoResposta;
        opcoes.stop = Parada;
        opcoes.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                          {"Accept-Charset", "UTF-8, *;q=0.8"},
                          {"Content-Type", "application/json"},
                          {"Cache-Control", "no-cache"},
                          {"Pragma", "no-cache"}};
        const HttpResult h = fWeb->Get(base + QStringLiteral("/v1/cnpj/") + fCnpj, opcoes);
        // Tested before the status, so an oversized body never reaches LerResposta, even under a
        // 200.
        if (h.tooLarge) {
            r.Mensage = MensagemConsulta(QStringLiteral("Consulta de CNPJ: ") + h.error);
            return;
        }
        if (h.status == 0) {
            // No answer at all: the request failed as a whole.
            fTempoEsgotado = h.timedOut;
            r.Mensage = MensagemConsulta(h.error);
            return;
        }
        // The service did answer, but without data: status ConsultaAcbr opens the way to the
        // captcha query, unlike the failures above.
        if (h.status < 200 || h.status > 299) {
            r.Status = TStatusConsulta::ConsultaAcbr;
            if (h.status == 429)
                r.Mensage = QStringLiteral("Muitos pedidos simultaneos. Por favor tente novamente em um minuto.");
            else
                r.Mensage = MensagemConsulta(h.reason.trimmed().isEmpty() ? QStringLiteral("HTTP %1").arg(h.status) : h.reason.trimmed());
            return;
        }
        LerResposta(h.body, r);
    } catch (const std::exception &e) {
        // LerResposta fills the record in place, so an exception midway could leave part of a
        // company behind.
        r.Clear();
        r.Mensage = MensagemConsulta(QString::fromUtf8(e.what()));
    }
}

void TConsultaCNPJ::LerResposta(const QByteArray &corpo, TRetornoConsultaCnpj &r)
{
    QJsonParseError erro;
    const QJsonDocument json = QJsonDocument::fromJson(corpo, &erro);
    // Catches a body that is not a JSON object, such as an HTML page sent with status 200; its
    // text becomes the message.
    if (erro.error != QJsonParseError::NoError || !json.isObject()) {
        r.Status = TStatusConsulta::ConsultaAcbr;
        r.Mensage = MensagemConsulta(QString::fromUtf8(corpo));
        return;
    }
    const QJsonObject o = json.object();
    // The service can refuse within a successful HTTP answer. Its message is passed on, and the
    // captcha status is not set.
    if (o.value(QLatin1String("status")).toString().compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0) {
        r.Mensage = MensagemConsulta(o.value(QLatin1String("message")).toString());
        return;
    }
    // Refers to the record's own value, which is filled in place and moved into the success record
    // at the end.
    TDadosCnpj &d = r.Value;
    d.Status = Maiusculas(o, "status");
    d.Situacao = Maiusculas(o, "situacao");
    d.DataSituacao = Data(o, "data_situacao");
    d.Tipo = Maiusculas(o, "tipo");
    d.Porte = Maiusculas(o, "porte");
    d.CapitalSocial = Valor(o.value(QLatin1String("capital_social")));
    // Taken from the number asked for, not from the answer, so it stays in the unmasked form.
    d.Cnpj = fCnpj;
    d.RazaoSocial = Maiusculas(o, "nome");
    d.NomeFantasia = Maiusculas(o, "fantasia");
    d.Uf = Maiusculas(o, "uf");
    d.Municipio = Maiusculas(o, "municipio");
    d.Bairro = Maiusculas(o, "bairro");
    d.Logradouro = Maiusculas(o, "logradouro");
    d.Numero = ComoTexto(o.value(QLatin1String("numero")));
    d.Complemento = Maiusculas(o, "complemento");
    d.Cep = Maiusculas(o, "cep");
    d.Telefone = Maiusculas(o, "telefone");
    d.Email = Maiusculas(o, "email");
    d.Abertura = Data(o, "abertura");
    d.NaturezaJuridica = Maiusculas(o, "natureza_juridica");
    d.MotivoSituacao = Maiusculas(o, "motivo_situacao");
    d.SituacaoEspecial = Maiusculas(o, "situacao_especial");
    d.DataSituacaoEspecial = Data(o, "data_situacao_especial");
    // The body, passed through MensagemConsulta, also accompanies a success as its message.
    r = TRetornoConsultaCnpj::Sucesso(std::move(r.Value), TStatusConsulta::OK, MensagemConsulta(QString::fromUtf8(corpo)));
}

void TConsultaCNPJ::BuscarCodigoCidade(TRetornoConsultaCnpj &r)
{
    // Copies, not references: the message below names the city after Clear has run.
    const QString municipio = r.Value.Municipio, uf = r.Value.Uf;
    QStringList codigos;
    try {
        TFDQuery q(&fConector);
        q.SQL.Add(QStringLiteral("SELECT codCidade"));
        q.SQL.Add(QStringLiteral("FROM cidades"));
        q.SQL.Add(QStringLiteral("WHERE"));
        q.SQL.Add(QStringLiteral("  uf = :uf"));
        q.SQL.Add(QStringLiteral("  AND cidade = :cidade"));
        q.ParamByName(QStringLiteral("uf")).AsString = uf;
        q.ParamByName(QStringLiteral("cidade")).AsString = municipio;
        q.Open();
        // Stops at the second row, which is enough to show that the name is ambiguous.
        for (; !q.Eof() && codigos.size() < 2; q.Next()) codigos << q.FieldByName(QStringLiteral("codCidade")).AsString;
    } catch (const std::exception &e) {
        r.Clear();
        r.Mensage = MensagemConsulta(QString::fromUtf8(e.what()));
        return;
    }
    // No match or two matches fail the whole look-up and discard the company's data, so a success
    // always carries a single city code.
    if (codigos.size() != 1) {
        r.Clear();
        r.Mensage = MensagemConsulta(QStringLiteral("Não foi possivel obter o código da cidade ") + municipio + QStringLiteral(" - ") + uf);
        return;
    }
    r.Value.CodCidade = codigos.first();
}
