#include "MainWindowStub.h"
#include "UsersFixture.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/MenuItemEx.h"
#include "platform/db/DataSet.h"
#include "users/ApplicationMessage.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/Frame_Profile.h"
#include "users/forms/UAFrame_Log.h"
#include "users/forms/UAFrame_User.h"
#include "users/forms/UAFrame_UsersLogged.h"
#include "users/forms/UserPermis.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class ConsolePagesTest : public UsersFixture {
protected:
    void LogInAs(const QString &login, const QString &password)
    {
        if (!UA().Started()) Start();
        if (UA().CurrentUser().UserID != 0) {
            Item("LoginLogout1")->trigger();
            Settle();
        }
        ASSERT_TRUE(TypeLogin(login, password));
    }
    TFormUserPerf &Console()
    {
        Item("Acesso")->trigger();
        Settle();
        TFormUserPerf *console = Main().Forms.UserConsole();
        EXPECT_NE(console, nullptr);
        return *console;
    }
    TUserPermis *Editor()
    {
        for (TForm *form : Main().MDIChildren())
            if (auto *found = qobject_cast<TUserPermis *>(form); found && found->isVisible()) return found;
        return nullptr;
    }
    static void Click(TUserPermis &editor, QTreeWidget *tree, const char *name, const char *form = nullptr)
    {
        QTreeWidgetItem *item = editor.Item(tree, QString::fromLatin1(name), form ? QString::fromLatin1(form) : QString());
        ASSERT_NE(item, nullptr) << name;
        emit tree->itemClicked(item, 0);
    }
    static int State(TUserPermis &editor, QTreeWidget *tree, const char *name, const char *form = nullptr)
    {
        QTreeWidgetItem *item = editor.Item(tree, QString::fromLatin1(name), form ? QString::fromLatin1(form) : QString());
        return item ? item->data(0, Qt::UserRole).toInt() : -1;
    }
    static QStringList Column(TDBGridEx *grid, int column)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, column).data().toString();
        return out;
    }
    void Line(int user, int level, const QString &data, const QString &msg)
    {
        Db().Exec(QStringLiteral("INSERT INTO logs VALUES ('NERP', %1, '%2', '%3', %4)").arg(user).arg(msg, data).arg(level));
    }
};

}  // namespace

TEST_F(ConsolePagesTest, RightsGrantedInTheEditorAreStoredAndAppliedAtTheNextLogin)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    const int caixa = UA().AddProfile(QStringLiteral("Caixa"));
    UA().AddRight(caixa, QStringLiteral("Calculadora1"));
    UA().AddRight(caixa, QStringLiteral("Vendas1"));
    const int rui = AddUser(QStringLiteral("rui"), QStringLiteral("Rui#2024x"), QStringLiteral("Rui"), {QStringLiteral("Sobre1")}, caixa);
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET operadorMaster = -1 WHERE idOperador = %1").arg(rui));

    TFormUserPerf &console = Console();
    ASSERT_TRUE(console.UsersList().Locate(QStringLiteral("Login"), Variant(QStringLiteral("rui"))));
    qobject_cast<TUAFrame_User *>(console.FrmFrame())->BtAcess->click();
    Settle();
    TUserPermis *editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Segurança"));
    EXPECT_EQ(editor->LbDescricao->text(), QStringLiteral("Permissões do Usuário :"));
    EXPECT_EQ(editor->lbUser->text(), QStringLiteral("rui"));
    ASSERT_EQ(editor->PC->count(), 2);
    EXPECT_EQ(editor->PC->tabText(0), QStringLiteral("Itens do Menu"));
    EXPECT_EQ(editor->PC->tabText(1), QStringLiteral("Controles"));
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Sobre1"), 1);
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Calculadora1"), 2);
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Pedidos1"), 0);

    Click(*editor, editor->TreeMenu, "Pedidos1");     // grant; Vendas1 stays the profile's
    Click(*editor, editor->TreeMenu, "Acesso");       // grant, with its parent
    Click(*editor, editor->TreeMenu, "Sobre1");       // deny
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Acesso1"), 1);
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Vendas1"), 2);
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Sobre1"), 0);
    // The space key toggles the current node of the controls tree.
    editor->TreeControls->setCurrentItem(editor->Item(editor->TreeControls, QStringLiteral("cbTipoFrete")));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(editor->TreeControls, &space);
    EXPECT_EQ(State(*editor, editor->TreeControls, "cbTipoFrete", "fmdVendas"), 1);

    editor->BtGrava->click();
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(menu ORDER BY menu) FROM acesso_menu WHERE idOperador = %1").arg(rui)),
              QStringLiteral("Acesso,Acesso1,Pedidos1"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nomeForm, '.', menu)) FROM acesso_menuex WHERE idOperador = %1").arg(rui)),
              QStringLiteral("fmdVendas.cbTipoFrete"));

    // At his next login the rights stand: his own and his profile's; the one denied is gone.
    console.Close();
    Settle();
    LogInAs(QStringLiteral("rui"), QStringLiteral("Rui#2024x"));
    EXPECT_TRUE(Item("Pedidos1")->isEnabled());
    EXPECT_TRUE(Item("Calculadora1")->isEnabled());
    EXPECT_FALSE(Item("Sobre1")->isEnabled());
    EXPECT_FALSE(Item("PesquisadeProdutos1")->isEnabled());
    // The privileged operator granted the access item opens the console himself.
    ASSERT_TRUE(Item("Acesso")->isEnabled());
    EXPECT_TRUE(Console().isVisible());
}

