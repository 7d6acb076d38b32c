#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

class TFDConnection;
class TFDQuery;

// The promotions of the lookups. Every check judges a promotion's date range, its daily window
// (both ends included) and its weekday against one instant: the moment GetPromocao ran, so a
// promotion whose window ends at 12:00:00 counts for a reload at 12:00:00 and not for one a
// second later, whatever the time of the check. The server finds, for the product checked, the
// first entry that holds in the order of idPromocao; the date and time go to it as parameters.
class TPromocao {
public:
    // Takes the clock's moment (or the one given) as the instant of the following checks and the
    // connection they read on; the answers known so far are dropped.
    void GetPromocao(TFDConnection &fConector);
    void GetPromocao(TFDConnection &fConector, const QDateTime &momento);
    // True when a promotion holds for the product at the instant; ValorVenda then takes its
    // price. Otherwise ValorVenda stays as it was. Database errors pass to the caller.
    bool VerificarPromocao(qint64 IdProduto);
    Currency ValorVenda() const { return fValor; }

    // The check as a sub-select for a statement of the caller: the promotion price of the product
    // whose id the SQL expression gives, NULL when none holds. Vincular gives its parameters
    // their values in the caller's query.
    QString PrecoSQL(const QString &IdProduto) const;
    void Vincular(TFDQuery &query) const;
    // The answer such a statement read for a product (NULL: none holds), so that its check
    // needs no statement of its own.
    void Conhecer(qint64 IdProduto, const Variant &Preco);

private:
    TFDConnection *fConector = nullptr;
    QDateTime fMomento;
    Currency fValor;
    QHash<qint64, std::optional<Currency>> fConhecidos;
};
