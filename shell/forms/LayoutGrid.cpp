/*
 * Loads and saves the layout of a grid view as text, one record for each operator, form and view.
 * The Grid routines do the work on a connection the caller passes and report through a result; the
 * Tela routines wrap them for the screens, choosing the side connection and turning a failed
 * result into a message box. Loading and saving share the argument check and the select, and a
 * save has to look for the existing record first to know whether it changes one or creates one.
 */
#include "shell/forms/LayoutGrid.h"

#include "foundation/DM1.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/db/Connection.h"
#include "platform/ui/GridTableView.h"
#include "platform/values/Exception.h"
#include "shell/ConfigForm.h"

namespace {

// Clears the result and stops at the first argument that fails, leaving its message. It must run
// before the view is used, since a null view is caught here. Operator 0 is accepted, while a form
// name of blanks alone is not.
bool ArgumentosValidos(int aIdOperador, const QString &aForm, const TGridTableView *aView, TReturnBoolean &aResult)
{
    aResult.Clear();
    if (aIdOperador < 0)
        aResult.Mensage = QStringLiteral("Informe o operador do sistema");
    else if (aForm.trimmed().isEmpty())
        aResult.Mensage = QStringLiteral("Informe o nome do Form");
    else if (!aView)
        aResult.Mensage = QStringLiteral("Informe a grid");
    else
        return true;
    return false;
}

// The stored layout of the operator's view on the form; false, with the result holding why, when
// the select fails.
bool LayoutGuardado(TConfigFormBlo &aBlo, int aIdOperador, const QString &aForm, const TGridTableView &aView,
                    TConfigFormBlo::TResultado &aLista, TReturnBoolean &aResult)
{
    // The view's object name is part of the key, so two views of one form need different names or
    // they would share a layout.
    aBlo.Select(aIdOperador, aForm, aLista, aView.objectName());
    if (!aLista.HasError) return true;
    aResult.Mensage = aLista.Mensage;
    return false;
}

void Sucesso(TReturnBoolean &aResult)
{
    aResult = TReturnBoolean::Sucesso(true);
}

}  // namespace

void CarregarLayoutGrid(int aIdOperador, const QString &aForm, TGridTableView *aView, TReturnBoolean &aResult,
                        TFDConnection &aConector)
{
    if (!ArgumentosValidos(aIdOperador, aForm, aView, aResult)) return;
    // Taken before anything is restored, as the only copy to go back to if the stored text fails
    // halfway.
    const QString original = aView->StoreToIniText();
    try {
        TConfigFormBlo blo(&aConector);
        auto lista = TConfigFormBlo::TResultado::Falha(QString());
        if (!LayoutGuardado(blo, aIdOperador, aForm, *aView, lista, aResult)) return;
        // Without a stored record the view stays as it is, and the load still counts as a success.
        if (TConfigFormDto *dto = lista.Value->First()) aView->RestoreFromIniText(dto->Config().Value());
    } catch (const Exception &) {
        try {
            // The failed restore may already have changed part of the view, so its earlier layout
            // is applied again in full.
            aView->RestoreFromIniText(original);
        } catch (const Exception &) {
            // the view's own text: nothing more to put back
        }
    }
    // Also reached after a stored text that could not be applied: the operator gets the earlier
    // layout and no error.
    Sucesso(aResult);
}

void SalvarLayoutGrid(int aIdOperador, const QString &aForm, TGridTableView *aView, TReturnBoolean &aResult,
                      TFDConnection &aConector)
{
    if (!ArgumentosValidos(aIdOperador, aForm, aView, aResult)) return;
    try {
        TConfigFormBlo blo(&aConector);
        auto lista = TConfigFormBlo::TResultado::Falha(QString());
        if (!LayoutGuardado(blo, aIdOperador, aForm, *aView, lista, aResult)) return;
        // Owns the record only when a new one is made; otherwise dto points into lista. Both are
        // declared at this level so that they are still alive when Post uses dto.
        std::unique_ptr<TConfigFormDto> novo;
        TConfigFormDto *dto = lista.Value->First();
        if (!dto) {
            novo = std::make_unique<TConfigFormDto>();
            dto = novo.get();
        }
        // Written for a found record as well, where the key fields get the values it was selected
        // by; only the layout text really changes.
        dto->Modulo().SetValue(TConfigFormDto::ModuloSistema());
        dto->IdOperador().SetValue(aIdOperador);
        dto->Form().SetValue(aForm);
        dto->Objeto().SetValue(aView->objectName());
        dto->Config().SetValue(aView->StoreToIniText());
        blo.SetDto(dto);
        auto gravacao = TReturnBoolean::Falha(QString());
        blo.Post(gravacao);
        if (gravacao.HasError) {
            // A failed Post is passed on as its message, without an exception, so the caller must
            // look at the result before committing.
            aResult.Mensage = gravacao.Mensage;
            return;
        }
        Sucesso(aResult);
    } catch (const Exception &e) {
        aResult.Mensage = MotivoDaFalha(e);
    }
}

void CarregarLayoutTela(int aIdOperador, const QString &aForm, TGridTableView *aView, const QString &aTitulo)
{
    try {
        auto r = TReturnBoolean::Falha(QString());
        CarregarLayoutGrid(aIdOperador, aForm, aView, r, DM1->FDConnectionAux());
        // Turned into an exception so that a failed result and a thrown error end in the same
        // message box.
        if (r.HasError) throw Exception(r.Mensage);
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), aTitulo, mbIconError, true);
    }
}

void SalvarLayoutTela(int aIdOperador, const QString &aForm, TGridTableView *aView, const QString &aTitulo)
{
    try {
        TFDConnection &aux = DM1->FDConnectionAux();
        // The layout's own unit on the side session: rolled back before its error is shown.
        TFDTransactionGuard unidade(aux);
        auto r = TReturnBoolean::Falha(QString());
        SalvarLayoutGrid(aIdOperador, aForm, aView, r, aux);
        // Leaving the block by this throw skips the commit, and the guard's destructor then rolls
        // the unit back.
        if (r.HasError) throw Exception(r.Mensage);
        // Inside the try, so an error raised by the commit itself is shown to the operator too.
        unidade.Commit();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), aTitulo, mbIconError, true);
    }
}
