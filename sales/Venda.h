#pragma once

#include "data/FormaPgtoDto.h"
#include "data/ReturnRecords.h"
#include "foundation/Aviso.h"
#include "platform/values/Currency.h"
#include "sales/CampoDesconto.h"
#include "sales/DesfechoVenda.h"
#include "sales/PerguntasVenda.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TFDConnection;
struct TSessao;
class TItemVendaDto;
class TMovimentacaoBlo;
class TSATDto;
class TServicoBlo;
class TTef;
class TPlanoVendasDto;
class TVendaBlo;
class TVendaDto;
namespace sales {
class TListaComissaoDto;
}
enum class TTipoOrigem;

// Counter sale, order, mobile order. Only an order recomputes its plan on every change.
enum class TModoVenda { VendaBalcao, Pedidos, Mobile };
// The document a finalisation issues.
enum class TTipoEmissaoDocumento { dNaoFiscal, NFe, NFCe, CFe, CF };
// How commission is computed.
enum class TTipoComissao { Normal, Mesa, Item, Compartilhada, ParcelaUnica };
// Whether the order form applies discounts to the whole sale or per line.
enum class TTipoDesconto { VendaGeral, ItemVenda };

// How InfoGeral/TipoDesconto names the discount mode: 1 per line, anything else the whole order.
inline TTipoDesconto TipoDescontoConfigurado(qint32 tipoDesconto)
{
    return tipoDesconto == 1 ? TTipoDesconto::ItemVenda : TTipoDesconto::VendaGeral;
}

// The refusal of an order without an active line, by the order form's checks and by the save.
inline QString MensagemPedidoSemItem() { return QStringLiteral("Adicione pelo menos um item."); }

// A line's new price from a price table.
struct TPrecoItem {
    qint32 IdItem = 0;
    Currency ValUn;
    qint32 IdTabelaPreco = 0;
    Currency PComissaoTabelaPreco;
    QString Promocional = QStringLiteral("N");  // "S" when the price is the product's promotion
};

// One sale held in memory, and every operation that changes it. Its sale record belongs to its
// persistence object. The class is split over several source files, one for each thing it adds:
// Venda.cpp (creation, reset, customer, seller, getters), VendaItens.cpp (lines),
// VendaRateio.cpp (sale-wide amounts spread over the lines), VendaPlano.cpp (plan, entry and
// instalments), VendaGravar.cpp (saving and loading), VendaComissao.cpp (commission),
// VendaContasReceber.cpp (the receivables of a finalised sale), VendaContasPagar.cpp (its payables),
// VendaPagamento.cpp (the payment list), VendaEstoque.cpp (the stock check), VendaFinalizar.cpp
// (finalisation), VendaCancelar.cpp (cancellation), VendaImprimir.cpp and VendaImprimirTef.cpp
// (the receipt printer's documents).
//
// Failures are exceptions: EPropertyError "Selecione uma venda." without a sale record, and
// EParamError with the operation's message for a wrong argument. Every operation applies whole or
// leaves the sale as it was: whatever raises on the way (a refusal, a figure out of the money's
// range, a database error) puts back every figure, line, release and flag it had before the call.
//
// Screens and reports read the order only through GetDados, as const, and change it only through
// these operations; the sale's own business objects (TEdicaoItem, the line being edited, and
// TSalvarVenda, the save of the order form) are its friends, and so is TVendaArranjo, through
// which the tests and benchmarks set a record up as another program may have stored it.
class TVenda {
    friend class TEdicaoItem;
    friend class TSalvarVenda;
    friend struct TVendaArranjo;

public:
    // The session (kept by reference: it outlives the sale) gives the operator who adds, cancels
    // and finalises, the cash register its postings go to, the company and the settings a
    // finalisation follows.
    TVenda(TFDConnection *aConector, const TSessao &aSessao, TModoVenda aTipoVenda);
    virtual ~TVenda();
    TVenda(const TVenda &) = delete;
    const TSessao &Sessao() const { return fSessao; }
    TVenda &operator=(const TVenda &) = delete;

    // The questions the operations put to the operator in their course, answered by the screens
    // that drive the sale (each sets the ones it answers).
    TPerguntasVenda Perguntas;

    // A new sale in this object: the record cleared, totals of change and ids back to 0, no
    // service-fee mode, commission Normal, the flags off, the payment list emptied, the movement,
    // service document and CF-e coupon cleared. The mode stays.
    virtual void Clear();
    // Clear, then a new empty payment list; always true.
    bool NewVenda();

