#pragma once

#include "foundation/Atualizador.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class TProgressBarEx;

// The updater's wait window: borderless, 400 by 200, centred on the main window, "Download em
// andamento" over a progress bar; shown without blocking while the package downloads. Hand it to
// TAtualizador::Aguarde.
class TfrmAguardar : public TForm, public TAguardeDownload {
    Q_OBJECT
public:
    explicit TfrmAguardar(QWidget *parent = nullptr);

    void Mostrar() override;
    void Progresso(qint64 recebidos, qint64 total) override;
    void Fechar() override;

private:
    QFrame *Panel1;
    QLabel *lblMensagem;
    TProgressBarEx *ProgressBar1;
};
