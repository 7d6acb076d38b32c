/*
 * Runs a CNPJ query with the captcha typed and hands back the company's data with their blanks
 * tidied. Executar stores the CNPJ before the dialog is shown and returns fDados after mrOk.
 * Showing the window starts a short timer that loads the captcha; the button's handler then
 * queries the service, fills fDados and closes.
 */
#include "shell/forms/frmConsultaCnpj.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "shell/ServicoCaptcha.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The revenue's answers pad their texts with runs of blanks.
QString SemEspacosDuplos(const QString &texto)
{
    // Built once and kept for later calls. Runs of two or more blanks become one and the ends are
    // cut: "RUA  DAS   FLORES " gives "RUA DAS FLORES".
    static const QRegularExpression espacos(QStringLiteral(" {2,}"));
    return QString(texto).replace(espacos, QStringLiteral(" ")).trimmed();
}

}  // namespace

TfrmConsultaCnpj::TfrmConsultaCnpj(QWidget *parent, TServicoCaptcha &servico)
    : TfrmCaptcha(parent, servico, QStringLiteral("Digite o Captcha"), QStringLiteral("Salvar"), QStringLiteral("Sair"))
{
    setObjectName(QStringLiteral("frmConsultaCnpj"));
    setWindowTitle(QStringLiteral("Consulta de CNPJ"));
    btnSalvar = fOk;
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = fCancelar;
    btnSair->setObjectName(QStringLiteral("btnSair"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One shot per showing: the load runs once, 100 ms later, when the event loop is free again.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TfrmConsultaCnpj::CarregarCaptcha);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConsultaCnpj::btnSalvarClick);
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
    TfrmCaptcha::showEvent(event);
    Timer1->start();
}

void TfrmConsultaCnpj::CarregarCaptcha()
{
    // A load asked for before the timer fires takes the place of the pending one; without the stop
    // the captcha would be loaded twice.
    Timer1->stop();
    TfrmCaptcha::CarregarCaptcha();
}

void TfrmConsultaCnpj::btnSalvarClick()
{
    const QString captcha = edtCaptcha->text().trimmed();
    // An empty captcha sends nothing and leaves the dialog as it is.
    if (captcha.isEmpty()) return;
    auto r = TReturnCustom<TDadosCnpj>::Falha(QString());
    {
        TCursorEspera espera;
        r = fServico.ConsultarCNPJ(fCnpj, captcha);
    }
    if (r.HasError) {
        MsgBox(QStringLiteral("É necessário digitar o captcha."), windowTitle(), mbIconInformation, true);
        TWinControlHelperEx::TrySetFocus(edtCaptcha);
        return;
    }
    // Read only past the error test above. Abertura is carried over as received, while the texts
    // go through SemEspacosDuplos.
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
