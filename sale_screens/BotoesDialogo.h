#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class TForm;

// The bottom row of the order form's small dialogs, at the right: the confirm button BtnOk
// (hint "Salvar e Sair") and "Cancelar" BtnCancel (hint "Cancelar e Sair"), which closes the
// dialog with Cancel.
struct TBotoesDialogo {
    QPushButton *Ok;
    QPushButton *Cancelar;
};
TBotoesDialogo BotoesDialogo(TForm *dialogo, const QString &textoOk, QBoxLayout *layout);
