/*
 * Loads a sale with its lines and payments into one record, writes that record back, and runs the
 * short updates that cancel, reopen or annotate it. SelectVenda fills dto and keeps the version of
 * the rows it read; Gravar and the commands run through Atualizar read the rows again under lock
 * and refuse when that version no longer matches. A save writes the header first, then the lines
 * that were deleted, changed or added. Gravar also keeps a photograph of the keys it replaced, so
 * that ConferirGravacao or DesfazerGravacao can put the record back when the caller's transaction
 * did not last.
 */
#include "sales/VendaBlo.h"

#include "foundation/Exceptions.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Convert.h"
#include "sales/InsercaoMultipla.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Tentativas.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace {

const QString Esgotado = QStringLiteral("TVendaBlo.Gravar: Tabela em Processamento, tente novamente");

// The payment means of a payment type's tPag; money when it is no means this system knows.
TTipoNFCe MeioDoTPag(const TField &tPag)
{
    // Text that is no number becomes 1, and so does a number outside 0 to TipoNFCeMaximo: "-2"
    // gives 1. The range is checked before the cast, which would accept a number that is no member
    // of the enum.
    const int codigo = StrToIntDef(tPag.GetAsString(), 1);
    return TTipoNFCe(codigo >= 0 && codigo <= TipoNFCeMaximo ? codigo : 1);
}

// A column of a write and the value it takes.
struct TColuna {
    // Serves both as the column's name and as the name of its parameter, so it must not repeat
    // within a list.
    const char *nome;
    TValorSql valor;
};

TColuna Coluna(const char *nome, TFieldDataType tipo, Variant v) { return {nome, {tipo, std::move(v)}}; }
TColuna Texto(const char *nome, const QString &v) { return Coluna(nome, ftString, v); }
// An empty text goes as NULL.
TColuna TextoOuNulo(const char *nome, const QString &v)
{
    if (v.isEmpty()) return Coluna(nome, ftString, Variant::Null());
    return Coluna(nome, ftString, Variant(v));
}
TColuna Inteiro(const char *nome, qint32 v) { return Coluna(nome, ftInteger, Variant(v)); }
// An id below 1 names nothing: it goes as NULL.
TColuna Referencia(const char *nome, qint64 v, TFieldDataType tipo = ftInteger)
{
    // The NULL keeps the type of the column, because AtualizarItens takes each parameter's type
    // from the first line alone, and that line may be the one without a reference.
    if (v < 1) return Coluna(nome, tipo, Variant::Null());
    return Coluna(nome, tipo, Variant(v));
}
TColuna Grande(const char *nome, qint64 v) { return Coluna(nome, ftLargeint, Variant(v)); }
TColuna Dinheiro(const char *nome, Currency v) { return Coluna(nome, ftCurrency, Variant(v)); }
// The day and the hour of a sale go to separate columns, so Data and Hora each drop the other
// part; DataHora keeps both.
TColuna Data(const char *nome, TDateTime v) { return Coluna(nome, ftDate, Variant(v.DatePart())); }
TColuna Hora(const char *nome, TDateTime v) { return Coluna(nome, ftTime, Variant(v.TimePart())); }
TColuna DataHora(const char *nome, TDateTime v) { return Coluna(nome, ftDateTime, Variant(v)); }

// The type is set before the value, so that a NULL still goes out as a parameter of a known type.
void Atribuir(TFDParam &p, const TColuna &c)
{
    p.SetDataType(c.valor.tipo);
    p.SetValue(c.valor.valor);
}

// "SET" and one "  column = :column" line per column, in order, the later ones led by a comma.
void LinhasSet(TSQLStrings &sql, const std::vector<TColuna> &colunas)
{
    // The same SET text serves INSERT and UPDATE, as MySQL accepts it in both. The first name is
    // padded to 23 and the later ones to 22, which makes up for their comma and keeps the equals
    // signs aligned.
    sql.Add(QStringLiteral("SET"));
    for (size_t i = 0; i < colunas.size(); ++i)
        sql.Add(QStringLiteral("  %1%2 = :%3")
                    .arg(i == 0 ? QString() : QStringLiteral(","), QString::fromLatin1(colunas[i].nome).leftJustified(i == 0 ? 23 : 22),
                         QString::fromLatin1(colunas[i].nome)));
}

// Fills the WHERE as well: its :idVenda and :idItem carry the names of columns in the list, so one
// assignment by name serves both places, and such a row sets its key to the value it already has.
void AtribuirTodas(TFDQuery &q, const std::vector<TColuna> &colunas)
{
    for (const TColuna &c : colunas) Atribuir(q.ParamByName(QString::fromLatin1(c.nome)), c);
}

// The whole header as a save stores it. Costs, weights, discounts and totals come from the
// record's getters, so they follow the lines as they stand now. A column added here must also be
// read in SelectVenda, or saving a loaded sale would overwrite it with the record's default.
// Cliente and Vendedor must be set, as they are from the constructor on.
std::vector<TColuna> ColunasVenda(const TVendaDto &v)
{
    // Without a plan the id is 0, which Referencia turns into NULL.
    const qint32 plano = v.PlanoVenda ? v.PlanoVenda->IdPlanoVenda : 0;
    return {
        Texto("chassiVeiculo", v.ChassiVeiculo),
        TextoOuNulo("envioScanntech", v.EnvioScanntech),
        TextoOuNulo("enviadoScn", v.EnviadoScn),
        Texto("scnCodTipoPg", v.ScnCodTipoPg),
        Inteiro("idCaixa", v.IdCaixa),
        Dinheiro("comissao", v.Comissao),
        Texto("cpfCnpj", v.Cliente->Cpfcnpj),
        Dinheiro("custoVenda", v.GetCustoVenda()),
        Data("dtVenda", v.DtVenda),
        Texto("entrada", v.Entrada),
        Dinheiro("frete", v.Frete),
        Hora("hrVenda", v.HrVenda),
        Referencia("idCliente", v.Cliente->Idpessoa()),
        Grande("idOrdemServico", v.IdOrdemServico),
        Inteiro("idPessoaRT", v.IdPessoaRT),
        Referencia("idPlanoVenda", plano),
        Grande("idVenda", v.IdVenda),
        Referencia("idVendedor", v.Vendedor->Idpessoa()),
        Texto("intervalo", v.Intervalo),
        Texto("nomeRT", v.NomeRT),
        Texto("obs", v.Obs),
        Dinheiro("pAcrescimo", v.GetPAcrescimoTotal()),
        Dinheiro("pDesconto", v.GetPDescontoTotal()),
        Dinheiro("pJuros", v.PJuros),
        Dinheiro("pRT", v.PRT),
        // The weights the order form shows and the documents print: its active lines'.
        Dinheiro("pesoBruto", v.GetTotalPesoBruto()),
        Dinheiro("pesoLiquido", v.GetTotalPesoLiquido()),
        Texto("placaVeiculo", v.PlacaVeiculo),
        Grande("qtdeParcelas", v.QtdeParcelas),
        Texto("razaoSocial", v.Cliente->Razaosocial),
        Texto("status", StatusVendaCodigo[size_t(v.Status)].toString()),
        Inteiro("idOperadorCancelamento", v.IdOperadorCancelamento),
        DataHora("dhCancelamento", v.DhCancelamento),
        Texto("motivoCancelamento", v.MotivoCancelamento),
        Dinheiro("subtotal", v.GetSubTotal(true)),
        Inteiro("tipoFrete", v.TipoFrete),
        Dinheiro("vAcrescimo", v.GetVAcrescimoTotal()),
        Dinheiro("vDesconto", v.GetVDescontoTotal()),
        Dinheiro("vEntrada", v.GetTotalPagoAntecipado() + v.VEntrada),
        Dinheiro("vParcela", v.VParcela),
        Dinheiro("vJuros", v.VJuros),
        Dinheiro("vRT", v.VRT),
        Dinheiro("vTotal", v.GetTotal(true, true, true) + v.GetTotalPagoAntecipado()),
        Texto("tipo", v.Tipo),
        Inteiro("prazo", v.Prazo),
        Dinheiro("vTroco", v.VTroco),
    };
}

