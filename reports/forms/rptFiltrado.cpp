/*
 * Runs the print cycle shared by the filtered reports and builds the bands they start with. The
 * constructor prepares the form, its query and its buttons; the descendant then sets the SQL and
 * calls CriarRelatorio, which must come before any printing because QuickRep dereferences the
 * report created there. Each print has MontarSQL rebuild the query, opens it, fills the header
 * variables, prepares the pages and previews them. BtnPrintClick throws on failure and Imprimir
 * shows the message, so descendants print through Imprimir.
 */
#include "reports/forms/rptFiltrado.h"

#include "foundation/DM1.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/MDI.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/FormRows.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "reports/CabecalhoEmpresa.h"
#include "reports/forms/SaidasRelatorio.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <optional>

std::vector<ReportBand> BandasFiltrado(const QString &titulo, double largura)
{
    ReportBand cabecalho;
    cabecalho.name = QStringLiteral("PageHeaderBand1");
    cabecalho.kind = ReportBand::Kind::PageHeader;
    cabecalho.height = 24;
    cabecalho.visible = false;
    // Bands are linked by name: this must equal the name given to `titulos` below.
    cabecalho.child = QStringLiteral("ChildBand2");
    ReportElement logo = ReportElement::Picture(QStringLiteral("qriLogo"), {0, 0, 40, 22});
    logo.keepAspect = false;
    cabecalho.elements.push_back(logo);
    // Leaves 42 mm free on both sides, so the text centres on the page although the logo stands
    // only on the left. With `largura` 287 it is 203 mm wide.
    ReportElement empresa =
        ReportElement::Text(QStringLiteral("qrmEmpresa"), {42, 0, largura - 84, 23}, QStringLiteral("[qrmEmpresa]"), {}, Qt::AlignHCenter | Qt::AlignTop);
    empresa.wrap = false;
    cabecalho.elements.push_back(empresa);

    ReportBand titulos;
    titulos.name = QStringLiteral("ChildBand2");
    titulos.kind = ReportBand::Kind::Child;
    titulos.height = 15;
    ReportFont grande;
    grande.size = 16;
    grande.bold = true;
    ReportFont pequena;
    pequena.size = 8;
    titulos.elements.push_back(ReportElement::Text(QStringLiteral("QRLTitulo"), {0, 0, largura, 8}, titulo, grande, Qt::AlignHCenter | Qt::AlignTop));
    titulos.elements.push_back(ReportElement::Text(QStringLiteral("QRLDataHora"), {largura - 60, 0.5, 60, 4}, QStringLiteral("[DataHora]"), pequena,
                                                   Qt::AlignRight | Qt::AlignTop));
    // Ends just before the page total, so the two read as one text: with `largura` 287 this one
    // spans 227 to 273, aligned right, and the total starts at 274, aligned left.
    titulos.elements.push_back(ReportElement::Text(QStringLiteral("QRLPagina"), {largura - 60, 4.5, 46, 4}, QStringLiteral("Pág. [PAGE]"), pequena,
                                                   Qt::AlignRight | Qt::AlignTop));
    titulos.elements.push_back(ReportElement::Text(QStringLiteral("QRLNoPaginas"), {largura - 13, 4.5, 13, 4}, QStringLiteral("de [TOTALPAGES]"),
                                                   pequena, Qt::AlignLeft | Qt::AlignTop));
    titulos.elements.push_back(ReportElement::Text(QStringLiteral("QRLabelFiltro"), {0, 9.5, largura, 5}, QStringLiteral("[QRLabelFiltro]"), pequena));
    // The title band must stay last: LayoutGanhoPorVenda chains its own bands to it through
    // back().
    return {cabecalho, titulos};
}

