/*
 * Holds the user component's texts in four languages in one constant table and looks them up by
 * key. LanguageText picks the column from the language and the row from the key, and turns the
 * stored bytes into a QString; LanguageKeys lists the keys, which are the same for all languages.
 * Nothing is cached or changed after start-up, so calls do not depend on one another or on any
 * order. The texts come back raw: placeholders such as %s, %d, :user and :password are still in
 * them, for the caller to fill in.
 */
#include "users/LanguageTable.h"

namespace {

// One row per key with its text in each language, in the order of TUALanguage. Keeping the four
// texts of a key on one row makes every block hold the same keys.
struct Row {
    // The name callers ask for, matched without regard to letter case. Keep it in ASCII, since it
    // is read as Latin-1 while the texts are read as UTF-8. Odd spellings such as
    // "MsgExceptChagePassMenu" are part of the key: changing one here makes a lookup under the old
    // spelling return an empty text. Two rows whose keys differ only in case would count as the
    // same key, and the upper one would win.
    const char *key;
    // Columns 0 to 3 are Portuguese, English, Spanish and French, in UTF-8. A row with fewer than
    // four texts still compiles; the rest become null pointers and read as empty texts.
    // Placeholders must agree in number, type and order across a row, as the caller fills them
    // without knowing the language: "Const_LogC_ExcluirEfectuada" takes user, start date, end date
    // and level in all four. An "&" stands before the shortcut letter of a caption, so it may sit
    // elsewhere in a translation. Table and column names are repeated unchanged, so that the
    // database layout does not depend on the language.
    const char *text[4];
};

// clang-format off
constexpr Row kRows[] = {
    // Controls selector
    {"Const_Contr_TitleLabel", {"Componentes do Formulário :", "Form components :", "Componentes del Formulario :", "Composants du Formulaire :"}},
    {"Const_Contr_GroupLabel", {"Grupo :", "Group :", "Grupo :", "Groupe :"}},
    {"Const_Contr_CompDispLabel", {"Componentes Disponíveis", "Available components", "Componentes Disponibles", "Composants Disponibles"}},
    {"Const_Contr_CompSelLabel", {"Componentes Selecionados", "Selected components", "Componentes Seleccionados", "Composants Sélectionnés"}},
    {"Const_Contr_BtOK", {"&OK", "&OK", "&OK", "&OK"}},
    {"Const_Contr_BTCancel", {"&Cancelar", "&Cancel", "&Cancelar", "&Annuler"}},
    {"Const_Contr_DescCol", {"Descrição", "Description", "Descripción", "Description"}},
    {"Const_Contr_BtSellAllHint", {"Selecionar Todos", "Select all", "Seleccionar Todos", "Sélectionner Tout"}},
    {"Const_Contr_BtSelHint", {"Selecionar", "Select", "Seleccionar", "Sélectionner"}},
    {"Const_Contr_BtUnSelHint", {"Remover Seleção", "Remove selection", "Quitar Selección", "Enlever la Sélection"}},
    {"Const_Contr_BtUnSelAllHint", {"Remover Todos", "Remove all", "Quitar Todos", "Enlever Tout"}},

    // Messages between users
    {"Const_Msgs_BtNew", {"&Nova Mensagem", "&New Message", "&Nuevo Mensaje", "&Nouveau Message"}},
    {"Const_Msgs_BtReplay", {"&Responder", "&Reply", "&Responder", "&Répondre"}},
    {"Const_Msgs_BtForward", {"E&ncaminhar", "&Forward", "Re&enviar", "&Transférer"}},
    {"Const_Msgs_BtDelete", {"&Excluir", "&Delete", "&Borrar", "&Supprimer"}},
    {"Const_Msgs_BtClose", {"&Fechar", "&Close", "&Cerrar", "&Fermer"}},
    {"Const_Msgs_WindowCaption", {"Mensagens do Sistema", "System Messages", "Mensajes del Sistema", "Messages du Système"}},
    {"Const_Msgs_ColFrom", {"Remetente", "From", "Remitente", "Expéditeur"}},
    {"Const_Msgs_ColSubject", {"Assunto", "Subject", "Asunto", "Sujet"}},
    {"Const_Msgs_ColDate", {"Data", "Date", "Fecha", "Date"}},
    {"Const_Msgs_PromptDelete", {"Confirma excluir as mensagens selecionadas ?", "Delete the selected messages ?", "¿Confirma borrar los mensajes seleccionados ?", "Confirmez-vous la suppression des messages sélectionnés ?"}},
    {"Const_Msgs_PromptDelete_WindowCaption", {"Apagar mensagens", "Delete messages", "Borrar mensajes", "Supprimer les messages"}},
    {"Const_Msgs_NoMessagesSelected", {"Não existem mensagens selecionadas", "No messages selected", "No hay mensajes seleccionados", "Aucun message sélectionné"}},
    {"Const_Msgs_NoMessagesSelected_WindowCaption", {"Informação", "Information", "Información", "Information"}},

    {"Const_MsgRec_BtClose", {"&Fechar", "&Close", "&Cerrar", "&Fermer"}},
    {"Const_MsgRec_WindowCaption", {"Mensagem", "Message", "Mensaje", "Message"}},
    {"Const_MsgRec_Title", {"Mensagem Recebida", "Message Received", "Mensaje Recibido", "Message Reçu"}},
    {"Const_MsgRec_LabelFrom", {"De :", "From :", "De :", "De :"}},
    {"Const_MsgRec_LabelDate", {"Data", "Date", "Fecha", "Date"}},
    {"Const_MsgRec_LabelSubject", {"Assunto", "Subject", "Asunto", "Sujet"}},
    {"Const_MsgRec_LabelMessage", {"Mensagem", "Message", "Mensaje", "Message"}},

    {"Const_MsgSend_BtSend", {"&Enviar", "&Send", "&Enviar", "&Envoyer"}},
    {"Const_MsgSend_BtCancel", {"&Cancelar", "&Cancel", "&Cancelar", "&Annuler"}},
    {"Const_MsgSend_WindowCaption", {"Mensagem", "Message", "Mensaje", "Message"}},
    {"Const_MsgSend_Title", {"Enviar Nova Mensagem", "Send New Message", "Enviar Nuevo Mensaje", "Envoyer un Nouveau Message"}},
    {"Const_MsgSend_GroupTo", {"Para", "To", "Para", "À"}},
    {"Const_MsgSend_RadioUser", {"Usuário :", "User :", "Usuario :", "Utilisateur :"}},
    {"Const_MsgSend_RadioAll", {"Todos", "All", "Todos", "Tous"}},
    {"Const_MsgSend_GroupMessage", {"Mensagem", "Message", "Mensaje", "Message"}},
    {"Const_MsgSend_LabelSubject", {"Assunto", "Subject", "Asunto", "Sujet"}},
    {"Const_MsgSend_LabelMessageText", {"Texto da mensagem", "Message text", "Texto del mensaje", "Texte du message"}},

    // Start-up errors of the component
    {"MsgExceptConnection", {"Não foi informada a conexão com o banco de dados", "The database connection was not given", "No se informó la conexión con la base de datos", "La connexion à la base de données n'a pas été indiquée"}},
    {"MsgExceptTransaction", {"Não foi informada a transação do banco de dados", "The database transaction was not given", "No se informó la transacción de la base de datos", "La transaction de la base de données n'a pas été indiquée"}},
    {"MsgExceptDatabase", {"Não foi informado o banco de dados", "The database was not given", "No se informó la base de datos", "La base de données n'a pas été indiquée"}},
    {"MsgExceptPropriedade", {"Favor informar a propriedade %s", "Please set the property %s", "Por favor informe la propiedad %s", "Veuillez renseigner la propriété %s"}},
    {"MsgExceptUserMngMenu", {"Na propriedade User informe o item de menu ou a ação do cadastro de usuários", "In the property User set the menu item or the action of the users register", "En la propiedad User informe el ítem de menú o la acción del registro de usuarios", "Dans la propriété User indiquez l'élément de menu ou l'action du registre des utilisateurs"}},
    {"MsgExceptUserProfile", {"Na propriedade UserProfile informe o item de menu ou a ação do perfil de usuários", "In the property UserProfile set the menu item or the action of the user profiles", "En la propiedad UserProfile informe el ítem de menú o la acción del perfil de usuarios", "Dans la propriété UserProfile indiquez l'élément de menu ou l'action des profils d'utilisateurs"}},
    {"MsgExceptChagePassMenu", {"Na propriedade UserPasswordChange informe o item de menu ou a ação da troca de senha", "In the property UserPasswordChange set the menu item or the action of the password change", "En la propiedad UserPasswordChange informe el ítem de menú o la acción del cambio de contraseña", "Dans la propriété UserPasswordChange indiquez l'élément de menu ou l'action du changement de mot de passe"}},
    {"MsgExceptAppID", {"Na propriedade ApplicationID informe um nome para identificar a aplicação na tabela de permissões", "In the property ApplicationID give a name that identifies the application in the rights table", "En la propiedad ApplicationID informe un nombre para identificar la aplicación en la tabla de permisos", "Dans la propriété ApplicationID indiquez un nom pour identifier l'application dans la table des permissions"}},
    {"MsgExceptUsersTable", {"Na propriedade TableUsers informe o nome da tabela que será criada para armazenar os dados dos usuários", "In the property TableUsers give the name of the table that will be created to hold the users' data", "En la propiedad TableUsers informe el nombre de la tabla que será creada para almacenar los datos de los usuarios", "Dans la propriété TableUsers indiquez le nom de la table qui sera créée pour stocker les données des utilisateurs"}},
    {"MsgExceptRightsTable", {"Na propriedade TableRights informe o nome da tabela que será criada para armazenar as permissões dos usuários", "In the property TableRights give the name of the table that will be created to hold the users' rights", "En la propiedad TableRights informe el nombre de la tabla que será creada para almacenar los permisos de los usuarios", "Dans la propriété TableRights indiquez le nom de la table qui sera créée pour stocker les permissions des utilisateurs"}},
    {"MsgExceptConnector", {"Propriedade DataConnector não definida!", "Property DataConnector not set!", "¡Propiedad DataConnector no definida!", "Propriété DataConnector non définie!"}},

    // Common messages
    {"Const_Men_AutoLogonError", {"Falha de Auto Logon!\r\nInforme um usuário e senha válidos.", "Auto logon failed!\r\nEnter a valid user and password.", "¡Falla de Auto Logon!\r\nInforme un usuario y contraseña válidos.", "Échec de la connexion automatique!\r\nIndiquez un utilisateur et un mot de passe valides."}},
    {"Const_Men_SenhaDesabitada", {"Retirada senha do Login %s", "Password removed from login %s", "Contraseña retirada del Login %s", "Mot de passe retiré du login %s"}},
    {"Const_Men_SenhaAlterada", {"Senha alterada com sucesso!", "Password changed successfully!", "¡Contraseña cambiada con éxito!", "Mot de passe changé avec succès!"}},
    {"Const_Men_MsgInicial", {"ATENÇÃO Login Inicial:\r\n\r\nUsuário : :user\r\nSenha : :password\r\n\r\nDefina as permissões para este usuário.",
                              "ATTENTION Initial Login:\r\n\r\nUser : :user\r\nPassword : :password\r\n\r\nSet the rights of this user.",
                              "ATENCIÓN Login Inicial:\r\n\r\nUsuario : :user\r\nContraseña : :password\r\n\r\nDefina los permisos para este usuario.",
                              "ATTENTION Connexion Initiale:\r\n\r\nUtilisateur : :user\r\nMot de passe : :password\r\n\r\nDéfinissez les permissions de cet utilisateur."}},
    {"Const_Men_MaxTentativas", {"%d Tentativas de login inválido. Por motivos de segurança o \r\nsistema será fechado.", "%d invalid login attempts. For security reasons the \r\nsystem will be closed.", "%d Intentos de login inválido. Por motivos de seguridad el \r\nsistema será cerrado.", "%d tentatives de connexion invalides. Pour des raisons de sécurité le \r\nsystème sera fermé."}},
    {"Const_Men_LoginInvalido", {"Usuário ou Senha inválidos!", "User invalids or password !", "Usuario y/o Contraseña Incorrectos!", "L'utilisateur devient infirme ou le mot de passe!"}},
    {"Const_Men_UsuarioExiste", {"O Usuário \"%s\" já está cadastrado no sistema !!", "The user \"%s\" is already registered in the system !!", "El Usuario \"%s\" ya está registrado en el sistema !!", "L'utilisateur \"%s\" est déjà enregistré dans le système !!"}},
    {"Const_Men_PasswordExpired", {"Atenção, sua senha expirou, favor troca-la", "Attention, your password has expired, please change it", "Atención, su contraseña expiró, por favor cámbiela", "Attention, votre mot de passe a expiré, veuillez le changer"}},
    {"Const_Men_LoginInativo", {"Atenção, seu login esta inativo", "Inactive login", "Atenção, seu login esta inativo", "Atenção, seu login esta inativo"}},

    // Login window
    {"Const_Log_BtCancelar", {"&Cancelar", "&Cancel", "&Cancelar", "&Annuler"}},
    {"Const_Log_BtOK", {"&OK", "&OK", "&OK", "&OK"}},
    {"Const_Log_LabelSenha", {"Senha :", "Password :", "Contraseña :", "Mot de passe :"}},
    {"Const_Log_LabelUsuario", {"Usuário :", "User :", "Usuario :", "Utilisateur :"}},
    {"Const_Log_WindowCaption", {"Login", "Login", "Conección", "Ouverture de session"}},
    {"Const_Log_LbEsqueciSenha", {"Esqueci a senha", "I forgot my password", "Olvidé la contraseña", "J'ai oublié le mot de passe"}},
    {"Const_Log_MsgMailSend", {"A senha foi enviada para o seu email.", "The password was sent to your e-mail.", "La contraseña fue enviada a su email.", "Le mot de passe a été envoyé à votre e-mail."}},
    {"Const_Log_LabelTentativa", {"Tentativa : ", "Attempt : ", "Intento : ", "Tentative : "}},
    {"Const_Log_LabelTentativas", {"Máximo de Tentativas : ", "Maximum attempts : ", "Máximo de Intentos : ", "Maximum de Tentatives : "}},

    // Log viewer
    {"Const_LogC_WindowCaption", {"Segurança", "Security", "Seguridad", "Sécurité"}},
    {"Const_LogC_LabelDescricao", {"Log do Sistema", "System Log", "Log del Sistema", "Journal du Système"}},
    {"Const_LogC_LabelUsuario", {"Usuário :", "User :", "Usuario :", "Utilisateur :"}},
    {"Const_LogC_LabelData", {"Data :", "Date :", "Fecha :", "Date :"}},
    {"Const_LogC_LabelNivel", {"Nível mínimo :", "Minimum level :", "Nivel mínimo :", "Niveau minimum :"}},
    {"Const_LogC_ColunaAppID", {"AppID", "AppID", "AppID", "AppID"}},
    {"Const_LogC_ColunaNivel", {"Nível", "Level", "Nivel", "Niveau"}},
    {"Const_LogC_ColunaMensagem", {"Mensagem", "Message", "Mensaje", "Message"}},
    {"Const_LogC_ColunaUsuario", {"Usuário", "User", "Usuario", "Utilisateur"}},
    {"Const_LogC_ColunaData", {"Data", "Date", "Fecha", "Date"}},
    {"Const_LogC_BtFiltro", {"&Aplicar Filtro", "&Apply Filter", "&Aplicar Filtro", "&Appliquer le Filtre"}},
    {"Const_LogC_BtExcluir", {"&Excluir Log", "&Delete Log", "&Borrar Log", "&Supprimer le Journal"}},
    {"Const_LogC_BtFechar", {"&Fechar", "&Close", "&Cerrar", "&Fermer"}},
    {"Const_LogC_ConfirmaExcluir", {"Confirma excluir todos os registros de log selecionados ?", "Delete all the selected log records ?", "¿Confirma borrar todos los registros de log seleccionados ?", "Confirmez-vous la suppression de tous les enregistrements du journal sélectionnés ?"}},
    {"Const_LogC_ConfirmaDelete_WindowCaption", {"Confirma exclusão", "Confirm deletion", "Confirma borrado", "Confirmer la suppression"}},
    {"Const_LogC_Todos", {"Todos", "All", "Todos", "Tous"}},
    {"Const_LogC_Low", {"Baixo", "Low", "Bajo", "Bas"}},
    {"Const_LogC_Normal", {"Normal", "Normal", "Normal", "Normal"}},
    {"Const_LogC_High", {"Alto", "High", "Alto", "Haut"}},
    {"Const_LogC_Critic", {"Crítico", "Critical", "Crítico", "Critique"}},
    {"Const_LogC_ExcluirEfectuada", {"Exclusão de log´s do sistema : Usuário = \"%s\" | Data = %s a %s | Nível >= %s", "System log deletion : User = \"%s\" | Date = %s to %s | Level >= %s", "Borrado de logs del sistema : Usuario = \"%s\" | Fecha = %s a %s | Nivel >= %s", "Suppression du journal du système : Utilisateur = \"%s\" | Date = %s à %s | Niveau >= %s"}},

    // Users console
    {"Const_Cad_WindowCaption", {"Segurança", "Security", "Seguridad", "Sécurité"}},
    {"Const_Cad_LabelDescricao", {"Cadastro de Usuários", "Users Register", "Registro de Usuarios", "Registre des Utilisateurs"}},
    {"Const_Cad_ColunaNome", {"Nome", "Name", "Nombre", "Nom"}},
    {"Const_Cad_ColunaLogin", {"Login", "Login", "Login", "Login"}},
    {"Const_Cad_ColunaEmail", {"Email", "Email", "Email", "Email"}},
    {"Const_Cad_BtAdicionar", {"&Adicionar", "&Add", "&Agregar", "&Ajouter"}},
    {"Const_Cad_BtAlterar", {"A&lterar", "&Change", "&Modificar", "&Modifier"}},
    {"Const_Cad_BtExcluir", {"&Excluir", "&Delete", "&Borrar", "&Supprimer"}},
    {"Const_Cad_BtPermissoes", {"A&cessos", "&Rights", "A&ccesos", "A&ccès"}},
    {"Const_Cad_BtSenha", {"&Senha", "&Password", "&Contraseña", "Mot de &passe"}},
    {"Const_Cad_BtFechar", {"&Fechar", "&Close", "&Cerrar", "&Fermer"}},
    {"Const_Cad_ConfirmaExcluir", {"Confirma excluir o usuário \"%s\" ?", "Delete the user \"%s\" ?", "¿Confirma borrar el usuario \"%s\" ?", "Confirmez-vous la suppression de l'utilisateur \"%s\" ?"}},
    {"Const_Cad_ConfirmaDelete_WindowCaption", {"Excluir usuário", "Delete user", "Borrar usuario", "Supprimer l'utilisateur"}},

    // Profiles list
    {"Const_Prof_WindowCaption", {"Segurança", "Security", "Seguridad", "Sécurité"}},
    {"Const_Prof_LabelDescricao", {"Perfil de Usuários", "Users Profile", "Perfil de Usuarios", "Profil des Utilisateurs"}},
    {"Const_Prof_ColunaNome", {"Perfil", "Profile", "Perfil", "Profil"}},
    {"Const_Prof_BtAdicionar", {"&Adicionar", "&Add", "&Agregar", "&Ajouter"}},
    {"Const_Prof_BtAlterar", {"A&lterar", "&Change", "&Modificar", "&Modifier"}},
    {"Const_Prof_BtExcluir", {"&Excluir", "&Delete", "&Borrar", "&Supprimer"}},
    {"Const_Prof_BtPermissoes", {"A&cessos", "&Rights", "A&ccesos", "A&ccès"}},
    {"Const_Prof_BtSenha", {"&Senha", "&Password", "&Contraseña", "Mot de &passe"}},
    {"Const_Prof_BtFechar", {"&Fechar", "&Close", "&Cerrar", "&Fermer"}},
    {"Const_Prof_ConfirmaExcluir", {"Existem usuários com o perfil \"%s\". Confirma excluir?", "There are users with the profile \"%s\". Delete it?", "Existen usuarios con el perfil \"%s\". ¿Confirma borrar?", "Il existe des utilisateurs avec le profil \"%s\". Confirmez-vous la suppression?"}},
    {"Const_Prof_ConfirmaDelete_WindowCaption", {"Delete profile", "Delete profile", "Borrar perfil", "Supprimer le profil"}},

    // User dialog
    {"Const_Inc_WindowCaption", {"Cadastro de Usuários", "Users Register", "Registro de Usuarios", "Registre des Utilisateurs"}},
    {"Const_Inc_LabelAdicionar", {"Adicionar Usuário", "Add User", "Agregar Usuario", "Ajouter un Utilisateur"}},
    {"Const_Inc_LabelAlterar", {"Alterar Usuário", "Change User", "Modificar Usuario", "Modifier l'Utilisateur"}},
    {"Const_Inc_LabelNome", {"Nome :", "Name :", "Nombre :", "Nom :"}},
    {"Const_Inc_LabelLogin", {"Login :", "Login :", "Login :", "Login :"}},
    {"Const_Inc_LabelEmail", {"Email :", "Email :", "Email :", "Email :"}},
    {"Const_Inc_LabelPerfil", {"Perfil :", "Profile :", "Perfil :", "Profil :"}},
    {"Const_Inc_CheckPrivilegiado", {"Usuário privilegiado", "Privileged user", "Usuario privilegiado", "Utilisateur privilégié"}},
    {"Const_Inc_BtGravar", {"&Gravar", "&Save", "&Grabar", "&Enregistrer"}},
    {"Const_Inc_BtCancelar", {"Cancelar", "Cancel", "Cancelar", "Annuler"}},
    {"Const_Inc_CheckEspira", {"Senha do usuário não expira", "User password never expires", "La contraseña del usuario no expira", "Le mot de passe de l'utilisateur n'expire pas"}},
    {"Const_Inc_Dia", {"Dias", "Days", "Días", "Jours"}},
    {"Const_Inc_ExpiraEm", {"Expira em", "Expires in", "Expira en", "Expire dans"}},
    {"Const_Inc_LabelStatus", {"Status", "Status", "Estado", "Statut"}},
    {"Const_Inc_StatusActive", {"Ativo", "Active", "Activo", "Actif"}},
    {"Const_Inc_StatusDisabled", {"Inativo", "Inactive", "Inactivo", "Inactif"}},

    // Profile dialog
    {"Const_PInc_WindowCaption", {"Perfil de Usuários", "Users Profile", "Perfil de Usuarios", "Profil des Utilisateurs"}},
    {"Const_PInc_LabelAdicionar", {"Adicionar Perfil", "Add Profile", "Agregar Perfil", "Ajouter un Profil"}},
    {"Const_PInc_LabelAlterar", {"Alterar Perfil", "Change Profile", "Modificar Perfil", "Modifier le Profil"}},
    {"Const_PInc_LabelNome", {"Descrição :", "Description :", "Descripción :", "Description :"}},
    {"Const_PInc_BtGravar", {"&Gravar", "&Save", "&Grabar", "&Enregistrer"}},
    {"Const_PInc_BtCancelar", {"Cancelar", "Cancel", "Cancelar", "Annuler"}},

    // Rights editor
    {"Const_Perm_WindowCaption", {"Segurança", "Security", "Seguridad", "Sécurité"}},
    {"Const_Perm_LabelUsuario", {"Permissões do Usuário :", "User rights :", "Permisos del Usuario :", "Permissions de l'Utilisateur :"}},
    {"Const_Perm_LabelPerfil", {"Permissões do Perfil :", "Profile rights :", "Permisos del Perfil :", "Permissions du Profil :"}},
    {"Const_Perm_PageMenu", {"Itens do Menu", "Menu Items", "Ítems del Menú", "Éléments du Menu"}},
    {"Const_Perm_PageActions", {"Ações", "Actions", "Acciones", "Actions"}},
    {"Const_Perm_PageControls", {"Controles", "Controls", "Controles", "Contrôles"}},
    {"Const_Perm_BtLibera", {"&Liberar", "&Grant", "&Liberar", "&Autoriser"}},
    {"Const_Perm_BtBloqueia", {"&Bloquear", "&Block", "&Bloquear", "&Bloquer"}},
    {"Const_Perm_BtGravar", {"&Gravar", "&Save", "&Grabar", "&Enregistrer"}},
    {"Const_Perm_BtCancelar", {"&Cancelar", "&Cancel", "&Cancelar", "&Annuler"}},

    // Own-password window
    {"Const_Troc_WindowCaption", {"Segurança", "Security", "Seguridad", "Sécurité"}},
    {"Const_Troc_LabelDescricao", {"Trocar Senha", "Change Password", "Cambiar Contraseña", "Changer le Mot de passe"}},
    {"Const_Troc_LabelSenhaAtual", {"Senha Atual :", "Current Password :", "Contraseña Actual :", "Mot de passe actuel :"}},
    {"Const_Troc_LabelNovaSenha", {"Nova Senha :", "New Password :", "Nueva Contraseña :", "Nouveau mot de passe :"}},
    {"Const_Troc_LabelConfirma", {"Confirmação :", "Confirmation :", "Confirmación :", "Confirmation :"}},
    {"Const_Troc_BtGravar", {"&Gravar", "&Save", "&Grabar", "&Enregistrer"}},
    {"Const_Troc_BtCancelar", {"Cancelar", "Cancel", "Cancelar", "Annuler"}},

    // Password errors
    {"Const_ErrPass_SenhaAtualInvalida", {"Senha Atual não confere!", "The current password does not match!", "¡La Contraseña Actual no coincide!", "Le mot de passe actuel ne correspond pas!"}},
    {"Const_ErrPass_ErroNovaSenha", {"Os campos: Nova Senha e Confirmação devem ser iguais.", "The fields New Password and Confirmation must be equal.", "Los campos: Nueva Contraseña y Confirmación deben ser iguales.", "Les champs Nouveau mot de passe et Confirmation doivent être identiques."}},
    {"Const_ErrPass_NovaIgualAtual", {"Nova senha igual a senha atual", "The new password equals the current one", "La nueva contraseña es igual a la actual", "Le nouveau mot de passe est identique à l'actuel"}},
    {"Const_ErrPass_SenhaObrigatoria", {"A Senha é obrigatória", "The password is required", "La Contraseña es obligatoria", "Le mot de passe est obligatoire"}},
    {"Const_ErrPass_SenhaMinima", {"A senha deve conter no mínimo %d caracteres", "The password must contain at least %d characters ", "La Contraseña debe tener un mínimo de %d caracteres", "Le mot de passe doit contenir au moins %d des caractères "}},
    {"Const_ErrPass_SenhaInvalida", {"Proibido utilizar senhas obvias!", "Obvious passwords are not allowed!", "¡Prohibido utilizar contraseñas obvias!", "Il est interdit d'utiliser des mots de passe évidents!"}},
    {"Const_ErrPass_ForcaTrocaSenha", {"Mudança de senha obrigatória", "Password change required", "Cambio de contraseña obligatorio", "Changement de mot de passe obligatoire"}},

    // Another user's password
    {"Const_DefPass_WindowCaption", {"Definir senha do usuário : \"%s\"", "Set the password of user : \"%s\"", "Definir contraseña del usuario : \"%s\"", "Définir le mot de passe de l'utilisateur : \"%s\""}},
    {"Const_DefPass_LabelSenha", {"Senha :", "Password :", "Contraseña :", "Mot de passe :"}},

    // Default table and column names, proposed while a form is designed
    {"Const_TableUsers_FieldUserID", {"UAIdUser", "UAIdUser", "UAIdUser", "UAIdUser"}},
    {"Const_TableUsers_FieldUserName", {"UAUserName", "UAUserName", "UAUserName", "UAUserName"}},
    {"Const_TableUsers_FieldLogin", {"UALogin", "UALogin", "UALogin", "UALogin"}},
    {"Const_TableUsers_FieldPassword", {"UAPassword", "UAPassword", "UAPassword", "UAPassword"}},
    {"Const_TableUsers_FieldEmail", {"UAEmail", "UAEmail", "UAEmail", "UAEmail"}},
    {"Const_TableUsers_FieldPrivileged", {"UAPrivileged", "UAPrivileged", "UAPrivileged", "UAPrivileged"}},
    {"Const_TableUsers_FieldTypeRec", {"UATypeRec", "UATypeRec", "UATypeRec", "UATypeRec"}},
    {"Const_TableUsers_FieldProfile", {"UAProfile", "UAProfile", "UAProfile", "UAProfile"}},
    {"Const_TableUsers_FieldKey", {"UAKey", "UAKey", "UAKey", "UAKey"}},
    {"Const_TableUsers_TableName", {"UATabUsers", "UATabUsers", "UATabUsers", "UATabUsers"}},
    {"Const_TableUsers_FieldDateExpired", {"UAPASSEXPIRED", "UAPASSEXPIRED", "UAPASSEXPIRED", "UAPASSEXPIRED"}},
    {"Const_TableUser_FieldUserExpired", {"UAUserExpired", "UAUserExpired", "UAUserExpired", "UAUserExpired"}},
    {"Const_TableUser_FieldUserDaysSun", {"UAUserDaysSun", "UAUserDaysSun", "UAUserDaysSun", "UAUserDaysSun"}},
    {"Const_TableUser_FieldUserInative", {"UAInative", "UAInative", "UAInative", "UAInative"}},
    {"Const_TableRights_FieldUserID", {"UAIdUser", "UAIdUser", "UAIdUser", "UAIdUser"}},
    {"Const_TableRights_FieldModule", {"UAModule", "UAModule", "UAModule", "UAModule"}},
    {"Const_TableRights_FieldComponentName", {"UACompName", "UACompName", "UACompName", "UACompName"}},
    {"Const_TableRights_FieldFormName", {"UAFormName", "UAFormName", "UAFormName", "UAFormName"}},
    {"Const_TableRights_FieldKey", {"UAKey", "UAKey", "UAKey", "UAKey"}},
    {"Const_TableRights_TableName", {"UATabRights", "UATabRights", "UATabRights", "UATabRights"}},
    {"Const_TableUsersLogged_FieldLogonID", {"UAIdLogon", "UAIdLogon", "UAIdLogon", "UAIdLogon"}},
    {"Const_TableUsersLogged_FieldUserID", {"UAIdUser", "UAIdUser", "UAIdUser", "UAIdUser"}},
    {"Const_TableUsersLogged_FieldApplicationID", {"UAApplicationId", "UAApplicationId", "UAApplicationId", "UAApplicationId"}},
    {"Const_TableUsersLogged_FieldMachineName", {"UAMachineName", "UAMachineName", "UAMachineName", "UAMachineName"}},
    {"Const_TableUsersLogged_FieldData", {"UAData", "UAData", "UAData", "UAData"}},
    {"Const_TableUsersLogged_TableName", {"UATabUsersLogged", "UATabUsersLogged", "UATabUsersLogged", "UATabUsersLogged"}},

    // Event history
    {"Const_Evento_Insert", {"Inclusão", "Insert", "Inclusión", "Insertion"}},
    {"Const_Evento_Delete", {"Exclusão", "Delete", "Borrado", "Suppression"}},
    {"Const_Evento_Edit", {"Alteração", "Edit", "Modificación", "Modification"}},
    {"Const_Evento_NewRecord", {"Novo Registro", "New Record", "Nuevo Registro", "Nouvel Enregistrement"}},
    {"Const_Hist_All", {"Todos", "All", "Todos", "Tous"}},
    {"Const_Hist_TableName", {"UATabHistory", "UATabHistory", "UATabHistory", "UATabHistory"}},
    {"Const_Hist_FieldApplicationID", {"UAApplicationId", "UAApplicationId", "UAApplicationId", "UAApplicationId"}},
    {"Const_Hist_FieldUserID", {"UAIdUser", "UAIdUser", "UAIdUser", "UAIdUser"}},
    {"Const_Hist_FieldEventDate", {"UAEventDate", "UAEventDate", "UAEventDate", "UAEventDate"}},
    {"Const_Hist_FieldEventTime", {"UAEventTime", "UAEventTime", "UAEventTime", "UAEventTime"}},
    {"Const_Hist_FieldForm", {"UAForm", "UAForm", "UAForm", "UAForm"}},
    {"Const_Hist_FieldCaptionForm", {"UACaptionForm", "UACaptionForm", "UACaptionForm", "UACaptionForm"}},
    {"Const_Hist_FieldEvent", {"UAEvent", "UAEvent", "UAEvent", "UAEvent"}},
    {"Const_Hist_FieldObs", {"UAObs", "UAObs", "UAObs", "UAObs"}},
    {"Const_Hist_FieldTableName", {"UATableName", "UATableName", "UATableName", "UATableName"}},
    {"Const_Hist_MsgExceptPropr", {"Favor informar a propriedade %s", "Please set the property %s", "Por favor informe la propiedad %s", "Veuillez renseigner la propriété %s"}},
    {"Const_Hist_BtnFiltro", {"&Aplicar Filtro", "&Apply Filter", "&Aplicar Filtro", "&Appliquer le Filtre"}},
    {"Const_Hist_BtnExcluir", {"&Excluir Histórico", "&Delete History", "&Borrar Historial", "&Supprimer l'Historique"}},
    {"Const_Hist_BtnFechar", {"&Fechar", "&Close", "&Cerrar", "&Fermer"}},
    {"Const_Msg_LimpHistorico", {"Limpar Histórico", "Clear History", "Limpiar Historial", "Effacer l'Historique"}},
    {"Const_Msg_MensConfirma", {"Confirma excluir todo o histórico?", "Delete the whole history?", "¿Confirma borrar todo el historial?", "Confirmez-vous la suppression de tout l'historique?"}},
    {"Const_Msg_LogEmptyHistory", {"Histórico do sistema apagado", "System history deleted", "Historial del sistema borrado", "Historique du système supprimé"}},
    {"Const_Msg_NewRecord", {"Novo registro", "New record", "Nuevo registro", "Nouvel enregistrement"}},
    {"Const_LabelDescricao", {"Histórico do Sistema", "System History", "Historial del Sistema", "Historique du Système"}},
    {"Const_LabelUser", {"Usuário :", "User :", "Usuario :", "Utilisateur :"}},
    {"Const_LabelForm", {"Formulário :", "Form :", "Formulario :", "Formulaire :"}},
    {"Const_LabelEvento", {"Evento :", "Event :", "Evento :", "Événement :"}},
    {"Const_LabelTabela", {"Tabela :", "Table :", "Tabla :", "Table :"}},
    {"Const_LabelDataEvento", {"Data :", "Date :", "Fecha :", "Date :"}},
    {"Const_LabelHoraEvento", {"Hora :", "Time :", "Hora :", "Heure :"}},

    // Logged-in users
    {"Const_UserLogged_BtnMsg", {"&Mensagem", "&Message", "&Mensaje", "&Message"}},
    {"Const_UserLogged_Refresh", {"&Atualizar", "&Refresh", "&Actualizar", "&Actualiser"}},
    {"Const_UserLogged_LabelDescricao", {"Usuários Logados", "Logged Users", "Usuarios Conectados", "Utilisateurs Connectés"}},
    {"Const_UserLogged_LabelCaption", {"Usuários Logados no sistema", "Users logged in the system", "Usuarios conectados al sistema", "Utilisateurs connectés au système"}},
    {"Const_UserLogged_InputCaption", {"Mensagem", "Message", "Mensaje", "Message"}},
    {"Const_UserLogged_InputText", {"Digite sua mensagem", "Type your message", "Escriba su mensaje", "Tapez votre message"}},
    {"Const_UserLogged_MsgSystem", {"Mensagem do sistema", "System message", "Mensaje del sistema", "Message du système"}},
    {"Const_CadColuna_Computer", {"Computador", "Computer", "Computadora", "Ordinateur"}},
    {"Const_CadColuna_Data", {"Data", "Date", "Fecha", "Date"}},
};
// clang-format on

}  // namespace

