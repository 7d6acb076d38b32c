#include "movements/MovimentacaoBlo.h"

#include "data/Blo.h"
#include "finance/ContaDto.h"
#include "finance/Financeiro.h"
#include "foundation/ConfigMySQL.h"
#include "foundation/Exceptions.h"
#include "foundation/MotivoFalha.h"
#include "foundation/TextUtils.h"
#include "foundation/Sessao.h"
#include "movements/GeraChaveNFe.h"
#include "movements/ItensGradeBlo.h"
#include "movements/SeriesFiscais.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Convert.h"

#include <vector>

// What Gravar stamps on the record, kept to be put back when it fails: the caller rolls back,
// and a retry must take its number, key and ids afresh instead of reusing a number that is free
// again and that another station may have taken meanwhile.
struct TMovimentacaoBlo::TCarimbos {
    struct TItem {
        qint64 IdMovimentacaoItem, IdMovimentacao;
        std::vector<std::pair<qint64, qint64>> Grades;  // IdItensGrade, IdMovimentacaoItem
    };

    explicit TCarimbos(const TMovimentacao &m)
        : Aidf(m.Aidf), Especie(m.Especie), Serie(m.Serie), ChaveNfe(m.ChaveNfe), IdAidf(m.IdAidf), NumNf(m.NumNf),
          IdMovimentacao(m.IdMovimentacao), DtMovimentacao(m.DtMovimentacao), HrMovimentacao(m.HrMovimentacao)
    {
        for (const TItemMovimentacaoDto *i : m.Itens) {
            TItem item{i->IdMovimentacaoItem, i->IdMovimentacao, {}};
            for (TItensGradeDto *g : i->ItensGrade) item.Grades.emplace_back(g->IdItensGrade().Value(), g->IdMovimentacaoItem().Value());
            Itens.push_back(std::move(item));
        }
        for (const TNotasReferenciadas *n : m.LstNFRef) Notas.emplace_back(n->IdNotasReferenciadas, n->IdMovimentacao);
    }

    void Restaurar(TMovimentacao &m) const
    {
        m.Aidf = Aidf;
        m.Especie = Especie;
        m.Serie = Serie;
        m.ChaveNfe = ChaveNfe;
        m.IdAidf = IdAidf;
        m.NumNf = NumNf;
        m.IdMovimentacao = IdMovimentacao;
        m.DtMovimentacao = DtMovimentacao;
        m.HrMovimentacao = HrMovimentacao;
        for (size_t i = 0; i < Itens.size(); ++i) {
            TItemMovimentacaoDto &item = *m.Itens[int(i)];
            item.IdMovimentacaoItem = Itens[i].IdMovimentacaoItem;
            item.IdMovimentacao = Itens[i].IdMovimentacao;
            for (size_t g = 0; g < Itens[i].Grades.size(); ++g) {
                item.ItensGrade[int(g)]->IdItensGrade().SetValue(Itens[i].Grades[g].first);
                item.ItensGrade[int(g)]->IdMovimentacaoItem().SetValue(Itens[i].Grades[g].second);
            }
        }
        for (size_t n = 0; n < Notas.size(); ++n) {
            m.LstNFRef[int(n)]->IdNotasReferenciadas = Notas[n].first;
            m.LstNFRef[int(n)]->IdMovimentacao = Notas[n].second;
        }
    }

    QString Aidf, Especie, Serie, ChaveNfe;
    qint32 IdAidf, NumNf;
    qint64 IdMovimentacao;
    TDateTime DtMovimentacao, HrMovimentacao;
    std::vector<TItem> Itens;
    std::vector<std::pair<qint32, qint64>> Notas;  // IdNotasReferenciadas, IdMovimentacao
};