// The names, their order, their number and their types must not depend on the item: GravarItens
// compares by position against a list built from a blank item, and takes the column names of the
// insert from the first new line only. A column left out for some lines would shift the values of
// the others.
std::vector<TColuna> ColunasItem(const TItemVendaDto &i)
{
    return {
        Dinheiro("alturaM2", i.AlturaM2),
        Texto("cancelado", i.Cancelado),
        Inteiro("idOperadorCancelamento", i.IdOperadorCancelamento),
        DataHora("dhCancelamento", i.DhCancelamento),
        Texto("motivoCancelamento", i.MotivoCancelamento),
        Texto("cstICMS", i.CstICMS),
        Dinheiro("custoUn", i.CustoUn),
        DataHora("dtInclusao", i.DtInclusao),
        Inteiro("idEstoque", i.IdEstoque),
        Inteiro("idItem", i.IdItem),
        Grande("idProduto", i.IdProduto),
        Referencia("idTabelaPreco", i.IdTabelaPreco),
        Grande("idVenda", i.IdVenda),
        Referencia("idGrade", i.IdGrade, ftLargeint),
        Dinheiro("larguraM2", i.LarguraM2),
        Texto("nome", i.Nome),
        Texto("obs", i.Obs),
        Dinheiro("pAcrescimo", i.GetPAcrescimoTotal()),
        Dinheiro("pDesconto", i.GetPDescontoTotal()),
        Dinheiro("pICMS", i.PICMS),
        Dinheiro("pesoBruto", i.PesoBruto),
        Dinheiro("pesoLiquido", i.PesoLiquido),
        Dinheiro("qtde", i.Qtde),
        Dinheiro("qtdeM2", i.QtdeM2),
        Texto("tipo", i.Tipo),
        Texto("un", i.Un),
        Dinheiro("vAcrescimo", i.GetVAcrescimoTotal()),
        Dinheiro("vAquisicao", i.VAquisicao),
        Dinheiro("vComissao3", i.VComissao3),
        Dinheiro("vDesconto", i.GetVDescontoTotal()),
        Dinheiro("vSubTotal", i.GetSubTotal(true)),
        Dinheiro("vTotal", i.GetTotal(true)),
        Dinheiro("valUn", i.ValUn),
        Dinheiro("pComissaoGrupoProdutos", i.PComissaoGrupoProdutos),
        Dinheiro("pComissaoTabelaPreco", i.PComissaoTabelaPreco),
        Inteiro("idVendedor", i.IdVendedor),
        Dinheiro("pComissaoVendedor", i.PComissaoVendedor),
    };
}

// The stored rows read under lock, to tell which rows a save would leave as they are: written
// with the columns of Modelo, in that order.
class TLinhasIguais {
public:
    // Finds the place of each column among the stored ones once, so that the rows are then
    // compared by index. The rows are kept by reference and must outlive this object.
    TLinhasIguais(const TLinhasGravadas &gravadas, const std::vector<TColuna> &Modelo) : fGravadas(gravadas)
    {
        for (const TColuna &c : Modelo) fPosicoes.push_back(gravadas.Colunas.indexOf(QLatin1String(c.nome)));
    }
    // Whether every stored row of that number (idItem; 0 for the header) holds each of these
    // values already, of the same kind. Not when no row of that number was read or a column is
    // missing from them.
    bool Gravada(const std::vector<TColuna> &colunas, qint32 idItem) const
    {
        // Several stored rows may carry the same number, and an update by idVenda and idItem
        // writes them all. So one row that differs is enough to answer false and have the line
        // written.
        const auto [primeira, fim] = fGravadas.Linhas.equal_range(idItem);
        if (primeira == fim || colunas.size() != fPosicoes.size()) return false;
        for (auto linha = primeira; linha != fim; ++linha)
            for (size_t i = 0; i < colunas.size(); ++i)
                if (fPosicoes[i] < 0 || !(colunas[i].valor.valor == linha->second[size_t(fPosicoes[i])])) return false;
        return true;
    }

private:
    const TLinhasGravadas &fGravadas;
    std::vector<qsizetype> fPosicoes;  // of ColunasItem's columns among the stored ones; -1 missing
};

