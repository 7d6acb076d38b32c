#pragma once

#include "platform/ui/FieldDataLink.h"

#include <QCheckBox>

// The data-aware check box, drawn on its parent's background. A Boolean field is written as
// true or false; any other field takes ValueChecked or ValueUnchecked ("S" and "N", as the
// system stores its flags).
class TDBCheckBoxEx : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBoxEx(QWidget *parent = nullptr);

    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);
    TFieldDataLink &DataBinding() { return fLink; }
    const QString &ValueChecked() const { return fValueChecked; }
    const QString &ValueUnchecked() const { return fValueUnchecked; }
    void SetValues(const QString &checked, const QString &unchecked);

private:
    void MostrarCampo();
    void Gravar(bool marcado);

    TFieldDataLink fLink;
    QString fValueChecked = QStringLiteral("S");
    QString fValueUnchecked = QStringLiteral("N");
};
