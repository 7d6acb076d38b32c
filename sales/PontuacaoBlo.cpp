/*
 * Turns sales into loyalty credits and movements into debits, and sums a customer's balance from
 * those rows. AddCredito and AddDebito follow one path: start an empty record, let a row already
 * stored for that sale or movement replace it, overwrite its fields, then insert or update by its
 * key. They share the current record held by the base class, so each call discards what was
 * current before. GetValores reads the table directly and does not touch that record.
 */
#include "sales/PontuacaoBlo.h"

#include "foundation/Calculo.h"
#include "foundation/ConfigCartaoFidelidade.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

TPontuacaoBlo::TPontuacaoBlo(TFDConnection *aConector) : TBLO(aConector) { NovoRegistro(); }

void TPontuacaoBlo::NovoRegistro() { SetDto(std::make_unique<TPontuacaoDto>()); }

// The column name goes into the SQL text, so it must stay a fixed name from this class and not
// input.
TPontuacaoDto *TPontuacaoBlo::SelectPor(const QString &coluna, qint64 id)
{
    QStringList sql = GetDefaultSelect();
    sql << QStringLiteral("WHERE %1 = %2").arg(coluna).arg(id);
    auto lista = TResultado::Falha(QString());
    GetList(sql, lista);
    if (lista.HasError) throw Exception(lista.Mensage);
    if (lista.Value->Count() > 0) SetDto(lista.Value->Extract(lista.Value->First()));
    return Registro();
}

TPontuacaoDto *TPontuacaoBlo::SelectByIdVenda(qint64 id) { return SelectPor(QStringLiteral("idVenda"), id); }

TPontuacaoDto *TPontuacaoBlo::SelectByIdMovimentacao(qint64 id) { return SelectPor(QStringLiteral("idMovimentacao"), id); }

TReturnBoolean TPontuacaoBlo::Escrever()
{
    auto r = TReturnBoolean::Falha(QString());
    // A key of 0 is the default of a fresh record, so it means no stored row was found.
    if (Registro()->IdPontuacao().Value() > 0)
        Update(r);
    else
        Insert(r);
    return r;
}

TReturnBoolean TPontuacaoBlo::AddCredito(qint64 idVenda, qint32 idCliente, Currency Value)
{
    // Must come before the select, which leaves the current record alone when it finds no row;
    // without it Escrever could update the row of an earlier sale.
    NovoRegistro();
    SelectByIdVenda(idVenda);
    const qint32 taxa = TConfigCartaoFidelidade::Ler(*Conector()).PontosPorValorPago;
    const qint32 taxaCliente = Conector()
                                   ->ExecSQLScalar(QStringLiteral("SELECT COALESCE(PontosPorValorPago, 0) FROM pessoas WHERE idPessoa = :id"),
                                                   {Variant(idCliente)})
                                   .toInt();
    // The two rates add up: 10.30 paid at 2 + 1 gives 30.90, stored as 31 points.
    const Currency pontos = TCalculo::Arredondamento(Value * qint64(taxa + taxaCliente), 0);
    const QDate hoje = Clock::Today();
    TPontuacaoDto &d = *Registro();
    d.IdCliente().SetValue(idCliente);
    // With 6 months of validity, a sale on 3 March is dated 31 March and counts through 30
    // September.
    d.DtLancamento().SetValue(TDateTime::fromDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth())));
    d.Tipo().SetValue(TTipoPontucao::Credito);
    d.Pontos().SetValue(qint32(pontos.truncated()));
    d.IdVenda().SetValue(idVenda);
    d.IdMovimentacao().SetIsNull();
    return Escrever();
}

TReturnBoolean TPontuacaoBlo::AddDebito(qint64 idMovimentacao, qint32 idCliente, qint32 Value)
{
    NovoRegistro();
    SelectByIdMovimentacao(idMovimentacao);
    TPontuacaoDto &d = *Registro();
    d.IdCliente().SetValue(idCliente);
    d.DtLancamento().SetValue(TDateTime::fromDate(Clock::Today()));
    d.Tipo().SetValue(TTipoPontucao::Debito);
    // Stored as given; Tipo makes it a debit, which GetValores subtracts.
    d.Pontos().SetValue(Value);
    d.IdVenda().SetIsNull();
    d.IdMovimentacao().SetValue(idMovimentacao);
    return Escrever();
}

qint32 TPontuacaoBlo::GetValidadeMeses() { return TConfigCartaoFidelidade::Ler(*Conector()).ValidadePontos; }

QDate TPontuacaoBlo::LimiteValidade() { return Clock::Today().addMonths(-GetValidadeMeses()); }

TReturnPontuacaoValores TPontuacaoBlo::GetValores(qint32 idCliente)
{
    TFDQuery q(Conector());
    // The literals 1 and 2 must stay equal to Credito and Debito in TTipoPontucao. COALESCE gives
    // 0 for a customer without matching rows.
    q.SQL.Add(QStringLiteral("SELECT COALESCE(SUM(IF(p.tipo = 1, p.pontos, 0)), 0) AS credito,"));
    q.SQL.Add(QStringLiteral("       COALESCE(SUM(IF(p.tipo = 2, p.pontos, 0)), 0) AS debito"));
    q.SQL.Add(QStringLiteral("FROM pontuacao_fidelidade AS p"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN vendas AS v ON (v.idVenda = p.idVenda)"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN movimentacao AS m ON (m.idMovimentacao = p.idMovimentacao)"));
    q.SQL.Add(QStringLiteral("WHERE p.idCliente = :idCliente"));
    // The IS NULL halves here and below keep rows that have no sale or no movement, since each row
    // links to only one of them.
    q.SQL.Add(QStringLiteral("  AND (v.idVenda IS NULL OR v.status = 'F')"));
    q.SQL.Add(QStringLiteral("  AND (m.idMovimentacao IS NULL OR m.stMov <> 'C')"));
    q.SQL.Add(QStringLiteral("  AND p.dtLancamento >= :limite"));
    q.ParamByName(QStringLiteral("idCliente")).AsInteger = idCliente;
    q.ParamByName(QStringLiteral("limite")).AsString = LimiteValidade().toString(QStringLiteral("yyyy-MM-dd"));
    q.Open();
    TReturnPontuacaoValores r;
    r.Credito = q.FieldByName(QStringLiteral("credito")).AsInteger();
    r.Debito = q.FieldByName(QStringLiteral("debito")).AsInteger();
    r.Saldo = r.Credito - r.Debito;
    return r;
}
