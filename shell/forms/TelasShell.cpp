#include "shell/forms/TelasShell.h"

#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "shell/Telas.h"
#include "shell/forms/fchPessoas.h"

void RegistrarTelasShell()
{
    RegistrarTela(TTela::CadastroPessoas, {QStringLiteral("TfchPessoas"), [] {
                      if (auto *ficha = MDI().CriaForm<TfchPessoas>()) ficha->fCadastroVenda = true;
                  }});
}
