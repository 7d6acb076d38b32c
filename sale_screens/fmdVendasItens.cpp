// TfmdVendas: the lines of the order: the item form, delete and cancel, the quick entry, the
// change of price table, and the check for changes made on another computer.

#include "sale_screens/fmdVendas.h"

#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Aviso.h"
#include "foundation/DM1.h"
#include "foundation/InputBox.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/MDI.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/ListasVendas.h"
#include "sale_screens/fchVendas.h"
#include "sales/AlteracaoVenda.h"
#include "sales/Estoque.h"
#include "sales/forms/EstoqueTela.h"
#include "sales/LancamentoRapido.h"
#include "sales/TrocaTabelaPreco.h"

#include <QPushButton>

// The leading :: calls the free function; the plain name inside the class would find this member
// instead. On false, callers stop before they touch the lines.
bool TfmdVendas::VerificarAlteracaoVenda() { return ::VerificarAlteracaoVenda(*fVenda, Conexao(), false, windowTitle(), MostrarAviso); }

TItemVendaDto *TfmdVendas::ItemSelecionado() const
{
    // With no rows there is no current "Item" value to look up. Otherwise that value is the key
    // into the sale's own list, and the pointer returned still belongs to the sale.
    if (cdsItens.IsEmpty()) return nullptr;
    return Dados().Itens.Find(cdsItens.FieldByName(QStringLiteral("Item")).AsVariant());
}

// In per-item discount mode a line needs the plan first.
bool TfmdVendas::PlanoExigido()
{
    const TVendaDto &v = Dados();
    // A plan object whose IdPlanoVenda is 0 counts as no plan. True means the operator has already
    // been told, so callers just return.
    if (FTipoDesconto != TTipoDesconto::ItemVenda || (v.PlanoVenda && v.PlanoVenda->IdPlanoVenda > 0)) return false;
    MsgBox(QStringLiteral("Devido o Desconto ser por Item, é Obrigatório\rselecionar o plano de vendas antes de adicionar um produto."),
           windowTitle(), mbIconInformation, true);
    return true;
}

void TfmdVendas::BtnAddClick()
{
    // The tests run left to right and stop at the first that fails, so the message about the plan
    // comes up only once the stored order is known to be unchanged.
    if (!fVenda || !BtnAdd->isEnabled() || !VerificarAlteracaoVenda() || PlanoExigido()) return;
    auto *ficha = MDI().CriaForm<TfchVendas>();
    if (!ficha) return;
    // Before Execute: a kit picked there closes the item form, and this form's activation then
    // shows the new lines.
    bAddItem = true;
    LiberarEntrada(true);
    ficha->Execute(*fVenda, std::make_unique<TItemVendaDto>(), FTipoDesconto);
}

void TfmdVendas::BtnEditClick()
{
    if (!fVenda || !BtnEdit->isEnabled() || !VerificarAlteracaoVenda()) return;
    const TItemVendaDto *item = ItemSelecionado();
    if (!item) {
        MsgBox(QStringLiteral("Não existe registro para exibir."), QStringLiteral("Erro"), mbIconError, true);
        return;
    }
    auto *ficha = MDI().CriaForm<TfchVendas>();
    if (!ficha) return;
    // The item form takes ownership of a copy, not of the pointer into the sale's lines, which the
    // sale goes on owning.
    std::unique_ptr<TItemVendaDto> copia = item->Clone();
    copia->Promocional = item->Promocional;  // the same line, priced as it was
    // Both are set before Execute, so that an activation of this form during that call already
    // finds them.
    bEdtItem = true;
    idItemSelecionado = item->IdItem;
    ficha->Execute(*fVenda, std::move(copia), FTipoDesconto);
}

void TfmdVendas::BtnDeleteClick()
{
    if (!fVenda || !BtnDelete->isEnabled()) return;
    // The stored order is compared after the answer, so a change made elsewhere while the question
    // stood open is still noticed. "Não" skips the comparison.
    if (MsgBox(QStringLiteral("Deseja Deletar o Item?"), windowTitle(), mbYesNo | mbIconQuestion, true) != mrYes || !VerificarAlteracaoVenda()) return;
    const TItemVendaDto *item = ItemSelecionado();
    if (!item) {
        MsgBox(QStringLiteral("Não existe registro para deleção."), QStringLiteral("Erro"), mbIconError, true);
        return;
    }
    // The sale drops the line first, while the pointer found through the current row is still
    // good; then that same row leaves the data set. The item must not be used after this call.
    fVenda->DeletarItem(item);
    cdsItens.Delete();
    MostrarVenda(true);
}

