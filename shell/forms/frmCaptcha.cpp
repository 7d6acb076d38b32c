/*
 * Builds the panel that the derived captcha dialogs share and refreshes its picture. The
 * constructor only lays out and connects the controls; the first picture appears when
 * CarregarCaptcha is called. The service is kept by reference, so it must outlive the dialog.
 */
#include "shell/forms/frmCaptcha.h"

#include "foundation/forms/EditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/FormRows.h"
#include "shell/ServicoCaptcha.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCaptcha::TfrmCaptcha(QWidget *parent, TServicoCaptcha &servico, const QString &rotuloCaptcha, const QString &textoOk,
                         const QString &textoCancelar)
    : TForm(parent), fServico(servico)
{
    auto *pagina = new QVBoxLayout(this);
    // Placed in the page before the captcha rows, so rows a derived dialog adds later still come
    // above the picture.
    Campos = std::make_unique<TFormRows>(this, 1, pagina);
    TFormRows captcha(this, 1, pagina);
    imgCaptcha = captcha.Linha().Controle<QLabel>("imgCaptcha");
    imgCaptcha->setFixedSize(280, 80);
    imgCaptcha->setAlignment(Qt::AlignCenter);
    lblAtualizarCaptcha = captcha.Linha().Controle<QLabel>("lblAtualizarCaptcha", QStringLiteral("<a href=\"#\">Atualizar Captcha</a>"));
    captcha.Grade()->setAlignment(lblAtualizarCaptcha, Qt::AlignRight);
    edtCaptcha = captcha.Linha().Campo<TEditEx>("edtCaptcha", rotuloCaptcha);
    edtCaptcha->SetUpperCase(false);
    // The dialogs name their buttons.
    fOk = captcha.Botao<QPushButton>("", textoOk);
    fCancelar = captcha.Botao<QPushButton>("", textoCancelar);

    connect(lblAtualizarCaptcha, &QLabel::linkActivated, this, [this] { CarregarCaptcha(); });
    // Enter goes through the button, so it does nothing while fOk is disabled.
    connect(edtCaptcha, &QLineEdit::returnPressed, fOk, &QPushButton::click);
    connect(fCancelar, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Defined here because unique_ptr needs the complete TFormRows, which the header only declares.
TfrmCaptcha::~TfrmCaptcha() = default;

void TfrmCaptcha::CarregarCaptcha()
{
    QPixmap figura;
    // Data that is no readable PNG blanks the label, so an outdated captcha never stays on show.
    if (figura.loadFromData(fServico.Captcha(), "PNG"))
        imgCaptcha->setPixmap(figura.scaled(imgCaptcha->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imgCaptcha->clear();
    edtCaptcha->clear();
    TWinControlHelperEx::TrySetFocus(edtCaptcha);
}