TEST_F(ConsolePagesTest, CancellingTheEditorStoresNothingAndAProfilesEditorShowsOnlyItsOwnRights)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    const int caixa = UA().AddProfile(QStringLiteral("Caixa"));
    UA().AddRight(caixa, QStringLiteral("Calculadora1"));
    TFormUserPerf &console = Console();
    console.SpeedPerfil->click();
    qobject_cast<TFrame_Profile *>(console.FrmFrame())->BtnAcePer->click();
    Settle();
    TUserPermis *editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->LbDescricao->text(), QStringLiteral("Permissões do Perfil :"));
    EXPECT_EQ(editor->lbUser->text(), QStringLiteral("Caixa"));
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Calculadora1"), 1);
    editor->PC->setCurrentWidget(editor->PageControls);
    // The click that collapsed a group toggles nothing; after the mouse is released clicks count.
    editor->activateWindow();
    editor->TreeControls->setFocus();
    QTreeWidgetItem *pessoas = editor->TreeControls->topLevelItem(1);
    pessoas->setExpanded(false);
    Click(*editor, editor->TreeControls, "tsCreditos", "fchPessoas");
    EXPECT_EQ(State(*editor, editor->TreeControls, "tsCreditos", "fchPessoas"), 0);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->TreeControls->viewport(), &release);
    Settle();
    Click(*editor, editor->TreeControls, "tsCreditos", "fchPessoas");
    EXPECT_EQ(State(*editor, editor->TreeControls, "tsCreditos", "fchPessoas"), 1);
    editor->BtLibera->click();
    EXPECT_EQ(State(*editor, editor->TreeControls, "BtnOk", "fchPessoas"), 1);
    EXPECT_EQ(State(*editor, editor->TreeMenu, "Pedidos1"), 0);  // only the page showing
    editor->BtCancel->click();
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex WHERE idOperador = %1").arg(caixa)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1").arg(caixa)), 1);
}

