#pragma once

#include <QByteArray>
#include <QString>

#include "platform/values/Variant.h"

#include <QStringList>
#include <map>
#include <set>
#include <vector>

class TFDConnection;

// Rows of a sale as a version read them: the columns, and each row's values by its line number
// (idItem; 0 in the header), in the order read.
struct TLinhasGravadas {
    QStringList Colunas;
    std::multimap<qint32, std::vector<Variant>> Linhas;
};

// What an order's stored rows held when this station last read or wrote them: a digest of every
// column of its vendas row and of each of its itens_vendas rows. The schema is made outside the
// system and other programs write these tables too, so a change is seen by comparing the stored
// values themselves rather than a column of our own; a status check alone lets two stations
// editing one quote both pass.
class TVersaoVenda {
public:
    // No version: a sale neither read nor saved here.
    TVersaoVenda() = default;

    // The rows of the sale as they are now; an empty version when it has no vendas row. With
    // Bloquear the rows are read FOR UPDATE, so that they stay as read until the caller's unit
    // of work ends (a second station saving the same sale waits, then sees the new rows).
    // Linhas, when given, receives the lines read.
    static TVersaoVenda Ler(TFDConnection &conexao, qint64 idVenda, bool Bloquear, TLinhasGravadas *Linhas = nullptr);
    // The version after a save that, within the unit of work that read Linhas under lock, wrote
    // (updated, inserted or deleted) only the lines of the numbers Escritas: the header and those
    // lines are read again, the other lines are taken from Linhas. The same as Ler then.
    static TVersaoVenda Depois(TFDConnection &conexao, qint64 idVenda, TLinhasGravadas Linhas, const std::set<qint32> &Escritas);

    bool Vazia() const { return fDigest.isEmpty(); }
    friend bool operator==(const TVersaoVenda &, const TVersaoVenda &) = default;

private:
    static TVersaoVenda De(const TLinhasGravadas &cabecalho, const TLinhasGravadas &linhas);
    QByteArray fDigest;
};

// The refusal of a save or a change when the stored rows are no longer this station's version:
// "Esta venda foi alterada em outro computador, portanto, operação será cancelada.".
QString MensagemVendaAlterada();
