#pragma once

#include "data/ReturnRecords.h"
#include "sales/Servico.h"

#include <memory>

class TFDConnection;
struct TSessao;
class TVendaDto;

// The business object of service documents: builds one from a sale's service lines with their
// taxes and totals, saves it as a new document, loads and cancels documents. It works in the
// caller's unit of work on the connection: nothing here commits or rolls back.
class TServicoBlo {
public:
    // A missing connection throws EParamError "Informe um conector". The session (kept by
    // reference: it outlives the object) gives the cash register and operator that reverse the
    // accounts of a document replaced.
    TServicoBlo(TFDConnection *conector, const TSessao &sessao);
    // The first constructor, then SetVenda; a failure throws Exception with its message.
    TServicoBlo(TFDConnection *conector, const TSessao &sessao, const TVendaDto *dtoVenda);
    TServicoBlo(const TServicoBlo &) = delete;
    TServicoBlo &operator=(const TServicoBlo &) = delete;
    ~TServicoBlo();

    TServico *Registro() const { return dtoServ.get(); }
    void Clear() { dtoServ->Clear(); }
    // Value becomes the current document; the one it replaces is freed.
    void SetRegistro(std::unique_ptr<TServico> Value);

    // The document of the sale: header from the sale and its customer, dated today, one line per
    // active service line (Tipo "S"). A line whose product lacks its PIS or COFINS code fails it
    // with that message and clears the document; no service line is a success with no lines. A
    // missing sale throws EParamError "Informe a venda".
    TReturnBoolean SetVenda(const TVendaDto *dtoVenda);
    // Completes the line with its product's ISS, PIS and COFINS figures and appends it (Value its
    // index); a product without its PIS or COFINS code (or no product) fails with -1 and frees
    // the line.
    TReturnInteger AddItem(std::unique_ptr<TServicoItemDto> item);
    // The withheld amounts to 0 and VTotal the sum of ValUn x Qtde of the lines not cancelled.
    void CalcularTotais();
    // Inserts the document and its lines as a new document, earlier documents of its sale
    // cancelled first with their accounts (CancelarPorVenda). A failure ("TServicoBlo: " and the
    // error's text) leaves the record's ids as they were, for the caller to roll back.
    TReturnBoolean Gravar();
    // Loads the document of that id into the record (cleared when there is none); a negative id
    // throws EParamError. Database errors pass on.
    TServico *Select(qint64 id);
    // Marks the current document cancelled (statusRps "C"); nothing without an id.
    void Cancelar();
    // Every document of the sale marked cancelled, and the accounts of those that were still
    // active cancelled (open ones) or reversed (paid ones); fails with the account
    // cancellation's message. Nothing commits.
    TReturnBoolean CancelarPorVenda(qint64 IdVenda);

private:
    void InserirCabecalho();
    void InserirItens();

    TFDConnection *fConector;
    const TSessao &fSessao;
    std::unique_ptr<TServico> dtoServ;
};