// The changed stored lines, as one update run once per line (array DML).
void AtualizarItens(TFDConnection &conexao, const std::vector<std::vector<TColuna>> &linhas)
{
    // The code below takes the columns from the first line, which an empty list does not have.
    if (linhas.empty()) return;
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("UPDATE itens_vendas"));
    LinhasSet(q.SQL, linhas.front());
    q.SQL.Add(QStringLiteral("WHERE idVenda = :idVenda AND idItem = :idItem"));
    if (linhas.size() == 1) {
        AtribuirTodas(q, linhas.front());
        ExecutarComTentativas(q, {}, Esgotado);
        return;
    }
    // Values are set column by column across the lines. Taking name and type from the first line
    // holds because ColunasItem gives each line the same columns in the same order, and a NULL
    // keeps its column's type.
    for (size_t c = 0; c < linhas.front().size(); ++c) {
        TFDParam &p = q.ParamByName(QString::fromLatin1(linhas.front()[c].nome));
        p.SetDataType(linhas.front()[c].valor.tipo);
        for (size_t l = 0; l < linhas.size(); ++l) p.SetValueAt(int(l), linhas[l][c].valor.valor);
    }
    ExecutarComTentativas(q, {}, Esgotado, int(linhas.size()));
}

}  // namespace

// This object owns the customer, the seller and the plan, and the record only points at them. They
// are made once and refilled on each load, so the pointers stay good for as long as the record
// lives.
TVendaBlo::TVendaBlo(TFDConnection *conector)
    : fConector(conector), fCliente(std::make_unique<TPessoaDto>(conector)),
      fVendedor(std::make_unique<TPessoaDto>(conector)), fPlanoVenda(std::make_unique<TPlanoVendasDto>()),
      dto(std::make_unique<TVendaDto>())
{
    dto->Cliente = fCliente.get();
    dto->Vendedor = fVendedor.get();
    dto->PlanoVenda = fPlanoVenda.get();
}

TVendaBlo::~TVendaBlo() = default;

// The record is cleared before the payments, since its LstFormaPgto was given plain pointers to
// objects that fPagamentos owns. The version and the last save's photograph go too: they speak of
// the sale that was held.
void TVendaBlo::Clear()
{
    dto->Clear();
    fPagamentos.clear();
    fVersao = TVersaoVenda();
    fUltimaGravacao.reset();
}

// Takes only what a save replaces in memory: the sale's id, its new mark, the keys of each line in
// order, and the version. Prices and texts are not kept, so Restaurar does not bring them back.
TVendaBlo::TAntes TVendaBlo::Fotografar() const
{
    TAntes antes{dto->IdVenda, dto->NewVenda, {}, fVersao};
    for (const TItemVendaDto *item : dto->Itens) antes.Linhas.emplace_back(item->IdVenda, item->IdItem);
    return antes;
}

void TVendaBlo::Restaurar(const TAntes &antes)
{
    dto->IdVenda = antes.IdVenda;
    dto->NewVenda = antes.NewVenda;
    fVersao = antes.Versao;
    // The keys go back by position, so they mean something only while the list has as many lines
    // as when it was photographed. With 3 lines then and 4 now, the lines keep their present keys
    // and only the sale's id, new mark and version return.
    if (size_t(dto->Itens.Count()) != antes.Linhas.size()) return;
    for (int i = 0; i < dto->Itens.Count(); ++i) {
        dto->Itens[i]->IdVenda = antes.Linhas[size_t(i)].first;
        dto->Itens[i]->IdItem = antes.Linhas[size_t(i)].second;
    }
}

// Gives a full copy, the photograph included, so a later save or ConferirGravacao does not alter
// what the caller holds, and one TEstado can be restored more than once.
TVendaBlo::TEstado TVendaBlo::Estado() const
{
    TEstado estado{fVersao, std::nullopt};
    if (fUltimaGravacao) estado.UltimaGravacao = *fUltimaGravacao;
    return estado;
}

// Puts back the version and the last save's photograph only. The keys in the record are not part
// of TEstado and stay as they are.
void TVendaBlo::RestaurarEstado(const TEstado &estado)
{
    fVersao = estado.Versao;
    if (estado.UltimaGravacao)
        fUltimaGravacao = std::make_unique<TAntes>(*estado.UltimaGravacao);
    else
        fUltimaGravacao.reset();
}

// Needs an open transaction of the caller, as the lock and the undoing of a half-done save both
// rest on it. A failure that derives from Exception comes back as a result with its reason, not as
// a throw. On success the record is no longer new and holds the version of the rows as written.
TReturnBoolean TVendaBlo::Gravar()
{
    auto r = TReturnBoolean::Falha(QString());
    TVendaDto &venda = *dto;
    const TAntes antes = Fotografar();
    try {
        std::vector<qint64> chavesItens;
        TVersaoVenda gravada;  // the stored rows, read under lock; none for a new sale
        if (venda.NewVenda) {
            // Every line of a new sale is new: its keys come in the same round trip.
            chavesItens = NovasChaves(
                *fConector, {{QStringLiteral("vendas"), 1}, {QStringLiteral("itens_vendas"), venda.Itens.Count()}});
            venda.IdVenda = chavesItens.front();
            chavesItens.erase(chavesItens.begin());
        } else {
            // Read under lock inside the caller's unit: until it ends, no other station can
            // change the rows between this comparison and the writes below.
            gravada = TVersaoVenda::Ler(*fConector, venda.IdVenda, true);
            // Nothing in the record has changed yet on this path, so the refusal leaves without
            // Restaurar.
            if (fVersao.Vazia() || gravada != fVersao) return TReturnBoolean::Falha(RecusaDaVersao(gravada));
        }
        // The header goes before the lines: its insert hands venda.IdVenda to OutraChave, and
        // GravarItens then copies that id to each line. The new mark is read here and stays set
        // until every write is done, because both steps choose their statements by it.
        const bool nova = venda.NewVenda;
        const bool cabecalho = GravarCabecalho(gravada.Cabecalho());
        const std::set<qint32> escritas = GravarItens(chavesItens, gravada.Itens());
        // What a stored sale's save did not write stays as read under the lock.
        fVersao = nova ? TVersaoVenda::Ler(*fConector, venda.IdVenda, false)
                       : TVersaoVenda::Depois(*fConector, venda.IdVenda, std::move(gravada), escritas, cabecalho);
    } catch (const ESemChave &) {
        // Mends only the record in memory: the ids, the new mark and the version return to their
        // values before the save, so that it can be tried again. Rows already written are left to
        // the caller's transaction.
        Restaurar(antes);
        return TReturnBoolean::Falha(QStringLiteral("Erro ao recuperar ID da venda."));
    } catch (const Exception &e) {
        Restaurar(antes);
        return TReturnBoolean::Falha(QStringLiteral("Exception\r") + MotivoDaFalha(e));
    }
    venda.NewVenda = false;
    // Kept after a success because the transaction may still be rolled back by the caller. It
    // holds the version from before this save, which RecusaDaVersao compares with, and replaces
    // the photograph of any earlier save.
    fUltimaGravacao = std::make_unique<TAntes>(antes);
    return TReturnBoolean::Sucesso(true);
}

