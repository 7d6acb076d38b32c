/*
 * Shows the unpacking's progress texts in a small window without a close button; Progresso shows,
 * updates or hides it according to the text.
 */
#include "foundation/forms/Descompactando.h"

#include "platform/ui/Application.h"

#include <QLabel>

TfrmDescompactando::TfrmDescompactando(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("frmDescompactando"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedHeight(80);
    resize(300, 80);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->move(10, 10);
}

void TfrmDescompactando::Progresso(const QString &Texto)
{
    lblStatus->setText(Texto);
    lblStatus->adjustSize();
    if (Texto.isEmpty()) {
        hide();
        return;
    }
    if (!isVisible()) {
        show();
        CenterOnMainForm(this);
    }
    // Lets the window repaint while the caller goes on working.
    ProcessMessages();
}

TProgressoDescompactar TfrmDescompactando::Receptor()
{
    // Holds this window's pointer, so the window must outlive the receiver's last call.
    return [this](const QString &Texto) { Progresso(Texto); };
}
