/*
 * Shows one picture in a window of its own, through a label held by a scroll area. The constructor
 * builds the viewer empty; SetImagem then fills it and can be called again to swap the picture.
 */
#include "shell/forms/frmVisualizarImagem.h"

#include "platform/dialogs/DialogService.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmVisualizarImagem::TfrmVisualizarImagem()
{
    setObjectName(QStringLiteral("frmVisualizarImagem"));
    setWindowTitle(QStringLiteral("Visualizar imagem"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(13);
    setFont(fonte);
    resize(800, 600);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area leaves the label's size alone, so the size set in SetImagem decides when
    // scroll bars appear.
    ScrollBox1->setWidgetResizable(false);
    Imagem = new QLabel;
    Imagem->setObjectName(QStringLiteral("Imagem"));
    Imagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Imagem);
    BtnCancel = new QPushButton(QStringLiteral("Sair"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnCancel);
    layout->addLayout(botoes);
    SetDialogButtons(nullptr, BtnCancel);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmVisualizarImagem::SetImagem(const QImage &imagem)
{
    Imagem->setPixmap(QPixmap::fromImage(imagem));
    // Without this the label would keep its earlier size and crop a larger picture: 2000x1500
    // needs a label of 2000x1500, which then scrolls inside the 800x600 window.
    Imagem->adjustSize();
    Imagem->move(0, 0);
}
