/*
 * Loads sales plans from plano_vendas and inserts new ones, around one current plan kept in dto.
 * NewPlanoVenda or SelectPlanoVenda sets that plan, and Gravar stores whatever it holds as a new
 * row, never as an update. SelectPlanoVendaNovo uses the same loader on a separate object and
 * leaves the current plan alone.
 */
#include "sales/PlanoVendasBlo.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "sales/Tentativas.h"

TplanoVendasBlo::TplanoVendasBlo(TFDConnection *conector)
    : fConector(conector), dto(std::make_unique<TPlanoVendasDto>())
{
}

// Replaces the held object, so a pointer obtained earlier from SelectPlanoVenda is no longer valid
// afterwards. A null plan becomes an empty one, which keeps dto usable.
void TplanoVendasBlo::NewPlanoVenda(std::unique_ptr<TPlanoVendasDto> planoVenda)
{
    dto->Clear();
    dto = planoVenda ? std::move(planoVenda) : std::make_unique<TPlanoVendasDto>();
}

// The returned object still belongs to this class and is refilled by the next call, so a caller
// that needs two plans at once takes SelectPlanoVendaNovo.
TPlanoVendasDto *TplanoVendasBlo::SelectPlanoVenda(qint32 id)
{
    Carregar(id, *dto);
    return dto.get();
}

std::unique_ptr<TPlanoVendasDto> TplanoVendasBlo::SelectPlanoVendaNovo(qint32 id)
{
    auto plano = std::make_unique<TPlanoVendasDto>();
    Carregar(id, *plano);
    return plano;
}

void TplanoVendasBlo::Carregar(qint32 id, TPlanoVendasDto &plano) const
{
    // Cleared before the query, so an unknown id or a database error cannot leave the previous
    // plan's figures behind.
    plano.Clear();
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros,"));
    q.SQL.Add(QStringLiteral("  comissao, intervalo, codTipoPgEnt, codTipoPgPar, baixarEntrada"));
    q.SQL.Add(QStringLiteral("FROM plano_vendas"));
    q.SQL.Add(QStringLiteral("WHERE idPlanoVenda = :idPlanoVenda"));
    q.ParamByName(QStringLiteral("idPlanoVenda")).AsInteger = id;
    q.Open();
    if (q.Eof()) return;
    const auto texto = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsString(); };
    const auto valor = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsCurrency(); };
    plano.IdPlanoVenda = q.FieldByName(QStringLiteral("idPlanoVenda")).AsInteger();
    plano.Nome = texto("nome");
    plano.Ativo = texto("ativo");
    plano.EntradaMin = valor("entradaMin");
    plano.DescontoMax = valor("descontoMax");
    plano.AcrescimoMax = valor("acrescimoMax");
    plano.Juros = valor("juros");
    plano.Comissao = valor("comissao");
    plano.Intervalo = texto("intervalo");
    plano.CodTipoPgEnt = texto("codTipoPgEnt");
    plano.CodTipoPgPar = texto("codTipoPgPar");
    plano.BaixarEntrada = texto("baixarEntrada");
}

qint32 TplanoVendasBlo::NovoId() const
{
    return qint32(NovaChave(*fConector, QStringLiteral("plano_vendas")));
}

void TplanoVendasBlo::Gravar()
{
    TPlanoVendasDto &plano = *dto;
    // The first key is drawn inside the try, so a failure there gets the same prefix as a failed
    // insert.
    try {
        // Overwrites the id the plan had: a plan loaded by SelectPlanoVenda is stored as a copy
        // under a new key.
        plano.IdPlanoVenda = NovoId();
        TFDQuery q(fConector);
        q.SQL.Add(QStringLiteral("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax,"));
        q.SQL.Add(QStringLiteral("  acrescimoMax, juros, comissao, intervalo, codTipoPgEnt, codTipoPgPar, baixarEntrada)"));
        q.SQL.Add(QStringLiteral("VALUES (:idPlanoVenda, :nome, :ativo, :entradaMin, :descontoMax, :acrescimoMax,"));
        q.SQL.Add(QStringLiteral("  :juros, :comissao, :intervalo, :codTipoPgEnt, :codTipoPgPar, :baixarEntrada)"));
        q.ParamByName(QStringLiteral("nome")).AsString = plano.Nome;
        q.ParamByName(QStringLiteral("ativo")).AsString = plano.Ativo;
        q.ParamByName(QStringLiteral("entradaMin")).AsCurrency = plano.EntradaMin;
        q.ParamByName(QStringLiteral("descontoMax")).AsCurrency = plano.DescontoMax;
        q.ParamByName(QStringLiteral("acrescimoMax")).AsCurrency = plano.AcrescimoMax;
        q.ParamByName(QStringLiteral("juros")).AsCurrency = plano.Juros;
        q.ParamByName(QStringLiteral("comissao")).AsCurrency = plano.Comissao;
        q.ParamByName(QStringLiteral("intervalo")).AsString = plano.Intervalo;
        q.ParamByName(QStringLiteral("codTipoPgEnt")).AsString = plano.CodTipoPgEnt;
        q.ParamByName(QStringLiteral("codTipoPgPar")).AsString = plano.CodTipoPgPar;
        q.ParamByName(QStringLiteral("baixarEntrada")).AsString = plano.BaixarEntrada;
        q.ParamByName(QStringLiteral("idPlanoVenda")).AsInteger = plano.IdPlanoVenda;
        ExecutarComTentativas(
            q,
            [&] {
                // Runs before another attempt when the key was taken meanwhile. The plan and the
                // bound parameter both need the new key, or the row stored and the id in memory
                // would differ.
                plano.IdPlanoVenda = NovoId();
                q.ParamByName(QStringLiteral("idPlanoVenda")).AsInteger = plano.IdPlanoVenda;
            },
            QStringLiteral("Tabela em Processamento, tente novamente"));
    } catch (const Exception &e) {
        // Back to 0, so that a plan whose insert failed does not keep a key that was never stored.
        plano.IdPlanoVenda = 0;
        RethrowWithPrefix(QStringLiteral("TplanoVendasBlo.Gravar: Erro ao Gravar plano de venda.\r"), e);
    }
}
