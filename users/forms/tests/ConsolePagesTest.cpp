/*
 * Drives the user console through its widgets and checks both what the operator sees and what the
 * database then holds. Each test logs in, opens the console from the main menu and clicks through
 * to a page: the rights editor, the log with its filter and layout, or the list of logged-in
 * users. Controls are looked up by object name, so renaming one breaks the test that uses it.
 * Dialog answers are queued before the click that asks for them, and Settle runs where a window
 * has to open or close before the checks go on.
 */
#include "MainWindowStub.h"
#include "UsersFixture.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/MenuItemEx.h"
#include "platform/db/DataSet.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "users/ApplicationMessage.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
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

// Adds to the users fixture the steps these tests share: changing the user, opening the console,
// finding the rights editor, and reading trees and grids.
class ConsolePagesTest : public UsersFixture {
protected:
    void LogInAs(const QString &login, const QString &password)
    {
        // Starts the application just once. A user still logged in, shown by a UserID other than
        // 0, is logged out first, so a test can change users midway.
        if (!UA().Started()) Start();
        if (UA().CurrentUser().UserID != 0) {
            Item("LoginLogout1")->trigger();
            Settle();
        }
        // A fatal assertion leaves this helper but not the test that called it, which goes on
        // running.
        ASSERT_TRUE(TypeLogin(login, password));
    }
    TFormUserPerf &Console()
    {
        Item("Acesso")->trigger();
        Settle();
        TFormUserPerf *console = Main().Forms.UserConsole();
        // ASSERT_NE is not possible here, as it needs a function that returns void.
        EXPECT_NE(console, nullptr);
        return *console;
    }
    TUserPermis *Editor()
    {
        // The visibility check passes over an editor that was closed but is not yet freed, so
        // nullptr means that none is open.
        for (TForm *form : Main().MDIChildren())
            if (auto *found = qobject_cast<TUserPermis *>(form); found && found->isVisible()) return found;
        return nullptr;
    }
    // The editor's node of that name on one of its trees (TreeMenu, TreeControls), clicked or read.
    static void Click(TUserPermis &editor, const char *tree, const char *name, const char *form = nullptr)
    {
        auto *widget = Controle<QTreeWidget>(&editor, tree);
        QTreeWidgetItem *item = editor.Item(widget, QString::fromLatin1(name), form ? QString::fromLatin1(form) : QString());
        ASSERT_NE(item, nullptr) << name;
        // Emits the signal directly, without mouse events. No release reaches the viewport, so a
        // raised FChangingTree stays raised until the test sends one itself.
        emit widget->itemClicked(item, 0);
    }
    static int State(TUserPermis &editor, const char *tree, const char *name, const char *form = nullptr)
    {
        QTreeWidgetItem *item =
            editor.Item(Controle<QTreeWidget>(&editor, tree), QString::fromLatin1(name), form ? QString::fromLatin1(form) : QString());
        // Reads the state Repaint stored: 0 denied, 1 granted, 2 granted through the profile. A
        // node that is not found gives -1, so it cannot pass for a denied one.
        return item ? item->data(0, Qt::UserRole).toInt() : -1;
    }
    static QStringList Column(TDBGridEx *grid, int column)
    {
        QStringList out;
        // Goes from the top row down, so comparing the result also checks the sort order.
        for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, column).data().toString();
        return out;
    }
    void Line(int user, int level, const QString &data, const QString &msg)
    {
        // The columns take the message before the date, unlike the parameters. The date is
        // fourteen digits from year to second: 20240105080000 is 5 January 2024, 08:00:00. Message
        // and date are filled in by one arg call, so a percent mark with a digit in the message is
        // not taken for the date's place.
        Db().Exec(QStringLiteral("INSERT INTO logs VALUES ('NERP', %1, '%2', '%3', %4)").arg(user).arg(msg, data).arg(level));
    }
};

}  // namespace

