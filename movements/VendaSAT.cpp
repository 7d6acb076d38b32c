/*
 * Turns a sale into a coupon in memory, reading the tax data of each product from the database.
 * The long constructor checks that a CFe series has numbers left, copies the client, adds the
 * goods lines through AddItem, then appends the tax burden text and fits the payments to the
 * lines. AddItem first calls CompletarImpostos, which may write missing tax codes into produtos,
 * from the product's group or, with the user's consent, from fixed defaults. The answer is kept in
 * fPreencher or fNegado, so it also holds for the lines that follow.
 */
#include "movements/VendaSAT.h"

#include "data/FormaPgtoDto.h"
#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"
#include "foundation/Helpers.h"
#include "foundation/MaiorResto.h"
#include "foundation/Validadores.h"
#include "foundation/Empresa.h"
#include "movements/SATDto.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

// The tax codes of a product that a coupon needs, in the order the completion writes them.
struct TVendaSAT::TCodigos {
    // Colunas and Valores are paired by index. The value lists in AtualizarImpostosPadrao follow
    // this same order, so a column moved here must move there too, or a code lands in the wrong
    // column.
    static constexpr std::array<const char *, 6> Colunas = {"cstICMS", "cstPIS", "cstCOFINS", "origem", "cstIPI", "codCfop"};
    std::array<QString, 6> Valores;

    bool FaltaAlgum() const
    {
        for (const QString &v : Valores)
            if (v.isEmpty()) return true;
        return false;
    }
};

namespace {

QString Moeda(Currency valor) { return TCurrencyHelperEx::ToStrF(valor, TFloatFormat::ffCurrency, 2); }

}  // namespace

TVendaSAT::TVendaSAT(TFDConnection *conector, const TEmpresa &empresa, TPergunta Perguntar)
    : fConector(conector), fEmpresa(empresa), fPerguntar(std::move(Perguntar))
{
    // The other constructor delegates to this one, so this check runs before its first query.
    if (!conector) throw EParamError(QStringLiteral("Informe um conector"));
}

