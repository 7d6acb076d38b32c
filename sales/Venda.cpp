/*
 * Builds a sale around its persistence, movement and service objects, brings it back to its
 * starting state and sets its customer and seller. The constructor and NewVenda both go through
 * Clear. Changes of person reach the record through Registro, which raises when there is none,
 * while GetDados returns the pointer as it is, possibly null.
 */
#include "sales/VendaOperacao_p.h"

#include "data/PessoaDto.h"
#include "foundation/Exceptions.h"
#include "movements/MovimentacaoBlo.h"
#include "movements/SATDto.h"
#include "sales/ServicoBlo.h"
#include "sales/Tef.h"
#include "sales/VendaBlo.h"

TVenda::TVenda(TFDConnection *aConector, const TSessao &aSessao, TModoVenda aTipoVenda)
    : fConector(aConector),
      fSessao(aSessao),
      fVendaBlo(std::make_unique<TVendaBlo>(aConector)),
      fMovimentacaoBlo(std::make_unique<TMovimentacaoBlo>(aConector, aSessao)),
      fServicoBlo(std::make_unique<TServicoBlo>(aConector, aSessao)),
      fSAT(std::make_unique<TSATDto>()),
      fTef(&TTefNulo::Instancia()),
      fModoVenda(aTipoVenda)
{
    // During construction this runs TVenda's own Clear, even when a derived class overrides it.
    Clear();
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
TVenda::~TVenda() = default;

void TVenda::Clear()
{
    fVendaBlo->Clear();
    fMovimentacaoBlo->Clear();
    fServicoBlo->Clear();
    fSAT->Clear();
    fVTroco = Currency();
    fIdMov = 0;
    fIdServ = 0;
    fIdEntregador = 0;
    bTaxaServico = false;
    fTipoComissao = TTipoComissao::Normal;
    LimparLiberacoes();
    PagamentoParcial = false;
    fRegistroAlterado = fEntradaDigitada = false;
    // The list is emptied before the generated payments are freed, so that it is not left pointing
    // at destroyed entries.
    if (fLstFormaPgto) fLstFormaPgto->Clear();
    fPagamentosGerados.clear();
    fCancelamentoSemResposta.reset();
}

bool TVenda::NewVenda()
{
    Clear();
    fLstFormaPgto = std::make_unique<TListaFormaPgto>();
    return true;
}

// A null provider becomes TTefNulo, so fTef can be used without a null check.
void TVenda::SetTEF(TTef *tef) { fTef = tef ? tef : &TTefNulo::Instancia(); }

void TVenda::SetEntregador(qint32 id)
{
    // SetTaxaServico(true) has to come first, otherwise the id is ignored.
    if (bTaxaServico) fIdEntregador = id;
}

TVendaDto &TVenda::Registro() const
{
    TVendaDto *dto = fVendaBlo ? fVendaBlo->Registro() : nullptr;
    if (!dto) throw EPropertyError(QStringLiteral("Selecione uma venda."));
    return *dto;
}

const TVendaDto *TVenda::GetDados() const
{
    return fVendaBlo->Registro();
}

void TVenda::Alterado()
{
    if (fModoVenda == TModoVenda::Pedidos) CalcularPlano(true);
    fRegistroAlterado = true;
}

void TVenda::SetCliente(qint32 id)
{
    SetPessoa(id, true);
}

void TVenda::SetVendedor(qint32 id)
{
    SetPessoa(id, false);
}

void TVenda::SetPessoa(qint32 id, bool cliente)
{
    TVendaDto &venda = Registro();
    if (id < 0)
        throw EParamError(cliente ? QStringLiteral("A ID do cliente deve ser maior ou igual a zero.")
                                  : QStringLiteral("A ID do vendedor deve ser maior ou igual a zero."));
    TPessoaDto &pessoa = *(cliente ? venda.Cliente : venda.Vendedor);
    // Read again even when it is the same person; picked again, he is no change of the order.
    const bool outra = pessoa.Idpessoa() != id;
    Inteira([&] { pessoa.SetIdpessoa(id); });
    // Reached only when the change of person did not raise, and decided by the id compared before
    // it, since afterwards the two would be equal.
    if (outra) fRegistroAlterado = true;
}

bool TVenda::GetVFPe() const
{
    if (!fLstFormaPgto) return false;
    // One payment needs both a nonzero value and an id; a negative value counts too.
    for (const TFormaPgtoDto *pgto : *fLstFormaPgto)
        if (!pgto->Valor.isZero() && !pgto->IdPagamento.isEmpty()) return true;
    return false;
}
