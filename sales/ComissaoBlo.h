#pragma once

#include "data/ReturnRecords.h"

class TFDConnection;

namespace sales {

class TComissaoDto;

// Writes the sale's commission records to comissoes. It never commits: the finalisation that
// writes them commits or rolls back.
class TComissaoBlo {
public:
    explicit TComissaoBlo(TFDConnection *conector) : fConector(conector) {}

    // The current record, the caller's (not owned); nullptr until SetComissao.
    TComissaoDto *Registro() const { return dto; }
    // Makes the record current; nullptr keeps the one before.
    void SetComissao(TComissaoDto *comissao);
    void Clear();

    // Inserts the current record when its IdComissao is 0 or less, with a new key from getId
    // kept in it; else updates the row of that key. A closing date of 0 is left out, so an
    // update keeps the stored one. A key taken meanwhile is tried again with a fresh one. The
    // result is good on success; every failure raises "TComissaoBlo.Gravar: Erro ao Gravar
    // Comissão.\r" and the error's text. A failed insert gives back the key it drew (the next
    // Gravar inserts anew); a failed update keeps its key, so that it never becomes a second row.
    TReturnBoolean Gravar();

private:
    TFDConnection *fConector;
    TComissaoDto *dto = nullptr;
};

}  // namespace sales