TrptFiltrado::TrptFiltrado(QWidget *parent) : TForm(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Lets FormKeyDown receive Enter and Esc while a filter control has the focus.
    SetKeyPreview(true);
    zqMestre.SetName(QStringLiteral("zqMestre"));
    // Without DM1 the form still opens, but its query has no connection, which a descendant has to
    // check before using it.
    if (DM1) zqMestre.SetConnection(&DM1->FDConnection);

    TFormRows form(this);
    Panel1 = form.Linha().Controle<QWidget>("Panel1");
    const TBotoesRelatorio botoes = BotoesRelatorio(form);
    BtnPrint = botoes.Imprimir;
    BtnCancel = botoes.Cancelar;

    connect(BtnPrint, &QPushButton::clicked, this, &TrptFiltrado::Imprimir);
    connect(BtnCancel, &QPushButton::clicked, this, &TrptFiltrado::BtnCancelClick);
}

TrptFiltrado::~TrptFiltrado() = default;

void TrptFiltrado::Imprimir()
{
    try {
        BtnPrintClick();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
    }
}

void TrptFiltrado::CriarRelatorio(ReportLayout layout)
{
    // MontarSQL starts from this copy at every print, so SQL that the descendant sets after this
    // call is not part of it.
    FSQLBase = zqMestre.SQL.Text();
    fQuickRep = std::make_unique<PageReport>(std::move(layout));
    // The report works on the form's own query through this pointer. zqMestre is declared before
    // fQuickRep and is therefore destroyed after it.
    fQuickRep->SetDataSet(QStringLiteral("zqMestre"), &zqMestre);
    // The bands already name these variables in brackets, so they get an empty value until a print
    // fills them.
    for (const char *nome : {"qrmEmpresa", "DataHora", "QRLabelFiltro"}) fQuickRep->SetVariable(QLatin1String(nome), QString());
    // The form keeps the size its panel asks for.
    setFixedSize(sizeHint());
}

void TrptFiltrado::QuickRepBeforePrint()
{
    QuickRep().SetVariable(QStringLiteral("DataHora"), DataHoraBR(QDateTime::currentDateTime()));
    PreencherCabecalhoEmpresa(QuickRep(), LinhasEmpresa(SessaoPrograma().Empresa));
}

void TrptFiltrado::BtnPrintClick()
{
    // Both buttons stay off until the preview closes, so Enter or Esc cannot start a second print
    // or close the form while the query is in use.
    BtnPrint->setEnabled(false);
    BtnCancel->setEnabled(false);
    // Held in an optional so that it can end early, before a message or the preview waits for the
    // user; when an exception leaves the method, its destructor ends it.
    std::optional<TCursorEspera> espera(std::in_place);
    try {
        // Inside the try, so that a failure in building the filter is reported like a database
        // error and the buttons come back.
        MontarSQL();
        zqMestre.Open();
        if (zqMestre.IsEmpty()) {
            espera.reset();
            MsgBox(QStringLiteral("Não existe dados para exibir."), windowTitle(), mbIconInformation, true);
        } else {
            // Virtual, and called before Prepare goes through the rows: a descendant can reset
            // here what it sums while printing.
            QuickRepBeforePrint();
            QuickRep().SetTitle(windowTitle());
            const PreparedReport &paginas = QuickRep().Prepare();
            espera.reset();
            ShowPreview(paginas, 1, this);
        }
        zqMestre.Close();
    } catch (const std::exception &e) {
        // Repeats the restoring steps of the normal path, since nothing after the throw below
        // runs.
        zqMestre.Close();
        BtnPrint->setEnabled(true);
        BtnCancel->setEnabled(true);
        throw Exception(QStringLiteral("Erro ao Imprimir Relatório ") + windowTitle() + QStringLiteral(".\r") +
                        QString::fromUtf8(e.what()));
    }
    BtnPrint->setEnabled(true);
    BtnCancel->setEnabled(true);
}

void TrptFiltrado::BtnCancelClick() { Close(); }

bool TrptFiltrado::FormKeyDown(QKeyEvent *event)
{
    return TeclaDoRelatorio(*event, BtnPrint, BtnCancel);
}

void TrptFiltrado::closeEvent(QCloseEvent *event)
{
    TForm::closeEvent(event);
    // Only an accepted close releases the form; a refused one leaves it open and usable.
    if (event->isAccepted()) MDI().ApagaForm(this);
}
