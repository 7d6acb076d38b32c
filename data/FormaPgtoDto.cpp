/*
 * Guards the dates of a payment while they are being set, and keeps an order's payments as a list
 * of bare pointers. The three setters share one age check and differ in field and message; a
 * payment must outlive its stay in the list.
 */
#include "data/FormaPgtoDto.h"

#include "data/ObjectList.h"
#include "foundation/Exceptions.h"
#include "platform/os/Clock.h"

std::unique_ptr<TFormaPgtoDto> TFormaPgtoDto::Clone() const
{
    // The copy takes the dates as they are, past the setters' check.
    return std::make_unique<TFormaPgtoDto>(*this);
}

void TFormaPgtoDto::SetData(TDateTime &campo, TDateTime Value, const char *mensagem)
{
    // The limit moves with the calendar: on 15/03/2025 it is 15/03/2015, and that day still passes
    // at any hour.
    const QDate limite = Clock::Today().addMonths(-120);
    if (Value.DatePart() < TDateTime::fromDate(limite)) throw EParamError(QString::fromUtf8(mensagem));
    campo = Value;
}

void TFormaPgtoDto::SetLancamento(TDateTime Value)
{
    SetData(fLancamento, Value, "A data de lançamento é muito antiga.");
}

void TFormaPgtoDto::SetPagamento(TDateTime Value)
{
    SetData(fPagamento, Value, "A data de pagamento é muito antiga.");
}

void TFormaPgtoDto::SetVencimento(TDateTime Value)
{
    // Tipo is read now, so set it before the due date; a later change to Parcela does not check
    // the stored date.
    if (Tipo != TTipoFormaPgto::Parcela) {
        fVencimento = Value;
        return;
    }
    SetData(fVencimento, Value, "A data de vencimento é muito antiga.");
}

int TListaFormaPgto::Add(TFormaPgtoDto *Obj)
{
    fItems.append(Obj);
    return Count() - 1;
}

TFormaPgtoDto *TListaFormaPgto::operator[](int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListIndexError(Index);
    return fItems[Index];
}

TFormaPgtoDto *TListaFormaPgto::Find(const QString &CodTipoPg) const
{
    for (TFormaPgtoDto *forma : fItems)
        if (forma->CodTipoPg == CodTipoPg) return forma;
    return nullptr;
}
