/*
 * Lays out the window that writes a message and sends what was typed. The constructor fills the
 * list of recipients once from the caller's data set, keeping each user's id as the item's data,
 * and SetUsuario later moves the choice and the data set's cursor to the same user. Sending calls
 * the owner once for a single user, or once per row of the data set for everybody, and closes with
 * mrOk; the cancel button and Escape close with mrCancel. ResponderA, SetAssunto and SetMensagem
 * prepare the window for its caller.
 */
#include "users/forms/EnvMsgForm.h"

#include "platform/db/DataSet.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/FormRows.h"
#include "users/ApplicationMessage.h"
#include "users/UserAccess.h"
#include "users/forms/UAHeader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

TEnvMsgForm::TEnvMsgForm(TUAApplicationMessage &owner, TDataSet &users, QWidget *parent)
    : TForm(parent), fOwner(owner), fUsers(users)
{
    setObjectName(QStringLiteral("EnvMsgForm"));
    SetKeyPreview(true);
    const TUAHeader header = MakeHeader(this, "Panel1", "lbTitulo");
    lbTitulo = header.Label;

    // The header and the two boxes, a row each: the message's box takes the height left.
    TFormRows form(this);
    form.Grade()->setContentsMargins(0, 0, 0, 6);
    form.Linha().Por(header.Panel);
    gbPara = form.Linha().Controle<QGroupBox>("gbPara");
    gbMensagem = form.Linha().Controle<QGroupBox>("gbMensagem");
    form.Estica(gbMensagem);

    // "Usuário" stands for the caption of the list it chooses from. The two choices are declared
    // before the list: Tab goes from the chosen one to the list.
    TFormRows para(gbPara);
    // Both rows are made before any control, so the list can still go into the first row although
    // it is created after the two choices.
    TFormRow usuario = para.Linha();
    TFormRow todos = para.Linha();
    rbUsuario = usuario.NoRotulo<QRadioButton>("rbUsuario");
    rbUsuario->setChecked(true);
    rbTodos = todos.NoRotulo<QRadioButton>("rbTodos");
    dbUsuario = usuario.Campo<QComboBox>("dbUsuario", "");
    // The caller may hand over a closed data set; one that is already open is only rewound, not
    // read again.
    if (!fUsers.Active()) fUsers.Open();
    for (fUsers.First(); !fUsers.Eof(); fUsers.Next())
        dbUsuario->addItem(fUsers.FieldByName(QStringLiteral("Nome")).AsString,
                           fUsers.FieldByName(QStringLiteral("idUser")).AsInteger());
    // A combo box selects its first item by itself when it is filled. Without this line Usuario()
    // would return the first user before anybody had been chosen.
    dbUsuario->setCurrentIndex(-1);

    // The captions stand above their controls; their texts come from the settings, at the end.
    TFormRows mensagem(gbMensagem, 1, nullptr, TPosicaoRotulo::Acima);
    const QString semTexto;
    TFormRow assunto = mensagem.Linha();
    EditAssunto = assunto.Campo<QLineEdit>("EditAssunto", {"lbAssunto", semTexto});
    lbAssunto = assunto.Rotulo();
    EditAssunto->setMaxLength(MaxAssunto);
    TFormRow texto = mensagem.Linha();
    MemoMsg = texto.Campo<QPlainTextEdit>("MemoMsg", {"lbMensagem", semTexto});
    lbMensagem = texto.Rotulo();
    mensagem.Estica(MemoMsg);
    MemoMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change: pasting
    // 300 characters into an empty box leaves the first 255. setPlainText raises textChanged
    // again, and that nested call returns at the size test, so there is no endless loop. The
    // cursor is moved to the end because setPlainText puts it back at the start.
    connect(MemoMsg, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = MemoMsg->toPlainText();
        if (text.size() <= MaxMensagem) return;
        MemoMsg->setPlainText(text.left(MaxMensagem));
        MemoMsg->moveCursor(QTextCursor::End);
    });

    btEnvia = form.Botao<QPushButton>("btEnvia");
    btCancela = form.Botao<QPushButton>("btCancela");
    resize(420, 380);

    // activated is raised by the user's choice and not by setCurrentIndex, so SetUsuario can
    // change the index without coming back to this slot.
    connect(dbUsuario, &QComboBox::activated, this, &TEnvMsgForm::dbUsuarioCloseUp);
    connect(rbUsuario, &QRadioButton::clicked, this, &TEnvMsgForm::rbUsuarioClick);
    connect(rbTodos, &QRadioButton::clicked, this, &TEnvMsgForm::rbUsuarioClick);
    connect(btEnvia, &QPushButton::clicked, this, &TEnvMsgForm::btEnviaClick);
    connect(btCancela, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetDialogButtons(btEnvia, btCancela);

    // The texts need the owner's user component; without one only this step is skipped.
    if (const TUserAccess *ua = fOwner.UserAccess()) {
        const TUAAppMessagesMSG &t = ua->UserSettings().AppMessages();
        setWindowTitle(t.MsgSend_WindowCaption);
        lbTitulo->setText(t.MsgSend_Title);
        gbPara->setTitle(t.MsgSend_GroupTo);
        rbUsuario->setText(t.MsgSend_RadioUser);
        rbTodos->setText(t.MsgSend_RadioAll);
        gbMensagem->setTitle(t.MsgSend_GroupMessage);
        lbAssunto->setText(t.MsgSend_LabelSubject);
        lbMensagem->setText(t.MsgSend_LabelMessageText);
        btCancela->setText(t.MsgSend_BtCancel);
        btEnvia->setText(t.MsgSend_BtSend);
    }
}

