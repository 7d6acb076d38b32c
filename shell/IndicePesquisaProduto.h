#pragma once

#include "shell/FiltroTrigramas.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFDConnection;

// The product search's texts held by the station: for every product the search lists (active,
// of a group offered in sales), the text of each searched column, folded so that
// two characters the column's collation takes as equal in a LIKE are the same character. A
// search runs the statement's LIKE patterns over them in memory and gives the ids that match;
// the statement, kept to those ids, then reads the rows and checks them again. Only the texts that
// hold a run of letters every match of the pattern holds are matched, the one the texts hold least;
// it is looked for through a trigram filter of the texts (TFiltroTrigramas), so that a text found
// nowhere, a bar code or a rare word reads little of them.
//
// The fold comes from the server itself: the weight of every character the texts or a pattern
// hold, under the collation the LIKE compares with (the column's; for a number, the
// connection's), asked of the server once. The index holds only while produtos, grupo_produtos
// and marcas are unchanged: Atual compares the tables' last-change times, which the server keeps
// per table; a change by any program, once committed, makes it stale. The time the server
// records is that of the transaction's first write, so an index is only built when the last
// change is older than kAssentamentoS (a unit that wrote in that same second and stays open
// longer would go unseen). The stock, which every sale changes, is held apart under the time of
// produtos_estoque, and only when that had settled at the reading.
class TIndicePesquisaProduto {
public:
    static constexpr int kAssentamentoS = 60;

    // Reads the texts through conexao (a session given to it alone) in blocks, ending early with
    // nullptr when cancelar becomes true. Also nullptr where the server cannot tell changes (not
    // MariaDB 10.2 or later) or a column's character set is not UTF-8. Throws on a server error.
    // assentamentoS: how old the last change must be (tests use 0).
    static std::unique_ptr<TIndicePesquisaProduto> Carregar(TFDConnection &conexao, const std::atomic<bool> &cancelar,
                                                            int assentamentoS = kAssentamentoS);

    // Seconds to wait before Carregar may build (the tables changed too recently); 0: now.
    static int EsperaAntesDeCarregar(TFDConnection &conexao);

    // Whether the tables are as they were when the texts were read (one look at the server).
    bool Atual(TFDConnection &conexao) const;

    // The ids, in increasing order, of the products where the column of some entry matches its
    // LIKE pattern (the columns of ColunasPesquisaProduto but the stock: IdsEstoque).
    // At most limite + 1 ids, the lowest: more than limite means "more than limite". Characters of the
    // patterns not seen yet are weighed on conexao. nullopt when a pattern holds what a column
    // cannot compare (a character beyond its character set).
    struct TCondicao {
        QString Coluna;
        QString Padrao;
    };
    std::optional<std::vector<qint64>> Ids(const std::vector<TCondicao> &condicoes, std::size_t limite, TFDConnection &conexao);

    // Whether the pattern can match the text of a number (digits, point, minus) under the
    // connection's collation; asks conexao for characters not seen yet.
    bool PodeCasarNumero(const QString &padrao, TFDConnection &conexao);

    // The stock texts are held too when produtos_estoque had settled at the reading; whether
    // they still are as read (one look at the server), and the listed products whose stock
    // matches the pattern.
    bool EstoqueAtual(TFDConnection &conexao) const;
    // Only ids up to ate, when given (a search that needs no more).
    std::vector<qint64> IdsEstoque(const QString &padrao, TFDConnection &conexao, std::optional<qint64> ate = std::nullopt);

    // How many listed products come before the id.
    std::size_t Antes(qint64 id) const { return std::size_t(std::lower_bound(fIds.begin(), fIds.end(), id) - fIds.begin()); }
    // Whether the search lists the product (active, of a group offered in sales).
    bool Listado(qint64 id) const { return std::binary_search(fIds.begin(), fIds.end(), id); }

private:
    TIndicePesquisaProduto() = default;

    struct TColacao {
        QString Nome;
        bool Utf8mb3 = false;
        QHash<char32_t, char32_t> Dobra;         // a character to the first one of its weight
        QHash<QByteArray, char32_t> PorPeso;     // a weight to that character
    };
    struct TToken {
        enum Tipo { Letra, Um, Varios } tipo;
        char32_t c = 0;
    };
    struct TPadrao {
        std::vector<TToken> tokens;
        bool comUm = false;                      // holds "_": matched character by character
        std::vector<std::string> segmentos;      // otherwise: the literal runs between the "%"
        std::vector<std::string> corridas;       // the runs of letters every match holds
        std::string chave;                       // the one the texts hold least (Chave)
        bool valido = true;
    };

    int Colacao(const QString &nome, bool utf8mb3);
    void Pesar(int colacao, const std::vector<char32_t> &caracteres, TFDConnection &conexao);
    TPadrao Compilar(const QString &padrao, int colacao, TFDConnection &conexao);
    static bool Casa(const TPadrao &p, std::string_view texto);
    // The run of letters least frequent in a sample of the texts: the fewer places to look at.
    std::string Chave(const std::vector<std::string> &corridas) const;

    QString fBanco;
    QString fMarca;       // the tables' change times and creation, as read before the texts
    qint64 fInicioServidor = 0;
    std::vector<TColacao> fColacoes;
    int fColacaoConexao = 0;
    QStringList fColunas;                       // the column expressions held, in their order
    std::vector<int> fColacaoDaColuna;
    std::vector<qint64> fIds;
    std::vector<quint32> fInicio;               // per product and column, the start in fTexto
    std::vector<bool> fNulo;
    std::string fTexto;                         // the folded texts, UTF-8
    TFiltroTrigramas fFiltro;                   // where in fTexto a run of letters can stand
    bool fTemEstoque = false;
    QString fMarcaEstoque;
    std::vector<quint32> fEstoqueInicio;
    std::vector<bool> fEstoqueNulo;
    std::string fEstoqueTexto;
    TFiltroTrigramas fEstoqueFiltro;
};
