/*
 * Turns a sale into a goods movement and keeps the movement's taxes and totals up to date.
 * SetVenda fills the header from the session, the settings and the customer, then passes each
 * goods line to AddItem. AddItem reads the product's tax data, refuses incomplete products,
 * calculates the taxes, appends the item and has CalcularTotais sum the list again. All of them
 * work on the one movement held in dtoMovi, whose note type must be set before items are added,
 * because it decides which product data is required.
 */
#include "movements/MovimentacaoBlo.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigNFCe.h"
#include "foundation/Exceptions.h"
#include "foundation/RotinasBanco.h"
#include "foundation/ValidarCST.h"
#include "foundation/Sessao.h"
#include "movements/CalcularImpostos.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"

namespace {

// These two note types take the CFOP from the product instead of the one already in the item.
bool NotaDeConsumidor(TTipoNota tipo) { return tipo == tnNFCe || tipo == tnCFe; }

}  // namespace

TMovimentacaoBlo::TMovimentacaoBlo(TFDConnection *conector, const TSessao &sessao) : fConector(conector), fSessao(sessao)
{
    if (!conector) throw EParamError(QStringLiteral("Informe um conector"));
    dtoMovi = std::make_unique<TMovimentacao>();
}

TMovimentacaoBlo::TMovimentacaoBlo(TFDConnection *conector, const TSessao &sessao, const TVendaDto *dtoVenda, TTipoNota Tipo)
    : TMovimentacaoBlo(conector, sessao)
{
    // A refused sale becomes an exception here, since a constructor cannot return the result. The
    // delegated constructor has already finished, so the destructor runs and releases the
    // movement.
    const TReturnBoolean r = SetVenda(dtoVenda, Tipo);
    if (r.HasError) throw Exception(r.Mensage);
}

TMovimentacaoBlo::~TMovimentacaoBlo() = default;

// The enum value is the position of the code in TipoNotaCodigo, so the enum and the table must
// keep the same order. Modo and ModoMovCodigo follow the same rule.
TTipoNota TMovimentacaoBlo::Tipo() const { return TTipoNota(PosicaoCodigo(TipoNotaCodigo, dtoMovi->TpNota)); }

void TMovimentacaoBlo::SetTipo(TTipoNota Value) { dtoMovi->TpNota = TipoNotaCodigo.at(size_t(Value)).toString(); }

TModoMov TMovimentacaoBlo::Modo() const { return TModoMov(PosicaoCodigo(ModoMovCodigo, dtoMovi->ModoMov)); }

void TMovimentacaoBlo::SetModo(TModoMov Value) { dtoMovi->ModoMov = ModoMovCodigo.at(size_t(Value)).toString(); }

void TMovimentacaoBlo::Clear() { dtoMovi->Clear(); }

// Takes ownership and frees the previous movement, so pointers into the old one become invalid.
// Value must not be null, because the other methods use dtoMovi without checking it.
void TMovimentacaoBlo::SetRegistro(std::unique_ptr<TMovimentacao> Value) { dtoMovi = std::move(Value); }

void TMovimentacaoBlo::SetFinNfe(qint32 Value) { dtoMovi->FinNfe = Value; }