bool TEnvMsgForm::SetUsuario(int idUser)
{
    // findData gives -1 for an id that is not listed, and setting that index clears the choice.
    // The data set is searched only after a match, so a failed call leaves its cursor alone.
    const int index = dbUsuario->findData(idUser);
    dbUsuario->setCurrentIndex(index);
    if (index < 0) return false;
    fUsers.Locate(QStringLiteral("idUser"), Variant(idUser));
    return true;
}

// The 0 for "nobody" is what btEnviaClick tests, so a user with id 0 could not be addressed
// singly.
int TEnvMsgForm::Usuario() const { return dbUsuario->currentIndex() < 0 ? 0 : dbUsuario->currentData().toInt(); }

void TEnvMsgForm::ResponderA(int idUser)
{
    rbUsuario->setChecked(true);
    rbTodos->setEnabled(false);
    // When the list does not hold the user, the combo box stays enabled with nothing chosen, and
    // another recipient can be picked.
    if (SetUsuario(idUser)) dbUsuario->setEnabled(false);
}

void TEnvMsgForm::SetAssunto(const QString &assunto) { EditAssunto->setText(assunto.left(MaxAssunto)); }

void TEnvMsgForm::SetMensagem(const QString &mensagem) { MemoMsg->setPlainText(mensagem.left(MaxMensagem)); }

void TEnvMsgForm::dbUsuarioCloseUp(int index)
{
    if (index < 0) return;
    SetUsuario(dbUsuario->itemData(index).toInt());
    rbUsuario->setChecked(true);
}

void TEnvMsgForm::rbUsuarioClick()
{
    if (rbTodos->isChecked()) dbUsuario->setCurrentIndex(-1);
}

// With "Usuário" and nobody chosen nothing is sent: the message would go to whoever the list
// happens to show first.
void TEnvMsgForm::btEnviaClick()
{
    const QString assunto = EditAssunto->text();
    const QString texto = MemoMsg->toPlainText();
    if (rbUsuario->isChecked()) {
        const int para = Usuario();
        if (para == 0) {
            // The window stays open, so the subject and text already typed are kept.
            dbUsuario->setFocus();
            return;
        }
        fOwner.SendAppMessage(para, assunto, texto);
    } else {
        // The rows of the data set decide who gets the message, not the items of the combo box.
        // The walk leaves the cursor at the end.
        for (fUsers.First(); !fUsers.Eof(); fUsers.Next())
            fOwner.SendAppMessage(fUsers.FieldByName(QStringLiteral("idUser")).AsInteger, assunto, texto);
    }
    SetModalResult(mrOk);
}

bool TEnvMsgForm::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) return false;
    SetModalResult(mrCancel);
    return true;
}