TReturnBoolean TMovimentacaoBlo::Gravar()
{
    auto result = TReturnBoolean::Falha(QString());
    const TCarimbos antes(*dtoMovi);
    try {
        const TTipoNota tipo = Tipo();
        if (tipo == tnSem) throw EPropertyError(QStringLiteral("Informe o tipo da nota"));
        TravarSeries(*fConector, SeriesDaGravacao());
        // The sale's earlier movements first: a number they never issued goes back to its series
        // before this one takes the next, and no longer counts as used.
        CancelarAnteriores();
        if (tipo == tnNFe || tipo == tnNFCe || tipo == tnCFe) ProximoNumeroAidf();
        CarimbarDatas();
        InserirCabecalho();
        if (!InserirItens(result)) {
            antes.Restaurar(*dtoMovi);
            return result;
        }
        InserirNotasReferenciadas();
        result = TReturnBoolean::Sucesso(true);
    } catch (const Exception &e) {
        antes.Restaurar(*dtoMovi);
        result.Mensage = QStringLiteral("TMovimentacaoBlo: ") + MotivoDaFalha(e);
    }
    return result;
}

std::vector<qint32> TMovimentacaoBlo::SeriesDaGravacao()
{
    const TMovimentacao &m = *dtoMovi;
    std::vector<qint32> series;
    if (m.IdVenda > 0) series = SeriesDosMovimentos(*fConector, QStringLiteral("idVenda"), m.IdVenda);
    const TTipoNota tipo = Tipo();
    if (tipo == tnNFe || tipo == tnNFCe || tipo == tnCFe) {
        const std::vector<qint32> daEspecie = SeriesDaEspecie(*fConector, m.TpNota);
        series.insert(series.end(), daEspecie.begin(), daEspecie.end());
        series.push_back(m.IdAidf);
    }
    return series;
}

void TMovimentacaoBlo::ProximoNumeroAidf()
{
    TMovimentacao &m = *dtoMovi;
    const TTipoNota tipo = Tipo();
    const int modelo = tipo == tnNFe ? 55 : tipo == tnNFCe ? 65 : 59;
    if (m.NumNf <= 0 || modelo == 59) {
        // The row stays locked until the caller's unit of work ends, so a station that asks for
        // the same series meanwhile waits and then reads the number this one took: a number is
        // handed out once, and a rollback gives it back with no gap.
        TFDQuery serie(fConector);
        serie.SQL.Assign({QStringLiteral("SELECT"), QStringLiteral("  AIDF,"), QStringLiteral("  especie,"),
                          QStringLiteral("  idAIDF,"), QStringLiteral("  serie,"), QStringLiteral("  ultimoNumero"),
                          QStringLiteral("FROM aidfs"), QStringLiteral("WHERE"), QStringLiteral("  especie = :especie"),
                          QStringLiteral("  AND COALESCE(ultimoNumero, 0) < numFinal"), QStringLiteral("ORDER BY"),
                          QStringLiteral("  serie"), QStringLiteral("LIMIT 1"), QStringLiteral("FOR UPDATE")});
        serie.ParamByName(QStringLiteral("especie")).AsString = m.TpNota;
        serie.Open();
        if (serie.IsEmpty()) throw EPropertyError(QStringLiteral("Cadastre a AIDF ") + m.TpNota);
        m.Aidf = serie.FieldByName(QStringLiteral("AIDF")).AsString;
        m.Especie = serie.FieldByName(QStringLiteral("especie")).AsString;
        m.IdAidf = serie.FieldByName(QStringLiteral("idAIDF")).AsInteger;
        m.Serie = serie.FieldByName(QStringLiteral("serie")).AsString;
        if (modelo != 59) {
            const qint32 ultimo = serie.FieldByName(QStringLiteral("ultimoNumero")).AsInteger;
            m.NumNf = ultimo + 1;
            const qint64 tomada = fConector->ExecSQL(
                QStringLiteral("UPDATE aidfs\nSET ultimoNumero = :numero\nWHERE\n  idAidf = :idAidf\n"
                               "  AND COALESCE(ultimoNumero, 0) = :anterior"),
                {Variant(m.NumNf), Variant(m.IdAidf), Variant(ultimo)});
            if (tomada != 1)
                throw Exception(QStringLiteral("O número %1 da AIDF %2 série %3 foi tomado por outra estação")
                                    .arg(m.NumNf)
                                    .arg(m.Aidf, m.Serie));
        }
    } else {
        // A number the caller gives must still be free in its series, checked under the series
        // row's lock so that no station takes it between the check and the insert.
        if (m.IdAidf > 0)
            fConector->ExecSQLScalar(QStringLiteral("SELECT idAidf\nFROM aidfs\nWHERE\n  idAidf = :idAidf\nFOR UPDATE"),
                                     {Variant(m.IdAidf)});
        const TReturnBoolean livre = CanInsertInvoice();
        if (livre.HasError) throw EPropertyError(livre.Mensage);
    }
    if (modelo != 59) GerarChave(modelo);
}