TReturnBoolean TMovimentacaoBlo::SetVenda(const TVendaDto *dtoVenda, TTipoNota Tipo)
{
    if (!dtoVenda) throw EParamError(QStringLiteral("Informe a venda"));
    TMovimentacao &m = *dtoMovi;

    // Must come before the items, because AddItem reads the type back from the movement.
    SetTipo(Tipo);
    m.IdOperador = fSessao.IdOperador;
    m.IdVenda = dtoVenda->IdVenda;
    m.DocProprio = QStringLiteral("S");
    // The clock is read once so that date and time belong to the same instant, even around
    // midnight.
    const QDateTime agora = Clock::Now();
    m.DtEmissao = TDateTime::fromDate(agora.date());
    m.HrEmissao = TDateTime::fromTime(agora.time());

    // The sale's own notes come first, then the configured text. The built-in sentence is used
    // only when both are empty and the company's CRT is 1; otherwise the field ends up empty.
    if (!dtoVenda->Obs.isEmpty()) {
        m.InfCpl = dtoVenda->Obs;
    } else {
        const QString padrao = fSessao.Empresa.CRT == 1 ? QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\n"
                                                                  "DOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS.")
                                                : QString();
        const QString texto = TConfigInfoGeral::Ler(*fConector).InfCplNFe;
        m.InfCpl = texto.isEmpty() ? padrao : texto;
    }
    m.ModFrete = 0;
    m.Uuid = GetUUID(*fConector);

    // The customer's data is copied rather than referenced, so later changes to the customer do
    // not alter the movement. A sale without a customer skips this block and leaves these fields
    // as they were.
    if (const TPessoaDto *cliente = dtoVenda->Cliente) {
        m.IdPessoa = cliente->Idpessoa();
        m.CpfCnpj = cliente->Cpfcnpj;
        m.NomePessoa = cliente->Razaosocial;
        m.Emial = cliente->Email;
        m.Telefone = cliente->Tel;
        m.CodPais = cliente->Codpais;
        m.Uf = cliente->Uf;
        m.Codcidade = cliente->Codcidade;
        m.Cidade = cliente->Cidade;
        m.Bairro = cliente->Bairro;
        m.Logradouro = cliente->Logradouro;
        m.Numero = cliente->Numero;
        m.Complemento = cliente->Complemento;
        m.Cep = cliente->Cep;
        // The registration is taken over only for customers of type "J".
        if (cliente->Tipo == QLatin1String("J")) m.Rgie = cliente->Rgie;
    }

    const TConfigNFCe nfce = TConfigNFCe::Ler(*fConector);
    m.IdNatOp = nfce.NatOp;
    const QString cfop = nfce.Cfop;

    // Emptying the list first keeps a second call from adding the sale's lines twice.
    m.Itens.Clear();
    for (const TItemVendaDto *linha : dtoVenda->Itens) {
        if (linha->Cancelado == QLatin1String("S") || linha->Tipo == QLatin1String("S")) continue;  // services are no goods
        auto item = std::make_unique<TItemMovimentacaoDto>();
        item->Cancelado = linha->Cancelado;
        item->IdEstoque = linha->IdEstoque;
        item->IdItem = linha->IdItem;
        item->IdProduto = linha->IdProduto;
        item->Nome = linha->Nome;
        item->PesoBruto = linha->PesoBruto;
        item->PesoLiquido = linha->PesoLiquido;
        item->Qtde = linha->Qtde;
        item->Tipo = linha->Tipo;
        item->Orig = 0;
        // This is provisional: AddItem replaces it with the subtotal of its own calculation.
        item->Subtotal = linha->GetSubTotal(true);
        // Surcharge and interest travel together as other expenses, which enter the tax
        // calculation and the net total.
        item->ValOutrasDespesas = linha->GetVAcrescimoTotal() + linha->VJuros;
        item->ValDesconto = linha->GetVDescontoTotal();
        item->ValUn = linha->GetValUn(true);
        item->MedNLote = linha->Lote;
        // A default from the settings, which AddItem overwrites with the product's CFOP for NFC-e
        // and CF-e.
        item->CodCfop = cfop;
        if (linha->IdGrade > 0) {
            auto grade = std::make_unique<TItensGradeDto>();
            grade->IdGrade().SetValue(linha->IdGrade);
            grade->Grade().SetValue(linha->Grade);
            // The variant quantity is a whole number, so a line quantity of 2.75 is recorded as 2.
            grade->Qtde().SetValue(qint32(linha->Qtde.truncated()));
            item->ItensGrade.Add(std::move(grade));
        }
        const TReturnInteger r = AddItem(std::move(item));
        if (r.HasError) {
            // One refused line discards the whole movement, header included, so the caller never
            // gets a partial sale. The message of AddItem is passed on.
            Clear();
            return TReturnBoolean::Falha(r.Mensage);
        }
    }
    return TReturnBoolean::Sucesso(true);
}

