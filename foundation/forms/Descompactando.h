#pragma once

#include "foundation/Descompactar.h"
#include "platform/ui/Form.h"

class QLabel;

// The updater's unpacking window: a small dialog-bordered window, 80 high, centred on the main
// window, with one label ("Descompactando: 2 de 5"). Hand Progresso to
// TAtualizador::ProgressoDescompactar: a text shows the window with it, an empty one hides it.
class TfrmDescompactando : public TForm {
    Q_OBJECT
public:
    explicit TfrmDescompactando(QWidget *parent = nullptr);

    void Progresso(const QString &Texto);
    // Progresso as the unpacker takes it.
    TProgressoDescompactar Receptor();

private:
    QLabel *lblStatus;
};
