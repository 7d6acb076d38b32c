/*
 * Checks the two ways a password is set: the user's own change window, opened from the menu inside
 * the main window, and the modal dialog in which an administrator sets it for someone else.
 * Message boxes are answered from a queue, so an answer has to be queued before the action that
 * shows one. After acting on the windows, the tests read the user table, the recorded mail and the
 * log to see what was stored. The last test skips the windows for the change itself and calls the
 * user component directly.
 */
#include "MainWindowStub.h"
#include "UsersFixture.h"

#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/WhenModal.h"
#include "users/PasswordHash.h"
#include "users/UserAccess.h"
#include "users/forms/SenhaForm.h"
#include "users/forms/TrocaSenha.h"

#include "platform/ui/tests/Typing.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// One message serves several rules: digit runs, keyboard runs and parts of the user's name or
// login.
const QString kObvious = QStringLiteral("Proibido utilizar senhas obvias!");

class PasswordChangeTest : public UsersFixture {
protected:
    // Ana Paula logged in, with the password-change item.
    void LogInAna()
    {
        Start();
        // The rights name the top menu as well as the two items under it that the tests trigger.
        // LoginLogout1 is needed to log off and try the new password.
        fAna = AddUser(QStringLiteral("ana"), QStringLiteral("Ana.2024"), QStringLiteral("Ana Paula"),
                       {QStringLiteral("Acesso1"), QStringLiteral("TrocarSenha"), QStringLiteral("LoginLogout1")});
        ASSERT_TRUE(TypeLogin(QStringLiteral("ana"), QStringLiteral("Ana.2024")));
    }
    // ChangePasswordForm() gives null when no such window is open, and the tests use that to check
    // that it has closed.
    TTrocaSenha *OpenChange()
    {
        Item("TrocarSenha")->trigger();
        return Main().Forms.ChangePasswordForm();
    }
    // Overwrites all three fields, so it can be called again on a window that stayed open after a
    // refusal.
    void Fill(TTrocaSenha *w, const QString &current, const QString &nova, const QString &confirma)
    {
        w->findChild<QLineEdit *>(QStringLiteral("EditAtu"))->setText(current);
        w->findChild<QLineEdit *>(QStringLiteral("EditNova"))->setText(nova);
        w->findChild<QLineEdit *>(QStringLiteral("EditConfirma"))->setText(confirma);
        // Queued before the click, because saving ends in one message box either way, with the
        // refusal or with the success notice.
        fDialogs.QueueAnswer(mrOk);
        QTest::mouseClick(w->findChild<QWidget *>(QStringLiteral("btGrava")), Qt::LeftButton);
        Settle();
    }
    int fAna = 0;
};

}  // namespace

