/*
 * Builds a small white status strip with an icon and a text, and shows it centred on its screen.
 * Painting is forced at once, so the strip appears even while the caller keeps the event loop
 * waiting.
 */
#include "users/forms/UAEMailForm.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

TUAEMailForm::TUAEMailForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("UAEMailForm"));
    setWindowTitle(QStringLiteral("Envio de Email"));
    setFixedSize(303, 34);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette branco = panel->palette();
    branco.setColor(QPalette::Window, Qt::white);
    panel->setPalette(branco);

    auto *img = new QLabel(panel);
    img->setObjectName(QStringLiteral("img"));
    img->setFixedSize(28, 28);
    img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(28, 28));
    lbStatus = new QLabel(QStringLiteral("Status email"), panel);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));

    auto *linha = new QHBoxLayout(panel);
    linha->setContentsMargins(2, 2, 2, 2);
    linha->addWidget(img);
    linha->addWidget(lbStatus, 1);
    auto *tudo = new QHBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->addWidget(panel);
}

void TUAEMailForm::Mostrar()
{
    lbStatus->clear();
    // Centres the window in the area the desktop leaves free: with 1920 by 1040 starting at 0,0
    // the centres are 959,519 and 151,16, so it moves to 808,503.
    if (const QScreen *tela = screen()) move(tela->availableGeometry().center() - rect().center());
    show();
    repaint();
}

// repaint() paints before returning, whereas update() would wait for the next round of events.
void TUAEMailForm::Repintar()
{
    repaint();
}

void TUAEMailForm::Bipar()
{
    QApplication::beep();
}
