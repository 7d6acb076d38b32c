/*
 * Turns the choices of a sales filter into lines of SQL conditions and builds the queries that use
 * them: the totals by status and the searches for sales and customers. The conditions are plain
 * text without parameters, made from numbers, formatted dates and constant letters, and they refer
 * to the sales table by the alias v. Their first line carries no AND, so they must come right
 * after WHERE. The rest finds customers and sellers by id, reads ids back out of box texts, and
 * identifies a seller by password while counting refusals in a row.
 */
#include "sales/FiltroVendas.h"

#include "foundation/Helpers.h"
#include "foundation/ItemCodigo.h"
#include "foundation/TextUtils.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Convert.h"
#include "sales/CondicoesPesquisa.h"
#include "users/UserAccess.h"

#include <iterator>

namespace {

// Letters of the stored type and status for each combo index; the conditions write these
// constants, never the combo's text.
const char *const kTipos[] = {nullptr, "NOR", "PRE"};
const char *const kSituacoes[] = {nullptr, "A", "R", "F", "C"};

// A quoted date or date-time literal of the period ('yyyy-MM-dd hh:nn:ss', 'yyyy-MM-dd').
QString Literal(const QDateTime &momento, const char *formato)
{
    return QLatin1Char('\'') + momento.toString(QLatin1String(formato)) + QLatin1Char('\'');
}

// The search lines over those columns, closing the bracket the template opened before them.
QStringList Pesquisa(const QStringList &colunas)
{
    // last() needs a list that is not empty, so CondicoesPesquisa has to give at least one line
    // for the columns passed.
    QStringList linhas = CondicoesPesquisa(colunas);
    linhas.last() += QLatin1Char(')');
    return linhas;
}

}  // namespace

QStringList ItensTipoVenda() { return {QStringLiteral("Todos"), QStringLiteral("Orçamento"), QStringLiteral("Pré-Venda")}; }

QStringList ItensSituacaoVenda()
{
    return {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Reservado"), QStringLiteral("Finalizado"),
            QStringLiteral("Cancelado")};
}

QDateTime InicioPeriodoPadrao() { return QDateTime(Clock::Today().addDays(-1), QTime(0, 0)); }

// BETWEEN includes both ends, so the period stops at the last second of today; ending at the next
// midnight would let in a sale of tomorrow at 00:00:00.
QDateTime FimPeriodoPadrao() { return QDateTime(Clock::Today(), QTime(23, 59, 59)); }

QDateTime InicioPeriodoCliente() { return QDateTime(Clock::Today().addMonths(-60), QTime(0, 0)); }

// Reads the id from a text such as "[12] Name". Gives -1 when there is no closing bracket or when
// what is extracted is not a number, so callers can tell a chosen entry from loose text.
qint64 CodigoEntreColchetes(const QString &caixa)
{
    if (!caixa.contains(QLatin1Char(']'))) return -1;
    return StrToInt64Def(ExtrairCodigo(caixa), -1);
}

// Compares dates only, both ends included; the times of Inicio and Fim are left out of the text.
QString TFiltroVendas::Dias() const
{
    return QStringLiteral("v.dtVenda BETWEEN ") + Literal(Inicio, "yyyy-MM-dd") + QStringLiteral(" AND ") + Literal(Fim, "yyyy-MM-dd");
}

// For 1 March 08:00 to 3 March 12:00, the line on days lets in all of 1 to 3 March and the line on
// date and time cuts off the early and late hours.
QStringList TFiltroVendas::Condicoes() const
{
    // The days the period spans, implied by the date and time together for every time of day:
    // the one test an index on the date (alone or after the seller) can serve.
    QStringList linhas{QStringLiteral("  ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ") + Literal(Inicio, "yyyy-MM-dd HH:mm:ss") +
                           QStringLiteral(" AND ") + Literal(Fim, "yyyy-MM-dd HH:mm:ss"),
                       QStringLiteral("  AND ") + Dias()};
    // A client text without a usable id adds no condition and leaves every client in, unlike the
    // seller's box.
    if (const qint64 cliente = CodigoEntreColchetes(Cliente); cliente > 0)
        linhas << QStringLiteral("  AND v.idCliente = ") + QString::number(cliente);
    return linhas + CondicoesVendedorTipoSituacao();
}

// Works on whole days and ignores the client, so a sale made on the first day before the time in
// Inicio is found here but not through Condicoes.
QStringList TFiltroVendas::CondicoesBusca() const
{
    return QStringList{QStringLiteral("  ") + Dias()} + CondicoesVendedorTipoSituacao();
}

