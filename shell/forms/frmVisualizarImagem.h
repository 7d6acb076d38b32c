#pragma once

#include "platform/ui/Form.h"

class QImage;
class QLabel;
class QPushButton;
class QScrollArea;

// The picture viewer: the picture at the top left of a scroll box, so that a large one scrolls.
// The opener gives it the picture and shows it modally; Esc or "Sair" closes it.
class TfrmVisualizarImagem : public TForm {
    Q_OBJECT
public:
    TfrmVisualizarImagem();

    // Shows the picture at its own size.
    void SetImagem(const QImage &imagem);

private:
    QScrollArea *ScrollBox1;
    QLabel *Imagem;
    QPushButton *BtnCancel;
};
