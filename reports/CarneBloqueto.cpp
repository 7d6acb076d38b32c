/*
 * Lays out the payment tickets in code, queries the accounts to print and fills one ticket per
 * row. The layout's text elements and the report's variables meet by name: a base name ending in 1
 * belongs to the stub, in 2 to the customer's part. The constructor builds the report and the
 * fixed part of the SQL; the caller then sets fIdOrigem and ftpOrigem and calls AbrirConsulta
 * before PrepararBoletos. While the report is prepared, the band event copies zqMestre's current
 * row into the variables.
 */
#include "reports/CarneBloqueto.h"

#include "foundation/Empresa.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "reports/TextoDocumento.h"
#include "reports/TextoInteiro.h"

namespace {
QString Valor(Currency v) { return FormatFloat(QStringLiteral("0.00"), v); }
// Zero and negative amounts give an empty text, so a ticket without discount or payment leaves
// that box blank.
QString ValorSeHouver(Currency v) { return v > Currency() ? Valor(v) : QString(); }
QString Data(TDateTime d) { return d.IsZero() ? QString() : DataBR(d.toDate()); }

// Base names of the variables, matched by index with `valores` in DetailBand1BeforePrint: a change
// of order here needs the same change there, or values land in the wrong boxes.
const char *const Campos[] = {"qrlCodigo", "qrlIdVenda", "qrlParcela", "qrlVencimento", "qrlSacado", "qrlValor",
                              "qrlDesconto", "qrlAcrecimo", "qrlValRecebido", "qrlDtPago"};

// The seven empty lines and the letters of the stamp column.
QString Autenticacao()
{
    // Joined by line breaks, one letter to a line, the word reads downwards; the 7 empty lines and
    // 12 letters make 19 lines.
    QStringList linhas(7, QString());
    for (const QChar c : QStringLiteral("AUTENTICAÇÃO")) linhas << QString(c);
    return linhas.join(QLatin1Char('\n'));
}

ReportFont Fonte(bool negrito = false) { return {.size = 8, .bold = negrito}; }

// A framed box: the caption in bold at its top, the value under it.
void Caixa(ReportBand &b, double x, double y, double w, const QString &legenda, const QString &valor,
           double h = 8.5)
{
    // `valor` is the name of a report variable, not the text to print: "qrlValor1" names the
    // element and becomes its expression "[qrlValor1]". An empty name leaves a box with its
    // caption only.
    b.elements.push_back(ReportElement::Frame({x, y, w, h}));
    b.elements.push_back(ReportElement::Text(QString(), {x + 0.3, y + 0.3, w - 0.6, 3.6}, legenda, Fonte(true)));
    if (!valor.isEmpty())
        b.elements.push_back(ReportElement::Text(valor, {x + 0.3, y + 4.2, w - 0.6, 4}, QStringLiteral("[%1]").arg(valor), Fonte()));
}
}  // namespace

