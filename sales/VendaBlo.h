#pragma once

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/ReturnRecords.h"
#include "data/VendaDto.h"
#include "finance/ContaDto.h"
#include "sales/VersaoVenda.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

class TFDConnection;

// The persistence of one sale in vendas and itens_vendas. It owns the sale record and, attached
// to it, the customer and seller records (on the same connection) and the plan record the sale
// works with.
//
// Nothing here commits or rolls back: every statement runs in the caller's open unit of work on
// the connection, and the caller ends it.
class TVendaBlo {
public:
    explicit TVendaBlo(TFDConnection *conector);
    TVendaBlo(const TVendaBlo &) = delete;
    TVendaBlo &operator=(const TVendaBlo &) = delete;
    ~TVendaBlo();

    const TVendaDto *Registro() const { return dto.get(); }
    TVendaDto *Registro() { return dto.get(); }
    // A new sale in the record: every value back to a new one, the customer, seller and plan
    // emptied, no stored version.
    void Clear();

    // Writes the header (a stored sale's only when one of its values would change), deletes the
    // lines of DeleteItems, inserts the new lines (numbered after the highest number stored,
    // listed or named by the sale's deliveries; a new line on a delivered number of a line gone
    // is numbered so too, while one in place of a line of DeleteItems keeps its number) and
    // updates, in one statement, the stored lines whose values would change (the rows read under
    // the lock below tell). A new sale takes its key from getId. A stored sale is first read
    // again FOR UPDATE: when its rows are gone or differ from the version this object read or
    // wrote, nothing is written and the result says why (RecusaDaVersao). A key taken meanwhile
    // by another station is tried again with a fresh one (five attempts).
    //
    // Never raises. On success the result is good, NewVenda False and the version that of the
    // rows stored now (what was written read again, the rest as read under the lock). On any
    // failure (a lost connection, a deadlock or an ended unit of work included) the result is
    // failed with "Exception\r" and the error's reason (MotivoDaFalha: the server's text and code,
    // and what to do), or "Erro ao recuperar ID da venda.", and
    // the sale in memory is as it was: a new sale gives its key back (IdVenda 0, NewVenda True,
    // lines unnumbered again). The caller then rolls back.
    TReturnBoolean Gravar();
    // For the caller whose Commit failed after a good Gravar (it has rolled back): whether the
    // stored rows are those that save wrote, which happens when the COMMIT went through although
    // its answer was lost. When they are not, the sale in memory goes back to what it was before
    // that save, so that the next Gravar writes it anew (a new sale with a fresh key). True
    // without a save to check. Database errors pass to the caller.
    bool ConferirGravacao();
    // For the caller that rolled back the unit of work of a good Gravar before committing it
    // (a later step failed): the sale in memory goes back to what it was before that save, as a
    // failed Gravar leaves it, without asking the database (which may be out of reach). False
    // without a save to undo.
    bool DesfazerGravacao();
    // What the stored rows held when this object last read or wrote them; empty for a new sale.
    // A screen that must refuse changes made on another computer compares it with
    // TVersaoVenda::Ler.
    const TVersaoVenda &Versao() const { return fVersao; }
    // The stored version and what ConferirGravacao would check, for a caller that must put this
    // object back after a unit of work that failed behind several saves and status updates.
    struct TEstado;
    TEstado Estado() const;
    void RestaurarEstado(const TEstado &estado);

    // Loads the sale of that id with its lines, customer, seller, plan and, for a finalised
    // sale, the payments of its movement; answers the record. A sale that is not there leaves
    // the record as it was (the screen says AvisoVendaNaoEncontrada). With Arredondar the unit prices
    // of the lines that are not of kind "C" come rounded to two places. EPropertyError "Selecione
    // uma venda." without a record, EParamError for a negative id; database errors pass on.
    TVendaDto *SelectVenda(qint64 id, bool Arredondar);

    // Status updates of the loaded sale (nothing, and success, without an id). The stored rows
    // are read again FOR UPDATE first, as the save does: when they are gone or differ from the
    // version this object read or wrote, nothing is written and the result says why
    // (RecusaDaVersao); on success the version
    // is that of the rows just written. Database errors pass on.
    // Status "C" with the cancellation operator, moment and reason of the record.
    TReturnBoolean Cancelar();
    // Status "C" for the sale that produced the movement, with the operator IdOperador, now and
    // the reason (nothing for movement 0); it names no loaded sale, so no version is compared.
    void Cancelar(qint64 IdMovimentacao, const QString &sMotivo, qint32 IdOperador);
    // Status "A".
    TReturnBoolean Reabrir();
    // No change: only the lock and the comparison, for a step that must find the stored sale as
    // this object read it.
    TReturnBoolean Conferir();
    // Status "P", and the accounts of that origin (kind and id) become the sale's.
    TReturnBoolean ReabrirMobile(qint64 IdOrigem, TTipoOrigem TipoOrigem);
    TReturnBoolean AtualizarObs();
    // EPropertyError "Selecione uma venda." without a record; the pre-payments stay as they are.
    void AtualizarPgAntecipado();

private:
    // What a save changes in memory, to put back when it fails.
    struct TAntes {
        qint64 IdVenda = 0;
        bool NewVenda = true;
        std::vector<std::pair<qint64, qint32>> Linhas;  // IdVenda and IdItem of each line
        TVersaoVenda Versao;
    };
    TAntes Fotografar() const;
    void Restaurar(const TAntes &antes);
    // Inserts a new sale's header, or updates a stored one unless Gravado (its row read under
    // lock) holds every value already; whether it wrote.
    bool GravarCabecalho(const TLinhasGravadas &Gravado);
    // Chaves: keys already drawn for the new lines, or none. Gravadas: the lines stored, read
    // under lock before the save (none for a new sale); a stored line is written only when it
    // would change what they hold. The numbers of the lines written or deleted.
    std::set<qint32> GravarItens(const std::vector<qint64> &chaves, const TLinhasGravadas &Gravadas);
    // Why a write is refused when the stored rows (read under lock) are not this object's version:
    // they are those from before its own last save (MensagemGravacaoDesfeita), or another
    // station changed them (MensagemVendaAlterada).
    QString RecusaDaVersao(const TVersaoVenda &gravada) const;
    // Runs a status update when the stored rows are this object's version, and takes the new one.
    template <class F>
    TReturnBoolean Atualizar(F comando);
    void Executar(const QStringList &sql, const QList<std::pair<QString, Variant>> &valores);
    void CarregarPagamentos(qint64 idVenda);
    // The partial payments already received on the sale (its own receivables that stand).
    std::vector<std::unique_ptr<TPgtoAntecipado>> LerPagamentosParciais(qint64 idVenda);

    TFDConnection *fConector;
    // Declared before the record that points to them, so that they outlive it.
    std::unique_ptr<TPessoaDto> fCliente;
    std::unique_ptr<TPessoaDto> fVendedor;
    std::unique_ptr<TPlanoVendasDto> fPlanoVenda;
    std::vector<std::unique_ptr<TFormaPgtoDto>> fPagamentos;  // the record's payment list holds them
    std::unique_ptr<TVendaDto> dto;
    TVersaoVenda fVersao;
    std::unique_ptr<TAntes> fUltimaGravacao;  // the memory before the last good save
};

struct TVendaBlo::TEstado {
    TVersaoVenda Versao;
    std::optional<TAntes> UltimaGravacao;
};
