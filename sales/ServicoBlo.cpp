/*
 * Turns a sale into a service document with taxed lines, and writes, loads and cancels such
 * documents in the database. The methods share one current document, dtoServ: SetVenda fills its
 * header and passes each service line through AddItem, which works out the taxes and refreshes the
 * totals. Gravar then cancels the sale's earlier documents, inserts the header and last the lines,
 * which need the header's new key. Select replaces the content of the current document with a
 * stored one.
 */
#include "sales/ServicoBlo.h"

#include "data/Blo.h"
#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "finance/ContaDto.h"
#include "finance/Financeiro.h"
#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"
#include "foundation/MotivoFalha.h"
#include "foundation/Sessao.h"
#include "movements/CalcularImpostos.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"

#include <vector>

namespace {

const Currency Cem = Currency::fromInt(100);

}  // namespace

TServicoBlo::TServicoBlo(TFDConnection *conector, const TSessao &sessao)
    : fConector(conector), fSessao(sessao), dtoServ(std::make_unique<TServico>())
{
    if (!conector) throw EParamError(QStringLiteral("Informe um conector"));
}

TServicoBlo::TServicoBlo(TFDConnection *conector, const TSessao &sessao, const TVendaDto *dtoVenda)
    : TServicoBlo(conector, sessao)
{
    // A constructor has no result to return, so the failure SetVenda reports becomes an exception
    // here.
    const TReturnBoolean r = SetVenda(dtoVenda);
    if (r.HasError) throw Exception(r.Mensage);
}

TServicoBlo::~TServicoBlo() = default;

void TServicoBlo::SetRegistro(std::unique_ptr<TServico> Value)
{
    // A null Value gives a new empty document, so dtoServ is never null and the other methods use
    // it unchecked. Pointers obtained earlier from Registro or Select dangle after this.
    dtoServ = Value ? std::move(Value) : std::make_unique<TServico>();
}

TReturnBoolean TServicoBlo::SetVenda(const TVendaDto *dtoVenda)
{
    if (!dtoVenda) throw EParamError(QStringLiteral("Informe a venda"));
    TServico &s = *dtoServ;
    const TDateTime hoje = TDateTime::fromDate(Clock::Today());
    s.IdVenda = dtoVenda->IdVenda;
    s.ModoServ = QStringLiteral("S");
    s.StatusRps = QStringLiteral("A");
    s.DtEmissao = s.DtPrestacao = hoje;
    s.Obs = dtoVenda->Obs;
    if (const TPessoaDto *cliente = dtoVenda->Cliente) {
        s.IdPessoa = cliente->Idpessoa();
        s.Codcidade = cliente->Codcidade;
        s.Bairro = cliente->Bairro;
        s.Logradouro = cliente->Logradouro;
        s.Numero = cliente->Numero;
    }
    s.Itens.Clear();
    // AddItem refreshes the totals per line, but a sale without service lines never reaches it;
    // this call zeroes them in that case.
    CalcularTotais();

    for (const TItemVendaDto *linha : dtoVenda->Itens) {
        if (linha->Cancelado == QLatin1String("S") || linha->Tipo != QLatin1String("S")) continue;
        auto item = std::make_unique<TServicoItemDto>();
        item->Cancelado = linha->Cancelado;
        item->IdItem = linha->IdItem;
        item->IdProduto = linha->IdProduto;
        item->Qtde = linha->Qtde;
        item->ValUn = linha->ValUn;
        // AddItem computes from these values, so they must be set before the call: Qtde and ValUn
        // feed PIS and COFINS, VSubTotal is the ISS base.
        item->VSubTotal = linha->GetSubTotal(true);
        const TReturnInteger adicionado = AddItem(std::move(item));
        if (adicionado.HasError) {
            // Lines added before the failing one are already in the document; clearing it keeps a
            // partial document from being saved.
            s.Clear();
            return TReturnBoolean::Falha(adicionado.Mensage);
        }
    }
    return TReturnBoolean::Sucesso(true);
}

