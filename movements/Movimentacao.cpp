/*
 * Holds the column tables of a goods movement and its items, and the operations built on them.
 * Each table pairs a database column with a class member, and clearing and copying both walk that
 * table instead of naming the members one by one. Lists are not columns, so Clear and Clone treat
 * them separately. The item total is worked out on request from quantity, price, discount and
 * surcharge.
 */
#include "movements/Movimentacao.h"

#include "foundation/Calculo.h"

namespace {

using CI = TColuna<TItemMovimentacaoDto>;
using CM = TColuna<TMovimentacao>;
using I = TItemMovimentacaoDto;
using M = TMovimentacao;

}  // namespace

// ---- item -----------------------------------------------------------------------------------

const std::vector<CI> &TItemMovimentacaoDto::Colunas()
{
    // Each row gives the column name and the member, then optionally flags and the cleared value,
    // such as "N" for cancelado. A member without a row would be neither cleared nor copied. The
    // text must match the database column even where the member is spelled differently, as with
    // valAcrecimo and ValAcrescimo.
    static const std::vector<CI> colunas = {
        {"idMovimentacaoItem", &I::IdMovimentacaoItem},
        {"bcCOFINS", &I::BcCofins},
        {"bcICMS", &I::BcIcms},
        {"bcICMSST", &I::BcIcmsSt},
        {"bcIPI", &I::BcIpi},
        {"bcPIS", &I::BcPis},
        {"cancelado", &I::Cancelado, 0, "N"},
        {"codCfop", &I::CodCfop},
        {"cstCOFINS", &I::CstCofins},
        {"cstICMS", &I::CstIcms},
        {"cstIPI", &I::CstIpi},
        {"cstPIS", &I::CstPis},
        {"idEstoque", &I::IdEstoque},
        {"idItem", &I::IdItem},
        {"idMovimentacao", &I::IdMovimentacao},
        {"idProduto", &I::IdProduto},
        {"infAdicionais", &I::InfAdicionais},
        {"med_dFab", &I::MedDFab},
        {"med_dVal", &I::MedDVal},
        {"med_nLote", &I::MedNLote},
        {"med_qLote", &I::MedQLote},
        {"med_vPMC", &I::MedVPmc},
        {"nome", &I::Nome, CI::SoLida},
        {"orig", &I::Orig},
        {"pAgrICMSST", &I::PAgrIcmsSt},
        {"pCOFINS", &I::PCofins},
        {"pesoBruto", &I::PesoBruto},
        {"pesoLiquido", &I::PesoLiquido},
        {"pICMS", &I::PIcms},
        {"pICMSST", &I::PIcmsSt},
        {"pIPI", &I::PIpi},
        {"pPIS", &I::PPis},
        {"pRedICMS", &I::PRedicms},
        {"pRedICMSST", &I::PRedicmsSt},
        {"qtde", &I::Qtde},
        {"qtdeDevolvida", &I::QtdedeVolvida},
        {"subTotal", &I::Subtotal},
        {"tipo", &I::Tipo},
        {"un", &I::Un, CI::SoLida},
        {"valAcrecimo", &I::ValAcrescimo},
        {"valDesconto", &I::ValDesconto},
        {"valFrete", &I::ValFrete},
        {"valOutrasDespesas", &I::ValOutrasDespesas},
        {"valSeguro", &I::ValSeguro},
        {"valUn", &I::ValUn},
        {"vCOFINS", &I::VCofins},
        {"veic_chassi", &I::VeicChassi},
        {"veic_tpOperacao", &I::VeicTpOperacao},
        {"veic_anoFabricacao", &I::VeicAnoFabricacao},
        {"veic_anoModelo", &I::VeicAnoModelo},
        {"veic_cilindrada", &I::VeicCilindrada},
        {"veic_cmt", &I::VeicCmt},
        {"veic_codMarcaModelo", &I::VeicCodMarcaModelo},
        {"veic_codCor", &I::VeicCodCor},
        {"veic_corDENETRAN", &I::VeicCorDenatran},
        {"veic_descCor", &I::VeicDesccor},
        {"veic_distEntreEixos", &I::VeicDistEntreEixos},
        {"veic_especieVeiculo", &I::VeicEspecieVeiculo},
        {"veic_lotacao", &I::VeicLotacao},
        {"veic_numMotor", &I::VeicNumMotor},
        {"veic_numSerie", &I::VeicNumSerie},
        {"veic_potencia", &I::VeicPotencia},
        {"veic_tpPintura", &I::VeicTpPintura},
        {"veic_tpVeiculo", &I::VeicTpVeiculo},
        {"veic_tpCombustivel", &I::VeicTpCombustivel},
        {"vICMS", &I::VIcms},
        {"vICMSST", &I::VIcmsSt},
        {"vIPI", &I::VIpi},
        {"vPIS", &I::VPis},
        {"nAdicao", &I::nAdicao},
        {"nSeqAdic", &I::nSeqAdic},
        {"cFabricante", &I::cFabricante},
        {"pFCPUFDest", &I::PFCPUFDest},
        {"pICMSUFDest", &I::PICMSUFDest},
        // The import figures are stored but never read back: a reloaded item has them at 0.
        {"bcII", &I::bcII, CI::SoGravada},
        {"vDespAdu", &I::vDespAdu, CI::SoGravada},
        {"vII", &I::vII, CI::SoGravada},
        {"vIOF", &I::vIOF, CI::SoGravada},
        {"comb_cProdANP", &I::Comb_cProdANP},
        {"comb_CODIF", &I::Comb_CODIF},
    };
    // The table is built on the first call and shared by all items afterwards, so the returned
    // reference stays valid.
    return colunas;
}