    void SetModoVenda(TModoVenda aModoVenda) { fModoVenda = aModoVenda; }
    void SetTaxaServico(bool TaxaServico) { bTaxaServico = TaxaServico; }
    void SetTipoComissao(TTipoComissao TipoComissao) { fTipoComissao = TipoComissao; }
    // Whether discounts are given on the whole order (VendaGeral, the default) or per line
    // (ItemVenda, each line's own from the item form, released per line). Either way a change of
    // the base spreads the sale-wide percentage again, and per line each line's own percentage is
    // applied again over its new subtotal; the limits are checked again. Clear keeps it.
    void SetTipoDesconto(TTipoDesconto tipo) { fTipoDesconto = tipo; }
    TTipoDesconto TipoDesconto() const { return fTipoDesconto; }
    // Kept only in service-fee mode.
    void SetEntregador(qint32 id);

    // Lines. Each change that moves the base (the active lines' subtotals) is one change of the
    // base (MudarBase): the sale-wide percentage is spread again, per line each line's own
    // percentage is applied again where its subtotal moved, the limits are checked again (a
    // release asked through Perguntas.Liberar; refused, the figure goes back to the plan's
    // maximum), the plan is recomputed and the sale marked changed. A change that leaves every
    // subtotal as it was leaves the discounts and surcharges as they were. A missing line is "O
    // items está em branco."; a line whose total leaves the money's range is refused before
    // anything changes.
    // Appends the line, numbered one above the highest number in the sale (cancelled lines
    // count) and in DeleteItems, with the time of inclusion; the result holds its index.
    virtual TReturnInteger AddItem(std::unique_ptr<TItemVendaDto> item);
    // The lines appended in order as one change of the base (a kit's components, a quick entry).
    void AddItens(std::vector<std::unique_ptr<TItemVendaDto>> itens);
    // Puts the line in place of the one with its IdItem, which is freed; the next save updates
    // that line's stored row in place (its key and the columns the station does not write stay).
    // No line with that IdItem: "O items está em branco." and nothing changes.
    void EditarItem(std::unique_ptr<TItemVendaDto> item);
    // Removes and frees that line; a stored line of a stored sale goes to DeleteItems for the
    // next save to delete. The index it had, -1 when it is not in the sale (nothing changes).
    int DeletarItem(const TItemVendaDto *item);
    // Cancels the sale's line with the IdItem of item, with the operator, the time and, when
    // the settings ask for it, a reason of 15 to 100 characters. aResult is cleared first and
    // is good only once the line is cancelled; a reason box given up leaves the sale as it was
    // and "Informe o motivo do Cancelamento" in aResult; a line not in the sale is "O items está
    // em branco.".
    void CancelItem(const TItemVendaDto *item, TReturnBoolean &aResult);
    // The new prices of the lines named (a line not in the sale is skipped), as one change of
    // the base.
    TDesfechoVenda TrocarPrecos(const std::vector<TPrecoItem> &precos);
    // Empties DeleteItems once a save has been committed.
    void LimparItensDeletados();

    // The customer or seller of that id (0 clears the record). A negative id is refused.
    void SetCliente(qint32 id);
    // The order's customer changed by the operator: SetCliente, and for another customer the
    // lines' commission 3 (the per-unit add-on) cleared, with the notice "A comissão 3 foi
    // zerada." when there was some, as one change of the base.
    TDesfechoVenda TrocarCliente(qint32 id);
    void SetVendedor(qint32 id);

    // The order's other figures as the operator gives them; each marks the sale changed when it
    // changes something.
    void InformarObservacao(const QString &obs);
    // The shop's standing observation (vendas/ObsAdicional) added on a line of its own unless the
    // observation holds it already (an empty one becomes it); it is the shop's, not a change the
    // operator made, so the sale is not marked changed.
    void CompletarObservacao(const QString &adicional);
    void InformarPlaca(const QString &placa);
    void InformarChassi(const QString &chassi);
    void InformarPrazo(qint32 prazo);
    // The mobile the operator gave for a customer who had none, for what is sent of this order;
    // the customer's register is not changed, nor is the order marked changed.
    void InformarCelularCliente(const QString &celular);
    // The RT beneficiary and his percentage of the RT base (the active lines without the per-unit
    // add-on, interest or freight); his value is worked out here (ValorRT), 0 with no percentage.
    // A percentage below 0 or above 100 is refused.
    TDesfechoVenda EscolherRT(qint32 idPessoa, const QString &nome, Currency percentual);
    // The date and time of an order opened new (status open, no prazo), or of a stored one
    // without a date; the sale is not marked changed.
    void DatarPedido(TDateTime agora, bool nova);

