#pragma once

#include "foundation/ConfigVendas.h"
#include "platform/db/MemTable.h"
#include "platform/values/Currency.h"
#include "sales/CampoDesconto.h"
#include "sales/FiltroVendas.h"
#include "sales/SalvarVenda.h"
#include "sales/Venda.h"
#include "shell/forms/TelaMDI.h"

#include <optional>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TComboBoxEx2;
class TDBGridEx;
class TEstoque;
class TEditCaracteres;
class TEditEx;
class TEditNumericEx;
class TFDConnection;
class TItemVendaDto;
class TSpinEditEx;
struct TConfigInfoGeral;
struct TGradeEscolhida;

// "Ficha de Vendas": the order form. An MDI child, maximised, with key preview, on which an
// operator builds one order on the sale object the sales list lends it: header, seller, customer
// and plan, the lines (through the item form, or typed as "quantity*code"), freight, sale-wide
// discounts and surcharges and the entry within the plan's limits (a supervisor releases more),
// the RT beneficiary, and single-key shortcuts. Everything the order holds lives in the sale
// object; the form shows it. Its rights component (group "Vendas") protects "Salvar" (BtnOk),
// "Novo" (btnNovoCliente), the freight type (cbTipoFrete), the item "Cancelar"
// (btnCancelarItem) and "Apagar" (BtnDelete).
//
// The sales list opens it on its own sale object through the opener that RegistrarTelasVendas
// registers (TelasVendas.h): the MDI form manager creates it and Execute runs at once.
//
// Every change of the lines first checks that no other computer changed the stored order since
// the sale object read or wrote it (VerificarAlteracaoVenda).
//
// A view: its controls, flags and state are its own. Other code opens it (Execute), asks whether
// the order is read-only and closes it; the tests drive it by keys and clicks on its controls,
// found by their object names (sale_screens/tests/PaginaPedido.h).
class TfmdVendas : public TTelaMDI {
    Q_OBJECT
public:
    TfmdVendas();
    ~TfmdVendas() override;

    // Binds the form to the sale object (not owned; it must outlive the form) and prepares it:
    // PV the order mode (the sales list always passes True); NovaVenda a new order (today's date,
    // status open); TrocarVendedor whether the seller may be chosen (a new order, or the setting
    // vendas/LiberarTodosVendedores for a stored one). The operator's default seller is taken when
    // the order has none, and the counter customer of vendas/clienteVendaBalcaoPadrao when it has no
    // customer. A stored pre-sale, or a cancelled or finished order, is read-only: only "Imprimir"
    // and "Cancelar" remain. Geral is the settings group InfoGeral as the opener read it for this
    // opening (the discount and commission types), read once for the list and the form.
    void Execute(TVenda *Venda, bool PV, bool NovaVenda, bool TrocarVendedor, const TConfigInfoGeral &Geral);

    // Whether the order is read-only (a stored pre-sale, or cancelled or finished).
    bool SomenteLeitura() const { return fSomenteLeitura; }
    // Closes the form without the question of a changed order: for paths that have asked, saved
    // or failed to open it already.
    void Fechar();

protected:
    // Closed from outside (its frame, the operator logging off): an order with changes asks
    // "Deseja Cancelar a Operação" as "Cancelar" does; "Não" keeps it open.
    bool CloseQuery() override;
    void FormCreate() override;
    void FormActivate() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TVenda *fVenda = nullptr;
    bool bPV = false;
    TTipoDesconto FTipoDesconto = TTipoDesconto::VendaGeral;  // InfoGeral/TipoDesconto
    int idItemSelecionado = 0;  // the line to select after the grid is refilled
    bool bAddItem = false;      // the item form was opened to add ...
    bool bEdtItem = false;      // ... or to edit: the next activation works the order out again
    bool fLiberando = false;    // the supervisor is being asked; the boxes it takes the focus from do nothing
    Currency fPercentDesconto;     // the chosen customer's preset discount percentage

    // Header.
    QGroupBox *gbTitulo;  // "Orçamento" or "Pré-Venda" for a stored order
    QLabel *lblTitulo;
    TEditEx *edtIdVenda;
    TEditEx *edtDtVenda;
    TEditEx *edtStatus;
    TEditEx *edtVendedor;
    QPushButton *btnVendedor;
    TEditEx *edtCliente;
    QPushButton *btnCliente;
    QPushButton *btnNovoCliente;
    TEditEx *edtPlanoVenda;
    QPushButton *btnPlanoVenda;
    TSpinEditEx *spPrazo;
    TEditNumericEx *edtLimite;
    TEditNumericEx *edtDisponivel;
    TEditNumericEx *edtAtraso;
    QLabel *lblPlaca = nullptr;
    TEditEx *edtPlaca;
    QLabel *lblChassi = nullptr;
    TEditEx *edtChassi;
    // Totals.
    TEditNumericEx *edtPesoBruto;
    TEditNumericEx *edtPesoLiquido;
    TEditNumericEx *edtSubTotal;
    TComboBoxEx2 *cbTipoFrete;
    TEditNumericEx *edtFrete;
    TEditNumericEx *edtpDesconto;
    TEditNumericEx *edtvDesconto;
    TEditNumericEx *edtpAcrescimo;
    TEditNumericEx *edtvAcrescimo;
    TEditNumericEx *edtEntrada;
    // The instalments as the documents show them: the first group's count and value, and the
    // last one's under them when it takes a remainder ("+ 1 X 23,80").
    TEditNumericEx *edtQtdeParcela;
    TEditNumericEx *edtvParcela;
    QLabel *lblParcelaFinal;
    TEditNumericEx *edtTotal;
    QPlainTextEdit *mmObs;
    // Lines.
    QPushButton *BtnAdd;
    QPushButton *BtnEdit;
    QPushButton *BtnDelete;
    QPushButton *btnCancelarItem;
    TEditCaracteres *edtLancamento;
    TDBGridEx *DBGridEx;
    TFDMemTable cdsItens;
    // Bottom.
    QPushButton *BtnPrint;
    QPushButton *btnCEntrega;
    QPushButton *btnDetal;
    QPushButton *btnBuscar;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

