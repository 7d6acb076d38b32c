#pragma once

#include "shell/forms/TelaMDI.h"

class QPushButton;
class QTabWidget;

// How a settings list shows a stored value it does not hold (a printer the spooler does not list
// now, an account no longer among the accounts): kept and marked, so that an untouched "Salvar"
// writes back what it read.
QString ForaDaLista(const QString &valor);

// What the settings screens share: the caption "Configurações", the tabs PageControl1 and under
// them "Cancelar" (hint "Cancelar e Sair"), which closes without writing, and "Salvar" (hint
// "Salvar e Sair"), which runs BtnOkClick: an error it raises is shown and the screen stays open.
// The values are read when the screen is first shown; when reading fails, the error is shown and
// the screen closes, since "Salvar" would write the values it could not read over the stored ones.
// Other code drives it as the operator does, through its controls' names.
class TTelaConfiguracao : public TTelaMDI {
    Q_OBJECT
protected:
    virtual void BtnOkClick() = 0;
    void BtnCancelClick() { Close(); }

    QTabWidget *PageControl1;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

    // The component name of the screen.
    TTelaConfiguracao(const char *nome, QWidget *parent);
    // Fills the controls with the stored values.
    virtual void LerConfiguracoes() = 0;
    void FormCreate() final;
};