TEST_F(ConsolePagesTest, RightsGrantedInTheEditorAreStoredAndAppliedAtTheNextLogin)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    // Prepares the three states a node can show: Calculadora1 and Vendas1 come from the profile
    // (2), Sobre1 is rui's own (1), and Pedidos1 belongs to neither (0).
    const int caixa = UA().AddProfile(QStringLiteral("Caixa"));
    UA().AddRight(caixa, QStringLiteral("Calculadora1"));
    UA().AddRight(caixa, QStringLiteral("Vendas1"));
    const int rui = AddUser(QStringLiteral("rui"), QStringLiteral("Rui#2024x"), QStringLiteral("Rui"), {QStringLiteral("Sobre1")}, caixa);
    // Sets the master column for rui, whom the last step treats as a privileged operator.
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET operadorMaster = -1 WHERE idOperador = %1").arg(rui));

    TFormUserPerf &console = Console();
    // Moves the list to rui, since the rights button opens the editor for the current row.
    ASSERT_TRUE(console.UsersList().Locate(QStringLiteral("Login"), Variant(QStringLiteral("rui"))));
    Controle<QPushButton>(&console, "BtAcess")->click();
    Settle();
    TUserPermis *editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Segurança"));
    EXPECT_EQ(Controle<QLabel>(editor, "LbDescricao")->text(), QStringLiteral("Permissões do Usuário :"));
    EXPECT_EQ(Controle<QLabel>(editor, "lbUser")->text(), QStringLiteral("rui"));
    // Just the menu and the controls get a tab; the actions page does not apply in this set-up.
    ASSERT_EQ(Controle<QTabWidget>(editor, "PC")->count(), 2);
    EXPECT_EQ(Controle<QTabWidget>(editor, "PC")->tabText(0), QStringLiteral("Itens do Menu"));
    EXPECT_EQ(Controle<QTabWidget>(editor, "PC")->tabText(1), QStringLiteral("Controles"));
    EXPECT_EQ(State(*editor, "TreeMenu", "Sobre1"), 1);
    EXPECT_EQ(State(*editor, "TreeMenu", "Calculadora1"), 2);
    EXPECT_EQ(State(*editor, "TreeMenu", "Pedidos1"), 0);

    Click(*editor, "TreeMenu", "Pedidos1");     // grant; Vendas1 stays the profile's
    Click(*editor, "TreeMenu", "Acesso");       // grant, with its parent
    Click(*editor, "TreeMenu", "Sobre1");       // deny
    EXPECT_EQ(State(*editor, "TreeMenu", "Acesso1"), 1);
    EXPECT_EQ(State(*editor, "TreeMenu", "Vendas1"), 2);
    EXPECT_EQ(State(*editor, "TreeMenu", "Sobre1"), 0);
    // The space key toggles the current node of the controls tree.
    auto *controls = Controle<QTreeWidget>(editor, "TreeControls");
    controls->setCurrentItem(editor->Item(controls, QStringLiteral("cbTipoFrete")));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Sent to the tree and not to its viewport, because the event filter looks for the key there.
    // It works although the controls page is not in front.
    QCoreApplication::sendEvent(controls, &space);
    EXPECT_EQ(State(*editor, "TreeControls", "cbTipoFrete", "fmdVendas"), 1);

    Controle<QPushButton>(editor, "BtGrava")->click();
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    // Rights held through the profile get no row of his own: Calculadora1 and Vendas1 are absent.
    // Sobre1 was denied, so its row is gone, and Acesso1 is there as the parent of Acesso.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(menu ORDER BY menu) FROM acesso_menu WHERE idOperador = %1").arg(rui)),
              QStringLiteral("Acesso,Acesso1,Pedidos1"));
    // A control is stored with the name of its form, in a table apart from the menu items.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nomeForm, '.', menu)) FROM acesso_menuex WHERE idOperador = %1").arg(rui)),
              QStringLiteral("fmdVendas.cbTipoFrete"));

    // At his next login the rights stand: his own and his profile's; the one denied is gone.
    console.Close();
    Settle();
    LogInAs(QStringLiteral("rui"), QStringLiteral("Rui#2024x"));
    EXPECT_TRUE(Item("Pedidos1")->isEnabled());
    EXPECT_TRUE(Item("Calculadora1")->isEnabled());
    EXPECT_FALSE(Item("Sobre1")->isEnabled());
    // Granted neither to him nor to the profile, so it shows that the saved rights did not open
    // everything.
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
    Controle<QToolButton>(&console, "SpeedPerfil")->click();
    // No row is chosen first: the editor opens for the profile the list already stands on, which
    // lbUser below confirms to be Caixa.
    Controle<QPushButton>(&console, "BtnAcePer")->click();
    Settle();
    TUserPermis *editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Controle<QLabel>(editor, "LbDescricao")->text(), QStringLiteral("Permissões do Perfil :"));
    EXPECT_EQ(Controle<QLabel>(editor, "lbUser")->text(), QStringLiteral("Caixa"));
    // The right that reads 2 for a user with this profile reads 1 here, where it is the profile's
    // own.
    EXPECT_EQ(State(*editor, "TreeMenu", "Calculadora1"), 1);
    // Brings the controls forward, both so that their tree can take the focus and because the
    // grant button further down works on the page showing.
    Controle<QTabWidget>(editor, "PC")->setCurrentWidget(Controle<QWidget>(editor, "PageControls"));
    // The click that collapsed a group toggles nothing; after the mouse is released clicks count.
    editor->activateWindow();
    auto *controls = Controle<QTreeWidget>(editor, "TreeControls");
    // Collapsing a node raises the flag just when the window is visible and the tree has the
    // focus, hence the activation and this call.
    controls->setFocus();
    QTreeWidgetItem *pessoas = controls->topLevelItem(1);
    pessoas->setExpanded(false);
    // Dropped by TreeClick, as the collapse has raised the flag; the state stays 0.
    Click(*editor, "TreeControls", "tsCreditos", "fchPessoas");
    EXPECT_EQ(State(*editor, "TreeControls", "tsCreditos", "fchPessoas"), 0);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(controls->viewport(), &release);
    // The release only schedules the clearing of the flag through a zero timer. The event loop
    // must run here, or the next click would be dropped as well.
    Settle();
    Click(*editor, "TreeControls", "tsCreditos", "fchPessoas");
    EXPECT_EQ(State(*editor, "TreeControls", "tsCreditos", "fchPessoas"), 1);
    Controle<QPushButton>(editor, "BtLibera")->click();
    // This node was never clicked, so its 1 can come only from the grant button.
    EXPECT_EQ(State(*editor, "TreeControls", "BtnOk", "fchPessoas"), 1);
    EXPECT_EQ(State(*editor, "TreeMenu", "Pedidos1"), 0);  // only the page showing
    Controle<QPushButton>(editor, "BtCancel")->click();
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    // Two controls stood granted in the window when it was cancelled, and neither reached the
    // table.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex WHERE idOperador = %1").arg(caixa)), 0);
    // The one row is Calculadora1, given by AddRight before the editor was opened.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1").arg(caixa)), 1);
}

