#include "movements/MovimentacaoBlo.h"

#include "foundation/Exceptions.h"
#include "movements/ItensGradeBlo.h"
#include "movements/SeriesFiscais.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <vector>

namespace {

const QString Cancelada = QStringLiteral("C");

// Status "C" and type VB with the numbering cleared, for the rows of the condition line.
QString TextoCancelamento(const QString &condicao)
{
    return QStringList{QStringLiteral("UPDATE movimentacao"), QStringLiteral("SET"),
                       QStringLiteral("  stMov    = :stMov"), QStringLiteral(" ,tpNota   = \"VB\""),
                       QStringLiteral(" ,numNF    = NULL"), QStringLiteral(" ,chaveNFe = NULL"),
                       QStringLiteral(" ,idAidf   = NULL"), QStringLiteral(" ,especie  = NULL"),
                       QStringLiteral(" ,serie    = NULL"), QStringLiteral(" ,aidf     = NULL"), condicao}
        .join(QLatin1Char('\n'));
}

// A stored movement's state and numbering, as a cancellation reads it under lock.
struct TNumeracao {
    qint64 IdMovimentacao = 0;
    QString StMov;
    qint32 NumNf = 0;
    qint32 IdAidf = 0;
};

// The movements whose column (idMovimentacao or idVenda) holds the id, locked until the unit of
// work ends, after the series rows they hold numbers of; the highest numbers first, so that
// numbers given back one after the other each find theirs the last of the series.
std::vector<TNumeracao> LerNumeracoes(TFDConnection &conexao, const QString &coluna, qint64 id)
{
    TravarSeries(conexao, SeriesDosMovimentos(conexao, coluna, id));
    TFDQuery q(&conexao);
    q.SQL.Assign({QStringLiteral("SELECT idMovimentacao, stMov, numNF, idAidf"), QStringLiteral("FROM movimentacao"),
                  QStringLiteral("WHERE ") + coluna + QStringLiteral(" = :id"), QStringLiteral("ORDER BY numNF DESC, idMovimentacao"),
                  QStringLiteral("FOR UPDATE")});
    q.ParamByName(QStringLiteral("id")).AsInt64 = id;
    std::vector<TNumeracao> lidas;
    for (q.Open(); !q.Eof(); q.Next())
        lidas.push_back({q.FieldByName(QStringLiteral("idMovimentacao")).AsInt64(), q.FieldByName(QStringLiteral("stMov")).AsString(),
                         q.FieldByName(QStringLiteral("numNF")).AsInteger(), q.FieldByName(QStringLiteral("idAidf")).AsInteger()});
    return lidas;
}

// Gives the number back to its series when it is still the last one handed out there; whether
// it went back.
bool DevolverNumero(TFDConnection &conexao, const TNumeracao &m)
{
    if (m.IdAidf <= 0 || m.NumNf <= 0) return false;
    return conexao.ExecSQL(QStringLiteral("UPDATE aidfs\nSET ultimoNumero = :anterior\nWHERE\n  idAidf = :idAidf\n"
                                          "  AND ultimoNumero = :numNf"),
                           {Variant(m.NumNf - 1), Variant(m.IdAidf), Variant(m.NumNf)}) == 1;
}

// Status "C". A fiscal number handed out is, at every moment, on exactly one movement row or
// back in its series as the last: the shop must be able to void every number it never issued.
// A movement never issued ("M", the state a finalisation leaves it in until its document is
// sent) falls back to type VB; its number goes back to the series while it is still the last
// one handed out there, and only then leaves the row with its key and series. Otherwise, and
// for anything else (issued "E", refused "R", an unknown state), the row keeps them all.
void CancelarMovimento(TFDConnection &conexao, const TNumeracao &m)
{
    if (m.StMov == QLatin1String("M") && (m.NumNf <= 0 || DevolverNumero(conexao, m))) {
        conexao.ExecSQL(TextoCancelamento(QStringLiteral("WHERE idMovimentacao = :idMovimentacao")),
                        {Variant(Cancelada), Variant(m.IdMovimentacao)});
        return;
    }
    const QString tipo = m.StMov == QLatin1String("M") ? QStringLiteral("\n ,tpNota = \"VB\"") : QString();
    conexao.ExecSQL(QStringLiteral("UPDATE movimentacao\nSET\n  stMov = :stMov") + tipo + QStringLiteral("\nWHERE idMovimentacao = :id"),
                    {Variant(Cancelada), Variant(m.IdMovimentacao)});
}

}  // namespace

