#pragma once

#include <QString>
#include <QStringList>

// The card-payment (TEF) component the sale's voucher prints ask: the voucher lines of a
// transaction, whether the last voucher may be printed again, whether the pending transaction can
// be cancelled, and the end of an operation. The station has no card terminal: its provider is
// TTefNulo, which has no voucher and allows nothing.
class TTef {
public:
    virtual ~TTef() = default;
    // The voucher of the transaction of that control number; of the last one when it is empty.
    virtual QStringList Comprovante(const QString &NumeroControle) = 0;
    virtual bool PodeReimprimir() = 0;
    virtual bool PodeCancelar(int Transacao) = 0;
    virtual void FinalizarOperacao() = 0;
};

class TTefNulo : public TTef {
public:
    QStringList Comprovante(const QString &) override { return {}; }
    bool PodeReimprimir() override { return false; }
    bool PodeCancelar(int) override { return false; }
    void FinalizarOperacao() override {}
    // The one provider of the station.
    static TTefNulo &Instancia()
    {
        static TTefNulo tef;
        return tef;
    }
};
