/*
 * Runs a modal dialog that compares the amount paid with the entry due and shows the difference.
 * Pagar stores the amount due, and showEvent fills the boxes from it. From then on each edit of
 * the paid box updates fValorPago and, through CalcularTroco, fTroco. The confirm handler looks at
 * fTroco alone, so whatever changes the paid amount must also work the change out again.
 */
#include "sale_screens/frmPagamento.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/FormRows.h"
#include "platform/values/FormatBR.h"
#include "sale_screens/BotoesDialogo.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString DuasCasas(Currency valor) { return FormatFloat(QStringLiteral("0.00"), valor); }
}  // namespace

TfrmPagamento::TfrmPagamento(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("frmPagamento"));
    setWindowTitle(QStringLiteral("Pagamento"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setMinimumWidth(320);
    SetKeyPreview(true);
    QFont grande = font();
    grande.setPointSize(14);

    auto *layout = new QVBoxLayout(this);
    TFormRows form(this, 1, layout);
    form.SemFolga();
    edtEntrada = form.Linha().Campo<TEditEx>("edtEntrada", "Entrada");
    edtValorPago = form.Linha().Campo<TEditNumericEx>("edtValorPago", "Valor Pago");
    edtValorPago->SetNumbersOnly(true);
    edtTroco = form.Linha().Campo<TEditEx>("edtTroco", "Troco");
    for (TEditEx *e : {edtEntrada, edtTroco}) {
        e->SetReadOnlyEx(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QWidget *e : {static_cast<QWidget *>(edtEntrada), static_cast<QWidget *>(edtValorPago), static_cast<QWidget *>(edtTroco)})
        e->setFont(grande);
    const TBotoesDialogo botoes = BotoesDialogo(this, QStringLiteral("Pagar"), layout);
    BtnOk = botoes.Ok;
    BtnCancel = botoes.Cancelar;

    // Every change of the text, a paste included, as every key released.
    connect(edtValorPago, &QLineEdit::textChanged, this, [this] {
        fValorPago = edtValorPago->Value();
        CalcularTroco();
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
}

bool TfrmPagamento::Pagar(Currency entrada)
{
    // Must be set before ShowModal, because showEvent reads it during that call.
    fEntrada = entrada;
    return ShowModal() == mrOk;
}

void TfrmPagamento::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // filling the boxes again would wipe the amount typed.
    if (event->spontaneous()) return;
    edtEntrada->setText(DuasCasas(fEntrada));
    // With the signal blocked, this fill does not run CalcularTroco. On a new dialog fTroco is
    // still zero, so an exact payment can be confirmed without typing.
    const QSignalBlocker quieto(edtValorPago);
    edtValorPago->setText(DuasCasas(fEntrada));
    edtTroco->setText(DuasCasas(Currency()));
    edtValorPago->setFocus();
    edtValorPago->selectAll();
}

void TfrmPagamento::CalcularTroco()
{
    // With 50 due, 60 paid gives 10 in blue and 40 gives -10 in red. At exactly 50 the colour
    // comes from the dialog's palette, since the box's own may still hold the last red or blue.
    fTroco = fValorPago - fEntrada;
    edtTroco->setText(DuasCasas(fTroco));
    QPalette p = edtTroco->palette();
    p.setColor(QPalette::Text, fTroco < Currency() ? QColor(Qt::red) : fTroco > Currency() ? QColor(Qt::blue) : palette().color(QPalette::Text));
    edtTroco->setPalette(p);
}

void TfrmPagamento::BtnOkClick()
{
    if (fTroco >= Currency()) {
        SetModalResult(mrOk);
        return;
    }
    // No modal result is set on this path, so the dialog stays open for another amount.
    MsgBox(QStringLiteral("O valor pago esta inferior a entrada"), windowTitle(), mbIconInformation, true);
}

bool TfrmPagamento::FormKeyDown(QKeyEvent *event)
{
    // Going through click() lets the keys follow the buttons' own path, and a disabled button
    // ignores them. Key_Enter is the one on the numeric keypad.
    switch (event->key()) {
    case Qt::Key_Escape:
        BtnCancel->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnOk->click();
        return true;
    default:
        return false;
    }
}
