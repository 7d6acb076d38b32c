#pragma once

#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"

#include <functional>

// The text editor of the screens that takes only the characters given (and backspace): the quick
// entry's digits and "*", the digits of a person's id. Pasted or dropped text holding any other
// character (blanks around it aside) is refused whole, with the notice given: filtered, "1,5*5"
// would become another number than the one copied.
class TEditCaracteres : public TEditEx {
    Q_OBJECT
public:
    TEditCaracteres(const QString &aceitos, const QString &avisoColagem, QWidget *parent = nullptr);
    bool Rejects(QChar c) const override;

protected:
    QString RecusaColagem(const QString &text) const override;

private:
    QString fAceitos;
    QString fAvisoColagem;
};

// The number editor with a refusal of its own on top of the number filter, asked at each
// character (the item form's quantity refuses the comma while the product is sold by the unit).
// A paste meets the same refusals: a fraction pasted into a quantity by the unit is refused
// whole, and a box that takes no digit now takes no paste either.
class TEditNumericoFiltrado : public TEditNumericEx {
    Q_OBJECT
public:
    explicit TEditNumericoFiltrado(QWidget *parent = nullptr);
    // What this box refuses besides the number filter; none by default.
    void SetRecusar(std::function<bool(QChar)> recusar) { fRecusar = std::move(recusar); }
    bool Rejects(QChar c) const override;

private:
    std::function<bool(QChar)> fRecusar;
};
