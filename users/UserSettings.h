/*
 * Declares the text groups, one class per window or family of messages, and the settings object
 * that owns one of each. The groups are mostly plain strings that callers read and write directly,
 * while the settings object hands them out by reference and fills them together from the language
 * table. It also holds the database kind and the SQL type names derived from it, which the
 * table-creating code reads. The texts start empty, so a loader has to run before they can be
 * shown.
 */
#pragma once

#include "users/LanguageTable.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

// Every text the user component shows, grouped by window, filled from the built-in language
// table. Groups of plain texts copy all of them with Assign; the three groups whose copy is
// narrower say what they copy.

class TUAChangePassError {
public:
    QString InvalidCurrentPassword;
    QString NewPasswordError;
    QString NewEqualCurrent;
    QString PasswordRequired;
    QString MinPasswordLength;
    // Filled by both loaders like its neighbours, but left alone by Assign.
    QString InvalidNewPassword;

    void Assign(const TUAChangePassError &source);  // all but InvalidNewPassword
};

// Holds the messages that belong to no single window, together with the nested group of
// password-change errors. Because it owns that group through a unique_ptr it can be moved but not
// copied with =, so copying goes through Assign.
class TUAUserCommonMSG {
public:
    TUAUserCommonMSG();

    QString BlankPassword;
    QString PasswordChanged;
    // One entry per line. The lines may contain :user and :password; ShowInitialMessage replaces
    // both in its own copy, so the placeholders stay here for the next use.
    QStringList InitialMessage;
    QString MaxLoginAttemptsError;
    QString InvalidLogin;
    QString InactiveLogin;
    QString AutoLogonError;
    QString UsuarioExiste;
    QString PasswordExpired;
    QString ForcaTrocaSenha;

    TUAChangePassError &ChangePasswordError() { return *fChangePasswordError; }
    const TUAChangePassError &ChangePasswordError() const { return *fChangePasswordError; }
    // Takes ownership and frees the former group, so references obtained earlier from
    // ChangePasswordError() become invalid. The group must not be null, since the accessors
    // dereference it.
    void SetChangePasswordError(std::unique_ptr<TUAChangePassError> group) { fChangePasswordError = std::move(group); }

    void Assign(const TUAUserCommonMSG &source);  // all but AutoLogonError

private:
    std::unique_ptr<TUAChangePassError> fChangePasswordError;
};

// Login window: its texts come from the language table under the Const_Log_ keys, while its
// pictures come only from the application.
class TUALoginFormMSG {
public:
    QString WindowCaption;
    QString LabelUser;
    QString LabelPassword;
    QString BtOk;
    QString BtCancel;
    QString LabelTentativa;
    QString LabelTentativas;
    // Neither loader touches the images, so changing the language leaves them in place, and Assign
    // does not carry them over.
    QImage TopImage;
    QImage LeftImage;
    QImage BottomImage;

    void Assign(const TUALoginFormMSG &source);  // caption, the two labels and the two buttons
};

// Password-change window, filled from the Const_Troc_ keys.
class TUATrocaSenhaFormMSG {
public:
    QString WindowCaption;
    QString LabelDescription;
    QString LabelCurrentPassword;
    QString LabelNewPassword;
    QString LabelConfirm;
    QString BtSave;
    QString BtCancel;
    // Copies whole objects, so a text added to the class is copied without a change here. The same
    // holds for the other groups whose Assign is written this way.
    void Assign(const TUATrocaSenhaFormMSG &source) { *this = source; }
};

// Has only the two texts under the Const_DefPass_ keys; the loaders supply no button texts for it.
class TUAResetPassword {
public:
    QString WindowCaption;
    QString LabelPassword;
    void Assign(const TUAResetPassword &source) { *this = source; }
};

// User list window, filled from the Const_Cad_ keys. The logged-users group borrows two of its
// column keys.
class TUACadUserFormMSG {
public:
    QString WindowCaption;
    QString LabelDescription;
    QString ColName;
    QString ColLogin;
    QString ColEmail;
    QString BtAdd;
    QString BtChange;
    QString BtDelete;
    QString BtRights;
    QString BtPassword;
    QString BtClose;
    QString PromptDelete;
    QString PromptDelete_WindowCaption;
    void Assign(const TUACadUserFormMSG &source) { *this = source; }
};

