#include "reports/forms/rptNotaPromissoria.h"

#include "foundation/ConfigIni.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "platform/os/CodePage.h"
#include "platform/print/MatrixDestination.h"
#include "platform/print/ReportOutput.h"
#include "platform/values/Exception.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressoraFactory.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {
enum TSaida { sA4, sA5, sMatricialContinuo, sMatricialBobina, sMiniImpressora };
}  // namespace

TrptNotaPromissoria::TrptNotaPromissoria(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("rptNotaPromissoria"));
    setWindowTitle(QStringLiteral("Nota Promissoria"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetKeyPreview(true);

    cbTipoImpressora = new TComboBoxEx2(this);
    cbTipoImpressora->setObjectName(QStringLiteral("cbTipoImpressora"));
    cbTipoImpressora->SetItems({QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Matricial (Contínuo)"),
                                QStringLiteral("Matricial (Bobina)"), QStringLiteral("MiniImpressora")});
    lblPorta = new QLabel(QStringLiteral("Informe a porta ou o compartilhamento na rede"), this);
    lblPorta->setObjectName(QStringLiteral("lblPorta"));
    edtPorta = new TEditEx(this);
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    BtnPrint = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    BtnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(new QLabel(QStringLiteral("Tipo de Impressão"), this));
    tudo->addWidget(cbTipoImpressora);
    tudo->addWidget(lblPorta);
    tudo->addWidget(edtPorta);
    tudo->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnPrint);
    botoes->addWidget(BtnCancel);
    tudo->addLayout(botoes);
    setFixedSize(320, 190);

    connect(BtnPrint, &QPushButton::clicked, this, &TrptNotaPromissoria::BtnPrintClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TForm::Close);
    connect(cbTipoImpressora, &TComboBoxEx2::OnChange, this, &TrptNotaPromissoria::cbTipoImpressoraChange);
    cbTipoImpressora->SetItemIndex(0);
    cbTipoImpressoraChange();
}

int TrptNotaPromissoria::ShowModal()
{
    FormShow();
    return TForm::ShowModal();
}

void TrptNotaPromissoria::FormShow()
{
    TImpressoraMatricial &matricial = TConfigIni::GetInstance().ImpressoraMatricial();
    cbTipoImpressora->SetItemIndex(std::clamp(matricial.Tipo(), 0, int(sMiniImpressora)));
    edtPorta->setText(matricial.Porta());
    cbTipoImpressoraChange();
}

void TrptNotaPromissoria::cbTipoImpressoraChange()
{
    const int tipo = cbTipoImpressora->ItemIndex();
    const bool matricial = tipo == sMatricialContinuo || tipo == sMatricialBobina;
    lblPorta->setVisible(matricial);
    edtPorta->setVisible(matricial);
}

bool TrptNotaPromissoria::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: BtnPrint->click(); return true;
    case Qt::Key_Escape: BtnCancel->click(); return true;
    default: return false;
    }
}

void TrptNotaPromissoria::BtnPrintClick()
{
    std::optional<TCursorEspera> espera(std::in_place);
    try {
        const int tipo = cbTipoImpressora->ItemIndex();
        TImpressoraMatricial &matricial = TConfigIni::GetInstance().ImpressoraMatricial();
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
            MsgBox(QStringLiteral("Tipo de impressão não disponível."), windowTitle(), 64, true);
            break;
        case sMatricialBobina: ImprimirMatricialBobina(); break;
        case sMiniImpressora: ImprimirMiniImpressora(); break;
        default: break;
        }
    } catch (const Exception &e) {
        espera.reset();
        MsgBox(e.Message(), windowTitle(), 16, true);
    }
}

void TrptNotaPromissoria::ImprimirMatricialBobina()
{
    const QString destino = edtPorta->text().trimmed();
    if (destino.isEmpty()) {
        MsgBox(QStringLiteral("Informa a porta da impressora."), windowTitle(), 64, true);
        edtPorta->setFocus();
        return;
    }
    try {
        MatrixDestinationSettings configuracao;
        configuracao.deviceFor = DispositivoDaPorta;
        configuracao.spoolFolder = TConfigIni::GetInstance().ImpressoraMatricial().PastaSpool();
        const std::unique_ptr<PrinterPort> porta = OpenMatrixDestination(destino, configuracao);
        porta->Write(EncodeCodePage(TextoMatricialBobina(), "CP1252"));
        porta->Flush();
    } catch (const Exception &e) {
        MsgBox(e.Message(), windowTitle(), 64, true);
    }
}

void TrptNotaPromissoria::ImprimirMiniImpressora()
{
    if (TConfigIni::GetInstance().MiniImpressora().Fabricante() == 3) return;
    try {
        const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(-1, QString(), QString());
        if (!impressora) return;
        MontarMiniImpressora(*impressora);
        if (!impressora->Imprimir(false)) throw Exception(QStringLiteral("Impressão recusada."));
    } catch (const std::exception &) {
        MsgBox(QStringLiteral("Mini-Impressora Não CONECTADA"), windowTitle(), 16, true);
    }
}
