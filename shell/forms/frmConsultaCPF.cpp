#include "shell/forms/frmConsultaCPF.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/CursorEspera.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "shell/ServicoCaptcha.h"
#include "shell/forms/frmConsultaCnpj.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmConsultaCPF::TfrmConsultaCPF(QWidget *parent, TServicoCaptcha &servico) : TForm(parent), fServico(servico)
{
    setObjectName(QStringLiteral("frmConsultaCPF"));
    setWindowTitle(QStringLiteral("Consulta CPF"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtDataNascimento = new TDateEditEx(this);
    edtDataNascimento->setObjectName(QStringLiteral("edtDataNascimento"));
    // The editor's lowest date stands for "no date typed yet".
    edtDataNascimento->setSpecialValueText(QStringLiteral(" "));
    campos->addRow(QStringLiteral("Data de Nascimento:"), edtDataNascimento);
    layout->addLayout(campos);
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
    captcha->addRow(QStringLiteral("Insira o Captcha:"), edtCaptcha);
    layout->addLayout(captcha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnConsultar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    connect(lblAtualizarCaptcha, &QLabel::linkActivated, this, &TfrmConsultaCPF::CarregarCaptcha);
    connect(edtCaptcha, &QLineEdit::returnPressed, btnConsultar, &QPushButton::click);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmConsultaCPF::btnConsultarClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

std::optional<TDadosCPF> TfrmConsultaCPF::Executar(QWidget *parent, TServicoCaptcha &servico, const QString &cpf)
{
    TfrmConsultaCPF dialogo(parent, servico);
    dialogo.fCpf = cpf;
    if (dialogo.ShowModal() != mrOk) return std::nullopt;
    return dialogo.fDados;
}

QDate TfrmConsultaCPF::DataNascimento() const
{
    const QDate d = edtDataNascimento->date();
    return d == edtDataNascimento->minimumDate() ? QDate() : d;
}

void TfrmConsultaCPF::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    CarregarCaptcha();
    edtDataNascimento->SetDate(edtDataNascimento->minimumDate());
    TWinControlHelperEx::TrySetFocus(edtDataNascimento);
}

void TfrmConsultaCPF::CarregarCaptcha()
{
    MostrarCaptcha(imgCaptcha, fServico.Captcha());
    edtCaptcha->clear();
    TWinControlHelperEx::TrySetFocus(edtCaptcha);
}

void TfrmConsultaCPF::btnConsultarClick()
{
    if (DataNascimento().isNull()) {
        MsgBox(QStringLiteral("É necessario digitar a data de nascimento para fazer a consulta."), windowTitle(), 64, true);
        TWinControlHelperEx::TrySetFocus(edtDataNascimento);
        return;
    }
    if (edtCaptcha->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("É necessario digitar o Captcha para fazer a consulta."), windowTitle(), 64, true);
        TWinControlHelperEx::TrySetFocus(edtCaptcha);
        return;
    }
    TReturnCustom<TDadosCPF> r;
    {
        TCursorEspera espera;
        r = fServico.ConsultarCPF(fCpf, DataNascimento().toString(QStringLiteral("dd/MM/yyyy")), edtCaptcha->text().trimmed());
    }
    if (!r.HasError) {
        fDados = r.Value;
        SetModalResult(mrOk);
    } else {
        MsgBox(r.Mensage, windowTitle(), 16, true);
    }
    CarregarCaptcha();
}
