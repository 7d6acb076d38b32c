/*
 * Prints the gain of the sold items on A4 landscape, two text rows to a line, with totals at the
 * end. The table Colunas drives both the layout and the initial variables, so a heading, its
 * values and its total share one position. At each print MontarSQL applies the dialog's filter and
 * QuickRepBeforePrint clears Totais; the detail event then computes a row, adds it to Totais and
 * sets its variables, and the summary event writes the sums. The totals are gathered while the
 * bands are prepared, so they depend on that order.
 */
#include "reports/forms/rptGanhoPorVenda.h"

#include "foundation/DM1.h"
#include "foundation/DataDocumento.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/RadioGroupEx.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "reports/TextoDocumento.h"


namespace {
constexpr double Largura = 287;  // A4 landscape inside the margins
constexpr double Linha = 4;      // one text row of a line

// A column of the report: its heading, the variables of its two rows and of its total.
struct TColuna {
    const char *titulo;
    double largura;
    const char *percentual;  // first row; nullptr: none
    const char *valor;       // second row, or both rows for the texts of the line
    const char *total;       // nullptr: none
};

// The widths must add up to Largura: the four text columns take 16 + 18 + 38 + 80 = 152 and the
// figures 135, which makes 287. To widen one column, narrow another. The variable names are typed
// again in the detail and summary events, so a name changed here has to change there too.
const TColuna Colunas[] = {
    {"Data", 16, nullptr, "Data", nullptr},
    {"Venda", 18, nullptr, "idVenda", nullptr},
    {"Vendedor", 38, nullptr, "Vendedor", nullptr},
    {"Produto", 80, nullptr, "Produto", nullptr},
    {"V. Venda", 17, nullptr, "vVenda", "ttVenda"},
    {"Acres.", 15, "pAcrescimo", "vAcrescimo", "ttAcrescimo"},
    {"Desc.", 15, "pDesconto", "vDesconto", "ttDesconto"},
    {"V. Real", 17, nullptr, "vVD", "ttVD"},
    {"CMV", 15, "pCMV", "vCMV", "ttCMV"},
    {"Impostos", 16, "pImpostos", "vImpostos", "ttImpostos"},
    {"Comis.", 15, "pComissao", "vComissao", "ttComissao"},
    {"MC", 25, "pMC", "vMC", "ttMC"},
};

ReportFont Fonte(bool negrito = false) { return {.size = 7, .bold = negrito}; }

QString Var(const char *nome) { return QStringLiteral("[%1]").arg(QLatin1String(nome)); }
}  // namespace

