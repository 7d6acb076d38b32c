/*
 * Runs the print dialog of a sale document and of its delivery receipt, and can also write the A4
 * document to a PDF without the dialog. UsarVenda must hand over the order first; a show then
 * loads the settings, the printers and the lines, and the print button reads the controls and
 * passes the work to the document base class. The receipt is the same form with another
 * TipoRelatorio, which switches the title, the reduced version and the page model. Database work
 * goes through two connections, one for reading and one for saving the preference.
 */
#include "reports/forms/rptVenda.h"

#include "data/VendaDto.h"
#include "foundation/ConfigImpressorasMatriciais.h"
#include "foundation/ConfigIni.h"
#include "foundation/ConfigRecibos.h"
#include "foundation/ConfigVendas.h"
#include "foundation/DM1.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/SpinEditEx.h"
#include "platform/os/AppPaths.h"
#include "platform/print/ReportOutput.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"
#include "reports/forms/SaidasRelatorio.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

TrptVenda::TrptVenda(QWidget *parent) : TForm(parent), TDocumentoVenda(SessaoPrograma().Empresa)
{
    setObjectName(QStringLiteral("rptVenda"));
    setWindowTitle(QStringLiteral("Orçamento de Venda"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetKeyPreview(true);

    auto *tudo = new QVBoxLayout(this);
    TFormRows form(this, 2, tudo, TPosicaoRotulo::Acima);
    cbTipoImpressora = form.Linha().Campo<TComboBoxEx2>(2, "cbTipoImpressora", "Tipo de Impressão");
    cbTipoImpressora->SetItems(TiposImpressao());
    TFormRow matricial = form.Linha();
    cbImpressoraMatricial =
        matricial.Campo<TComboBoxEx2>(2, "cbImpressoraMatricial", {"lblImpressoraMatricial", QStringLiteral("Informe a Impressora Matricial")});
    lblImpressoraMatricial = matricial.Rotulo();
    TFormRow copias = form.Linha();
    SpinEdit1 = copias.Campo<TSpinEditEx>("SpinEdit1", "Cópias");
    SpinEdit1->setRange(0, 999);
    SpinEdit1->SetValue(1);
    cbVersaoReduzida = copias.Controle<TCheckBoxEx>("cbVersaoReduzida");
    cbVersaoReduzida->setText(QStringLiteral("Versão Reduzida"));
    const TBotoesRelatorio botoes = BotoesRelatorio(form);
    BtnPrint = botoes.Imprimir;
    BtnCancel = botoes.Cancelar;
    setFixedSize(320, 230);

    connect(BtnPrint, &QPushButton::clicked, this, &TrptVenda::BtnPrintClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TrptVenda::BtnCancelClick);
    connect(SpinEdit1, &TSpinEditEx::OnExit, this, &TrptVenda::SpinEdit1Exit);
    connect(cbTipoImpressora, &TComboBoxEx2::OnChange, this, &TrptVenda::cbTipoImpressoraChange);
    cbTipoImpressora->SetItemIndex(0);
    // Brings the printer row in line with index 0 even if setting the index raises no OnChange.
    cbTipoImpressoraChange();
}

TrptVenda::~TrptVenda() = default;

TFDConnection &TrptVenda::Conexao() const
{
    // A connection given through UsarConexoes wins. DM1 is looked up at each call, so the form can
    // be built before the data module exists; if it is still absent on use, the exception ends up
    // in the caller's handler.
    if (fConexao) return *fConexao;
    if (!DM1) throw Exception(QStringLiteral("TrptVenda: sem conexão com o banco de dados."));
    return DM1->FDConnection;
}

TFDConnection &TrptVenda::ConexaoPreferencias() const
{
    // Falls back independently of Conexao(): setting just one of the two connections leaves the
    // other on DM1.
    if (fConexaoPreferencias) return *fConexaoPreferencias;
    if (!DM1) throw Exception(QStringLiteral("TrptVenda: sem conexão com o banco de dados."));
    return DM1->FDConnectionAux();
}

// The spin box accepts 0, and printing by key may not make it lose the focus, so its exit handler
// cannot be relied on. Here 0 becomes 1 and 3 stays 3.
int TrptVenda::Copias() const { return std::max(SpinEdit1->Value(), 1); }

void TrptVenda::UsarVenda(const TVendaDto &venda, std::vector<Currency> parcelas)
{
    fVenda = &venda;
    Parcelas = std::move(parcelas);
}

void TrptVenda::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Skipped when the window system itself shows the window again, since a reload would reset the
    // operator's choices.
    if (!event->spontaneous()) FormShow();
}

void TrptVenda::FormShow()
{
    // The receipt keeps the title its constructor set.
    if (TipoRelatorio == trVendas) setWindowTitle(Titulo(TSaidaVenda::Pagina));
    cbTipoImpressora->SetItemIndex(TipoImpressaoSalvo());
    cbTipoImpressoraChange();
    cbImpressoraMatricial->Clear();
    // The combo's names and this list of ports are parallel: the port of the printer at index 2 is
    // element 2. Both are emptied before the read, so a failed read leaves both empty instead of
    // out of step.
    fPortasMatriciais.clear();
    try {
        LerConfiguracoes(Conexao());
        QStringList impressoras;
        for (const TMatricialCadastrada &i : TConfigImpressorasMatriciais::Ler(Conexao()).Impressoras) {
            impressoras << i.Nome;
            fPortasMatriciais << i.Comunicacao;
        }
        cbImpressoraMatricial->SetItems(impressoras);
    } catch (const Exception &e) {
        // The failure is shown and the show carries on, so the outputs that need no dot-matrix
        // printer can still be chosen.
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
    }
    LigarDadosVeiculo(HabilitarDadosVeiculo);
    if (TipoRelatorio == trComprovanteEntrega) {
        // The receipt has no reduced version. The box is unchecked as well as hidden because
        // BtnPrintClick reads its state whichever document is printed.
        cbVersaoReduzida->setVisible(false);
        cbVersaoReduzida->setChecked(false);
    } else {
        cbVersaoReduzida->setChecked(ImpressaoReduzida);
    }
    // A separate handler lets the lines be loaded even after the settings failed, and gives each
    // failure its own message.
    try {
        CarregarItens();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
    }
}

void TrptVenda::cbTipoImpressoraChange()
{
    const int tipo = cbTipoImpressora->ItemIndex();
    const bool matricial = TipoMatricial(tipo);
    lblImpressoraMatricial->setVisible(matricial);
    cbImpressoraMatricial->setVisible(matricial);
}

void TrptVenda::SpinEdit1Exit()
{
    if (SpinEdit1->Value() < 1) SpinEdit1->SetValue(1);
}

void TrptVenda::BtnCancelClick() { Close(); }

bool TrptVenda::FormKeyDown(QKeyEvent *event)
{
    return TeclaDoRelatorio(*event, BtnPrint, BtnCancel);
}

void TrptVenda::BtnPrintClick()
{
    // Held in an optional so that the wait cursor can be ended before a preview or message box
    // opens.
    std::optional<TCursorEspera> espera(std::in_place);
    try {
        const int tipo = cbTipoImpressora->ItemIndex();
        TConfigIni::GetInstance().ImpressoraMatricial().SetTipo(tipo);
        VersaoReduzida = cbVersaoReduzida->isChecked();
        // The model has to be chosen before PrepararPagina lays out the page. The receipt takes
        // the full model and does not save the preference, so printing one leaves the choice made
        // for sales as it was.
        if (tipo == sA4 || tipo == sA5) {
            if (TipoRelatorio == trComprovanteEntrega) {
                UsarModelo(TModeloPagina::Completo, Titulo(TSaidaVenda::Pagina));
            } else {
                GravarConfig(&TConfigVendas::ImpressaoReduzida, VersaoReduzida, true, ConexaoPreferencias());
                UsarModelo(VersaoReduzida ? TModeloPagina::Reduzido : TModeloPagina::Completo, Titulo(TSaidaVenda::Pagina));
            }
        }
        switch (tipo) {
        case sA4:
        case sA5: {
            // A4 is laid out upright and A5 lying on its side.
            const PreparedReport &r = tipo == sA4 ? PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, windowTitle())
                                                  : PrepararPagina(PageSetup::Paper::A5, QPageLayout::Landscape, windowTitle());
            espera.reset();
            ShowPreview(r, Copias(), this);
            break;
        }
        case sMatricialContinuo:
        case sMatricialBobina:
            // The index is below 0 while no printer is chosen, and then there is no port to send
            // to.
            if (cbImpressoraMatricial->ItemIndex() < 0) {
                espera.reset();
                MsgBox(QStringLiteral("Informa a porta da impressora."), windowTitle(), mbIconInformation, true);
                cbImpressoraMatricial->setFocus();
            } else if (tipo == sMatricialContinuo) {
                ImprimirMatricialContinuo();
            } else {
                ImprimirMatricialBobina();
            }
            break;
        case sMiniImpressora: ImprimirMiniImpressora(); break;
        default: break;
        }
    } catch (const Exception &e) {
        espera.reset();
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
    }
}