// Returns whether the header was written, which Gravar needs to work out the new version. A stored
// header that already holds the same values is left alone; for a new sale the comparison is
// skipped, as there is no row to compare with.
bool TVendaBlo::GravarCabecalho(const TLinhasGravadas &Gravado)
{
    TVendaDto &venda = *dto;
    const std::vector<TColuna> colunas = ColunasVenda(venda);
    if (!venda.NewVenda && TLinhasIguais(Gravado, colunas).Gravada(colunas, 0)) return false;
    TFDQuery q(fConector);
    q.SQL.Add(venda.NewVenda ? QStringLiteral("INSERT INTO vendas") : QStringLiteral("UPDATE vendas"));
    LinhasSet(q.SQL, colunas);
    if (!venda.NewVenda) q.SQL.Add(QStringLiteral("WHERE idVenda           = :idVenda"));
    AtribuirTodas(q, colunas);
    // Only an insert may be given another key when it is tried again; an update must stay on the
    // id it has.
    ExecutarComTentativas(
        q, venda.NewVenda ? OutraChave(q, QStringLiteral("vendas"), QStringLiteral("idVenda"), venda.IdVenda) : nullptr,
        Esgotado);
    return true;
}

// Deletes, then numbers the lines, then updates those that differ and inserts those not stored
// yet. Returns the numbers deleted, updated or inserted, from which Gravar derives the version
// after the save; a number left out would be taken as unchanged since the locked read.
std::set<qint32> TVendaBlo::GravarItens(const std::vector<qint64> &chaves, const TLinhasGravadas &gravadas)
{
    TVendaDto &venda = *dto;
    std::set<qint32> escritas(venda.DeleteItems.begin(), venda.DeleteItems.end());
    // Deletes run before anything else is written. A line put back on a number deleted in this
    // same save is inserted on it further down, and a later delete would remove that new row.
    for (qint32 idItem : venda.DeleteItems) {
        TFDQuery q(fConector);
        q.SQL.Add(QStringLiteral("DELETE FROM itens_vendas"));
        q.SQL.Add(QStringLiteral("WHERE idVenda = :idVenda"));
        q.SQL.Add(QStringLiteral("  AND idItem  = :idItem"));
        q.ParamByName(QStringLiteral("idVenda")).AsInt64 = venda.IdVenda;
        q.ParamByName(QStringLiteral("idItem")).AsInteger = idItem;
        q.ExecSQL();
    }

    // The numbers stored now: those read under the lock but the deleted ones; and those the
    // sale's deliveries name (deliveries match lines by number, and may name lines deleted by an
    // earlier save), read only when a line is not stored yet: only such a line takes a number.
    // A new sale has a key no row has used yet.
    std::set<qint32> gravados, entregues;
    for (const auto &[idItem, valores] : gravadas.Linhas)
        if (!venda.DeleteItems.contains(idItem)) gravados.insert(idItem);
    // A line counts as stored only when its number is among the rows left after the deletes, so
    // one with number 0 or with a number just deleted makes the deliveries be read.
    const bool todasGravadas = std::all_of(venda.Itens.begin(), venda.Itens.end(), [&](const TItemVendaDto *item) {
        return item->IdItem != 0 && gravados.count(item->IdItem) > 0;
    });
    if (!venda.NewVenda && !todasGravadas) {
        TFDQuery q(fConector);
        q.SQL.Add(QStringLiteral("SELECT ei.idItem"));
        q.SQL.Add(QStringLiteral("FROM entrega AS e"));
        q.SQL.Add(QStringLiteral("  JOIN entrega_itens AS ei ON (ei.idEntrega = e.idEntrega)"));
        q.SQL.Add(QStringLiteral("WHERE e.idVenda = :idVenda"));
        q.ParamByName(QStringLiteral("idVenda")).AsInt64 = venda.IdVenda;
        for (q.Open(); !q.Eof(); q.Next()) entregues.insert(q.FieldByName(QStringLiteral("idItem")).AsInteger());
    }
    // The highest number in use, over stored rows, deliveries and the lines in memory. Say rows 1,
    // 2 and 4 are stored, 4 is being deleted and a delivery names 5: the highest is 5, so a line
    // with number 0 becomes 6. A line that carries 5 also gets a new number, while one put back on
    // 4 keeps 4.
    qint32 ultimo = 0;
    for (const std::set<qint32> *numeros : {&gravados, &entregues})
        if (!numeros->empty()) ultimo = std::max(ultimo, *numeros->rbegin());
    // The numbers that lines already carry count before any is handed out, or a line without a
    // number could be given one that a later line of the list holds.
    for (const TItemVendaDto *item : venda.Itens) ultimo = std::max(ultimo, item->IdItem);

    const TLinhasIguais iguais(gravadas, ColunasItem(TItemVendaDto()));
    std::vector<TItemVendaDto *> novos;
    std::vector<std::vector<TColuna>> alterados;
    for (TItemVendaDto *item : venda.Itens) {
        item->IdVenda = venda.IdVenda;
        // A new line on the number of a delivered line that is gone would take its delivery; a
        // line put back on a number deleted in this same save keeps it.
        const bool numeroDeOutra = item->IdItem != 0 && !gravados.count(item->IdItem) && entregues.count(item->IdItem) &&
                                   !venda.DeleteItems.contains(item->IdItem);
        if (item->IdItem == 0 || numeroDeOutra) item->IdItem = ++ultimo;
        // What decides between insert and update is whether the number is stored now, not whether
        // the line has one: a line may carry a number whose row is gone, and an update would then
        // find nothing to write.
        if (!gravados.count(item->IdItem)) {
            novos.push_back(item);
            continue;
        }
        std::vector<TColuna> colunas = ColunasItem(*item);
        if (iguais.Gravada(colunas, item->IdItem)) continue;
        alterados.push_back(std::move(colunas));
        escritas.insert(item->IdItem);
    }
    AtualizarItens(*fConector, alterados);

    // The inserted numbers are gathered here, once each new line has its final number.
    for (const TItemVendaDto *item : novos) escritas.insert(item->IdItem);
    if (novos.empty()) return escritas;
    QStringList colunas;
    for (const TColuna &c : ColunasItem(*novos.front())) colunas << QString::fromLatin1(c.nome);
    std::vector<std::vector<TValorSql>> linhas;
    for (const TItemVendaDto *item : novos) {
        std::vector<TValorSql> valores;
        for (TColuna &c : ColunasItem(*item)) valores.push_back(std::move(c.valor));
        linhas.push_back(std::move(valores));
    }
    // For a new sale no number is stored, so each line is in novos and the keys taken in Gravar
    // match the lines one for one. For a stored sale chaves is empty.
    InserirLinhas(*fConector, QStringLiteral("itens_vendas"), QStringLiteral("idVendaItem"), colunas, linhas, Esgotado, chaves);
    return escritas;
}

