/*
 * Fills a person record from a single joined SELECT, which the loads share and complete with their
 * own WHERE line. A load by id or by cpfCnpj goes through Carregar, which runs the query and hands
 * the found row to CopiarLinha; the two-person load runs its own query and calls CopiarLinha for
 * each match. The LEFT JOINs keep a person in the result even without a city, accountant, manager
 * or route. Carregar leaves the record untouched when no row matches, so whether to empty it is up
 * to the caller.
 */
#include "data/PessoaDto.h"

#include "platform/db/Query.h"
#include "platform/values/Convert.h"

namespace {

// The load query; the condition line follows.
const char *const SelectPessoa[] = {
    "SELECT",
    "  p.adicional",
    "  ,p.bairro",
    "  ,p.cel",
    "  ,p.cep",
    "  ,p.codCidade",
    "  ,p.codPais",
    "  ,p.comissaoServico",
    "  ,p.comissaoVenda",
    "  ,g.comissaoGerente",
    "  ,p.complemento",
    "  ,p.contratoData",
    "  ,p.contratoNumero",
    "  ,p.contratoValor",
    "  ,p.coordenadas",
    "  ,p.cpfCnpj",
    "  ,p.diaVencimento",
    "  ,p.dtAdmissao",
    "  ,p.dtNascimento",
    "  ,p.dtSaida",
    "  ,p.email",
    "  ,p.estadoCivil",
    "  ,p.idClassificacao",
    "  ,p.idContador",
    "  ,n.razaoSocial AS nomeContador",
    "  ,n.vRepasse",
    "  ,p.idFaixapreco",
    "  ,p.idPessoa",
    "  ,p.idRota",
    "  ,p.idGerente",
    "  ,p.im",
    "  ,p.limiteCredito",
    "  ,p.logradouro",
    "  ,p.mensalista",
    "  ,p.nomeFantasia",
    "  ,p.nomeMae",
    "  ,p.numero",
    "  ,p.obs",
    "  ,p.ordem",
    "  ,p.placaVeiculo",
    "  ,p.profissao",
    "  ,p.pRT",
    "  ,p.razaoSocial",
    "  ,p.rgIe",
    "  ,p.rntc",
    "  ,p.salarioFixo",
    "  ,p.status",
    "  ,p.suframa",
    "  ,p.tel",
    "  ,p.tipo",
    "  ,p.tipoMensalidade",
    "  ,p.tpBeneficiario",
    "  ,p.tpCliente",
    "  ,p.tpCredenciada",
    "  ,p.tpFinanceira",
    "  ,p.tpFornecedor",
    "  ,p.tpFuncionario",
    "  ,p.tpTransportador",
    "  ,p.tpVendedor",
    "  ,p.ufVeiculo",
    "  ,p.idPlanoVenda",
    "  ,p.idTabelaPreco",
    "  ,p.pDesconto",
    "  ,c.uf",
    "  ,c.cidade",
    "  ,r.nome AS Nomerota",
    "  ,r.taxaEntrega",
    "FROM pessoas AS p",
    "  LEFT JOIN cidades AS c ON (c.codCidade = p.codcidade)",
    "  LEFT JOIN pessoas AS n ON (n.idPessoa  = p.idContador)",
    "  LEFT JOIN pessoas AS g ON (g.idPessoa  = p.idGerente)",
    "  LEFT JOIN rotas AS r ON (r.idRota = p.idRota)",
};

// Blanks and control characters at both ends removed.
QString Aparado(const QString &texto)
{
    // The comparison takes in each character up to U+0020, so tabs and line breaks go too, while a
    // no-break space stays. For a text of blanks only, inicio runs up to fim and the result is
    // empty.
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio] <= QLatin1Char(' ')) ++inicio;
    while (fim > inicio && texto[fim - 1] <= QLatin1Char(' ')) --fim;
    return texto.mid(inicio, fim - inicio);
}

}  // namespace

TPessoaDto::TPessoaDto(TFDConnection *conector) : fConector(conector) {}

