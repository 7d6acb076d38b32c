/*
 * Describes one row of pontuacao_fidelidade as typed fields, together with the type that marks it
 * as credit or debit. The constructor registers each field under a name, and the accessors hand
 * out references, so callers read and change the record in place.
 */
#pragma once

#include "data/Dto.h"
#include "data/EnumMembers.h"
#include "data/Fields.h"

#include <array>
#include <span>

// What a loyalty row does to the balance.
enum class TTipoPontucao { Sem = 0, Credito = 1, Debito = 2 };

// The unnamed argument only selects this overload by its enum type; its value is ignored.
inline std::span<const TEnumMember<TTipoPontucao>> EnumMembers(TTipoPontucao)
{
    // Static because the returned span merely points at the array, which must outlive the call.
    static constexpr std::array<TEnumMember<TTipoPontucao>, 3> membros{
        {{TTipoPontucao::Sem, "Sem"}, {TTipoPontucao::Credito, "Credito"}, {TTipoPontucao::Debito, "Debito"}}};
    return membros;
}

// One credit (a finalised sale) or debit (a goods movement) of a customer's loyalty points.
class TPontuacaoDto : public TDto {
public:
    TPontuacaoDto()
    {
        // The addresses are of this object's own members, so a new field needs an entry here as
        // well as its declaration.
        RegisterFields({{"IdPontuacao", &fIdPontuacao},
                        {"IdCliente", &fIdCliente},
                        {"DtLancamento", &fDtLancamento},
                        {"Tipo", &fTipo},
                        {"Pontos", &fPontos},
                        {"IdVenda", &fIdVenda},
                        {"IdMovimentacao", &fIdMovimentacao}});
    }
    static QString GetTableName() { return QStringLiteral("pontuacao_fidelidade"); }

    TInt64Field &IdPontuacao() { return fIdPontuacao; }
    TIntegerField &IdCliente() { return fIdCliente; }
    TDateField &DtLancamento() { return fDtLancamento; }
    TEnumField<TTipoPontucao> &Tipo() { return fTipo; }
    TIntegerField &Pontos() { return fPontos; }
    TInt64Field &IdVenda() { return fIdVenda; }  // NULL for a debit
    TInt64Field &IdMovimentacao() { return fIdMovimentacao; }  // NULL for a credit

private:
    // Starts at 0, which TPontuacaoBlo::Escrever takes as not yet stored and therefore inserts.
    TInt64Field fIdPontuacao{this, "idPontuacao", "Id Pontuação", 0, TKeyField::AutoInc};
    TIntegerField fIdCliente{this, "idCliente", "Id Cliente", 0, TKeyField::Normal};
    TDateField fDtLancamento{this, "dtLancamento", "Dt. Lançamento", TDateTime(), TKeyField::Normal};
    // Sem, the default, counts in neither sum of TPontuacaoBlo::GetValores.
    TEnumField<TTipoPontucao> fTipo{this, "tipo", "Tipo", TTipoPontucao::Sem, TKeyField::Normal, 0};
    TIntegerField fPontos{this, "pontos", "Pontos", 0, TKeyField::Normal};
    TInt64Field fIdVenda{this, "idVenda", "Id Venda", 0, TKeyField::Normal};
    TInt64Field fIdMovimentacao{this, "idMovimentacao", "Id Movimentação", 0, TKeyField::Normal};
};