TEST_F(PasswordChangeTest, APasswordThatBreaksARuleIsRefusedWithItsMessage)
{
    LogInAna();
    TTrocaSenha *window = OpenChange();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Segurança"));
    EXPECT_TRUE(window->findChild<QLineEdit *>(QStringLiteral("EditAtu"))->isEnabled());
    EXPECT_EQ(OrdemDoTab(window), (std::vector<std::string>{"EditAtu", "EditNova", "EditConfirma", "btGrava", "btCancel"}));
    struct Case { const char *rule; QString current, nova, confirma, message; };
    // Each case breaks one rule and satisfies those tested before it. Apart from the first, all
    // give the right current password, and apart from the second, all repeat the new one
    // correctly. "ana.2024" differs from "Ana.2024" only in one capital, so the current password
    // is compared with regard to case. "PAULA" is refused for "Ana Paula", so the name is compared
    // without it.
    const Case cases[] = {
        {"current password wrong", QStringLiteral("ana.2024"), QStringLiteral("Xyz.123#"), QStringLiteral("Xyz.123#"),
         QStringLiteral("Senha Atual não confere!")},
        {"confirmation differs in one character", QStringLiteral("Ana.2024"), QStringLiteral("Xyz.123#"), QStringLiteral("Xyz.123$"),
         QStringLiteral("Os campos: Nova Senha e Confirmação devem ser iguais.")},
        {"same as the current one", QStringLiteral("Ana.2024"), QStringLiteral("Ana.2024"), QStringLiteral("Ana.2024"),
         QStringLiteral("Nova senha igual a senha atual")},
        {"empty: shorter than the minimum", QStringLiteral("Ana.2024"), QString(), QString(),
         QStringLiteral("A senha deve conter no mínimo 1 caracteres")},
        {"run of digits", QStringLiteral("Ana.2024"), QStringLiteral("4567"), QStringLiteral("4567"), kObvious},
        {"keyboard run in capitals", QStringLiteral("Ana.2024"), QStringLiteral("QWER"), QStringLiteral("QWER"), kObvious},
        {"run across two groups", QStringLiteral("Ana.2024"), QStringLiteral("zxcv123"), QStringLiteral("zxcv123"), kObvious},
        {"part of the user's own name", QStringLiteral("Ana.2024"), QStringLiteral("PAULA"), QStringLiteral("PAULA"), kObvious},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        Fill(window, c.current, c.nova, c.confirma);
        ASSERT_EQ(fDialogs.shownMessages.size(), 1);
        EXPECT_EQ(fDialogs.shownMessages[0].text, c.message);
        EXPECT_EQ(fDialogs.shownMessages[0].kind, DialogKind::Warning);
        // Cleared so that the next case again finds exactly one message, its own.
        fDialogs.shownMessages.clear();
        EXPECT_EQ(Main().Forms.ChangePasswordForm(), window) << "the window stays open";
    }
    // After all the refusals the stored password is still the old one. It is checked with
    // PasswordMatches rather than compared as text.
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Ana.2024"),
                                Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(fAna))));

    // A run with a character that does not follow it there is accepted.
    Fill(window, QStringLiteral("Ana.2024"), QStringLiteral("asdfg"), QStringLiteral("asdfg"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    EXPECT_EQ(Main().Forms.ChangePasswordForm(), nullptr);
    ASSERT_EQ(fMail.sent.size(), 1);
    EXPECT_EQ(fMail.sent[0].kind, QStringLiteral("trocada"));
    EXPECT_EQ(fMail.sent[0].email, QStringLiteral("ana@loja.com.br"));
    // This is 30 days after 2 March 2024, the same day from which the 45-day validity in the last
    // test is counted.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT dataExpiracao FROM acesso_operadores WHERE idOperador = %1").arg(fAna)),
              QStringLiteral("01/04/2024"));

    Item("LoginLogout1")->trigger();
    Settle();
    // The refused login shows a message and needs an answer. The accepted one after it needs none.
    fDialogs.QueueAnswer(mrOk);
    EXPECT_FALSE(TypeLogin(QStringLiteral("ana"), QStringLiteral("Ana.2024")));
    EXPECT_TRUE(TypeLogin(QStringLiteral("ana"), QStringLiteral("asdfg")));
}

