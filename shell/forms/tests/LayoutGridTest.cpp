/*
 * Saves the column order of grid views to the config_form table and loads it back, checking which
 * row each save touches and what each load changes. A stored layout is found by operator, form
 * name and the view's object name, so the tests vary one of these at a time. Salvar and Carregar
 * wrap the two routines under test, Mover stands in for dragging a column, and Ordem reads the
 * result as a list of field names.
 */
#include "BasesFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/ui/GridTableView.h"
#include "shell/ConfigForm.h"
#include "shell/forms/LayoutGrid.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// Layouts need the operators' table of the user component, which the fixture makes.
class LayoutGridTest : public BasesTest {
protected:
    void SetUp() override
    {
        BasesTest::SetUp();
        if (HasFatalFailure()) return;
        fDados.FieldDefs().Add("codigo", ftInteger);
        fDados.FieldDefs().Add("nome", ftString, 30);
        fDados.FieldDefs().Add("preco", ftCurrency);
        fDados.CreateDataSet();
        // Both views show the same three fields, so a layout saved from one can be loaded into the
        // other.
        for (TGridTableView *v : {&fView, &fOutraView}) {
            v->SetDataSet(&fDados);
            v->CreateAllItems();
        }
        fView.setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        fOutraView.setObjectName(QStringLiteral("cxGrid2DBTableView1"));
    }
    // Commits after a save that reports no error; a failed one is left uncommitted. The result
    // starts as a failure, so success has to be set by the routine itself.
    TReturnBoolean Salvar(int operador, TGridTableView *v, const QString &form = QStringLiteral("lstVendas"))
    {
        auto r = TReturnBoolean::Falha(QString());
        SalvarLayoutGrid(operador, form, v, r, Conexao());
        if (!r.HasError) Conexao().Commit();
        return r;
    }
    TReturnBoolean Carregar(int operador, TGridTableView *v)
    {
        auto r = TReturnBoolean::Falha(QString());
        CarregarLayoutGrid(operador, QStringLiteral("lstVendas"), v, r, Conexao());
        return r;
    }
    // The field names in the order the view shows them.
    static QString Ordem(const TGridTableView &v)
    {
        QStringList s;
        for (const TGridTableView::TColumn &c : v.Columns()) s << c.FieldName;
        return s.join(QLatin1Char(','));
    }
    void Mover(TGridTableView &v, int de, int para) { v.horizontalHeader()->moveSection(de, para); }

    TFDMemTable fDados;
    TGridTableView fView;
    TGridTableView fOutraView;
};

}  // namespace

