/*
 * Supplies the price-table search to the base picker and lets a title click change its order.
 * OrdenarPor stores the field's name in fOrdem and searches again, and PrepararBusca builds the
 * statement from the pattern and that order.
 */
#include "foundation/forms/frmTabelaPreco.h"

#include "foundation/BuscaTabelaPreco.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "platform/values/Exception.h"

TfrmTabelaPreco::TfrmTabelaPreco()
    : TSeletorTabela({.Nome = QStringLiteral("frmTabelaPreco"),
                      .Titulo = QStringLiteral("Tabela de Preços"),
                      .NomeLista = QStringLiteral("cdsTabelaPrecos"),
                      .CampoTexto = QStringLiteral("Tabela"),
                      .LinhaZero = QStringLiteral("Padrão")})
{
    TField &id = zrqAuxiliar.AddField(QStringLiteral("ID"), ftAutoInc);
    id.SetReadOnly(true);
    zrqAuxiliar.AddField(QStringLiteral("Tabela"), ftString, 30).SetRequired(true);
    zrqAuxiliar.SQL.Assign(ModeloBuscaTabelaPreco());

    // A title click right after a double click is the tail of that double click: it orders nothing.
    connect(DBGrid1, &TDBGridEx::OnDblClick, this, [this] { dplClick = true; });
    connect(DBGrid1, &TDBGridEx::OnTitleClick, this, &TfrmTabelaPreco::OrdenarPor);
}

void TfrmTabelaPreco::PrepararBusca(TFDQuery &busca, const QString &padrao)
{
    busca.SQL.Assign(ConsultaBuscaTabelaPreco(padrao, fOrdem));
}

void TfrmTabelaPreco::OrdenarPor(int coluna)
{
    // The flag swallows a single title click and is cleared at once, so the next one orders again.
    if (dplClick) {
        dplClick = false;
        return;
    }
    const TField *campo = DBGrid1->Campo(coluna);
    if (!campo)
        return;
    // Pesquisar empties and refills the list, so the current ID is kept to find its row again. The
    // first row's ID 0 is not null and is found too.
    const Variant atual = Lista.IsEmpty() ? Variant() : Lista.FieldByName(QStringLiteral("ID")).GetAsVariant();
    // Set before the search because PrepararBusca reads it.
    fOrdem = campo->FieldName();
    try {
        Pesquisar();
        if (!atual.isNull())
            Lista.Locate(QStringLiteral("ID"), atual);
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}