// Tells two refusals apart. If the rows are back at the version from before this object's last
// save, that save was rolled back; otherwise another station changed them. The last test matters
// when a save changed nothing: both versions are then equal, and a match proves no undoing.
QString TVendaBlo::RecusaDaVersao(const TVersaoVenda &gravada) const
{
    if (fUltimaGravacao && gravada == fUltimaGravacao->Versao && gravada != fVersao) return MensagemGravacaoDesfeita();
    return MensagemVendaAlterada();
}

// Meant for after the caller's transaction has ended: reads the rows without lock and compares
// them with what the save left. If they differ, a sale that was new becomes new again with its
// earlier ids, so the next Gravar inserts it instead of updating a row that is not there. The
// photograph is used once; with none pending the answer is true.
bool TVendaBlo::ConferirGravacao()
{
    if (!fUltimaGravacao) return true;
    const bool gravada = !fVersao.Vazia() && TVersaoVenda::Ler(*fConector, dto->IdVenda, false) == fVersao;
    if (!gravada) Restaurar(*fUltimaGravacao);
    fUltimaGravacao.reset();
    return gravada;
}

// As ConferirGravacao when the save did not last, but without asking the database, for a caller
// that knows it was undone. Returns false when there is no save to take back.
bool TVendaBlo::DesfazerGravacao()
{
    if (!fUltimaGravacao) return false;
    Restaurar(*fUltimaGravacao);
    fUltimaGravacao.reset();
    return true;
}

