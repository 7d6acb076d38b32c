/*
 * Checks the settings objects of the user component in memory, with no database: their defaults,
 * what each Assign copies and how texts follow a language. Several Assign methods copy only part
 * of an object, so the tests fill source and target with different values to tell a kept field
 * from a copied one. Texts start empty; FillEmptyTexts fills the gaps in Portuguese, while
 * LoadLanguageTexts replaces what is there. The last test repeats the language steps on a whole
 * TUserAccess, which does the filling and loading itself.
 */
#include "platform/values/Exception.h"
#include "users/ComponentSettings.h"
#include "users/ExtraRights.h"
#include "users/LoginSettings.h"
#include "users/MenuSettings.h"
#include "users/TableSettings.h"
#include "users/UserAccess.h"
#include "users/UserSettings.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

// The object is const, so AutoLogin and InitialLogin must also be readable without write access.
TEST(LoginSettings, DefaultsOfANewObject)
{
    const TUALogin login;
    EXPECT_EQ(login.DaysOfSunExpired, 30);
    EXPECT_FALSE(login.ActiveDateExpired);
    EXPECT_EQ(login.MaxLoginAttempts, 0);
    EXPECT_TRUE(login.AutoLogin().MessageOnError);
    EXPECT_FALSE(login.AutoLogin().Active);
    EXPECT_EQ(login.CharCaseUser, TEditCharCase::ecNormal);
    EXPECT_EQ(login.CharCasePass, TEditCharCase::ecNormal);
    EXPECT_TRUE(login.InitialLogin().User.isEmpty());
}

// The target starts with an e-mail and rights of its own. Were they empty, a copy that cleared
// them would look the same as one that leaves them alone.
TEST(LoginSettings, CopyingTheInitialLoginTakesLoginAndPasswordOnly)
{
    TUAInitialLogin source, target;
    source.User = QStringLiteral("Suporte");
    source.Password = QStringLiteral("x1");
    source.Email = QStringLiteral("a@b");
    source.SetInitialRights({QStringLiteral("Sobre1")});
    target.Email = QStringLiteral("kept@b");
    target.SetInitialRights({QStringLiteral("Pedidos1")});
    target.Assign(source);
    EXPECT_EQ(target.User, QStringLiteral("Suporte"));
    EXPECT_EQ(target.Password, QStringLiteral("x1"));
    EXPECT_EQ(target.Email, QStringLiteral("kept@b"));
    EXPECT_EQ(target.InitialRights(), QStringList{QStringLiteral("Pedidos1")});
}

TEST(LoginSettings, CharCaseRule)
{
    EXPECT_EQ(ApplyCharCase(QStringLiteral("Suporte"), TEditCharCase::ecUpperCase), QStringLiteral("SUPORTE"));
    EXPECT_EQ(ApplyCharCase(QStringLiteral("Suporte"), TEditCharCase::ecLowerCase), QStringLiteral("suporte"));
    EXPECT_EQ(ApplyCharCase(QStringLiteral("Suporte"), TEditCharCase::ecNormal), QStringLiteral("Suporte"));
}

// Setting a non-null menu item drops the action, and the other way round. Passing nullptr clears
// only the link it is called for; otherwise the call with nullptr here would also lose the action
// just set.
TEST(MenuSettings, MenuItemAndActionExcludeEachOther)
{
    QObject item, action;
    TUAUser user;
    user.SetMenuItem(&item);
    user.SetAction(&action);
    EXPECT_EQ(user.MenuItem(), nullptr);
    EXPECT_EQ(user.Action(), &action);
    user.SetMenuItem(nullptr);
    EXPECT_EQ(user.Action(), &action);  // clearing one leaves the other
    user.SetMenuItem(&item);
    EXPECT_EQ(user.Action(), nullptr);

    TUAUser copy;
    copy.SetAction(&action);
    // The copy held an action before; afterwards it has the item alone, so Assign keeps the same
    // exclusion and leaves no old link behind.
    copy.Assign(user);
    EXPECT_EQ(copy.MenuItem(), &item);
    EXPECT_EQ(copy.Action(), nullptr);
}

// The item dies at the end of the inner block while logoff lives on. MenuItem must then answer
// nullptr, not the address of a deleted object.
TEST(MenuSettings, ADestroyedMenuItemIsForgotten)
{
    TUAUserLogoff logoff;
    {
        QObject item;
        logoff.SetMenuItem(&item);
    }
    EXPECT_EQ(logoff.MenuItem(), nullptr);
}

