/*
 * Runs a statement inside the insert-retry loop of TBLOBase and supplies the step that draws
 * another key between attempts.
 */
#include "sales/Tentativas.h"

#include "data/Blo.h"
#include "platform/db/Query.h"

void ExecutarComTentativas(TFDQuery &q, const std::function<void()> &NovaTentativa, const QString &Esgotado, int Vezes)
{
    bool primeira = true;
    const bool feito = TBLOBase::RepetirInsert([&] {
        if (!primeira && NovaTentativa) NovaTentativa();
        primeira = false;
        if (Vezes > 0)
            q.Execute(Vezes);
        else
            q.ExecSQL();
    });
    if (!feito) throw Exception(Esgotado);
}

std::function<void()> OutraChave(TFDQuery &q, const QString &Tabela, const QString &Parametro, qint64 &Chave)
{
    // The query and Chave are captured by reference and must outlive the returned function; the
    // two names are copied.
    return [&q, Tabela, Parametro, &Chave] {
        Chave = NovaChave(*q.Connection(), Tabela);
        q.ParamByName(Parametro).AsInt64 = Chave;
    };
}