    // Sale-wide amounts, in whole cents (a value rounded once, a percentage of the lines'
    // subtotal rounded once), spread over the active lines in proportion to their subtotals
    // (with the per-unit commission add-on) by largest remainder: each line takes its exact part
    // cut to the cent, and the cents still missing go to the lines with the largest cut-off
    // parts, the earlier first. The shares add up to the amount and each is within a cent of its
    // exact part, so the line totals add up to the sale's. An active line that takes no part
    // loses its share of that kind; cancelled lines keep theirs. With Zerar every line taking
    // part loses its typed discounts and surcharges and its service-fee share; without Zerar a
    // value of 0 changes nothing. A value above 0 with no line worth anything to take it is
    // refused, naming why, before any line changes.
    // Over the lines not sold at a promotional price; the discount not above their subtotal.
    void SetValDesconto(Currency valor, bool Zerar);
    void SetValAcrescimo(Currency valor, bool Zerar);
    // A percentage of every active line; the discount not above 99.99.
    void SetPerDesconto(Currency valor, bool Zerar);
    void SetPerAcrescimo(Currency valor, bool Zerar);
    // The service fee: stored in whole cents as the sale's Comissao and spread; outside
    // service-fee mode the call does nothing at all.
    void SetComissaoTaxa(Currency valor);

    // Sale plan (the plan's values are copied into the sale's own plan record): entry,
    // instalments and interest from it, the supervisor releases cleared, the plan recomputed.
    // A missing plan is EParamError "Informe o plano de vendas".
    void SetPlanoVenda(const TPlanoVendasDto *plano);
    // The plan the operator picks: SetPlanoVenda, then the sale-wide discount and surcharge
    // percentages set to 0 (every line's own with them), as one operation.
    void EscolherPlano(const TPlanoVendasDto *plano);
    // The entry typed by the operator, to two places and not above the plan base; an order
    // recomputes without touching it. Below zero is EParamError "O valor da Entrada deve ser maior
    // ou igual a zero." and nothing changes.
    void SetEntrada(Currency valor);
    // The entry back to the plan's minimum (a typed one forgotten, "S" whenever the plan asks for
    // an entry), and the plan recomputed.
    void SetEntradaDoPlano();
    // Entry, interest, instalment and RT value from the attached plan; nothing without a plan of
    // id 1 or more. The entry is recomputed when asked (always for a plan without instalments):
    // it becomes the plan's minimum unless it is a released lower entry still within the plan
    // base, or an entry typed (or loaded) that still meets the minimum on a plan with
    // instalments; no entry on a plan that asks for one comes back to the minimum unless released
    // down to none. Whatever it is, it never exceeds the plan base.
    void CalcularPlanoVenda(bool RecalcularEntrada);
    // Whether that entry falls short of the plan's minimum percentage of the plan base by more
    // than 0,01 point (the check the order form asks a supervisor release for).
    bool EntradaAbaixoDaMinima(Currency entrada) const;
    // The RT beneficiary's value: that percentage of the RT base (the active lines without the
    // per-unit add-on, interest or freight), to two places.
    static Currency ValorRT(Currency base, Currency percentual);
    // The instalments of the plan: QtdeParcelas - 1 of VParcela and a last one that takes the
    // rest of the amount financed (total with interest - VEntrada), so that they add up to it.
    // Empty without instalments.
    std::vector<Currency> GetValoresParcelas() const;