// Takes ownership of the item. On success the result is its position in the list; on refusal it is
// -1, the item is destroyed and both list and totals stay unchanged.
TReturnInteger TMovimentacaoBlo::AddItem(std::unique_ptr<TItemMovimentacaoDto> item)
{
    if (!item) return TReturnInteger::Falha(QStringLiteral("Informe a venda"), -1);
    const TTipoNota tipo = Tipo();

    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT"));
    // The optional column must precede the fixed ones: every column line ends in a comma except
    // g.tipo, which closes the list.
    if (NotaDeConsumidor(tipo)) q.SQL.Add(QStringLiteral("  p.codCFOP AS `Cod. CFOP`,"));
    for (const char *coluna :
         {"cstCOFINS", "cstICMS", "cstIPI", "cstPIS", "exIPI", "idNatReceitaCOFINS", "idNatReceitaPIS",
          "natComtribuicaoEstCOFINS", "natComtribuicaoEstPIS", "natCreditoEstCOFINS", "natCreditoEstPIS",
          "natReceitaCOFINS", "natReceitaPIS", "pAgrICMSST", "pCOFINS", "pICMS", "pICMSST", "pIPI", "pPIS", "pRedICMS",
          "pRedICMSST", "pSN", "comb_cProdANP", "comb_CODIF"})
        q.SQL.Add(QStringLiteral("  p.%1,").arg(QLatin1String(coluna)));
    q.SQL.Add(QStringLiteral("  g.tipo"));
    q.SQL.Add(QStringLiteral("FROM produtos p"));
    // The left join keeps a product that has no group; its tipo is then null.
    q.SQL.Add(QStringLiteral("  LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"));
    q.SQL.Add(QStringLiteral("WHERE idProduto = :idProduto"));
    q.ParamByName(QStringLiteral("idProduto")).AsInt64 = item->IdProduto;
    q.Open();
    auto campo = [&q](const char *nome) -> TField & { return q.FieldByName(QString::fromLatin1(nome)); };

    // The message names the product by its id and name, so this may only be called while item
    // still holds the object.
    const auto recusar = [&](const char *inicio) {
        return TReturnInteger::Falha(QString::fromUtf8(inicio) + QString::number(item->IdProduto) + QStringLiteral(" - ") + item->Nome, -1);
    };
    // Notes of type tnVB may be added without these three tax situation codes.
    if (tipo != tnVB) {
        if (campo("cstICMS").IsNull()) return recusar("Informe o CST ICMS do produto ");
        if (campo("cstPIS").IsNull()) return recusar("Informe o CST PIS do produto ");
        if (campo("cstCOFINS").IsNull()) return recusar("Informe o CST COFINS do produto ");
    }
    // Unlike the checks above, this one depends on a setting and applies to tnVB as well.
    if (TConfigInfoGeral::Ler(*fConector).ObrigadoSPEDA &&
        campo("cstIPI").IsNull())
        return recusar("Informe o CST IPI do produto ");
    if (NotaDeConsumidor(tipo)) {
        if (campo("Cod. CFOP").IsNull()) return recusar("Informe o CFOP para NFC-e/CF-e do produto ");
        item->CodCfop = campo("Cod. CFOP").GetAsString();
    }
    item->Comb_cProdANP = campo("comb_cProdANP").GetAsString();
    item->Comb_CODIF = campo("comb_CODIF").GetAsString();

    TcalcularImpostos calc;
    // The calculation rule comes from the product's group, not from the item's Tipo.
    calc.SetRegraCalculo(campo("tipo").GetAsString());
    calc.SetQtde(item->Qtde);
    calc.SetValorUnit(item->ValUn);
    calc.SetValorDesconto(item->ValDesconto);
    calc.SetValorSeguro(Currency());
    calc.SetValorOutrasDespesas(item->ValOutrasDespesas);
    calc.SetFrete(0, Currency());
    calc.ICMS.PercentRed = campo("pRedICMS").GetAsCurrency();
    calc.ICMS.Aliquota = campo("pICMS").GetAsCurrency();
    calc.ICMSST.PercentAgr = campo("pAgrICMSST").GetAsCurrency();
    calc.ICMSST.PercentRed = campo("pRedICMSST").GetAsCurrency();
    calc.ICMSST.Aliquota = campo("pICMSST").GetAsCurrency();
    calc.PIS.Aliquota = campo("pPIS").GetAsCurrency();
    calc.COMFINS.Aliquota = campo("pCOFINS").GetAsCurrency();
    calc.IPI.Aliquota = campo("pIPI").GetAsCurrency();
    // All inputs must be set before this call; the code below only reads its results.
    calc.Calcular();

    // A base the situation code does not carry keeps the item's earlier value.
    item->Subtotal = calc.GetSubTotal();
    item->PRedicms = calc.ICMS.PercentRed;
    // The code must be stored before the two base checks below, since they read it from the item.
    item->CstIcms = campo("cstICMS").GetAsString();
    if (CstTemBase(item->CstIcms, 3)) item->BcIcms = calc.ICMS.BC;
    item->PIcms = calc.ICMS.Aliquota;
    item->VIcms = calc.ICMS.Valor;
    item->PRedicmsSt = calc.ICMSST.PercentRed;
    item->PAgrIcmsSt = calc.ICMSST.PercentAgr;
    if (CstTemBase(item->CstIcms, 8)) item->BcIcmsSt = calc.ICMSST.BC;
    item->PIcmsSt = calc.ICMSST.Aliquota;
    item->VIcmsSt = calc.ICMSST.Valor;
    // The braces hand over the item's own fields to be filled, in the order code, base, rate and
    // amount. COFINS and IPI follow the same pattern.
    LancarTributo({item->CstPis, item->BcPis, item->PPis, item->VPis}, campo("cstPIS").GetAsString(), 23, calc.PIS);
    LancarTributo({item->CstCofins, item->BcCofins, item->PCofins, item->VCofins}, campo("cstCOFINS").GetAsString(), 27, calc.COMFINS);
    LancarTributo({item->CstIpi, item->BcIpi, item->PIpi, item->VIpi}, campo("cstIPI").GetAsString(), 20, calc.IPI);

    // The list owns the item from here on, and item is empty. Appending has to come before the
    // totals, which are summed from the list.
    const qint32 posicao = dtoMovi->Itens.Add(std::move(item));
    CalcularTotais();
    return TReturnInteger::Sucesso(posicao);
}