TEST_F(ConsolePagesTest, TheLogPageFiltersAndPrunes)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    const int ana = AddUser(QStringLiteral("ana"), QStringLiteral("Ana#2024x"), QStringLiteral("Ana"));
    // Four lines that differ in user, level and date, so that each filter below leaves out a
    // different set. The last is from December 2023.
    Line(1, 0, QStringLiteral("20240105080000"), QStringLiteral("baixo suporte"));
    Line(ana, 2, QStringLiteral("20240210090000"), QStringLiteral("alto ana"));
    Line(ana, 3, QStringLiteral("20240301100000"), QStringLiteral("critico ana"));
    Line(1, 1, QStringLiteral("20231220100000"), QStringLiteral("ano passado"));

    TFormUserPerf &console = Console();
    Controle<QToolButton>(&console, "SpeedLog")->click();
    ASSERT_EQ(console.Page(), TFormUserPerf::TPage::Log);
    EXPECT_EQ(Controle<QLabel>(&console, "LbDescricao")->text(), QStringLiteral("Log do Sistema"));
    QWidget *log = console.FrmFrame();
    EXPECT_EQ(Controle<QPushButton>(log, "btfecha")->text(), QStringLiteral("Sair"));
    EXPECT_EQ(Controle<QComboBox>(log, "ComboUsuario")->itemText(0), QStringLiteral("Todos"));
    // The entry for everyone and the two users, Suporte and Ana.
    EXPECT_EQ(Controle<QComboBox>(log, "ComboUsuario")->count(), 3);
    EXPECT_EQ(Controle<QComboBox>(log, "ComboNivel")->itemText(2), QStringLiteral("Alto"));
    // The period the page proposes leaves out the line of 20 December 2023, which is why the first
    // listing has three rows and not four.
    EXPECT_EQ(Controle<QDateEdit>(log, "Data1")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(Controle<QDateEdit>(log, "Data2")->date(), QDate(2024, 3, 2));
    // The filter button stays disabled until a filter field is changed, and goes back to disabled
    // once the filter is applied.
    EXPECT_FALSE(Controle<QPushButton>(log, "btfiltro")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>(log, "btexclui")->isEnabled());
    EXPECT_EQ(Controle<TDBGridEx>(log, "DBGrid1")->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Mensagem"));
    // Newest first: 1 March, 10 February, 5 January.
    EXPECT_EQ(Column(Controle<TDBGridEx>(log, "DBGrid1"), 2), (QStringList{QStringLiteral("critico ana"), QStringLiteral("alto ana"), QStringLiteral("baixo suporte")}));
    EXPECT_EQ(Column(Controle<TDBGridEx>(log, "DBGrid1"), 3), (QStringList{QStringLiteral("Ana"), QStringLiteral("Ana"), QStringLiteral("Suporte")}));

    // The index is the lowest level shown: 3 keeps the critical line and drops those of levels 2
    // and 0.
    Controle<QComboBox>(log, "ComboNivel")->setCurrentIndex(3);
    EXPECT_TRUE(Controle<QPushButton>(log, "btfiltro")->isEnabled());
    Controle<QPushButton>(log, "btfiltro")->click();
    EXPECT_FALSE(Controle<QPushButton>(log, "btfiltro")->isEnabled());
    EXPECT_EQ(Column(Controle<TDBGridEx>(log, "DBGrid1"), 2), QStringList{QStringLiteral("critico ana")});

    // Back to the lowest level, so that just the user filters. Suporte has two lines, but the one
    // from 2023 is still outside the period.
    Controle<QComboBox>(log, "ComboNivel")->setCurrentIndex(0);
    Controle<QComboBox>(log, "ComboUsuario")->setCurrentIndex(Controle<QComboBox>(log, "ComboUsuario")->findText(QStringLiteral("Suporte")));
    Controle<QPushButton>(log, "btfiltro")->click();
    EXPECT_EQ(Column(Controle<TDBGridEx>(log, "DBGrid1"), 2), QStringList{QStringLiteral("baixo suporte")});

    Controle<QComboBox>(log, "ComboUsuario")->setCurrentIndex(0);
    // The two fields now select everyone's lines from level 2 up, within the period: the two of
    // ana. They are set but not applied with the filter button before the pruning.
    Controle<QComboBox>(log, "ComboNivel")->setCurrentIndex(2);
    // Discards the messages gathered so far, so the check after the click sees the confirmation
    // alone.
    TakeMessages();
    fDialogs.QueueAnswer(mrYes);
    Controle<QPushButton>(log, "btexclui")->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Confirma excluir todos os registros de log selecionados ?")});
    // Both lines of ana are gone. What remains is below level 2, and one of the two is outside the
    // period as well.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(MSG ORDER BY DATA) FROM logs WHERE NIVEL < 2")),
              QStringLiteral("ano passado,baixo suporte"));
    // The pruning is itself logged at level 2, so it falls within the filter that is still set.
    // Its text spells out that filter: user, period to the last second of the end day, and lowest
    // level.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT MSG FROM logs WHERE NIVEL = 2")),
              QStringLiteral("Exclusão de log´s do sistema : Usuário = \"Todos\" | Data = 01/01/2024 00:00:00 a 02/03/2024 23:59:59 "
                             "| Nível >= Alto"));
    // The listing after the pruning holds the line that records it.
    EXPECT_EQ(Column(Controle<TDBGridEx>(log, "DBGrid1"), 3), QStringList{QStringLiteral("Suporte")});
}