void TPessoaDto::Clear()
{
    // Assigning only the base part resets the values and leaves fConector alone. The id lives
    // outside that part, so it needs its own reset.
    static_cast<TPessoaDtoValores &>(*this) = TPessoaDtoValores();
    fIdpessoa = 0;
}

void TPessoaDto::SetIdpessoa(qint32 Value)
{
    if (Value <= 0) {
        Clear();
        return;
    }
    // A found row replaces the old values by itself, so clearing is needed only when there is
    // none. If the query throws, Clear is not reached and the record keeps what it held.
    if (!Carregar(QStringLiteral("WHERE p.idPessoa = :idPessoa"), QStringLiteral("idPessoa"), Variant(Value), false))
        Clear();
}

void TPessoaDto::SetIdpessoas(TPessoaDto &Uma, qint32 IdUma, TPessoaDto &Outra, qint32 IdOutra)
{
    // Both are emptied before the query because the loop below touches a record only when its row
    // turns up; an id without a row thus leaves its record empty.
    Uma.Clear();
    Outra.Clear();
    if (IdUma <= 0 && IdOutra <= 0) return;
    TFDQuery query(Uma.fConector);
    for (const char *linha : SelectPessoa) query.SQL.Add(QString::fromUtf8(linha));
    // Rows may come back in either order, so the loop matches them by id and not by position.
    query.SQL.Add(QStringLiteral("WHERE p.idPessoa IN (:uma, :outra)"));
    query.ParamByName(QStringLiteral("uma")).AsInteger = IdUma;
    query.ParamByName(QStringLiteral("outra")).AsInteger = IdOutra;
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const qint32 id = query.FieldByName(QStringLiteral("idPessoa")).AsInteger();
        // Two separate tests, not an else: when both ids are equal the query returns one row, and
        // it has to fill both records. With ids 7 and 7, row 7 is copied twice. The check for an
        // id above 0 keeps an unset id, which is still bound to the query, from matching a row.
        if (IdUma > 0 && id == IdUma) Uma.CopiarLinha(query, false);
        if (IdOutra > 0 && id == IdOutra) Outra.CopiarLinha(query, false);
    }
}

TReturnBoolean TPessoaDto::ConsultaCNPJ(const QString &Value)
{
    if (Aparado(Value).isEmpty()) {
        return TReturnBoolean::Falha(QStringLiteral("CNPJ não informado."));
    }
    // Passing true keeps an e-mail already in the record. When nobody is found, the record stays
    // as it was, unlike after SetIdpessoa.
    if (!Carregar(QStringLiteral("WHERE p.cpfCnpj = :cpfCnpj"), QStringLiteral("cpfCnpj"), Variant(Value), true)) {
        return TReturnBoolean::Falha(QStringLiteral("Cliente não encontrado."));
    }
    return TReturnBoolean::Sucesso(true);
}

bool TPessoaDto::Carregar(const QString &condicao, const QString &parametro, const Variant &valor, bool manterEmail)
{
    TFDQuery query(fConector);
    for (const char *linha : SelectPessoa) query.SQL.Add(QString::fromUtf8(linha));
    query.SQL.Add(condicao);
    query.ParamByName(parametro).AsVariant = valor;
    query.Open();
    // Leaves before anything is copied. When several rows match, only the one the query stands on
    // after opening is used.
    if (query.IsEmpty()) return false;
    CopiarLinha(query, manterEmail);
    return true;
}

