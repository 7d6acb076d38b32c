// The customer register's look-ups: the CNPJ, CPF and postal-code fills and the lists of
// cities, countries, accountants and sellers.
#include "shell/forms/fchPessoas.h"

#include "foundation/ConfigInfoGeral.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/TextUtils.h"
#include "foundation/Validadores.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/DBMaskEditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Query.h"
#include "shell/ConsultaCEP.h"
#include "shell/ConsultaCNPJ.h"
#include "shell/ConsultaCPF.h"
#include "shell/ConsultasPessoas.h"
#include "shell/forms/frmConsultaCPF.h"
#include "shell/forms/frmConsultaCnpj.h"

#include <QDate>
#include <QTimer>

namespace {

QString Texto(const TDataSet &q, const char *campo) { return q.FieldByName(QString::fromUtf8(campo)).GetAsString(); }

void Gravar(TFDQuery &q, const char *campo, const QString &valor) { q.FieldByName(QLatin1String(campo)).AsString = valor; }

}  // namespace

void TfchPessoas::CpfCnpjExit()
{
    TFDQuery &p = Pessoa();
    if (!p.Active()) return;
    const QString documento = Texto(p, "cpfCnpj");
    const bool semNome = Texto(p, "razaoSocial").trimmed().isEmpty();
    const QString tipo = Texto(p, "tipo");
    if (tipo == QLatin1String("J") && semNome && ValidarCNPJ(documento)) TimerCnpj->start();
    if (TConfigInfoGeral::Ler(DM1->FDConnection).UsarBuscaCpf &&
        tipo == QLatin1String("F") && semNome && ValidarCPF(documento))
        PreencherCpf();
}

void TfchPessoas::btnAtualizarDadosClick()
{
    TFDQuery &p = Pessoa();
    if (Texto(p, "tipo") != QLatin1String("J")) {
        MsgBox(QStringLiteral("Recurso disponível apenas para Pessoas juridicas"), windowTitle(), mbIconInformation, true);
        return;
    }
    if (!ValidarCNPJ(Texto(p, "cpfCnpj"))) {
        MsgBox(QStringLiteral("CNPJ inválido."), windowTitle(), mbIconError, true);
        TWinControlHelperEx::TrySetFocus(dbeCpfCnpj);
        return;
    }
    const QString nome = Texto(p, "razaoSocial").trimmed();
    if (!nome.isEmpty() &&
        MsgBox(QStringLiteral("Deseja atualizar os dados cadastrais de ") + nome + QStringLiteral("?"), windowTitle(), mbYesNo | mbIconQuestion, true) == mrNo)
        return;
    PreencherCnpj();
}

void TfchPessoas::PreencherCnpj()
{
    TFDQuery &p = Pessoa();
    if (!p.Active()) return;
    auto r = TRetornoConsultaCnpj::Falha(QString());
    bool tempoEsgotado = false;
    {
        TCursorEspera espera;
        TConsultaCNPJ consulta(DM1->FDConnection);
        consulta.SetConsultaWeb(ConsultaWeb.get());
        if (TServicoCaptcha *servico = ServicoCaptcha)
            consulta.ConsultaCaptcha = [this, servico](const QString &cnpj) { return TfrmConsultaCnpj::Executar(this, *servico, cnpj); };
        consulta.SetCNPJ(Texto(p, "cpfCnpj"));
        consulta.GetDados(r);
        tempoEsgotado = consulta.TempoEsgotado();
    }
    if (r.HasError) {
        MsgBox(tempoEsgotado ? QStringLiteral("Não foi possível realizar a consulta do CNPJ") : r.Mensage, windowTitle(), mbIconError, true);
        TWinControlHelperEx::TrySetFocus(dbeRgIe);
        return;
    }
    Editar();
    const TDadosCnpj &d = r.Value;
    Gravar(p, "razaoSocial", d.RazaoSocial);
    Gravar(p, "nomeFantasia", d.NomeFantasia);
    Gravar(p, "tel", SomenteNumeros(d.Telefone));
    Gravar(p, "cep", SomenteNumeros(d.Cep));
    Gravar(p, "codPais", d.CodPais);
    Gravar(p, "pais", d.Pais);
    Gravar(p, "uf", d.Uf);
    Gravar(p, "codCidade", d.CodCidade);
    Gravar(p, "cidade", d.Municipio);
    Gravar(p, "bairro", d.Bairro);
    Gravar(p, "logradouro", d.Logradouro);
    Gravar(p, "numero", d.Numero);
    Gravar(p, "complemento", d.Complemento);
    Gravar(p, "email", d.Email);
}