    // Saving and loading, in the caller's unit of work on the connection (the caller commits or
    // rolls back; see TVendaBlo).
    // The commission computed (CalcularComissao), then TVendaBlo::Gravar. On success the result
    // is good and the sale is no longer changed. On failure the result of the save comes back
    // as it is, and the sale in memory is as it was before the call (the commission too).
    virtual TReturnBoolean Gravar();
    // Clear, then the stored sale of that id with its partial payments; true when one was
    // loaded. The plan's figures stay as stored (an entry that differs from the plan's minimum
    // counts as typed); only an order holding partial payments, whose figures were worked out
    // before them, has its plan recomputed. False: no sale of that id, which the screen tells the
    // operator with AvisoVendaNaoEncontrada.
    virtual bool SelectVenda(qint64 id, bool Arredondar);
    static TAviso AvisoVendaNaoEncontrada();
    // After a Commit that failed following a good Gravar, and the caller's Rollback: whether
    // that save is stored all the same (see TVendaBlo::ConferirGravacao). When it is not, the
    // sale in memory is back to before that save, and a new Gravar stores it.
    bool ConferirGravacao();
    // After the caller rolled back the unit of work of a good Gravar before its Commit (see
    // TVendaBlo::DesfazerGravacao): the sale in memory as it was before that save, and changed.
    void DesfazerGravacao();

    // Finalisation, in the caller's unit of work: nothing here commits or rolls back. Every
    // failure (a failed result or an exception) leaves this object as it was before the call (the
    // sale record with its key and stored version, the change, the payments, the movement,
    // service document and coupon); the caller's guard then rolls the unit back.
    // The whole finalisation: the payments settled (a counter sale's figures, an order's list
    // from its plan), the commission, the sale saved as finalised with its observation text, the
    // CF-e coupon for CFe (its payments each payment whole, an instalment payment its whole
    // series), then Finalizar. A partial payment posts only the receivables of the sale and saves
    // nothing. A stored sale whose stored status is finalised or cancelled is refused ("A venda
    // N já está finalizada.", "A venda N está cancelada."), and so is a payment that would post
    // nothing (PagamentoSemLancamento), before anything is written.
    virtual TReturnBoolean PreFinalizar(TTipoEmissaoDocumento TipoEmissao);
    // PreFinalizar and, once it succeeded, the caller's last steps of the same unit of work
    // (Concluir: further rows, the commit). When Concluir throws, the object goes back to before
    // the call as after a failed PreFinalizar, and the exception passes on: the caller, who rolls
    // back, can try again with the order as it was.
    TReturnBoolean PreFinalizarEConcluir(TTipoEmissaoDocumento TipoEmissao, const std::function<void()> &Concluir);
    // The documents of the saved sale: the goods movement, the service document, the
    // pre-payments re-pointed, receivables, payables, commission rows and loyalty points. A
    // document written by an earlier finalisation of this object has its accounts cancelled
    // first. "Nenhuma movimentação ou serviço criado." when the sale has no active line.
    virtual TReturnBoolean Finalizar(TTipoEmissaoDocumento TipoEmissao);
    // Whether the stock holds every active line (added up per product and stock location), own
    // products and kits also their components; with InfoGeral/BloquearEstoqueNegativo off
    // nothing is read. A failed result names the line.
    TReturnBoolean VerificarEstoque();
    // The operator's payments (counter mode): the change worked out and taken off the first
    // payment worth at least as much, the list kept (its entries stay the caller's). Refusals
    // throw, changing nothing: EParamError "Forma de pagamento em branco", "A soma das formas de
    // pagamento é MENOR que o valor total da venda." (more than 0.01 short, unless partial),
    // EPropertyError when the change exceeds the entry and credit payments.
    void SetPagamento(const TListaFormaPgto *lst);
    // The payments of the plan (order mode): the entry with the freight, then one instalment
    // series; a payment type the plan names that is missing throws "TVenda: Forma de Pagamento
    // não cadastrada." and changes nothing.
    void GerarLstFormaPgto();
    // Appends to Obs the sale, register, operator, seller and unregistered customer, once.
    virtual void GerarOBS();

