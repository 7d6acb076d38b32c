#pragma once

#include "foundation/forms/CoresEditor.h"
#include "platform/ui/FieldDataLink.h"

#include <QLineEdit>

// The data-aware editor with an input mask (Qt's mask syntax): focus and read-only colours;
// writes its text into the bound field when the focus leaves after the operator changed it, with
// the mask's literal characters or, when they are not to be saved, without them ("01001000" of
// "01.001-000").
class TDBMaskEditEx : public QLineEdit {
    Q_OBJECT
public:
    static constexpr TColor DefaultColorSelection = 14811135;

    explicit TDBMaskEditEx(QWidget *parent = nullptr);

    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);
    TField *Field() const { return fLink.Field(); }

    // clDefault: no focus colour.
    TColor ColorSelection() const { return FColorSelection; }
    void SetColorSelection(TColor color) { FColorSelection = color; }
    TColor ColorReadOnly() const { return fCores.ColorReadOnly(); }
    void SetColorReadOnly(TColor color) { fCores.SetColorReadOnly(color); }
    bool ReadOnlyEx() const { return isReadOnly(); }
    void SetReadOnlyEx(bool on);
    void SetSalvarLiterais(bool on) { fSalvarLiterais = on; }

signals:
    void OnEnter();
    void OnExit();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MostrarCampo(TFieldDataLink::TMudanca mudanca);
    void AtualizarLeitura();

    TFieldDataLink fLink;
    TColor FColorSelection = DefaultColorSelection;
    TCoresEditor fCores;
    bool fReadOnlyProprio = false;
    bool fSalvarLiterais = true;
};
