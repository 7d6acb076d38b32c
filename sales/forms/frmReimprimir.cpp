#include "sales/forms/frmReimprimir.h"

#include "platform/dialogs/DialogService.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReimprimir::TfrmReimprimir()
{
    setObjectName(QStringLiteral("frmReimprimir"));
    setWindowTitle(QStringLiteral("Impressão TEF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumWidth(380);

    lMensagem = new QLabel(this);
    lMensagem->setObjectName(QStringLiteral("lMensagem"));
    lMensagem->setAlignment(Qt::AlignCenter);
    lMensagem->setWordWrap(true);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(12);
    lMensagem->setFont(fonte);
    btnSim = new QPushButton(QStringLiteral("Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(QStringLiteral("Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lMensagem, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    botoes->addStretch();
    layout->addLayout(botoes);

    SetKeyPreview(true);
    connect(btnSim, &QPushButton::clicked, this, [this] { SetModalResult(mrYes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { SetModalResult(mrNo); });
}

bool TfrmReimprimir::Perguntar(const QString &mensagem)
{
    lMensagem->setText(mensagem);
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
    if (auto *botao = qobject_cast<QPushButton *>(QApplication::focusWidget()); botao && botao->window() == this) {
        botao->click();
        return true;
    }
    return false;
}