ReportLayout LayoutCarneBloqueto()
{
    ReportLayout l;
    l.name = QStringLiteral("rptCarneBloqueto");
    l.page.paper = PageSetup::Paper::A4;
    l.page.margins = {5, 8, 5, 8};
    ReportBand b;
    b.name = QStringLiteral("DetailBand1");
    b.kind = ReportBand::Kind::Data;
    b.dataSet = QStringLiteral("zqMestre");
    // The boxes end at 85 and the cut line lies at 89, so both fit in the 92. With margins of 8
    // above and below, A4's 297 mm leave 281, enough for three tickets (276).
    b.height = 92;
    constexpr double h = 8.5;

    // The stub.
    const std::pair<const char *, const char *> canhoto[] = {
        {" Código", "qrlCodigo1"}, {" Venda", "qrlIdVenda1"}, {" Parcela", "qrlParcela1"}, {" Vencimento", "qrlVencimento1"},
        {" Sacado", "qrlSacado1"}, {" Valor", "qrlValor1"}, {" (-) Descontos", "qrlDesconto1"},
        {" (+) Acréscimos", "qrlAcrecimo1"}, {" (=) V. Recebido", "qrlValRecebido1"}, {" Data Pgto.", "qrlDtPago1"}};
    // Ten boxes of 8.5 stacked from 0 end at 85, the height of the stamp column and of the
    // dividing line beside them.
    double y = 0;
    for (const auto &[legenda, valor] : canhoto) {
        Caixa(b, 0, y, 46, QString::fromUtf8(legenda), QLatin1String(valor));
        y += h;
    }
    ReportFont carimbo = Fonte(true);
    b.elements.push_back(ReportElement::Text(QStringLiteral("qrmAutenticacao1"), {46.5, 0, 4, 85}, Autenticacao(), carimbo,
                                             Qt::AlignHCenter | Qt::AlignTop));
    b.elements.push_back(ReportElement::Line({52.5, 0, 0, 85}));

    // The customer's part.
    constexpr double x = 55, w = 24;
    // Four columns of 24 run from 55 to 151, the right-hand boxes of 40 follow up to 191 and the
    // second stamp column ends at 195.5, within the 200 of the cut line.
    Caixa(b, x, 0, w, QStringLiteral(" Código"), QStringLiteral("qrlCodigo2"));
    Caixa(b, x + w, 0, w, QStringLiteral(" Venda"), QStringLiteral("qrlIdVenda2"));
    Caixa(b, x + 2 * w, 0, w, QStringLiteral(" Parcela"), QStringLiteral("qrlParcela2"));
    Caixa(b, x + 3 * w, 0, w, QStringLiteral(" Vencimento"), QStringLiteral("qrlVencimento2"));
    Caixa(b, x, h, 4 * w, QStringLiteral(" Cedente"), QStringLiteral("qrlCedente"));
    Caixa(b, x, 2 * h, 4 * w, QStringLiteral(" Sacado"), QStringLiteral("qrlSacado2"));
    // The notes take what the three box rows leave: from 25.5 down to 85.
    b.elements.push_back(ReportElement::Frame({x, 3 * h, 4 * w, 85 - 3 * h}));
    b.elements.push_back(ReportElement::Text(QString(), {x + 0.3, 3 * h + 0.3, 40, 3.6}, QStringLiteral("Observações"), Fonte(true)));
    // The bars take the same variable as the customer's code box, so bars and digits cannot
    // disagree.
    b.elements.push_back(ReportElement::Barcode(QStringLiteral("imgCodBarras"), {x + 4, 3 * h + 24, 80, 14},
                                                Symbology::Code128, QStringLiteral("[qrlCodigo2]")));
    const std::pair<const char *, const char *> direita[] = {
        {" Valor", "qrlValor2"}, {" (-) Descontos", "qrlDesconto2"}, {" (+) Acréscimos", "qrlAcrecimo2"},
        {" (=) V. Recebido", "qrlValRecebido2"}, {" Data Pgto.", "qrlDtPago2"}};
    y = 0;
    for (const auto &[legenda, valor] : direita) {
        Caixa(b, x + 4 * w, y, 40, QString::fromUtf8(legenda), QLatin1String(valor));
        y += h;
    }
    b.elements.push_back(ReportElement::Text(QStringLiteral("qrmAutenticacao2"), {x + 4 * w + 40.5, 0, 4, 85}, Autenticacao(),
                                             carimbo, Qt::AlignHCenter | Qt::AlignTop));
    // The cut line.
    b.elements.push_back(ReportElement::Line({0, 89, 200, 0}));
    l.bands.push_back(std::move(b));
    return l;
}

TCarneBloqueto::TCarneBloqueto(const TEmpresa &empresa) : fCedente(empresa.RazaoSocial), fQuickRep(std::make_unique<PageReport>(LayoutCarneBloqueto()))
{
    zqMestre.SetName(QStringLiteral("zqMestre"));
    zqMestre.SQL.Add(QStringLiteral("SELECT c.idConta, c.parcela, c.qtdeParcelas, c.dtVencimento,"));
    // The COALESCE matters because CONCAT with a null gives null: an account without a matching
    // person still shows its id and the dash. The text is cut to 56 characters.
    zqMestre.SQL.Add(QStringLiteral("  CAST(LEFT(CONCAT(c.idPessoa, '-', COALESCE(p.razaoSocial, '')), 56) AS CHAR(56)) AS razaoSocial,"));
    zqMestre.SQL.Add(QStringLiteral("  c.valor, c.valDesconto, (COALESCE(c.valMulta, 0) + COALESCE(c.valJuros, 0)) AS valAcrecimo,"));
    zqMestre.SQL.Add(QStringLiteral("  c.valBaixa, c.dtBaixa"));
    zqMestre.SQL.Add(QStringLiteral("FROM contas c"));
    zqMestre.SQL.Add(QStringLiteral("LEFT JOIN pessoas p ON p.idPessoa = c.idPessoa"));
    // Only the filter by sale uses this join; being a LEFT JOIN, it keeps accounts without a
    // movement for the list of ids.
    zqMestre.SQL.Add(QStringLiteral("LEFT JOIN movimentacao m ON m.idMovimentacao = c.idOrigem"));
    // Kept without a WHERE, so that AbrirConsulta can start from it again each time instead of
    // piling one filter on another.
    fSQLBase = zqMestre.SQL.Text();
    PageReport &r = *fQuickRep;
    // The name must equal the band's dataSet in LayoutCarneBloqueto, which is how the detail band
    // finds its rows.
    r.SetDataSet(QStringLiteral("zqMestre"), &zqMestre);
    // Each variable the layout refers to exists, empty, before the first row fills it.
    for (const char *campo : Campos) {
        r.SetVariable(QLatin1String(campo) + QLatin1Char('1'), QString());
        r.SetVariable(QLatin1String(campo) + QLatin1Char('2'), QString());
    }
    r.SetVariable(QStringLiteral("qrlCedente"), QString());
    r.OnBeforeBand(QStringLiteral("DetailBand1"), [this](PageReport::BandEvent &e) { DetailBand1BeforePrint(e); });
}