TEST_F(ConsolePagesTest, TheLogPageFiltersAndPrunes)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    const int ana = AddUser(QStringLiteral("ana"), QStringLiteral("Ana#2024x"), QStringLiteral("Ana"));
    Line(1, 0, QStringLiteral("20240105080000"), QStringLiteral("baixo suporte"));
    Line(ana, 2, QStringLiteral("20240210090000"), QStringLiteral("alto ana"));
    Line(ana, 3, QStringLiteral("20240301100000"), QStringLiteral("critico ana"));
    Line(1, 1, QStringLiteral("20231220100000"), QStringLiteral("ano passado"));

    TFormUserPerf &console = Console();
    console.SpeedLog->click();
    ASSERT_EQ(console.Page(), TFormUserPerf::TPage::Log);
    EXPECT_EQ(console.LbDescricao->text(), QStringLiteral("Log do Sistema"));
    auto &log = *qobject_cast<TUAFrame_Log *>(console.FrmFrame());
    EXPECT_EQ(log.btfecha->text(), QStringLiteral("Sair"));
    EXPECT_EQ(log.ComboUsuario->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(log.ComboUsuario->count(), 3);
    EXPECT_EQ(log.ComboNivel->itemText(2), QStringLiteral("Alto"));
    EXPECT_EQ(log.Data1->date(), QDate(2024, 1, 1));
    EXPECT_EQ(log.Data2->date(), QDate(2024, 3, 2));
    EXPECT_FALSE(log.btfiltro->isEnabled());
    EXPECT_TRUE(log.btexclui->isEnabled());
    EXPECT_EQ(log.DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Mensagem"));
    EXPECT_EQ(Column(log.DBGrid1, 2), (QStringList{QStringLiteral("critico ana"), QStringLiteral("alto ana"), QStringLiteral("baixo suporte")}));
    EXPECT_EQ(Column(log.DBGrid1, 3), (QStringList{QStringLiteral("Ana"), QStringLiteral("Ana"), QStringLiteral("Suporte")}));

    log.ComboNivel->setCurrentIndex(3);
    EXPECT_TRUE(log.btfiltro->isEnabled());
    log.btfiltro->click();
    EXPECT_FALSE(log.btfiltro->isEnabled());
    EXPECT_EQ(Column(log.DBGrid1, 2), QStringList{QStringLiteral("critico ana")});

    log.ComboNivel->setCurrentIndex(0);
    log.ComboUsuario->setCurrentIndex(log.ComboUsuario->findText(QStringLiteral("Suporte")));
    log.btfiltro->click();
    EXPECT_EQ(Column(log.DBGrid1, 2), QStringList{QStringLiteral("baixo suporte")});

    log.ComboUsuario->setCurrentIndex(0);
    log.ComboNivel->setCurrentIndex(2);
    TakeMessages();
    fDialogs.QueueAnswer(mrYes);
    log.btexclui->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Confirma excluir todos os registros de log selecionados ?")});
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(MSG ORDER BY DATA) FROM logs WHERE NIVEL < 2")),
              QStringLiteral("ano passado,baixo suporte"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT MSG FROM logs WHERE NIVEL = 2")),
              QStringLiteral("Exclusão de log´s do sistema : Usuário = \"Todos\" | Data = 01/01/2024 00:00:00 a 02/03/2024 23:59:59 "
                             "| Nível >= Alto"));
    // The listing after the pruning holds the line that records it.
    EXPECT_EQ(Column(log.DBGrid1, 3), QStringList{QStringLiteral("Suporte")});
}

TEST_F(ConsolePagesTest, AnOrdinaryOperatorSeesOnlyHisOwnLogLines)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    const int ana = AddUser(QStringLiteral("ana"), QStringLiteral("Ana#2024x"), QStringLiteral("Ana"),
                            {QStringLiteral("Acesso1"), QStringLiteral("Acesso"), QStringLiteral("LoginLogout1")});
    Line(1, 3, QStringLiteral("20240105080000"), QStringLiteral("do suporte"));
    Line(ana, 0, QStringLiteral("20240210090000"), QStringLiteral("da ana"));
    LogInAs(QStringLiteral("ana"), QStringLiteral("Ana#2024x"));
    TFormUserPerf &console = Console();
    console.SpeedLog->click();
    auto &log = *qobject_cast<TUAFrame_Log *>(console.FrmFrame());
    EXPECT_EQ(log.ComboUsuario->count(), 1);
    EXPECT_EQ(log.ComboUsuario->itemText(0), QStringLiteral("Ana"));
    EXPECT_EQ(Column(log.DBGrid1, 2), QStringList{QStringLiteral("da ana")});
}

TEST_F(ConsolePagesTest, TheLoggedInPageListsTheSessionsAndSendsAMessage)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    TFormUserPerf &console = Console();
    console.SpeedUserLog->click();
    auto *logged = qobject_cast<TUAFrame_UsersLogged *>(console.FrmFrame());
    ASSERT_NE(logged, nullptr);
    EXPECT_FALSE(logged->BitMsg->isVisible());
    EXPECT_EQ(logged->BtExit->text(), QStringLiteral("Sair"));
    EXPECT_EQ(logged->DBGrid->model()->rowCount(), 1);
    EXPECT_EQ(logged->DSUserLogados()->FieldByName(QStringLiteral("UserName")).AsString(), QStringLiteral("Suporte"));
    EXPECT_EQ(logged->DSUserLogados()->FieldByName(QStringLiteral("DATA")).DisplayLabel(), QStringLiteral("Data"));

    // With a messaging component on the main window, a message goes to the selected user.
    auto *messages = new TUAApplicationMessage(&Main());
    messages->SetUserAccess(&UA());
    messages->Loaded();
    console.SpeedUser->click();
    console.SpeedUserLog->click();
    logged = qobject_cast<TUAFrame_UsersLogged *>(console.FrmFrame());
    EXPECT_FALSE(logged->BitMsg->isHidden());
    fDialogs.QueueInput(QStringLiteral("Fechar o caixa"));
    logged->BitMsg->click();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', UsrFrom, UsrTo, Subject, Msg) FROM UATABMESSAGES")),
              QStringLiteral("1|1|Mensagem do sistema|Fechar o caixa"));
    ASSERT_EQ(fDialogs.shownInputs.size(), 1);
    EXPECT_EQ(fDialogs.shownInputs[0].caption, QStringLiteral("Digite sua mensagem"));
}
