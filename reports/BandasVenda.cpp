// The band layout of TDocumentoVenda (A5 landscape) and its fills. The print dialog never prints
// it; it is filled only when the band report itself is prepared.
#include "reports/DocumentoVenda.h"

#include "data/VendaDto.h"
#include "platform/print/LiteralText.h"
#include "reports/CabecalhoEmpresa.h"
#include "reports/LayoutsVenda.h"

namespace {
// QuickRep starts each of these variables as empty text, so the labels have a value even when no
// fill reaches them: qrlEntradaCab and qrlParcelasCab, for example, are filled only on a delivery
// receipt.
const char *const VariaveisBandas[] = {
    "qrmEmpresa", "qrlIdVenda", "qrlDtVenda", "qrlDtImp", "qrlRazaoSocial", "qrlFantasia", "qrlCidade", "qrlLogradouro",
    "qrlComplemento", "qrlPlaca", "qrlCpfCnpj", "qrlRgIe", "qrlBairro", "qrltel", "qrlcel", "qrlChassi", "qrlEntradaCab",
    "qrlParcelasCab", "qrlEmail", "qrlVendedor", "qrlPlanoVenda", "qrlSubTotal", "qrlFrete", "qrlvDesconto", "qrlEntrada",
    "qrlParcelamento", "qrlAcrescimo", "qrlJuros", "qrlTotal", "qrlPesoBruto", "qrlPesoLiquido", "qrmObservacoes",
    "qrlNomeVendedor", "qrlTelVendedor", "qrlNomeCliente", "qrlEntradaTitulo"};

// Names of layout elements, not variables: captions and values are hidden together, so no caption
// is left without its value.
const char *const LabelsVeiculo[] = {"qrlLPlaca", "qrlPlaca", "qrlLChassi", "qrlChassi"};

// The four labels the delivery receipt adds to the customer band, and the e-mail label that no
// fill sets, on a row of their own under the customer's.
void AcrescentarEntrada(ReportBand &detalhe)
{
    constexpr double topo = 24.5;
    ReportFont fonte;  // the band's
    fonte.size = 9;
    // Copied once the size is set, so captions and values both come out at 9.
    ReportFont negrito = fonte;
    negrito.bold = true;
    // The bracketed name is replaced by the variable's value and the colon stays as it is. The
    // caption thus follows what QuickRepBandas puts in qrlEntradaTitulo.
    detalhe.elements.push_back(ReportElement::Text(QStringLiteral("qrlEntradaCap"), {1, topo, 30, 4}, QStringLiteral("[qrlEntradaTitulo]:"), negrito));
    detalhe.elements.push_back(ReportElement::Text(QStringLiteral("qrlEntradaCab"), {31, topo, 52, 4}, QStringLiteral("[qrlEntradaCab]"), fonte));
    detalhe.elements.push_back(ReportElement::Text(QStringLiteral("QRLabel33"), {127, topo, 18, 4}, QStringLiteral("Parcelas:"), negrito));
    detalhe.elements.push_back(ReportElement::Text(QStringLiteral("qrlParcelasCab"), {145, topo, 54, 4}, QStringLiteral("[qrlParcelasCab]"), fonte));
    // back() is the qrlParcelasCab label just added; an element pushed in between would grow in
    // its place.
    detalhe.elements.back().grow = true;  // a group of the instalments to a line
    detalhe.elements.push_back(ReportElement::Text(QStringLiteral("qrlEmail"), {85, topo, 40, 4}, QStringLiteral("[qrlEmail]"), fonte));
    // The band becomes 24.5 + 4.5 = 29 high, which leaves 0.5 under labels that are 4 high.
    detalhe.height = topo + 4.5;
}
}  // namespace

PageReport &TDocumentoVenda::QuickRep()
{
    // The report is built once and kept. TipoRelatorio must therefore be set before the first
    // call, since the delivery row is added only while building.
    if (fQuickRep) return *fQuickRep;
    fQuickRep = std::make_unique<PageReport>(LayoutVenda(LayoutsVenda::Bandas));
    PageReport &r = *fQuickRep;
    if (TipoRelatorio == trComprovanteEntrega) AcrescentarEntrada(r.Band(QStringLiteral("DetailBand1")));
    r.SetDataSet(QStringLiteral("fdmItens"), &fdmItens);
    for (const char *nome : VariaveisBandas) r.SetVariable(QLatin1String(nome), QString());
    for (const ReportBand &b : r.Layout().bands)
        r.OnBeforeBand(b.name, [this](PageReport::BandEvent &e) { QuickRepBandas(e); });
    // Applies a choice made before the report existed. fQuickRep is already set here, so the call
    // gets past its early return.
    LigarDadosVeiculo(fDadosVeiculoBandas);
    return r;
}