// One window serves both adding and changing a user, which is why it has a heading for each case.
// Its keys start with Const_Inc_.
class TUAAddUserFormMSG {
public:
    QString WindowCaption;
    QString LabelAdd;
    QString LabelChange;
    QString LabelName;
    QString LabelLogin;
    QString LabelEmail;
    QString LabelPerfil;
    QString CheckPrivileged;
    QString BtSave;
    QString BtCancel;
    QString CheckExpira;
    QString Day;
    QString ExpiredIn;
    QString LabelStatus;
    QString StatusActive;
    QString StatusDisabled;
    void Assign(const TUAAddUserFormMSG &source) { *this = source; }
};

// Profile list window, the counterpart of the user list, with its own Const_Prof_ keys so that the
// wording of the two can differ.
class TUAProfileUserFormMSG {
public:
    QString WindowCaption;
    QString LabelDescription;
    QString ColProfile;
    QString BtAdd;
    QString BtChange;
    QString BtDelete;
    QString BtRights;
    QString BtClose;
    QString PromptDelete;
    QString PromptDelete_WindowCaption;
    void Assign(const TUAProfileUserFormMSG &source) { *this = source; }
};

// Adding and changing a profile share this window and its Const_PInc_ keys, with one heading for
// each case.
class TUAAddProfileFormMSG {
public:
    QString WindowCaption;
    QString LabelAdd;
    QString LabelChange;
    QString LabelName;
    QString BtSave;
    QString BtCancel;
    void Assign(const TUAAddProfileFormMSG &source) { *this = source; }
};

// Rights window. One heading names a user and the other a profile, and the three page texts cover
// menus, actions and controls.
class TUAPermissFormMSG {
public:
    QString WindowCaption;
    QString LabelUser;
    QString LabelProfile;
    QString PageMenu;
    QString PageActions;
    QString PageControls;
    QString BtUnlock;
    QString BtLock;
    QString BtSave;
    QString BtCancel;
    void Assign(const TUAPermissFormMSG &source) { *this = source; }
};

// Log window, including the filter choices: one text for all users and four for the levels.
class TUALogControlFormMSG {
public:
    QString WindowCaption;
    QString LabelDescription;
    QString LabelUser;
    QString LabelDate;
    QString LabelLevel;
    QString ColAppID;
    QString ColLevel;
    QString ColMessage;
    QString ColUser;
    QString ColDate;
    QString BtFilter;
    QString BtDelete;
    QString BtClose;
    QString PromptDelete;
    QString PromptDelete_WindowCaption;
    QString OptionUserAll;
    QString OptionLevelLow;
    QString OptionLevelNormal;
    QString OptionLevelHigh;
    QString OptionLevelCritic;
    QString DeletePerformed;
    void Assign(const TUALogControlFormMSG &source) { *this = source; }
};

// List of logged users. ColName and ColLogin take their texts from the user list's keys, and
// BtnClose from the message window's key, so rewording those keys changes this window too.
class TUACadUserLoggedMSG {
public:
    QString BtnMessage;
    QString BtnRefresh;
    QString BtnClose;
    QString LabelDescricao;
    QString LabelCaption;
    QString ColName;
    QString ColLogin;
    QString ColComputer;
    QString ColData;
    QString InputCaption;
    QString InputText;
    QString MsgSystem;
    void Assign(const TUACadUserLoggedMSG &source) { *this = source; }
};

// Three message windows share this group, and the prefix tells them apart: MsgsForm_ for the list,
// MsgRec_ for a received message and MsgSend_ for writing one.
class TUAAppMessagesMSG {
public:
    QString MsgsForm_BtNew;
    QString MsgsForm_BtReplay;
    QString MsgsForm_BtForward;
    QString MsgsForm_BtDelete;
    QString MsgsForm_BtClose;
    QString MsgsForm_WindowCaption;
    QString MsgsForm_ColFrom;
    QString MsgsForm_ColSubject;
    QString MsgsForm_ColDate;
    QString MsgsForm_PromptDelete;
    QString MsgsForm_PromptDelete_WindowCaption;
    QString MsgsForm_NoMessagesSelected;
    QString MsgsForm_NoMessagesSelected_WindowCaption;
    QString MsgRec_BtClose;
    QString MsgRec_WindowCaption;
    QString MsgRec_Title;
    QString MsgRec_LabelFrom;
    QString MsgRec_LabelDate;
    QString MsgRec_LabelSubject;
    QString MsgRec_LabelMessage;
    QString MsgSend_BtSend;
    QString MsgSend_BtCancel;
    QString MsgSend_WindowCaption;
    QString MsgSend_Title;
    QString MsgSend_GroupTo;
    QString MsgSend_RadioUser;
    QString MsgSend_RadioAll;
    QString MsgSend_GroupMessage;
    QString MsgSend_LabelSubject;
    QString MsgSend_LabelMessageText;
    void Assign(const TUAAppMessagesMSG &source) { *this = source; }
};

