#include "sales/forms/EstoqueJanelasQt.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/frmTabelaPreco.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "sales/forms/frmTabelaEstoque.h"

#include <QWidget>

int TEstoqueJanelasQt::EscolherEstoque(QObject *, TFDConnection &Conector)
{
    TfrmTabelaEstoque frm;
    frm.zrqAuxiliar.SetConnection(&Conector);
    if (frm.ShowModal() != mrOk || frm.cdsEstoque.IsEmpty()) return -1;
    return frm.cdsEstoque.FieldByName(QStringLiteral("ID")).AsInteger();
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
    TlstAuxiliar lista(qobject_cast<QWidget *>(AOwner), &propria, true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de produtos"));
    lista.zrqAuxiliar.SQL.Assign(Consulta.SQL);
    for (const auto &[nome, valor] : Consulta.Parametros) lista.zrqAuxiliar.ParamByName(nome).Value = valor;
    if (Consulta.EmBranco) lista.SetEmBranco();
    for (const QString &campo : Consulta.CamposID) lista.SetCampoID(campo);
    for (const QString &campo : Consulta.CamposNome) lista.SetCampoNome(campo);
    for (const QString &campo : Consulta.Ocultar) lista.SetOcultarCampo(campo);
    lista.grdAuxiliar->SetEstiloLinha([&lista](int row) { return lista.ListaEstoqueZero(row); });
    if (RestringirProdutos)
        lista.Restringir = [this, &propria](const TPedidoBusca &pedido, const QStringList &linhas) {
            return RestringirProdutos(pedido, linhas, propria);
        };
    if (lista.ShowModal() != mrOk || !lista.Lista().Active() || lista.Lista().IsEmpty()) return false;
    Tomar(lista.Lista());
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
