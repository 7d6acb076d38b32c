#pragma once

#include "data/ReturnRecords.h"
#include "foundation/Constantes.h"
#include "movements/Movimentacao.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <memory>
#include <vector>

class TFDConnection;
struct TSessao;
class TVendaDto;

// The business object of goods movements. It owns one movement record and works on the caller's
// connection, inside the caller's unit of work: nothing here commits or rolls back.
//
// Filling from a sale (SetVenda, AddItem, CalcularTotais) is in MovimentacaoBlo.cpp, saving with
// its fiscal number in MovimentacaoBloGravar.cpp, loading, cancelling and finalising in
// MovimentacaoBloCancelar.cpp.
class TMovimentacaoBlo {
public:
    // A missing connection throws EParamError "Informe um conector". The session (kept by
    // reference: it outlives the object) gives the operator a movement is stamped with, the
    // company that issues it and the cash register its accounts' reversals go to.
    TMovimentacaoBlo(TFDConnection *conector, const TSessao &sessao);
    // The first constructor, then SetVenda; a failure throws Exception with its message.
    TMovimentacaoBlo(TFDConnection *conector, const TSessao &sessao, const TVendaDto *dtoVenda, TTipoNota Tipo);
    TMovimentacaoBlo(const TMovimentacaoBlo &) = delete;
    TMovimentacaoBlo &operator=(const TMovimentacaoBlo &) = delete;
    ~TMovimentacaoBlo();

    // The position of TpNota in the document-type table; -1 when the code is not there.
    TTipoNota Tipo() const;
    void SetTipo(TTipoNota Value);
    // The same over ModoMov and the direction table.
    TModoMov Modo() const;
    void SetModo(TModoMov Value);
    TMovimentacao *Registro() const { return dtoMovi.get(); }

    void Clear();
    // Takes Value as the record; the one it replaces is freed.
    void SetRegistro(std::unique_ptr<TMovimentacao> Value);
    void SetFinNfe(qint32 Value);

    // Fills the record from the sale: header, the customer as he is now, one item per active
    // line of goods with its product's taxes, variant rows and totals. A product check that fails
    // clears the record and comes back with its message; a missing sale throws EParamError;
    // database errors and the tax calculator's refusals pass as exceptions.
    TReturnBoolean SetVenda(const TVendaDto *dtoVenda, TTipoNota Tipo);
    // Completes the item with its product's taxes and appends it (Value its position); a product
    // check that fails frees the item (Value -1).
    TReturnInteger AddItem(std::unique_ptr<TItemMovimentacaoDto> item);
    // The header's weights, tax totals, discount, expenses and gross and net totals from the
    // active items, exactly (weights at four places).
    void CalcularTotais();

    // Writes the record as a new movement with its items, variant rows and referenced documents.
    // The series rows it may need are locked first (see SeriesFiscais.h). Earlier movements of
    // the sale are cancelled then, with their accounts; then NF-e, NFC-e
    // and CF-e take their series row and (not CF-e) their number and key under the series row's
    // lock, which the caller's commit releases. A number the record already holds is checked
    // free in its series (CanInsertInvoice) under the same lock and refused with its message when
    // it is taken. A failure leaves the record as it was before (numbers, keys, ids and dates it
    // stamped are put back) for the caller to roll back and try again. A database failure's
    // message ends with the server's code; a lock another station held (a deadlock, a lock wait
    // given up) says so and asks to try again.
    TReturnBoolean Gravar();

    // Reads the movement of that id into the record (texts empty and zeros when there is none);
    // a negative id throws EParamError. The record stays owned here.
    TMovimentacao *Select(qint64 id);
    // Cancels the record's movement as stored (status "C"). One never issued (stored status
    // "M") falls back to type VB; its number above 0 goes back to its series when it is still
    // the last one handed out there, and only then does the row lose number, key and series;
    // otherwise it keeps them, so that the shop can void the number. An issued one keeps them
    // all. The series rows are locked before the movement's (see SeriesFiscais.h).
    void Cancelar();
    // Cancels the one movement of that key and/or number (status "C" only); Value its id.
    // Fails with an empty message when none matches or neither is given, and changes nothing
    // when more than one matches.
    TReturnInt64 Cancelar(const QString &Chave, qint32 COO);
    // Cancels every movement of the sale as Cancelar() does each; Value the one that was still
    // active. Fails with an empty message when the sale has none.
    TReturnInt64 Cancelar(qint64 IdVenda);
    // The outcome of the fiscal document: status "E" (issued) or "R" (refused) with its date,
    // time, device serial, number and key.
    void Finalizar(qint64 IdMovimentacao, bool Situacao, TDateTime DtEmissao, TDateTime HrEmissao,
                   const QString &NumFabricacao, const QString &Chave, qint32 NumCFe);
    // Status "E" only.
    void Finalizar(qint64 IdMovimentacao);
    void SalvarXML(qint64 IdMovimentacao, const QString &XML);
    // Whether the record's number is still free in its series.
    TReturnBoolean CanInsertInvoice();

private:
    struct TCarimbos;
    // Takes the series row and, unless CF-e, the next number and the key.
    void ProximoNumeroAidf();
    // The series rows a save may take a number from or give one back to.
    std::vector<qint32> SeriesDaGravacao();
    void GerarChave(int modelo);
    void CancelarAnteriores();
    void CarimbarDatas();
    void InserirCabecalho();
    // False, with the variant row's own failure in result, when one cannot be written.
    bool InserirItens(TReturnBoolean &result);
    void InserirNotasReferenciadas();

    TFDConnection *fConector;
    const TSessao &fSessao;
    std::unique_ptr<TMovimentacao> dtoMovi;
};
