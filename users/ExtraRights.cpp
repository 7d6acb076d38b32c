/*
 * Keeps the list of protected screen controls and fills it with the fixed set for the sale and
 * customer screens. Add appends a blank entry and hands it out to be filled in place; Items reads
 * entries back by position, in the order they were added. AddSystemExtraRights goes through Add
 * for its rows, so it can be combined with entries added by other code.
 */
#include "users/ExtraRights.h"

#include "platform/values/Exception.h"

// The reference stays valid while the list grows, because the vector holds pointers and moves
// those, not the items. It ends with Clear or with the list itself.
TUAExtraRightsItem &TUAExtraRights::Add()
{
    // The new item has four empty texts and is already counted by Count() before the caller fills
    // it.
    fItems.push_back(std::make_unique<TUAExtraRightsItem>());
    return *fItems.back();
}

TUAExtraRightsItem &TUAExtraRights::Items(int index) const
{
    // The check comes before the cast below, where a negative index would turn into a huge size_t.
    // On an empty list, index 0 throws as well.
    if (index < 0 || index >= Count())
        throw Exception(QStringLiteral("TUAExtraRights.Items: índice fora da lista (%1)").arg(index));
    // Constness covers the list and not its items, so a caller with a const list can still change
    // the entry.
    return *fItems[static_cast<size_t>(index)];
}

// Appends without clearing or looking for duplicates: a second call on the same list takes it from
// 13 entries to 26.
void AddSystemExtraRights(TUAExtraRights &rights)
{
    // form and comp must match the form's and the control's names letter by letter as the screens
    // use them; caption and group are display texts.
    struct Row { const char *form, *comp, *caption, *group; };
    static constexpr Row kRows[] = {
        {"lstVendas", "BtnAdd", "Adicionar", "Vendas"},
        {"lstVendas", "BtnEdit", "Editar", "Vendas"},
        {"lstVendas", "BtnDelete", "Apagar", "Vendas"},
        {"fchVendas", "dbeValUn", "Val. Un", "Ficha de Itens da Venda"},
        {"fchVendas", "BtnOk", "Salvar", "Ficha de Itens da Venda"},
        {"fchPessoas", "BtnOk", "Salvar", "Pessoas"},
        {"fchPessoas", "dbcbFuncionario", "Funcionário", "Pessoas"},
        {"fchPessoas", "tsCreditos", "Créditos", "Pessoas"},
        {"fmdVendas", "BtnOk", "Salvar Venda", "Vendas"},
        {"fmdVendas", "btnNovoCliente", "Novo Cliente", "Vendas"},
        {"fmdVendas", "cbTipoFrete", "Tipo de Frete", "Vendas"},
        {"fmdVendas", "btnCancelarItem", "Cancelar Item", "Vendas"},
        {"fmdVendas", "BtnDelete", "Apagar Item", "Vendas"},
    };
    // The table order becomes the list order. On an empty list, Items(0) is "lstVendas.BtnAdd" by
    // its display name.
    for (const Row &r : kRows) {
        TUAExtraRightsItem &item = rights.Add();
        // The four texts are decoded as UTF-8 because captions such as "Funcionário" and
        // "Créditos" hold accented letters.
        item.FormName = QString::fromUtf8(r.form);
        item.CompName = QString::fromUtf8(r.comp);
        item.Caption = QString::fromUtf8(r.caption);
        item.GroupName = QString::fromUtf8(r.group);
    }
}