TVendaDto *TVendaBlo::SelectVenda(qint64 id, bool Arredondar)
{
    if (!dto) throw EPropertyError(QStringLiteral("Selecione uma venda."));
    if (id < 0) throw EParamError(QStringLiteral("A ID da venda deve ser maior ou igual a zero."));
    // The rows are read whole, as the version of the sale reads them, and the version is taken
    // from them: what the record holds is what the next save's check of changes made elsewhere
    // compares with. The id is a number, written into the text, as the version's reads write it.
    const QString chave = QString::number(id);
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT * FROM vendas WHERE idVenda = ") + chave);
    q.Open();
    // An id with no row returns the record as it was, still holding the sale loaded before, so the
    // caller must compare IdVenda to know whether it was found.
    if (q.IsEmpty()) return dto.get();
    // The lines first, so that the record is only cleared once every row has been read.
    TFDQuery itens(fConector);
    itens.SQL.Add(QStringLiteral("SELECT i.*"));
    // The table keeps no promotional mark: a line carries one when its price is that of a
    // promotion of its product that held on the day the line went in (the order's day for a line
    // without one): the promotion's price as stored, or as the station sells it, rounded to three
    // places by ABNT (a 5 alone left after the third place goes to the even digit).
    itens.SQL.Add(QStringLiteral("  ,EXISTS(SELECT 1 FROM promocao_itens AS pi JOIN promocao AS pr ON (pr.idPromocao = pi.idPromocao)"));
    itens.SQL.Add(QStringLiteral("     WHERE pi.idProduto = i.idProduto AND i.valUn IN (pi.valVenda,"));
    // Worked through: 1.2345 times 10000 ends in 5 and 1234 is even, so it is cut to 1.234; 1.2355
    // has 1235, which is odd, and rounds to 1.236. A price such as 1.23451 leaves more than a 5
    // and rounds as usual to 1.235.
    itens.SQL.Add(QStringLiteral("       IF(MOD(pi.valVenda * 10000, 10) = 5 AND MOD(FLOOR(pi.valVenda * 1000), 2) = 0,"));
    itens.SQL.Add(QStringLiteral("          TRUNCATE(pi.valVenda, 3), ROUND(pi.valVenda, 3))) AND COALESCE(DATE(i.dtInclusao),"));
    itens.SQL.Add(QStringLiteral("       (SELECT vp.dtVenda FROM vendas AS vp WHERE vp.idVenda = i.idVenda)) BETWEEN pr.dtInicio AND pr.dtFIm)"));
    itens.SQL.Add(QStringLiteral("    AS promocional"));
    // Prices of lines of kind "C" stay as stored; the others rounded to two places by the database.
    if (Arredondar) itens.SQL.Add(QStringLiteral("  ,IF(i.tipo <> \"C\", ROUND(i.valUn, 2), i.valUn) AS valUnArredondado"));
    itens.SQL.Add(QStringLiteral("FROM itens_vendas AS i"));
    itens.SQL.Add(QStringLiteral("WHERE i.idVenda = ") + chave);
    itens.SQL.Add(QStringLiteral("ORDER BY i.idItem, i.idVendaItem"));
    itens.Open();
    // The rows are gone through twice, for the version and again to fill the lines, so they are
    // all fetched first.
    itens.FetchAll();
    // The columns computed by this query come last and are left out of the version, which must
    // match one read from the table alone: promocional is one, valUnArredondado a second when
    // rounding. A further computed column has to be placed after i.* and counted here.
    const TVersaoVenda versao = TVersaoVenda::DasLinhas(q, itens, itens.FieldCount() - (Arredondar ? 2 : 1));
    std::vector<std::unique_ptr<TPgtoAntecipado>> parciais = LerPagamentosParciais(id);

    Clear();
    TVendaDto &v = *dto;
    v.NewVenda = false;
    const auto campo = [&q](const char *nome) -> TField & { return q.FieldByName(QLatin1String(nome)); };
    const qint32 idCliente = campo("idCliente").AsInteger();
    TPessoaDto::SetIdpessoas(*v.Cliente, idCliente, *v.Vendedor, campo("idVendedor").AsInteger());
    // Without a registered customer, the name and document typed on the sale itself are the only
    // ones there are. Otherwise those loaded with the customer stand, and the next save stores
    // them in the sale.
    if (idCliente < 1) {
        v.Cliente->Razaosocial = campo("razaoSocial").AsString();
        v.Cliente->Cpfcnpj = campo("cpfCnpj").AsString();
    }
    v.ChassiVeiculo = campo("chassiVeiculo").AsString();
    v.EnvioScanntech = campo("envioScanntech").AsString();
    v.EnviadoScn = campo("enviadoScn").AsString();
    v.ScnCodTipoPg = campo("scnCodTipoPg").AsString();
    v.IdCaixa = campo("idCaixa").AsInteger();
    v.Comissao = campo("comissao").AsCurrency();
    v.CustoVenda = campo("custoVenda").AsCurrency();
    v.DtVenda = campo("dtVenda").AsDateTime().DatePart();
    v.Entrada = campo("entrada").AsString();
    v.Frete = campo("frete").AsCurrency();
    v.HrVenda = campo("hrVenda").AsDateTime().TimePart();
    v.IdOrdemServico = campo("idOrdemServico").AsInt64();
    v.IdPessoaRT = campo("idPessoaRT").AsInteger();
    v.IdVenda = campo("idVenda").AsInt64();
    v.Intervalo = campo("intervalo").AsString();
    v.NomeRT = campo("nomeRT").AsString();
    v.Obs = campo("obs").AsString();
    v.PAcrescimo = campo("pAcrescimo").AsCurrency();
    v.PDesconto = campo("pDesconto").AsCurrency();
    // As saved: the percentage spread, while the lines still hold its amount.
    v.PAcrescimoRateado = v.PAcrescimo;
    v.PDescontoRateado = v.PDesconto;
    v.PJuros = campo("pJuros").AsCurrency();
    v.PRT = campo("pRT").AsCurrency();
    v.PesoBruto = campo("pesoBruto").AsCurrency();
    v.PesoLiquido = campo("pesoLiquido").AsCurrency();
    v.PlacaVeiculo = campo("placaVeiculo").AsString();
    v.QtdeParcelas = campo("qtdeParcelas").AsInt64();
    // A code outside the table gives a negative position, which must not be cast to a status;
    // svTodos stands for it.
    const int status = PosicaoCodigo(StatusVendaCodigo, campo("status").AsString());
    v.Status = status < 0 ? svTodos : TStatusVenda(status);
    v.IdOperadorCancelamento = campo("idOperadorCancelamento").AsInteger();
    v.DhCancelamento = campo("dhCancelamento").AsDateTime();
    v.MotivoCancelamento = campo("motivoCancelamento").AsString();
    v.TipoFrete = campo("tipoFrete").AsInteger();
    v.VAcrescimo = campo("vAcrescimo").AsCurrency();
    v.VDesconto = campo("vDesconto").AsCurrency();
    v.VEntrada = campo("vEntrada").AsCurrency();
    v.VParcela = campo("vParcela").AsCurrency();
    v.VJuros = campo("vJuros").AsCurrency();
    v.VRT = campo("vRT").AsCurrency();
    v.Tipo = campo("tipo").AsString();
    v.Prazo = campo("prazo").AsInteger();
    v.VTroco = campo("vTroco").AsCurrency();
    v.CorrelationId = campo("correlationId").AsString();
    // NULL is kept apart as -1, because AsInteger alone would turn it into 0, the same as a stored
    // 0.
    v.TpDeliveryWeb = campo("tpDeliveryWeb").IsNull() ? -1 : campo("tpDeliveryWeb").AsInteger();
    // The plan is copied into the object the record already points at. What planos returns is not
    // kept, as planos ends with this call.
    TplanoVendasBlo planos(fConector);
    *v.PlanoVenda = *planos.SelectPlanoVenda(campo("idPlanoVenda").AsInteger());

    // Each field found by its name once, for every line.
    std::unordered_map<const char *, TField *> camposItem;
    // The map is keyed by the literal's address, not by its text. Each call below passes the same
    // literal on every turn of the loop, so the name is searched on the first line only; an equal
    // text at another address would just be searched once more.
    const auto item = [&itens, &camposItem](const char *nome) -> TField & {
        TField *&f = camposItem[nome];
        if (!f) f = &itens.FieldByName(QLatin1String(nome));
        return *f;
    };
    for (itens.First(); !itens.Eof(); itens.Next()) {
        auto linha = std::make_unique<TItemVendaDto>();
        linha->AlturaM2 = item("alturaM2").AsCurrency();
        linha->Cancelado = item("cancelado").AsString();
        linha->IdOperadorCancelamento = item("idOperadorCancelamento").AsInteger();
        linha->DhCancelamento = item("dhCancelamento").AsDateTime();
        linha->MotivoCancelamento = item("motivoCancelamento").AsString();
        linha->CstICMS = item("cstICMS").AsString();
        linha->CustoUn = item("custoUn").AsCurrency();
        linha->DtInclusao = item("dtInclusao").AsDateTime();
        linha->IdEstoque = item("idEstoque").AsInteger();
        linha->IdItem = item("idItem").AsInteger();
        linha->IdProduto = item("idProduto").AsInt64();
        linha->IdTabelaPreco = item("idTabelaPreco").AsInteger();
        linha->IdVenda = item("idVenda").AsInt64();
        linha->IdGrade = item("idGrade").AsInt64();
        linha->PComissaoGrupoProdutos = item("pComissaoGrupoProdutos").AsCurrency();
        linha->PComissaoTabelaPreco = item("pComissaoTabelaPreco").AsCurrency();
        linha->IdVendedor = item("idVendedor").AsInteger();
        linha->PComissaoVendedor = item("pComissaoVendedor").AsCurrency();
        linha->LarguraM2 = item("larguraM2").AsCurrency();
        linha->Nome = item("nome").AsString();
        linha->Obs = item("obs").AsString();
        linha->PAcrescimo = item("pAcrescimo").AsCurrency();
        linha->PDesconto = item("pDesconto").AsCurrency();
        linha->PICMS = item("pICMS").AsCurrency();
        linha->PesoBruto = item("pesoBruto").AsCurrency();
        linha->PesoLiquido = item("pesoLiquido").AsCurrency();
        linha->Qtde = item("qtde").AsCurrency();
        linha->QtdeM2 = item("qtdeM2").AsCurrency();
        linha->Tipo = item("tipo").AsString();
        linha->Un = item("un").AsString();
        linha->VAcrescimo = item("vAcrescimo").AsCurrency();
        linha->VAquisicao = item("vAquisicao").AsCurrency();
        linha->Promocional = item("promocional").AsInteger() != 0 ? QStringLiteral("S") : QStringLiteral("N");
        linha->VComissao3 = item("vComissao3").AsCurrency();
        linha->VDesconto = item("vDesconto").AsCurrency();
        // The rounded column exists only when Arredondar was asked for, so the choice follows the
        // same flag as the SELECT. The version still holds the stored price: a 2.345 loaded as
        // 2.35 passes the check of versions, but the next save sees the line as changed and writes
        // 2.35.
        linha->ValUn = item(Arredondar ? "valUnArredondado" : "valUn").AsCurrency();
        v.Itens.Add(std::move(linha));
    }
    for (auto &p : parciais) v.LstPgtoParcial.Add(std::move(p));
    if (v.Status == svFinalizada) CarregarPagamentos(id);
    // Set last, since Clear drops the version. If a read above throws halfway, the record is left
    // with the blank one, and Gravar refuses to write a half-loaded sale.
    fVersao = versao;
    return dto.get();
}

