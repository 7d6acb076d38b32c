#pragma once

#include "foundation/Aviso.h"
#include "platform/values/Currency.h"
#include "platform/values/Exception.h"

#include <QString>
#include <functional>
#include <optional>

class TControleCaixa;
class TFDConnection;
class TFDTransactionGuard;
class TSenha;
class TUserAccess;
class TVenda;
class TVendaDto;

// The control of the order form that a refused save points the operator to.
enum class TCampoVenda { Total, Vendedor, Itens, Cliente, Plano };

struct TRecusaVenda {
    TCampoVenda Campo;
    QString Mensagem;
};

// What an order needs before it is stored, in the order the form checks it: a total other than
// 0, a seller, a line, a customer and a plan. The first that is missing; nullopt when none is.
std::optional<TRecusaVenda> VerificarVenda(const TVendaDto &venda);

// The save was refused because the order's stored rows changed on another computer since this
// station read or wrote them; the message is MensagemVendaAlterada.
class EVendaAlterada : public Exception {
public:
    using Exception::Exception;
};

// How the save of a button of the order form ended.
enum class TDesfechoSalvar {
    Salvo,     // stored and committed
    Recusado,  // a check refused it or the operator stepped back: nothing stored, nothing changed
    Alterada,  // another computer changed the order: rolled back and shown; the form closes unsaved
    SemEstoque,  // the stock refused the finalisation: rolled back and shown; the form stays open
    Falhou     // rolled back, logged and shown; the form runs its "Cancelar"
};

// The saving side of the order form without its widgets: the checks, the type of a new order
// (quote or pre-sale), the pre-sale's cash-register and customer-credit checks and delivery
// rows, the finalisation of an order by a form opened to finalise, and the unit of work that
// stores it all or nothing. Made for one press of a button; it shows no box itself: its notices
// and questions go to what the screen sets, with the form's caption.
class TSalvarVenda {
public:
    // The sale object, its connection, the connection of the customer release, one that holds
    // no unit of work (the data module's auxiliary one), and the cash-register object that checks
    // the sale's register before a pre-sale or a finalisation; not owned, they outlive this object.
    // The register, the operator and the delivery setting are the sale's session's.
    TSalvarVenda(TVenda &venda, TFDConnection &conexao, TFDConnection &liberacao, TControleCaixa &caixa);

    QString Caption;   // the form's caption, title of its boxes
    bool PV = true;    // the order mode, as the form was opened
    // The user component whose audit log records a locked customer release (not owned).
    TUserAccess *Usuarios = nullptr;
    // Moves the focus to the control of a refused check.
    std::function<void(TCampoVenda)> Focar;
    // The payment dialog of a finalisation whose plan writes the entry off at once: shown modally
    // for the amount due; true when the operator paid. Unset: the finalisation stops there.
    std::function<bool(Currency Devido)> Pagamento;
    // The notices of the save: a refused check, the customer release's refusal, a failed
    // delivery or finalisation, the other computer's change, the stock, and a failed save (the
    // error log's warning, under the application title). Unset: none shows.
    std::function<void(const TAviso &aviso)> Avisar;
    // "Deseja concluir a venda?" with Yes, No and Cancel, Yes the default. Unset: Cancel.
    TPerguntaOpcoes PerguntarConclusao;
    // "Informe o Tipo de Venda?" with "Orçamento", "Voltar" and "Pré-Venda" on the Yes, No and
    // OK buttons. Unset: "Voltar".
    TEscolherBotao EscolherTipo;
    // The password box of the customer release. Unset: nothing is typed, nothing released.
    TDigitar DigitarLiberacao;

    // True when the order was stored and committed; False when a check refused it (VerificarVenda,
    // then the sale's FigurasInvalidas) or the operator stepped back (nothing written, the order in
    // memory as it was).
    //
    // A new order (NewVenda, whatever id an earlier failure left) is asked "Informe o Tipo de
    // Venda?": "Orçamento" stores a quote, "Voltar" (Esc) stores nothing, "Pré-Venda" first asks
    // the workstation's cash register and the customer's credit and then stores a pre-sale with
    // its delivery rows; a box closed from its title bar keeps the type. A stored order keeps
    // its type and is not asked. Everything is written in one unit of work: Gravar (which locks
    // the order's rows and refuses a version another computer wrote), then the delivery rows
    // inside a savepoint (their failure rolls back to it and is shown after the commit; the
    // pre-sale still stands), then the commit; the lines deleted are forgotten only after it.
    //
    // Failures roll the unit back, put the order in memory back to before the attempt (a new
    // order is new again, with its type) so that a retry asks and inserts anew, and raise:
    // EVendaAlterada for the other computer's change, any other as "TfmdVendas.Salvo: " and its
    // message. A lost connection anywhere, also inside the delivery rows, fails the whole save.
    //
    // Outside order mode (PV false) an open or reserved order may be finalised instead: unless
    // vendas/BloquearFinalizacaoPedidos, "Deseja concluir a venda?" asks; No stores it open as
    // above, Cancel stores nothing. Yes finalises it in one unit of work: the cash register and
    // the customer's credit, the stock of every line (EStockError with the check's message), the
    // payment of the entry when the plan writes it off at once, the sale's finalisation with its
    // documents, the delivery rows when this station's GerarEntrega is set, the commit. A
    // finalisation that fails shows its message and answers False; it and every exception after
    // it roll everything back and put the order in memory back to before the attempt, for a
    // retry.
    bool Salvo();
    // Whether the customer may buy on credit: at once for a plan that writes the entry off with
    // no instalments; otherwise a customer with overdue accounts (InfoGeral/
    // BloquearClienteDebito) or an order above his available credit needs the supervisor's
    // customer release, whose refusal is a notice with the error icon; one release covers both
    // checks (the second is not asked). Once it has released anything the
    // release password is renewed before the check answers, whatever becomes of the save, and
    // committed on the release's own connection, so that no refused or rolled-back order leaves
    // it valid for another. Database errors pass to the caller.
    bool VerificarCreditoCliente();
    // Salvo for a button: a failure is rolled back again and reported (the other computer's
    // change and the stock check as notices with the information icon; anything else written to the error log
    // with "\r" and "Operação cancelada por motivos de segurança" and shown).
    TDesfechoSalvar Salvar();

private:
    // The notice under the form's caption, when the screen set where it shows.
    void Mostrar(const QString &texto, TMsgBoxFlags flags) const;
    // Stores the order as an open one; the body of Salvo after its checks.
    bool GravarPedido();
    // Finalises the order; the body of Salvo after the operator's Yes.
    bool FinalizarPedido();
    // The delivery rows of the order, in the unit of work.
    void GravarEntrega();
    // The pre-sale's delivery rows inside a savepoint; the message to show after the commit
    // when they failed, empty when they were written.
    QString GerarEntrega();
    // Commits through the unit's guard; a commit whose answer was lost counts when the order's
    // rows are there.
    void Confirmar(TFDTransactionGuard &unidade);
    // The customer release password spent: a fresh one, committed on the release's connection.
    void RenovarSenhaCliente(TSenha &senha);

    TVenda &fVenda;
    TFDConnection &fConexao;
    TFDConnection &fLiberacao;
    TControleCaixa &fCaixa;
};