TMovimentacao *TMovimentacaoBlo::Select(qint64 id)
{
    if (id < 0) throw EParamError(QStringLiteral("A ID da movimentacao deve ser maior ou igual a zero."));
    TMovimentacao &m = *dtoMovi;
    m.Clear();

    TFDQuery cabecalho(fConector);
    cabecalho.SQL.Assign({QStringLiteral("SELECT *"), QStringLiteral("FROM movimentacao"),
                          QStringLiteral("WHERE idMovimentacao = :id")});
    cabecalho.ParamByName(QStringLiteral("id")).AsInt64 = id;
    cabecalho.Open();
    LerColunas(TMovimentacao::Colunas(), m, cabecalho.IsEmpty() ? nullptr : &cabecalho);

    TFDQuery itens(fConector);
    itens.SQL.Assign({QStringLiteral("SELECT i.*, p.nome, p.un"), QStringLiteral("FROM itens AS i"),
                      QStringLiteral("  JOIN produtos AS p ON (p.idProduto = i.idProduto)"),
                      QStringLiteral("WHERE idMovimentacao = :id")});
    itens.ParamByName(QStringLiteral("id")).AsInt64 = id;
    itens.Open();
    for (; !itens.Eof(); itens.Next()) {
        auto item = std::make_unique<TItemMovimentacaoDto>();
        LerColunas(TItemMovimentacaoDto::Colunas(), *item, &itens);
        m.Itens.Add(std::move(item));
    }

    TItensGradeBlo grades(fConector);
    for (TItemMovimentacaoDto *item : m.Itens) {
        auto r = TItensGradeBlo::TResultado::Falha(QString());
        grades.SelectByIdMovimentacaoItem(item->IdMovimentacaoItem, r);
        if (r.HasError) throw Exception(r.Mensage);
        while (!r.Value->IsEmpty()) item->ItensGrade.Add(r.Value->Extract(r.Value->First()));
    }
    return &m;
}

void TMovimentacaoBlo::Cancelar()
{
    if (dtoMovi->IdMovimentacao <= 0) return;
    for (const TNumeracao &m :
         LerNumeracoes(*fConector, QStringLiteral("idMovimentacao"), dtoMovi->IdMovimentacao))
        CancelarMovimento(*fConector, m);
}

TReturnInt64 TMovimentacaoBlo::Cancelar(const QString &Chave, qint32 COO)
{
    auto result = TReturnInt64::Falha(QString());
    const bool porChave = !Chave.trimmed().isEmpty();
    const bool porNumero = COO > 0;
    if (!porChave && !porNumero) return result;

    TFDQuery busca(fConector);
    busca.SQL.Assign({QStringLiteral("SELECT idMovimentacao"), QStringLiteral("FROM movimentacao"),
                      QStringLiteral("WHERE (1=1)")});
    if (porChave) {
        busca.SQL.Add(QStringLiteral("  AND chaveNFe= :chaveNFe"));
        busca.ParamByName(QStringLiteral("chaveNFe")).AsString = Chave;
    }
    if (porNumero) {
        busca.SQL.Add(QStringLiteral("  AND numNF= :numNF"));
        busca.ParamByName(QStringLiteral("numNF")).AsInteger = COO;
    }
    busca.SQL.Add(QStringLiteral("FOR UPDATE"));
    busca.Open();
    if (busca.IsEmpty()) return result;
    const qint64 id = busca.FieldByName(QStringLiteral("idMovimentacao")).AsInt64();
    busca.Next();
    // A number alone is repeated in every series and type: which one was meant is unknown.
    if (!busca.Eof()) {
        return TReturnInt64::Falha(QStringLiteral("Mais de uma movimentação com o número ") + QString::number(COO));
    }
    fConector->ExecSQL(QStringLiteral("UPDATE movimentacao\nSET\n  stMov = :stMov\nWHERE idMovimentacao = :id"),
                       {Variant(Cancelada), Variant(id)});
    return TReturnInt64::Sucesso(id);
}

