#pragma once

#include "data/Blo.h"
#include "data/Chaves.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/values/Currency.h"
#include "platform/values/Exception.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

// One property of a plain movement record and the column it is stored in. A record class keeps
// one table of these, and clearing, cloning, the insert and the read all walk that table: a
// property is in all four or in none.
template <class R>
struct TColuna {
    using TMembro = std::variant<QString R::*, qint32 R::*, qint64 R::*, Currency R::*, TDateTime R::*>;

    enum TOpcao : unsigned {
        Hora = 1,      // a date-time property that keeps the time of day (the others keep the day)
        SoGravada = 2, // written, never read back
        SoLida = 4     // read from a joined table, never written
    };

    const char *Nome;
    TMembro Membro;
    unsigned Opcoes = 0;
    const char *Limpo = "";  // the cleared value of a text
    int Tamanho = 0;         // a text is written cut to this many characters (0: whole)

    bool Gravada() const { return !(Opcoes & SoLida); }
    bool Lida() const { return !(Opcoes & SoGravada); }
};

// Every property at its cleared value.
template <class R>
void LimparColunas(const std::vector<TColuna<R>> &colunas, R &registro)
{
    for (const TColuna<R> &c : colunas)
        std::visit(
            [&](auto membro) {
                using T = std::remove_reference_t<decltype(registro.*membro)>;
                if constexpr (std::is_same_v<T, QString>)
                    registro.*membro = QString::fromUtf8(c.Limpo);
                else
                    registro.*membro = T{};
            },
            c.Membro);
}

template <class R>
void CopiarColunas(const std::vector<TColuna<R>> &colunas, const R &origem, R &destino)
{
    for (const TColuna<R> &c : colunas) std::visit([&](auto membro) { destino.*membro = origem.*membro; }, c.Membro);
}

// "INSERT INTO tabela", "SET" and one "  coluna = :coluna" line per written column.
template <class R>
QStringList TextoInsert(const QString &tabela, const std::vector<TColuna<R>> &colunas)
{
    QStringList linhas{QStringLiteral("INSERT INTO ") + tabela, QStringLiteral("SET")};
    QString separador = QStringLiteral("  ");
    for (const TColuna<R> &c : colunas) {
        if (!c.Gravada()) continue;
        const QString nome = QString::fromLatin1(c.Nome);
        linhas << separador + nome + QStringLiteral(" = :") + nome;
        separador = QStringLiteral(" ,");
    }
    return linhas;
}

// Texts as texts (empty, never NULL), money as decimals, dates as whole days, times as times.
template <class R>
void VincularColunas(const std::vector<TColuna<R>> &colunas, const R &registro, TFDQuery &query)
{
    for (const TColuna<R> &c : colunas) {
        if (!c.Gravada()) continue;
        TFDParam &p = query.ParamByName(QString::fromLatin1(c.Nome));
        std::visit(
            [&](auto membro) {
                const auto &valor = registro.*membro;
                using T = std::remove_cvref_t<decltype(valor)>;
                if constexpr (std::is_same_v<T, QString>)
                    p.AsString = c.Tamanho > 0 ? valor.left(c.Tamanho) : valor;
                else if constexpr (std::is_same_v<T, qint32>)
                    p.AsInteger = valor;
                else if constexpr (std::is_same_v<T, qint64>)
                    p.AsInt64 = valor;
                else if constexpr (std::is_same_v<T, Currency>)
                    p.AsCurrency = valor;
                else if (c.Opcoes & TColuna<R>::Hora)
                    p.AsTime = valor;
                else
                    p.AsDate = valor;
            },
            c.Membro);
    }
}

// Every read property from the current row of `linha`, a NULL column as empty or zero; without
// a row (nullptr) every property becomes empty or zero, not its cleared value.
template <class R>
void LerColunas(const std::vector<TColuna<R>> &colunas, R &registro, const TDataSet *linha)
{
    for (const TColuna<R> &c : colunas) {
        if (!c.Lida()) continue;
        const TField *campo = linha ? &linha->FieldByName(QString::fromLatin1(c.Nome)) : nullptr;
        const bool vazio = !campo || campo->IsNull();
        std::visit(
            [&](auto membro) {
                auto &valor = registro.*membro;
                using T = std::remove_cvref_t<decltype(valor)>;
                if (vazio)
                    valor = T{};
                else if constexpr (std::is_same_v<T, QString>)
                    valor = campo->GetAsString();
                else if constexpr (std::is_same_v<T, qint32>)
                    valor = campo->GetAsInteger();
                else if constexpr (std::is_same_v<T, qint64>)
                    valor = campo->GetAsInt64();
                else if constexpr (std::is_same_v<T, Currency>)
                    valor = campo->GetAsCurrency();
                else if (c.Opcoes & TColuna<R>::Hora)
                    valor = campo->GetAsDateTime().TimePart();
                else
                    valor = campo->GetAsDateTime().DatePart();
            },
            c.Membro);
    }
}

// Runs the insert, preparing it (a fresh key, its parameters) before every attempt, while another
// station takes the same key; five attempts in all. The key is drawn before the statement, not by
// getId inside it: a statement that calls getId writes its non-transactional counter, and the
// server then only warns of a text too long for its column, storing it cut.
inline void InserirRepetindo(TFDQuery &insert, const std::function<void()> &preparar)
{
    const bool inserido = TBLOBase::RepetirInsert([&] {
        preparar();
        insert.ExecSQL();
    });
    if (!inserido) throw Exception(QStringLiteral("Gravar: Tabela em Processamento, tente novamente"));
}
