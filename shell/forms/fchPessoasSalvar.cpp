// The customer register's "Salvar": the lists into the row, the validation in its order, and the
// record-form save.
#include "shell/forms/fchPessoas.h"

#include "foundation/ConfigInfoGeral.h"
#include "foundation/DM1.h"
#include "foundation/ItemCodigo.h"
#include "foundation/MsgBox.h"
#include "foundation/Validadores.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBCheckBoxEx.h"
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/DBMaskEditEx.h"
#include "foundation/forms/DBRadioGroupEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "platform/db/Query.h"
#include "shell/ConsultasPessoas.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <utility>

namespace {

// Trimmed, so the checks in Validar treat a field that holds only spaces as empty.
QString Texto(const TFDQuery &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).GetAsString().trimmed(); }

// The setting is named by a pointer to member, so one function serves the bool settings asked for
// in Validar.
bool Configuracao(bool TConfigInfoGeral::*chave) { return TConfigInfoGeral::Ler(DM1->FDConnection).*chave; }

// The code of the item as a number; nothing for a line without one ("- Nenhum") or no item.
std::optional<int> Codigo(const QString &item)
{
    bool ok = false;
    const int codigo = ExtrairCodigo(item).toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}
std::optional<int> Codigo(const TComboBoxEx2 *combo) { return Codigo(combo->currentText()); }

// No code becomes NULL in the row. Callers that want 0 instead pass value_or(0), as for
// idClassificacao, idRota and idPlanoVenda.
void GravarCodigo(TFDQuery &p, const char *campo, std::optional<int> codigo)
{
    TField &f = p.FieldByName(QLatin1String(campo));
    if (codigo) f.AsInteger = *codigo;
    else f.Clear();
}

}  // namespace

// The order matters: the focused editor and the lists must reach the row before Validar reads it.
// The remaining codes are written only after the checks pass, and the base class then saves the
// record.
void TfchPessoas::BtnOkClick()
{
    if (!Ativo(BtnOk) || !Editar()) return;
    BtnOk->setFocus(Qt::OtherFocusReason);  // the editor left writes its value into the row
    CopiarListas();
    if (!Validar()) return;
    TFDQuery &p = Pessoa();
    GravarCodigo(p, "idClassificacao", Codigo(cbClassificacao).value_or(0));
    const std::optional<int> contador = Codigo(edtContador->text());
    // A code of 7 is stored as 7, while 0, a negative code or no code at all gives NULL.
    GravarCodigo(p, "idContador", contador.value_or(0) > 0 ? contador : std::nullopt);
    GravarCodigo(p, "idFaixaPreco", Codigo(cbFaixaPreco));
    // Someone who is not an employee cannot remain a seller, whatever the row held before.
    if (Texto(p, "tpFuncionario") != QLatin1String("S")) p.FieldByName(QStringLiteral("tpVendedor")).AsString = QStringLiteral("N");
    p.FieldByName(QStringLiteral("status")).AsString = cbStatus->GetCode().toString();
    GravarCodigo(p, "idRota", Codigo(cbRota).value_or(0));
    fContinuarFicha = !fCadastroVenda;
    // Emptied before the save, so a customer left from an earlier one cannot be handed over if
    // this save fails.
    fCadastrado.reset();
    // RegistroGravado fills fCadastrado once the record is committed. If it is still empty
    // afterwards, the callback below is not called; otherwise it is emptied before the call, so
    // each saved customer is handed over once.
    TfchBase::BtnOkClick();
    // The order form takes the customer once the register is out of its way.
    if (const std::optional<TClienteCadastrado> cadastrado = std::exchange(fCadastrado, std::nullopt); cadastrado && fAoCadastrar)
        fAoCadastrar(*cadastrado);
}

// Only a committed person is handed over: the order form may not take one who does not exist.
void TfchPessoas::RegistroGravado()
{
    TFDQuery &p = Pessoa();
    fCadastrado = TClienteCadastrado{p.FieldByName(QStringLiteral("idPessoa")).AsInteger(),
                                     p.FieldByName(QStringLiteral("pDesconto")).AsCurrency()};
}

// Prepares the form for use from a sale: BtnOkClick then clears fContinuarFicha and passes the
// saved customer to aoCadastrar. A false fecharQuery leaves fFecharQuery as it was.
void TfchPessoas::AbrirParaVenda(TAoCadastrarCliente aoCadastrar, bool fecharQuery)
{
    fCadastroVenda = true;
    fAoCadastrar = std::move(aoCadastrar);
    if (fecharQuery) fFecharQuery = true;
}

// Copies the choices of lists that do not write to the row themselves.
void TfchPessoas::CopiarListas()
{
    TFDQuery &p = Pessoa();
    p.FieldByName(QStringLiteral("ufVeiculo")).AsString = cbUfVeiculo->currentText();
    TField &estadoCivil = p.FieldByName(QStringLiteral("estadoCivil"));
    // With nothing selected the index is -1, and the field becomes NULL.
    if (cbEstadoCivil->ItemIndex() >= 0) estadoCivil.AsString = cbEstadoCivil->GetCode().toString();
    else estadoCivil.Clear();
    // The position in the list is itself the value stored: index 5 gives 5, and no selection, -1,
    // gives 0.
    p.FieldByName(QStringLiteral("diaVencimento")).AsInteger = qMax(0, cbDiaVencimento->ItemIndex());
    GravarCodigo(p, "idPlanoVenda", Codigo(cbPlanoVenda).value_or(0));
}