TReturnInt64 TMovimentacaoBlo::Cancelar(qint64 IdVenda)
{
    if (IdVenda <= 0) return TReturnInt64::Falha(QString());
    const std::vector<TNumeracao> movimentos = LerNumeracoes(*fConector, QStringLiteral("idVenda"), IdVenda);
    qint64 ativa = 0;
    for (const TNumeracao &m : movimentos) {
        if (m.StMov != Cancelada && (ativa == 0 || m.IdMovimentacao < ativa)) ativa = m.IdMovimentacao;
        CancelarMovimento(*fConector, m);
    }
    return movimentos.empty() ? TReturnInt64::Falha(QString()) : TReturnInt64::Sucesso(ativa);
}

void TMovimentacaoBlo::Finalizar(qint64 IdMovimentacao, bool Situacao, TDateTime DtEmissao, TDateTime HrEmissao,
                                 const QString &NumFabricacao, const QString &Chave, qint32 NumCFe)
{
    if (IdMovimentacao <= 0) return;
    TFDQuery q(fConector);
    q.SQL.Assign({QStringLiteral("UPDATE movimentacao"), QStringLiteral("SET"),
                  QStringLiteral("  stMov          = :stMov"), QStringLiteral(" ,dtEmissao      = :dtEmissao"),
                  QStringLiteral(" ,hrEmissao      = :hrEmissao"), QStringLiteral(" ,numFabricacao  = :numFabricacao"),
                  QStringLiteral(" ,numNF          = :numNF"), QStringLiteral(" ,chaveNFe       = :chaveNFe"),
                  QStringLiteral("WHERE idMovimentacao = :idMovimentacao")});
    q.ParamByName(QStringLiteral("stMov")).AsString = Situacao ? QStringLiteral("E") : QStringLiteral("R");
    q.ParamByName(QStringLiteral("dtEmissao")).AsDate = DtEmissao;
    q.ParamByName(QStringLiteral("hrEmissao")).AsTime = HrEmissao;
    q.ParamByName(QStringLiteral("numFabricacao")).AsString = NumFabricacao;
    q.ParamByName(QStringLiteral("numNF")).AsInteger = NumCFe;
    q.ParamByName(QStringLiteral("chaveNFe")).AsString = Chave;
    q.ParamByName(QStringLiteral("idMovimentacao")).AsInt64 = IdMovimentacao;
    q.ExecSQL();
}

void TMovimentacaoBlo::Finalizar(qint64 IdMovimentacao)
{
    if (IdMovimentacao <= 0) return;
    fConector->ExecSQL(QStringLiteral("UPDATE movimentacao\nSET\n  stMov = :stMov\nWHERE idMovimentacao = :idMovimentacao"),
                       {Variant(QStringLiteral("E")), Variant(IdMovimentacao)});
}

void TMovimentacaoBlo::SalvarXML(qint64 IdMovimentacao, const QString &XML)
{
    if (IdMovimentacao <= 0) return;
    fConector->ExecSQL(QStringLiteral("UPDATE movimentacao\nSET\n  xml = :xml\nWHERE idMovimentacao = :idMovimentacao"),
                       {Variant(XML), Variant(IdMovimentacao)});
}

TReturnBoolean TMovimentacaoBlo::CanInsertInvoice()
{
    TFDQuery q(fConector);
    q.SQL.Assign({QStringLiteral("SELECT"), QStringLiteral("  COUNT(*) AS qtde,"), QStringLiteral("  CONCAT("),
                  QStringLiteral("    a.aidf,"), QStringLiteral("    \" série \","), QStringLiteral("    a.serie"),
                  QStringLiteral("  ) AS aidf"), QStringLiteral("FROM movimentacao AS m"),
                  QStringLiteral("  LEFT JOIN aidfs AS a ON (a.idAidf = :idAidf)"), QStringLiteral("WHERE"),
                  QStringLiteral("  m.idAidf = :idAidf"), QStringLiteral("  AND m.numNf = :numNf")});
    q.ParamByName(QStringLiteral("idAidf")).AsInteger = dtoMovi->IdAidf;
    q.ParamByName(QStringLiteral("numNf")).AsInteger = dtoMovi->NumNf;
    q.Open();
    if (q.FieldByName(QStringLiteral("qtde")).AsInteger != 0)
        return TReturnBoolean::Falha(QStringLiteral("Já existe uma movimentação com o número ") + QString::number(dtoMovi->NumNf) +
                                     QStringLiteral(" no AIDF ") + q.FieldByName(QStringLiteral("aidf")).AsString);
    return TReturnBoolean::Sucesso(true);
}
