/*
 * Sets up and runs the program's data module: its connections, its shared queries and the handlers
 * that run when a row is posted or the connection comes and goes. A static table describes the
 * shared queries; the constructor turns it into configured queries, still closed, and fills in the
 * built-in connection parameters. ChkBanco then swaps those for the local settings, runs two
 * version checks and opens FDConnection, whose after-connect handler can withdraw the success
 * flag. When a row is posted, the before-post handler hands out a key and remembers it in
 * fChavesEntregues, the post-error handler uses that memory to retry duplicates, and the
 * after-post handler clears it.
 */
#include "foundation/DM1.h"

#include "foundation/ArquivoLog.h"
#include "foundation/Atualizador.h"
#include "foundation/ChaveConfig.h"
#include "foundation/ConfigBuild.h"
#include "foundation/ConfigIni.h"
#include "foundation/ConfigModulo.h"
#include "foundation/ConfigMySQL.h"
#include "foundation/MotivoFalha.h"
#include "foundation/RotinasBanco.h"
#include "foundation/Sessao.h"
#include "foundation/Status.h"
#include "foundation/TextUtils.h"
#include "foundation/Versao.h"
#include "platform/db/DatabaseError.h"
#include "platform/os/AppPaths.h"
#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/os/ProgramExit.h"
#include "platform/values/Convert.h"


TDM1 *DM1 = nullptr;

