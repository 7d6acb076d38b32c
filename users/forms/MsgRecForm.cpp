#include "users/forms/MsgRecForm.h"

#include "users/ApplicationMessage.h"
#include "users/UserAccess.h"
#include "users/forms/Named_p.h"
#include "users/forms/UAHeader.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *Static(QWidget *parent, const char *name)
{
    auto *label = Named(new QLabel(parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TMsgRecForm::TMsgRecForm(TUAApplicationMessage *owner, QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("MsgRecForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    const TUAHeader header = MakeHeader(this, "Panel1", "lbTitulo");
    lbTitulo = header.Label;
    lbDE = Named(new QLabel(this), "lbDE");
    stDe = Static(this, "stDe");
    lbAssunto = Named(new QLabel(this), "lbAssunto");
    stAssunto = Static(this, "stAssunto");
    lbData = Named(new QLabel(this), "lbData");
    stData = Static(this, "stData");
    lbMensagem = Named(new QLabel(this), "lbMensagem");
    MemoMsg = Named(new QPlainTextEdit(this), "MemoMsg");
    MemoMsg->setReadOnly(true);
    btFechar = Named(new QPushButton(this), "btFechar");
    connect(btFechar, &QPushButton::clicked, this, [this] { Close(); });

    auto *grid = new QGridLayout;
    grid->addWidget(lbDE, 0, 0);
    grid->addWidget(stDe, 0, 1);
    grid->addWidget(lbData, 0, 2);
    grid->addWidget(stData, 0, 3);
    grid->addWidget(lbAssunto, 1, 0);
    grid->addWidget(stAssunto, 1, 1, 1, 3);
    grid->addWidget(lbMensagem, 2, 0, 1, 4);
    grid->addWidget(MemoMsg, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 6);
    page->addWidget(header.Panel);
    page->addLayout(grid, 1);
    page->addWidget(btFechar, 0, Qt::AlignRight);
    resize(420, 300);

    const TUserAccess *ua = owner ? owner->UserAccess() : nullptr;
    if (!ua) return;
    const TUAAppMessagesMSG &t = ua->UserSettings().AppMessages();
    setWindowTitle(t.MsgRec_WindowCaption);
    lbTitulo->setText(t.MsgRec_Title);
    lbDE->setText(t.MsgRec_LabelFrom);
    lbData->setText(t.MsgRec_LabelDate);
    lbAssunto->setText(t.MsgRec_LabelSubject);
    lbMensagem->setText(t.MsgRec_LabelMessage);
    btFechar->setText(t.MsgRec_BtClose);
}

void TMsgRecForm::SetMessage(const QString &de, const QString &data, const QString &assunto, const QString &mensagem)
{
    stDe->setText(de);
    stData->setText(data);
    stAssunto->setText(assunto);
    MemoMsg->setPlainText(mensagem.left(255));
}
