#pragma once

#include "foundation/forms/CoresEditor.h"
#include "platform/ui/FilteredLineEdit.h"

// What TEditEx, TEditNumericEx and TButtonEditEx add to a one-line editor: a background colour
// while focused and editable, a read-only colour, and whether the text changed while the control
// had the focus.
class TCustomEditEx : public TFilteredLineEdit {
    Q_OBJECT
public:
    static constexpr TColor DefaultColorSelection = 0xE1FFFF;
    static constexpr TColor DefaultColorReadOnly = TCoresEditor::DefaultColorReadOnly;

    // clDefault: no focus colour.
    TColor ColorSelection() const { return FColorSelection; }
    void SetColorSelection(TColor color) { FColorSelection = color; }
    TColor ColorReadOnly() const { return fCores.ColorReadOnly(); }
    void SetColorReadOnly(TColor color) { fCores.SetColorReadOnly(color); }
    // Read-only with the read-only colour, or editable with the normal colour.
    bool ReadOnlyEx() const { return isReadOnly(); }
    virtual void SetReadOnlyEx(bool on);

    // Valid after the first focus exit: whether the text at exit differs from the text at entry.
    bool Alterado() const { return fAlterado; }
    // The text at the last focus entry.
    QString OldText() const { return fOldText; }

    QColor Background() const;

signals:
    // The form's enter and exit events of the control.
    void OnEnter();
    void OnExit();

protected:
    enum class ErrosAoSair { Engolir, Mostrar };
    TCustomEditEx(QWidget *parent, bool selecionarAoClicar, ErrosAoSair erros);

    // The editor's own handling when the focus leaves, after the colours are painted; it fires
    // the exit event.
    virtual void SaidaBase();
    // The notice of a refused paste, as the screens' information box.
    void AvisarColagemRecusada(const QString &aviso) override;
    // Whether focus entry and a click select the whole text.
    virtual bool SelecionarAoEntrar() const { return true; }
    virtual bool SelecionarAoClicar() const { return fSelecionarAoClicar; }

    // Between the focus entry and the exit. Another window taking the keyboard for a while (a
    // dialog, a menu) neither leaves the control nor enters it again: the exit waits until the
    // focus moves to another control of the window, so that a dialog opened by one box's exit
    // event does not run the exit event of the box the focus was moving to.
    bool Dentro() const { return fDentro; }
    static bool TrocaDeJanela(const QFocusEvent *event);
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Sair();

    TColor FColorSelection = DefaultColorSelection;
    TCoresEditor fCores;
    bool fAlterado = false;
    bool fDentro = false;
    QString fOldText;
    bool fSelecionarAoClicar;
    ErrosAoSair fErros;
};
