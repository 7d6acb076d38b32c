/*
 * Runs a CPF query with a birth date and a captcha typed by the operator. Executar keeps the
 * dialog on its stack, stores the CPF before showing it and returns fDados after mrOk, so fDados
 * has to be filled before the modal result is set. Showing the window loads the first captcha and
 * blanks the date; the handler of the button then checks both inputs and queries the service.
 */
#include "shell/forms/frmConsultaCPF.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "platform/ui/FormRows.h"
#include "shell/ServicoCaptcha.h"

#include <QPushButton>

TfrmConsultaCPF::TfrmConsultaCPF(QWidget *parent, TServicoCaptcha &servico)
    : TfrmCaptcha(parent, servico, QStringLiteral("Insira o Captcha:"), QStringLiteral("Consultar"), QStringLiteral("Cancelar"))
{
    setObjectName(QStringLiteral("frmConsultaCPF"));
    setWindowTitle(QStringLiteral("Consulta CPF"));
    edtDataNascimento = Campos->Linha().Campo<TDateEditEx>("edtDataNascimento", QStringLiteral("Data de Nascimento:"));
    // The editor's lowest date stands for "no date typed yet".
    edtDataNascimento->setSpecialValueText(QStringLiteral(" "));
    btnConsultar = fOk;
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnCancelar = fCancelar;
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmConsultaCPF::btnConsultarClick);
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
    TfrmCaptcha::showEvent(event);
    CarregarCaptcha();
    // Going back to the lowest date is what makes DataNascimento() answer null until a date is
    // typed.
    edtDataNascimento->SetDate(edtDataNascimento->minimumDate());
    TWinControlHelperEx::TrySetFocus(edtDataNascimento);
}

void TfrmConsultaCPF::btnConsultarClick()
{
    if (DataNascimento().isNull()) {
        MsgBox(QStringLiteral("É necessario digitar a data de nascimento para fazer a consulta."), windowTitle(), mbIconInformation, true);
        TWinControlHelperEx::TrySetFocus(edtDataNascimento);
        return;
    }
    if (edtCaptcha->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("É necessario digitar o Captcha para fazer a consulta."), windowTitle(), mbIconInformation, true);
        TWinControlHelperEx::TrySetFocus(edtCaptcha);
        return;
    }
    // Declared outside the block as an empty failure, so that the result outlives the wait cursor,
    // which is gone before a message box opens.
    auto r = TReturnCustom<TDadosCPF>::Falha(QString());
    {
        TCursorEspera espera;
        // The service takes the date as text, day first: 5 March 1980 goes as "05/03/1980".
        r = fServico.ConsultarCPF(fCpf, DataNascimento().toString(QStringLiteral("dd/MM/yyyy")), edtCaptcha->text().trimmed());
    }
    if (!r.HasError) {
        fDados = r.Value;
        SetModalResult(mrOk);
    } else {
        MsgBox(r.Mensage, windowTitle(), mbIconError, true);
    }
    CarregarCaptcha();
}