    // Undoes the stored sale in the caller's unit of work: the sale cancelled with the operator,
    // now and a reason (an automatic one of a pre-sale reopened instead), the movement and
    // service document of this object cancelled with their accounts; an object that holds none
    // (a sale loaded afresh) cancels the sale's active movement and service documents with their
    // accounts. A cancelled sale's own accounts (a partial payment's) are cancelled too. With
    // InfoGeral/InformarMotivoCancelamento the reason is asked until it has 15 to 100
    // characters; Escape fails it with nothing written. A sale another station changed since
    // this object read it is refused with the save's message (TVendaBlo::Cancelar). A failed
    // account cancellation fails it; on failure the object is as it was, for the caller to roll
    // back; only success clears it. An automatic cancellation of a sale already cancelled
    // leaves it as it was: the operator's cancellation stands. An order never stored is only
    // cleared. The object cleared by a cancellation remembers it until it is loaded or cleared
    // again: the same cancellation asked of it then succeeds only when the rows say the
    // cancellation is stored (its caller's commit went through), and otherwise fails saying it
    // was lost; an object that holds no sale and remembers none fails "Nenhuma venda para
    // cancelar.".
    virtual TReturnBoolean CancelarVenda(bool Automatico);
    // CancelarVenda and, once it succeeded, the caller's last steps of the same unit of work
    // (Concluir: the commit). The object is cleared only after Concluir returned; when Concluir
    // throws (a commit lost with its connection), the object goes back to before the call and
    // the exception passes on: the caller rolls back and can cancel the same sale again. When
    // that commit went through all the same (its answer lost), the same cancellation asked again
    // finds the sale's rows as it left them: it succeeds at once and cancels nothing twice.
    TReturnBoolean CancelarVendaEConcluir(bool Automatico, const std::function<void()> &Concluir);

    // The receipt printer's documents of the sale (none writes to the database, none changes
    // the sale). Receipt printer model 3 ("Nenhuma") prints and shows nothing. They show windows,
    // so they are built with the sales windows (sales/forms/VendaImprimir*.cpp).
    void Imprimir();
    void ImprimirPreVenda();
    void ImprimirPromissoria();
    void ImprimirTroca();
    // Card-payment vouchers, from the TEF provider (SetTEF; the station's has none). A voucher
    // that does not print asks "Deseja continuar a impressão do Comprovante?": once for
    // ImprimirTEF (No gives up with success), until it prints or No for the other two.
    TReturnBoolean ImprimirTEF(const QString &NumeroControle);
    void ReimprimirTEF();
    void CancelarTEF();
    void SetTEF(TTef *tef);

    // The order, to read.
    const TVendaDto *GetDados() const;
    const TVendaBlo *GetVendaBlo() const { return fVendaBlo.get(); }
    // nullptr until NewVenda, or SetPlanoVenda of an order, makes one.
    TListaFormaPgto *GetListaFormaPgto() const { return fLstFormaPgto.get(); }
    qint64 GetIdMovimentacao() const { return fIdMov; }
    qint64 GetIdServico() const { return fIdServ; }
    TMovimentacaoBlo *GetMovimentancaoBlo() const { return fMovimentacaoBlo.get(); }
    TServicoBlo *GetServicoBlo() const { return fServicoBlo.get(); }
    TSATDto *GetSAT() const { return fSAT.get(); }
    Currency GetTroco() const { return fVTroco; }
    // Whether a payment with a value carries a payment id.
    bool GetVFPe() const;

    // The operator's money operations on an order. Each decides what the plan and the
    // supervisor's releases allow and answers how it ended: applied (a release it needed asked
    // through Perguntas.Liberar and answered: given, the release holds for that amount on this
    // order until it is cleared or the plan changes; refused, the figure goes back to what the
    // plan allows), or refused with its message and nothing changed.
    // The entry typed in the order form: below zero, or above the plan base, refused; below the
    // plan's minimum it needs a release down to it, unless one given already covers it.
    TDesfechoVenda InformarEntrada(Currency valor);
    // A sale-wide discount or surcharge box typed: through the discount-and-surcharge calculator
    // over the subtotal (a discount clears the surcharge and the reverse, a percentage capped at
    // 100 %, a value at the subtotal) and spread over the lines. A discount is refused while the
    // order has only a surcharge, and the reverse, without a message; a value the spreading
    // refuses, with its message and the order as it was. Beyond the plan's maximum it needs a
    // release up to that amount.
    TDesfechoVenda InformarDesconto(TCampoDesconto campo, Currency digitado);
    // The freight typed, to two places; below zero refused.
    TDesfechoVenda InformarFrete(Currency valor);
    // The freight type (0 FOB, 1 CIF); CIF, which the seller pays, clears the order's freight.
    void SetTipoFrete(qint32 tipo);
    // Whether a release given covers that amount: a discount or surcharge up to it, an entry down
    // to it.
    bool Liberado(TLimiteVenda limite, Currency valor) const;
    // Whether a release given for that line (of that product) covers its own discount or
    // surcharge up to that amount.
    bool LiberadoItem(qint32 idItem, qint64 idProduto, TLimiteVenda limite, Currency valor) const;
    // The first figure of the sale that a save refuses, as its message; empty when they hold: a
    // line, the total or an instalment below zero, an entry below zero or above the plan base,
    // the instalments not adding up to the amount financed, the lines not adding up to the
    // header, and with a plan a sale-wide discount or surcharge beyond its maximum and release,
    // and per line a line's own beyond it without its release.
    QString FigurasInvalidas() const;

