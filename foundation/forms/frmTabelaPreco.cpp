#include "foundation/forms/frmTabelaPreco.h"

#include "foundation/BuscaSQL.h"
#include "foundation/BuscaTabelaPreco.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "platform/values/Exception.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

TfrmTabelaPreco::TfrmTabelaPreco()
{
    PrepararSeletor(this, QStringLiteral("frmTabelaPreco"), QStringLiteral("Tabela de Preços"));

    cdsTabelaPrecos.SetName(QStringLiteral("cdsTabelaPrecos"));
    cdsTabelaPrecos.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    cdsTabelaPrecos.FieldDefs().Add(QStringLiteral("Tabela"), ftString, 30);
    cdsTabelaPrecos.CreateDataSet();

    zrqAuxiliar.SetName(QStringLiteral("zrqAuxiliar"));
    TField &id = zrqAuxiliar.AddField(QStringLiteral("ID"), ftAutoInc);
    id.SetReadOnly(true);
    zrqAuxiliar.AddField(QStringLiteral("Tabela"), ftString, 30).SetRequired(true);
    zrqAuxiliar.SQL.Assign(ModeloBuscaTabelaPreco());

    const TPartesBusca partes = CriarPartesBusca(this, "DBGrid1", 1000);
    DBGrid1 = partes.Grade;
    DBMemo = partes.Memo;
    edtConsulta = partes.Busca;
    BtnOk = partes.Ok;
    BtnCancel = partes.Cancelar;
    Timer1 = partes.Timer;
    DBGrid1->SetDataSet(&cdsTabelaPrecos);

    new TFiltroTeclas(DBGrid1, [this](QKeyEvent *event) { return TeclaDoSeletor(event, DBGrid1, edtConsulta, Timer1); });
    LigarSeletor(this, partes, [this] { Pesquisar(); });
    connect(DBGrid1, &TDBGridEx::OnDblClick, this, [this] {
        dplClick = true;
        BtnOk->click();
    });
    connect(DBGrid1, &TDBGridEx::OnTitleClick, this, &TfrmTabelaPreco::OrdenarPor);
}

TfrmTabelaPreco::~TfrmTabelaPreco()
{
    DBGrid1->SetDataSet(nullptr);
    zrqAuxiliar.Close();
}

void TfrmTabelaPreco::Pesquisar()
{
    sFiltro = edtConsulta->text();
    zrqAuxiliar.Close();
    zrqAuxiliar.SQL.Assign(ConsultaBuscaTabelaPreco(PadraoPalavras(sFiltro), fOrdem));
    cdsTabelaPrecos.DisableControls();
    try {
        cdsTabelaPrecos.EmptyDataSet();
        cdsTabelaPrecos.Append();
        cdsTabelaPrecos.FieldByName(QStringLiteral("ID")).SetAsInteger(0);
        cdsTabelaPrecos.FieldByName(QStringLiteral("Tabela")).SetAsString(QStringLiteral("Padrão"));
        cdsTabelaPrecos.Post();
        zrqAuxiliar.Open();
        CopiarLinhas(zrqAuxiliar, cdsTabelaPrecos, QStringLiteral("Tabela"));
        zrqAuxiliar.Close();
    } catch (...) {
        cdsTabelaPrecos.EnableControls();
        throw;
    }
    cdsTabelaPrecos.EnableControls();
    Timer1->stop();
}

std::optional<int> TfrmTabelaPreco::Escolher(TFDConnection &conexao, int atual)
{
    zrqAuxiliar.SetConnection(&conexao);
    fId = atual;
    Pesquisar();
    cdsTabelaPrecos.Locate(QStringLiteral("ID"), Variant(fId));
    const int resultado = TForm::ShowModal();
    Timer1->stop();
    if (resultado != mrOk || cdsTabelaPrecos.IsEmpty())
        return std::nullopt;
    return cdsTabelaPrecos.FieldByName(QStringLiteral("ID")).AsInteger();
}

void TfrmTabelaPreco::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    DBGrid1->setFocus();
}

bool TfrmTabelaPreco::FormKeyDown(QKeyEvent *event)
{
    return TeclaDaLista(event, {.Ok = BtnOk,
                                .Cancelar = BtnCancel,
                                .TextoNovo = [this] { return edtConsulta->text() != sFiltro; },
                                .Pesquisar = [this] { Pesquisar(); }});
}

void TfrmTabelaPreco::OrdenarPor(int coluna)
{
    if (dplClick) {
        dplClick = false;
        return;
    }
    const TField *campo = DBGrid1->Campo(coluna);
    if (!campo)
        return;
    const Variant atual = cdsTabelaPrecos.IsEmpty() ? Variant() : cdsTabelaPrecos.FieldByName(QStringLiteral("ID")).GetAsVariant();
    fOrdem = campo->FieldName();
    try {
        Pesquisar();
        if (!atual.isNull())
            cdsTabelaPrecos.Locate(QStringLiteral("ID"), atual);
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}
