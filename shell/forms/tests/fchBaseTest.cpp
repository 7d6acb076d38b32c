#include "BasesFixture.h"

#include "foundation/DM1.h"
#include "foundation/forms/DBEditEx.h"
#include "platform/db/Query.h"
#include "platform/ui/tests/Typing.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class fchBaseTest : public BasesTest {
protected:
    void SetUp() override
    {
        BasesTest::SetUp();
        if (HasFatalFailure()) return;
        CriarOperador(QStringLiteral("ana"), {"lstTeste.BtnAdd", "lstTeste.BtnEdit", "lstTeste.BtnDelete", "fchTeste.BtnOk"});
        Entrar(QStringLiteral("ana"));
        fLista = Abrir<TlstTeste>();
        ASSERT_NE(fLista, nullptr);
    }
    // "Adicionar" or "Editar" of the list: the record form open on the master.
    TfchTeste *AbrirFicha(bool novo)
    {
        novo ? fLista->BtnAddClick() : fLista->BtnEditClick();
        Assentar();
        TfchTeste *f = Ficha();
        EXPECT_NE(f, nullptr);
        return f;
    }
    static void Digitar(TDBEditEx *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        ::Digitar(e, texto);
    }
    QString Nomes() { return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(nome ORDER BY id) FROM cadastro_teste")); }
    TlstTeste *fLista = nullptr;
};

}  // namespace

TEST_F(fchBaseTest, ARequiredFieldLeftEmptyIsNamedAndNothingIsSaved)
{
    TfchTeste *f = AbrirFicha(true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fState, dsInsert);
    EXPECT_TRUE(f->BtnPrint->isHidden()) << "no report";
    Digitar(f->dbeObs, QStringLiteral("sem nome"));
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    Teclar(f, Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"O campo nome está vazio!"});
    EXPECT_EQ(Ficha(), f) << "the form stays open";
    EXPECT_EQ(gConsultaTeste->State(), dsInsert);
    EXPECT_EQ(Nomes(), QStringLiteral("Carla,Ana,Bruno"));
}

TEST_F(fchBaseTest, ANewRecordIsCommittedAndAnotherOfferedUntilTheOperatorSaysNo)
{
    TfchTeste *f = AbrirFicha(true);
    ASSERT_NE(f, nullptr);
    Digitar(f->dbeNome, QStringLiteral("DIANA"));
    fDialogos.QueueAnswer(mrYes);
    Teclar(f, Qt::Key_Return);  // Enter takes the typed name over before saving
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"Deseja inserir outro registro?"});
    EXPECT_EQ(fDialogos.shownMessages.size(), 0);
    EXPECT_EQ(Nomes(), QStringLiteral("Carla,Ana,Bruno,DIANA")) << "committed, seen from another session";
    ASSERT_EQ(Ficha(), f) << "Yes: the form stays on a fresh row";
    EXPECT_EQ(gConsultaTeste->State(), dsInsert);
    EXPECT_EQ(QApplication::focusWidget(), f->dbeNome) << "the first control takes the focus";

    Digitar(f->dbeNome, QStringLiteral("EDUARDO"));
    fDialogos.QueueAnswer(mrNo);
    QTest::mouseClick(f->BtnOk, Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"Deseja inserir outro registro?"});
    EXPECT_EQ(Ficha(), nullptr) << "No: the form closes";
    EXPECT_EQ(gConsultaTeste->State(), dsBrowse);
    EXPECT_EQ(Nomes(), QStringLiteral("Carla,Ana,Bruno,DIANA,EDUARDO"));
}

TEST_F(fchBaseTest, CancellingANewRecordAsksNothingCancellingAnEditedOneAsksFirst)
{
    TfchTeste *f = AbrirFicha(true);
    ASSERT_NE(f, nullptr);
    Digitar(f->dbeNome, QStringLiteral("DESCARTADO"));
    Teclar(f, Qt::Key_Escape);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Ficha(), nullptr);
    EXPECT_EQ(gConsultaTeste->RecordCount(), 3);

    gConsultaTeste->First();
    f = AbrirFicha(false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fState, dsEdit);
    Digitar(f->dbeNome, QStringLiteral("CARLOTA"));
    fDialogos.QueueAnswer(mrNo);
    QTest::mouseClick(f->BtnCancel, Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"Deseja sair sem salvar as alterações?"});
    ASSERT_EQ(Ficha(), f) << "No: the form stays";
    fDialogos.QueueAnswer(mrYes);
    QTest::mouseClick(f->BtnCancel, Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Ficha(), nullptr);
    EXPECT_EQ(gConsultaTeste->State(), dsBrowse);
    EXPECT_EQ(gConsultaTeste->FieldByName(QStringLiteral("nome")).AsString, QStringLiteral("Carla"));
    EXPECT_EQ(Nomes(), QStringLiteral("Carla,Ana,Bruno"));
}

TEST_F(fchBaseTest, SalvarDisabledByTheRightsSavesNothing)
{
    CriarOperador(QStringLiteral("rui"), {"lstTeste.BtnAdd", "lstTeste.BtnEdit"});
    Entrar(QStringLiteral("rui"));
    TfchTeste *f = AbrirFicha(false);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->BtnOk->isEnabled());
    Digitar(f->dbeNome, QStringLiteral("CARLOTA"));
    Teclar(f, Qt::Key_Return);
    f->BtnOkClick();
    Assentar();
    EXPECT_EQ(Ficha(), f);
    EXPECT_EQ(Nomes(), QStringLiteral("Carla,Ana,Bruno"));
}

// A screen is usable only with its rights applied: when they cannot be read (the connection lost
// under them) it says why and closes, instead of staying open with every control enabled.
TEST_F(fchBaseTest, AFormWhoseRightsCannotBeReadSaysWhyAndCloses)
{
    DM().FDConnection.Commit();  // the rights read so far hold the table
    Db().Exec(QStringLiteral("RENAME TABLE acesso_menuex TO acesso_menuex_fora"));
    fDialogos.QueueAnswer(mrOk);
    fLista->BtnEditClick();
    Assentar();
    EXPECT_EQ(Mensagens().size(), 1);
    EXPECT_EQ(Ficha(), nullptr);
}