// Going through Clear gives a new item the same values as a cleared one, with the table as the
// source for both.
TItemMovimentacaoDto::TItemMovimentacaoDto() { Clear(); }

void TItemMovimentacaoDto::Clear()
{
    LimparColunas(Colunas(), *this);
    // The variant rows are not in the column table, so they need their own reset.
    ItensGrade.Clear();
}

std::unique_ptr<TItemMovimentacaoDto> TItemMovimentacaoDto::Clone() const
{
    auto copia = std::make_unique<TItemMovimentacaoDto>();
    // The identifiers are copied too, so the copy names the same database row as the original
    // until the caller changes them. ItensGrade has no column and therefore stays empty in the
    // copy.
    CopiarColunas(Colunas(), *this, *copia);
    return copia;
}

Currency TItemMovimentacaoDto::GetTotal() const
{
    // Only "C" or "c" selects truncation; an empty Tipo or one with other text rounds.
    const TTipoCalculo regra = Tipo.toUpper() == QLatin1String("C") ? tcTruncamento : tcArredondamento;
    // The product is brought to two places before the discount and surcharge are applied, so the
    // rule affects the product alone. With Qtde 1.234 and ValUn 5.67 the product is 6.99678:
    // truncation gives 6.99 and rounding 7.00. A discount of 0.50 and a surcharge of 0.10 then
    // lead to 6.59 or 6.60.
    return TCalculo::Arredondamento(TCalculo::Produto(Qtde, ValUn, -2, regra) - ValDesconto + ValAcrescimo, -2);
}

TItemMovimentacaoDto *TListaItemMovimentacao::Find(const Variant &idItem) const
{
    // The result points to an item the list still owns, so the caller must not delete it.
    return FindPorIdItem(*this, idItem);
}

// ---- header ---------------------------------------------------------------------------------

