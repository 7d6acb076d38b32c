/*
 * Ties each column name of a service line to the member that holds it, and lets the reset work
 * from that same table. Colunas is the only place where the two meet, and Clear passes it on with
 * the object itself, so a new member needs its row there to be part of the reset. Clone and
 * GetTotal do not use the table.
 */
#include "sales/ServicoItemDto.h"

#include "foundation/Calculo.h"

using CI = TColuna<TServicoItemDto>;
using I = TServicoItemDto;

const std::vector<CI> &TServicoItemDto::Colunas()
{
    // Built on the first call and shared by the later ones, so the returned reference stays valid
    // while the program runs.
    static const std::vector<CI> colunas = {
        {"idServico", &I::IdServico},
        {"idItem", &I::IdItem},
        {"cancelado", &I::Cancelado},
        {"motivoCancelamento", &I::MotivoCancelamento},
        {"idProduto", &I::IdProduto},
        {"valUn", &I::ValUn},
        {"qtde", &I::Qtde},
        {"vSubTotal", &I::VSubTotal},
        {"codigoISS", &I::CodigoISS},
        {"atividade", &I::Atividade},
        {"bcISS", &I::BcISS},
        {"aliquotaISS", &I::AliquotaISS},
        {"vISS", &I::VISS},
        {"cstPIS", &I::CstPIS},
        {"bcPIS", &I::BcPIS},
        {"pPIS", &I::PPIS},
        {"vPIS", &I::VPIS},
        {"cstCOFINS", &I::CstCOFINS},
        {"bcCOFINS", &I::BcCOFINS},
        {"pCOFINS", &I::PCOFINS},
        {"vCOFINS", &I::VCOFINS},
        {"obs", &I::Obs},
        {"vIRRF", &I::VIRRF},
        {"vINSS", &I::VINSS},
        {"vCSLL", &I::VCSLL},
        {"numRps", &I::NumRps},
        {"codVerRps", &I::CodVerRps},
        {"numNfse", &I::NumNfse},
        {"codVerNfse", &I::CodVerNfse},
        {"deducoes", &I::Deducoes},
        {"descCondicional", &I::DescCondicional},
        {"descIncondicional", &I::DescIncondicional},
        {"retencoesFederais", &I::RetencoesFederais},
        {"outrasRetencoes", &I::OutrasRetencoes},
        {"vTotal", &I::VTotal},
    };
    return colunas;
}

void TServicoItemDto::Clear() { LimparColunas(Colunas(), *this); }

std::unique_ptr<TServicoItemDto> TServicoItemDto::Clone() const { return std::make_unique<TServicoItemDto>(*this); }

// Worked out at each call from the two factors, whatever VSubTotal and VTotal hold: 2.50 x 3 gives
// 7.50, with no discount or deduction taken off.
Currency TServicoItemDto::GetTotal() const { return TCalculo::Produto(ValUn, Qtde, 4); }