void TfmdVendas::btnCancelarItemClick()
{
    if (!fVenda || !btnCancelarItem->isEnabled()) return;
    if (MsgBox(QStringLiteral("Deseja Cancelar o Item?"), windowTitle(), mbYesNo | mbIconQuestion, true) != mrYes || !VerificarAlteracaoVenda()) return;
    const TItemVendaDto *item = ItemSelecionado();
    if (!item) {
        MsgBox(QStringLiteral("Não existe registro para cancelamento."), QStringLiteral("Erro"), mbIconError, true);
        return;
    }
    // Noted before the refill so that the selection can return to this line, which stays in the
    // grid struck out.
    idItemSelecionado = item->IdItem;
    auto r = TReturnBoolean::Falha(QString());
    fVenda->CancelItem(item, r);
    if (r.HasError) MsgBox(r.Mensage, windowTitle(), mbIconError, true);
    // Runs after a refusal too, so the grid shows what the sale really holds.
    MostrarVenda(true);
}

void TfmdVendas::edtLancamentoEnter()
{
    if (!fVenda || !edtLancamento->isEnabled()) return;
    if (PlanoExigido()) {
        edtLancamento->clear();
        return;
    }
    // The box is emptied before the entry is processed, so it is ready for the next line even when
    // this one is refused. For example, " 2*abc " is passed on as "2*ABC".
    const QString texto = edtLancamento->text().trimmed().toUpper();
    edtLancamento->clear();
    LancarItemRapido(texto);
    // The product and variant lists give the keyboard back to the box, for the next line.
    window()->activateWindow();
    edtLancamento->setFocus();
}

void TfmdVendas::LancarItemRapido(const QString &texto)
{
    if (!VerificarAlteracaoVenda()) return;
    TLancamentoRapido lancamento(*fVenda, Conexao(), EstoqueDaTela(fEstoque, this, Conexao(), fVenda->Sessao()));
    lancamento.Owner = this;
    lancamento.SelecionarGrade = [this](qint64 IdProduto) { return SelecionarGrade(IdProduto); };
    lancamento.Avisar = MostrarAviso;
    // When nothing was entered the screen is left as it is, without a refill.
    if (!lancamento.Lancar(texto)) return;
    MostrarVenda(true);
}

// The variant list; a cancelled list gives variant 0.
std::optional<TGradeEscolhida> TfmdVendas::SelecionarGrade(qint64 IdProduto)
{
    // The optional returned holds a value in both cases: an id of 0 or less gives the default
    // choice without opening a list, and value_or does the same for a list closed without one.
    if (IdProduto <= 0) return TGradeEscolhida{};
    return ListaGrades(this, Conexao(), IdProduto).value_or(TGradeEscolhida{});
}

void TfmdVendas::TrocarTabelaPreco()
{
    // No button's state is tested here, so the read-only flag has to stop the change itself.
    if (!fVenda || fSomenteLeitura) return;
    if (MsgBox(QStringLiteral("Deseja alterar os valores para uma nova tabela de preço?"), windowTitle(), mbYesNo | mbIconQuestion, true) != mrYes) return;
    int numero = -1;
    while (numero < 0)
        numero = InputBoxInteiro(QStringLiteral("Item para mudança"), QStringLiteral("Digite o número do item para trocar a tabela.(0 muda todos)"),
                                 0);
    if (!VerificarAlteracaoVenda()) return;
    try {
        TEstoque &estoque = EstoqueDaTela(fEstoque, this, Conexao(), SessaoPrograma());
        MostrarDesfecho(::TrocarTabelaPreco(*fVenda, estoque, numero), mbIconInformation);
    } catch (const Exception &e) {
        // Some lines may already have new prices when the exception comes, so the form is
        // refreshed before the error goes on to the caller.
        MostrarVenda(true);
        RethrowWithPrefix(QStringLiteral("Erro ao Trocar Tabela de Preços.\r"), e);
    }
    MostrarVenda(true);
}