// Finds the row by its key, then takes the column of the language. Example: uaFrench with
// "CONST_HIST_ALL" selects column 3 and matches the row "Const_Hist_All", which gives "Tous". The
// search runs through the table from the top and converts keys as it goes, so the cost grows with
// the row's position; code that needs a text over and over does better to keep the result. The
// returned QString is the caller's own copy.
QString LanguageText(TUALanguage language, const QString &key)
{
    // The enum value itself is the column index, so the enum must run from uaPortuguesBr = 0 to
    // uaFrench = 3 in the order of the columns. A value outside that range, such as 7 or -1
    // converted from a number, falls back to Portuguese instead of reading beyond the four texts.
    // A fifth language needs a wider text array, a text in each row and a new upper bound here;
    // with the bound unchanged it would show Portuguese.
    const int block = (language >= uaPortuguesBr && language <= uaFrench) ? language : uaPortuguesBr;
    // Converted once before the loop; the row's key gets the same treatment inside it, so both
    // sides are compared in upper case. Spaces are not trimmed: a key with a trailing blank is not
    // found.
    const QString wanted = key.toUpper();
    // The first match ends the search, so a second row with the same key would have no effect. The
    // order of the rows therefore does not matter for a lookup as long as the keys are unique, and
    // the groups can be rearranged freely.
    for (const Row &row : kRows)
        if (QString::fromLatin1(row.key).toUpper() == wanted) return QString::fromUtf8(row.text[block]);
    // An unknown key is not an error: the caller gets a null QString, for which isEmpty() is true.
    // A misspelled key thus shows up as a blank caption or message and not as an exception, and a
    // caller that must tell the difference has to test for the empty text.
    return QString();
}

// Gives the keys in table order and in the letter case they are written in, from
// "Const_Contr_TitleLabel" to "Const_CadColuna_Data". It takes no language because a row carries
// all four texts, so any key listed here can be passed to LanguageText with any language. A
// duplicate key would be listed twice, since nothing is filtered.
QStringList LanguageKeys()
{
    QStringList keys;
    // Reads the keys as Latin-1, the same way as LanguageText does, so a listed key matches its
    // own row again.
    for (const Row &row : kRows) keys << QString::fromLatin1(row.key);
    return keys;
}
