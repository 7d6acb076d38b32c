#include "sales/forms/frmTabelaEstoque.h"

#include "foundation/BuscaSQL.h"
#include "sales/ConsultasVendas.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/DBMemoEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "platform/dialogs/DialogService.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

TfrmTabelaEstoque::TfrmTabelaEstoque()
{
    PrepararSeletor(this, QStringLiteral("frmTabelaEstoque"), QStringLiteral("Tabela de Estoque"));

    cdsEstoque.SetName(QStringLiteral("cdsEstoque"));
    cdsEstoque.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    cdsEstoque.FieldDefs().Add(QStringLiteral("Estoque"), ftString, 30);
    cdsEstoque.CreateDataSet();

    zrqAuxiliar.SetName(QStringLiteral("zrqAuxiliar"));

    const TPartesBusca partes = CriarPartesBusca(this, "DBGrid1", 1000);
    DBGrid1 = partes.Grade;
    DBMemo = partes.Memo;
    edtConsulta = partes.Busca;
    BtnOk = partes.Ok;
    BtnCancel = partes.Cancelar;
    Timer1 = partes.Timer;
    BtnOk->setToolTip(QStringLiteral("Ok e Sair"));
    DBGrid1->SetDataSet(&cdsEstoque);
    DBMemo->SetDataBinding(&cdsEstoque, QString());

    new TFiltroTeclas(DBGrid1, [this](QKeyEvent *event) { return TeclaDoSeletor(event, DBGrid1, edtConsulta, Timer1); });
    LigarSeletor(this, partes, [this] { Carregar(); });
    connect(DBGrid1, &TDBGridEx::OnDblClick, BtnOk, &QPushButton::click);
}

TfrmTabelaEstoque::~TfrmTabelaEstoque()
{
    DBGrid1->SetDataSet(nullptr);
    DBMemo->SetDataBinding(nullptr, QString());
    zrqAuxiliar.Close();
}

// The search goes to the server as a parameter.
void TfrmTabelaEstoque::Carregar()
{
    sFiltro = edtConsulta->text();
    zrqAuxiliar.Close();
    zrqAuxiliar.SQL.Assign(ConsultaBuscaEstoque());
    zrqAuxiliar.ParamByName(QStringLiteral("padrao")).AsString = PadraoPalavras(sFiltro);
    cdsEstoque.DisableControls();
    try {
        cdsEstoque.EmptyDataSet();
        zrqAuxiliar.Open();
        CopiarLinhas(zrqAuxiliar, cdsEstoque, QStringLiteral("Estoque"));
        zrqAuxiliar.Close();
    } catch (...) {
        cdsEstoque.EnableControls();
        throw;
    }
    cdsEstoque.EnableControls();
    if (!cdsEstoque.IsEmpty()) cdsEstoque.First();
    Timer1->stop();
}

std::optional<int> TfrmTabelaEstoque::Escolher(TFDConnection &conexao, int atual)
{
    zrqAuxiliar.SetConnection(&conexao);
    Carregar();
    if (atual != 0) cdsEstoque.Locate(QStringLiteral("ID"), Variant(atual));
    const int resultado = TForm::ShowModal();
    Timer1->stop();
    if (resultado != mrOk || cdsEstoque.IsEmpty()) return std::nullopt;
    return cdsEstoque.FieldByName(QStringLiteral("ID")).AsInteger();
}

void TfrmTabelaEstoque::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    DBGrid1->setFocus();
}

bool TfrmTabelaEstoque::FormKeyDown(QKeyEvent *event)
{
    // The row taken after a reload is the current one of the new list.
    return TeclaDaLista(event, {.Ok = BtnOk,
                                .Cancelar = BtnCancel,
                                .TextoNovo = [this] { return edtConsulta->text() != sFiltro; },
                                .Pesquisar = [this] { Carregar(); },
                                .EscolherAposPesquisar = true});
}