ReportLayout LayoutGanhoPorVenda()
{
    ReportLayout l;
    l.name = QStringLiteral("rptGanhoPorVenda");
    l.page.paper = PageSetup::Paper::A4;
    l.page.orientation = QPageLayout::Landscape;
    // An A4 sheet on its side is 297 mm wide; 5 mm off the left and the right leave the 287 of
    // Largura, so the two change together.
    l.page.margins = {5, 8, 5, 8};
    l.bands = BandasFiltrado(QStringLiteral("Ganho por Venda"), Largura);
    // back() is still the title band ChildBand2 here. This has to come before the report's own
    // bands are added, or another band would get the link.
    l.bands.back().child = QStringLiteral("ChildBand1");

    ReportBand titulos;
    titulos.name = QStringLiteral("ChildBand1");
    titulos.kind = ReportBand::Kind::Child;
    titulos.height = 5;
    titulos.frame = FrameBottom;
    ReportBand detalhe;
    detalhe.name = QStringLiteral("DetailBand1");
    detalhe.kind = ReportBand::Kind::Data;
    detalhe.dataSet = QStringLiteral("zqMestre");
    // Two rows of 4 mm and 0.5 mm of room above the bottom frame, 8.5 mm in all.
    detalhe.height = 2 * Linha + 0.5;
    detalhe.frame = FrameBottom;
    ReportBand resumo;
    resumo.name = QStringLiteral("SummaryBand1");
    resumo.kind = ReportBand::Kind::Summary;
    resumo.height = 1;
    resumo.frame = FrameTop;
    resumo.child = QStringLiteral("ChildBand3");
    ReportBand totais;
    totais.name = QStringLiteral("ChildBand3");
    totais.kind = ReportBand::Kind::Child;
    totais.height = 5;
    totais.frame = FrameBottom;
    // Lies over the text columns, which have no totals; the first total starts at 152 mm, well
    // past these 40.
    totais.elements.push_back(ReportElement::Text(QString(), {0, 0.5, 40, Linha}, QStringLiteral("TOTAL:"), Fonte(true)));

    double x = 0;
    for (const TColuna &c : Colunas) {
        // Having a total is what marks a column as a number: it is aligned right and uses the two
        // rows separately, while a text column is aligned left and spans both.
        const bool numero = c.total != nullptr;
        const Qt::Alignment a = (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // Half a millimetre stays free, so that a right-aligned figure does not touch the next
        // column.
        const double w = c.largura - 0.5;
        titulos.elements.push_back(ReportElement::Text(QString(), {x, 0.5, w, Linha}, QLatin1String(c.titulo), Fonte(true), a));
        if (numero) {
            if (c.percentual)
                detalhe.elements.push_back(ReportElement::Text(QLatin1String(c.percentual), {x, 0, w, Linha}, Var(c.percentual), Fonte(), a));
            // The amount takes the second row even where there is no percentage, as in "V. Venda",
            // so that the amounts of a line stand level.
            detalhe.elements.push_back(ReportElement::Text(QLatin1String(c.valor), {x, Linha, w, Linha}, Var(c.valor), Fonte(), a));
            totais.elements.push_back(ReportElement::Text(QLatin1String(c.total), {x, 0.5, w, Linha}, Var(c.total), Fonte(true), a));
        } else {
            ReportElement texto = ReportElement::Text(QLatin1String(c.valor), {x, 0, w, 2 * Linha}, Var(c.valor), Fonte(), a);
            // Keeps a long seller or product name on one row, centred over the height of both.
            texto.wrap = false;
            detalhe.elements.push_back(texto);
        }
        // Each column starts where the one before it ends: "Data" at 0, "Venda" at 16, "Vendedor"
        // at 34, "Produto" at 72.
        x += c.largura;
    }
    for (ReportBand *b : {&titulos, &detalhe, &resumo, &totais}) l.bands.push_back(std::move(*b));
    return l;
}

TrptGanhoPorVenda::TrptGanhoPorVenda(QWidget *parent) : TrptFiltrado(parent)
{
    setObjectName(QStringLiteral("rptGanhoPorVenda"));
    setWindowTitle(QStringLiteral("Ganho por Venda"));

    TFormRows filtro(Panel1, 2);
    TFormRow periodo = filtro.Linha();
    dpInicio = periodo.Campo<TDateEditEx>("dpInicio", "Período de");
    dpInicio->SetShowTime(true);
    dpFim = periodo.Campo<TDateEditEx>("dpFim", " a ");
    dpFim->SetShowTime(true);
    cbVendedor = filtro.Linha().Campo<TComboBoxEx2>(2, "cbVendedor", "Vendedor");
    rgSituacao = filtro.Linha().Controle<TRadioGroupEx>(2, "rgSituacao");
    rgSituacao->setTitle(QStringLiteral("Situação/Venda"));
    rgSituacao->AddItem(QStringLiteral("Aberto"), 0);
    rgSituacao->AddItem(QStringLiteral("Finalizado"), 1);
    rgSituacao->AddItem(QStringLiteral("Todos"), 2);
    rgSituacao->SetItemIndex(0);

    const QDate hoje = DataHoraAtual().toDate();
    // The period starts on the first of the current month at midnight: opened on 17 March, it
    // proposes 1 March 00:00.
    dpInicio->SetDateTime(QDateTime(QDate(hoje.year(), hoje.month(), 1), QTime(0, 0)));
    dpFim->SetDateTime(FimDoMes(DataHoraAtual()).toQDateTime());
    // Stays as the whole list when there is no connection or the reading fails, so the form opens
    // anyway. A list that is read replaces it entirely and must also begin with the entry for all
    // sellers, because MontarSQL takes index 0 as no seller filter.
    QStringList vendedores{QStringLiteral("- Todos")};
    try {
        if (zqMestre.Connection())
            vendedores = ListaVendedoresGanho(*zqMestre.Connection());
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
    }
    cbVendedor->SetItems(vendedores);
    cbVendedor->SetItemIndex(0);

    // Must come before CriarRelatorio, which copies this text into FSQLBase.
    zqMestre.SQL.SetText(SQLBaseGanhoPorVenda());
    CriarRelatorio(LayoutGanhoPorVenda());
    PageReport &r = QuickRep();
    // Gives each variable of the table an empty value before the first print; the null names
    // belong to columns without a percentage or a total.
    for (const TColuna &c : Colunas)
        for (const char *v : {c.percentual, c.valor, c.total})
            if (v) r.SetVariable(QLatin1String(v), QString());
    // The handlers may capture `this`, because the report belongs to the form's base and does not
    // outlive it.
    r.OnBeforeBand(QStringLiteral("DetailBand1"), [this](PageReport::BandEvent &e) { DetailBand1BeforePrint(e); });
    r.OnBeforeBand(QStringLiteral("SummaryBand1"), [this](PageReport::BandEvent &e) { SummaryBand1BeforePrint(e.report); });
}

void TrptGanhoPorVenda::ImprimirVenda(qint64 idVenda)
{
    // Set for this one print only. Imprimir returns once the preview is closed, or after showing
    // the error, so the id is cleared then and the next "Imprimir" passes an empty one with the
    // dialog's filter.
    IdVenda = QString::number(idVenda);
    Imprimir();
    IdVenda.clear();
}

void TrptGanhoPorVenda::MontarSQL()
{
    zqMestre.Close();
    // Goes back to the base text, so that nothing of the previous print's filter remains in the
    // query.
    zqMestre.SQL.SetText(FSQLBase);
    TFiltroGanho filtro;
    filtro.IdVenda = IdVenda;
    filtro.Inicio = dpInicio->dateTime();
    filtro.Fim = dpFim->dateTime();
    // Index 0 is the entry for all sellers and a negative index means no selection; both pass an
    // empty name.
    filtro.Vendedor = cbVendedor->ItemIndex() > 0 ? cbVendedor->currentText() : QString();
    filtro.Situacao = rgSituacao->ItemIndex();
    // One call applies the filter to the query and returns the text that the title band shows for
    // it.
    QuickRep().SetVariable(QStringLiteral("QRLabelFiltro"), AplicarFiltroGanho(zqMestre, filtro));
}

void TrptGanhoPorVenda::QuickRepBeforePrint()
{
    // Without this reset, a second print from the same form would add its rows to the sums of the
    // first.
    Totais = TTotaisGanho();
    TrptFiltrado::QuickRepBeforePrint();
}

void TrptGanhoPorVenda::DetailBand1BeforePrint(PageReport::BandEvent &e)
{
    PageReport &r = e.report;
    const auto set = [&r](const char *nome, const QString &valor) { r.SetVariable(QLatin1String(nome), valor); };
    // The detail band runs over zqMestre, so the fields read here are those of the row about to be
    // printed.
    const auto campo = [this](const char *nome) -> const TField & { return zqMestre.FieldByName(QLatin1String(nome)); };
    set("Data", DataBR(campo("dtVenda").GetAsDateTime().toDate()));
    set("idVenda", Zeros(campo("idVenda").GetAsInt64(), 10));
    set("Vendedor", LinhaLimpa(campo("vendedor").GetAsString()));
    set("Produto", Zeros(campo("idProduto").GetAsInt64(), 10) + QStringLiteral(" - ") + LinhaLimpa(campo("nome").GetAsString()));

    const TLinhaGanho l = CalcularLinhaGanho(TItemGanho::DaLinha(zqMestre));
    // The totals take the same computed line that fills the variables below, so both come from one
    // calculation.
    Totais.Somar(l);
    set("vVenda", TextoValorGanho(l.vVenda, 3));
    set("pAcrescimo", TextoPercentual(l.pAcrescimo, l.HaPAcrescimo));
    set("vAcrescimo", TextoValorGanho(l.vAcrescimo));
    set("pDesconto", TextoPercentual(l.pDesconto, l.HaPDesconto));
    set("vDesconto", TextoValorGanho(l.vDesconto));
    set("vVD", TextoValorGanho(l.vtotal, 3));
    set("pCMV", TextoPercentual(l.pCMV));
    set("vCMV", TextoValorGanho(l.vCMV));
    set("pImpostos", TextoPercentual(l.pImpVenda));
    set("vImpostos", TextoValorGanho(l.vImpostos));
    set("pComissao", TextoPercentual(l.pComissao));
    set("vComissao", TextoValorGanho(l.vComissao));
    set("pMC", TextoPercentual(l.pMC));
    set("vMC", TextoValorGanho(l.vMC));

    // The flag flips after each line, which makes grey and white alternate; a line's colour
    // depends on the line printed before it, not on its row number.
    e.band.fill = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    gZebrado = !gZebrado;
}

// Runs once the rows have been summed. The band itself is an empty 1 mm strip; the variables set
// here are printed by ChildBand3, chained after it, so they are ready in time.
void TrptGanhoPorVenda::SummaryBand1BeforePrint(PageReport &r)
{
    const auto set = [&r](const char *nome, Currency valor) { r.SetVariable(QLatin1String(nome), FormatFloat(QStringLiteral("0.00"), valor)); };
    set("ttVenda", Totais.ttVenda);
    set("ttAcrescimo", Totais.ttAcescrimo);
    set("ttDesconto", Totais.ttDesconto);
    set("ttVD", Totais.ttVD);
    set("ttCMV", Totais.ttCMV);
    set("ttImpostos", Totais.ttImpostos);
    set("ttComissao", Totais.ttComissao);
    set("ttMC", Totais.ttMC);
}