TVendaSAT::TVendaSAT(TFDConnection *conector, const TEmpresa &empresa, TSATDto *dtoSAT, const TVendaDto *dtoVenda,
                     const TListaFormaPgto *ListaPagamento, Currency ValorTroco, TPergunta Perguntar)
    : TVendaSAT(conector, empresa, std::move(Perguntar))
{
    if (!dtoVenda) throw EParamError(QStringLiteral("Informe a venda"));
    // The coupon is filled in place and not cleared first, so dtoSAT must point to an empty one.
    // An exception further down leaves it partly filled.
    TSATDto &sat = *dtoSAT;

    const QString especie = QStringLiteral("CFe");
    // COALESCE lets a series that has not issued a number yet count as 0: with numFinal 100, a
    // null ultimoNumero or 99 still counts, while 100 is used up.
    const qint64 series = fConector
                              ->ExecSQLScalar(QStringLiteral("SELECT\n  COUNT(*) AS Qtde\nFROM aidfs\nWHERE\n  especie = :especie\n"
                                                             "  AND COALESCE(ultimoNumero, 0) < numFinal"),
                                              {Variant(especie)})
                              .toInt64();
    if (series == 0) throw EPropertyError(QStringLiteral("Cadastre a AIDF ") + especie);

    if (const TPessoaDto *cliente = dtoVenda->Cliente) {
        sat.Destinatario.CnpjCpf = cliente->Cpfcnpj;
        sat.Destinatario.Nome = cliente->Razaosocial;
        sat.Destinatario.Endereco.Logradouro = cliente->Logradouro;
        sat.Destinatario.Endereco.Numero = cliente->Numero;
        sat.Destinatario.Endereco.Bairro = cliente->Bairro;
        sat.Destinatario.Endereco.Cidade = cliente->Cidade;
        sat.Destinatario.Endereco.UF = cliente->Uf;
    }
    // Assigned here and extended below, so the sale's own note comes before the burden text.
    sat.InfCpl = dtoVenda->Obs;

    qint32 numero = 0;
    for (const TItemVendaDto *linha : dtoVenda->Itens) {
        // Cancelled lines, services and lines without a positive price stay off the coupon. The
        // number goes up only for the lines that pass, so the coupon counts 1, 2, 3 without gaps.
        if (linha->Cancelado == QLatin1String("S") || linha->Tipo == QLatin1String("S") || linha->ValUn <= Currency()) continue;
        const TReturnInteger r = AddItem(dtoSAT, linha, ++numero);
        if (r.HasError) throw EParamError(r.Mensage);
    }

    Currency federal, estadual, municipal;
    for (const TItemSATDto *item : sat.Itens) {
        // AddItem has already worked these amounts out from each line's final total, so they are
        // only added up here.
        federal += item->Impostos.Lei12741.NacionalVal;
        estadual += item->Impostos.Lei12741.EstadualVal;
        municipal += item->Impostos.Lei12741.MunicipalVal;
    }
    sat.InfCpl += QStringLiteral("\r Tributos Federais   ") + Moeda(federal) + QStringLiteral("\r Tributos Estaduais  ") +
                  Moeda(estadual) + QStringLiteral("\r Tributos Municipais ") + Moeda(municipal);

    // Gathers payments by type, so each type has one entry on the coupon: 30.00 from the list and
    // 20.00 paid in advance with the same type become one payment of 50.00.
    const auto somar = [&sat](TTipoNFCe meio, Currency valor) {
        TFormaPgtoSATDto *pgto = LocalizarPagamento(meio, sat);
        if (!pgto) {
            pgto = sat.Pagamento.Add();
            pgto->SetTipoNFCe(meio);
        }
        pgto->SetValor(pgto->Valor() + valor);
    };
    // The list may be null; the advance payments of the sale are still taken. Zero amounts are
    // passed over so that they create no empty entry.
    if (ListaPagamento)
        for (const TFormaPgtoDto *p : *ListaPagamento)
            if (!p->Valor.isZero()) somar(p->fTipoNFCe, p->Valor);
    for (const TPgtoAntecipado *p : dtoVenda->LstPgtoParcial)
        if (!p->Valor.isZero()) somar(p->TipoNFCe, p->Valor);

    // The services of the sale are not on the coupon: it lists the goods' part of every payment,
    // in whole cents by largest remainder, so that the payments add up to its lines.
    bool comServico = false;
    for (const TItemVendaDto *linha : dtoVenda->Itens)
        if (linha->Cancelado != QLatin1String("S") && linha->Tipo == QLatin1String("S")) comServico = true;
    const Currency linhas = TCalculo::Arredondamento(sat.GetTotal(), 2);
    Currency pago;
    std::vector<Currency> pesos;
    for (const TFormaPgtoSATDto *p : sat.Pagamento) {
        // A negative payment weighs 0 in the split, and pago adds up these same weights rather
        // than the raw values.
        pesos.push_back(std::max(p->Valor(), Currency()));
        pago += pesos.back();
    }
    // With goods of 70.00, a service of 30.00 and payments of 60.00 and 40.00, the coupon shows
    // 42.00 and 28.00. The test pago > linhas >= 0 also ensures that the weights do not add up to
    // zero.
    if (comServico && pago > linhas && linhas >= Currency()) {
        const std::vector<Currency> partes = RatearMaiorResto(linhas, pesos, 2);
        // The parts come in the order of pesos, which was filled in the order of Pagamento, so the
        // index matches them.
        for (int i = 0; i < sat.Pagamento.Count(); ++i) sat.Pagamento[i]->SetValor(partes[size_t(i)]);
    }

    // The coupon lists what was handed over: the change goes back on the payment it came from.
    if (ValorTroco > Currency() && !sat.Pagamento.IsEmpty()) {
        // Takes the first payment larger than the change, or the last one when none is: with
        // change of 5.00 on payments of 3.00 and 20.00, the second becomes 25.00. This follows the
        // split above because that one would otherwise share out the change as well.
        TFormaPgtoSATDto *destino = sat.Pagamento.Last();
        for (TFormaPgtoSATDto *p : sat.Pagamento)
            if (p->Valor() > ValorTroco) {
                destino = p;
                break;
            }
        destino->SetValor(destino->Valor() + ValorTroco);
    }
}

