/*
 * Builds the login window and passes what is typed in it to the user component, which decides
 * whether the login holds. The constructor places a fixed-size login box among optional pictures,
 * adds an attempts bar when a limit is set and offers the password reminder when the mail
 * component has it active. The OK button, also pressed by Enter, asks for the check and closes the
 * window on success; closing is refused until a current user exists. Cancel asks for confirmation
 * and then ends the program.
 */
#include "users/forms/LoginWindow.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/os/ProgramExit.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"
#include "users/UserAccess.h"
#include "users/forms/Named_p.h"
#include "users/UserMail.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// With a null image the label stays empty, so the panel around it shrinks to its minimum size and
// serves as a plain margin.
QLabel *Picture(QWidget *parent, const char *name, const QImage &image)
{
    auto *label = Named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignCenter);
    if (!image.isNull()) label->setPixmap(QPixmap::fromImage(image));
    return label;
}

}  // namespace

TfrmLoginWindow::TfrmLoginWindow(TUserAccess &userAccess, QWidget *parent) : TForm(parent), FUserAccess(&userAccess)
{
    setObjectName(QStringLiteral("frmLoginWindow"));
    const TUALoginFormMSG &texts = userAccess.UserSettings().Login();
    setWindowTitle(texts.WindowCaption);
    SetKeyPreview(true);

    PTop = Named(new QWidget(this), "PTop");
    PTop->setMinimumHeight(17);
    ImgTop = Picture(PTop, "ImgTop", texts.TopImage);
    (new QHBoxLayout(PTop))->addWidget(ImgTop);
    PLeft = Named(new QWidget(this), "PLeft");
    PLeft->setMinimumWidth(10);
    imgLeft = Picture(PLeft, "imgLeft", texts.LeftImage);
    (new QHBoxLayout(PLeft))->addWidget(imgLeft);
    PBottom = Named(new QWidget(this), "PBottom");
    PBottom->setMinimumHeight(11);
    ImgBottom = Picture(PBottom, "ImgBottom", texts.BottomImage);
    (new QHBoxLayout(PBottom))->addWidget(ImgBottom);

    Panel1 = Named(new QWidget(this), "Panel1");
    auto *login = new QFrame(Panel1);
    login->setFrameShape(QFrame::Panel);
    login->setFrameShadow(QFrame::Raised);
    PLogin = Named(login, "PLogin");
    PLogin->setFixedSize(305, 180);
    (new QHBoxLayout(Panel1))->addWidget(PLogin, 0, Qt::AlignCenter);

    // The box is of a fixed size: its rows stand apart over its height.
    TFormRows form(PLogin);
    form.SemFolga();
    Label1 = form.Linha().Controle<QLabel>("Label1", QStringLiteral("Acesso ao Sistema"));
    form.Grade()->setAlignment(Label1, Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    TFormRow usuario = form.Linha();
    EditUsuario = usuario.Campo<QLineEdit>("EditUsuario", {"LbUsuario", texts.LabelUser});
    LbUsuario = usuario.Rotulo();
    // As long as the users table lets a login be.
    EditUsuario->setMaxLength(30);
    TFormRow senha = form.Linha();
    EditSenha = senha.Campo<QLineEdit>("EditSenha", {"LbSenha", texts.LabelPassword});
    LbSenha = senha.Rotulo();
    EditSenha->setEchoMode(QLineEdit::Password);
    // Only as wide as its text: a click beside it is no click on the link.
    lbEsqueci = form.Linha().Campo<QLabel>("lbEsqueci", "");
    form.Grade()->setAlignment(lbEsqueci, Qt::AlignRight);
    lbEsqueci->setStyleSheet(QStringLiteral("QLabel { color: blue; text-decoration: underline; }"));
    lbEsqueci->setCursor(Qt::PointingHandCursor);
    // The link starts disabled because the user field is empty; EditUsuarioChange enables it as
    // soon as there is a name to send the reminder for.
    lbEsqueci->setEnabled(false);
    // A QLabel with plain text has no click signal, so the click is caught in eventFilter.
    lbEsqueci->installEventFilter(this);
    BtCancela = form.Botao<QPushButton>("BtCancela", texts.BtCancel);
    btOK = form.Botao<QPushButton>("btOK", texts.BtOk);

    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    const int limit = userAccess.Login().MaxLoginAttempts;
    const QString panelTexts[4] = {QStringLiteral("Tentativa: "), QStringLiteral("0"), QStringLiteral("Limite de Tentativas: "),
                                   QString::number(limit)};
    for (int i = 0; i < 4; ++i) {
        fPanels[i] = new QLabel(panelTexts[i], StatusBar);
        fPanels[i]->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i + 1));
        // Even positions hold captions, set to the right against their numbers; odd ones hold the
        // numbers. With a limit of 3 the bar reads "Tentativa: 0" and "Limite de Tentativas: 3".
        fPanels[i]->setAlignment(i % 2 == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        StatusBar->addWidget(fPanels[i], 1);
    }
    // A limit of 0 or less hides the bar. Its labels exist all the same, so ShowAttempts can be
    // called in either case.
    StatusBar->setVisible(limit > 0);

    auto *middle = new QHBoxLayout;
    middle->addWidget(PLeft);
    middle->addWidget(Panel1, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(PTop);
    page->addLayout(middle, 1);
    page->addWidget(PBottom);
    page->addWidget(StatusBar);

    // The link is offered only while the forgotten-password mail is active.
    if (const TUAUserMail *mail = userAccess.MailUserAccess(); mail && mail->LembreteSenhaAtivo())
        lbEsqueci->setText(mail->LabelLembreteSenha());
    else
        lbEsqueci->hide();

    connect(btOK, &QPushButton::clicked, this, &TfrmLoginWindow::btOKClick);
    connect(BtCancela, &QPushButton::clicked, this, &TfrmLoginWindow::BtCancelaClick);
    SetDialogButtons(btOK, BtCancela);
    connect(EditUsuario, &QLineEdit::textChanged, this, &TfrmLoginWindow::EditUsuarioChange);
}

void TfrmLoginWindow::ShowAttempts(int attempts) { fPanels[1]->setText(QString::number(attempts)); }

// The Close in btOKClick therefore succeeds only if the current user already has an id above 0 by
// then. Any other attempt to close the window before login is refused here too.
bool TfrmLoginWindow::CloseQuery() { return FUserAccess->CurrentUser().UserID > 0; }

bool TfrmLoginWindow::FormKeyDown(QKeyEvent *event)
{
    // Key_Enter is the one on the numeric keypad. Other keys return false and are left to their
    // usual handling.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    btOK->click();
    return true;
}

void TfrmLoginWindow::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Done on each show, after the base class has finished, so the operator can start typing the
    // user name at once.
    EditUsuario->setFocus();
}