// Opened from the menu the window keeps its designed size in the middle of the main window
// (maximised, its fields would stretch across the screen); Esc cancels and Enter saves.
TEST_F(PasswordChangeTest, TheWindowKeepsItsOwnSizeInTheMiddleAndAnswersEnterAndEsc)
{
    LogInAna();
    TTrocaSenha *window = OpenChange();
    ASSERT_NE(window, nullptr);
    QMdiSubWindow *sub = window->SubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized());
    // The subwindow's geometry is relative to the viewport, so the two centres can be compared
    // directly.
    const QRect area = Main().MdiArea()->viewport()->rect();
    EXPECT_LT(sub->width(), area.width());
    EXPECT_EQ(window->size(), window->sizeHint());
    // Allows a couple of pixels, since halving odd sizes in whole numbers can shift a centre
    // slightly.
    EXPECT_LE((sub->geometry().center() - area.center()).manhattanLength(), 2);

    // No answer is queued here, because cancelling asks nothing.
    Teclar(window, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Main().Forms.ChangePasswordForm(), nullptr);

    // Esc has closed the first window, so its pointer is replaced and the fields are looked up
    // again in the new one.
    window = OpenChange();
    window->findChild<QLineEdit *>(QStringLiteral("EditAtu"))->setText(QStringLiteral("Ana.2024"));
    window->findChild<QLineEdit *>(QStringLiteral("EditNova"))->setText(QStringLiteral("Xyz.123#"));
    auto *confirma = window->findChild<QLineEdit *>(QStringLiteral("EditConfirma"));
    confirma->setText(QStringLiteral("Xyz.123#"));
    // Enter is pressed from the last field, so this shows that the key saves without the button
    // having the focus.
    confirma->setFocus();
    fDialogs.QueueAnswer(mrOk);
    Teclar(window, Qt::Key_Return);
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    EXPECT_EQ(Main().Forms.ChangePasswordForm(), nullptr);
}

// The administrator's dialog: Enter in the password fields confirms, Esc cancels.
TEST_F(PasswordChangeTest, EnterAndEscAnswerTheAdministratorsDialog)
{
    Start();
    ASSERT_TRUE(TypeLogin(QStringLiteral("Suporte"), kSuportePassword));
    // Both keys meet the same acceptable password, so the result depends on the key alone: Esc
    // gives mrCancel even though the fields could be confirmed. Each pass builds a fresh dialog.
    for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return}) {
        TSenhaForm dialog(UA(), QStringLiteral("Maria Clara"), QStringLiteral("mclara"));
        WhenModal([&](QWidget *modal) {
            modal->findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(QStringLiteral("Flor.77"));
            auto *confirma = modal->findChild<QLineEdit *>(QStringLiteral("edtConfirmaSenha"));
            confirma->setText(QStringLiteral("Flor.77"));
            confirma->setFocus();
            Teclar(modal, tecla);
        });
        EXPECT_EQ(dialog.ShowModal(), tecla == Qt::Key_Return ? mrOk : mrCancel);
    }
}

TEST_F(PasswordChangeTest, AFailedNoticeIsLoggedAndTheChangeStands)
{
    LogInAna();
    // Makes the mail notice fail, while the password change itself goes through.
    fMail.falhar = true;
    Fill(OpenChange(), QStringLiteral("Ana.2024"), QStringLiteral("Xyz.123#"), QStringLiteral("Xyz.123#"));
    // The success notice is the only message, so the user is not told about the failed mail.
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Senha alterada com sucesso!")});
    // The failure is found in the log instead, under the id of the user who changed the password.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', IDUSER, MSG, NIVEL) FROM logs")),
              QStringLiteral("%1|Erro ao Enviar o Email.\rConnection refused|2").arg(fAna));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Xyz.123#"),
                                Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(fAna))));
}

