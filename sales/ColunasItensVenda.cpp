/*
 * Builds and fills a table of a sale's item lines from one static column list, for either the grid
 * or the document. CriarColunasItensVenda lays out the fields and has to run before
 * AcrescentarItemVenda, which adds one row per call and writes its values by position. Both go
 * through the same list and skip the same columns, and that is what keeps each value under its own
 * field.
 */
#include "sales/ColunasItensVenda.h"

#include "data/ItemVendaDto.h"
#include "platform/db/MemTable.h"
#include "platform/values/Variant.h"

#include <QString>
#include <vector>

namespace {

// One column as both places see it: its two names, its type, its formats and a function that
// computes its value from the item.
struct TColunaItemVenda {
    const char *Grade;               // the grid's name and caption
    const char *Documento;           // the document's field; nullptr: the grid alone shows it
    TFieldDataType Tipo;
    int Tamanho;                     // of a text
    const char *FormatoGrade;        // "": none
    const char *FormatoDocumento;
    int LarguraGrade;                // -1: by the field's size
    const char *RotuloDocumento;     // "": the field's name
    Variant (*Valor)(const TItemVendaDto &item, TVistaItensVenda vista);
};

using V = TVistaItensVenda;
using I = TItemVendaDto;

// The grid shows the line's own unit price, the document the price with the third commission.
const std::vector<TColunaItemVenda> &Colunas()
{
    // Built on the first call and shared from then on. The lambdas capture nothing, so they
    // convert to the plain function pointer in Valor. The order of the entries is the order of the
    // fields: the document gets all eleven, the grid the first ten.
    static const std::vector<TColunaItemVenda> colunas = {
        {"Item", "Item", ftInteger, 0, "", "", -1, "", [](const I &i, V) { return Variant(i.IdItem); }},
        {"Nome", "Nome", ftString, 75, "", "", 45, "",
         [](const I &i, V) { return Variant(QString::number(i.IdProduto) + QStringLiteral(" - ") + i.Nome); }},
        {"Unid.", "Unid", ftString, 3, "", "", -1, "Unid.", [](const I &i, V) { return Variant(i.Un); }},
        {"Qtde.", "Qtde", ftCurrency, 0, "#,##0.000", "#,##0.###", -1, "", [](const I &i, V) { return Variant(i.Qtde); }},
        {"Val. Un", "ValUn", ftCurrency, 0, "#,##0.000", "0.000", -1, "",
         [](const I &i, V v) { return Variant(i.GetValUn(v == V::Documento)); }},
        {"Desconto $", "vDesconto", ftCurrency, 0, "#,##0.000", "0.000", -1, "",
         [](const I &i, V) { return Variant(i.GetVDescontoTotal()); }},
        {"Acréscimo $", "vAcrescimo", ftCurrency, 0, "#,##0.000", "0.000", -1, "",
         [](const I &i, V) { return Variant(i.GetVAcrescimoTotal()); }},
        {"Total", "vTotal", ftCurrency, 0, "#,##0.00", "#,##0.00", -1, "", [](const I &i, V) { return Variant(i.GetTotal(true)); }},
        {"Cancelado", "cancelado", ftString, 1, "", "", -1, "", [](const I &i, V) { return Variant(i.Cancelado); }},
        {"M2", "M2", ftString, 50, "", "", -1, "", [](const I &i, V) { return Variant(i.GetM2()); }},
        {nullptr, "Subtotal", ftCurrency, 0, "", "#,##0.00", -1, "", [](const I &i, V) { return Variant(i.GetSubTotal(true)); }},
    };
    return colunas;
}

// A nullptr result means that the column has no field in that place, and callers must skip it.
const char *Nome(const TColunaItemVenda &c, TVistaItensVenda vista) { return vista == V::Grade ? c.Grade : c.Documento; }

}  // namespace

void CriarColunasItensVenda(TFDMemTable &tabela, TVistaItensVenda vista)
{
    for (const TColunaItemVenda &c : Colunas())
        if (const char *nome = Nome(c, vista)) tabela.FieldDefs().Add(QString::fromUtf8(nome), c.Tipo, c.Tamanho);
    // The fields come into being here, from the definitions added above, so formats, widths and
    // captions need a second pass.
    tabela.CreateDataSet();
    for (const TColunaItemVenda &c : Colunas()) {
        const char *nome = Nome(c, vista);
        if (!nome) continue;
        TField &campo = tabela.FieldByName(QString::fromUtf8(nome));
        const QString formato = QString::fromUtf8(vista == V::Grade ? c.FormatoGrade : c.FormatoDocumento);
        if (!formato.isEmpty()) campo.SetDisplayFormat(formato);
        // The width is what the grid shows, not what the field holds: Nome takes 75 characters and
        // is shown 45 wide.
        if (vista == V::Grade && c.LarguraGrade >= 0) campo.SetDisplayWidth(c.LarguraGrade);
        // The label is dereferenced to see whether it is empty, so an entry without one must hold
        // "" and not nullptr.
        if (vista == V::Documento && *c.RotuloDocumento) campo.SetDisplayLabel(QString::fromUtf8(c.RotuloDocumento));
    }
}

void AcrescentarItemVenda(TDataSet &tabela, TVistaItensVenda vista, const TItemVendaDto &item)
{
    tabela.Append();
    // The table's fields stand in the list's order: found by position, not by name, row after row.
    int campo = 0;
    for (const TColunaItemVenda &c : Colunas()) {
        if (!Nome(c, vista)) continue;
        Variant valor = c.Valor(item, vista);
        // Only the grid cuts: with a size of 3, the unit "CAIXA" becomes "CAI".
        if (vista == V::Grade && c.Tipo == ftString) valor = Variant(valor.toString().left(c.Tamanho));
        // The index moves only for columns this place has, so a skipped one leaves no gap.
        tabela.Fields()[campo++].SetAsVariant(valor);
    }
    tabela.Post();
}
