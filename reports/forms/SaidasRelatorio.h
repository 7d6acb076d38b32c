#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class AMiniImpressora;
class QAbstractButton;
class QKeyEvent;
class QPushButton;
class TFormRows;

// What the report dialogs share.

// The print types of the dialogs' list, in its order, which is also that of NERP.cfg's saved type.
enum TTipoImpressao { sA4, sA5, sMatricialContinuo, sMatricialBobina, sMiniImpressora };
// The list's captions: "A4", "A5", "Matricial (Contínuo)", "Matricial (Bobina)", "MiniImpressora".
QStringList TiposImpressao();
// The type saved in NERP.cfg, brought within the list.
int TipoImpressaoSalvo();
// The two dot-matrix types, which ask for a printer.
bool TipoMatricial(int tipo);

// The dialogs' "Imprimir" (BtnPrint) and "Cancelar" (BtnCancel) buttons, in the buttons' row of
// the dialog's declared form.
struct TBotoesRelatorio {
    QPushButton *Imprimir;
    QPushButton *Cancelar;
};
TBotoesRelatorio BotoesRelatorio(TFormRows &form);

// Enter presses "Imprimir" and Esc "Cancelar", wherever the focus is; true for those two keys.
bool TeclaDoRelatorio(const QKeyEvent &event, QAbstractButton *imprimir, QAbstractButton *cancelar);

// The dot-matrix text written, in the Windows code page, to a destination in the forms
// MatrixDestination.h takes, with the station's "Portas" mapping and spool folder (NERP.cfg).
// Throws Exception with the reason when the destination is refused or fails.
void EnviarMatricial(const QString &destino, const QString &texto);

// The receipt printer of NERP.cfg, its buffer filled by `montar` and printed `copias` times (the
// same buffer each time); nothing happens for model 3 ("Nenhuma"). Any failure, of the printer or
// of `montar`, shows "Mini-Impressora Não CONECTADA" titled `titulo`.
void EnviarMiniImpressora(const std::function<void(AMiniImpressora &)> &montar, int copias, const QString &titulo);
