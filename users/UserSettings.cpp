/*
 * Fills, copies and holds the texts of the user component's windows, and picks the SQL type names
 * for its tables. Both public loaders end in LoadTexts, which pairs each text with a key of the
 * language table and either overwrites it or fills it only when it is empty. The constructor
 * creates the groups with empty texts and sets the type names for Firebird, so the names are
 * usable at once while the texts wait for a loader. The Assign methods copy into the existing
 * groups, and some of them leave chosen fields of the target as they were.
 */
#include "users/UserSettings.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

// The target keeps its own InvalidNewPassword. Copying into a newly made group therefore leaves
// that one text empty until a loader fills it.
void TUAChangePassError::Assign(const TUAChangePassError &source)
{
    InvalidCurrentPassword = source.InvalidCurrentPassword;
    NewPasswordError = source.NewPasswordError;
    NewEqualCurrent = source.NewEqualCurrent;
    PasswordRequired = source.PasswordRequired;
    MinPasswordLength = source.MinPasswordLength;
}

// The nested group exists from the start, because ChangePasswordError() dereferences the pointer
// without a test and LoadTexts calls it on each load.
TUAUserCommonMSG::TUAUserCommonMSG() : fChangePasswordError(std::make_unique<TUAChangePassError>()) {}

// Written field by field because the class owns its nested group through a unique_ptr and so has
// no copy assignment. A text added to the class is copied only if a line is added here as well.
void TUAUserCommonMSG::Assign(const TUAUserCommonMSG &source)
{
    BlankPassword = source.BlankPassword;
    PasswordChanged = source.PasswordChanged;
    InitialMessage = source.InitialMessage;
    InvalidLogin = source.InvalidLogin;
    InactiveLogin = source.InactiveLogin;
    MaxLoginAttemptsError = source.MaxLoginAttemptsError;
    // Copies the nested texts into the group the target already owns. The two objects never share
    // a group, and references to the target's group stay valid.
    fChangePasswordError->Assign(source.ChangePasswordError());
    UsuarioExiste = source.UsuarioExiste;
    PasswordExpired = source.PasswordExpired;
    ForcaTrocaSenha = source.ForcaTrocaSenha;
}

// The two attempt labels and the three images of the target stay untouched, so a window that has
// its own pictures keeps them when it takes over the texts of another.
void TUALoginFormMSG::Assign(const TUALoginFormMSG &source)
{
    WindowCaption = source.WindowCaption;
    LabelUser = source.LabelUser;
    LabelPassword = source.LabelPassword;
    BtOk = source.BtOk;
    BtCancel = source.BtCancel;
}

// Each group needs an object here, since the accessors and LoadTexts dereference the pointers
// without a test. A new group needs a pointer member, an accessor line in the header, an entry in
// this list and its texts in LoadTexts.
TUAUserSettings::TUAUserSettings()
    : fCommonMessages(std::make_unique<TUAUserCommonMSG>()), fLogin(std::make_unique<TUALoginFormMSG>()),
      fUsersForm(std::make_unique<TUACadUserFormMSG>()), fAddChangeUser(std::make_unique<TUAAddUserFormMSG>()),
      fUsersProfile(std::make_unique<TUAProfileUserFormMSG>()), fAddChangeProfile(std::make_unique<TUAAddProfileFormMSG>()),
      fRights(std::make_unique<TUAPermissFormMSG>()), fChangePassword(std::make_unique<TUATrocaSenhaFormMSG>()),
      fResetPassword(std::make_unique<TUAResetPassword>()), fLog(std::make_unique<TUALogControlFormMSG>()),
      fUsersLogged(std::make_unique<TUACadUserLoggedMSG>()), fAppMessages(std::make_unique<TUAAppMessagesMSG>())
{
    // Goes through the setter rather than relying on the member's default value, because only the
    // setter fills the four type names. Without this call they would be empty and the CREATE TABLE
    // statements would have columns without a type.
    SetBancoDados(TUATypeBancoDados::Firebird);
}

TUAUserSettings::~TUAUserSettings() = default;

