#include "shell/forms/frmConsultaCnpj.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/CursorEspera.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "shell/ServicoCaptcha.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The revenue's answers pad their texts with runs of blanks.
QString SemEspacosDuplos(const QString &texto)
{
    static const QRegularExpression espacos(QStringLiteral(" {2,}"));
    return QString(texto).replace(espacos, QStringLiteral(" ")).trimmed();
}

}  // namespace

bool MostrarCaptcha(QLabel *imagem, const QByteArray &png)
{
    QPixmap figura;
    const bool ok = figura.loadFromData(png, "PNG");
    imagem->setPixmap(ok ? figura.scaled(imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : QPixmap());
    return ok;
}

TfrmConsultaCnpj::TfrmConsultaCnpj(QWidget *parent, TServicoCaptcha &servico) : TForm(parent), fServico(servico)
{
    setObjectName(QStringLiteral("frmConsultaCnpj"));
    setWindowTitle(QStringLiteral("Consulta de CNPJ"));
    auto *layout = new QVBoxLayout(this);
    imgCaptcha = new QLabel(this);
    imgCaptcha->setObjectName(QStringLiteral("imgCaptcha"));
    imgCaptcha->setFixedSize(280, 80);
    imgCaptcha->setAlignment(Qt::AlignCenter);
    layout->addWidget(imgCaptcha, 0, Qt::AlignHCenter);
    lblAtualizarCaptcha = new QLabel(QStringLiteral("<a href=\"#\">Atualizar Captcha</a>"), this);
    lblAtualizarCaptcha->setObjectName(QStringLiteral("lblAtualizarCaptcha"));
    layout->addWidget(lblAtualizarCaptcha, 0, Qt::AlignRight);
    auto *rotulo = new QLabel(QStringLiteral("Digite o Captcha"), this);
    layout->addWidget(rotulo);
    edtCaptcha = new TEditEx(this);
    edtCaptcha->setObjectName(QStringLiteral("edtCaptcha"));
    edtCaptcha->SetUpperCase(false);
    rotulo->setBuddy(edtCaptcha);
    layout->addWidget(edtCaptcha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);

    connect(Timer1, &QTimer::timeout, this, &TfrmConsultaCnpj::CarregarCaptcha);
    connect(lblAtualizarCaptcha, &QLabel::linkActivated, this, &TfrmConsultaCnpj::CarregarCaptcha);
    connect(edtCaptcha, &QLineEdit::returnPressed, btnSalvar, &QPushButton::click);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConsultaCnpj::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

std::optional<TDadosCnpj> TfrmConsultaCnpj::Executar(QWidget *parent, TServicoCaptcha &servico, const QString &cnpj)
{
    TfrmConsultaCnpj dialogo(parent, servico);
    dialogo.fCnpj = cnpj;
    if (dialogo.ShowModal() != mrOk) return std::nullopt;
    return dialogo.fDados;
}

void TfrmConsultaCnpj::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    Timer1->start();
}

void TfrmConsultaCnpj::CarregarCaptcha()
{
    Timer1->stop();
    MostrarCaptcha(imgCaptcha, fServico.Captcha());
    edtCaptcha->clear();
    TWinControlHelperEx::TrySetFocus(edtCaptcha);
}

void TfrmConsultaCnpj::btnSalvarClick()
{
    const QString captcha = edtCaptcha->text().trimmed();
    if (captcha.isEmpty()) return;
    TReturnCustom<TDadosCnpj> r;
    {
        TCursorEspera espera;
        r = fServico.ConsultarCNPJ(fCnpj, captcha);
    }
    if (r.HasError) {
        MsgBox(QStringLiteral("É necessário digitar o captcha."), windowTitle(), 64, true);
        TWinControlHelperEx::TrySetFocus(edtCaptcha);
        return;
    }
    const TDadosCnpj &v = r.Value;
    fDados = TDadosCnpj();
    fDados.Situacao = SemEspacosDuplos(v.Situacao);
    fDados.Tipo = SemEspacosDuplos(v.Tipo);
    fDados.Porte = SemEspacosDuplos(v.Porte);
    fDados.Abertura = v.Abertura;
    fDados.RazaoSocial = SemEspacosDuplos(v.RazaoSocial);
    fDados.NomeFantasia = SemEspacosDuplos(v.NomeFantasia);
    fDados.Logradouro = SemEspacosDuplos(v.Logradouro);
    fDados.Numero = SemEspacosDuplos(v.Numero);
    fDados.Complemento = SemEspacosDuplos(v.Complemento);
    fDados.Bairro = SemEspacosDuplos(v.Bairro);
    fDados.Municipio = SemEspacosDuplos(v.Municipio);
    fDados.Uf = SemEspacosDuplos(v.Uf);
    fDados.Cep = SemEspacosDuplos(v.Cep);
    fDados.Email = SemEspacosDuplos(v.Email);
    fDados.Telefone = SemEspacosDuplos(v.Telefone);
    SetModalResult(mrOk);
}