    // The handlers, as the buttons and keys run them. A button's handler acts only while its
    // button is enabled (and, for those that can be hidden, visible).
    void BtnAddClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void btnCancelarItemClick();
    void BtnCancelClick();
    void btnClienteClick();
    void btnNovoClienteClick();
    void btnVendedorClick();
    void btnPlanoVendaClick();
    void TrocarTabelaPreco();
    void AbrirRT();
    // "Salvar", "Imprimir", "C.Entrega" and "MC" store the order first (fmdVendasSalvar.cpp, over
    // TSalvarVenda): "Salvar" then prints it and closes the form, "Imprimir" the same, "C.Entrega"
    // and "MC" print the delivery receipt or the profit report and keep the form open. A finished
    // or cancelled order is printed without a save. A save that fails is rolled back, logged and
    // shown, then "Cancelar" runs; an order another computer changed closes the form unsaved.
    void BtnOkClick();
    void BtnPrintClick();
    void btnCEntregaClick();
    void btnDetalClick();
    // The customer's preset discount, as if typed into "Desconto %" (without the tests of a
    // changed or read-only box).
    void AplicarDescontoCliente();

    // The order, to read: every change goes through the sale's operations.
    const TVendaDto &Dados() const;
    TFDConnection &Conexao() const;
    void MontarTela();
    // The parts of the form, each made with its controls.
    QWidget *CriarTitulo();
    QWidget *CriarCabecalho();
    QVBoxLayout *CriarLinhas();
    QWidget *CriarTotais();
    QHBoxLayout *CriarRodape();
    void LigarEventos();
    // The lines' data set, shown by the grid (a cancelled line struck out).
    void CriarItens();
    void MostrarVenda(bool RecarregarItens);
    void PreencherGradeItens();
    void LiberarDescontos(bool Value);
    // The entry box editable and a tab stop, or read-only and out of the tab order.
    void LiberarEntrada(bool Value);
    void SelecionarPlanoVenda(qint32 IdPlano);
    void CarregarSituacaoCliente();
    void AplicarPlanoDoCliente();
    // The customer chosen or just registered becomes the order's, with his plan and his preset
    // discount.
    void TomarCliente(qint32 IdCliente, Currency PDesconto);
    // Whether the seller picked may take the order.
    bool VendedorIdentificado(qint32 IdVendedor);
    // The sale-wide boxes (fmdVendasDescontos.cpp).
    void SairDoDesconto(TCampoDesconto campo, TEditNumericEx *caixa);
    void AplicarDesconto(TCampoDesconto campo, Currency digitado);
    // The outcome of a sale operation: its notice, and a refusal's message under that icon.
    void MostrarDesfecho(const TDesfechoVenda &desfecho, TMsgBoxFlags icone);
    void edtEntradaExit();
    void cbTipoFreteChange();
    // The freight box is typed into for FOB only.
    void TravarFrete();
    void edtFreteExit();
    // Lines (fmdVendasItens.cpp).
    void edtLancamentoEnter();
    void LancarItemRapido(const QString &texto);
    std::optional<TGradeEscolhida> SelecionarGrade(qint64 IdProduto);
    bool VerificarAlteracaoVenda();
    // Saving (fmdVendasSalvar.cpp). The save of a button with its failure handling; whether the
    // order was stored.
    bool SalvarPedido();
    void FocarCampo(TCampoVenda campo);
    // The line of the grid's current row; nullptr when there is none.
    TItemVendaDto *ItemSelecionado() const;
    bool PlanoExigido();
    void LimparTela();
    // Closes the item form first (which asks for a line it holds); then, unless the order and its
    // boxes are unchanged, asks whether its changes go; when they do, the sale object is
    // cleared. Whether the form may close.
    bool Descartar();
    // What the operator typed in a box and the sale has not taken yet, because the box still has
    // the focus: the observation, plate or chassis differing from the order's, a figure changed.
    bool EdicaoPendente() const;
    // The title of a stored order: "Orçamento" or "Pré-Venda" by its type.
    void MostrarTitulo();
    // A finished, cancelled or pre-sale order (as opened, or just saved so) is read-only: every
    // control that would change it locked, the focus on "Cancelar".
    void AplicarSomenteLeitura();
    void Travar(QWidget *controle);

    bool fSomenteLeitura = false;
    QList<QWidget *> fTravados;  // what a read-only order keeps disabled, whatever the rights say
    TConfigVendas fConfigVendas;  // read when the form opens an order
    TIdentificacaoVendedor fIdentificacao;  // the sellers' refusals in a row, while the form is open
    bool fFechando = false;
    std::unique_ptr<TEstoque> fEstoque;  // the order's stock service, made at its first lookup
};