// Changes strings only and touches no database. The table code reads the names when it builds a
// statement, so the kind has to be set before the tables are created or widened; columns that
// already exist keep their type.
void TUAUserSettings::SetBancoDados(TUATypeBancoDados kind)
{
    fBancoDados = kind;
    // These three names are the same for each kind. They carry no width: the code that builds a
    // statement adds it, so that VARCHAR becomes VARCHAR(250) for the password column.
    Type_Int = QStringLiteral("INT");
    Type_Char = QStringLiteral("CHAR");
    Type_VarChar = QStringLiteral("VARCHAR");
    // Only the memo type depends on the kind. There is no default branch, so a kind added to the
    // enumeration needs its own case here; otherwise Type_Memo would keep the value of the kind
    // set before.
    switch (kind) {
    case TUATypeBancoDados::Interbase:
    case TUATypeBancoDados::Firebird: Type_Memo = QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 1024"); break;
    case TUATypeBancoDados::MySql: Type_Memo = QStringLiteral("MEDIUMBLOB"); break;
    case TUATypeBancoDados::PARADOX: Type_Memo = QStringLiteral("BLOB(1024,1)"); break;
    case TUATypeBancoDados::Oracle: Type_Memo = QStringLiteral("LONG RAW"); break;
    case TUATypeBancoDados::SqlServer: Type_Memo = QStringLiteral("NTEXT"); break;
    case TUATypeBancoDados::PostgreSQL: Type_Memo = QStringLiteral("TEXT"); break;
    }
}

// Meant to run after the application has set its own texts, which are kept. With BlankPassword set
// to "X" and PasswordChanged empty, the first stays "X" and the second gets its Portuguese text.
// The Language member plays no part.
void TUAUserSettings::FillEmptyTexts() { LoadTexts(uaPortuguesBr, true); }

// Replaces texts the application has set itself, so such texts must be set after this call.
// Changing Language has no visible effect until this runs.
void TUAUserSettings::LoadLanguageTexts() { LoadTexts(Language, false); }

// The other eleven groups, the language, the window position and the database kind of the target
// stay as they are. Within the copied group the exceptions of TUAUserCommonMSG::Assign apply too.
void TUAUserSettings::Assign(const TUAUserSettings &source) { fCommonMessages->Assign(source.CommonMessages()); }

