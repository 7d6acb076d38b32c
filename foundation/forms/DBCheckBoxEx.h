#pragma once

#include "platform/ui/FieldDataLink.h"

#include <QCheckBox>

// The data-aware check box, drawn on its parent's background. A Boolean field is written as
// true or false; any other field takes "S" or "N", as the system stores its flags.
class TDBCheckBoxEx : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBoxEx(QWidget *parent = nullptr);

    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);

private:
    void MostrarCampo();
    void Gravar(bool marcado);

    TFieldDataLink fLink;
    const QString fValueChecked = QStringLiteral("S");
    const QString fValueUnchecked = QStringLiteral("N");
};
