#include "BasesFixture.h"

#include "foundation/DM1.h"
#include "foundation/forms/DBEditEx.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"

#include <QApplication>
#include <QLabel>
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
        QTest::mouseClick(Controle<QPushButton>(fLista, novo ? "BtnAdd" : "BtnEdit"), Qt::LeftButton);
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
    // The station's session is killed from another one as soon as the record is posted: its
    // commit then finds the server gone, and the operator's "Repetir" connects again.
    void MatarNoCommit()
    {
        const qint64 sessao = DM().FDConnection.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
        gConsultaTeste->AfterPost = [this, sessao](TDataSet &) {
            TestDatabase &db = Db();
            const qint64 alvo = sessao;
            gConsultaTeste->AfterPost = nullptr;  // this handler is gone from here on
            db.Exec(QStringLiteral("KILL %1").arg(alvo));
        };
        fDialogos.QueueAnswer(mrRetry);  // "CONEXÃO PERDIDA"
        fDialogos.QueueAnswer(mrOk);     // the commit's error
    }
    TlstTeste *fLista = nullptr;
};

}  // namespace

TEST_F(fchBaseTest, ARequiredFieldLeftEmptyIsNamedAndNothingIsSaved)
{
    TfchTeste *f = AbrirFicha(true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gConsultaTeste->State(), dsInsert);
    EXPECT_TRUE(Controle(f, "BtnPrint")->isHidden()) << "no report";
    Digitar(f->dbeObs, QStringLiteral("sem nome"));
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    Teclar(f, Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"O campo nome está vazio!"});
    EXPECT_EQ(Ficha(), f) << "the form stays open";
    EXPECT_EQ(gConsultaTeste->State(), dsInsert);
    EXPECT_EQ(Nomes(), QStringLiteral("Carla,Ana,Bruno"));
}

