/*
 * Builds a small frameless window with a message over a progress bar and drives it through a
 * download. Mostrar resets and shows it, Progresso moves the bar, and Fechar hides it without
 * destroying it, so it can be shown again.
 */
#include "foundation/forms/Aguardar.h"

#include "foundation/forms/ProgressBarEx.h"
#include "platform/ui/Application.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

TfrmAguardar::TfrmAguardar(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("frmAguardar"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(400, 200);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(3);
    Panel1->setGeometry(rect());

    lblMensagem = new QLabel(QStringLiteral("Download em andamento"), Panel1);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    QFont negrito = lblMensagem->font();
    negrito.setPointSize(12);
    negrito.setBold(true);
    lblMensagem->setFont(negrito);

    ProgressBar1 = new TProgressBarEx(Panel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedHeight(30);

    auto *layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(6, 6, 6, 6);  // the bevel and the border, 3 each
    // The stretch of 1 gives the label the height that the fixed bar leaves.
    layout->addWidget(lblMensagem, 1);
    layout->addWidget(ProgressBar1);
}

void TfrmAguardar::Mostrar()
{
    ProgressBar1->setMaximum(100);
    ProgressBar1->SetPosition(0);
    show();
    CenterOnMainForm(this);
    raise();
    // show() leaves the painting to the event loop, so pending events are processed before
    // returning to the caller.
    ProcessMessages();
}

// In kilobytes, so that packages beyond 2 GB still fit the bar's range.
void TfrmAguardar::Progresso(qint64 recebidos, qint64 total)
{
    // Without a known total there is no scale, and the bar stays as it was.
    if (total <= 0) return;
    // A total under 1024 bytes divides to 0, so the maximum is held at 1 or more. 5 GB becomes
    // 5242880.
    ProgressBar1->setMaximum(int(qMax<qint64>(1, total / 1024)));
    ProgressBar1->SetPosition(double(recebidos / 1024));
}

void TfrmAguardar::Fechar() { hide(); }
