/*
 * Maps each member of a service document to its database column in a single table, and clears and
 * copies documents by walking that table. TServicoBlo builds its insert, binds its parameters and
 * reads loaded rows from the same table. The owned lines are no column, so Clear and Clone handle
 * them separately.
 */
#include "sales/Servico.h"

using CS = TColuna<TServico>;
using S = TServico;

const std::vector<CS> &TServico::Colunas()
{
    // Built on the first call and shared by every document afterwards. A member left out of this
    // list would be neither cleared, cloned, inserted nor loaded.
    static const std::vector<CS> colunas = {
        {"idServico", &S::IdServico},
        {"idVenda", &S::IdVenda},
        {"idPessoa", &S::IdPessoa},
        {"bairro", &S::Bairro},
        {"logradouro", &S::Logradouro},
        {"numero", &S::Numero},
        {"codcidade", &S::Codcidade},
        {"modoServ", &S::ModoServ},
        {"dtEmissao", &S::DtEmissao},
        {"dtPrestacao", &S::DtPrestacao},
        {"especie", &S::Especie},
        {"serie", &S::Serie},
        {"chaveNFe", &S::ChaveNFe},
        {"fContinuo", &S::FContinuo},
        {"statusRps", &S::StatusRps},
        {"cancelado", &S::Cancelado},
        {"motivoCancelamento", &S::MotivoCancelamento},
        {"vTotal", &S::VTotal},
        {"codServio", &S::CodServio},
        {"vRecTribCofins", &S::VRecTribCofins},
        {"vRecTribPis", &S::VRecTribPis},
        {"vRecTribCsl", &S::VRecTribCsl},
        {"vRecTribIrpj", &S::VRecTribIrpj},
        {"vCofinsRetFonte", &S::VCofinsRetFonte},
        {"vPisRetFonte", &S::VPisRetFonte},
        {"vCslRetFonte", &S::VCslRetFonte},
        {"vIrpjRetFonte", &S::VIrpjRetFonte},
        {"vInssRetFonte", &S::VInssRetFonte},
        {"vIrrfRetFonte", &S::VIrrfRetFonte},
        {"AMIDF", &S::AMIDF},
        {"obs", &S::Obs},
        {"vSus", &S::VSus},
        {"issRetido", &S::IssRetido},
    };
    return colunas;
}

void TServico::Clear()
{
    LimparColunas(Colunas(), *this);
    Itens.Clear();
}

std::unique_ptr<TServico> TServico::Clone() const
{
    auto copia = std::make_unique<TServico>();
    CopiarColunas(Colunas(), *this, *copia);
    // The lines are cloned too, so the copy can be changed or freed without touching this
    // document's lines.
    copia->Itens = Itens.Clone();
    return copia;
}
