// TfmdVendas: "Salvar", "Imprimir", "C.Entrega" and "MC", which store the order first (or, in a form
// opened to finalise, finalise it), and the customer's preset discount. A read-only order (finished,
// cancelled or a stored pre-sale) prints as it is stored: nothing of it is saved.

#include "sale_screens/fmdVendas.h"

#include "data/VendaDto.h"
#include "finance/ControleCaixa.h"
#include "foundation/Aviso.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sale_screens/frmPagamento.h"
#include "users/UAControls.h"

#include <QPushButton>

void TfmdVendas::AplicarDescontoCliente()
{
    AplicarDesconto(TCampoDesconto::PDesconto, fPercentDesconto);
    MostrarVenda(false);
}

void TfmdVendas::FocarCampo(TCampoVenda campo)
{
    switch (campo) {
    case TCampoVenda::Total: break;  // no box of its own to go to
    case TCampoVenda::Vendedor: btnVendedor->setFocus(); break;
    case TCampoVenda::Itens: BtnAdd->setFocus(); break;
    case TCampoVenda::Cliente: btnCliente->setFocus(); break;
    case TCampoVenda::Plano: btnPlanoVenda->setFocus(); break;
    }
}

bool TfmdVendas::SalvarPedido()
{
    TSalvarVenda salvar(*fVenda, Conexao(), DM1->FDConnectionAux(), TControleCaixa::GetInstance(&Conexao()));
    salvar.Caption = windowTitle();
    salvar.Usuarios = UAControls1->UserAccess();
    salvar.PV = bPV;
    salvar.Focar = [this](TCampoVenda campo) { FocarCampo(campo); };
    salvar.Avisar = MostrarAviso;
    salvar.PerguntarConclusao = PerguntarOpcoes;
    salvar.EscolherTipo = EscolherBotao;
    salvar.DigitarLiberacao = DigitarSenha;
    salvar.Pagamento = [this](Currency devido) {
        TfrmPagamento pagamento(this);
        return pagamento.Pagar(devido);
    };
    const TDesfechoSalvar desfecho = salvar.Salvar();
    switch (desfecho) {
    case TDesfechoSalvar::Salvo:
        // A pre-sale just stored is read-only from now on, as when it is opened again.
        MostrarTitulo();
        AplicarSomenteLeitura();
        MostrarVenda(false);
        return true;
    case TDesfechoSalvar::Recusado:
    case TDesfechoSalvar::SemEstoque:
        return false;
    case TDesfechoSalvar::Alterada:
        Fechar();
        return false;
    case TDesfechoSalvar::Falhou:
        BtnCancelClick();
        return false;
    }
    return false;
}

void TfmdVendas::BtnOkClick()
{
    if (!fVenda) return;
    if (fPercentDesconto > Currency() &&
        MsgBox(QStringLiteral("Cliente tem um desconto pré-cadastrado, deseja aplicar na venda?"), windowTitle(), mbYesNo | mbIconQuestion, false) == mrYes)
        AplicarDescontoCliente();
    // The box being edited runs its exit handler before the order is looked at.
    if (Ativo(BtnOk)) BtnOk->setFocus();
    if (!VerificarAlteracaoVenda()) {
        Fechar();
        return;
    }
    if (!SalvarPedido()) return;
    ImprimirVenda(*fVenda, this);
    if (Dados().Status == svFinalizada && fConfigVendas.GerarCarnePromissoria) {
        ImprimirCarneBloqueto(*fVenda, Conexao(), this);
        ImprimirNotaPromissoria(*fVenda, Conexao(), this);
    }
    Fechar();
}

void TfmdVendas::BtnPrintClick()
{
    if (!fVenda || !Ativo(BtnPrint)) return;
    if (!SomenteLeitura() && !SalvarPedido()) return;
    ImprimirVenda(*fVenda, this);
    Fechar();
}

void TfmdVendas::btnCEntregaClick()
{
    if (!fVenda || !Ativo(btnCEntrega)) return;
    if (!SomenteLeitura() && !SalvarPedido()) return;
    ImprimirComprovanteEntrega(*fVenda, this);
}

void TfmdVendas::btnDetalClick()
{
    if (!fVenda || !Ativo(btnDetal)) return;
    if (!SomenteLeitura() && !SalvarPedido()) return;
    DetalharVenda(Dados().IdVenda, this);
}