// The filter under the log's grid: the user and the level on a row, the two days under the user,
// Tab through the days before the level, "Filtrar" and "Apagar" at the left of "Sair".
TEST_F(ConsolePagesTest, TheLogPagesFilterKeepsItsPlacesAndTabOrder)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    // The places checked below are exact pixels, so the window gets a fixed size before the page
    // is opened.
    Main().resize(1366, 768);
    Settle();
    TFormUserPerf &console = Console();
    Controle<QToolButton>(&console, "SpeedLog")->click();
    QWidget *log = console.FrmFrame();
    Settle();
    EXPECT_EQ(OrdemDoTab(log),
              (std::vector<std::string>{"DBGrid1", "ComboUsuario", "Data1", "Data2", "ComboNivel", "btfiltro", "btexclui", "btfecha"}));
    ASSERT_EQ(log->size(), QSize(510, 220));
    // Left, top, width and height within the page. The edges line up: Data2 ends at 205 + 97 =
    // 302, as ComboUsuario does at 102 + 200, and btfecha ends at 414 + 80 = 494, as Bevel3 does
    // at 16 + 478.
    const struct { const char *name; QRect place; } places[] = {
        {"DBGrid1", {0, 0, 510, 116}},     {"lbUsuario", {16, 126, 80, 24}}, {"ComboUsuario", {102, 127, 200, 22}},
        {"lbNivel", {308, 126, 87, 24}},   {"ComboNivel", {401, 126, 93, 24}}, {"lbData", {16, 156, 80, 23}},
        {"Data1", {102, 156, 97, 23}},     {"Data2", {205, 156, 97, 23}},   {"Bevel3", {16, 185, 478, 3}},
        {"btfiltro", {16, 194, 80, 22}},   {"btexclui", {102, 194, 80, 22}}, {"btfecha", {414, 194, 80, 22}}};
    for (const auto &p : places) {
        QWidget *w = Controle(log, p.name);
        // Mapped to the page, so the place does not depend on the container the control sits in.
        const QRect place(w->mapTo(log, QPoint(0, 0)), w->size());
        EXPECT_EQ(place, p.place) << p.name << " at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    }
}

