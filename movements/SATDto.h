#pragma once

#include "data/ObjectList.h"
#include "movements/FormaPgtoSATDto.h"
#include "movements/ImpostosSATDto.h"
#include "movements/PessoaSATDto.h"
#include "movements/ProdutoSATDto.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <memory>

// An electronic fiscal coupon (CF-e) held in memory: recipient, numbered lines with their
// products and taxes, payments, and the coupon-level discount or surcharge shared over the
// lines. Nothing in this system transmits a coupon or writes its XML.

class TItemSATDto {
public:
    void Clear();
    // Works out the line's three burden amounts (its product total times each percentage / 100,
    // four places) and answers their sum rounded to two places (ABNT).
    Currency GetValorLei12741();

    qint32 Item = 0;  // the line number
    TProdutoSATDto Produto;
    TImpostosSATDto Impostos;
};

class TListaItensSATDto : public TObjectList<TItemSATDto> {
public:
    using TObjectList::Add;
    // Appends a new line numbered one above the last line's number (1 for an empty list).
    TItemSATDto *Add();
    // Removes and frees the line, then numbers the lines 1, 2, 3... in list order.
    void Delete(int Index);
    TItemSATDto *GetObject(int Index) const { return Objects(Index); }
    void SetObject(int Index, std::unique_ptr<TItemSATDto> Item) { SetObjects(Index, std::move(Item)); }
};

class TSATDto {
public:
    // Everything emptied: recipient, lines, payments, texts, date, time and numbers.
    void Clear();

    // Sums over the lines in list order, exact.
    Currency GetSubtotal() const;
    Currency GetTotal() const;
    Currency GetDesconto() const;      // the lines' ValDesconto
    Currency GetAcrecimo() const;      // the lines' ValOutro
    Currency GetRatDesconto() const;   // the lines' ValRatDesc
    Currency GetRatAcrecimo() const;   // the lines' ValRatAcr
    Currency GetTotalDesconto() const;
    Currency GetTotalAcrecimo() const;
    Currency GetValorICMS() const;
    Currency GetValorPIS() const;
    Currency GetValorCOFINS() const;
    // Each line's GetValorLei12741 (which works out its amounts).
    Currency GetValorLei12741();
    Currency GetTotalPago() const;  // the payments' Valor

    // A coupon discount shared over the lines in proportion to their bases (ValOutro + subtotal
    // - ValDesconto): ratio Valor / the sum of the bases at four places, each share the ratio x
    // the base rounded to two places, what the shares miss of Valor given to the first line with
    // the largest base. Every surcharge share goes to 0. A sum of bases of 0 or less throws
    // EZeroDivide before any line changes.
    void SetDesconto(Currency Valor);
    // The same for a coupon surcharge; every discount share goes to 0.
    void SetAcrecimo(Currency Valor);

    QString Chave;
    TDateTime Data;
    TDateTime Hora;
    qint32 NumCFe = 0;
    qint64 NumSerie = 0;
    TPessoaSATDto Destinatario;
    TListaItensSATDto Itens;
    TListaFormaPgtoSATDto Pagamento;
    QString InfCpl;

private:
    template <class F>
    Currency Somar(F valor) const;
    void Ratear(Currency Valor, bool desconto);
};
