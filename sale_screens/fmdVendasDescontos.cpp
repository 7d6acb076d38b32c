// TfmdVendas: freight, the sale-wide discount and surcharge boxes, the entry, and the supervisor
// releases the sale asks for beyond the plan's limits (the sale decides them all).

#include "sale_screens/fmdVendas.h"

#include "data/VendaDto.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditNumericEx.h"

void TfmdVendas::cbTipoFreteChange()
{
    const bool comFrete = Dados().Frete > Currency();
    fVenda->SetTipoFrete(cbTipoFrete->ItemIndex());
    TravarFrete();
    if (comFrete && Dados().Frete.isZero()) MostrarVenda(false);
}

void TfmdVendas::TravarFrete()
{
    const int tipo = Dados().TipoFrete;
    if (tipo == 1)
        edtFrete->SetReadOnlyEx(true);
    else if (tipo == 0)
        edtFrete->SetReadOnlyEx(false);
}

void TfmdVendas::edtFreteExit()
{
    if (!fVenda || fLiberando || edtFrete->ReadOnlyEx() || !edtFrete->Alterado()) return;
    MostrarDesfecho(fVenda->InformarFrete(edtFrete->Value()), mbIconInformation);
    MostrarVenda(false);
}

void TfmdVendas::SairDoDesconto(TCampoDesconto campo, TEditNumericEx *caixa)
{
    if (!fVenda || fLiberando || caixa->ReadOnlyEx() || !caixa->Alterado()) return;
    AplicarDesconto(campo, caixa->Value());
}

// The sale decides, and asks the supervisor itself when it needs to; a refusal with no message (a
// discount against a surcharge, or the reverse) only puts the box back.
void TfmdVendas::AplicarDesconto(TCampoDesconto campo, Currency digitado)
{
    MostrarDesfecho(fVenda->InformarDesconto(campo, digitado), mbIconError);
    MostrarVenda(true);
}

void TfmdVendas::edtEntradaExit()
{
    if (!fVenda || fLiberando || edtEntrada->ReadOnlyEx() || !edtEntrada->Alterado()) return;
    MostrarDesfecho(fVenda->InformarEntrada(edtEntrada->Value()), mbIconInformation);
    MostrarVenda(false);
}

void TfmdVendas::MostrarDesfecho(const TDesfechoVenda &desfecho, TMsgBoxFlags icone)
{
    if (!desfecho.Aviso.isEmpty()) MsgBox(desfecho.Aviso, windowTitle(), mbIconInformation, true);
    if (desfecho.Situacao == TSituacaoDesfecho::Recusado && !desfecho.Mensagem.isEmpty()) MsgBox(desfecho.Mensagem, windowTitle(), icone, true);
}
