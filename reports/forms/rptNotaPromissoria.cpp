/*
 * Drives the dialog that prints one promissory note. Building the form leaves it on the first
 * output, and a show then replaces that with the stored choice and port. Printing stores both
 * again and branches on the choice: page sizes go to a preview, the roll text goes to the typed
 * destination, and the receipt goes through a callback that fills the mini printer. The note
 * itself lives in the private base class, so UsarNota has to run before anything is printed.
 */
#include "reports/forms/rptNotaPromissoria.h"

#include "foundation/ConfigIni.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"
#include "reports/forms/SaidasRelatorio.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

TrptNotaPromissoria::TrptNotaPromissoria(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("rptNotaPromissoria"));
    setWindowTitle(QStringLiteral("Nota Promissoria"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetKeyPreview(true);

    auto *tudo = new QVBoxLayout(this);
    TFormRows form(this, 1, tudo, TPosicaoRotulo::Acima);
    cbTipoImpressora = form.Linha().Campo<TComboBoxEx2>("cbTipoImpressora", "Tipo de Impressão");
    cbTipoImpressora->SetItems(TiposImpressao());
    TFormRow porta = form.Linha();
    edtPorta = porta.Campo<TEditEx>("edtPorta", {"lblPorta", QStringLiteral("Informe a porta ou o compartilhamento na rede")});
    lblPorta = porta.Rotulo();
    edtPorta->SetUpperCase(false);  // a device path or share name is taken as typed
    const TBotoesRelatorio botoes = BotoesRelatorio(form);
    BtnPrint = botoes.Imprimir;
    BtnCancel = botoes.Cancelar;
    setFixedSize(320, 190);

    connect(BtnPrint, &QPushButton::clicked, this, &TrptNotaPromissoria::BtnPrintClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TForm::Close);
    connect(cbTipoImpressora, &TComboBoxEx2::OnChange, this, &TrptNotaPromissoria::cbTipoImpressoraChange);
    cbTipoImpressora->SetItemIndex(0);
    // Called directly so that the port field matches index 0 even if setting the index raises no
    // OnChange.
    cbTipoImpressoraChange();
}

void TrptNotaPromissoria::UsarNota(const TNotaPromissoria &nota)
{
    // The base is filled part by part; a part added to TNotaPromissoria reaches the printout only
    // if it is copied here too.
    Nota = nota.Nota;
    Emitente = nota.Emitente;
    Credor = nota.Credor;
}

void TrptNotaPromissoria::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // A spontaneous show comes from the window system, such as a restored window. Reloading then
    // would throw away a choice the operator has made but not yet printed.
    if (!event->spontaneous()) FormShow();
}

void TrptNotaPromissoria::FormShow()
{
    TImpressoraMatricial &matricial = TConfigIni::GetInstance().ImpressoraMatricial();
    cbTipoImpressora->SetItemIndex(TipoImpressaoSalvo());
    edtPorta->setText(matricial.Porta());
    cbTipoImpressoraChange();
}

void TrptNotaPromissoria::cbTipoImpressoraChange()
{
    const int tipo = cbTipoImpressora->ItemIndex();
    const bool matricial = TipoMatricial(tipo);
    lblPorta->setVisible(matricial);
    edtPorta->setVisible(matricial);
}

bool TrptNotaPromissoria::FormKeyDown(QKeyEvent *event)
{
    return TeclaDoRelatorio(*event, BtnPrint, BtnCancel);
}

void TrptNotaPromissoria::BtnPrintClick()
{
    // Held in an optional so that the wait cursor can end before a preview or message box starts
    // waiting for the operator.
    std::optional<TCursorEspera> espera(std::in_place);
    try {
        const int tipo = cbTipoImpressora->ItemIndex();
        TImpressoraMatricial &matricial = TConfigIni::GetInstance().ImpressoraMatricial();
        // Stored before the output runs, so the choice and the port are kept even when printing
        // fails or the output is not available.
        matricial.SetTipo(tipo);
        matricial.SetPorta(edtPorta->text());
        switch (tipo) {
        case sA4:
        case sA5: {
            const PreparedReport &r = PrepararNota(tipo == sA4 ? PageSetup::Paper::A4 : PageSetup::Paper::A5, windowTitle());
            espera.reset();
            ShowPreview(r, 1, this);
            break;
        }
        case sMatricialContinuo:
            espera.reset();
            MsgBox(QStringLiteral("Tipo de impressão não disponível."), windowTitle(), mbIconInformation, true);
            break;
        case sMatricialBobina: ImprimirMatricialBobina(); break;
        case sMiniImpressora: ImprimirMiniImpressora(); break;
        default: break;
        }
    } catch (const Exception &e) {
        // Resetting an empty optional does nothing, so this serves failures both before and after
        // a branch has ended the wait cursor itself.
        espera.reset();
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
    }
}

void TrptNotaPromissoria::ImprimirMatricialBobina()
{
    // A port of blanks trims to empty and counts as missing; the focus then returns to the field.
    const QString destino = edtPorta->text().trimmed();
    if (destino.isEmpty()) {
        MsgBox(QStringLiteral("Informa a porta da impressora."), windowTitle(), mbIconInformation, true);
        edtPorta->setFocus();
        return;
    }
    try {
        EnviarMatricial(destino, TextoMatricialBobina());
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconInformation, true);
    }
}

void TrptNotaPromissoria::ImprimirMiniImpressora()
{
    EnviarMiniImpressora([this](AMiniImpressora &impressora) { MontarMiniImpressora(impressora); }, 1, windowTitle());
}
