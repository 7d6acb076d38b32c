#pragma once

#include "data/ObjectList.h"
#include "platform/values/Currency.h"

#include <QDateTime>
#include <QString>

class TFDConnection;

// One promotion entry of a product: its promotion price and the weekdays it holds on ("S").
class TProduto {
public:
    qint64 IdProduto = 0;
    Currency ValVenda;
    QString Domingo, Segunda, Terca, Quarta, Quinta, Sexta, Sabado;

    // The weekday field of the date (Sunday: Domingo ... Saturday: Sabado) is "S".
    bool ValeNoDia(const QDate &dia) const;
};

// The promotions of the lookups. Every check judges a promotion's date range, its daily window
// (both ends included) and its weekday against one instant: the moment GetPromocao ran, so a
// promotion that ends at 12:00:00 counts for a reload at 12:00:00 and not for one a second
// later, whatever the time of the check. The entries of a product are read at its check, in the
// order of idPromocao, and the first one that holds wins.
class TPromocao {
public:
    // Takes the clock's moment as the instant of the following checks and the connection they
    // read on; the entries of the last check are dropped.
    void GetPromocao(TFDConnection &fConector);
    // True when an entry of the product holds at the instant; ValorVenda then takes its price.
    // Otherwise ValorVenda stays as it was. Database errors pass to the caller.
    bool VerificarPromocao(qint64 IdProduto);

    Currency ValorVenda() const { return fValor; }
    // The entries of the product of the last check that hold on the instant's date and time.
    const TObjectList<TProduto> &Produtos() const { return fProdutos; }
    const QDateTime &Momento() const { return fMomento; }

private:
    TFDConnection *fConector = nullptr;
    QDateTime fMomento;
    Currency fValor;
    TObjectList<TProduto> fProdutos;
};