void TMovimentacaoBlo::CalcularTotais()
{
    TMovimentacao &m = *dtoMovi;
    // Starting from zero lets this run after every added item without counting earlier ones twice.
    // Header values outside this list are left untouched.
    for (Currency *total : {&m.PesoBruto, &m.PesoLiquido, &m.BcIcms, &m.BcIcmsSt, &m.ValIcms, &m.ValIcmsSt, &m.ValIpi,
                            &m.ValPis, &m.ValOutrasDespesas, &m.ValCofins, &m.ValDesconto, &m.TotalBruto, &m.TotalLiquido})
        *total = Currency();
    const bool somaSt = m.SomaIcmsSt == QLatin1String("S");
    for (const TItemMovimentacaoDto *i : m.Itens) {
        // Cancelled items stay in the list but count in no total, weights included.
        if (i->Cancelado == QLatin1String("S")) continue;
        // The item holds the weight of one unit: 3 units of 0.5 add 1.5.
        m.PesoBruto += i->Qtde * i->PesoBruto;
        m.PesoLiquido += i->Qtde * i->PesoLiquido;
        m.BcIcms += i->BcIcms;
        m.BcIcmsSt += i->BcIcmsSt;
        m.ValIcms += i->VIcms;
        m.ValIcmsSt += i->VIcmsSt;
        m.ValIpi += i->VIpi;
        m.ValPis += i->VPis;
        m.ValCofins += i->VCofins;
        m.ValOutrasDespesas += i->ValOutrasDespesas;
        m.ValDesconto += i->ValDesconto;
        m.TotalBruto += i->Subtotal;
        // The discount is subtracted while expenses, freight, insurance, import tax and IPI are
        // added; ICMS-ST joins only when SomaIcmsSt is "S". A subtotal of 100.00 with a discount
        // of 10.00, expenses of 5.00, IPI of 3.00 and ICMS-ST of 7.00 gives 98.00 without the flag
        // and 105.00 with it.
        m.TotalLiquido += i->Subtotal - i->ValDesconto + i->ValOutrasDespesas + i->ValFrete + i->ValSeguro + i->vII +
                          i->VIpi + (somaSt ? i->VIcmsSt : Currency());
    }
}
