/*
 * Displays one message in a dialog with framed labels for sender, date and subject and a read-only
 * box for the text. The constructor builds the layout with empty captions and then fills them from
 * the messaging component's settings. The caller supplies the content through SetMessage before
 * showing the form, and nothing here reads or writes the database.
 */
#include "users/forms/MsgRecForm.h"

#include "platform/ui/FormRows.h"
#include "users/ApplicationMessage.h"
#include "users/UserAccess.h"
#include "users/forms/UAHeader.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A text of the message: framed, selectable with the mouse, not editable.
QLabel *Static(QLabel *label)
{
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TMsgRecForm::TMsgRecForm(TUAApplicationMessage *owner, QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("MsgRecForm"));
    // setWindowFlags replaces all earlier flags, so both are given together.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    const TUAHeader header = MakeHeader(this, "Panel1", "lbTitulo");
    lbTitulo = header.Label;
    // Two pairs, the date's as narrow as its text, under the header; the message takes the height
    // left. The captions' texts come from the settings, at the end.
    TFormRows form(this, 2);
    form.Grade()->setContentsMargins(0, 0, 0, 6);
    form.Grade()->setColumnStretch(3, 0);
    form.Linha().Por(2, header.Panel);
    const QString semTexto;
    TFormRow de = form.Linha();
    stDe = Static(de.Campo<QLabel>("stDe", {"lbDE", semTexto}));
    lbDE = de.Rotulo();
    stData = Static(de.Campo<QLabel>("stData", {"lbData", semTexto}));
    lbData = de.Rotulo();
    TFormRow assunto = form.Linha();
    stAssunto = Static(assunto.Campo<QLabel>(2, "stAssunto", {"lbAssunto", semTexto}));
    lbAssunto = assunto.Rotulo();
    lbMensagem = form.Linha().Controle<QLabel>(2, "lbMensagem");
    MemoMsg = form.Linha().Controle<QPlainTextEdit>(2, "MemoMsg");
    form.Estica(MemoMsg);
    MemoMsg->setReadOnly(true);
    btFechar = form.Botao<QPushButton>("btFechar");
    connect(btFechar, &QPushButton::clicked, this, [this] { Close(); });
    resize(420, 300);

    const TUserAccess *ua = owner ? owner->UserAccess() : nullptr;
    // Without an owner or its user component the captions stay empty, but the form is complete and
    // SetMessage still works.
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
    // Shows at most 255 characters: of a text of 300 the last 45 are left out. Being set as plain
    // text, any markup in the message appears as typed.
    MemoMsg->setPlainText(mensagem.left(255));
}
