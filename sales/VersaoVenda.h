#pragma once

#include <QString>

#include "platform/values/Variant.h"

#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <vector>

class TDataSet;
class TFDConnection;

// Rows of a sale as a version read them: the columns, and each row's values by its line number
// (idItem; 0 in the header), in the order read.
struct TLinhasGravadas {
    QStringList Colunas;
    std::multimap<qint32, std::vector<Variant>> Linhas;
    friend bool operator==(const TLinhasGravadas &, const TLinhasGravadas &) = default;
};

// What an order's stored rows held when this station last read or wrote them: every column of
// its vendas row and of each of its itens_vendas rows. The schema is made outside the system and
// other programs write these tables too, so a change is seen by comparing the stored values
// themselves rather than a column of our own; a status check alone lets two stations editing one
// quote both pass. Copies share the rows read.
class TVersaoVenda {
public:
    // No version: a sale neither read nor saved here.
    TVersaoVenda() = default;

    // The rows of the sale as they are now; an empty version when it has no vendas row. With
    // Bloquear the rows are read FOR UPDATE, so that they stay as read until the caller's unit
    // of work ends (a second station saving the same sale waits, then sees the new rows).
    static TVersaoVenda Ler(TFDConnection &conexao, qint64 idVenda, bool Bloquear);
    // The same version from rows a load read as Ler reads them (its statements' text, without
    // lock), all fetched: the header's "SELECT * FROM vendas WHERE idVenda = " and the id, and
    // the lines' "SELECT i.*" with columns of the load's own after them, "FROM itens_vendas AS i
    // WHERE i.idVenda = " and the id, "ORDER BY i.idItem, i.idVendaItem". The lines' first
    // ColunasItens columns are the table's.
    static TVersaoVenda DasLinhas(const TDataSet &Cabecalho, const TDataSet &Itens, int ColunasItens);
    // The version after a save that, within the unit of work that read Lida under lock, wrote
    // (updated, inserted or deleted) only the lines of the numbers Escritas, and the header when
    // CabecalhoEscrito: what was written is read again, the rest is taken from Lida. The same as
    // Ler then.
    static TVersaoVenda Depois(TFDConnection &conexao, qint64 idVenda, TVersaoVenda Lida, const std::set<qint32> &Escritas,
                               bool CabecalhoEscrito);

    bool Vazia() const { return !fCabecalho; }
    // The rows read; empty for an empty version.
    const TLinhasGravadas &Cabecalho() const;
    const TLinhasGravadas &Itens() const;
    friend bool operator==(const TVersaoVenda &a, const TVersaoVenda &b);

private:
    // Changed only by Depois, when no other copy holds them.
    std::shared_ptr<TLinhasGravadas> fCabecalho, fItens;
};

// The refusal of a save or a change when the stored rows are no longer this station's version:
// "Esta venda foi alterada em outro computador, portanto, operação será cancelada.".
QString MensagemVendaAlterada();
// The refusal when the stored rows are those from before this object's own last save: that save's
// unit of work never reached the database (its connection lost, or rolled back).
QString MensagemGravacaoDesfeita();