    bool PagamentoParcial = false;
    bool RegistroAlterado() const { return fRegistroAlterado; }

protected:
    // The plan's interest spread over the active lines' VJuros, in whole cents; marks nothing.
    void SetValJuros(Currency valor);

    // Commission. Gravar computes it; the finalisation spreads it over its payments or writes
    // its rows per seller.
    // Comissao by the mode: Normal and ParcelaUnica the product-group and price-table parts of
    // the lines plus the plan's and the seller's percentages of the total; Mesa the seller's
    // percentage of the total; Item and Compartilhada the seller part of each line. Lines
    // marked "S" take no part. ComissaoGerente is the seller manager's percentage of it in the
    // modes with a manager share when the seller has a manager, else 0.
    void CalcularComissao();
    // Comissao and ComissaoGerente, each rounded once to the places of the commission rows, over
    // the payments whose RatearComissao is set: all on the first one with a value in
    // ParcelaUnica, else in proportion to their values (below zero counting as zero) by largest
    // remainder over the rows they will write, an instalment payment's value in equal parts over
    // its instalments; each payment gets the total of its rows. So the rows add up to the rounded
    // figures, none is negative and each is within a cent of its exact part. No payment taking
    // part (or values adding up to 0): the payments stay as they are. EPropertyError "Selecione
    // uma venda." without a sale record.
    void RatearComissao();
    // Commission rows (comissoes) of the modes not paid through the postings, for the
    // receivable IdConta; they are not committed. The result is good once every row is written,
    // else it carries the message of the first row that failed. In service-fee mode with a fee
    // of 0 nothing is written.
    // One row: the delivery person's with the whole Comissao, or else the seller's with his
    // percentage of each active line that pays the fee.
    TReturnBoolean GerarComissaoMesa(qint64 IdConta);
    // One row per seller of the active lines that pay the fee: the line's seller percentage
    // (or the sale seller's when the line has none) of its subtotal, each rounded.
    TReturnBoolean GerarComissaoItem(qint64 IdConta);
    // The same rows, sharing the sum of the line amounts equally to four places (the
    // ten-thousandths left go one each to the first rows, so that they add up to it). No line: no
    // row, and success.
    TReturnBoolean GerarComissaoCompartilhada(qint64 IdConta);

    // The finalisation's postings, in the caller's unit of work (none commits).
    // The sum of the payments' values.
    Currency GetValorPago() const;
    // The refusal of a payment with a value that would post nothing, so that the sale would
    // finalise with it missing from its receivables: a means of payment with no posting rule (code
    // 0 or one that names no means), an instalment payment of fewer than one instalment. Empty
    // when every payment posts.
    QString PagamentoSemLancamento() const;
    // The instalments an instalment payment stands for, adding up to what it stands for: an
    // order's are the plan's (the last taking the rest), a counter sale's payment holds the whole
    // amount split into whole cents (the last taking the rest), a mobile order's holds one.
    std::vector<Currency> ValoresDaSerie(const TFormaPgtoDto &p) const;
    // The payments as receivables of that origin through one posting object: entries, credits
    // and single payments first, then the instalment series, each as its means and the sale's
    // mode ask (paid at once or open, one account or instalments). Each series adds up to its
    // payment: an order's instalments are the plan's, a counter sale's payment is split into
    // whole cents (the last taking the rest), a mobile order's holds one instalment; the
    // commissions are split the same way, or all on the first instalment in ParcelaUnica. All or
    // nothing: a failed posting leaves no receivable of the sale and its message in the result.
    // A payment that would post nothing (PagamentoSemLancamento) is refused, naming it, before
    // anything is posted.
    // Success: the id of the last account created. Without InfoGeral/codContasCaixaVenda or a
    // cash register on this workstation the message says which, and nothing is posted.
    TReturnInt64 LancarContas(TTipoOrigem origem, qint64 idOrigem);
    // The pre-payments' accounts re-pointed to the origin (in mobile mode also to the customer).
    TReturnBoolean VincularPgtoAntecipado(TTipoOrigem origem, qint64 idOrigem);
    // The open payable of the commission owed to third parties (GetComissao3), to the customer's
    // accountant, due today; on InfoGeral/codContaCaixaComissaoTerceiros.
    TReturnBoolean LancarComissaoTerceiros(TTipoOrigem origem, qint64 idOrigem);
    // The open payable of the RT (VRT), to the RT beneficiary, due a month from today; on
    // InfoGeral/codContasCaixaRT.
    TReturnBoolean LancarRT(TTipoOrigem origem, qint64 idOrigem);

private:
    // A supervisor's release, bound to the amount it was given for.
    struct TLiberacao {
        bool Concedida = false;
        Currency Valor;
    };
    // A line's releases of its own discount and surcharge beyond the plan, each bound to the
    // line's product and an amount (up to it).
    struct TLiberacoesItem {
        qint64 IdProduto = 0;
        TLiberacao Desconto;
        TLiberacao Acrescimo;
    };

