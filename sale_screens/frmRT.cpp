/*
 * Runs a modal dialog that chooses a sale's beneficiary and works out the amount due to him from
 * the sale's value. Escolher copies the current record into fRT, and both the typed id and the
 * list change only that copy. Confirming computes VRT and closes with mrOk; any other way out
 * discards the copy, so the caller's record is untouched. Exceptions from the lookups are caught
 * in the handlers that start them and shown as messages.
 */
#include "sale_screens/frmRT.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/EditEx.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "sale_screens/BotoesDialogo.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/ListasVendas.h"
#include "sales/Venda.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRT::TfrmRT(TFDConnection *conector, QWidget *parent) : TForm(parent), fConector(conector)
{
    setObjectName(QStringLiteral("frmRT"));
    setWindowTitle(QStringLiteral("Recursos Terceiros"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setMinimumWidth(520);
    SetKeyPreview(true);

    auto *layout = new QVBoxLayout(this);
    // As tall as its row and its buttons.
    TFormRows form(this, 3, layout);
    form.SemFolga();
    TFormRow beneficiario = form.Linha();
    edtID = beneficiario.Campo<TEditCaracteres>("edtID", "Beneficiario", QStringLiteral("0123456789"),
                                                QStringLiteral("O código do beneficiário aceita apenas números."));
    // Nine digits reach 999999999 at most, which still fits a 32-bit integer.
    edtID->setMaxLength(9);
    edtID->setFixedWidth(90);
    EdtNome = beneficiario.Controle<TEditEx>("EdtNome");
    EdtNome->SetReadOnlyEx(true);
    EdtNome->setFocusPolicy(Qt::NoFocus);
    btnBeneficiario = beneficiario.Controle<QPushButton>("btnBeneficiario", QStringLiteral(". . ."));
    btnBeneficiario->setFixedWidth(40);
    // The name takes the width the id and the button leave.
    for (int coluna : {1, 5}) form.Grade()->setColumnStretch(coluna, 0);
    const TBotoesDialogo botoes = BotoesDialogo(this, QStringLiteral("Salvar"), layout);
    BtnOk = botoes.Ok;
    BtnCancel = botoes.Cancelar;

    connect(btnBeneficiario, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions that leave a slot and pass through its event loop, so a
        // failed lookup has to end here.
        try {
            btnBeneficiarioClick();
        } catch (const Exception &e) {
            MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
        }
    });
    // Not while the dialog is closing: what was typed goes with it.
    connect(edtID, &TEditEx::OnExit, this, [this] {
        if (ModalResult() != mrNone) return;
        try {
            BuscarBeneficiario(edtID->text());
        } catch (const Exception &e) {
            MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
        }
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
}

std::optional<TRTVenda> TfrmRT::Escolher(const TRTVenda &atual, Currency valorVenda)
{
    // Starting from the current record lets the operator confirm the present beneficiary
    // unchanged; his amount is then worked out again from valorVenda.
    fRT = atual;
    fValorVenda = valorVenda;
    if (ShowModal() != mrOk) return std::nullopt;
    return fRT;
}

void TfrmRT::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Restoring a minimised window must not write fRT back over an id being typed.
    if (event->spontaneous()) return;
    Mostrar();
    edtID->setFocus();
}

void TfrmRT::Mostrar()
{
    edtID->setText(QString::number(fRT.IdPessoaRT));
    EdtNome->setText(fRT.NomeRT);
}

void TfrmRT::btnBeneficiarioClick()
{
    const std::optional<TBeneficiario> b = ListaBeneficiarios(this, *fConector);
    if (!b) return;
    // The whole record is replaced, so nothing of the former beneficiary remains. The amount stays
    // at zero until BtnOkClick works it out.
    fRT = TRTVenda{b->Id, b->Nome, b->PRT, Currency()};
    Mostrar();
}

void TfrmRT::BuscarBeneficiario(const QString &id)
{
    // An empty box starts no search, so the operator can leave it for the list button without an
    // error message.
    if (id.trimmed().isEmpty()) return;
    // Text that does not convert is looked up as -1 instead of raising an exception.
    if (const std::optional<TBeneficiario> b = CarregarBeneficiario(*fConector, StrToInt64Def(id, -1))) {
        fRT.IdPessoaRT = StrToInt(id);
        fRT.NomeRT = b->Nome;
        fRT.PRT = b->PRT;
        EdtNome->setText(b->Nome);
        return;
    }
    // Resetting the record keeps the former beneficiary from being saved after a mistyped id. The
    // box is cleared before the message opens, so an exit handler set off by the change of focus
    // finds it empty and returns at once.
    fRT = TRTVenda();
    edtID->clear();
    EdtNome->clear();
    MsgBox(QStringLiteral("Beneficiário não encontrado."), windowTitle(), mbIconError, true);
}

void TfrmRT::BtnOkClick()
{
    // An id of 0 stands for no beneficiary. The dialog stays open, with the focus on the button
    // that opens the list.
    if (fRT.IdPessoaRT == 0) {
        MsgBox(QStringLiteral("Selecione um beneficiário"), windowTitle(), mbIconInformation, true);
        btnBeneficiario->setFocus();
        return;
    }
    // The plan's own rule, so that what the dialog stores is what a later recomputation keeps.
    fRT.VRT = TVenda::ValorRT(fValorVenda, fRT.PRT);
    SetModalResult(mrOk);
}

bool TfrmRT::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        BtnCancel->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        try {
            // Enter depends on the focus: in the id box it searches and does not confirm, and on a
            // button of this dialog it clicks that button. Elsewhere it does nothing.
            if (QApplication::focusWidget() == edtID) {
                BuscarBeneficiario(edtID->text());
            } else if (auto *botao = qobject_cast<QPushButton *>(QApplication::focusWidget()); botao && botao->window() == this) {
                botao->click();
            }
        } catch (const Exception &e) {
            MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
        }
        // Enter counts as handled even when the lookup failed or nothing was clicked, so it has no
        // second effect.
        return true;
    default:
        return false;
    }
}
