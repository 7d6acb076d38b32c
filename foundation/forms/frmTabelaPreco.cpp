#include "foundation/forms/frmTabelaPreco.h"

#include "foundation/BuscaSQL.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/TeclaAtalho.h"
#include "platform/values/Exception.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

TfrmTabelaPreco::TfrmTabelaPreco()
{
    setObjectName(QStringLiteral("frmTabelaPreco"));
    setWindowTitle(QStringLiteral("Tabela de Preços"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(13);
    setFont(fonte);
    setFixedSize(335, 331);
    SetKeyPreview(true);

    cdsTabelaPrecos.SetName(QStringLiteral("cdsTabelaPrecos"));
    cdsTabelaPrecos.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    cdsTabelaPrecos.FieldDefs().Add(QStringLiteral("Tabela"), ftString, 30);
    cdsTabelaPrecos.CreateDataSet();

    zrqAuxiliar.SetName(QStringLiteral("zrqAuxiliar"));
    TField &id = zrqAuxiliar.AddField(QStringLiteral("ID"), ftAutoInc);
    id.SetReadOnly(true);
    zrqAuxiliar.AddField(QStringLiteral("Tabela"), ftString, 30).SetRequired(true);
    for (const char *linha : {"SELECT", "    idTabelaPreco As ID,", "    nome AS Tabela", "FROM tabela_precos",
                              "WHERE status = \"A\" AND (", "    idTabelaPreco LIKE \"%%\"", "    OR descricao LIKE \"%%\")"})
        zrqAuxiliar.SQL.Add(QString::fromUtf8(linha));
    fSQL = zrqAuxiliar.SQL.Lines();

    const TPartesBusca partes = CriarPartesBusca(this, QStringLiteral("DBGrid1"), 1000);
    DBGrid1 = partes.Grade;
    DBMemo = partes.Memo;
    edtConsulta = partes.Busca;
    BtnOk = partes.Ok;
    BtnCancel = partes.Cancelar;
    Timer1 = partes.Timer;
    DBGrid1->SetDataSet(&cdsTabelaPrecos);

    new TFiltroTeclas(DBGrid1, [this](QKeyEvent *event) { return TeclaNaGrade(event); });
    connect(Timer1, &QTimer::timeout, this, [this] {
        try {
            Pesquisar();
        } catch (const Exception &e) {
            Timer1->stop();
            MsgBox(e.Message(), ApplicationTitle(), 16, true);
        }
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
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
    QString texto = TextoBusca(sFiltro.trimmed());
    texto.replace(QLatin1Char(' '), QLatin1Char('%'));
    const QString padrao = QLatin1Char('%') + texto + QLatin1Char('%');
    QStringList linhas;
    for (const QString &linha : fSQL)
        linhas << TrocarMarcadores(linha, {{QStringLiteral("%%"), padrao}});
    if (!fOrdem.isEmpty())
        linhas << QStringLiteral("ORDER BY `%1`").arg(fOrdem);

    zrqAuxiliar.Close();
    zrqAuxiliar.SQL.Assign(linhas);
    cdsTabelaPrecos.DisableControls();
    try {
        cdsTabelaPrecos.EmptyDataSet();
        cdsTabelaPrecos.Append();
        cdsTabelaPrecos.FieldByName(QStringLiteral("ID")).SetAsInteger(0);
        cdsTabelaPrecos.FieldByName(QStringLiteral("Tabela")).SetAsString(QStringLiteral("Padrão"));
        cdsTabelaPrecos.Post();
        zrqAuxiliar.Open();
        for (; !zrqAuxiliar.Eof(); zrqAuxiliar.Next()) {
            cdsTabelaPrecos.Append();
            cdsTabelaPrecos.FieldByName(QStringLiteral("ID")).SetAsInteger(zrqAuxiliar.FieldByName(QStringLiteral("ID")).GetAsInteger());
            cdsTabelaPrecos.FieldByName(QStringLiteral("Tabela")).SetAsString(zrqAuxiliar.FieldByName(QStringLiteral("Tabela")).GetAsString());
            cdsTabelaPrecos.Post();
        }
        zrqAuxiliar.Close();
    } catch (...) {
        cdsTabelaPrecos.EnableControls();
        throw;
    }
    cdsTabelaPrecos.EnableControls();
    Timer1->stop();
}

int TfrmTabelaPreco::ShowModal()
{
    Pesquisar();
    cdsTabelaPrecos.Locate(QStringLiteral("ID"), Variant(fId));
    const int resultado = TForm::ShowModal();
    Timer1->stop();
    return resultado;
}

void TfrmTabelaPreco::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    DBGrid1->setFocus();
}

bool TfrmTabelaPreco::TeclaNaGrade(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        DBGrid1->RolarColunas(event->key() == Qt::Key_Left ? -1 : 1);
        return true;
    }
    if (event->key() == Qt::Key_Tab || !DigitarNaBusca(edtConsulta, *event))
        return false;
    Timer1->start();  // from the last key on
    return true;
}

bool TfrmTabelaPreco::FormKeyDown(QKeyEvent *event)
{
    if (QWidget *foco = QApplication::focusWidget(); foco && !PermiteTeclaAtalho(foco, gcMemoDados))
        return false;
    try {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A text typed but not searched yet is searched first: Enter then picks from the list
            // the operator sees, never from one refilled behind the selection.
            if (edtConsulta->text() != sFiltro)
                Pesquisar();
            else
                BtnOk->click();
            return true;
        case Qt::Key_Escape:
            BtnCancel->click();
            return true;
        default:
            return false;
        }
    } catch (const Exception &e) {
        MsgBox(e.Message(), ApplicationTitle(), 16, true);
        return true;
    }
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
        MsgBox(e.Message(), ApplicationTitle(), 16, true);
    }
}