void TMovimentacaoBlo::GerarChave(int modelo)
{
    TMovimentacao &m = *dtoMovi;
    const qint64 servidor = TConfigMySQL::Ler(*fConector).IdServ;
    if (const QString recusa = RecusaNumeroServidor(servidor); !recusa.isEmpty()) throw EPropertyError(recusa);
    TGeraChaveNFe gerador;
    gerador.cUF = StrToInt(fSessao.Empresa.CodCidade.left(2));
    gerador.dhEmi = m.DtEmissao.DatePart();
    gerador.CnpjCpf = RemoverMascara(fSessao.Empresa.CNPJ, false);
    gerador.modelo = QString::number(modelo);
    gerador.serie = StrToInt(m.Serie);
    gerador.nNF = m.NumNf;
    gerador.tpEmis = 1;
    gerador.cNF = QString::number(servidor) + m.HrEmissao.toTime().toString(QStringLiteral("hhmmss"));
    gerador.GeraID();
    const QString chave = gerador.getID().mid(3);
    if (!ChaveNFeValida(chave)) throw Exception(QStringLiteral("Chave de acesso inválida: ") + chave);
    m.ChaveNfe = chave;
}

void TMovimentacaoBlo::CancelarAnteriores()
{
    if (dtoMovi->IdVenda <= 0) return;
    const TReturnInt64 anterior = Cancelar(dtoMovi->IdVenda);
    // Without a movement that was still active there are no accounts to cancel: origin 0 would
    // name the accounts of every movement that has none.
    if (anterior.HasError || anterior.Value <= 0) return;
    const TReturnBoolean contas = CancelarContasPorOrigem(TTipoOrigem::Movimentacao, false, anterior.Value, fSessao, *fConector, {});
    if (contas.HasError) throw Exception(contas.Mensage);
}

void TMovimentacaoBlo::CarimbarDatas()
{
    TMovimentacao &m = *dtoMovi;
    if (!m.DtMovimentacao.DatePart().IsZero()) return;
    QDateTime momento = Clock::Now();
    switch (Tipo()) {
    case tnCF:
        m.DtMovimentacao = m.DtEmissao;
        m.HrMovimentacao = m.HrEmissao;
        return;
    case tnNFe:
    case tnNFCe:
        momento = momento.addSecs(60 * 60);  // late in the evening this is the next day
        break;
    default:
        break;
    }
    m.DtMovimentacao = TDateTime::fromDate(momento.date());
    m.HrMovimentacao = TDateTime::fromTime(momento.time());
}

void TMovimentacaoBlo::InserirCabecalho()
{
    TMovimentacao &m = *dtoMovi;
    TFDQuery insert(fConector);
    insert.SQL.Assign(TextoInsert(QStringLiteral("movimentacao"), TMovimentacao::Colunas()));
    InserirRepetindo(insert, [&] {
        m.IdMovimentacao = NovaChave(*fConector, QStringLiteral("movimentacao"));
        VincularColunas(TMovimentacao::Colunas(), m, insert);
    });
    // Raises the series' counter to a number the caller gave; a number taken above is already there.
    fConector->ExecSQL(QStringLiteral("UPDATE aidfs\nSET ultimoNumero = :ultimoNumero\nWHERE\n  idAidf = :idAidf\n"
                                      "  AND :ultimoNumero > COALESCE(ultimoNumero, 0)"),
                       {Variant(m.NumNf), Variant(m.IdAidf)});
}