// The copies are part of the text, which is therefore sent once. The text is built before
// ImprimirMatricial is entered, so a failure while building it reaches the error box of
// BtnPrintClick, while a failed send shows as information.
void TrptVenda::ImprimirMatricialContinuo() { ImprimirMatricial(MatricialContinuo(Copias())); }

void TrptVenda::ImprimirMatricialBobina() { ImprimirMatricial(MatricialBobina(Copias())); }

void TrptVenda::ImprimirMatricial(const QString &texto)
{
    // value() yields an empty string for an index outside the list instead of failing.
    const QString destino = fPortasMatriciais.value(cbImpressoraMatricial->ItemIndex()).trimmed();
    try {
        EnviarMatricial(destino, texto);
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconInformation, true);
    }
}

void TrptVenda::ImprimirMiniImpressora()
{
    // The buffer is kept between the copies: each one is the whole document.
    EnviarMiniImpressora(
        [this](AMiniImpressora &impressora) {
            const TVendaDto &venda = Venda();
            // The instalments are queried only for a finalised sale; with another status the
            // receipt gets an empty list.
            const QList<TParcelaImpressa> parcelas =
                venda.Status == svFinalizada ? ParcelasVenda(Conexao(), venda.IdVenda) : QList<TParcelaImpressa>();
            const TConfigContas taxas = TConfigContas::Ler(Conexao());
            MontarMiniImpressora(impressora, parcelas, taxas.Multa, taxas.Juros,
                                 TConfigIni::GetInstance().MiniImpressora().Mensagem());
        },
        Copias(), windowTitle());
}

