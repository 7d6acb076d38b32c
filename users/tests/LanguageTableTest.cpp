/*
 * Guards the table of interface texts, which LanguageText reads by language and key and
 * LanguageKeys lists. The expected keys are built here from prefixes and names, independently of
 * the table, so that a missing, additional or renamed key shows up. The other tests compare the
 * placeholders between languages, pin exact wordings and fix what a lookup gives for an unknown
 * key or language. Accented texts are written as UTF-8 literals and converted with fromUtf8, while
 * the keys are plain ASCII.
 */
#include "users/LanguageTable.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Joins the prefix to each name as it stands and adds no separator: "Const_Log_" and "BtOK" give
// "Const_Log_BtOK", while "MsgExcept" and "Connection" give "MsgExceptConnection". The underscore
// therefore has to be part of the prefix.
QStringList withPrefix(const char *prefix, const QStringList &names)
{
    QStringList keys;
    for (const QString &n : names) keys << QString::fromLatin1(prefix) + n;
    return keys;
}

// The keys of the language table as the component names them.
QStringList expectedKeys()
{
    using L = QStringList;
    // Spellings such as BTCancel, BtSellAllHint and ChagePassMenu are part of the keys, and the
    // comparison below is exact, so a name changed here alone no longer matches the table. Several
    // prefixes differ by one letter or are the start of another: Const_Msgs_ and Const_Msg_,
    // Const_TableUsers_ and Const_TableUser_, and the bare Const_. A name put in the wrong group
    // makes a different key. A key added to the table needs its name here, and both counts of 228
    // in the first test raised.
    return withPrefix("Const_Contr_", L{"TitleLabel", "GroupLabel", "CompDispLabel", "CompSelLabel", "BtOK", "BTCancel", "DescCol",
                                        "BtSellAllHint", "BtSelHint", "BtUnSelHint", "BtUnSelAllHint"})
         + withPrefix("Const_Msgs_", L{"BtNew", "BtReplay", "BtForward", "BtDelete", "BtClose", "WindowCaption", "ColFrom",
                                       "ColSubject", "ColDate", "PromptDelete", "PromptDelete_WindowCaption", "NoMessagesSelected",
                                       "NoMessagesSelected_WindowCaption"})
         + withPrefix("Const_MsgRec_", L{"BtClose", "WindowCaption", "Title", "LabelFrom", "LabelDate", "LabelSubject", "LabelMessage"})
         + withPrefix("Const_MsgSend_", L{"BtSend", "BtCancel", "WindowCaption", "Title", "GroupTo", "RadioUser", "RadioAll",
                                          "GroupMessage", "LabelSubject", "LabelMessageText"})
         + withPrefix("MsgExcept", L{"Connection", "Transaction", "Database", "Propriedade", "UserMngMenu", "UserProfile",
                                     "ChagePassMenu", "AppID", "UsersTable", "RightsTable", "Connector"})
         + withPrefix("Const_Men_", L{"AutoLogonError", "SenhaDesabitada", "SenhaAlterada", "MsgInicial", "MaxTentativas",
                                      "LoginInvalido", "UsuarioExiste", "PasswordExpired", "LoginInativo"})
         + withPrefix("Const_Log_", L{"BtCancelar", "BtOK", "LabelSenha", "LabelUsuario", "WindowCaption", "LbEsqueciSenha",
                                      "MsgMailSend", "LabelTentativa", "LabelTentativas"})
         + withPrefix("Const_LogC_", L{"WindowCaption", "LabelDescricao", "LabelUsuario", "LabelData", "LabelNivel", "ColunaAppID",
                                       "ColunaNivel", "ColunaMensagem", "ColunaUsuario", "ColunaData", "BtFiltro", "BtExcluir",
                                       "BtFechar", "ConfirmaExcluir", "ConfirmaDelete_WindowCaption", "Todos", "Low", "Normal",
                                       "High", "Critic", "ExcluirEfectuada"})
         + withPrefix("Const_Cad_", L{"WindowCaption", "LabelDescricao", "ColunaNome", "ColunaLogin", "ColunaEmail", "BtAdicionar",
                                      "BtAlterar", "BtExcluir", "BtPermissoes", "BtSenha", "BtFechar", "ConfirmaExcluir",
                                      "ConfirmaDelete_WindowCaption"})
         + withPrefix("Const_Prof_", L{"WindowCaption", "LabelDescricao", "ColunaNome", "BtAdicionar", "BtAlterar", "BtExcluir",
                                       "BtPermissoes", "BtSenha", "BtFechar", "ConfirmaExcluir", "ConfirmaDelete_WindowCaption"})
         + withPrefix("Const_Inc_", L{"WindowCaption", "LabelAdicionar", "LabelAlterar", "LabelNome", "LabelLogin", "LabelEmail",
                                      "LabelPerfil", "CheckPrivilegiado", "BtGravar", "BtCancelar", "CheckEspira", "Dia", "ExpiraEm",
                                      "LabelStatus", "StatusActive", "StatusDisabled"})
         + withPrefix("Const_PInc_", L{"WindowCaption", "LabelAdicionar", "LabelAlterar", "LabelNome", "BtGravar", "BtCancelar"})
         + withPrefix("Const_Perm_", L{"WindowCaption", "LabelUsuario", "LabelPerfil", "PageMenu", "PageActions", "PageControls",
                                       "BtLibera", "BtBloqueia", "BtGravar", "BtCancelar"})
         + withPrefix("Const_Troc_", L{"WindowCaption", "LabelDescricao", "LabelSenhaAtual", "LabelNovaSenha", "LabelConfirma",
                                       "BtGravar", "BtCancelar"})
         + withPrefix("Const_ErrPass_", L{"SenhaAtualInvalida", "ErroNovaSenha", "NovaIgualAtual", "SenhaObrigatoria", "SenhaMinima",
                                          "SenhaInvalida", "ForcaTrocaSenha"})
         + withPrefix("Const_DefPass_", L{"WindowCaption", "LabelSenha"})
         + withPrefix("Const_TableUsers_", L{"FieldUserID", "FieldUserName", "FieldLogin", "FieldPassword", "FieldEmail",
                                             "FieldPrivileged", "FieldTypeRec", "FieldProfile", "FieldKey", "TableName",
                                             "FieldDateExpired"})
         + withPrefix("Const_TableUser_", L{"FieldUserExpired", "FieldUserDaysSun", "FieldUserInative"})
         + withPrefix("Const_TableRights_", L{"FieldUserID", "FieldModule", "FieldComponentName", "FieldFormName", "FieldKey", "TableName"})
         + withPrefix("Const_TableUsersLogged_", L{"FieldLogonID", "FieldUserID", "FieldApplicationID", "FieldMachineName", "FieldData",
                                                   "TableName"})
         + withPrefix("Const_Evento_", L{"Insert", "Delete", "Edit", "NewRecord"})
         + withPrefix("Const_Hist_", L{"All", "TableName", "FieldApplicationID", "FieldUserID", "FieldEventDate", "FieldEventTime",
                                       "FieldForm", "FieldCaptionForm", "FieldEvent", "FieldObs", "FieldTableName", "MsgExceptPropr",
                                       "BtnFiltro", "BtnExcluir", "BtnFechar"})
         + withPrefix("Const_Msg_", L{"LimpHistorico", "MensConfirma", "LogEmptyHistory", "NewRecord"})
         + withPrefix("Const_", L{"LabelDescricao", "LabelUser", "LabelForm", "LabelEvento", "LabelTabela", "LabelDataEvento",
                                  "LabelHoraEvento"})
         + withPrefix("Const_UserLogged_", L{"BtnMsg", "Refresh", "LabelDescricao", "LabelCaption", "InputCaption", "InputText",
                                             "MsgSystem"})
         + withPrefix("Const_CadColuna_", L{"Computer", "Data"});
}