// A post the data refuses: a duplicate key and an invalid date are told in Portuguese, any other
// error goes on as the save's; either way the record stays as typed and nothing is stored.
TEST_F(fchBaseTest, APostRefusedIsToldAndTheRecordStaysAsTyped)
{
    Db().Exec(QStringLiteral("ALTER TABLE cadastro_teste ADD UNIQUE (nome)"));
    struct Caso {
        const char *nome;
        const char *erro;  // raised before the post; nullptr: the database's refusal
        const char *mensagem;
    };
    for (const Caso &c : {Caso{"ANA", nullptr, "Já existe um registro com esse código."},
                          Caso{"DIANA", "'31/02/2024' Is Not A Valid Date", "'31/02/2024' não é uma data válida."},
                          Caso{"DIANA", "Table 'x' doesn't exist", "Erro em sttSalvar.\rTable 'x' doesn't exist"}}) {
        SCOPED_TRACE(c.mensagem);
        TfchTeste *f = AbrirFicha(true);
        ASSERT_NE(f, nullptr);
        Digitar(f->dbeNome, QString::fromUtf8(c.nome));
        gConsultaTeste->BeforePost = [&c](TDataSet &) {
            if (c.erro) throw EConvertError(QString::fromUtf8(c.erro));
        };
        fDialogos.QueueAnswer(mrOk);
        Teclar(f, Qt::Key_Return);
        Assentar();
        gConsultaTeste->BeforePost = nullptr;
        const QStringList m = Mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        EXPECT_EQ(Ficha(), f) << "the form stays open";
        EXPECT_EQ(gConsultaTeste->State(), dsInsert);
        EXPECT_EQ(gConsultaTeste->FieldByName(QStringLiteral("nome")).GetAsString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(Nomes(), QStringLiteral("Carla,Ana,Bruno"));
        Teclar(f, Qt::Key_Escape);
        Assentar();
    }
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
    QTest::mouseClick(Controle<QPushButton>(f, "BtnOk"), Qt::LeftButton);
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
    EXPECT_EQ(gConsultaTeste->State(), dsEdit);
    Digitar(f->dbeNome, QStringLiteral("CARLOTA"));
    fDialogos.QueueAnswer(mrNo);
    QTest::mouseClick(Controle<QPushButton>(f, "BtnCancel"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"Deseja sair sem salvar as alterações?"});
    ASSERT_EQ(Ficha(), f) << "No: the form stays";
    fDialogos.QueueAnswer(mrYes);
    QTest::mouseClick(Controle<QPushButton>(f, "BtnCancel"), Qt::LeftButton);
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
    EXPECT_FALSE(Controle(f, "BtnOk")->isEnabled());
    Digitar(f->dbeNome, QStringLiteral("CARLOTA"));
    Teclar(f, Qt::Key_Return);
    QTest::mouseClick(Controle<QPushButton>(f, "BtnOk"), Qt::LeftButton);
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
    QTest::mouseClick(Controle<QPushButton>(fLista, "BtnEdit"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens().size(), 1);
    EXPECT_EQ(Ficha(), nullptr);
}

// A commit that fails under "Salvar" reports nothing as saved: the record is in insert or edit
// again with what was typed, and the next "Salvar" stores it once.
TEST_F(fchBaseTest, ACommitKilledUnderTheSaveLeavesTheRecordAsTypedAndTheNextSalvarStoresItOnce)
{
    struct Caso {
        const char *regra;
        bool novo;
        const char *nome;
        const char *antes, *depois;
    };
    for (const Caso &c : {Caso{"an edited record", false, "CARLOTA", "Carla,Ana,Bruno", "CARLOTA,Ana,Bruno"},
                          Caso{"a new record", true, "DIANA", "CARLOTA,Ana,Bruno", "CARLOTA,Ana,Bruno,DIANA"}}) {
        SCOPED_TRACE(c.regra);
        gConsultaTeste->First();
        TfchTeste *f = AbrirFicha(c.novo);
        ASSERT_NE(f, nullptr);
        Digitar(f->dbeNome, QString::fromLatin1(c.nome));
        MatarNoCommit();
        Teclar(f, Qt::Key_Return);
        Assentar();
        const QStringList m = Mensagens();
        ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Ficha(), f) << "the form stays open";
        EXPECT_EQ(gConsultaTeste->State(), c.novo ? dsInsert : dsEdit);
        EXPECT_EQ(gConsultaTeste->FieldByName(QStringLiteral("nome")).AsString, QString::fromLatin1(c.nome));
        EXPECT_EQ(f->dbeNome->text(), QString::fromLatin1(c.nome));
        EXPECT_EQ(Nomes(), QString::fromLatin1(c.antes)) << "nothing stored";

        if (c.novo) fDialogos.QueueAnswer(mrNo);  // "Deseja inserir outro registro?"
        QTest::mouseClick(Controle<QPushButton>(f, "BtnOk"), Qt::LeftButton);
        Assentar();
        EXPECT_EQ(Mensagens(), c.novo ? QStringList{"Deseja inserir outro registro?"} : QStringList());
        EXPECT_EQ(Ficha(), nullptr);
        EXPECT_EQ(Nomes(), QString::fromLatin1(c.depois));
    }
}

// The base's frame: the record number at the top left, read-only and no Tab stop, the body under
// it and the buttons at the bottom, "Imprimir" at the left. Tab visits the base's buttons first,
// made before the derived form's editors.
TEST_F(fchBaseTest, TheRecordNumberStandsAboveTheBodyAndTabVisitsTheButtonsThenTheEditors)
{
    TfchTeste *f = AbrirFicha(false);
    ASSERT_NE(f, nullptr);
    Controle(f, "BtnPrint")->show();
    Assentar();
    EXPECT_EQ(OrdemDoTab(f), (std::vector<std::string>{"BtnPrint", "BtnCancel", "BtnOk", "dbeNome", "dbeObs"}));
    const auto lugar = [f](const char *nome) {
        const QWidget *w = Controle(f, nome);
        return QRect(w->mapTo(f, QPoint(0, 0)), w->size());
    };
    const QRect rotulo = lugar("lblRegistro"), numero = lugar("DBENumReg"), corpo = lugar("pnlCorpo");
    EXPECT_EQ(Controle<QLabel>(f, "lblRegistro")->text(), QStringLiteral("Registro Nº"));
    EXPECT_EQ(Controle<QLabel>(f, "lblRegistro")->buddy(), Controle(f, "DBENumReg"));
    EXPECT_EQ(numero.width(), 110);
    EXPECT_EQ(rotulo.left(), corpo.left());
    EXPECT_LT(rotulo.right(), numero.left());
    EXPECT_EQ(rotulo.width(), Controle(f, "lblRegistro")->sizeHint().width()) << "the number beside its caption";
    EXPECT_LT(numero.left() - rotulo.right(), 12);
    EXPECT_EQ(rotulo.center().y(), numero.center().y());
    EXPECT_LT(numero.bottom(), corpo.top());
    EXPECT_LT(corpo.top() - numero.bottom(), 12);
    EXPECT_EQ(lugar("BtnPrint").left(), corpo.left());
    EXPECT_EQ(lugar("BtnOk").right(), corpo.right());
    EXPECT_LT(lugar("BtnCancel").right(), lugar("BtnOk").left());
    EXPECT_GT(lugar("BtnOk").top(), corpo.bottom());
}