bool TfrmLoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the event before the label does, so it must test for itself that the link is
    // enabled. Acting on the left button's release alone gives one call per click.
    if (watched == lbEsqueci && event->type() == QEvent::MouseButtonRelease && lbEsqueci->isEnabled() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lbEsqueciClick();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// Database errors of the check reach the operator as they are; the window stays open.
void TfrmLoginWindow::btOKClick()
{
    try {
        // When the check returns false the window just stays open with the texts in place; this
        // method shows a message only for an exception.
        if (FUserAccess->LoginOkClick(EditUsuario->text(), EditSenha->text())) Close();
    } catch (const Exception &e) {
        MsgBoxBotoes(MotivoDaFalha(e), DialogKind::Error, mbOK, {});
    }
}

void TfrmLoginWindow::BtCancelaClick()
{
    // Only an OK answer ends the program, with exit code 0; anything else returns to the window.
    if (MsgBox(QStringLiteral("Deseja Encerrar o Programa!"), QStringLiteral("Confirmação"), mbOkCancel | mbIconQuestion, true) == mrOk)
        ProgramExit::Terminate(0);
}

void TfrmLoginWindow::EditUsuarioChange() { lbEsqueci->setEnabled(!EditUsuario->text().isEmpty()); }

// Sends the reminder for the name typed in the user field, which is not empty here because the
// link is disabled otherwise. A failure is shown and the window stays usable.
void TfrmLoginWindow::lbEsqueciClick()
{
    try {
        FUserAccess->SendPasswordReminder(EditUsuario->text());
    } catch (const Exception &e) {
        MsgBoxBotoes(MotivoDaFalha(e), DialogKind::Error, mbOK, {});
    }
}