// May be called before or after the report is built: the flag is kept either way, and without a
// report the labels wait for QuickRep to set them.
void TDocumentoVenda::LigarDadosVeiculo(bool ligar)
{
    fDadosVeiculoBandas = ligar;
    if (!fQuickRep) return;
    for (const char *nome : LabelsVeiculo) fQuickRep->Element(QLatin1String(nome)).visible = ligar;
}

// Items, title and company heading must be in place before Prepare, which lays out the bands and
// calls QuickRepBandas for them on the way.
const PreparedReport &TDocumentoVenda::PrepararBandas(const QString &nome)
{
    PageReport &r = QuickRep();
    CarregarItens();
    r.SetTitle(nome);
    // This goes in as element text, where bracketed names stand for variables, hence LiteralText
    // around the title.
    r.Element(QStringLiteral("QRLTitulo")).text = LiteralText(Titulo(TSaidaVenda::Pagina));
    QuickRepBeforePrint(r);
    return r.Prepare();
}

void TDocumentoVenda::QuickRepBeforePrint(PageReport &r)
{
    // The company heading of every page document, the CNPJ after the name.
    QStringList empresa = LinhasEmpresa(fEmpresa);
    // Needs at least one line from LinhasEmpresa, since the CNPJ is joined to the first.
    if (!fEmpresa.CNPJ.isEmpty()) empresa[0] += QStringLiteral(" - ") + fEmpresa.CNPJ;
    PreencherCabecalhoEmpresa(r, empresa);
}

// Runs before a band is laid out and sets the variables its labels show, choosing by band name. A
// band with no branch here keeps the values already set.
void TDocumentoVenda::QuickRepBandas(PageReport::BandEvent &e)
{
    PageReport &r = e.report;
    const QString &banda = e.band.name;
    const TVendaDto &venda = Venda();
    const auto set = [&r](const char *nome, const QString &valor) { r.SetVariable(QLatin1String(nome), valor); };
    if (banda == QLatin1String("ChildBand2")) {
        const TTextosCabecalho t = TextosCabecalho();
        // Each table row pairs a label with a pointer to a member of the texts, so t.*d.texto
        // picks the text for that label. The customer, totals and signature bands work the same
        // way.
        for (const auto &d : DestinosCabecalho) set(d.labelBandas, t.*d.texto);
    } else if (banda == QLatin1String("DetailBand1")) {
        const TTextosCliente t = TextosCliente(false);
        for (const auto &d : DestinosCliente) set(d.labelBandas, t.*d.texto);
        // The same condition under which QuickRep adds the row holding these two labels.
        if (TipoRelatorio == trComprovanteEntrega) {
            set("qrlEntradaCab", MoedaDocumento(PagoNaEntrada(venda)));
            set("qrlParcelasCab", ParcelamentoEmLinha(Parcelas, QStringLiteral(" X ")));
        }
        set("qrlEntradaTitulo", RotuloEntrada(venda));
    } else if (banda == QLatin1String("ChildBand4")) {
        sPecas.clear();  // the column headings start the item list
    } else if (banda == QLatin1String("QRSubDetail1")) {
        // gZebrado carries the stripe from one item to the next: the row is painted first and the
        // flag flipped after, so grey and white alternate.
        e.band.fill = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
        gZebrado = !gZebrado;
        PreencherLinhaItem(e.band);
    } else if (banda == QLatin1String("SummaryBand1")) {
        const TTextosTotais t = TextosTotais();
        for (const auto &d : DestinosTotais) set(d.labelBandas, t.*d.texto);
        set("qrlParcelamento", ParcelamentoEmLinha(Parcelas, QStringLiteral(" X ")));
        set("qrmObservacoes", Observacao(false));
    } else if (banda == QLatin1String("ChildBand1")) {
        // The signature texts are worked out only when this band comes up.
        const TTextosAssinaturas t = TextosAssinaturas();
        for (const auto &d : DestinosAssinaturas) set(d.labelBandas, t.*d.texto);
    }
}