TCarneBloqueto::~TCarneBloqueto() = default;

// "12,15" gives 12 and 15 as a list, but is read as one text otherwise. Each part yields an id or
// throws, and even an empty text counts as one part, so a returned list is never empty;
// AbrirConsulta relies on this for first() and for its IN list. Duplicates stay in.
QList<qint64> TCarneBloqueto::IdsOrigem(const QString &texto, bool lista)
{
    const QStringList partes = lista ? texto.split(QLatin1Char(',')) : QStringList{texto};
    QList<qint64> ids;
    for (const QString &parte : partes) {
        const std::optional<qint64> id = TextoInteiro(parte);
        if (!id) throw Exception(QStringLiteral("código de origem inválido: \"%1\".").arg(texto));
        ids << *id;
    }
    return ids;
}

bool TCarneBloqueto::AbrirConsulta(TFDConnection &conexao)
{
    const bool lista = ftpOrigem == TTipoOrigem::Sem;
    // Read before the query is touched: a refused text leaves zqMestre as it was.
    const QList<qint64> ids = IdsOrigem(fIdOrigem, lista);
    zqMestre.Close();
    zqMestre.SetConnection(&conexao);
    zqMestre.SQL.SetText(fSQLBase);
    zqMestre.SQL.Add(QStringLiteral("WHERE"));
    if (!lista) {
        // A null status counts as not cancelled; a bare comparison with null would drop those
        // rows.
        zqMestre.SQL.Add(QStringLiteral("c.tpOrigem = 'MOV' AND c.tipo = 'C' AND COALESCE(c.status, '') <> 'C'"));
        zqMestre.SQL.Add(QStringLiteral("AND m.idVenda = :idVenda"));
        zqMestre.ParamByName(QStringLiteral("idVenda")).AsInt64 = ids.first();
    } else {
        QStringList numeros;
        for (qint64 id : ids) numeros << QString::number(id);
        // The list is written from parsed integers, not from the text of fIdOrigem. No status or
        // type filter applies here: the accounts named are the ones selected.
        zqMestre.SQL.Add(QStringLiteral("c.idConta IN (%1)").arg(numeros.join(QStringLiteral(", "))));
    }
    // Plans with the same number of instalments come together, each in instalment order: 1/2 and
    // 2/2 before 1/3.
    zqMestre.SQL.Add(QStringLiteral("ORDER BY c.qtdeParcelas, c.parcela"));
    zqMestre.Open();
    return !zqMestre.IsEmpty();
}

const PreparedReport &TCarneBloqueto::PrepararBoletos(const QString &titulo)
{
    fQuickRep->SetTitle(titulo);
    return fQuickRep->Prepare();
}

void TCarneBloqueto::DetailBand1BeforePrint(PageReport::BandEvent &e)
{
    const auto campo = [this](const char *nome) -> const TField & { return zqMestre.FieldByName(QLatin1String(nome)); };
    // Same order as Campos. The sale's cell takes fIdOrigem itself, and stays blank with Sem,
    // where that text lists accounts instead of a sale.
    const QString valores[] = {
        Zeros(campo("idConta").GetAsInt64(), 8),
        ftpOrigem != TTipoOrigem::Sem ? fIdOrigem.trimmed() : QString(),
        Zeros(campo("parcela").GetAsInt64(), 3) + QLatin1Char('/') + Zeros(campo("qtdeParcelas").GetAsInt64(), 3),
        Data(campo("dtVencimento").GetAsDateTime()),
        campo("razaoSocial").GetAsString(),
        Valor(campo("valor").GetAsCurrency()),
        ValorSeHouver(campo("valDesconto").GetAsCurrency()),
        ValorSeHouver(campo("valAcrecimo").GetAsCurrency()),
        ValorSeHouver(campo("valBaixa").GetAsCurrency()),
        campo("dtBaixa").IsNull() ? QString() : Data(campo("dtBaixa").GetAsDateTime()),
    };
    PageReport &r = e.report;
    for (size_t i = 0; i < std::size(Campos); ++i) {
        r.SetVariable(QLatin1String(Campos[i]) + QLatin1Char('1'), valores[i]);
        r.SetVariable(QLatin1String(Campos[i]) + QLatin1Char('2'), valores[i]);
    }
    r.SetVariable(QStringLiteral("qrlCedente"), fCedente);
}