// Shows the failure with the form's caption, moves the focus and stops the save.
bool TfchPessoas::Falha(const QString &mensagem, QWidget *foco, bool erro)
{
    MsgBox(mensagem, windowTitle(), erro ? mbIconError : mbIconInformation, true);
    TWinControlHelperEx::TrySetFocus(foco);
    return false;
}

// The checks stop at the first failure, so the operator sees one message at a time and their order
// decides which. The row is read and not the editors, apart from the group check boxes, so
// CopiarListas and the change of focus in BtnOkClick have to come first.
bool TfchPessoas::Validar()
{
    TFDQuery &p = Pessoa();
    const QString tipo = Texto(p, "tipo"), documento = Texto(p, "cpfCnpj");
    bool algumGrupo = false;
    for (const TDBCheckBoxEx *c : {dbcbCliente, dbcbFornecedor, dbcbTransportador, dbcbFuncionario, dbcbCredenciada, dbcbBeneficiario,
                                   dbcbFinanceira})
        algumGrupo = algumGrupo || c->isChecked();
    if (!algumGrupo) return Falha(QStringLiteral("Selecione um grupo de pessoas."), dbcbCliente, true);
    if (tipo.isEmpty()) return Falha(QStringLiteral("Selecione um tipo de pessoa."), dbrgTipo, true);
    // The code that btnPaisClick writes for a country other than 1058; such a person is not asked
    // for a valid CPF or CNPJ.
    const bool exterior = Texto(p, "codCidade") == QLatin1String("9999999");
    if (!exterior && !Configuracao(&TConfigInfoGeral::NaoExigirCpfCnpj) &&
        !(tipo == QLatin1String("J") ? ValidarCNPJ(documento) : ValidarCPF(documento)))
        return Falha(QStringLiteral("CPF/CNPJ inválido."), dbeCpfCnpj, true);
    // An empty document is left out of the search, so people without one do not count as repeats
    // of each other.
    if (Configuracao(&TConfigInfoGeral::BloquearCpfCnpjRepetido) && !documento.isEmpty() &&
        CpfCnpjRepetido(DM1->FDConnection, documento, IdPessoa()))
        return Falha(QStringLiteral("CPF/CNPJ já Cadastrado."), dbeCpfCnpj, true);
    if (tipo == QLatin1String("J") && !ValidarIE(Texto(p, "rgIe"), Texto(p, "uf")))
        return Falha(QStringLiteral("IE Inválido."), dbeRgIe, true);
    if (Texto(p, "razaoSocial").isEmpty()) return Falha(QStringLiteral("Informe a Razão Social."), dbeRazaoSocial, false);
    // Only with this setting is the address mandatory. The CEP is checked for country 1058 or no
    // country; the other address fields are required for any country.
    if (Configuracao(&TConfigInfoGeral::ObrigadoSPEDA)) {
        const QString pais = Texto(p, "codPais");
        if ((pais.isEmpty() || pais == QLatin1String("1058")) && !ValidarCEP(Texto(p, "cep")))
            return Falha(QStringLiteral("CEP inválido."), dbeCep, false);
        if (Texto(p, "codCidade").isEmpty()) return Falha(QStringLiteral("Selecione a Cidade."), btnCidade, false);
        if (Texto(p, "bairro").isEmpty()) return Falha(QStringLiteral("Informe o bairro."), dbeBairro, false);
        if (Texto(p, "logradouro").isEmpty()) return Falha(QStringLiteral("Informe o logradouro."), dbeLogradouro, false);
        const QString numero = Texto(p, "numero");
        if (numero.isEmpty()) return Falha(QStringLiteral("Informe o número."), dbeNumero, false);
        // Static, so the expression is built once. It asks for digits from start to end: "12"
        // passes, "12A" and "S/N" do not.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        if (!digitos.match(numero).hasMatch()) return Falha(QStringLiteral("O campo número NÃO deve conter letras."), dbeNumero, false);
    }
    const QString email = Texto(p, "email");
    if (!email.isEmpty() && !ValidarEmail(email, true)) return Falha(QStringLiteral("Email inválido."), dbeEmail, false);
    const QString suframa = Texto(p, "suframa");
    if (!suframa.isEmpty() && !ValidarSuframa(suframa)) {
        // The page is brought to the front before Falha moves the focus, since a field on a page
        // that is not shown cannot take it. If the tab is hidden, the current page stays.
        if (pgcPessoas->isTabVisible(pgcPessoas->indexOf(tsCliente))) pgcPessoas->setCurrentWidget(tsCliente);
        return Falha(QStringLiteral("Suframa inválido."), dbeSuframa, false);
    }
    return true;
}