TFormaPgtoSATDto *TVendaSAT::LocalizarPagamento(TTipoNFCe Codigo, const TSATDto &dtoSAT)
{
    // The result still belongs to the coupon's list, and the caller may change it there; null
    // means that no payment of this type exists yet.
    for (TFormaPgtoSATDto *p : dtoSAT.Pagamento)
        if (p->TipoNFCe() == Codigo) return p;
    return nullptr;
}

TReturnInteger TVendaSAT::AddItem(TSATDto *dtoSAT, const TItemVendaDto *item, qint32 idItem)
{
    if (!item) return TReturnInteger::Falha(QStringLiteral("Informe a venda"), -1);
    // Must come before the query below, which reads the codes this call may have just written.
    CompletarImpostos(item->IdProduto);

    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT"));
    for (const char *coluna : {"codCfop", "cstCOFINS", "cstICMS", "cstPIS", "pCOFINS", "pICMS", "pPIS", "codBarras", "ncm",
                               "cest", "comb_cProdANP"})
        q.SQL.Add(QStringLiteral("  p.%1,").arg(QLatin1String(coluna)));
    q.SQL.Add(QStringLiteral("  n.pNacional,"));
    q.SQL.Add(QStringLiteral("  n.pEstadual,"));
    q.SQL.Add(QStringLiteral("  n.pMunicipal"));
    q.SQL.Add(QStringLiteral("FROM produtos p"));
    // The left join keeps a product whose ncm has no row in the table; its three burden
    // percentages then come back null.
    q.SQL.Add(QStringLiteral("  LEFT JOIN ncm AS n ON (n.codNcm = p.ncm)"));
    q.SQL.Add(QStringLiteral("WHERE p.idProduto = :idProduto"));
    q.ParamByName(QStringLiteral("idProduto")).AsInt64 = item->IdProduto;
    q.Open();
    const auto campo = [&q](const char *nome) -> TField & { return q.FieldByName(QLatin1String(nome)); };

    const QString produto = QString::number(item->IdProduto) + QStringLiteral(" - ") + item->Nome;
    // Stops at the first missing code and names the product in the message. Nothing has been added
    // to the coupon at this point, but codes filled in by CompletarImpostos stay in produtos.
    for (const auto &[coluna, mensagem] : {std::pair{"cstICMS", "Informe o CST ICMS do produto "},
                                           std::pair{"cstPIS", "Informe o CST PIS do produto "},
                                           std::pair{"cstCOFINS", "Informe o CST COFINS do produto "},
                                           std::pair{"codCfop", "Informe o CFOP para CF-e do produto "}}) {
        // A product that is not there has every code missing.
        if (q.IsEmpty() || campo(coluna).IsNull()) return TReturnInteger::Falha(QLatin1String(mensagem) + produto, -1);
    }

    auto linha = std::make_unique<TItemSATDto>();
    linha->Item = idItem;
    TProdutoSATDto &p = linha->Produto;
    p.Codigo = QString::number(item->IdProduto);
    p.Nome = item->Nome;
    p.Unidade = item->Un;
    p.CodigoANP = campo("comb_cProdANP").AsString();
    // A product with an ANP code is fuel, whose amounts are cut instead of rounded.
    p.EhCombustivel = !p.CodigoANP.isEmpty();
    p.SetQuantidade(item->Qtde);
    p.SetValUnitario(item->ValUn);
    const QString ean = campo("codBarras").AsString();
    // A barcode that does not pass leaves EAN empty and does not hold up the line.
    if (ValidarGTIN(ean, true, false)) p.EAN = ean;
    p.NCM = campo("ncm").AsString();
    p.CEST = campo("cest").AsString();
    p.CFOP = campo("codCfop").AsString();

    // The line's shares of the sale's discount and surcharges are put into ValDesconto and
    // ValOutro together with its own, so ValRatDesc and ValRatAcr stay at zero here.
    p.SetValDesconto(item->VDesconto + item->VDesRateio);
    p.SetValOutro(item->VAcrescimo + item->VAcrRateio + item->VTaxaRateio);
    // The coupon line must come to what the sale line charges.
    const Currency totalProduto = p.GetTotal();
    const Currency totalLinha = item->GetTotal(true);
    if (totalProduto != totalLinha) {
        // The difference goes to the discount if there is one or if the sale line is lower,
        // otherwise to the surcharge. A product total of 10.01 against 10.00 adds 0.01 to the
        // discount; 9.00 against 9.01 with a discount of 1.00 lowers it to 0.99; 10.00 against
        // 10.01 without a discount adds 0.01 to ValOutro.
        if (p.ValDesconto() > Currency() || totalLinha < totalProduto)
            p.SetValDesconto(p.ValDesconto() + (totalProduto - totalLinha));
        else
            p.SetValOutro(p.ValOutro() + (totalLinha - totalProduto));
    }

    TImpostosSATDto &impostos = linha->Impostos;
    // Read again after the adjustment, so the tax bases and the burden amounts rest on what the
    // sale line charges.
    const Currency total = p.GetTotal();
    impostos.ICMS.orig = TOrigemMercadoria::omNacional;
    // A text that matches no code leaves CST at the value it already had; the same goes for PIS
    // and COFINS below.
    if (const auto cst = TICMSSATDto::StringToCst(campo("cstICMS").AsString())) impostos.ICMS.CST = *cst;
    impostos.ICMS.Percentual = campo("pICMS").AsCurrency();
    if (const auto cst = TPISSATDto::StringToCst(campo("cstPIS").AsString())) impostos.PIS.CST = *cst;
    impostos.PIS.BaseCalculo = total;
    impostos.PIS.Percentual = campo("pPIS").AsCurrency();
    if (const auto cst = TCOFINSSATDto::StringToCst(campo("cstCOFINS").AsString())) impostos.COFINS.CST = *cst;
    impostos.COFINS.BaseCalculo = total;
    impostos.COFINS.Percentual = campo("pCOFINS").AsCurrency();
    TLei12741 &lei = impostos.Lei12741;
    lei.NacionalPer = campo("pNacional").AsCurrency();
    lei.EstadualPer = campo("pEstadual").AsCurrency();
    lei.MunicipalPer = campo("pMunicipal").AsCurrency();
    lei.Calcular(total);

    // The list takes ownership of the line, and the result carries what Add returned. On the
    // earlier failure returns the coupon is unchanged.
    return TReturnInteger::Sucesso(dtoSAT->Itens.Add(std::move(linha)));
}