QStringList TFiltroVendas::CondicoesVendedorTipoSituacao() const
{
    QStringList linhas;
    // An empty box means all sellers. A filled box with no readable id becomes -1 instead of being
    // ignored, so a mistyped seller does not widen the list to everybody's sales.
    if (!Vendedor.isEmpty()) {
        const qint64 vendedor = CodigoEntreColchetes(Vendedor);
        linhas << QStringLiteral(" AND v.idVendedor= ") + QString::number(vendedor < 0 ? -1 : vendedor);
    }
    // Index 0, a negative index and one past the end add no condition, so the table is never read
    // outside its range.
    if (Tipo > 0 && Tipo < int(std::size(kTipos)))
        linhas << QStringLiteral("  AND v.tipo = '%1'").arg(QLatin1String(kTipos[Tipo]));
    if (Situacao > 0 && Situacao < int(std::size(kSituacoes)))
        linhas << QStringLiteral("  AND v.status = '%1'").arg(QLatin1String(kSituacoes[Situacao]));
    return linhas;
}

// Sums the four totals in a single pass over vendas. No other table is joined, so the conditions
// may use only the alias v, and the list must not be empty because WHERE is always written. With
// 100 open, 50 finished and 30 cancelled, Total is 150: cancelled sales stay out of it.
TTotaisVendas CalcularTotaisVendas(TFDConnection &conexao, const QStringList &condicoes)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  SUM(IF(v.status IN ('A', 'R'), COALESCE(v.vTotal, 0), 0)) AS Aberto,"));
    q.SQL.Add(QStringLiteral("  SUM(IF(v.status = 'F', COALESCE(v.vTotal, 0), 0)) AS Concluidas,"));
    q.SQL.Add(QStringLiteral("  SUM(IF(v.status IN ('A', 'R', 'F'), COALESCE(v.vTotal, 0), 0)) AS Total,"));
    q.SQL.Add(QStringLiteral("  SUM(IF(v.status = 'C', COALESCE(v.vTotal, 0), 0)) AS Canceladas"));
    q.SQL.Add(QStringLiteral("FROM vendas AS v"));
    q.SQL.Add(QStringLiteral("WHERE ") + condicoes.join(QLatin1Char('\n')));
    q.Open();
    // No order at all gives NULL sums.
    const auto soma = [&q](const char *campo) {
        const TField &f = q.FieldByName(QString::fromLatin1(campo));
        return f.IsNull() ? Currency() : f.GetAsCurrency();
    };
    // The sums fill the result by position, so this order has to follow the order of its fields.
    return {soma("Aberto"), soma("Concluidas"), soma("Total"), soma("Canceladas")};
}

QString TextoTotal(Currency valor) { return TCurrencyHelperEx::ToStrF(valor, TFloatFormat::ffCurrency, 2); }

// The bracket opened at the end of the template is closed by Pesquisa. It holds the search terms
// together, so the test on tpCliente applies to all of them.
QStringList ConsultaClientes()
{
    QStringList sql{QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia,"),
                    QStringLiteral("  p.cpfCnpj AS `CPF/CNPJ`, p.rgIe AS `RG/IE`, c.cidade AS Cidade, c.uf AS UF, p.bairro AS Bairro,"),
                    QStringLiteral("  p.logradouro AS Logradouro, p.numero AS Numero, p.complemento AS Complemento, p.cep AS Cep,"),
                    QStringLiteral("  p.tel AS Telefone, p.cel AS Celular, p.email AS Email, p.idPlanoVenda,"),
                    QStringLiteral("  p.limiteCredito AS `Limite Crédito`, p.idClassificacao, cl.corLetra"),
                    QStringLiteral("FROM pessoas AS p"),
                    QStringLiteral("  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
                    QStringLiteral("  LEFT JOIN classificacao AS cl ON (cl.idClassificacao = p.idClassificacao)"),
                    QStringLiteral("WHERE p.tpCliente = 'S' AND (")};
    // The columns carry their table aliases because WHERE cannot use the display names given in
    // the SELECT.
    sql << Pesquisa({QStringLiteral("p.idPessoa"), QStringLiteral("p.razaoSocial"), QStringLiteral("p.nomeFantasia"), QStringLiteral("p.cpfCnpj"),
                     QStringLiteral("c.cidade"), QStringLiteral("c.uf"), QStringLiteral("p.bairro"), QStringLiteral("p.logradouro"),
                     QStringLiteral("p.numero"), QStringLiteral("p.complemento"), QStringLiteral("p.tel"), QStringLiteral("p.cel"),
                     QStringLiteral("p.email")});
    sql << QStringLiteral("ORDER BY p.idPessoa");
    return sql;
}

// An "AND (" follows the conditions directly, so the list must hold at least one; CondicoesBusca
// always supplies the line on days. The LEFT JOINs keep sales that have no matching client, seller
// or plan.
QStringList ConsultaBuscaVendas(const QStringList &condicoes)
{
    QStringList sql{QStringLiteral("SELECT v.idVenda AS ID, v.dtVenda AS `Dt. Venda`, v.hrVenda AS `Hr. Venda`, v.status AS Status,"),
                    QStringLiteral("  v.tipo AS Tipo, p1.razaoSocial AS Cliente, pv.nome AS `Plano de Venda`, p2.razaoSocial AS Vendedor,"),
                    QStringLiteral("  v.subtotal AS `Subtotal $`, v.vDesconto AS `Desconto $`, v.vEntrada AS `Entrada $`,"),
                    QStringLiteral("  v.qtdeParcelas AS `Qtde. Parcelas`, v.vParcela AS `Parcela $`, v.vTotal AS `Total $`"),
                    QStringLiteral("FROM vendas AS v"),
                    QStringLiteral("  LEFT JOIN pessoas AS p1 ON (p1.idPessoa = v.idCliente)"),
                    QStringLiteral("  LEFT JOIN pessoas AS p2 ON (p2.idPessoa = v.idVendedor)"),
                    QStringLiteral("  LEFT JOIN plano_vendas AS pv ON (pv.idPlanoVenda = v.idPlanoVenda)"),
                    QStringLiteral("WHERE")};
    sql << condicoes;
    sql << QStringLiteral("  AND (");
    sql << Pesquisa({QStringLiteral("v.idVenda"), QStringLiteral("v.dtVenda"), QStringLiteral("v.hrVenda"), QStringLiteral("v.status"),
                     QStringLiteral("v.tipo"), QStringLiteral("p1.razaoSocial"), QStringLiteral("pv.nome"), QStringLiteral("p2.razaoSocial"),
                     QStringLiteral("v.subtotal"), QStringLiteral("v.vDesconto"), QStringLiteral("v.vEntrada"),
                     QStringLiteral("v.qtdeParcelas"), QStringLiteral("v.vParcela"), QStringLiteral("v.vTotal")});
    sql << QStringLiteral("ORDER BY v.idVenda");
    return sql;
}

// A person who exists but is not marked as a customer gives nullopt too, just like an unknown id.
std::optional<QString> BuscarCliente(TFDConnection &conexao, qint64 id)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT p.razaoSocial FROM pessoas AS p WHERE p.idPessoa = :id AND p.tpCliente = 'S'"));
    q.ParamByName(QStringLiteral("id")).AsInt64 = id;
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName(QStringLiteral("razaoSocial")).GetAsString();
}

