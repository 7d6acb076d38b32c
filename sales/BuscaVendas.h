#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class TFDConnection;
struct TPedidoBusca;

// "Buscar" of the sales list found through indexes. The lookup's statement compares the text with
// fourteen columns of every order of its period; no index serves that. The texts a shop looks for
// most, a customer's (or seller's) name and a document, can only match a few of those columns:
// the people's and plans' names (small tables, read first; the people's through the index on
// their name alone, pessoas_razaoSocial, where the table has it) and, for a text of digits and their
// separators, the order's own numbers. So the orders are found by the people (an index on
// vendas(idCliente, dtVenda), and vendas(idVendedor, dtVenda)), the plans, and, only where the
// text could be in one of the order's own columns, one read of the period's orders without the
// joins. The statement itself then runs kept to the ids found: the same rows in the same order.
// A number alone is also looked up as the order's own id, through the primary key.
//
// A text that many hold (a common name, a short word) is in many orders: the statement then runs
// kept to the period's ids a part at a time, through the primary key in the lookup's order, so its
// first rows come without the server reading (or sorting) every order of the period first.

// More orders than this, or more people whose name holds the text: the period a part at a time.
constexpr std::size_t kLimiteIdsBuscaVendas = 2000;
// The ids of the period's first part; each part after it twice the one before.
constexpr qint64 kPrimeiraParteBuscaVendas = 4096;

// How the server writes a column's value as text, by the column's definition.
struct TTextoColuna {
    enum TForma { Outra, Inteiro, Decimal, Data, Hora, Letras } Forma = Outra;
    int Casas = 0;  // Decimal: the places after the point; Letras: the most characters it holds
};

// Whether a LIKE pattern (as the lookup fills its template) could match a value of that column:
// false only when it plainly cannot (an ASCII letter in a number, two decimal points, more digits
// in a row than a date or a time holds, more characters than the column holds). A character
// outside printable ASCII never rules a column out: a collation may take it for one of the
// column's characters or ignore it.
bool PadraoPodeCasar(const QString &Padrao, const TTextoColuna &Coluna);
// The condition line that compares the column with the pattern (empty when it cannot match): its
// LIKE, after a cheap test on the number where the pattern's digits in a row fit only in a number
// that large (more digits than the places after the point).
QString CondicaoColuna(const QString &Coluna, const TTextoColuna &Texto, const QString &Padrao);

// The statements "Buscar" reads instead of the filled lines of its lookup (ConsultaBuscaVendas
// under Condicoes, whose first line is the period's days), their rows one after the other the
// statement's in its order: the lines kept to the orders the indexes find for the text, or, past
// kLimiteIdsBuscaVendas orders or people, kept to the period's orders a part at a time; nullopt:
// the lines as filled (the text has no character to look for, or the columns are restricted).
std::optional<std::vector<QStringList>> RestringirBuscaVendas(TFDConnection &Conexao, const QStringList &Condicoes, const TPedidoBusca &Pedido,
                                                              QStringList Linhas);

// One lookup's searches in two steps, for texts the read of the period's own columns must also
// compare (digits, a time, a date, a short word): first the orders the indexes find at once (the
// people's and plans' orders, the order of that number), which show while the read runs, then
// every order. Both steps keep the statement's lines: their rows are the statement's, in its
// order, the first step's some of them. Used on one thread, Primeiras then Restringir for the same
// lines.
struct TPelosIndices;
class TBuscaVendasEmEtapas {
public:
    explicit TBuscaVendasEmEtapas(QStringList Condicoes);
    ~TBuscaVendasEmEtapas();
    TBuscaVendasEmEtapas(const TBuscaVendasEmEtapas &) = delete;
    TBuscaVendasEmEtapas &operator=(const TBuscaVendasEmEtapas &) = delete;

    // The lines kept to what the indexes find (none of them: no row); nullopt when no read of the
    // own columns remains (Restringir then answers as soon), when many hold the text (the
    // period's first part comes as soon) or RestringirBuscaVendas would give the lines as filled.
    std::optional<QStringList> Primeiras(TFDConnection &Conexao, const TPedidoBusca &Pedido, const QStringList &Linhas);
    // As RestringirBuscaVendas, without looking up again what Primeiras found for these lines.
    std::optional<std::vector<QStringList>> Restringir(TFDConnection &Conexao, const TPedidoBusca &Pedido, QStringList Linhas);

private:
    QStringList fCondicoes;
    QStringList fLinhas;
    std::unique_ptr<TPelosIndices> fAchados;
};