TEST_F(ConsolePagesTest, AnOrdinaryOperatorSeesOnlyHisOwnLogLines)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    // Acesso, under Acesso1, is the item that opens the console. She must hold it, since
    // triggering a disabled action does nothing.
    const int ana = AddUser(QStringLiteral("ana"), QStringLiteral("Ana#2024x"), QStringLiteral("Ana"),
                            {QStringLiteral("Acesso1"), QStringLiteral("Acesso"), QStringLiteral("LoginLogout1")});
    // The line of the other user has the higher level and hers the lowest, so it is the owner and
    // not the level that decides what is listed.
    Line(1, 3, QStringLiteral("20240105080000"), QStringLiteral("do suporte"));
    Line(ana, 0, QStringLiteral("20240210090000"), QStringLiteral("da ana"));
    LogInAs(QStringLiteral("ana"), QStringLiteral("Ana#2024x"));
    TFormUserPerf &console = Console();
    Controle<QToolButton>(&console, "SpeedLog")->click();
    QWidget *log = console.FrmFrame();
    // Her own name is the sole choice: the entry for everyone is missing too.
    EXPECT_EQ(Controle<QComboBox>(log, "ComboUsuario")->count(), 1);
    EXPECT_EQ(Controle<QComboBox>(log, "ComboUsuario")->itemText(0), QStringLiteral("Ana"));
    EXPECT_EQ(Column(Controle<TDBGridEx>(log, "DBGrid1"), 2), QStringList{QStringLiteral("da ana")});
}

TEST_F(ConsolePagesTest, TheLoggedInPageListsTheSessionsAndSendsAMessage)
{
    LogInAs(QStringLiteral("Suporte"), kSuportePassword);
    TFormUserPerf &console = Console();
    Controle<QToolButton>(&console, "SpeedUserLog")->click();
    QWidget *logged = console.FrmFrame();
    ASSERT_NE(logged, nullptr);
    // The main window has no messaging component yet, so SetWindow hid the button.
    EXPECT_FALSE(Controle<QPushButton>(logged, "BitMsg")->isVisible());
    EXPECT_EQ(Controle<QPushButton>(logged, "BtExit")->text(), QStringLiteral("Sair"));
    // The one session is the one this test opened for Suporte.
    EXPECT_EQ(Controle<TDBGridEx>(logged, "DBGrid")->model()->rowCount(), 1);
    EXPECT_EQ(qobject_cast<TUAFrame_UsersLogged *>(logged)->DSUserLogados()->FieldByName(QStringLiteral("UserName")).AsString(), QStringLiteral("Suporte"));
    EXPECT_EQ(qobject_cast<TUAFrame_UsersLogged *>(logged)->DSUserLogados()->FieldByName(QStringLiteral("DATA")).DisplayLabel(), QStringLiteral("Data"));

    // With a messaging component on the main window, a message goes to the selected user.
    auto *messages = new TUAApplicationMessage(&Main());
    messages->SetUserAccess(&UA());
    messages->Loaded();
    // Leaves the page and comes back, as the button is shown or hidden when the page is set up and
    // not when the component appears.
    Controle<QToolButton>(&console, "SpeedUser")->click();
    Controle<QToolButton>(&console, "SpeedUserLog")->click();
    // Fetched again: the earlier pointer was to the page that has been left.
    logged = console.FrmFrame();
    EXPECT_FALSE(Controle<QPushButton>(logged, "BitMsg")->isHidden());
    fDialogs.QueueInput(QStringLiteral("Fechar o caixa"));
    Controle<QPushButton>(logged, "BitMsg")->click();
    // Sender and recipient are both 1, because Suporte is the only user logged in and so the
    // selected row is his own.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', UsrFrom, UsrTo, Subject, Msg) FROM UATABMESSAGES")),
              QStringLiteral("1|1|Mensagem do sistema|Fechar o caixa"));
    ASSERT_EQ(fDialogs.shownInputs.size(), 1);
    EXPECT_EQ(fDialogs.shownInputs[0].caption, QStringLiteral("Digite sua mensagem"));
}