TEST_F(LayoutGridTest, TheArgumentsAreCheckedInOrderBeforeAnyStatement)
{
    TFDConnection semServidor;  // any statement on it would fail with the client's error
    // Each case is wrong in every argument from its own on.
    struct Caso { int operador; const char *form; const char *mensagem; };
    // Operator 0 passes the first check, since the second and third cases get as far as the next
    // message; -1 does not. A form name of blanks counts as none.
    for (const Caso &c : {Caso{-1, "", "Informe o operador do sistema"},
                          Caso{0, "   ", "Informe o nome do Form"},
                          Caso{0, "lstVendas", "Informe a grid"}}) {
        SCOPED_TRACE(c.mensagem);
        for (const auto rotina : {&CarregarLayoutGrid, &SalvarLayoutGrid}) {
            auto r = TReturnBoolean::Falha(QString());
            rotina(c.operador, QString::fromLatin1(c.form), nullptr, r, semServidor);
            EXPECT_TRUE(r.HasError);
            EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_FALSE(semServidor.Connected());
}

TEST_F(LayoutGridTest, TheFirstSaveInsertsTheSecondUpdatesAndTheLoadBringsItBack)
{
    TReturnBoolean r = Carregar(7, &fView);
    EXPECT_FALSE(r.HasError) << "no layout stored: the view keeps its design";
    EXPECT_TRUE(r.Value);
    EXPECT_EQ(Ordem(fView), QStringLiteral("codigo,nome,preco"));

    // Moves the last column to the front: codigo,nome,preco becomes preco,codigo,nome, and the
    // second move below makes it nome,preco,codigo, the order expected at the end.
    Mover(fView, 2, 0);
    ASSERT_FALSE(Salvar(7, &fView).HasError);
    // Kept to show that the second save updates this same row instead of deleting it and inserting
    // another.
    const QString id = Db().Value(QStringLiteral("SELECT idConfigForm FROM config_form"));
    Mover(fView, 2, 0);
    r = Salvar(7, &fView);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM config_form")), 1);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', idConfigForm, modulo, idOperador, form, objeto) FROM config_form")),
              id + QStringLiteral("|NERP|7|lstVendas|cxGrid1DBTableView1"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT config FROM config_form")), fView.StoreToIniText());

    ASSERT_FALSE(Carregar(7, &fOutraView).HasError);
    EXPECT_EQ(Ordem(fOutraView), QStringLiteral("codigo,nome,preco")) << "another view's key finds nothing";
    // Taking the first view's name gives this view the same key, and the load now finds the row.
    fOutraView.setObjectName(fView.objectName());
    ASSERT_FALSE(Carregar(7, &fOutraView).HasError);
    EXPECT_EQ(Ordem(fOutraView), QStringLiteral("nome,preco,codigo"));
}

TEST_F(LayoutGridTest, OperatorsAndViewsKeepRowsOfTheirOwn)
{
    const int ana = CriarOperador(QStringLiteral("ana"), {});
    Mover(fView, 1, 0);
    ASSERT_FALSE(Salvar(ana, &fView).HasError);
    Mover(fView, 2, 0);
    ASSERT_FALSE(Salvar(ana + 1, &fView).HasError);
    ASSERT_FALSE(Salvar(ana, &fOutraView).HasError);
    ASSERT_FALSE(Salvar(ana, &fView, QStringLiteral("lstClientes")).HasError);
    // One row each for ana, for the next operator, for ana's second view and for ana's other form.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM config_form")), 4);

    TConfigFormBlo blo(&Conexao());
    auto lista = TConfigFormBlo::TResultado::Falha(QString());
    // The form was saved as lstVendas and is asked for in capitals: the search must ignore case.
    blo.Select(ana, QStringLiteral("LSTVENDAS"), lista, QStringLiteral("cxGrid1DBTableView1"));
    ASSERT_FALSE(lista.HasError) << lista.Mensage.toStdString();
    ASSERT_EQ(lista.Value->Count(), 1);
    EXPECT_EQ((*lista.Value)[0]->Operador().Value(), QStringLiteral("ANA")) << "the operator's display name comes along";

    // A new view starts in the order codigo,nome,preco, so the orders read below can come only
    // from the stored rows.
    TGridTableView v;
    v.setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    v.SetDataSet(&fDados);
    v.CreateAllItems();
    ASSERT_FALSE(Carregar(ana, &v).HasError);
    EXPECT_EQ(Ordem(v), QStringLiteral("nome,codigo,preco"));
    ASSERT_FALSE(Carregar(ana + 1, &v).HasError);
    EXPECT_EQ(Ordem(v), QStringLiteral("preco,nome,codigo"));
}

TEST_F(LayoutGridTest, AStoredTextTheViewCannotReadLeavesItsLayoutAndTheLoadSucceeds)
{
    Mover(fView, 2, 0);
    ASSERT_FALSE(Salvar(3, &fView).HasError);
    // The doubled backslashes reach the server as \r\n, which SQL turns into a line break, so the
    // text has a proper section whose column count is not a number.
    Db().Exec(QStringLiteral("UPDATE config_form SET config = '[cxGrid1DBTableView1]\\r\\nColumnCount=muitas'"));
    // Moved again after the save, so the view's layout differs from the one stored and from the
    // design; a reset or a half-applied load would show.
    Mover(fView, 2, 0);
    const QString antes = fView.StoreToIniText();
    const TReturnBoolean r = Carregar(3, &fView);
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Value);
    EXPECT_TRUE(r.Mensage.isEmpty());
    EXPECT_EQ(fView.StoreToIniText(), antes);
}