// The key goes through fromLatin1, which is enough because keys hold ASCII only; the text that
// comes back may hold accents.
QString pt(const char *key) { return LanguageText(uaPortuguesBr, QString::fromLatin1(key)); }

}  // namespace

TEST(LanguageTable, HoldsExactlyTheComponentsKeysEachOnce)
{
    const QStringList expected = expectedKeys();
    // Checks the list above before the table. A name lost or added there stops the test here,
    // instead of appearing below as a fault of the table.
    ASSERT_EQ(expected.size(), 228);
    const QStringList keys = LanguageKeys();
    // The same count, no key twice and each expected key present together leave no room for an
    // unexpected key, so the table isn't searched for extras separately.
    EXPECT_EQ(keys.size(), 228);
    // Lookups ignore letter case, so two keys such as Const_Log_BtOK and const_log_btok would
    // compete for one text. Folding to upper case before counting makes such a pair collapse into
    // one entry and the sizes differ.
    QSet<QString> upper;
    for (const QString &k : keys) upper.insert(k.toUpper());
    EXPECT_EQ(upper.size(), keys.size()) << "a key appears twice";
    for (const QString &k : expected) {
        SCOPED_TRACE(k.toStdString());
        // Unlike a lookup, contains compares letter case, so the table must spell the key exactly
        // as the list does.
        EXPECT_TRUE(keys.contains(k));
        // LanguageText answers an unknown key with an empty text and no error, so a text left
        // blank in one language would otherwise pass unnoticed until a caption came up empty.
        for (const TUALanguage language : {uaPortuguesBr, uaEnglish, uaSpanish, uaFrench})
            EXPECT_FALSE(LanguageText(language, k).isEmpty()) << "language " << language;
    }
}