bool TrptVenda::SalvarPDF(QString &Arquivo)
{
    try {
        // The parameter works both ways: an empty name is replaced by the default path, which the
        // caller then reads back.
        if (Arquivo.isEmpty()) {
            const QString pasta = AppPath(QStringLiteral("Temp/"));
            // mkpath also succeeds when the folder already exists, so the exception means it could
            // not be made.
            if (!QDir().mkpath(pasta)) throw Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
            Arquivo = pasta + QStringLiteral("Proposta.pdf");
        }
        // The document the dialog prints on A4: the shop's settings and the order's title.
        LerConfiguracoes(Conexao());
        // Cleared because an earlier print from the dialog may have left it set.
        VersaoReduzida = false;
        const QString titulo = Titulo(TSaidaVenda::Pagina);
        UsarModelo(TModeloPagina::Completo, titulo);
        ExportPdf(PrepararPagina(PageSetup::Paper::A4, QPageLayout::Portrait, titulo), Arquivo);
        return true;
    } catch (const Exception &e) {
        // Rethrown with the method's name in front, since no dialog is open here to show the
        // reason.
        throw Exception(QStringLiteral("TrptVenda.SalvarPDF: ") + MotivoDaFalha(e));
    }
}

TrptComprovanteEntrega::TrptComprovanteEntrega(QWidget *parent) : TrptVenda(parent)
{
    setObjectName(QStringLiteral("rptComprovanteEntrega"));
    setWindowTitle(QStringLiteral("Comprovante de Entrega"));
    // The base constructor has already run with the sale's values. This has to be set before the
    // first show, because FormShow and BtnPrintClick branch on it.
    TipoRelatorio = trComprovanteEntrega;
}
