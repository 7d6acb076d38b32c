/*
 * Hands over the functions that open the shell's screens, so that callers need no form class.
 * Registering opens nothing: DM1 and the form manager are looked up when a function runs.
 */
#include "shell/forms/TelasShell.h"

#include "foundation/DM1.h"
#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "foundation/RotinasBanco.h"
#include "platform/db/Query.h"
#include "shell/ConsultasPessoas.h"
#include "shell/Telas.h"
#include "shell/forms/fchPessoas.h"
#include "shell/forms/frmConfiguracoes.h"
#include "shell/forms/frmConfiguracoesLivres.h"
#include "shell/forms/frmPesquisaProduto.h"
#include "shell/forms/frmSobre.h"

void RegistrarTelasShell()
{
    RegistrarTela(TTela::PesquisaProdutos, {QStringLiteral("TfrmPesquisaProduto"), [] {
                      // Asked before CriaForm, since afterwards the form would be found either
                      // way. A search already open is only brought back: it keeps its connection
                      // and is not executed again.
                      const bool aberta = MDI().FindForm(FormClass<TfrmPesquisaProduto>());
                      auto *pesquisa = MDI().CriaForm<TfrmPesquisaProduto>();
                      if (!pesquisa || aberta) return;
                      pesquisa->SetConector(&DM1->FDConnection);
                      pesquisa->Execute();
                  }});
    RegistrarTela(TTela::Sobre, {QStringLiteral("TfrmSobre"), [] {
                      TfrmSobre sobre;
                      sobre.ShowModal();
                  }});
    RegistrarCadastroCliente([](TAoCadastrarCliente aoCadastrar) {
        TFDQuery &pessoas = DM1->zqPessoas;
        const bool aberta = AbrirParaNovaPessoa(pessoas);
        if (auto *ficha = MDI().CriaForm<TfchPessoas>()) {
            ficha->AbrirParaVenda(std::move(aoCadastrar), aberta);
        } else {
            // No form took over the new record, so the insert is dropped here, or the shared query
            // would stay in insert. Cancel comes before SQLRemoveWhere, the order
            // TfchBase::FormClose also keeps.
            pessoas.Cancel();
            if (aberta) SQLRemoveWhere(pessoas);
        }
    });
    // The settings screens: an open one is brought back. The main window asks for the support
    // code before the local one.
    RegistrarTela(TTela::Configuracoes, {QStringLiteral("TfrmConfiguracoes"), [] { MDI().CriaForm<TfrmConfiguracoes>(); }});
    RegistrarTela(TTela::ConfiguracoesLivres,
                  {QStringLiteral("TfrmConfiguracoesLivres"), [] { MDI().CriaForm<TfrmConfiguracoesLivres>(); }});
}
