#pragma once

#include "platform/ui/FieldDataLink.h"

#include <QPlainTextEdit>

// The data-aware memo: shows a text field whole and writes it back when the focus leaves after
// the operator changed it.
class TDBMemoEx : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemoEx(QWidget *parent = nullptr);

    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MostrarCampo(TFieldDataLink::TMudanca mudanca);

    TFieldDataLink fLink;
};