TEST(MenuSettings, PasswordChangeCopiesItsRules)
{
    TUAUserPasswordChange source, target;
    source.ForcePassword = true;
    source.MinPasswordLength = 6;
    target.Assign(source);
    EXPECT_TRUE(target.ForcePassword);
    EXPECT_EQ(target.MinPasswordLength, 6);
    // These lines use fresh temporaries, so they check constructor defaults and not the values
    // copied above.
    EXPECT_EQ(TUAUserPasswordChange().MinPasswordLength, 0);
    EXPECT_TRUE(TUAUser().ProtectAdministrator);
    EXPECT_FALSE(TUAUser().UsePrivilegedField);
}

TEST(ComponentSettings, Defaults)
{
    EXPECT_TRUE(TUALogControl().Active);
    EXPECT_TRUE(TUALogControl().TableLog.isEmpty());
    EXPECT_TRUE(TUANotAllowedItems().MenuVisible);
    EXPECT_TRUE(TUANotAllowedItems().ActionVisible);
    EXPECT_TRUE(TUAUserProfile().Active);
}

// FieldKey is copied but the table name is not. ExtraTableName is worked out from the current
// TableName at each call by adding a lower-case "ex", with the case of the name left alone:
// ACESSO_MENU gives ACESSO_MENUex.
TEST(TableSettings, RightsCopyKeepsTheTargetsTableName)
{
    TUATableRights source, target;
    source.TableName = QStringLiteral("acesso_menu");
    source.FieldKey = QStringLiteral("keyForm");
    target.TableName = QStringLiteral("outra");
    target.Assign(source);
    EXPECT_EQ(target.TableName, QStringLiteral("outra"));
    EXPECT_EQ(target.FieldKey, QStringLiteral("keyForm"));
    EXPECT_EQ(source.ExtraTableName(), QStringLiteral("acesso_menuex"));
    source.TableName = QStringLiteral("ACESSO_MENU");
    EXPECT_EQ(source.ExtraTableName(), QStringLiteral("ACESSO_MENUex"));
}

// Display names are the form and the control joined by a dot, so an item with both empty gives
// just ".". Positions run from 0 to 12, and asking for 13 throws.
TEST(ExtraRights, TheThirteenProtectedControls)
{
    QObject owner;
    TUAExtraRights rights(&owner);
    EXPECT_EQ(rights.GetOwner(), &owner);
    AddSystemExtraRights(rights);
    ASSERT_EQ(rights.Count(), 13);
    EXPECT_EQ(rights.Items(3).GetDisplayName(), QStringLiteral("fchVendas.dbeValUn"));
    EXPECT_EQ(rights.Items(3).Caption, QStringLiteral("Val. Un"));
    EXPECT_EQ(rights.Items(6).Caption, QStringLiteral("Funcionário"));
    EXPECT_EQ(rights.Items(12).GetDisplayName(), QStringLiteral("fmdVendas.BtnDelete"));
    EXPECT_EQ(rights.Items(12).Caption, QStringLiteral("Apagar Item"));
    // BtnOk is protected on three forms, so a control name alone does not identify an item; the
    // form has to go with it.
    QStringList okButtons;
    for (int i = 0; i < rights.Count(); ++i)
        if (rights.Items(i).CompName == QStringLiteral("BtnOk")) okButtons << rights.Items(i).GetDisplayName();
    EXPECT_EQ(okButtons, (QStringList{QStringLiteral("fchVendas.BtnOk"), QStringLiteral("fchPessoas.BtnOk"), QStringLiteral("fmdVendas.BtnOk")}));
    EXPECT_THROW(rights.Items(13), Exception);
    EXPECT_EQ(TUAExtraRightsItem().GetDisplayName(), QStringLiteral("."));
}

TEST(UserSettings, TextsStartEmptyAndFillWithPortuguese)
{
    TUAUserSettings settings;
    EXPECT_TRUE(settings.CommonMessages().InvalidLogin.isEmpty());
    // Set before the fill, to show that FillEmptyTexts leaves a text that is already there.
    settings.Login().WindowCaption = QStringLiteral("Entrada");
    settings.FillEmptyTexts();
    EXPECT_EQ(settings.Login().WindowCaption, QStringLiteral("Entrada"));  // a text already set stays
    EXPECT_EQ(settings.CommonMessages().InvalidLogin, QStringLiteral("Usuário ou Senha inválidos!"));
    EXPECT_EQ(settings.UsersLogged().BtnClose, QStringLiteral("&Fechar"));
    EXPECT_EQ(settings.UsersLogged().ColLogin, QStringLiteral("Login"));
    EXPECT_EQ(settings.CommonMessages().ChangePasswordError().MinPasswordLength,
              QStringLiteral("A senha deve conter no mínimo %d caracteres"));
    EXPECT_EQ(settings.AppMessages().MsgSend_LabelMessageText, QStringLiteral("Texto da mensagem"));
    EXPECT_EQ(settings.Log().OptionLevelCritic, QStringLiteral("Crítico"));
    // Six lines, two of them blank. The :user and :password marks stay in the stored text and are
    // replaced when the message is shown.
    EXPECT_EQ(settings.CommonMessages().InitialMessage,
              (QStringList{QStringLiteral("ATENÇÃO Login Inicial:"), QString(), QStringLiteral("Usuário : :user"),
                           QStringLiteral("Senha : :password"), QString(), QStringLiteral("Defina as permissões para este usuário.")}));
}