    struct TFotografia;
    // What a failed finalisation or cancellation puts back.
    std::unique_ptr<TFotografia> Fotografar() const;
    void Restaurar(TFotografia &foto);
    // Runs f; on a failed result or an exception the object goes back to foto.
    template <class F>
    TReturnBoolean ComRestauracao(F f);
    TReturnBoolean PreFinalizarVenda(TTipoEmissaoDocumento TipoEmissao, TFotografia &foto);
    TReturnBoolean FinalizarDocumentos(TTipoEmissaoDocumento TipoEmissao, TFotografia &foto);
    TReturnBoolean CancelarDocumentos(bool Automatico, TFotografia &foto);
    // A cancellation whose caller's last steps threw after it had changed the sale's rows.
    struct TCancelamentoSemResposta;
    std::shared_ptr<const TCancelamentoSemResposta> fCancelamentoSemResposta;
    // A cancellation asked of an object that holds no sale: done when an earlier one of this
    // object cleared it and the rows are as that one left them, else refused with the reason.
    TReturnBoolean CancelamentoConferido(const std::shared_ptr<const TCancelamentoSemResposta> &anterior, bool Automatico);
    TMovimentacaoBlo &MovimentacaoDeTrabalho(TFotografia &foto);
    TServicoBlo &ServicoDeTrabalho(TFotografia &foto);
    bool CriarMovimentacao() const;
    bool CriarServico() const;
    // New payments from the plan: the entry with the freight, then one instalment series.
    std::vector<std::unique_ptr<TFormaPgtoDto>> PagamentosDoPlano() const;
    // The payments the receipt prints: copies of the object's, the loaded or the plan's list.
    std::vector<std::unique_ptr<TFormaPgtoDto>> PagamentosImpressos();
    // Prints the voucher lines of a transaction (of the last one without NumeroControle);
    // whether it printed.
    bool ImprimirComprovanteTEF(const QString &NumeroControle);
    // Asks again until the last voucher prints or the operator answers No.
    void RepetirComprovanteTEF();

