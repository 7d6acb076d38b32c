/*
 * Asks a yes/no question in a small modal window and returns the answer as a bool. The buttons set
 * the modal result that Perguntar compares, and the key handler turns Enter into a click on the
 * focused button.
 */
#include "sales/forms/frmReimprimir.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/FormRows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TfrmReimprimir::TfrmReimprimir()
{
    setObjectName(QStringLiteral("frmReimprimir"));
    setWindowTitle(QStringLiteral("Impressão TEF"));
    // With only the title hint added, the window has no close button, which steers the user to the
    // two answers.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumWidth(380);

    TFormRows form(this);
    lMensagem = form.Linha().Controle<QLabel>("lMensagem");
    form.Estica(lMensagem);
    lMensagem->setAlignment(Qt::AlignCenter);
    lMensagem->setWordWrap(true);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(12);
    lMensagem->setFont(fonte);
    btnSim = form.Botao<QPushButton>("btnSim", QStringLiteral("Sim"));
    btnNao = form.Botao<QPushButton>("btnNao", QStringLiteral("Não"));
    // The answers stand in the middle, as a question's do.
    form.Botoes()->addStretch(1);

    SetKeyPreview(true);
    connect(btnSim, &QPushButton::clicked, this, [this] { SetModalResult(mrYes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { SetModalResult(mrNo); });
}

bool TfrmReimprimir::Perguntar(const QString &mensagem)
{
    lMensagem->setText(mensagem);
    // Any result other than mrYes counts as No.
    return ShowModal() == mrYes;
}

void TfrmReimprimir::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    btnSim->setFocus();
}

bool TfrmReimprimir::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // The window check keeps Enter from clicking a button that belongs to another window.
    if (auto *botao = qobject_cast<QPushButton *>(QApplication::focusWidget()); botao && botao->window() == this) {
        botao->click();
        return true;
    }
    // Lets the key take its normal course.
    return false;
}