void TfchPessoas::PreencherCpf()
{
    TFDQuery &p = Pessoa();
    auto r = TRetornoConsultaCpf::Falha(QString());
    {
        TCursorEspera espera;
        TConsultaCPF consulta;
        if (TServicoCaptcha *servico = ServicoCaptcha)
            consulta.ConsultaCaptcha = [this, servico](const QString &cpf) { return TfrmConsultaCPF::Executar(this, *servico, cpf); };
        consulta.SetCPF(Texto(p, "cpfCnpj"));
        consulta.GetDados(r);
    }
    if (r.HasError) {
        MsgBox(r.Mensage, windowTitle(), mbIconError, true);
        TWinControlHelperEx::TrySetFocus(dbeRgIe);
        return;
    }
    Editar();
    const QString nome = r.Value.RazaoSocial.trimmed().left(100);
    Gravar(p, "razaoSocial", nome);
    Gravar(p, "nomeFantasia", nome);
    const QDate nascimento = QDate::fromString(r.Value.DataNasc.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (nascimento.isValid()) p.FieldByName(QStringLiteral("dtNascimento")).AsDateTime = TDateTime::fromDate(nascimento);
}

void TfchPessoas::CepExit()
{
    if (Pessoa().Active() && !Texto(Pessoa(), "cep").trimmed().isEmpty()) BuscarCep(true);
}

void TfchPessoas::btnAtualizarEnderecoClick()
{
    if (SomenteNumeros(dbeCep->text()).isEmpty()) {
        MsgBox(QStringLiteral("Por favor, insira um CEP para continuar."), windowTitle(), mbIconInformation, true);
        return;
    }
    BuscarCep(false);
}

void TfchPessoas::BuscarCep(bool IgnorarErros)
{
    TFDQuery &p = Pessoa();
    const QString cep = SomenteNumeros(dbeCep->text());
    auto r = TRetornoConsultaCep::Falha(QString());
    {
        TCursorEspera espera;
        r = ConsultaCEP->Buscar(cep);
    }
    if (r.HasError) {
        if (!IgnorarErros) MsgBox(r.Mensage, windowTitle(), mbIconError, true);
        return;
    }
    bool copiado = false;
    for (const TEnderecoCEP &e : r.Value) {
        if (e.Ibge.isEmpty()) continue;
        Editar();
        Gravar(p, "codPais", QStringLiteral("1058"));
        Gravar(p, "pais", QStringLiteral("Brasil"));
        // The IBGE code comes from outside: it is taken only when the cities table holds it, else
        // the city is left to its list.
        if (CidadeCadastrada(DM1->FDConnection, e.Ibge)) {
            Gravar(p, "codCidade", e.Ibge);
            Gravar(p, "cidade", e.Cidade);
            Gravar(p, "uf", e.Uf);
        }
        Gravar(p, "logradouro", e.Logradouro);
        Gravar(p, "bairro", e.Bairro);
        copiado = true;
    }
    if (copiado) QTimer::singleShot(0, this, [this] { TWinControlHelperEx::TrySetFocus(dbeNumero); });
}

void TfchPessoas::btnCidadeClick()
{
    TlstAuxiliar lista(this, &DM1->FDConnectionAux(), true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de Cidades"));
    lista.SetModelo(SqlListaCidades());
    lista.SetCampoNome(QStringLiteral("uf"));
    lista.SetCampoNome(QStringLiteral("cidade"));
    lista.Open();
    const TDataSet *cidade = lista.Escolher();
    if (!cidade) return;
    Editar();
    TFDQuery &p = Pessoa();
    Gravar(p, "codCidade", Texto(*cidade, "Cod. Cidade"));
    Gravar(p, "uf", Texto(*cidade, "UF"));
    Gravar(p, "cidade", Texto(*cidade, "Cidade"));
}

void TfchPessoas::btnPaisClick()
{
    TlstAuxiliar lista(this, &DM1->FDConnectionAux(), true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de Paises"));
    lista.SetModelo(SqlListaPaises());
    lista.SetCampoID(QStringLiteral("codPais"));
    lista.SetCampoNome(QStringLiteral("pais"));
    lista.Open();
    const TDataSet *pais = lista.Escolher();
    if (!pais) return;
    Editar();
    TFDQuery &p = Pessoa();
    const QString codigo = Texto(*pais, "Cod. País");
    Gravar(p, "codPais", codigo);
    Gravar(p, "pais", Texto(*pais, "País"));
    if (codigo != QLatin1String("1058")) {
        Gravar(p, "codCidade", QStringLiteral("9999999"));
        Gravar(p, "uf", QStringLiteral("EX"));
        Gravar(p, "cidade", QStringLiteral("EXTERIOR"));
    }
}

void TfchPessoas::edtContadorButtonClick()
{
    EscolherPessoa(edtContador, QStringLiteral("Lista auxiliar de Contador"), QStringLiteral("tpCredenciada = \"S\""),
                   QStringLiteral("Nenhum"));
}

void TfchPessoas::edtVendedorButtonClick()
{
    EscolherPessoa(edtVendedor, QStringLiteral("Lista auxiliar de Vendedores"),
                   QStringLiteral("status = \"A\" AND tpVendedor = \"S\""), QStringLiteral("SEM VENDEDOR"));
}

void TfchPessoas::EscolherPessoa(TButtonEditEx *editor, const QString &titulo, const QString &condicao, const QString &nenhum)
{
    TlstAuxiliar lista(this, &DM1->FDConnectionAux(), true);
    lista.setWindowTitle(titulo);
    lista.SetModelo(SqlListaPessoas(condicao, nenhum));
    lista.SetCampoID(QStringLiteral("idPessoa"));
    lista.SetCampoNome(QStringLiteral("razaoSocial"));
    lista.Open();
    const TDataSet *pessoa = lista.Escolher();
    if (!pessoa) return;
    editor->setText(QStringLiteral("[") + Texto(*pessoa, "ID") + QStringLiteral("] ") + Texto(*pessoa, "Nome"));
}