// Assigning Language only stores the choice; the texts change when LoadLanguageTexts runs, and
// then even a text set by the program is replaced.
TEST(UserSettings, LoadingALanguageOverwritesEveryText)
{
    TUAUserSettings settings;
    settings.FillEmptyTexts();
    settings.CommonMessages().InvalidLogin = QStringLiteral("texto do programa");
    settings.Language = uaEnglish;
    EXPECT_EQ(settings.CommonMessages().InvalidLogin, QStringLiteral("texto do programa"));  // storing alone loads nothing
    settings.LoadLanguageTexts();
    EXPECT_EQ(settings.CommonMessages().InvalidLogin, QStringLiteral("User invalids or password !"));
    EXPECT_EQ(settings.Login().WindowCaption, QStringLiteral("Login"));
    // The Portuguese fill had already put six lines here. Six again means the list was replaced;
    // appending would have given twelve.
    EXPECT_EQ(settings.CommonMessages().InitialMessage.size(), 6);
    EXPECT_EQ(settings.Rights().PageControls, QStringLiteral("Controls"));
}

// SetBancoDados rewrites the column type names along with the kind: Type_Memo goes from the
// Firebird BLOB text to MEDIUMBLOB for MySQL. Code that builds tables must therefore choose the
// kind first.
TEST(UserSettings, DatabaseKindGivesTheTypeNames)
{
    TUAUserSettings settings;
    EXPECT_EQ(settings.BancoDados(), TUATypeBancoDados::Firebird);
    EXPECT_EQ(settings.Type_Memo, QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 1024"));
    EXPECT_EQ(settings.WindowsPosition, TPosition::poMainFormCenter);
    settings.SetBancoDados(TUATypeBancoDados::MySql);
    EXPECT_EQ(settings.Type_Memo, QStringLiteral("MEDIUMBLOB"));
    EXPECT_EQ(settings.Type_Int, QStringLiteral("INT"));
    EXPECT_EQ(settings.Type_Char, QStringLiteral("CHAR"));
    EXPECT_EQ(settings.Type_VarChar, QStringLiteral("VARCHAR"));
}

// Assign on the whole settings reaches the common messages and their nested password errors, yet
// AutoLogonError and InvalidNewPassword stay empty in the target. The login texts have to be
// copied through their own Assign, which in turn leaves out LabelTentativa.
TEST(UserSettings, CopiesAreNarrowWhereTheGroupSaysSo)
{
    TUAUserSettings source, target;
    source.FillEmptyTexts();
    target.Assign(source);
    EXPECT_EQ(target.CommonMessages().InvalidLogin, source.CommonMessages().InvalidLogin);
    EXPECT_EQ(target.CommonMessages().ChangePasswordError().NewEqualCurrent, QStringLiteral("Nova senha igual a senha atual"));
    EXPECT_TRUE(target.CommonMessages().AutoLogonError.isEmpty());
    EXPECT_TRUE(target.CommonMessages().ChangePasswordError().InvalidNewPassword.isEmpty());
    EXPECT_TRUE(target.Login().WindowCaption.isEmpty());  // only the common messages are copied

    TUALoginFormMSG login;
    login.Assign(source.Login());
    EXPECT_EQ(login.BtOk, QStringLiteral("&OK"));
    EXPECT_TRUE(login.LabelTentativa.isEmpty());
}

// Unlike an assignment to Language on the settings, SetLanguage on the component stores the
// language and loads its texts in one call. Going back to Portuguese restores the first texts.
TEST(UserAccessTexts, TheComponentStartsInPortugueseAndFollowsItsLanguage)
{
    TUserAccess ua;
    EXPECT_EQ(ua.UserSettings().CommonMessages().InvalidLogin, QStringLiteral("Usuário ou Senha inválidos!"));
    ua.SetLanguage(uaEnglish);
    EXPECT_EQ(ua.UserSettings().Language, uaEnglish);
    EXPECT_EQ(ua.UserSettings().CommonMessages().InvalidLogin, QStringLiteral("User invalids or password !"));
    EXPECT_EQ(ua.UserSettings().Login().WindowCaption, QStringLiteral("Login"));
    ua.SetLanguage(uaPortuguesBr);
    EXPECT_EQ(ua.UserSettings().UsersLogged().BtnClose, QStringLiteral("&Fechar"));
}