namespace {

// One row of the shared-query table. It refers to the query by member pointer, so the one static
// table serves whichever TDM1 applies it with this->*.
struct TConsultaCompartilhada {
    TFDQuery TDM1::*consulta;
    const char *nome;
    // The positions are fixed: an unused part stays as an empty string so that later parts keep
    // their index, such as ORDER BY at 6 in a query without joins or conditions.
    QStringList sql;      // lines 0 to 6: select list, more of it, FROM, joins, fixed condition, added condition, ORDER BY
    const char *chave;    // the key filled from getId; nullptr for none
    bool eventos;         // the shared three handlers
};

// Built once, on the first call, and constant afterwards. The row order matters: Consultas()
// returns the queries in it, and the header promises declaration order.
const std::vector<TConsultaCompartilhada> &consultas()
{
    using Q = QStringList;
    // Neighbouring literals without a comma between them join into one SQL line; a stray comma
    // would split it and shift the lines after it. In zqContas, Contatos gives cel when tel is
    // empty or NULL, tel when cel is, and otherwise both joined by ' / '. The parameters :idVenda
    // and :idEntrega of the two item queries need their values before those queries are opened.
    static const std::vector<TConsultaCompartilhada> c = {
        {&TDM1::zqEmpresa, "zqEmpresa", Q{"SELECT *", "", "FROM empresa", "", "", "", "ORDER BY razaoSocial"}, nullptr, false},
        {&TDM1::zqCidades, "zqCidades", Q{"SELECT *", "", "FROM cidades", "", "", "", "ORDER BY codCidade"}, nullptr, false},
        {&TDM1::zqDiferenca, "zqDiferenca", Q{"SELECT d.*", "", "FROM diferenca AS d", "", "", "", "ORDER BY d.idDiferenca"}, "idDiferenca", true},
        {&TDM1::zqEstoque, "zqEstoque", Q{"SELECT e.*", "", "FROM estoque AS e", "", "", "", "ORDER BY e.idEstoque"}, "idEstoque", true},
        {&TDM1::zqComissoes, "zqComissoes", Q{"SELECT c.*", "", "FROM comissoes AS c", "", "", "", "ORDER BY c.idComissao"}, "idComissao", true},
        {&TDM1::zqCaixas, "zqCaixas", Q{"SELECT c.*", "", "FROM caixas AS c", "", "", "", "ORDER BY c.idCaixa"}, "idCaixa", true},
        {&TDM1::zqContas, "zqContas",
         Q{"SELECT c.*, p.razaoSocial AS Nome, p.nomeFantasia,",
           "  IF(COALESCE(p.tel, '') = '', p.cel, IF(COALESCE(p.cel, '') = '', p.tel, CONCAT(p.tel, ' / ', p.cel))) AS Contatos,"
           " cx.descricao AS descContaCaixa, cc.descricao AS descCentroCusto",
           "FROM contas AS c",
           "LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa) LEFT JOIN contas_caixa AS cx ON (cx.codContasCaixa = c.codContasCaixa)"
           " LEFT JOIN centro_custo AS cc ON (cc.idCentroCusto = c.idCentroCusto)",
           "", "", "ORDER BY c.idConta"},
         "idConta", true},
        {&TDM1::zqLivroCaixa, "zqLivroCaixa",
         Q{"SELECT lc.*, cx.descricao AS descContaCaixa, o.login AS Operador, cxs.descricao AS descCaixa,",
           "  ct.idPessoa, p.razaoSocial",
           "FROM livro_caixa AS lc",
           "LEFT JOIN contas_caixa AS cx ON (cx.codContasCaixa = lc.codContasCaixa) LEFT JOIN acesso_operadores AS o ON (o.idOperador = lc.caixa)"
           " LEFT JOIN caixas AS cxs ON (cxs.idCaixa = lc.idCaixa) LEFT JOIN contas AS ct ON (ct.idConta = lc.docGerador)"
           " LEFT JOIN pessoas AS p ON (p.idPessoa = ct.idPessoa)",
           "", "", "ORDER BY lc.idLivroCaixa"},
         "idLivroCaixa", true},
        {&TDM1::zqVendas, "zqVendas",
         Q{"SELECT v.*,",
           "  p1.email, p1.cep, p1.bairro, p1.logradouro, p1.numero, p1.tel, p1.cel, p1.nomeFantasia, p1.complemento, p1.rgIe,"
           " p2.razaoSocial AS nomeVendedor, c.cidade, c.uf, pv.nome AS nomePlanoVenda, pv.codTipoPgEnt, pv.codTipoPgPar",
           "FROM vendas AS v",
           "LEFT JOIN pessoas AS p1 ON (p1.idPessoa = v.idCliente) LEFT JOIN pessoas AS p2 ON (p2.idPessoa = v.idVendedor)"
           " LEFT JOIN plano_vendas AS pv ON (pv.idPlanoVenda = v.idPlanoVenda) LEFT JOIN cidades AS c ON (c.codCidade = p1.codCidade)",
           "", "", "ORDER BY v.idVenda DESC"},
         "idVenda", true},
        {&TDM1::zqItensVendas, "zqItensVendas",
         Q{"SELECT i.*", "", "FROM itens_vendas AS i", "", "WHERE i.idVenda= :idVenda", "", "ORDER BY i.idVenda, i.idItem"}, "idVendaItem", true},
        {&TDM1::zqEntrega, "zqEntrega",
         Q{"SELECT e.*, o.nomeExibicao AS nomeRespEntrega, v.status AS statusVenda,",
           "  p.razaoSocial AS nomeCliente, p.uf, c.cidade, p.bairro, p.logradouro, p.numero",
           "FROM entrega AS e",
           "LEFT JOIN acesso_operadores AS o ON (o.idOperador = e.idRespEntrega) LEFT JOIN vendas AS v ON (v.idVenda = e.idVenda)"
           " LEFT JOIN pessoas AS p ON (p.idPessoa = v.idCliente) LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)",
           "", "", "ORDER BY e.idEntrega"},
         "idEntrega", true},
        {&TDM1::zqEntregaItens, "zqEntregaItens",
         Q{"SELECT ei.*", "", "FROM entrega_itens AS ei", "", "WHERE ei.idEntrega= :idEntrega", "", "ORDER BY ei.idEntrega, ei.idItem"},
         "idEntregaItem", true},
        {&TDM1::zqPessoas, "zqPessoas",
         Q{"SELECT p.*, c.uf, c.cidade, cl.descricao AS descClassificacao, cl.corLetra, cl.corRealce,",
           "  pa.pais, o.nomeExibicao",
           "FROM pessoas AS p",
           "LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) LEFT JOIN classificacao AS cl ON (cl.idClassificacao = p.idClassificacao)"
           " LEFT JOIN paises AS pa ON (pa.codPais = p.codPais) LEFT JOIN acesso_operadores AS o ON (o.idOperador = p.idUsuario)",
           "", "", ""},
         "idPessoa", true},
    };
    return c;
}

// Only widens: a width of 5 under the nine-character label "ID. Venda" becomes 9, while a width of
// 20 stays. Hidden fields are passed over.
void alargarCampos(TDataSet &ds)
{
    for (TField *f : ds.Fields())
        if (f->GetVisible() && f->GetDisplayWidth() < f->GetDisplayLabel().size()) f->SetDisplayWidth(int(f->GetDisplayLabel().size()));
}

// The shared handlers receive the base type TDataSet, but the key routines need the query. A data
// set of another kind is raised as an error naming it.
TFDQuery &comoConsulta(TDataSet &ds)
{
    if (auto *q = dynamic_cast<TFDQuery *>(&ds)) return *q;
    throw EDatabaseError(QStringLiteral("%1 não é uma consulta").arg(ds.Name()));
}

}  // namespace