// Walks one list of text and key pairs, then treats the initial message apart because it is a list
// of lines rather than one string. With onlyEmpty false each text is overwritten; with onlyEmpty
// true a text that holds anything, even a single space, is kept. The language comes in as a
// parameter and is not stored.
void TUAUserSettings::LoadTexts(TUALanguage language, bool onlyEmpty)
{
    // The one pairing of texts and keys that both loaders use.
    TUAUserCommonMSG &c = *fCommonMessages;
    // This group hangs below the common messages rather than directly below the settings, so it is
    // reached through c.
    TUAChangePassError &e = c.ChangePasswordError();
    TUALoginFormMSG &l = *fLogin;
    TUATrocaSenhaFormMSG &t = *fChangePassword;
    TUAResetPassword &r = *fResetPassword;
    TUACadUserFormMSG &u = *fUsersForm;
    TUAAddUserFormMSG &a = *fAddChangeUser;
    TUAProfileUserFormMSG &p = *fUsersProfile;
    TUAAddProfileFormMSG &ap = *fAddChangeProfile;
    TUAPermissFormMSG &g = *fRights;
    TUALogControlFormMSG &lg = *fLog;
    TUACadUserLoggedMSG &ul = *fUsersLogged;
    TUAAppMessagesMSG &m = *fAppMessages;
    // The list is rebuilt on each call because it holds plain pointers into the groups, and a
    // group setter may have replaced and freed a group since the last load. A text missing from
    // this list is filled by neither loader. Some keys serve two windows: Const_Cad_ColunaNome,
    // Const_Cad_ColunaLogin and Const_Msgs_BtClose each appear twice, so a new wording in the
    // language table shows in both places.
    const std::vector<std::pair<QString *, const char *>> texts = {
        {&c.BlankPassword, "Const_Men_SenhaDesabitada"},
        {&c.PasswordChanged, "Const_Men_SenhaAlterada"},
        {&c.MaxLoginAttemptsError, "Const_Men_MaxTentativas"},
        {&c.InvalidLogin, "Const_Men_LoginInvalido"},
        {&c.InactiveLogin, "Const_Men_LoginInativo"},
        {&c.AutoLogonError, "Const_Men_AutoLogonError"},
        {&c.UsuarioExiste, "Const_Men_UsuarioExiste"},
        {&c.PasswordExpired, "Const_Men_PasswordExpired"},
        {&c.ForcaTrocaSenha, "Const_ErrPass_ForcaTrocaSenha"},
        {&e.InvalidCurrentPassword, "Const_ErrPass_SenhaAtualInvalida"},
        {&e.NewPasswordError, "Const_ErrPass_ErroNovaSenha"},
        {&e.NewEqualCurrent, "Const_ErrPass_NovaIgualAtual"},
        {&e.PasswordRequired, "Const_ErrPass_SenhaObrigatoria"},
        {&e.MinPasswordLength, "Const_ErrPass_SenhaMinima"},
        {&e.InvalidNewPassword, "Const_ErrPass_SenhaInvalida"},
        {&l.WindowCaption, "Const_Log_WindowCaption"},
        {&l.LabelUser, "Const_Log_LabelUsuario"},
        {&l.LabelPassword, "Const_Log_LabelSenha"},
        {&l.BtOk, "Const_Log_BtOK"},
        {&l.BtCancel, "Const_Log_BtCancelar"},
        {&l.LabelTentativa, "Const_Log_LabelTentativa"},
        {&l.LabelTentativas, "Const_Log_LabelTentativas"},
        {&t.WindowCaption, "Const_Troc_WindowCaption"},
        {&t.LabelDescription, "Const_Troc_LabelDescricao"},
        {&t.LabelCurrentPassword, "Const_Troc_LabelSenhaAtual"},
        {&t.LabelNewPassword, "Const_Troc_LabelNovaSenha"},
        {&t.LabelConfirm, "Const_Troc_LabelConfirma"},
        {&t.BtSave, "Const_Troc_BtGravar"},
        {&t.BtCancel, "Const_Troc_BtCancelar"},
        {&r.WindowCaption, "Const_DefPass_WindowCaption"},
        {&r.LabelPassword, "Const_DefPass_LabelSenha"},
        {&u.WindowCaption, "Const_Cad_WindowCaption"},
        {&u.LabelDescription, "Const_Cad_LabelDescricao"},
        {&u.ColName, "Const_Cad_ColunaNome"},
        {&u.ColLogin, "Const_Cad_ColunaLogin"},
        {&u.ColEmail, "Const_Cad_ColunaEmail"},
        {&u.BtAdd, "Const_Cad_BtAdicionar"},
        {&u.BtChange, "Const_Cad_BtAlterar"},
        {&u.BtDelete, "Const_Cad_BtExcluir"},
        {&u.BtRights, "Const_Cad_BtPermissoes"},
        {&u.BtPassword, "Const_Cad_BtSenha"},
        {&u.BtClose, "Const_Cad_BtFechar"},
        {&u.PromptDelete, "Const_Cad_ConfirmaExcluir"},
        {&u.PromptDelete_WindowCaption, "Const_Cad_ConfirmaDelete_WindowCaption"},
        {&a.WindowCaption, "Const_Inc_WindowCaption"},
        {&a.LabelAdd, "Const_Inc_LabelAdicionar"},
        {&a.LabelChange, "Const_Inc_LabelAlterar"},
        {&a.LabelName, "Const_Inc_LabelNome"},
        {&a.LabelLogin, "Const_Inc_LabelLogin"},
        {&a.LabelEmail, "Const_Inc_LabelEmail"},
        {&a.LabelPerfil, "Const_Inc_LabelPerfil"},
        {&a.CheckPrivileged, "Const_Inc_CheckPrivilegiado"},
        {&a.BtSave, "Const_Inc_BtGravar"},
        {&a.BtCancel, "Const_Inc_BtCancelar"},
        {&a.CheckExpira, "Const_Inc_CheckEspira"},
        {&a.Day, "Const_Inc_Dia"},
        {&a.ExpiredIn, "Const_Inc_ExpiraEm"},
        {&a.LabelStatus, "Const_Inc_LabelStatus"},
        {&a.StatusActive, "Const_Inc_StatusActive"},
        {&a.StatusDisabled, "Const_Inc_StatusDisabled"},
        {&p.WindowCaption, "Const_Prof_WindowCaption"},
        {&p.LabelDescription, "Const_Prof_LabelDescricao"},
        {&p.ColProfile, "Const_Prof_ColunaNome"},
        {&p.BtAdd, "Const_Prof_BtAdicionar"},
        {&p.BtChange, "Const_Prof_BtAlterar"},
        {&p.BtDelete, "Const_Prof_BtExcluir"},
        {&p.BtRights, "Const_Prof_BtPermissoes"},
        {&p.BtClose, "Const_Prof_BtFechar"},
        {&p.PromptDelete, "Const_Prof_ConfirmaExcluir"},
        {&p.PromptDelete_WindowCaption, "Const_Prof_ConfirmaDelete_WindowCaption"},
        {&ap.WindowCaption, "Const_PInc_WindowCaption"},
        {&ap.LabelAdd, "Const_PInc_LabelAdicionar"},
        {&ap.LabelChange, "Const_PInc_LabelAlterar"},
        {&ap.LabelName, "Const_PInc_LabelNome"},
        {&ap.BtSave, "Const_PInc_BtGravar"},
        {&ap.BtCancel, "Const_PInc_BtCancelar"},
        {&g.WindowCaption, "Const_Perm_WindowCaption"},
        {&g.LabelUser, "Const_Perm_LabelUsuario"},
        {&g.LabelProfile, "Const_Perm_LabelPerfil"},
        {&g.PageMenu, "Const_Perm_PageMenu"},
        {&g.PageActions, "Const_Perm_PageActions"},
        {&g.PageControls, "Const_Perm_PageControls"},
        {&g.BtUnlock, "Const_Perm_BtLibera"},
        {&g.BtLock, "Const_Perm_BtBloqueia"},
        {&g.BtSave, "Const_Perm_BtGravar"},
        {&g.BtCancel, "Const_Perm_BtCancelar"},
        {&lg.WindowCaption, "Const_LogC_WindowCaption"},
        {&lg.LabelDescription, "Const_LogC_LabelDescricao"},
        {&lg.LabelUser, "Const_LogC_LabelUsuario"},
        {&lg.LabelDate, "Const_LogC_LabelData"},
        {&lg.LabelLevel, "Const_LogC_LabelNivel"},
        {&lg.ColAppID, "Const_LogC_ColunaAppID"},
        {&lg.ColLevel, "Const_LogC_ColunaNivel"},
        {&lg.ColMessage, "Const_LogC_ColunaMensagem"},
        {&lg.ColUser, "Const_LogC_ColunaUsuario"},
        {&lg.ColDate, "Const_LogC_ColunaData"},
        {&lg.BtFilter, "Const_LogC_BtFiltro"},
        {&lg.BtDelete, "Const_LogC_BtExcluir"},
        {&lg.BtClose, "Const_LogC_BtFechar"},
        {&lg.PromptDelete, "Const_LogC_ConfirmaExcluir"},
        {&lg.PromptDelete_WindowCaption, "Const_LogC_ConfirmaDelete_WindowCaption"},
        {&lg.OptionUserAll, "Const_LogC_Todos"},
        {&lg.OptionLevelLow, "Const_LogC_Low"},
        {&lg.OptionLevelNormal, "Const_LogC_Normal"},
        {&lg.OptionLevelHigh, "Const_LogC_High"},
        {&lg.OptionLevelCritic, "Const_LogC_Critic"},
        {&lg.DeletePerformed, "Const_LogC_ExcluirEfectuada"},
        {&ul.BtnMessage, "Const_UserLogged_BtnMsg"},
        {&ul.BtnRefresh, "Const_UserLogged_Refresh"},
        {&ul.BtnClose, "Const_Msgs_BtClose"},
        {&ul.LabelDescricao, "Const_UserLogged_LabelDescricao"},
        {&ul.LabelCaption, "Const_UserLogged_LabelCaption"},
        {&ul.ColName, "Const_Cad_ColunaNome"},
        {&ul.ColLogin, "Const_Cad_ColunaLogin"},
        {&ul.ColComputer, "Const_CadColuna_Computer"},
        {&ul.ColData, "Const_CadColuna_Data"},
        {&ul.InputCaption, "Const_UserLogged_InputCaption"},
        {&ul.InputText, "Const_UserLogged_InputText"},
        {&ul.MsgSystem, "Const_UserLogged_MsgSystem"},
        {&m.MsgsForm_BtNew, "Const_Msgs_BtNew"},
        {&m.MsgsForm_BtReplay, "Const_Msgs_BtReplay"},
        {&m.MsgsForm_BtForward, "Const_Msgs_BtForward"},
        {&m.MsgsForm_BtDelete, "Const_Msgs_BtDelete"},
        {&m.MsgsForm_BtClose, "Const_Msgs_BtClose"},
        {&m.MsgsForm_WindowCaption, "Const_Msgs_WindowCaption"},
        {&m.MsgsForm_ColFrom, "Const_Msgs_ColFrom"},
        {&m.MsgsForm_ColSubject, "Const_Msgs_ColSubject"},
        {&m.MsgsForm_ColDate, "Const_Msgs_ColDate"},
        {&m.MsgsForm_PromptDelete, "Const_Msgs_PromptDelete"},
        {&m.MsgsForm_PromptDelete_WindowCaption, "Const_Msgs_PromptDelete_WindowCaption"},
        {&m.MsgsForm_NoMessagesSelected, "Const_Msgs_NoMessagesSelected"},
        {&m.MsgsForm_NoMessagesSelected_WindowCaption, "Const_Msgs_NoMessagesSelected_WindowCaption"},
        {&m.MsgRec_BtClose, "Const_MsgRec_BtClose"},
        {&m.MsgRec_WindowCaption, "Const_MsgRec_WindowCaption"},
        {&m.MsgRec_Title, "Const_MsgRec_Title"},
        {&m.MsgRec_LabelFrom, "Const_MsgRec_LabelFrom"},
        {&m.MsgRec_LabelDate, "Const_MsgRec_LabelDate"},
        {&m.MsgRec_LabelSubject, "Const_MsgRec_LabelSubject"},
        {&m.MsgRec_LabelMessage, "Const_MsgRec_LabelMessage"},
        {&m.MsgSend_BtSend, "Const_MsgSend_BtSend"},
        {&m.MsgSend_BtCancel, "Const_MsgSend_BtCancel"},
        {&m.MsgSend_WindowCaption, "Const_MsgSend_WindowCaption"},
        {&m.MsgSend_Title, "Const_MsgSend_Title"},
        {&m.MsgSend_GroupTo, "Const_MsgSend_GroupTo"},
        {&m.MsgSend_RadioUser, "Const_MsgSend_RadioUser"},
        {&m.MsgSend_RadioAll, "Const_MsgSend_RadioAll"},
        {&m.MsgSend_GroupMessage, "Const_MsgSend_GroupMessage"},
        {&m.MsgSend_LabelSubject, "Const_MsgSend_LabelSubject"},
        {&m.MsgSend_LabelMessageText, "Const_MsgSend_LabelMessageText"},
    };
    // The const applies to the pair, not to the string its pointer leads to, so the assignment
    // below writes into the group itself.
    for (const auto &[text, key] : texts)
        if (!onlyEmpty || text->isEmpty()) *text = LanguageText(language, QString::fromLatin1(key));

    // Joining the lines without a separator makes a list of blank lines count as empty, just like
    // a list without entries. One line with text is enough to keep the whole message.
    if (!onlyEmpty || c.InitialMessage.join(QString()).isEmpty()) {
        // The two-character break stands first so that it is taken as one. Were \r tried before
        // it, "a\r\nb" would split into three parts with a blank line in the middle, instead of
        // "a" and "b". The expression is static, so it is compiled once.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        // The split keeps blank lines, so the spacing of the message in the language table
        // survives. ShowInitialMessage later joins the lines again with \n.
        c.InitialMessage = LanguageText(language, QStringLiteral("Const_Men_MsgInicial")).split(lineBreak);
    }
}