// Reads the payments posted straight to the sale before it has a movement: credit accounts whose
// origin is the sale itself, leaving out the cancelled ones. It touches no member of the record,
// so SelectVenda can call it before clearing.
std::vector<std::unique_ptr<TPgtoAntecipado>> TVendaBlo::LerPagamentosParciais(qint64 idVenda)
{
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT c.idConta, c.dtLancamento, c.codTipoPg, t.descricao, t.tPag, c.valor"));
    q.SQL.Add(QStringLiteral("FROM contas AS c"));
    // A LEFT JOIN, so that an account whose payment type no longer exists still counts; its
    // description is then blank and its means falls back to 1.
    q.SQL.Add(QStringLiteral("  LEFT JOIN tipo_pg AS t ON (t.codTipoPg = c.codTipoPg)"));
    q.SQL.Add(QStringLiteral("WHERE c.tpOrigem = :tpOrigem AND c.idOrigem = :idVenda AND c.tipo = :tipo"));
    // The null-safe comparison keeps accounts whose status is NULL; a plain equals would give NULL
    // for them, and the WHERE would drop them.
    q.SQL.Add(QStringLiteral("  AND NOT (c.`status` <=> :cancelada)"));
    q.SQL.Add(QStringLiteral("ORDER BY c.idConta"));
    q.ParamByName(QStringLiteral("tpOrigem")).AsString = Letra(TTipoOrigem::Venda);
    q.ParamByName(QStringLiteral("idVenda")).AsInt64 = idVenda;
    q.ParamByName(QStringLiteral("tipo")).AsString = Letra(TTipoConta::Credito);
    q.ParamByName(QStringLiteral("cancelada")).AsString = Letra(TStatusConta::Cancelado);
    std::vector<std::unique_ptr<TPgtoAntecipado>> parciais;
    for (q.Open(); !q.Eof(); q.Next()) {
        auto p = std::make_unique<TPgtoAntecipado>();
        p->IdConta = q.FieldByName(QStringLiteral("idConta")).AsInt64();
        p->Lancamento = q.FieldByName(QStringLiteral("dtLancamento")).AsDateTime();
        p->Forma = QLatin1Char('[') + q.FieldByName(QStringLiteral("codTipoPg")).AsString() + QStringLiteral("] ") +
                   q.FieldByName(QStringLiteral("descricao")).AsString();
        p->TipoNFCe = MeioDoTPag(q.FieldByName(QStringLiteral("tPag")));
        p->Valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        parciais.push_back(std::move(p));
    }
    return parciais;
}

// Adds the payments of a finished sale, which hang on its movements and not on the sale. It
// appends to both lists, so the record must have been cleared before.
void TVendaBlo::CarregarPagamentos(qint64 idVenda)
{
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT c.dtLancamento, c.codTipoPg, c.qtdeParcelas, c.dtVencimento, t.descricao, t.tPag, c.valor"));
    q.SQL.Add(QStringLiteral("FROM contas AS c"));
    q.SQL.Add(QStringLiteral("  JOIN tipo_pg AS t ON (t.codTipoPg = c.codTipoPg)"));
    q.SQL.Add(QStringLiteral("WHERE c.tpOrigem = :tpOrigem"));
    // IN: a sale whose movement was issued again has several.
    q.SQL.Add(QStringLiteral("  AND c.idOrigem IN (SELECT idMovimentacao FROM movimentacao WHERE stMov = \"E\" AND idVenda = :idVenda)"));
    q.SQL.Add(QStringLiteral("ORDER BY c.idConta"));
    q.ParamByName(QStringLiteral("tpOrigem")).AsString = Letra(TTipoOrigem::Movimentacao);
    q.ParamByName(QStringLiteral("idVenda")).AsInt64 = idVenda;
    for (q.Open(); !q.Eof(); q.Next()) {
        auto pgto = std::make_unique<TFormaPgtoDto>();
        pgto->SetLancamento(q.FieldByName(QStringLiteral("dtLancamento")).AsDateTime());
        pgto->CodTipoPg = q.FieldByName(QStringLiteral("codTipoPg")).AsString();
        // Empty text or text that is no number counts as 0 and makes the payment an Entrada; any
        // other number, 1 included, makes it a Parcela.
        const qint64 parcelas = StrToInt64Def(q.FieldByName(QStringLiteral("qtdeParcelas")).AsString(), 0);
        pgto->Tipo = parcelas != 0 ? TTipoFormaPgto::Parcela : TTipoFormaPgto::Entrada;
        pgto->SetVencimento(q.FieldByName(QStringLiteral("dtVencimento")).AsDateTime());
        pgto->Descricao = q.FieldByName(QStringLiteral("descricao")).AsString();
        pgto->fTipoNFCe = MeioDoTPag(q.FieldByName(QStringLiteral("tPag")));
        pgto->Valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        // The record gets a plain pointer and fPagamentos the ownership. Moving the unique_ptr, or
        // the vector growing, does not move the payment itself, so the pointer stays good until
        // fPagamentos is cleared.
        dto->LstFormaPgto.Add(pgto.get());
        fPagamentos.push_back(std::move(pgto));
    }
}

// Each name in valores must appear as a parameter in the text. A failure is thrown to the caller.
void TVendaBlo::Executar(const QStringList &sql, const QList<std::pair<QString, Variant>> &valores)
{
    TFDQuery q(fConector);
    for (const QString &linha : sql) q.SQL.Add(linha);
    for (const auto &[nome, valor] : valores) q.ParamByName(nome).Value = valor;
    q.ExecSQL();
}

