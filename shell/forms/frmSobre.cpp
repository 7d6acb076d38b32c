/*
 * Builds the about box in the constructor and fills in its changing texts only when it is shown.
 * The program's own show event leads to FormShow, which reads the company from the session and the
 * version from the running executable. One button closes the box with mrOk, the other opens the
 * release notes over it.
 */
#include "shell/forms/frmSobre.h"

#include "foundation/Sessao.h"
#include "foundation/Versao.h"
#include "foundation/forms/EditEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/AppPaths.h"
#include "shell/forms/frmVersoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmSobre::TfrmSobre()
{
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    // CustomizeWindowHint drops the default title bar hints, so only the title asked for here
    // remains and the box is left through its button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont fonte(QStringLiteral("Tahoma"));
    // Set in pixels, so the text keeps its proportion to the fixed 420 by 220 size whatever the
    // font DPI.
    fonte.setPixelSize(13);
    setFont(fonte);
    setFixedSize(420, 220);

    lblProduto = new QLabel(QStringLiteral("Nuvora"), this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    QFont titulo = fonte;
    titulo.setPixelSize(28);
    titulo.setBold(true);
    lblProduto->setFont(titulo);
    lblProduto->setAlignment(Qt::AlignCenter);
    edtEmpresa = new TEditEx(this);
    edtEmpresa->setObjectName(QStringLiteral("edtEmpresa"));
    edtEmpresa->SetReadOnlyEx(true);
    lblVersao = new QLabel(this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    BitBtn1 = new QPushButton(QStringLiteral("Versões"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BtnOk = new QPushButton(QStringLiteral("Sair"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblProduto);
    layout->addWidget(new QLabel(QStringLiteral("Empresa:"), this));
    layout->addWidget(edtEmpresa);
    layout->addWidget(lblVersao);
    layout->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    layout->addLayout(botoes);
    SetDialogButtons(BtnOk, BtnOk);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSobre::BitBtn1Click);
    connect(BtnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TfrmSobre::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // they must not fill the fields again.
    if (!event->spontaneous()) FormShow();
}

void TfrmSobre::FormShow()
{
    edtEmpresa->setText(SessaoPrograma().Empresa.RazaoSocial);
    lblVersao->setText(QStringLiteral("Versão Atual: ") + GetVersaoArquivo(ExecutablePath()));
}

void TfrmSobre::BitBtn1Click()
{
    // Lives on the stack, so each click builds a new window, destroyed once ShowModal returns.
    TfrmVersoes versoes;
    versoes.ShowModal();
}