TEST(LanguageTable, EveryLanguageKeepsThePortuguesePlaceholders)
{
    for (const QString &key : LanguageKeys()) {
        // Portuguese is the reference: a mark it lacks must be absent from the translations too,
        // since a count of 0 is compared like any other.
        const QString base = LanguageText(uaPortuguesBr, key);
        for (const TUALanguage language : {uaEnglish, uaSpanish, uaFrench}) {
            // The trace joins the key and the number of the language, as the loops run through the
            // whole table and a bare pair of counts wouldn't tell which text is wrong.
            SCOPED_TRACE((key + QStringLiteral(" / ") + QString::number(language)).toStdString());
            const QString text = LanguageText(language, key);
            // These marks are filled in at run time, so a translation that lost one would drop a
            // value and one with an extra would show the raw mark. Const_Men_MsgInicial, for
            // instance, has one :user, one :password and five line breaks, and each translation
            // needs the same. Only the numbers are compared, not the order, so a translator who
            // moves a %s in front of a %d has to check the code that fills them.
            for (const QString &mark : {QStringLiteral("%s"), QStringLiteral("%d"), QStringLiteral(":user"),
                                        QStringLiteral(":password"), QStringLiteral("\r\n")})
                EXPECT_EQ(text.count(mark), base.count(mark)) << mark.toStdString();
        }
    }
}

TEST(LanguageTable, PortugueseTextsAsTheSystemShowsThem)
{
    struct Case { const char *key, *text; };
    // The comparison is character by character. The blank before a line break, the one that ends
    // "Tentativa : " and the accent in "log´s" all count, and an editor that trims or replaces
    // them makes a case fail. An ampersand marks the letter used as keyboard shortcut, as in
    // "E&ncaminhar". The last two entries are a field name and a table name rather than captions,
    // so changing them would affect more than what is displayed.
    for (const Case &c : {
             Case{"Const_Men_MsgInicial", "ATENÇÃO Login Inicial:\r\n\r\nUsuário : :user\r\nSenha : :password\r\n\r\nDefina as permissões para este usuário."},
             Case{"Const_Men_MaxTentativas", "%d Tentativas de login inválido. Por motivos de segurança o \r\nsistema será fechado."},
             Case{"Const_Men_AutoLogonError", "Falha de Auto Logon!\r\nInforme um usuário e senha válidos."},
             Case{"Const_Men_UsuarioExiste", "O Usuário \"%s\" já está cadastrado no sistema !!"},
             Case{"Const_Cad_ConfirmaExcluir", "Confirma excluir o usuário \"%s\" ?"},
             Case{"Const_Prof_ConfirmaExcluir", "Existem usuários com o perfil \"%s\". Confirma excluir?"},
             Case{"Const_Prof_ConfirmaDelete_WindowCaption", "Delete profile"},
             Case{"Const_DefPass_WindowCaption", "Definir senha do usuário : \"%s\""},
             Case{"Const_LogC_ExcluirEfectuada", "Exclusão de log´s do sistema : Usuário = \"%s\" | Data = %s a %s | Nível >= %s"},
             Case{"Const_Log_LabelTentativa", "Tentativa : "},
             Case{"Const_Log_LabelTentativas", "Máximo de Tentativas : "},
             Case{"Const_Log_LbEsqueciSenha", "Esqueci a senha"},
             Case{"Const_Log_MsgMailSend", "A senha foi enviada para o seu email."},
             Case{"Const_Msgs_BtForward", "E&ncaminhar"},
             Case{"Const_Cad_BtAlterar", "A&lterar"},
             Case{"Const_Inc_CheckEspira", "Senha do usuário não expira"},
             Case{"Const_ErrPass_SenhaInvalida", "Proibido utilizar senhas obvias!"},
             Case{"MsgExceptPropriedade", "Favor informar a propriedade %s"},
             Case{"MsgExceptConnector", "Propriedade DataConnector não definida!"},
             Case{"MsgExceptUsersTable", "Na propriedade TableUsers informe o nome da tabela que será criada para armazenar os dados dos usuários"},
             Case{"Const_TableUsers_FieldDateExpired", "UAPASSEXPIRED"},
             Case{"Const_TableUsersLogged_TableName", "UATabUsersLogged"},
         }) {
        SCOPED_TRACE(c.key);
        // The literals are UTF-8, where an accented letter takes two bytes; reading them with
        // fromLatin1 would turn each of those letters into two wrong characters.
        EXPECT_EQ(pt(c.key), QString::fromUtf8(c.text));
    }
}