// Runs comando between a locked read that checks the version and a second read that renews it.
// With no stored sale (id 0 or less) it does nothing and still reports success. Unlike Gravar it
// catches nothing, so a database error reaches the caller as an exception; the lock holds only
// inside the caller's transaction.
template <class F>
TReturnBoolean TVendaBlo::Atualizar(F comando)
{
    if (dto->IdVenda > 0) {
        // As the save: read under lock, and a change another station made since this object read
        // or wrote the rows is refused rather than written over.
        const TVersaoVenda gravada = TVersaoVenda::Ler(*fConector, dto->IdVenda, true);
        if (fVersao.Vazia() || gravada != fVersao) return TReturnBoolean::Falha(RecusaDaVersao(gravada));
        comando();
        // Without this read the object's own change would look like another station's, and its
        // next command or save would be refused.
        fVersao = TVersaoVenda::Ler(*fConector, dto->IdVenda, false);
    }
    return TReturnBoolean::Sucesso(true);
}

namespace {

// Ends before the WHERE, which each caller appends for its own choice of rows; executed as it
// stands it would cancel every sale. A new list is returned on each call, so appending does not
// pile up.
QStringList LinhasCancelar()
{
    return {QStringLiteral("UPDATE vendas"), QStringLiteral("SET"),
            QStringLiteral("  `status`                 = :status,"),
            QStringLiteral("  `idOperadorCancelamento` = :idOperadorCancelamento,"),
            QStringLiteral("  `dhCancelamento`         = :dhCancelamento,"),
            QStringLiteral("  `motivoCancelamento`     = :motivoCancelamento")};
}

const QStringList LinhasReabrir = {QStringLiteral("UPDATE vendas"), QStringLiteral("SET `status` = :status"),
                                   QStringLiteral("WHERE idVenda = :idVenda")};

}  // namespace

// Stores the operator, time and reason already in the record, so the caller fills them first. The
// record's own Status is not changed here.
TReturnBoolean TVendaBlo::Cancelar()
{
    const TVendaDto &v = *dto;
    return Atualizar([&] {
        Executar(LinhasCancelar() << QStringLiteral("WHERE idVenda = :idVenda"),
                 {{QStringLiteral("status"), Variant(QStringLiteral("C"))},
                  {QStringLiteral("idOperadorCancelamento"), Variant(v.IdOperadorCancelamento)},
                  {QStringLiteral("dhCancelamento"), Variant(v.DhCancelamento)},
                  {QStringLiteral("motivoCancelamento"), Variant(v.MotivoCancelamento)},
                  {QStringLiteral("idVenda"), Variant(v.IdVenda)}});
    });
}

// Cancels the sale behind a movement, whichever sale this object holds: the data comes from the
// arguments and the clock, no version is checked and none is renewed. If it is the held sale, the
// next save finds a changed row and refuses.
void TVendaBlo::Cancelar(qint64 IdMovimentacao, const QString &sMotivo, qint32 IdOperador)
{
    if (IdMovimentacao == 0) return;
    Executar(LinhasCancelar() << QStringLiteral("WHERE idVenda IN(")
                              << QStringLiteral("  SELECT idVenda FROM movimentacao WHERE idMovimentacao = :idMovimentacao")
                              << QStringLiteral(")"),
             {{QStringLiteral("status"), Variant(QStringLiteral("C"))},
              {QStringLiteral("idOperadorCancelamento"), Variant(IdOperador)},
              {QStringLiteral("dhCancelamento"), Variant(Clock::NowDT())},
              {QStringLiteral("motivoCancelamento"), Variant(sMotivo)},
              {QStringLiteral("idMovimentacao"), Variant(IdMovimentacao)}});
}

// Changes the status alone; the operator, time and reason of an earlier cancellation stay in the
// row.
TReturnBoolean TVendaBlo::Reabrir()
{
    return Atualizar([&] {
        Executar(LinhasReabrir, {{QStringLiteral("status"), Variant(QStringLiteral("A"))},
                                 {QStringLiteral("idVenda"), Variant(dto->IdVenda)}});
    });
}

// An empty command leaves just the check: it locks the rows, fails if they changed since they were
// read, and writes nothing.
TReturnBoolean TVendaBlo::Conferir()
{
    return Atualizar([] {});
}

// Sets the sale to "P" and hands its accounts back to it. In the parameter names, New is the
// origin the accounts have now and Old the sale they return to: with sale 12 and IdOrigem 50,
// accounts of that kind with origin 50 become accounts of sale 12, where LerPagamentosParciais
// finds the credits among them. Both updates run under one check of the version.
TReturnBoolean TVendaBlo::ReabrirMobile(qint64 IdOrigem, TTipoOrigem TipoOrigem)
{
    return Atualizar([&] {
        Executar(LinhasReabrir, {{QStringLiteral("status"), Variant(QStringLiteral("P"))},
                                 {QStringLiteral("idVenda"), Variant(dto->IdVenda)}});
        // Only the accounts of that origin: an id alone is shared by every kind of origin.
        Executar({QStringLiteral("UPDATE contas"), QStringLiteral("SET `tpOrigem` = :tpOrigem"),
                  QStringLiteral("   ,`idOrigem` = :idOrigemOld"),
                  QStringLiteral("WHERE idOrigem = :idOrigemNew"), QStringLiteral("  AND `tpOrigem` = :tpOrigemNew")},
                 {{QStringLiteral("tpOrigem"), Variant(Letra(TTipoOrigem::Venda))},
                  {QStringLiteral("idOrigemOld"), Variant(dto->IdVenda)},
                  {QStringLiteral("idOrigemNew"), Variant(IdOrigem)},
                  {QStringLiteral("tpOrigemNew"), Variant(Letra(TipoOrigem))}});
    });
}

// Writes the note alone; other edits in the record stay unsaved until Gravar. As the version is
// renewed afterwards, that later save is not refused because of this one.
TReturnBoolean TVendaBlo::AtualizarObs()
{
    return Atualizar([&] {
        Executar({QStringLiteral("UPDATE vendas"), QStringLiteral("SET"), QStringLiteral("  `obs` = :obs"),
                  QStringLiteral("WHERE idVenda = :idVenda")},
                 {{QStringLiteral("obs"), Variant(dto->Obs)}, {QStringLiteral("idVenda"), Variant(dto->IdVenda)}});
    });
}

void TVendaBlo::AtualizarPgAntecipado()
{
    if (!dto) throw EPropertyError(QStringLiteral("Selecione uma venda."));
}
