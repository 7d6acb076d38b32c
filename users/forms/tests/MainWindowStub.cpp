/*
 * Builds a main window with a three-menu bar and a user-access component that works on the
 * caller's database connection. The menu items get their object names first, because the logoff
 * link at the end of the constructor finds its item by name. The component is then created,
 * followed by its connector, and both are configured together before the component is given the
 * window set in Forms.
 */
#include "MainWindowStub.h"

#include "foundation/forms/MainMenuEx.h"
#include "foundation/forms/MenuItemEx.h"
#include "platform/db/Connection.h"
#include "users/FireDACConn.h"
#include "users/UserAccess.h"

namespace {

// A null name leaves the item without an object name, as for the "-" entries, so Item() cannot
// find it. Captions are read as UTF-8 because some carry accents.
void Sub(TMenuItemEx *top, const char *name, const char *caption)
{
    TMenuItemEx *item = top->AddItem(nullptr, QString::fromUtf8(caption), true);
    if (name) item->setObjectName(QString::fromLatin1(name));
}

}  // namespace

TfrmPrincipalTeste::TfrmPrincipalTeste(TFDConnection &connection, const TUAInstallationValues &values)
    : Forms(this)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    MainMenu = new TMainMenuEx(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(MainMenu);
    // Sub-items belong to their parent item, so that a right's full path is found upwards.
    TMenuItemEx *acesso = MainMenu->AddItem(QStringLiteral("&Acesso"), true);
    acesso->setObjectName(QStringLiteral("Acesso1"));
    Sub(acesso, "Acesso", "Acesso");
    Sub(acesso, "TrocarSenha", "Trocar Senha");
    Sub(acesso, "LoginLogout1", "Login / Logout");
    Sub(acesso, nullptr, "-");
    Sub(acesso, "Sair", "Sair");
    TMenuItemEx *vendas = MainMenu->AddItem(QStringLiteral("&Vendas"), true);
    vendas->setObjectName(QStringLiteral("Vendas1"));
    Sub(vendas, "PesquisadeProdutos1", "Pesquisa de Produtos");
    Sub(vendas, "Pedidos1", "Pedidos");
    Sub(vendas, "Calculadora1", "Calculadora");
    TMenuItemEx *manutencao = MainMenu->AddItem(QStringLiteral("&Manutenção"), true);
    manutencao->setObjectName(QStringLiteral("Manuteno1"));
    Sub(manutencao, "ConfiguraesLivres1", "Configurações Livres");
    Sub(manutencao, "Configuraes1", "Configurações");
    Sub(manutencao, nullptr, "-");
    Sub(manutencao, "Sobre1", "Sobre");

    // The component before its connector: it deletes its session row when it goes.
    UserAccess1 = new TUserAccess(this);
    UserAccess1->setObjectName(QStringLiteral("UserAccess1"));
    UAFireDACConn1 = new TUAFireDACConn(this);
    UAFireDACConn1->setObjectName(QStringLiteral("UAFireDACConn1"));
    connection.SetName(QStringLiteral("FDConnection"));
    UAFireDACConn1->SetConnection(&connection, QStringLiteral("DM1"));
    ConfigureMainWindowUserAccess(*UserAccess1, this, UAFireDACConn1, values);
    UserAccess1->SetForms(&Forms);
    connect(Item("LoginLogout1"), &QAction::triggered, UserAccess1, &TUserAccess::Logoff);
}

// This body runs before members and remaining child objects are destroyed, so the component goes
// while Forms and the connector still exist. Deleting a child also removes it from its parent, so
// it is not deleted twice.
TfrmPrincipalTeste::~TfrmPrincipalTeste() { delete UserAccess1; }

// The search goes down through the submenus, and an unknown name gives null.
TMenuItemEx *TfrmPrincipalTeste::Item(const char *name) const
{
    return MainMenu->findChild<TMenuItemEx *>(QString::fromLatin1(name));
}
