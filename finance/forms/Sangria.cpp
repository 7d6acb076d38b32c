/*
 * Runs the withdrawal dialog: it builds the form, fills its lists, proposes an amount, checks it
 * and posts it through TControleCaixa. Showing the dialog calls FormShow, which picks an operator
 * and a payment type and ends in cbTipoSangriaChange. That method keeps the balance in
 * vLimiteSangria, and Validar later measures the typed amount against it, so it must run after
 * each change of type. fFechamentoCaixa decides who owns the transaction and which fields can
 * change, so it has to be set before the dialog is shown.
 */
#include "finance/forms/Sangria.h"

#include "finance/ControleCaixa.h"
#include "finance/ListasSangria.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Helpers.h"
#include "foundation/ItemCodigo.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/db/Connection.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"

#include <QKeyEvent>
#include <QPushButton>
#include <optional>

TfrmSangria::TfrmSangria(TControleCaixa &caixa, qint32 CaixaOrigem) : fCaixa(caixa), fCaixaOrigem(CaixaOrigem)
{
    setObjectName(QStringLiteral("frmSangria"));
    setWindowTitle(QStringLiteral("Sangria"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetKeyPreview(true);

    TFormRows form(this);
    cbOperador = form.Linha().Campo<TComboBoxEx2>("cbOperador", "Operador");
    cbTipoSangria = form.Linha().Campo<TComboBoxEx2>("cbTipoSangria", "Forma da Sangria");
    edtValor = form.Linha().Campo<TEditNumericEx>("edtValor", "Valor da Sangria");
    edtValor->SetDisplayFormat(QStringLiteral("###,###0.00"));
    // The separator is passed explicitly, so the literal parses the same way under any regional
    // setting.
    edtValor->SetMaxValue(*Currency::parse(QStringLiteral("999999.99"), QLatin1Char('.')));
    BtnOk = form.Botao<QPushButton>("BtnOk", QStringLiteral("OK"));
    BtnOk->setToolTip(QStringLiteral("Salvar e Sair"));
    BtnCancel = form.Botao<QPushButton>("BtnCancel", QStringLiteral("Cancelar"));
    // In a Qt dialog an auto-default button can take Enter for itself. With that off, Enter is
    // left to FormKeyDown, which presses OK.
    for (QPushButton *b : {BtnOk, BtnCancel}) b->setAutoDefault(false);
    setFixedWidth(360);

    connect(cbTipoSangria, &TComboBoxEx2::OnChange, this, &TfrmSangria::cbTipoSangriaChange);
    connect(BtnOk, &QPushButton::clicked, this, &TfrmSangria::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmSangria::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Qt does not support exceptions leaving an event handler, so a failure while loading the
    // lists or the balance must end here as a message.
    try {
        FormShow();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}

void TfrmSangria::FormShow()
{
    TFDConnection &conexao = fCaixa.Conexao();
    cbOperador->SetItems(ListaOperadoresSangria(conexao));
    cbOperador->SetIndexByCode(Variant(SessaoPrograma().IdOperadorTexto()), 0);
    cbTipoSangria->SetItems(ListaTiposSangria(conexao));
    cbTipoSangria->setEnabled(!fFechamentoCaixa);
    if (fFechamentoCaixa) {
        cbTipoSangria->SetItemIndex(0);
        BtnOk->setFocus();
    } else {
        cbTipoSangria->SetItemIndex(cbTipoSangria->count() > 1 ? 1 : 0);
        edtValor->setFocus();
    }
    // Called directly so that the amount and its limit are loaded on opening, without relying on
    // the index change to signal it.
    cbTipoSangriaChange();
}

void TfrmSangria::cbTipoSangriaChange()
{
    const QString codigo = ExtrairCodigo(cbTipoSangria->currentText());
    vLimiteSangria = fCaixa.LimiteSangriaDespesa(codigo, fCaixaOrigem);
    edtValor->SetValue(vLimiteSangria);
    // With "- Todos" the whole balance of every type goes.
    edtValor->SetReadOnlyEx(codigo.isEmpty());
    // The proposed balance is selected, so typing a partial amount replaces it.
    if (!codigo.isEmpty()) edtValor->selectAll();
}

bool TfrmSangria::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: BtnOk->click(); return true;
    case Qt::Key_Escape: BtnCancel->click(); return true;
    default: return false;
    }
}

void TfrmSangria::Erro(const QString &mensagem, QWidget *foco, TMsgBoxFlags icone)
{
    // The message comes first: the focus is moved once the box has closed. A null foco leaves it
    // alone, for errors that no field here can correct.
    MsgBox(mensagem, windowTitle(), icone, true);
    if (foco) foco->setFocus();
}

// Reports just the first rule broken, so the order decides which message appears. The settings are
// read again on each attempt, so one corrected while the dialog is open counts at the next OK. The
// limit is inclusive: with a balance of 100, 100.00 passes and 100.01 is refused.
bool TfrmSangria::Validar(qint32 destino)
{
    TFDConnection &conexao = fCaixa.Conexao();
    const Currency valor = edtValor->Value();
    if (destino == 0) {
        Erro(QStringLiteral("Selecione o Caixa de Destino."), nullptr);
    } else if (TConfigInfoGeral::Ler(conexao).CodContasCaixaSangria.isEmpty()) {
        Erro(QStringLiteral("Selecione o Cod. de Conta do Caixa para Sangria."), nullptr);
    } else if (TConfigInfoGeral::Ler(conexao).CodContasCaixaSuprimento.isEmpty()) {
        Erro(QStringLiteral("Selecione o Cod. de Conta do Caixa para Suprimento."), nullptr);
    } else if (valor <= Currency()) {
        Erro(QStringLiteral("O valor da sangria deve ser maior que zero."), edtValor);
    } else if (valor > vLimiteSangria) {
        Erro(QStringLiteral("O valor da sangria não deve exceder ") + TCurrencyHelperEx::ToStr(vLimiteSangria) +
                 QStringLiteral("."),
             edtValor);
    } else if (cbTipoSangria->ItemIndex() < 0) {
        Erro(QStringLiteral("Selecione uma forma da sangria"), cbTipoSangria);
    } else if (destino == fCaixaOrigem) {
        Erro(QStringLiteral("O caixa para suprimento/sangria NÃO pode ser igual ao caixa padrão."), nullptr, mbIconWarning);
    } else {
        return true;
    }
    return false;
}

void TfrmSangria::BtnOkClick()
{
    TFDConnection &conexao = fCaixa.Conexao();
    try {
        // Free, the dialog owns its unit of work: it must not commit another caller's writes.
        if (!fFechamentoCaixa && conexao.InTransaction())
            throw Exception(QStringLiteral("Existe uma transação em aberto na conexão; conclua-a antes de continuar."));
        const qint32 destino = TConfigInfoGeral::Ler(conexao).IdCaixaSuprimentoSangria;
        if (!Validar(destino)) return;
        const QString item = cbTipoSangria->currentText();
        const QString codigo = ExtrairCodigo(item);
        const QString descricao = ExtrairDescricao(item, 0);
        const Currency valor = edtValor->Value();
        try {
            // Free, the dialog's own unit: whatever way it is left without the commit, everything
            // this dialog wrote goes. In closing mode the close's unit holds the count too and
            // its owner ends it.
            std::optional<TFDTransactionGuard> unidade;
            // In closing mode the optional stays empty, so nothing here commits or rolls back.
            if (!fFechamentoCaixa) unidade.emplace(conexao);
            // A false result leaves the dialog open with no modal result and, when free, without
            // the commit. An item from which no description can be extracted is posted with its
            // whole text.
            if (!fCaixa.LancaSuprimentoSangria(ssSangria, codigo, valor, fCaixaOrigem, destino,
                                               cbOperador->GetCode().toString().toInt(), cbOperador->GetText(),
                                               descricao.isEmpty() ? item : descricao))
                return;
            if (unidade) unidade->Commit();
        } catch (const Exception &) {
            // In closing mode the dialog gives up and the close rolls the whole unit back.
            if (fFechamentoCaixa) SetModalResult(mrCancel);
            // Rethrown for the outer handler to show. By then unidade has been destroyed, so a
            // free withdrawal is already rolled back while the message waits for an answer.
            throw;
        }
        SetModalResult(codigo.isEmpty() || valor == ValorTotal ? mrYesToAll : mrOk);
    } catch (const Exception &e) {
        MsgBox(QStringLiteral("TfrmSangria.BtnOkClick\r") + MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}
