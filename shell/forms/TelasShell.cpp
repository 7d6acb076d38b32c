#include "shell/forms/TelasShell.h"

#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "shell/Telas.h"
#include "shell/forms/frmConfiguracoes.h"
#include "shell/forms/frmConfiguracoesLivres.h"

void RegistrarTelasShell()
{
    // The settings screens, through the MDI form manager: an open one is brought back. The main
    // window asks for the support code before the local one.
    RegistrarTela(TTela::Configuracoes, {QStringLiteral("TfrmConfiguracoes"), [] { MDI().CriaForm<TfrmConfiguracoes>(); }});
    RegistrarTela(TTela::ConfiguracoesLivres,
                  {QStringLiteral("TfrmConfiguracoesLivres"), [] { MDI().CriaForm<TfrmConfiguracoesLivres>(); }});
}