TReturnInteger TServicoBlo::AddItem(std::unique_ptr<TServicoItemDto> item)
{
    if (!item) return TReturnInteger::Falha(QStringLiteral("Informe a venda"), -1);
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT codServico, idCnae, pSN, cstPIS, pPIS, cstCOFINS, pCOFINS"));
    q.SQL.Add(QStringLiteral("FROM produtos"));
    q.SQL.Add(QStringLiteral("WHERE idProduto = :idProduto"));
    q.ParamByName(QStringLiteral("idProduto")).AsInt64 = item->IdProduto;
    q.Open();
    const auto campo = [&q](const char *nome) -> TField & { return q.FieldByName(QLatin1String(nome)); };
    // IsEmpty is tested first, so the field is read only when there is a row. An unknown product
    // therefore gives the same message as one without its code.
    if (q.IsEmpty() || campo("cstPIS").IsNull())
        return TReturnInteger::Falha(QStringLiteral("Informe o CST PIS do produto ") + QString::number(item->IdProduto), -1);
    if (campo("cstCOFINS").IsNull())
        return TReturnInteger::Falha(QStringLiteral("Informe o CST COFINS do produto ") + QString::number(item->IdProduto), -1);
    item->CodigoISS = campo("codServico").AsString();
    item->Atividade = campo("idCnae").AsString();

    // PIS and COFINS are worked out on quantity and unit price alone, with discount, insurance,
    // freight and other expenses at zero. Calcular must run after all inputs are set and before
    // calc.PIS and calc.COMFINS are copied to the line.
    TcalcularImpostos calc;
    calc.SetQtde(item->Qtde);
    calc.SetValorUnit(item->ValUn);
    calc.SetValorDesconto(Currency());
    calc.SetValorSeguro(Currency());
    calc.SetValorOutrasDespesas(Currency());
    calc.SetFrete(0, Currency());
    calc.PIS.Aliquota = campo("pPIS").AsCurrency();
    calc.COMFINS.Aliquota = campo("pCOFINS").AsCurrency();
    calc.Calcular();

    LancarTributo({item->CstPIS, item->BcPIS, item->PPIS, item->VPIS}, campo("cstPIS").AsString(), 23, calc.PIS);
    LancarTributo({item->CstCOFINS, item->BcCOFINS, item->PCOFINS, item->VCOFINS}, campo("cstCOFINS").AsString(), 27, calc.COMFINS);

    item->BcISS = item->VSubTotal;
    item->AliquotaISS = campo("pSN").AsCurrency();
    item->VISS = TCalculo::Proporcao(item->AliquotaISS, item->VSubTotal, Cem, 4);

    // The list takes ownership here and item is empty afterwards. The earlier returns leave the
    // document as it was.
    const qint32 posicao = dtoServ->Itens.Add(std::move(item));
    CalcularTotais();
    return TReturnInteger::Sucesso(posicao);
}

// Recomputes from scratch, so it can be repeated after any change to the lines. Lines totalling
// 50.00, 30.00 (cancelled) and 20.00 give a VTotal of 70.00.
void TServicoBlo::CalcularTotais()
{
    TServico &s = *dtoServ;
    // VTotal is zeroed with the others because the loop below adds to it; otherwise a second call
    // would double the sum.
    for (Currency *v : {&s.VRecTribCofins, &s.VRecTribPis, &s.VRecTribCsl, &s.VRecTribIrpj, &s.VCofinsRetFonte, &s.VPisRetFonte,
                        &s.VCslRetFonte, &s.VIrpjRetFonte, &s.VInssRetFonte, &s.VIrrfRetFonte, &s.VSus, &s.VTotal})
        *v = Currency();
    for (const TServicoItemDto *item : s.Itens)
        if (item->Cancelado != QLatin1String("S")) s.VTotal += item->GetTotal();
}

TReturnBoolean TServicoBlo::Gravar()
{
    // Starts as a failure and becomes a success only after both inserts went through.
    auto r = TReturnBoolean::Falha(QString());
    TServico &s = *dtoServ;
    // What a save stamps, put back when it fails: the caller rolls back, and a retry takes fresh keys.
    const qint64 idAntes = s.IdServico;
    const TDateTime emissaoAntes = s.DtEmissao, prestacaoAntes = s.DtPrestacao;
    std::vector<qint64> linhasAntes;
    for (const TServicoItemDto *item : s.Itens) linhasAntes.push_back(item->IdServico);
    try {
        // This has to come before the insert: CancelarPorVenda marks every document of the sale,
        // so run later it would cancel the new one as well. A document without a sale has nothing
        // to replace.
        if (s.IdVenda > 0) {
            const TReturnBoolean anteriores = CancelarPorVenda(s.IdVenda);
            if (anteriores.HasError) throw Exception(anteriores.Mensage);
        }
        const TDateTime hoje = TDateTime::fromDate(Clock::Today());
        // Only empty dates are filled; those set by SetVenda or by the caller stay.
        if (s.DtEmissao.IsZero()) s.DtEmissao = hoje;
        if (s.DtPrestacao.IsZero()) s.DtPrestacao = hoje;
        InserirCabecalho();
        InserirItens();
        r = TReturnBoolean::Sucesso(true);
    } catch (const Exception &e) {
        s.IdServico = idAntes;
        s.DtEmissao = emissaoAntes;
        s.DtPrestacao = prestacaoAntes;
        // The saved ids match the lines by position, which holds because nothing in the try block
        // adds, removes or reorders lines.
        for (size_t i = 0; i < linhasAntes.size(); ++i) s.Itens[int(i)]->IdServico = linhasAntes[i];
        r.Mensage = QStringLiteral("TServicoBlo: ") + MotivoDaFalha(e);
    }
    return r;
}