TDM1::TDM1()
{
    DM1 = this;
    FDConnection.SetName(QStringLiteral("FDConnection"));
    fFDConnectionAux.SetName(QStringLiteral("FDConnectionAux"));
    fFDConnectionVendas.SetName(QStringLiteral("FDConnectionVendas"));
    // SET SESSION lasts only as long as the server session, so it is sent again after each connect
    // rather than once at construction.
    fFDConnectionVendas.AfterConnect = [](TFDConnection &sessao) {
        sessao.ExecSQL(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
        // No unit of work: the setting opens none on the server, and this session never writes.
        // The rollback only clears the connection's mark of a statement that may have changed
        // data, so that its first read does not count as an open unit.
        sessao.Rollback();
    };
    // Built-in parameters (settings of the build): seed NERP.cfg on a first run; no port.
    FDConnection.Params().Add(QStringLiteral("DriverID=MySQL"));
    FDConnection.Params().Add(QStringLiteral("Database=") + QString::fromUtf16(NERP_DB_DATABASE));
    FDConnection.Params().Add(QStringLiteral("User_Name=") + QString::fromUtf16(NERP_DB_USER));
    FDConnection.Params().Add(QStringLiteral("Password=") + QString::fromUtf16(NERP_DB_PASSWORD));
    FDConnection.Params().Add(QStringLiteral("Server=") + QString::fromUtf16(NERP_DB_SERVER));
    // Set before any connect, so the connections made during the start-up check already pass the
    // update-lock test.
    FDConnection.AfterConnect = [this](TFDConnection &) { FDConnectionAfterConnect(); };
    FDConnection.OnLost = [this](TFDConnection &) { FDConnectionLost(); };
    PrepararConsultas();
}

TDM1::~TDM1()
{
    // If a later TDM1 has taken over the pointer, destroying this one must leave it alone.
    if (DM1 == this) DM1 = nullptr;
}

// The parameters are copied at the moment of connecting, not at construction, because ChkBanco
// replaces the built-in ones later. A session that is already open keeps the parameters it
// connected with.
TFDConnection &TDM1::Aberta(TFDConnection &sessao)
{
    if (!sessao.Connected()) {
        TFDConnectionDefParams &p = sessao.Params();
        // Emptied first, so that a parameter FDConnection no longer has does not survive from an
        // earlier connect.
        p.Clear();
        for (const QString &nome : FDConnection.Params().Names()) p.SetValue(nome, FDConnection.Params().Value(nome));
        sessao.Open();
    }
    return sessao;
}

TFDConnection &TDM1::FDConnectionAux() { return Aberta(fFDConnectionAux); }

TFDConnection &TDM1::FDConnectionVendas() { return Aberta(fFDConnectionVendas); }

std::vector<TFDQuery *> TDM1::Consultas()
{
    std::vector<TFDQuery *> lista;
    for (const TConsultaCompartilhada &c : consultas()) lista.push_back(&(this->*c.consulta));
    return lista;
}

// Applies the table to this module's queries and adds the sales list's fields. It runs in the
// constructor and must not need a server, so it only sets names, SQL and handlers.
void TDM1::PrepararConsultas()
{
    for (const TConsultaCompartilhada &c : consultas()) {
        TFDQuery &q = this->*c.consulta;
        q.SetName(QString::fromLatin1(c.nome));
        // Takes the member itself, not FDConnectionVendas(), which would try to connect during
        // construction. The session has no parameters until FDConnectionVendas() is first called.
        q.SetConnection(c.consulta == &TDM1::zqVendas ? &fFDConnectionVendas : &FDConnection);
        q.SQL.Assign(c.sql);
        if (c.eventos) {
            q.BeforePost = [this](TDataSet &ds) { PessoasBeforePost(ds); };
            q.AfterPost = [this](TDataSet &ds) { PessoasAfterPost(ds); };
            q.OnPostError = [this](TDataSet &ds, const Exception &e, TDataAction &a) { PessoasPostError(ds, e, a); };
        }
        // Copied into the handler below, which outlives this loop. It is empty for zqEmpresa and
        // zqCidades, whose opening then only widens the fields.
        const QString chave = c.chave ? QString::fromLatin1(c.chave) : QString();
        q.AfterOpen = [chave](TDataSet &ds) {
            // The key is handed out by getId, not by the server: mark it as the row's
            // auto-increment key, which the shared before-post handler fills.
            if (!chave.isEmpty())
                if (TField *f = ds.FindField(chave)) f->SetAutoGenerateValue(arAutoInc);
            alargarCampos(ds);
        };
    }
    // The sales query's fields the sales list shows, with their labels; the column types come
    // from the result.
    struct TCampoVenda {
        const char *nome;
        TFieldDataType tipo;
        const char *rotulo;
    };
    for (const TCampoVenda &c : {TCampoVenda{"idVenda", ftLargeint, "ID. Venda"}, TCampoVenda{"dtVenda", ftDate, "Dt. Venda"},
                                 TCampoVenda{"hrVenda", ftTime, "Hr. Venda"}, TCampoVenda{"razaoSocial", ftString, "Cliente"},
                                 TCampoVenda{"cpfCnpj", ftString, "CPF/CNPJ"}, TCampoVenda{"nomePlanoVenda", ftString, "Plano de Venda"},
                                 TCampoVenda{"nomeVendedor", ftString, "Vendedor"}, TCampoVenda{"subtotal", ftBCD, "Subtotal $"},
                                 TCampoVenda{"vDesconto", ftBCD, "Desconto $"}, TCampoVenda{"vEntrada", ftBCD, "Entrada $"},
                                 TCampoVenda{"qtdeParcelas", ftLargeint, "Qtde. Parcelas"}, TCampoVenda{"vParcela", ftBCD, "Parcela $"},
                                 TCampoVenda{"vTotal", ftBCD, "Total $"}}) {
        TField &f = zqVendas.AddField(QString::fromLatin1(c.nome), c.tipo);
        f.SetDisplayLabel(QString::fromUtf8(c.rotulo));
        if (c.tipo == ftBCD) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // The sizes fit what VendasCalcFields writes: "Finalizado" fills all 10 characters, and the
    // type codes have 3.
    zqVendas.AddField(QStringLiteral("nomeStatus"), ftString, 10, fkCalculated).SetDisplayLabel(QStringLiteral("Status"));
    zqVendas.AddField(QStringLiteral("TipoVenda"), ftString, 3, fkCalculated).SetDisplayLabel(QStringLiteral("Tipo"));
    zqVendas.OnCalcFields = [this](TDataSet &ds) { VendasCalcFields(ds); };
}

// Settings are loaded first, then the server version is checked, then the system version, and only
// then does FDConnection open for good. The early returns leave fSucesso false, which
// ConexaoPronta() reports; exceptions end in FalhaNaConexao.
void TDM1::ChkBanco()
{
    fSucesso = false;
    try {
        const QString codigo = GetCodigoSistema(ExecutablePath());
        SetChaveConfig(ChaveConfigInstalacao(codigo));
        TConfigIni &config = TConfigIni::GetInstance();
        TConectorZeos &servidor = config.ConectorServidor();
        // First run: the constructor's built-in parameters become the local settings. They include
        // no port, so 3306 is used. This has to happen before the Clear() further down, which
        // wipes the same parameter list.
        if (config.NewConfig()) {
            TFDConnectionDefParams &p = FDConnection.Params();
            servidor.SetDatabase(p.Value(QStringLiteral("Database")));
            servidor.SetHostName(p.Value(QStringLiteral("Server")));
            servidor.SetPassword(p.Value(QStringLiteral("Password")));
            servidor.SetPort(StrToIntDef(p.Value(QStringLiteral("Port")), 3306));
            servidor.SetUser(p.Value(QStringLiteral("User_Name")));
        }
        // Raised before the connection is tried, because FDConnectionAfterConnect may clear it
        // during the version check or the last Open. Setting it after those calls would overwrite
        // a refused update lock.
        fSucesso = true;
        PrimaryViolationCount = 0;
        ExibirStatus(QStringLiteral("Estabelecendo Conexão"));
        FDConnection.Close();
        TFDConnectionDefParams &p = FDConnection.Params();
        p.Clear();
        p.Add(QStringLiteral("Database=") + servidor.Database());
        p.Add(QStringLiteral("DriverID=mySQL"));
        p.Add(QStringLiteral("Password=") + servidor.Password());
        p.Add(QStringLiteral("Port=") + QString::number(servidor.Port()));
        p.Add(QStringLiteral("Server=") + servidor.HostName());
        p.Add(QStringLiteral("User_Name=") + servidor.User());
        ExibirStatus(QStringLiteral("Verificando versão do banco de dados"));
        // This check connects through its own TFDConnection, which has no after-connect handler,
        // so the update lock is not consulted yet.
        if (!VerificarVersaoMySQL(FDConnection, Inicio.Avisar)) {
            fSucesso = false;
            return;
        }
        if (VerificarVersaoSistema(codigo, FDConnection, 0) == 3) {
            fSucesso = false;
            Avisar(QStringLiteral("Versão atualizada.\rAguarde a atualização do servidor principal."), QStringLiteral("Banco Online"), mbIconWarning);
            return;
        }
        if (fSucesso) {  // a refused update lock during the version check clears it
            ExibirStatus(QString());
            // Both creation hooks run while FDConnection is closed, since VerificarVersaoSistema
            // leaves it so; the cash-register object receives the connection before it opens.
            if (Inicio.CriarMDI) Inicio.CriarMDI();
            if (Inicio.CriarControleCaixa) Inicio.CriarControleCaixa(FDConnection);
            SessaoPrograma().LerConfigLocal(config);
            FDConnection.Open();
        }
    } catch (const Exception &e) {
        FalhaNaConexao(MotivoDaFalha(e));
    } catch (const std::exception &e) {
        FalhaNaConexao(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        FalhaNaConexao(QStringLiteral("Erro desconhecido"));
    }
}

void TDM1::FalhaNaConexao(const QString &erro)
{
    // Matches the "Can't connect" wording of the MySQL client, whatever apostrophe it uses, and
    // replaces it with a plain message. Other errors are shown with their own text.
    if (erro.contains(QLatin1String("t connect")))
        Avisar(QStringLiteral("Erro na conexão.\rNão foi possivel se conectar ao servidor."), QStringLiteral("MySQL"), mbIconError);
    else
        Avisar(QStringLiteral("Erro na conexão.\r") + erro, QStringLiteral("MySQL"), mbIconError);
    fSucesso = false;
    ProgramExit::Terminate(1);
}

void TDM1::CriaUpdateSQL()
{
    ExibirStatus(QStringLiteral("Carregando Componentes"));
    // Reaches the fields that exist already, such as those the constructor gave zqVendas; the
    // AfterOpen handlers deal with the rest.
    for (TFDQuery *q : Consultas()) alargarCampos(*q);
}

// Runs on every connect of FDConnection: the version check, the final opening at start-up and a
// reconnect after a loss. The lock is read through the connection just made. On refusal the
// connection is closed again without an exception, so code that calls Open() must look at
// Connected() or fSucesso to notice.
void TDM1::FDConnectionAfterConnect()
{
    TAtualizador atualizador;
    atualizador.Conector = &FDConnection;
    if (atualizador.ChecaPermissaoConexao()) return;
    Avisar(QStringLiteral("O Banco de dados está sendo atualizado por outra máquina por favor tente novamente mais tarde"),
           QStringLiteral("Atualização do banco de dados"), mbIconInformation);
    FDConnection.Close();
    fSucesso = false;
    ProgramExit::Terminate(1);
}

void TDM1::FDConnectionLost()
{
    // Asked again for as long as the server stays out of reach: "Repetir" ends only once the
    // connection is back (the update-lock check runs after it) or the operator gives up.
    while (!FDConnection.Connected()) {
        const int r = Avisar(QStringLiteral("Não foi possivel conectar com o servidor, verifique a sua conexão e tente novamente.\r\r"
                                            "Repetir:  Reconectar\rCancelar: Finalizar Aplicação"),
                             QStringLiteral("CONEXÃO PERDIDA"), mbRetryCancel | mbIconInformation);
        // Any answer but mrRetry ends the program, including the mrCancel that Avisar returns when
        // no screen side is wired.
        if (r != mrRetry) {
            Avisar(QStringLiteral("Aguarde aplicação ser finalizada"), QStringLiteral("Finalizando"), mbIconInformation);
            ProgramExit::Terminate(1);
            return;
        }
        try {
            FDConnection.Open();
            return;  // connected, or closed again by a refused update lock, which ends the program
        } catch (const Exception &) {
            // still out of reach: the question again
        }
    }
}

// Despite the name, this and the two handlers below serve the eleven queries whose table row has
// eventos set, not just zqPessoas.
void TDM1::PessoasBeforePost(TDataSet &dataSet) { EntregarChave(comoConsulta(dataSet)); }

// A stored row ends the run of duplicates: the next post gets its full number of retries, and the
// remembered key can no longer be mistaken for that of a later row.
void TDM1::PessoasAfterPost(TDataSet &dataSet)
{
    PrimaryViolationCount = 0;
    fChavesEntregues.erase(&dataSet);
}

// PreencherAutoInc, remembering the key when it handed one out: only such a key may be replaced
// after a collision, never one the poster chose. A key that could not be had is told through the
// screen side; the post goes on.
void TDM1::EntregarChave(TFDQuery &q)
{
    // Forgets the key of an earlier row first; otherwise a row whose key the poster chose could be
    // taken for one that was handed a key.
    fChavesEntregues.erase(&q);
    const auto preencher = [this, &q] {
        if (const std::optional<TAviso> aviso = PreencherAutoInc(q)) Avisar(aviso->Texto, aviso->Titulo, aviso->Flags);
    };
    const QString campo = GetCampoAutoInc(q);
    // Without a key field, or when an existing row is being edited, no key is remembered, so
    // PessoasPostError will not clear one.
    if (campo.isEmpty() || q.State() != dsInsert) {
        preencher();
        return;
    }
    const TField &chave = q.FieldByName(campo);
    // A copy taken before filling, while chave still refers to the live field. If the field goes
    // from NULL to 57, then 57 is remembered; if it held 40 and still holds 40, the poster chose
    // it and nothing is remembered.
    const Variant antes = chave.GetAsVariant();
    preencher();
    if (!chave.IsNull() && chave.GetAsVariant() != antes) fChavesEntregues[&q] = chave.GetAsInt64();
}

// Logs each failed attempt, then either asks for another try with daRetry or leaves acao untouched
// so that the error goes on to the poster. The counter is shared by all the queries wired to this
// handler.
void TDM1::PessoasPostError(TDataSet &dataSet, const Exception &erro, TDataAction &acao)
{
    TFDQuery &q = comoConsulta(dataSet);
    // The log line reads table, error text, then every field value followed by a comma, so the row
    // that was refused can be reconstructed.
    QString linha = GetNomeTabela(q) + QStringLiteral(": ") + erro.Message() + QStringLiteral(": ");
    for (TField *f : q.Fields()) linha += f->GetAsString() + QLatin1Char(',');
    try {
        GravarLogPostError(linha);
    } catch (const Exception &) {
        // a log that cannot be written must not hide the post's own error from the poster
    }
    // The count starts at 0 and is tested before it grows, so attempts at 0, 1, 2 and 3 are
    // repeated: four retries, and the fifth duplicate in a row is passed on.
    if (PrimaryViolationCount <= 3 && erro.Message().contains(QLatin1String("Duplicate entry"))) {
        ++PrimaryViolationCount;
        // A key handed out here was taken by another workstation meanwhile: drop it, so that a
        // fresh one comes from getId. A key the poster chose stays as it is (the row is never
        // stored under another key), and its last failure reaches the poster.
        const QString chave = GetCampoAutoInc(q);
        const auto entregue = fChavesEntregues.find(&q);
        // The order of the tests matters: the field is looked up only when there is a key name,
        // and the map entry is read only when it was found. The last comparison spares a key that
        // was changed after it was handed out.
        if (!chave.isEmpty() && q.State() == dsInsert && entregue != fChavesEntregues.end() &&
            q.FieldByName(chave).GetAsInt64() == entregue->second)
            q.FieldByName(chave).Clear();
        // Runs after the Clear(), so the field is NULL and a new key is recognised as handed out.
        // It also erases the map entry, so entregue must not be used from here on.
        EntregarChave(q);
        acao = daRetry;
        return;
    }
    // Reached by errors other than duplicates and by a duplicate whose retries are used up. The
    // reset gives the next post a fresh set of retries.
    PrimaryViolationCount = 0;
    fChavesEntregues.erase(&q);
}

void TDM1::VendasCalcFields(TDataSet &dataSet)
{
    const QString status = dataSet.FieldByName(QStringLiteral("status")).GetAsString().toUpper();
    TField &nome = dataSet.FieldByName(QStringLiteral("nomeStatus"));
    // Only these four states get a name here; for the others, such as "N", nomeStatus is not
    // assigned.
    if (status == QLatin1String("A")) nome.AsString = QStringLiteral("Aberto");
    else if (status == QLatin1String("R")) nome.AsString = QStringLiteral("Reservado");
    else if (status == QLatin1String("C")) nome.AsString = QStringLiteral("Cancelado");
    else if (status == QLatin1String("F")) nome.AsString = QStringLiteral("Finalizado");
    const QString tipo = dataSet.FieldByName(QStringLiteral("tipo")).GetAsString();
    // Quotes are stored as "NOR" but shown as "ORC"; other codes are shown as stored. Unlike the
    // status, this comparison depends on letter case.
    dataSet.FieldByName(QStringLiteral("TipoVenda")).AsString = tipo == QLatin1String("NOR") ? QStringLiteral("ORC") : tipo;
}

int TDM1::Avisar(const QString &texto, const QString &titulo, TMsgBoxFlags flags) const
{
    return Inicio.Avisar ? Inicio.Avisar(TAviso{texto, titulo, flags}) : mrCancel;
}

bool VerificarVersaoMySQL(TFDConnection &conexao, const TPerguntaOpcoes &avisar)
{
    TFDConnection versao;  // closed and freed on every path
    TFDConnectionDefParams &p = versao.Params();
    p.Add(QStringLiteral("Database=information_schema"));
    p.Add(QStringLiteral("DriverID=mySQL"));
    // Only the credentials, server and port are taken over; the database stays information_schema,
    // so the check does not depend on the system's own database existing.
    for (const char *nome : {"Password", "Port", "Server", "User_Name"})
        p.SetValue(QString::fromLatin1(nome), conexao.Params().Value(QString::fromLatin1(nome)));
    // A failure to connect is not turned into false: it is raised to the caller, and ChkBanco
    // reports it as a failed connection.
    versao.Open();
    TFDQuery q(&versao);
    q.SQL.Add(QStringLiteral("SELECT VERSION() AS VersaoMySQL"));
    q.Open();
    if (q.IsEmpty()) {
        if (avisar) avisar(TAviso{QStringLiteral("Não foi possível recuperar a versão do MySQL."), QStringLiteral("MySQL"), mbIconError});
        return false;
    }
    const QString numero = SomenteNumeros(q.FieldByName(QStringLiteral("VersaoMySQL")).GetAsString(), QStringLiteral("."));
    // The answer 2 means that the first version is the older one, so 5.5 itself passes.
    if (CompararVersao(numero, QStringLiteral("5.5.0.0")) == 2) {
        if (avisar)
            avisar(TAviso{QStringLiteral("A versão atual do mysql é inferior a 5.5, por favor instale a versão 5.5 ou superior."),
                          QStringLiteral("Versão"), mbIconError});
        return false;
    }
    return true;
}

// Failures while connecting or reading are not raised but count as "recorded version unknown". A
// server that is still out of reach then shows itself when the caller opens the connection again.
int VerificarVersaoSistema(const QString &codigoSistema, TFDConnection &conexao, int versaoMinimaBD)
{
    int resultado = 0;
    bool secundario = false;
    int versaoBD = 0;
    bool maisNova = false;
    try {
        // Reopening makes the after-connect handler run on the current parameters. If it refuses
        // because of the update lock, Open() returns with the connection closed, which is the case
        // tested next.
        conexao.Close();
        conexao.Open();
        if (!conexao.Connected()) {
            maisNova = true;
        } else {
            // Read before the module's version, so that the server's role and database version are
            // already known if the second read fails.
            const TConfigMySQL servidores = TConfigMySQL::Ler(conexao);
            versaoBD = servidores.VersaoBD;
            secundario = servidores.Secundario();
            const QString versaoAtual = TConfigModulo::Ler(codigoSistema, conexao).VersaoAtual;
            if (versaoAtual.isEmpty()) {
                maisNova = true;
            } else {
                switch (CompararVersao(GetVersaoArquivo(ExecutablePath()), versaoAtual)) {
                case 0: resultado = 0; break;
                case 1: maisNova = true; break;
                default: resultado = 2; break;
                }
            }
        }
    } catch (const Exception &) {
        maisNova = true;
    }
    // With a minimum of 130, a secondary server at 120 gives 3, while a main server at 120 or a
    // secondary one at 130 gives 1.
    if (maisNova) resultado = (secundario && versaoBD < versaoMinimaBD) ? 3 : 1;
    conexao.Close();
    return resultado;
}

void GravarLogPostError(const QString &linha)
{
    // The date comes from the clock at each call, so a program left running past midnight starts a
    // new file. The text is written in Windows-1252.
    AcrescentarAoLog(QStringLiteral("PostError ") + Clock::Now().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt"),
                     EncodeCodePage(linha, "CP1252"));
}

// DM1 is dereferenced without a test, so this may be called only while a TDM1 exists. The
// connection is handed over as it is, open or closed.
TFDConnection &TConnectionFactory::GetInstance() { return DM1->FDConnection; }
