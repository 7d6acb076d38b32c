/*
 * Shows one shared, frameless status window during long operations. MostrarStatus creates it when
 * there is none, passes the texts to Atualizar, shows and centres it, and then runs pending
 * events, because a busy caller does not return to the event loop to have it painted.
 */
#include "foundation/forms/Status.h"

#include "foundation/MsgBox.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QLabel *Linha(QWidget *parent, const QString &nome, const QColor &fundo, const QColor &texto)
{
    auto *label = new QLabel(parent);
    label->setObjectName(nome);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without the fill a label does not paint its Window colour and the panel behind would show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    label->setPalette(p);
    return label;
}
}

TfrmStatus::TfrmStatus(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Showing the window leaves the activation, and so the keyboard, where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(16);
    setFont(tahoma);
    setFixedSize(481, 48);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette preto = Panel1->palette();
    preto.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(preto);
    Panel1->setGeometry(rect());

    lbl1 = Linha(Panel1, QStringLiteral("lbl1"), Qt::gray, Qt::white);
    lbl1->setFixedHeight(21);
    lblStatus = Linha(Panel1, QStringLiteral("lblStatus"), Qt::gray, Qt::black);
    auto *layout = new QVBoxLayout(Panel1);
    // The two pixels left free show the black panel as a border. Of the 48 pixels of height 44
    // remain: 21 for lbl1 and 23 for lblStatus.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(lbl1);
    layout->addWidget(lblStatus, 1);
}

void TfrmStatus::Atualizar(const QString &titulo, const QString &status)
{
    if (!titulo.isEmpty())
        lbl1->setText(CaptionComTitulo(titulo));
    if (!status.isEmpty())
        lblStatus->setText(status);
}

void MostrarStatus(const QString &titulo, const QString &status)
{
    // A QPointer turns null when its window is deleted, so a later call creates a new one instead
    // of using a dangling pointer.
    static QPointer<TfrmStatus> janela;
    if (!janela) {
        janela = new TfrmStatus;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela.data(), &QObject::deleteLater);
    }
    janela->Atualizar(titulo, status);
    janela->show();
    CenterOnMainForm(janela);
    janela->raise();
    ProcessMessages();
}
