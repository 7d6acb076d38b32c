/*
 * Copies the rows of a derived class's query into an in-memory list and lets the operator pick one
 * from a grid. Keys typed in the grid go to the search box and start a delay; its end, or Enter,
 * runs Pesquisar, which asks PrepararBusca for the statement and refills the list. Escolher must
 * give the query its connection before the first search. sFiltro holds the text last searched, so
 * that Enter can tell new text from a row to pick.
 */
#include "foundation/forms/SeletorTabela.h"

#include "foundation/BuscaSQL.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/DBMemoEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "platform/values/Exception.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

TSeletorTabela::TSeletorTabela(const TDefinicao &definicao) : fDefinicao(definicao)
{
    setObjectName(fDefinicao.Nome);
    setWindowTitle(fDefinicao.Titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(13);
    setFont(fonte);
    setFixedSize(335, 331);
    SetKeyPreview(true);

    Lista.SetName(fDefinicao.NomeLista);
    Lista.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    Lista.FieldDefs().Add(fDefinicao.CampoTexto, ftString, 30);
    Lista.CreateDataSet();
    zrqAuxiliar.SetName(QStringLiteral("zrqAuxiliar"));

    const TPartesBusca partes = CriarPartesBusca(this, "DBGrid1", 1000);
    DBGrid1 = partes.Grade;
    DBMemo = partes.Memo;
    edtConsulta = partes.Busca;
    BtnOk = partes.Ok;
    BtnCancel = partes.Cancelar;
    Timer1 = partes.Timer;
    DBGrid1->SetDataSet(&Lista);

    new TFiltroTeclas(DBGrid1, [this](QKeyEvent *event) { return TeclaDaGrade(event); });
    connect(Timer1, &QTimer::timeout, this, [this] {
        try {
            Pesquisar();
        } catch (const Exception &e) {
            // When Pesquisar throws it has not reached its own stop of the timer. Stopping before
            // the box opens keeps another timeout from searching while it is shown.
            Timer1->stop();
            MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
        }
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(DBGrid1, &TDBGridEx::OnDblClick, BtnOk, &QPushButton::click);
}

TSeletorTabela::~TSeletorTabela()
{
    // Lista is a member and is destroyed before the base class deletes the child controls, so the
    // grid and the memo must let go of their data here.
    DBGrid1->SetDataSet(nullptr);
    DBMemo->SetDataBinding(nullptr, QString());
    zrqAuxiliar.Close();
}

void TSeletorTabela::Pesquisar()
{
    sFiltro = edtConsulta->text();
    zrqAuxiliar.Close();
    PrepararBusca(zrqAuxiliar, PadraoPalavras(sFiltro));
    // Every way out must reach EnableControls, hence the catch that enables and rethrows.
    Lista.DisableControls();
    try {
        Lista.EmptyDataSet();
        // Appended before the query's rows, so the row of ID 0 stands first even when the query
        // finds nothing.
        if (!fDefinicao.LinhaZero.isEmpty()) {
            Lista.Append();
            Lista.FieldByName(QStringLiteral("ID")).SetAsInteger(0);
            Lista.FieldByName(fDefinicao.CampoTexto).SetAsString(fDefinicao.LinhaZero);
            Lista.Post();
        }
        zrqAuxiliar.Open();
        for (; !zrqAuxiliar.Eof(); zrqAuxiliar.Next()) {
            Lista.Append();
            Lista.FieldByName(QStringLiteral("ID")).SetAsInteger(zrqAuxiliar.FieldByName(QStringLiteral("ID")).GetAsInteger());
            Lista.FieldByName(fDefinicao.CampoTexto).SetAsString(zrqAuxiliar.FieldByName(fDefinicao.CampoTexto).GetAsString());
            Lista.Post();
        }
        zrqAuxiliar.Close();
    } catch (...) {
        Lista.EnableControls();
        throw;
    }
    Lista.EnableControls();
    // After the appends the current row is the last one; First moves it up only for the pickers
    // that ask for it.
    if (fDefinicao.PrimeiraAposPesquisar && !Lista.IsEmpty()) Lista.First();
    Timer1->stop();
}

std::optional<int> TSeletorTabela::Escolher(TFDConnection &conexao, int atual)
{
    zrqAuxiliar.SetConnection(&conexao);
    Pesquisar();
    // An `atual` of 7 looks for ID 7. 0 is looked for only when LinhaZero gives the list a row
    // with that ID.
    if (atual != 0 || !fDefinicao.LinhaZero.isEmpty()) Lista.Locate(QStringLiteral("ID"), Variant(atual));
    const int resultado = TForm::ShowModal();
    // A delay still running from the last key must not search after the dialog has closed.
    Timer1->stop();
    if (resultado != mrOk || Lista.IsEmpty()) return std::nullopt;
    return Lista.FieldByName(QStringLiteral("ID")).AsInteger();
}

void TSeletorTabela::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // The grid takes the focus because typing reaches the search box through the grid's key
    // filter.
    DBGrid1->setFocus();
}

bool TSeletorTabela::FormKeyDown(QKeyEvent *event)
{
    return TeclaDaLista(event, {.Ok = BtnOk,
                                .Cancelar = BtnCancel,
                                .TextoNovo = [this] { return edtConsulta->text() != sFiltro; },
                                .Pesquisar = [this] { Pesquisar(); },
                                .EscolherAposPesquisar = fDefinicao.EscolherAposPesquisar});
}

// Tab stays the grid's, to leave it.
bool TSeletorTabela::TeclaDaGrade(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        DBGrid1->RolarColunas(event->key() == Qt::Key_Left ? -1 : 1);
        return true;
    }
    return DigitarComAtraso(event, edtConsulta, Timer1);
}
