#pragma once

#include "data/ObjectList.h"
#include "data/TipoNFCe.h"
#include "platform/values/Currency.h"

#include <QString>
#include <memory>

// One payment of a CF-e coupon: a means of payment and the amount handed over in it.
class TFormaPgtoSATDto {
public:
    void Clear() { *this = TFormaPgtoSATDto(); }

    Currency Valor() const { return fValor; }
    // A negative amount is refused with ESat "O valor deve ser maior ou igual a zero.".
    void SetValor(Currency Value);
    // The payment means of the coupon (cash until set).
    TTipoNFCe TipoNFCe() const { return fTipoNFCe; }
    void SetTipoNFCe(TTipoNFCe Value) { fTipoNFCe = Value; }

    QString CodigoTipoPG;
    bool Cartao = false;

private:
    TTipoNFCe fTipoNFCe = TTipoNFCe::Dinheiro;
    Currency fValor;
};

class TListaFormaPgtoSATDto : public TObjectList<TFormaPgtoSATDto> {
public:
    using TObjectList::Add;
    // Appends a new payment with the cleared values and returns it.
    TFormaPgtoSATDto *Add();
    TFormaPgtoSATDto *GetObject(int Index) const { return Objects(Index); }
    void SetObject(int Index, std::unique_ptr<TFormaPgtoSATDto> Item) { SetObjects(Index, std::move(Item)); }
};