    // The sale record; EPropertyError "Selecione uma venda." without one.
    TVendaDto &Registro() const;
    // After a change: an order recomputes its plan (with the entry), and the sale is changed.
    void Alterado();
    // CalcularPlanoVenda's work, inside an operation.
    void CalcularPlano(bool RecalcularEntrada);
    // The plan's minimum entry on that base, to two places; 0 without a plan.
    Currency EntradaMinimaDe(Currency base) const;
    // The most of the sale-wide discount (or surcharge) the plan's maximum percentage allows on
    // the subtotal now, in whole cents as a percentage is spread, so that the maximum typed as it
    // is never reads as above it; 0 without a plan.
    Currency MaximoDoPlano(TLimiteVenda limite) const;
    // Runs a change that may move the base. When it moved some line's subtotal (or which lines
    // are active, or promotional), the sale-wide shares are spread again at the percentage they
    // came to before (a percentage stays the one given, a value follows the base), per line each
    // line whose subtotal moved takes its own percentage again, and the limits are checked
    // again. When it moved none, the discounts and surcharges stay as they are.
    void MudarBase(const std::function<void()> &mudanca);
    // Appends the lines numbered in order; releases, when given, are those the item form got for
    // each (TEdicaoItem), kept before the limits are checked.
    void Incluir(std::vector<std::unique_ptr<TItemVendaDto>> itens, const std::vector<TLiberacoesItem> &liberacoes);
    // Puts the line in place of the one with its IdItem, with those releases.
    void Substituir(std::unique_ptr<TItemVendaDto> item, const TLiberacoesItem &liberacoes);
    // Every limit checked: the sale-wide discount and surcharge, and per line each line's own;
    // beyond what the plan and the releases given allow, the supervisor is asked, and a refusal
    // takes the figure back to the plan's maximum.
    void ConferirLimites();
    void ConferirLimite(TLimiteVenda limite);
    void ConferirLimiteItem(TItemVendaDto &item, TLimiteVenda limite);
    // The sale-wide amount held to the plan's limit: every discount (or surcharge) of the active
    // lines when discounts are the order's, their sale-wide shares only when they are per line.
    Currency ValorNoLimite(TLimiteVenda limite) const;
    // Whether the sale-wide amount (or the line's own) is beyond the plan and the release given;
    // an order without a plan has no limits.
    bool AlemDoLimite(TLimiteVenda limite) const;
    bool AlemDoLimiteItem(const TItemVendaDto &item, TLimiteVenda limite) const;
    // The question of a release beyond the plan's percentage.
    static QString PerguntaDoLimite(TLimiteVenda limite, Currency maximo);
    // The supervisor asked through Perguntas.Liberar; unset, refused.
    bool Perguntar(const QString &pergunta);
    // After the stored sale is read: the split of each line's stored discount and surcharge into
    // its own and its share of the sale-wide ones, and the percentages as given, worked out again
    // (VendaReaberta.cpp), and the releases the stored figures were given.
    void RepartirGravados();
    void LiberarGravados();

    // The sale as it was before an operation, put back when it raises (VendaOperacao.cpp).
    struct TAntesDaOperacao;
    std::unique_ptr<TAntesDaOperacao> Guardar() const;
    void Repor(TAntesDaOperacao &antes);
    // Runs f as one operation: whatever it raises leaves the sale as it was before the call (only
    // the outermost operation keeps a picture; the operations it calls are part of it). No
    // operation runs while the supervisor is being asked for a release of another.
    template <class F>
    auto Inteira(F f) -> decltype(f());
    bool fEmOperacao = false;
    bool fPerguntando = false;
    // The entry cut to the plan base (not below 0).
    Currency NoMaximoABase(Currency entrada) const;
    void SetPessoa(qint32 id, bool cliente);
    // A refusal unless the line's figures and the sale's totals with it stay within the money's
    // range.
    void ExigirNoLimiteDaMoeda(const TItemVendaDto &item) const;
    // The rows per seller of the Item and Compartilhada modes.
    TReturnBoolean GerarComissaoPorVendedor(qint64 IdConta, bool Compartilhar);
    TReturnBoolean GravarComissoes(const sales::TListaComissaoDto &lista);
    // The first payment of the list; nullptr without one.
    const TFormaPgtoDto *PrimeiroPagamento() const;

    TFDConnection *fConector;
    const TSessao &fSessao;
    std::unique_ptr<TVendaBlo> fVendaBlo;
    std::unique_ptr<TMovimentacaoBlo> fMovimentacaoBlo;
    std::unique_ptr<TServicoBlo> fServicoBlo;
    std::unique_ptr<TSATDto> fSAT;
    TTef *fTef;
    qint64 fIdMov = 0;
    qint64 fIdServ = 0;
    // The payments built from the plan; the list holds them until the sale is cleared.
    std::vector<std::unique_ptr<TFormaPgtoDto>> fPagamentosGerados;
    std::unique_ptr<TListaFormaPgto> fLstFormaPgto;
    Currency fVTroco;
    bool bTaxaServico = false;
    TTipoComissao fTipoComissao = TTipoComissao::Normal;
    qint32 fIdEntregador = 0;
    bool fRegistroAlterado = false;
    // The entry was typed (or loaded differing from the plan's minimum): it stays while it meets
    // the minimum.
    bool fEntradaDigitada = false;
    TTipoDesconto fTipoDesconto = TTipoDesconto::VendaGeral;
    // The order's releases, by TLimiteVenda (not ValorUnitario, a line's).
    TLiberacao fLiberacoes[3];
    // Per line (by IdItem), each bound to the line's product and its own amount.
    std::map<qint32, TLiberacoesItem> fLiberacoesItens;
    void LimparLiberacoes();
    TModoVenda fModoVenda;
};

