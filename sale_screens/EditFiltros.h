#pragma once

#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"

#include <functional>

// The text editor of the screens that takes only the characters given (and backspace): the quick
// entry's digits and "*", the digits of a person's id. Pasted text goes through the same filter.
class TEditCaracteres : public TEditEx {
    Q_OBJECT
public:
    TEditCaracteres(const QString &aceitos, QWidget *parent = nullptr);
    bool Rejects(QChar c) const override;

private:
    QString fAceitos;
};

// The number editor with a refusal of its own on top of the number filter, asked at each
// character (the item form's quantity refuses the comma while the product is sold by the unit).
class TEditNumericoFiltrado : public TEditNumericEx {
    Q_OBJECT
public:
    explicit TEditNumericoFiltrado(QWidget *parent = nullptr);
    std::function<bool(QChar)> Recusar;
    bool Rejects(QChar c) const override;
};