const std::vector<CM> &TMovimentacao::Colunas()
{
    // Follows the same scheme as the item table. Hora marks the columns that hold a time of day,
    // and the fifth value limits the stored length, 45 characters for nomePessoa. The cleared
    // values given here must agree with the initial values in the class declaration, because the
    // constructor applies this table over them.
    static const std::vector<CM> colunas = {
        {"aidf", &M::Aidf},
        {"bairro", &M::Bairro},
        {"bcICMS", &M::BcIcms},
        {"bcICMSST", &M::BcIcmsSt},
        {"cep", &M::Cep},
        {"chaveNFe", &M::ChaveNfe},
        {"cidade", &M::Cidade},
        {"cidadeTransp", &M::CidadeTransp},
        {"codcidade", &M::Codcidade},
        {"codPais", &M::CodPais},
        {"complemento", &M::Complemento},
        {"cpfCnpj", &M::CpfCnpj},
        {"docProprio", &M::DocProprio},
        {"dtEmissao", &M::DtEmissao},
        {"dtMovimentacao", &M::DtMovimentacao},
        {"emial", &M::Emial},
        {"enderecoTransp", &M::EnderecoTransp},
        {"especie", &M::Especie},
        {"especieVolumes", &M::EspecieVolumes},
        {"finNFe", &M::FinNfe},
        {"hrEmissao", &M::HrEmissao, CM::Hora},
        {"hrMovimentacao", &M::HrMovimentacao, CM::Hora},
        {"idAidf", &M::IdAidf},
        {"idMovimentacao", &M::IdMovimentacao},
        {"idNatOp", &M::IdNatOp},
        {"idOperador", &M::IdOperador},
        {"idPessoa", &M::IdPessoa},
        {"IdTransportador", &M::IdTransportador},
        {"idVenda", &M::IdVenda},
        {"infAdFisco", &M::InfAdFisco},
        {"infCpl", &M::InfCpl},
        {"logradouro", &M::Logradouro},
        {"marcaVolumes", &M::MarcaVolumes},
        {"modFrete", &M::ModFrete},
        {"modoMov", &M::ModoMov},
        {"motivoCancelamento", &M::MotivoCancelamento},
        {"nomePessoa", &M::NomePessoa, 0, "", 45},
        {"numCCe", &M::NumCce},
        {"numeracaoVolumes", &M::NumeracaoVolumes},
        {"numero", &M::Numero},
        {"numFabricacao", &M::NumFabricacao},
        {"numNF", &M::NumNf},
        {"pesoB", &M::PesoBruto},
        {"pesoL", &M::PesoLiquido},
        {"placaVeicTransp", &M::PlacaveicTransp},
        {"qtdeVolumes", &M::QtdeVolumes},
        {"RNTC", &M::RNTC},
        {"rgIe", &M::Rgie},
        {"serie", &M::Serie},
        {"somaICMSST", &M::SomaIcmsSt},
        {"stMov", &M::StMov, 0, "M"},
        {"telefone", &M::Telefone},
        {"textoCCe", &M::TextoCce},
        {"totalBruto", &M::TotalBruto},
        {"totalLiquido", &M::TotalLiquido},
        {"tpNota", &M::TpNota, 0, "-"},
        {"tpEmissao", &M::TpEmissao, 0, "1"},
        {"troco", &M::Troco},
        {"uf", &M::Uf},
        {"UfTransp", &M::UfTransp},
        {"ufVeicTrans", &M::UfVeicTrans},
        {"uuId", &M::Uuid},
        {"valAcrecimo", &M::ValAcrecimo},
        {"valCOFINS", &M::ValCofins},
        {"valDesconto", &M::ValDesconto},
        {"valFrete", &M::ValFrete},
        {"valICMS", &M::ValIcms},
        {"valICMSST", &M::ValIcmsSt},
        {"valIPI", &M::ValIpi},
        {"valII", &M::ValII},
        {"valOutrasDespesas", &M::ValOutrasDespesas},
        {"valPIS", &M::ValPis},
        {"valSeguro", &M::ValSeguro},
        {"nDI", &M::nDI},
        {"dDI", &M::dDI},
        {"xLocDesemb", &M::xLocDesemb},
        {"UFDesemb", &M::UFDesemb},
        {"dDesemb", &M::dDesemb},
        {"tpViaTransp", &M::tpViaTransp},
        {"vAFRMM", &M::vAFRMM},
        {"tpIntermedio", &M::tpIntermedio},
    };
    return colunas;
}

// Clear runs after the member initialisers, so the values in the column table are the ones a new
// movement ends up with.
TMovimentacao::TMovimentacao() { Clear(); }

void TMovimentacao::Clear()
{
    LimparColunas(Colunas(), *this);
    // The two lists are outside the column table; without these calls a reused movement would keep
    // the documents and items of the previous one.
    LstNFRef.Clear();
    Itens.Clear();
}

std::unique_ptr<TMovimentacao> TMovimentacao::Clone() const
{
    // The copy starts out cleared, with both lists empty, so the loops below only need to append.
    auto copia = std::make_unique<TMovimentacao>();
    CopiarColunas(Colunas(), *this, *copia);
    // Each element is cloned rather than shared, because a list owns its objects. The order of the
    // items is kept, so a position in the original finds the matching item in the copy.
    for (const TItemMovimentacaoDto *item : Itens) copia->Itens.Add(item->Clone());
    for (const TNotasReferenciadas *nota : LstNFRef) copia->LstNFRef.Add(nota->Clone());
    return copia;
}