void TServicoBlo::InserirCabecalho()
{
    TServico &s = *dtoServ;
    TFDQuery insert(fConector);
    insert.SQL.Assign(TextoInsert(QStringLiteral("servicos"), TServico::Colunas()));
    // The key is drawn inside the lambda and before binding, since idServico is itself one of the
    // bound columns; each run of the lambda thus binds a new key.
    InserirRepetindo(insert, [&] {
        s.IdServico = NovaChave(*fConector, QStringLiteral("servicos"));
        VincularColunas(TServico::Colunas(), s, insert);
    });
}

void TServicoBlo::InserirItens()
{
    TServico &s = *dtoServ;
    QStringList texto = TextoInsert(QStringLiteral("servicos_itens"), TServicoItemDto::Colunas());
    // The line's own key is appended to the column list and bound separately from the columns
    // VincularColunas handles.
    texto << QStringLiteral(" ,idServicoItem = :idServicoItem");
    for (TServicoItemDto *item : s.Itens) {
        item->IdServico = s.IdServico;
        TFDQuery insert(fConector);
        insert.SQL.Assign(texto);
        InserirRepetindo(insert, [&] {
            VincularColunas(TServicoItemDto::Colunas(), *item, insert);
            insert.ParamByName(QStringLiteral("idServicoItem")).AsInt64 = NovaChave(*fConector, QStringLiteral("servicos_itens"));
        });
    }
}

// The returned pointer is never null and stays owned by this object. An id with no row gives an
// empty document, to be recognised by its IdServico of 0.
TServico *TServicoBlo::Select(qint64 id)
{
    if (id < 0) throw EParamError(QStringLiteral("A ID da movimentacao deve ser maior ou igual a zero."));
    TServico &s = *dtoServ;
    s.Clear();
    TFDQuery cabecalho(fConector);
    cabecalho.SQL.Assign({QStringLiteral("SELECT *"), QStringLiteral("FROM servicos"), QStringLiteral("WHERE idServico = :id")});
    cabecalho.ParamByName(QStringLiteral("id")).AsInt64 = id;
    cabecalho.Open();
    if (cabecalho.IsEmpty()) return &s;
    LerColunas(TServico::Colunas(), s, &cabecalho);

    TFDQuery itens(fConector);
    itens.SQL.Assign({QStringLiteral("SELECT *"), QStringLiteral("FROM servicos_itens"), QStringLiteral("WHERE idServico = :id"),
                      QStringLiteral("ORDER BY idServicoItem")});
    itens.ParamByName(QStringLiteral("id")).AsInt64 = id;
    for (itens.Open(); !itens.Eof(); itens.Next()) {
        auto item = std::make_unique<TServicoItemDto>();
        LerColunas(TServicoItemDto::Colunas(), *item, &itens);
        // Lines go straight into the list, not through AddItem, so a loaded document keeps its
        // stored taxes and totals even if the product's rates have changed since.
        s.Itens.Add(std::move(item));
    }
    return &s;
}

// Updates the header row only: the accounts are left alone, unlike in CancelarPorVenda, and
// StatusRps in memory keeps its value.
void TServicoBlo::Cancelar()
{
    const TServico &s = *dtoServ;
    if (s.IdServico <= 0) return;
    fConector->ExecSQL(QStringLiteral("UPDATE servicos SET statusRps = :statusRps WHERE idServico = :idServico"),
                       {Variant(QStringLiteral("C")), Variant(s.IdServico)});
}

TReturnBoolean TServicoBlo::CancelarPorVenda(qint64 IdVenda)
{
    // The active documents, locked until the unit of work ends: their accounts go with them.
    std::vector<qint64> ativos;
    TFDQuery q(fConector);
    // The null-safe <=> makes a NULL statusRps count as active: NULL <=> "C" is 0 and NOT turns it
    // into 1, where a plain = would yield NULL and drop the row. The ids must be collected before
    // the UPDATE, after which active and cancelled documents look alike.
    q.SQL.Assign({QStringLiteral("SELECT idServico"), QStringLiteral("FROM servicos"), QStringLiteral("WHERE idVenda = :idVenda"),
                  QStringLiteral("  AND NOT (statusRps <=> \"C\")"), QStringLiteral("ORDER BY idServico"),
                  QStringLiteral("FOR UPDATE")});
    q.ParamByName(QStringLiteral("idVenda")).AsInt64 = IdVenda;
    for (q.Open(); !q.Eof(); q.Next()) ativos.push_back(q.FieldByName(QStringLiteral("idServico")).AsInt64());
    q.Close();
    fConector->ExecSQL(QStringLiteral("UPDATE servicos SET statusRps = :statusRps WHERE idVenda = :idVenda"),
                       {Variant(QStringLiteral("C")), Variant(IdVenda)});
    for (const qint64 id : ativos) {
        const TReturnBoolean contas = CancelarContasPorOrigem(TTipoOrigem::Servico, false, id, fSessao, *fConector, {});
        // Stops at the first failure with the documents already marked, so the caller must roll
        // back; Gravar turns this result into its own failure.
        if (contas.HasError) return contas;
    }
    return TReturnBoolean::Sucesso(true);
}
