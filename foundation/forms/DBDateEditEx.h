#pragma once

#include "platform/ui/FieldDataLink.h"

#include <QDateEdit>

// The data-aware date editor ("dd/MM/yyyy" with a calendar): every date the operator sets goes
// into the bound field at once. A NULL date shows empty; while the text is no date an error icon
// stands at its end, and a date the operator leaves unreadable becomes today.
class TDBDateEditEx : public QDateEdit {
    Q_OBJECT
public:
    explicit TDBDateEditEx(QWidget *parent = nullptr);

    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);
    // The date shown; null when the field is NULL.
    QDate Data() const;
    // Whether the error icon is shown: the text is not a date.
    bool ErroIndicado() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MostrarCampo();
    void Gravar(const QDate &data);
    void IndicarErro();

    TFieldDataLink fLink;
    QAction *fErro;
    bool fMostrando = false;
};