bool TMovimentacaoBlo::InserirItens(TReturnBoolean &result)
{
    TMovimentacao &m = *dtoMovi;
    TFDQuery insert(fConector);
    insert.SQL.Assign(TextoInsert(QStringLiteral("itens"), TItemMovimentacaoDto::Colunas()));
    TItensGradeBlo grades(fConector);
    for (TItemMovimentacaoDto *item : m.Itens) {
        item->IdMovimentacao = m.IdMovimentacao;
        InserirRepetindo(insert, [&] {
            item->IdMovimentacaoItem = NovaChave(*fConector, QStringLiteral("itens"));
            VincularColunas(TItemMovimentacaoDto::Colunas(), *item, insert);
        });
        for (TItensGradeDto *grade : item->ItensGrade) {
            grade->IdMovimentacaoItem().SetValue(item->IdMovimentacaoItem);
            grades.SetDto(grade);
            // Always an insert: a row that an earlier save wrote belongs to that movement.
            auto inserida = TReturnBoolean::Falha(QString());
            grades.Insert(inserida);
            if (inserida.HasError) {
                result = inserida;
                return false;
            }
        }
    }
    return true;
}

// The key is taken before the insert, not by getId inside it: a statement that calls getId
// writes its non-transactional counter, and the server then only warns about a value too long
// for its column and stores it cut.
void TMovimentacaoBlo::InserirNotasReferenciadas()
{
    TFDQuery insert(fConector);
    insert.SQL.Assign({QStringLiteral("INSERT INTO notas_referenciadas"), QStringLiteral("SET"),
                       QStringLiteral("  idNotasReferenciadas = :idNotasReferenciadas"),
                       QStringLiteral(" ,idMovimentacao = :idMovimentacao"), QStringLiteral(" ,tipo = :tipo"),
                       QStringLiteral(" ,refNFe = :refNFe"), QStringLiteral(" ,cUF = :cUF"),
                       QStringLiteral(" ,dtEmissao = :dtEmissao"), QStringLiteral(" ,CNPJ = :CNPJ"),
                       QStringLiteral(" ,modelo = :modelo"), QStringLiteral(" ,serie = :serie"),
                       QStringLiteral(" ,nNF = :nNF"), QStringLiteral(" ,nECF = :nECF"), QStringLiteral(" ,nCOO = :nCOO")});
    for (TNotasReferenciadas *nota : dtoMovi->LstNFRef) {
        nota->IdMovimentacao = dtoMovi->IdMovimentacao;
        auto p = [&insert](const char *nome) -> TFDParam & { return insert.ParamByName(QString::fromLatin1(nome)); };
        p("idMovimentacao").AsInt64 = nota->IdMovimentacao;
        p("tipo").AsInteger = int(nota->Tipo);
        p("refNFe").AsString = nota->RefNFe;
        p("cUF").AsInteger = nota->CUF;
        p("dtEmissao").AsDate = nota->DtEmissao;
        if (nota->DtEmissao.DatePart().IsZero()) p("dtEmissao").Clear();
        p("CNPJ").AsString = nota->CNPJ;
        p("modelo").AsInteger = nota->Modelo;
        p("serie").AsInteger = nota->Serie;
        p("nNF").AsInteger = nota->NNF;
        p("nECF").AsInteger = nota->NECF;
        p("nCOO").AsInteger = nota->NCOO;
        InserirRepetindo(insert, [&] {
            nota->IdNotasReferenciadas = qint32(NovaChave(*fConector, QStringLiteral("notas_referenciadas")));
            p("idNotasReferenciadas").AsInteger = nota->IdNotasReferenciadas;
        });
    }
}
