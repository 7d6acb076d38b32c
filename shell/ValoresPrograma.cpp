/*
 * Holds the program-wide start-up values and fills the session's company and multi-stock flag from
 * two queries the caller supplies. Both loaders follow the same path: a guard that closes the
 * query, a fresh open, the reading, and last the write into the session. A reading that throws
 * therefore leaves the session's earlier value in place.
 */
#include "shell/ValoresPrograma.h"

#include "foundation/Sessao.h"
#include "foundation/TextUtils.h"
#include "platform/db/Query.h"

TEstagio gEstagio = esBeta;
bool gAguardandoAbertura = false;

namespace {

// Closes the query however the reading ends.
class TFechar {
public:
    explicit TFechar(TFDQuery &q) : fQuery(q) {}
    // Runs on a normal return and when an exception unwinds the loader, so callers never have to
    // close the query themselves.
    ~TFechar() { fQuery.Close(); }
    TFechar(const TFechar &) = delete;
    TFechar &operator=(const TFechar &) = delete;

private:
    TFDQuery &fQuery;
};

}  // namespace

void CarregarEmpresa(TFDQuery &zqEmpresa)
{
    // Declared before Open, so that a failure while opening closes the query too.
    TFechar fechar(zqEmpresa);
    // A query left open by an earlier use is closed first, so that Open runs the select again.
    zqEmpresa.Close();
    zqEmpresa.Open();
    zqEmpresa.First();  // no company row leaves every value empty
    // Both readers return values, not references into the row, so what is stored in the record
    // outlives the closing of the query.
    const auto t = [&zqEmpresa](const char *coluna) { return zqEmpresa.FieldByName(QString::fromLatin1(coluna)).GetAsString(); };
    const auto i = [&zqEmpresa](const char *coluna) { return zqEmpresa.FieldByName(QString::fromLatin1(coluna)).GetAsInteger(); };
    // Filled apart from the session and assigned whole at the end: an error halfway through the
    // columns cannot leave a mix of old and new company data.
    TEmpresa e;
    e.RazaoSocial = t("razaoSocial");
    e.NomeFantasia = t("nomeFantasia");
    e.CNPJ = RemoverMascara(t("cnpj"), false);
    e.CPF = t("cpf");
    e.IE = t("ie");
    e.IM = t("im");
    e.CNAE = t("cnae");
    e.Suframa = t("suframa");
    e.Perfil = t("perfil");
    e.TpAtividade = t("tpAtividade");
    e.CodCidade = t("codCidade");
    e.UF = t("uf");
    e.Cidade = t("cidade");
    e.Bairro = t("bairro");
    e.Logradouro = t("logradouro");
    e.Numero = t("numero");
    e.Complemento = t("complemento");
    e.CEP = t("cep");
    e.Tel = t("tel");
    e.Email = t("email");
    e.HomePage = t("homePage");
    e.Aguardando = t("aguardando");
    e.Enviar = t("enviar");
    e.Enviadas = t("enviadas");
    e.Retorno = t("retorno");
    e.Recusadas = t("recusadas");
    e.PastaISS = t("pastaISS");
    e.CnaeSecundarios = t("cnaeSecundarios");
    // The nested record comes from the same row, out of the columns that start with "contador".
    e.Contador.Nome = t("contadorNome");
    e.Contador.CPF = t("contadorCpf");
    e.Contador.CRC = t("contadorCrc");
    e.Contador.CNPJ = t("contadorCnpj");
    e.Contador.CodCidade = t("contadorCodCidade");
    e.Contador.UF = t("contadoruf");
    e.Contador.Cidade = t("contadorcidade");
    e.Contador.Bairro = t("contadorBairro");
    e.Contador.Logradouro = t("contadorLogradouro");
    e.Contador.Numero = t("contadorNumero");
    e.Contador.Complemento = t("contadorComplemento");
    e.Contador.CEP = t("contadorCep");
    e.Contador.Tel = t("contadorTel");
    e.Contador.Fax = t("contadorFax");
    e.Contador.EMail = t("contadorEMail");
    e.IdToken = t("idToken");
    e.CSC = t("csc");
    e.DiaPagamentoICMS = i("diaPagamentoICMS");
    e.CRT = i("crt");
    e.Ambiente = i("ambiente");
    e.TributacaoIss = i("tributacaoIss");
    SessaoPrograma().Empresa = e;
}

void CarregarMultiEstoque(TFDQuery &zqEstoque)
{
    TFechar fechar(zqEstoque);
    zqEstoque.Close();
    zqEstoque.Open();
    // The rows come in blocks: the last row first, so that the count is the whole table's.
    zqEstoque.Last();
    zqEstoque.First();
    // No row or one row gives false, two rows give true. Without the jump to the last row the
    // count could cover just the first block.
    SessaoPrograma().MultiEstoque = zqEstoque.RecordCount() > 1;
}
