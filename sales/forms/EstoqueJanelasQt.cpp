/*
 * Opens the stock service's pickers, product list, notices and input box as modal windows and
 * turns what the user did into plain return values. EscolherProduto does the most work: it opens a
 * second connection, sets up the list from the query description and passes the chosen row to a
 * callback.
 */
#include "sales/forms/EstoqueJanelasQt.h"

#include "foundation/forms/frmTabelaPreco.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "sales/forms/frmTabelaEstoque.h"

#include <QWidget>

int TEstoqueJanelasQt::EscolherEstoque(QObject *, TFDConnection &Conector)
{
    TfrmTabelaEstoque frm;
    // An empty answer becomes -1, so callers must test for -1 before using the result as an id.
    return frm.Escolher(Conector, 0).value_or(-1);
}

int TEstoqueJanelasQt::EscolherTabelaPreco(QObject *, TFDConnection &Conector, int Atual)
{
    TfrmTabelaPreco frm;
    return frm.Escolher(Conector, Atual).value_or(-1);
}

bool TEstoqueJanelasQt::EscolherProduto(QObject *AOwner, const TConsultaProduto &Consulta,
                                        const std::function<void(const TDataSet &)> &Tomar)
{
    TFDConnection propria;
    propria.SetName(QStringLiteral("ListaProdutos"));
    propria.Params() = Consulta.Conector->Params();
    propria.Open();
    // Declared after propria, so it is destroyed first and the connection outlives the list and
    // the search callback that refers to it.
    TlstAuxiliar lista(qobject_cast<QWidget *>(AOwner), &propria, true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de produtos"));
    lista.SetModelo(Consulta.SQL, Consulta.Parametros);
    if (Consulta.EmBranco) lista.SetEmBranco();
    for (const QString &campo : Consulta.CamposID) lista.SetCampoID(campo);
    for (const QString &campo : Consulta.CamposNome) lista.SetCampoNome(campo);
    for (const QString &campo : Consulta.Ocultar) lista.SetOcultarCampo(campo);
    lista.SetCoresEstoqueZero();
    if (RestringirProdutos)
        lista.SetRestringir([this, &propria](const TPedidoBusca &pedido, const QStringList &linhas) {
            return RestringirProdutos(pedido, linhas, propria);
        });
    const TDataSet *escolhida = lista.Escolher();
    if (!escolhida) return false;
    // The row is handed over while the list and its connection still exist; Tomar must take what
    // it needs before returning.
    Tomar(*escolhida);
    return true;
}

void TEstoqueJanelasQt::Avisar(const TAviso &aviso) { MostrarAviso(aviso); }

std::optional<QString> TEstoqueJanelasQt::Digitar(const QString &titulo, const QString &pedido)
{
    InputRequest caixa;
    caixa.caption = titulo;
    caixa.prompt = pedido;
    return Dialogs().Input(caixa);
}
