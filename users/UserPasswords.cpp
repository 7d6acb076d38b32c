/*
 * Checks a proposed password against the configured rules and carries out the logged-in operator's
 * own change of password. SaveNewPassword compares the typed texts with the stored password held
 * in CurrentUser(), asks PasswordRuleError about the new one, lets ChangePassword write it and
 * then sends the mail notice. ChangePassword also refreshes CurrentUser().Password, so
 * CurrentUserHasPassword and a later change work with the new value.
 */
#include "users/UserAccess.h"

#include "foundation/MsgBox.h"
#include "platform/values/Exception.h"
#include "users/DataConnector.h"
#include "users/PasswordHash.h"
#include "users/UAForms.h"
#include "users/UserMail.h"

// The password rules and the logged-in operator's own password change.

QString TUserAccess::PasswordRuleError(const QString &password, const QString &userName, const QString &userLogin) const
{
    const TUAChangePassError &e = UserSettings().CommonMessages().ChangePasswordError();
    const TUAUserPasswordChange &rules = UserPasswordChange();
    if (rules.ForcePassword && password.isEmpty()) return e.PasswordRequired;
    // An empty password that ForcePassword lets through is still refused here when
    // MinPasswordLength is above 0.
    if (password.size() < rules.MinPasswordLength)
        return QString(e.MinPasswordLength).replace(QStringLiteral("%d"), QString::number(rules.MinPasswordLength));
    // Every run of the keyboard and digit sequences, and every part of the user's own name or
    // login, whatever the letter case.
    const QString obvious = QStringLiteral("abcdeasdfqwerzxcv1234567890321654987teste") + userName.toLower() + userLogin.toLower();
    // contains() finds an empty text in any string, so the empty password must be left out of this
    // test. "QWER" is refused as "qwer", and for the login "maria" so is "ari".
    if (!password.isEmpty() && obvious.contains(password.toLower())) return e.InvalidNewPassword;
    return QString();
}

// A blank password goes through StoredPassword like any other, so the question is whether the
// empty text matches the stored value, not whether that value is empty.
bool TUserAccess::CurrentUserHasPassword() const { return !PasswordMatches(QString(), CurrentUser().Password); }

void TUserAccess::ChangePasswordClick()
{
    if (fForms && CurrentUser().UserID != 0) fForms->CreateChangePasswordForm(*this, false);
}

void TUserAccess::ShowChangePassword() { ChangePasswordClick(); }

bool TUserAccess::SaveNewPassword(const QString &current, const QString &newPassword, const QString &confirmation,
                                  TUAPasswordEdit *focus)
{
    TUACurrentUser &cu = CurrentUser();
    const TUAUserCommonMSG &m = UserSettings().CommonMessages();
    const TUAChangePassError &e = m.ChangePasswordError();
    const auto refuse = [&](const QString &text, TUAPasswordEdit edit) {
        MsgBoxBotoes(text, DialogKind::Warning, mbOK, {});
        if (focus) *focus = edit;
        return false;
    };
    if (focus) *focus = TUAPasswordEdit::None;
    // The current password comes first, so that the answers about the new one are given only to
    // somebody who knows it. Each refusal shows its message and leaves in focus the edit to return
    // to.
    if (!PasswordMatches(current, cu.Password)) return refuse(e.InvalidCurrentPassword, TUAPasswordEdit::Current);
    if (newPassword != confirmation) return refuse(e.NewPasswordError, TUAPasswordEdit::New);
    if (PasswordMatches(newPassword, cu.Password)) return refuse(e.NewEqualCurrent, TUAPasswordEdit::New);
    if (const QString rule = PasswordRuleError(newPassword, cu.UserName, cu.UserLogin); !rule.isEmpty())
        return refuse(rule, TUAPasswordEdit::New);

    if (!ChangePassword(cu.UserID, newPassword)) {
        const QString reason = fDataConnector ? fDataConnector->LastError() : QString();
        MsgBoxBotoes(QStringLiteral("TUserAccess.SaveNewPassword: ") + reason, DialogKind::Error, mbOK, {});
        if (focus) *focus = TUAPasswordEdit::New;
        return false;
    }
    if (!newPassword.isEmpty())
        MsgBoxBotoes(m.PasswordChanged, DialogKind::Information, mbOK, {});
    else
        MsgBoxBotoes(QString(m.BlankPassword).replace(QStringLiteral("%s"), cu.UserLogin), DialogKind::Information, mbOK, {});

    // The password is already stored at this point, so a mail that fails is only logged and the
    // method still returns true.
    if (fMail && fMail->AvisoSenhaTrocadaAtivo()) {
        try {
            fMail->EnviaAvisoSenhaTrocada(cu.UserName, cu.UserLogin, cu.Email);
        } catch (const Exception &ex) {
            Log(ex.Message(), 2);
        }
    }
    return true;
}