TEST_F(PasswordChangeTest, TheAdministratorsDialogChecksTheUserWhosePasswordIsSet)
{
    Start();
    ASSERT_TRUE(TypeLogin(QStringLiteral("Suporte"), kSuportePassword));
    // The dialog is given the name and login of the user being edited, who differs from the
    // logged-in "Suporte". The rules have to use the former.
    TSenhaForm dialog(UA(), QStringLiteral("Maria Clara"), QStringLiteral("mclara"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Definir senha do usuário : \"mclara\""));
    EXPECT_EQ(OrdemDoTab(&dialog), (std::vector<std::string>{"edtSenha", "edtConfirmaSenha", "btnOK", "BtCancel"}));
    struct Case { const char *rule; QString senha, confirma, message; };
    // "mcla" occurs in the login "mclara" but not in "Maria Clara", so that case can only be
    // caught by the login check. The last pair differs in its first letter's case alone.
    for (const Case &c : {Case{"part of her name", QStringLiteral("CLARA"), QStringLiteral("CLARA"), kObvious},
                          Case{"part of her login", QStringLiteral("mcla"), QStringLiteral("mcla"), kObvious},
                          Case{"confirmation differs in letter case", QStringLiteral("Suporte1"), QStringLiteral("suporte1"),
                               QStringLiteral("Os campos: Nova Senha e Confirmação devem ser iguais.")}}) {
        SCOPED_TRACE(c.rule);
        fDialogs.QueueAnswer(mrOk);
        EXPECT_FALSE(dialog.VerificaSenha(c.senha, c.confirma));
        EXPECT_EQ(TakeMessages(), QStringList{c.message});
    }
    // The administrator's own name and login say nothing about her password.
    EXPECT_TRUE(dialog.VerificaSenha(QStringLiteral("Suporte1"), QStringLiteral("Suporte1")));

    int result = mrNone;
    // The steps make two attempts in one opening. "clara" is refused with a message, which uses
    // the queued answer, and "Flor.77" then closes the dialog without one.
    WhenModal([&](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(QStringLiteral("clara"));
        modal->findChild<QLineEdit *>(QStringLiteral("edtConfirmaSenha"))->setText(QStringLiteral("clara"));
        fDialogs.QueueAnswer(mrOk);
        QTest::mouseClick(modal->findChild<QWidget *>(QStringLiteral("btnOK")), Qt::LeftButton);
        EXPECT_TRUE(modal->isVisible()) << "refused: the dialog stays open";
        modal->findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(QStringLiteral("Flor.77"));
        modal->findChild<QLineEdit *>(QStringLiteral("edtConfirmaSenha"))->setText(QStringLiteral("Flor.77"));
        QTest::mouseClick(modal->findChild<QWidget *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    result = dialog.ShowModal();
    EXPECT_EQ(result, mrOk);
    // The dialog is a local object that outlives its closing, so the accepted password can still
    // be read from it.
    EXPECT_EQ(dialog.Senha(), QStringLiteral("Flor.77"));
}

TEST_F(PasswordChangeTest, ChangingTheLoginKeepsThePasswordAndAChangedPasswordReplacesTheOld)
{
    Start();
    const int id = AddUser(QStringLiteral("ana"), QStringLiteral("Ana.2024"), QStringLiteral("Ana Paula"));
    // Found although it was added as "ana", so the lookup ignores case.
    EXPECT_TRUE(UA().ExisteUsuario(QStringLiteral("ANA")));
    // The 45 is the validity in days on which the expiry date at the end of this test depends.
    EXPECT_TRUE(UA().ChangeUser(id, QStringLiteral("ana.paula"), QStringLiteral("Ana Paula Reis"), QStringLiteral("ap@loja.com.br"), 0,
                                -1, 45, 0, true));
    EXPECT_FALSE(UA().ExisteUsuario(QStringLiteral("ana")));
    // The old password works under the new login. This call also fills CurrentUser, which the next
    // two checks read.
    EXPECT_EQ(UA().VerificaLogin(QStringLiteral("ana.paula"), QStringLiteral("Ana.2024")), lrAccepted);
    EXPECT_TRUE(UA().CurrentUser().Privileged);
    EXPECT_TRUE(UA().CurrentUser().UserNotExpired);
    Item("LoginLogout1")->trigger();
    Settle();

    EXPECT_TRUE(UA().ChangePassword(id, QStringLiteral("Nova#1")));
    EXPECT_EQ(UA().VerificaLogin(QStringLiteral("ana.paula"), QStringLiteral("Ana.2024")), lrRefused);
    EXPECT_EQ(UA().VerificaLogin(QStringLiteral("ana.paula"), QStringLiteral("Nova#1")), lrAccepted);
    // The new expiry follows her own validity of 45 days.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT dataExpiracao FROM acesso_operadores WHERE idOperador = %1").arg(id)),
              QStringLiteral("16/04/2024"));
}