// Accepts a chosen entry such as "[12] Name" and also a code typed without brackets, which
// CodigoEntreColchetes would refuse. Text that gives no number returns 0.
qint32 CodigoVendedor(const QString &caixa)
{
    const QString codigo = caixa.contains(QLatin1Char(']')) ? ExtrairCodigo(caixa).trimmed() : SomenteNumeros(caixa);
    return StrToIntDef(codigo, 0);
}

// The closing bracket matters: CodigoEntreColchetes and CodigoVendedor look for it when they read
// the id back from this text.
QString TVendedor::Texto() const { return QLatin1Char('[') + QString::number(IdPessoa) + QStringLiteral("] ") + RazaoSocial; }

std::optional<TVendedor> BuscarVendedor(TFDConnection &conexao, qint32 idPessoa)
{
    // Stops the 0 that CodigoVendedor returns for unreadable text before a query is made.
    if (idPessoa <= 0) return std::nullopt;
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT p.idPessoa, p.razaoSocial FROM pessoas AS p"));
    q.SQL.Add(QStringLiteral("WHERE p.idPessoa = :idPessoa AND p.tpVendedor = 'S' AND p.status = 'A'"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return TVendedor{q.FieldByName(QStringLiteral("idPessoa")).GetAsInteger(), q.FieldByName(QStringLiteral("razaoSocial")).GetAsString()};
}

// The password is tried against the operators linked to the person in setores_por_operador, so a
// person may have several rows or none. fRecusas lives on between calls and counts refusals in a
// row whichever person they were for; a success sets it back to 0.
TIdentificacao TIdentificacaoVendedor::Identificar(TFDConnection &conexao, const TUserAccess &ua, qint32 idPessoa, const QString &senha)
{
    // The operators' rows with every column the user component keeps; the password and the row
    // key are checked in code, never compared in SQL.
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT a.*"));
    q.SQL.Add(QStringLiteral("FROM setores_por_operador AS s"));
    q.SQL.Add(QStringLiteral("  JOIN acesso_operadores AS a ON (a.idOperador = s.idOperador)"));
    q.SQL.Add(QStringLiteral("WHERE s.idPessoa = :idPessoa"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.Open();
    const bool identificado = ua.AnyUserPasswordHolds(q, senha);
    q.Close();
    if (identificado) {
        fRecusas = 0;
        return TIdentificacao::Identificado;
    }
    // A limit of 0 or less turns counting off, since the increment is then never reached. With a
    // limit of 3, two wrong passwords give Recusado and the third gives Limite, which also
    // restarts the count.
    const int limite = ua.Login().MaxLoginAttempts;
    if (limite > 0 && ++fRecusas >= limite) {
        fRecusas = 0;
        return TIdentificacao::Limite;
    }
    return TIdentificacao::Recusado;
}

// Takes the number of refusals as an argument because Identificar has already cleared its own
// count by the time it returns Limite.
QString MensagemLimiteVendedor(qint32 idPessoa, int recusas)
{
    return QStringLiteral("Lista de Vendas: %1 senhas erradas seguidas na identificação do vendedor %2; operador desconectado.")
        .arg(recusas)
        .arg(idPessoa);
}