TVendaSAT::TCodigos TVendaSAT::LerCodigos(qint64 idProduto) const
{
    QStringList colunas;
    for (const char *coluna : TCodigos::Colunas) colunas << QLatin1String(coluna);
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")));
    q.SQL.Add(QStringLiteral("FROM produtos"));
    q.SQL.Add(QStringLiteral("WHERE idProduto = :idProduto"));
    q.ParamByName(QStringLiteral("idProduto")).AsInt64 = idProduto;
    q.Open();
    TCodigos codigos;
    // A product that is not found answers with six empty codes, which FaltaAlgum reports as
    // missing. Trimming below makes a code of blanks count as missing too.
    if (q.IsEmpty()) return codigos;
    for (size_t i = 0; i < TCodigos::Colunas.size(); ++i)
        codigos.Valores[i] = q.FieldByName(QLatin1String(TCodigos::Colunas[i])).AsString().trimmed();
    return codigos;
}

void TVendaSAT::CompletarImpostos(qint64 idProduto)
{
    const TCodigos codigos = LerCodigos(idProduto);
    // A single empty code is enough to start the completion, even one that AddItem does not
    // demand, such as cstIPI.
    if (codigos.FaltaAlgum()) AtualizarImpostosPadrao(idProduto, codigos);
}

// Tries the tax row of the product's group first, then the fixed defaults. The question is put
// only when the group has no such row; a row that leaves gaps gets the defaults only if an earlier
// product brought a yes.
void TVendaSAT::AtualizarImpostosPadrao(qint64 idProduto, const TCodigos &codigos)
{
    TFDQuery q(fConector);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  i.cstICMS,"));
    q.SQL.Add(QStringLiteral("  i.cstPIS,"));
    q.SQL.Add(QStringLiteral("  i.cstCOFINS,"));
    q.SQL.Add(QStringLiteral("  i.cstIPI,"));
    q.SQL.Add(QStringLiteral("  i.origem,"));
    q.SQL.Add(QStringLiteral("  i.cfopCupom"));
    q.SQL.Add(QStringLiteral("FROM impostos i"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN grupo_produtos gp ON (gp.idgrupoProduto = i.idgrupoProduto)"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN produtos       p  ON (p.idgrupoProduto  = gp.idgrupoProduto)"));
    q.SQL.Add(QStringLiteral("WHERE"));
    q.SQL.Add(QStringLiteral("  p.idProduto = :idProduto"));
    q.SQL.Add(QStringLiteral("  AND i.operacao = :operacao"));
    q.ParamByName(QStringLiteral("idProduto")).AsInt64 = idProduto;
    q.ParamByName(QStringLiteral("operacao")).AsString = QStringLiteral("S");
    q.Open();

    TCodigos atuais = codigos;
    if (!q.IsEmpty()) {
        const auto grupo = [&q](const char *nome) { return q.FieldByName(QLatin1String(nome)).AsString().trimmed(); };
        // With CRT 3, origem 0 and cstICMS 60 give 060, the three-digit form of the code table. An
        // empty cstICMS stays empty, since the origin digit alone would be stored as if it were a
        // code.
        TCodigos doGrupo;
        // Under the normal regime the group keeps the CST without its origin digit.
        doGrupo.Valores = {fEmpresa.CRT == 3 && !grupo("cstICMS").isEmpty() ? grupo("origem") + grupo("cstICMS") : grupo("cstICMS"),
                           grupo("cstPIS"),
                           grupo("cstCOFINS"),
                           grupo("origem"),
                           grupo("cstIPI"),
                           grupo("cfopCupom")};
        Gravar(idProduto, atuais, doGrupo);
        // Read again: the fixed defaults below only fill what the group left missing.
        atuais = LerCodigos(idProduto);
        if (!atuais.FaltaAlgum()) return;
    } else if (!fPreencher && !fNegado) {
        // The answer sets one of the two flags, and either one keeps the question from coming up
        // again. Without a callback the answer counts as no.
        const TAviso pergunta{QStringLiteral("O Produto não possui impostos cadastrados.\rGostaria que o sistema fizesse uma "
                                             "atualização com impostos padrões?\r\rAVISO: Os impostos sempre devem ser consultados "
                                             "ao Contador. Esse padrão é abrangente a todas as empresa, podendo gerar um imposto "
                                             "maior que o da sua empresa"),
                              QStringLiteral("AVISO"), mbYesNo | mbIconQuestion};
        (fPerguntar && fPerguntar(pergunta) ? fPreencher : fNegado) = true;
    }
    if (!fPreencher) return;

    TCodigos padrao;
    // CRT 1 and 2 share a three-digit CSOSN, CRT 3 gets a CST with its origin digit. Under another
    // value nothing is written, and AddItem then refuses the product if a code it demands is still
    // null.
    switch (fEmpresa.CRT) {
    case 1:
    case 2: padrao.Valores = {QStringLiteral("500"), QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("0"),
                              QStringLiteral("99"), QStringLiteral("5405")}; break;
    case 3: padrao.Valores = {QStringLiteral("060"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("0"),
                              QStringLiteral("99"), QStringLiteral("5405")}; break;
    default: return;
    }
    Gravar(idProduto, atuais, padrao);
}

// Fills gaps only: a code present in atuais is kept even when novos differs, so cstPIS 01 is not
// replaced by 99. That is why atuais must reflect the row as it stands now.
void TVendaSAT::Gravar(qint64 idProduto, const TCodigos &atuais, const TCodigos &novos)
{
    QStringList atribuicoes;
    QList<Variant> valores;
    for (size_t i = 0; i < TCodigos::Colunas.size(); ++i) {
        // A code the source has no value for stays missing rather than becoming an empty text.
        if (!atuais.Valores[i].isEmpty() || novos.Valores[i].isEmpty()) continue;
        // Both places of %1 take the column name, giving for example cstPIS = :cstPIS.
        atribuicoes << QStringLiteral("%1 = :%1").arg(QLatin1String(TCodigos::Colunas[i]));
        valores << Variant(novos.Valores[i]);
    }
    // Without this return the UPDATE would have an empty SET list.
    if (atribuicoes.isEmpty()) return;
    // The values carry no names, so they must follow the order of the parameters in the text,
    // where idProduto is last.
    valores << Variant(idProduto);
    fConector->ExecSQL(QStringLiteral("UPDATE produtos SET ") + atribuicoes.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE idProduto = :idProduto"),
                       valores);
}