// Overwrites each value of the record except, on request, the e-mail, so no remains of a previous
// person survive. A new field needs its column in SelectPessoa as well as a line here, since the
// lookups go by the column names or aliases of that query.
void TPessoaDto::CopiarLinha(const TDataSet &linha, bool manterEmail)
{
    const auto texto = [&](const char *campo) { return linha.FieldByName(QLatin1String(campo)).AsString(); };
    const auto inteiro = [&](const char *campo) { return linha.FieldByName(QLatin1String(campo)).AsInteger(); };
    const auto valor = [&](const char *campo) { return linha.FieldByName(QLatin1String(campo)).AsCurrency(); };
    // Drops the time of day, which keeps the record's dates whole days.
    const auto dia = [&](const char *campo) { return linha.FieldByName(QLatin1String(campo)).AsDateTime().DatePart(); };

    Adicional = texto("adicional");
    Bairro = texto("bairro");
    Cel = texto("cel");
    Cep = texto("cep");
    Cidade = texto("cidade");
    Codcidade = texto("codCidade");
    Codpais = texto("codPais");
    Comissaoservico = valor("comissaoServico");
    Comissaovenda = valor("comissaoVenda");
    Comissaogerente = valor("comissaoGerente");
    Complemento = texto("complemento");
    Contratodata = dia("contratoData");
    Contratonumero = texto("contratoNumero");
    Contratovalor = valor("contratoValor");
    Coordenadas = texto("coordenadas");
    Cpfcnpj = texto("cpfCnpj");
    Diavencimento = inteiro("diaVencimento");
    Dtadmissao = dia("dtAdmissao");
    Dtnascimento = dia("dtNascimento");
    Dtsaida = dia("dtSaida");
    // Tests the e-mail held before the load; one made only of blanks counts as missing and is
    // replaced by the stored one.
    if (!manterEmail || Aparado(Email).isEmpty()) Email = texto("email");
    Estadocivil = texto("estadoCivil");
    Idclassificacao = inteiro("idClassificacao");
    Idcontador = inteiro("idContador");
    NomeContador = texto("nomeContador");
    VRepasse = valor("vRepasse");
    Idfaixapreco = inteiro("idFaixapreco");
    // Taken from the row and not from the caller, so a load by cpfCnpj sets the id too.
    fIdpessoa = inteiro("idPessoa");
    Idrota = inteiro("idRota");
    // A text column: whatever is not a number names no manager.
    Idgerente = StrToIntDef(texto("idGerente"), 0);
    Im = texto("im");
    Limitecredito = valor("limiteCredito");
    Logradouro = texto("logradouro");
    Mensalista = texto("mensalista");
    Nomefantasia = texto("nomeFantasia");
    Nomemae = texto("nomeMae");
    Numero = texto("numero");
    Obs = texto("obs");
    Ordem = inteiro("ordem");
    Placaveiculo = texto("placaVeiculo");
    Profissao = texto("profissao");
    Prt = valor("pRT");
    Razaosocial = texto("razaoSocial");
    Rgie = texto("rgIe");
    Rntc = texto("rntc");
    Salariofixo = valor("salarioFixo");
    Status = texto("status");
    Suframa = texto("suframa");
    Tel = texto("tel");
    Tipo = texto("tipo");
    Tipomensalidade = texto("tipoMensalidade");
    Tpbeneficiario = texto("tpBeneficiario");
    Tpcliente = texto("tpCliente");
    Tpcredenciada = texto("tpCredenciada");
    Tpfinanceira = texto("tpFinanceira");
    Tpfornecedor = texto("tpFornecedor");
    Tpfuncionario = texto("tpFuncionario");
    Tptransportador = texto("tpTransportador");
    Tpvendedor = texto("tpVendedor");
    Uf = texto("uf");
    Ufveiculo = texto("ufVeiculo");
    Nomerota = texto("Nomerota");
    Taxarota = valor("taxaEntrega");
    pDesconto = valor("pDesconto");
    IdPlanoVenda = inteiro("idPlanoVenda");
    IdTabelaPreco = inteiro("idTabelaPreco");
}

QString TPessoaDto::GetEndereco() const
{
    QString endereco = Logradouro;
    // Each part brings its own separator, so an empty one leaves no double comma: "Rua A", "10",
    // no district and "Santos" give "Rua A, 10, Santos".
    for (const QString *parte : {&Numero, &Bairro, &Cidade})
        if (!parte->isEmpty()) endereco += QStringLiteral(", ") + *parte;
    return endereco;
}
