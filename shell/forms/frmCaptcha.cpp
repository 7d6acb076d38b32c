#include "shell/forms/frmCaptcha.h"

#include "foundation/forms/EditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "platform/dialogs/DialogService.h"
#include "shell/ServicoCaptcha.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCaptcha::TfrmCaptcha(QWidget *parent, TServicoCaptcha &servico, const QString &rotuloCaptcha, const QString &textoOk,
                         const QString &textoCancelar)
    : TForm(parent), fServico(servico)
{
    auto *layout = new QVBoxLayout(this);
    Campos = new QFormLayout;
    layout->addLayout(Campos);
    imgCaptcha = new QLabel(this);
    imgCaptcha->setObjectName(QStringLiteral("imgCaptcha"));
    imgCaptcha->setFixedSize(280, 80);
    imgCaptcha->setAlignment(Qt::AlignCenter);
    layout->addWidget(imgCaptcha, 0, Qt::AlignHCenter);
    lblAtualizarCaptcha = new QLabel(QStringLiteral("<a href=\"#\">Atualizar Captcha</a>"), this);
    lblAtualizarCaptcha->setObjectName(QStringLiteral("lblAtualizarCaptcha"));
    layout->addWidget(lblAtualizarCaptcha, 0, Qt::AlignRight);
    auto *captcha = new QFormLayout;
    edtCaptcha = new TEditEx(this);
    edtCaptcha->setObjectName(QStringLiteral("edtCaptcha"));
    edtCaptcha->SetUpperCase(false);
    captcha->addRow(rotuloCaptcha, edtCaptcha);
    layout->addLayout(captcha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    fOk = new QPushButton(textoOk, this);
    fCancelar = new QPushButton(textoCancelar, this);
    botoes->addWidget(fOk);
    botoes->addWidget(fCancelar);
    layout->addLayout(botoes);

    connect(lblAtualizarCaptcha, &QLabel::linkActivated, this, [this] { CarregarCaptcha(); });
    connect(edtCaptcha, &QLineEdit::returnPressed, fOk, &QPushButton::click);
    connect(fCancelar, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmCaptcha::CarregarCaptcha()
{
    QPixmap figura;
    if (figura.loadFromData(fServico.Captcha(), "PNG"))
        imgCaptcha->setPixmap(figura.scaled(imgCaptcha->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imgCaptcha->clear();
    edtCaptcha->clear();
    TWinControlHelperEx::TrySetFocus(edtCaptcha);
}