TEST(LanguageTable, KeysMatchWithoutLetterCaseAndUnknownLanguagesReadPortuguese)
{
    // The table spells this key Const_Log_BtOK; the lower-case form must find the same text.
    EXPECT_EQ(LanguageText(uaPortuguesBr, QStringLiteral("const_log_btok")), QStringLiteral("&OK"));
    // An unknown key gives an empty text, whatever its prefix, so a caller with a mistyped key
    // gets a blank caption and not an exception.
    EXPECT_TRUE(LanguageText(uaPortuguesBr, QStringLiteral("Const_Nada")).isEmpty());
    // A value outside the four languages, here 7, falls back to Portuguese. The two cases differ:
    // an unknown language still yields a usable text, an unknown key doesn't.
    EXPECT_EQ(LanguageText(static_cast<TUALanguage>(7), QStringLiteral("Const_Men_LoginInvalido")),
              QStringLiteral("Usuário ou Senha inválidos!"));
}

TEST(LanguageTable, OtherLanguagesGiveTheirOwnTexts)
{
    struct Case { TUALanguage language; const char *key, *text; };
    // Each key is asked in three languages, so a text stored under the wrong language fails even
    // when the key is right. Trailing blanks count here as well, as in the English and French
    // Const_ErrPass_SenhaMinima. Spanish and French expect the same text for
    // Const_Men_LoginInativo, so equal texts in two languages are no sign of a mixed-up lookup.
    for (const Case &c : {Case{uaEnglish, "Const_Log_WindowCaption", "Login"},
                          Case{uaSpanish, "Const_Log_WindowCaption", "Conección"},
                          Case{uaFrench, "Const_Log_WindowCaption", "Ouverture de session"},
                          Case{uaEnglish, "Const_Men_LoginInvalido", "User invalids or password !"},
                          Case{uaSpanish, "Const_Men_LoginInvalido", "Usuario y/o Contraseña Incorrectos!"},
                          Case{uaFrench, "Const_Men_LoginInvalido", "L'utilisateur devient infirme ou le mot de passe!"},
                          Case{uaEnglish, "Const_ErrPass_SenhaMinima", "The password must contain at least %d characters "},
                          Case{uaSpanish, "Const_ErrPass_SenhaMinima", "La Contraseña debe tener un mínimo de %d caracteres"},
                          Case{uaFrench, "Const_ErrPass_SenhaMinima", "Le mot de passe doit contenir au moins %d des caractères "},
                          Case{uaEnglish, "Const_Men_LoginInativo", "Inactive login"},
                          Case{uaSpanish, "Const_Men_LoginInativo", "Atenção, seu login esta inativo"},
                          Case{uaFrench, "Const_Men_LoginInativo", "Atenção, seu login esta inativo"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LanguageText(c.language, QString::fromLatin1(c.key)), QString::fromUtf8(c.text));
    }
}
