#pragma once

#include "platform/ui/MdiParentForm.h"
#include "users/MainWindowValues.h"
#include "users/forms/UAMdiForms.h"

class TFDConnection;
class TMainMenuEx;
class TMenuItemEx;
class TUAFireDACConn;
class TUserAccess;

// The station's main window as far as the user component sees it: its menu with the names the
// rights use, the component configured as the main window configures it, its connector over the
// test connection and its windows. "Login / Logout" calls Logoff, as the main window does.
class TfrmPrincipalTeste : public TMdiParentForm {
    Q_OBJECT
public:
    TfrmPrincipalTeste(TFDConnection &connection, const TUAInstallationValues &values);
    ~TfrmPrincipalTeste() override;

    TMenuItemEx *Item(const char *name) const;

    TMainMenuEx *MainMenu;
    TUserAccess *UserAccess1;
    TUAFireDACConn *UAFireDACConn1;
    TUAMdiForms Forms;
};