// Where the component's windows and dialogs are placed.
enum class TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
    poOwnerFormCenter
};

// Database kind, from which the SQL type names of the component's tables follow.
enum class TUATypeBancoDados { Interbase, Firebird, MySql, PARADOX, Oracle, SqlServer, PostgreSQL };

// Owns one object of each text group and gives access by reference, so callers change the texts in
// place. Copying with = is not available because of the unique_ptr members, and Assign is much
// narrower than a full copy.
class TUAUserSettings {
public:
    TUAUserSettings();  // every text empty
    ~TUAUserSettings();

// Makes three members per group: a writable accessor, a read-only accessor and a setter. The name
// is pasted after f to reach the pointer, so Login uses fLogin and SetLogin replaces it. A setter
// takes ownership and frees the former group, which ends the references handed out before; it must
// not be given null.
#define NERP_UA_GROUP(Type, Name)                                                  \
    Type &Name() { return *f##Name; }                                             \
    const Type &Name() const { return *f##Name; }                                 \
    void Set##Name(std::unique_ptr<Type> group) { f##Name = std::move(group); }
    NERP_UA_GROUP(TUAUserCommonMSG, CommonMessages)
    NERP_UA_GROUP(TUALoginFormMSG, Login)
    NERP_UA_GROUP(TUACadUserFormMSG, UsersForm)
    NERP_UA_GROUP(TUAAddUserFormMSG, AddChangeUser)
    NERP_UA_GROUP(TUAProfileUserFormMSG, UsersProfile)
    NERP_UA_GROUP(TUAAddProfileFormMSG, AddChangeProfile)
    NERP_UA_GROUP(TUAPermissFormMSG, Rights)
    NERP_UA_GROUP(TUATrocaSenhaFormMSG, ChangePassword)
    NERP_UA_GROUP(TUAResetPassword, ResetPassword)
    NERP_UA_GROUP(TUALogControlFormMSG, Log)
    NERP_UA_GROUP(TUACadUserLoggedMSG, UsersLogged)
    NERP_UA_GROUP(TUAAppMessagesMSG, AppMessages)
#undef NERP_UA_GROUP

    TPosition WindowsPosition = TPosition::poMainFormCenter;

    TUATypeBancoDados BancoDados() const { return fBancoDados; }
    void SetBancoDados(TUATypeBancoDados kind);  // also recomputes the four type names

    // Language of the last text load; setting it only stores the value.
    TUALanguage Language = uaPortuguesBr;

    // Bare names without a width, which each statement adds for itself. They may be overwritten by
    // hand, but the next SetBancoDados call sets them again.
    QString Type_Int;
    QString Type_Char;
    QString Type_VarChar;
    QString Type_Memo;

    // Gives every empty text its Portuguese text.
    void FillEmptyTexts();
    // Sets every text to its text in Language, whatever it held.
    void LoadLanguageTexts();

    void Assign(const TUAUserSettings &source);  // the CommonMessages group only

private:
    // Created by the constructor and expected never to be null, since no accessor tests them.
    std::unique_ptr<TUAUserCommonMSG> fCommonMessages;
    std::unique_ptr<TUALoginFormMSG> fLogin;
    std::unique_ptr<TUACadUserFormMSG> fUsersForm;
    std::unique_ptr<TUAAddUserFormMSG> fAddChangeUser;
    std::unique_ptr<TUAProfileUserFormMSG> fUsersProfile;
    std::unique_ptr<TUAAddProfileFormMSG> fAddChangeProfile;
    std::unique_ptr<TUAPermissFormMSG> fRights;
    std::unique_ptr<TUATrocaSenhaFormMSG> fChangePassword;
    std::unique_ptr<TUAResetPassword> fResetPassword;
    std::unique_ptr<TUALogControlFormMSG> fLog;
    std::unique_ptr<TUACadUserLoggedMSG> fUsersLogged;
    std::unique_ptr<TUAAppMessagesMSG> fAppMessages;
    // Kept beside the type names so the kind can be read back. It changes only through
    // SetBancoDados, which keeps the names matching it.
    TUATypeBancoDados fBancoDados = TUATypeBancoDados::Firebird;

    // Shared worker of the two public loaders. With onlyEmpty true it leaves alone the texts that
    // already hold something.
    void LoadTexts(TUALanguage language, bool onlyEmpty);
};
