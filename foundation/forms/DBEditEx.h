#pragma once

#include "foundation/forms/CustomEditEx.h"
#include "platform/ui/FieldDataLink.h"

// The data-aware text editor: shows one field of a data set in capitals and writes its text into
// the field when the focus leaves. On a numeric field it selects all on entry and on click, takes
// only a number of at most Decimais places within MinValue and MaxValue, and corrects a value out
// of range to the limit with a warning, keeping the focus. The range is checked when a maximum is
// set and the text is not empty, or when a minimum other than 0 is set; the minimum then applies,
// 0 included, while a maximum of 0 is no upper limit (it would keep every positive value out).
class TDBEditEx : public TCustomEditEx {
    Q_OBJECT
public:
    explicit TDBEditEx(QWidget *parent = nullptr);

    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);
    TFieldDataLink &DataBinding() { return fLink; }
    TField *Field() const { return fLink.Field(); }
    // The bound field holds a number: integer, floating, currency or decimal (not the DECIMAL
    // columns of more than four places).
    bool CampoNumerico() const;

    // Decimal places allowed and shown; setting it truncates both limits to that many places.
    qint16 Decimais() const { return FDecimais; }
    void SetDecimais(qint16 value);
    // Setting a limit raises Decimais to the places the limit has.
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);

    // Read-only also while the bound field cannot be changed.
    void SetReadOnlyEx(bool on) override;

    // Whether the numeric typing filter takes the character with the text and selection now.
    bool AceitaTecla(QChar c) const;
    // The numeric filter on a numeric field, then the text filters.
    bool Rejects(QChar c) const override;

protected:
    // On a numeric field the typing filter's rule for a whole text: Decimais places, the minus
    // where the filter takes it, within the range the exit checks.
    std::optional<TFormaNumero> FormaNumero() const override;
    bool BeforeTextChange() override;
    void SaidaBase() override;
    bool SelecionarAoEntrar() const override { return CampoNumerico(); }
    bool SelecionarAoClicar() const override { return CampoNumerico(); }
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MostrarCampo(TFieldDataLink::TMudanca mudanca);
    void AtualizarLeitura();
    bool DentroDosLimites();
    void Corrigir(double limite, const QString &aviso);
    void Gravar();
    double Truncar(double valor) const;
    // The FormatFloat pattern of Decimais places.
    QString PadraoDecimais() const;

    TFieldDataLink fLink;
    qint16 FDecimais = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool fReadOnlyProprio = false;
};
