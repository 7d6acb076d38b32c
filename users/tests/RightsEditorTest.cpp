/*
 * Runs the rights editor against a test database, from what it shows to what it stores. SetUp
 * gives a profile and a user their rights; Open then builds an editor, loads it and hands it the
 * menu. The tests toggle tree nodes, call Save and read the rows back with SQL. A node's
 * Selecionado is 0 when the right is not granted, 1 when the edited id holds it itself and 2 when
 * it comes from the profile. Those three values decide both how a toggle behaves and which rows
 * Save writes.
 */
#include "users/RightsEditor.h"

#include "users/tests/UserAccessFixture.h"

namespace {

// The main window's menu as the editor receives it.
std::vector<TUAMenuEntry> MainMenu()
{
    // Each entry is a name, a caption and its children. The "-" captions are separators, one
    // inside Acesso1 and one at the top level, and the tests expect neither as a node: Acesso1's
    // five children give four nodes.
    return {
        {QStringLiteral("Acesso1"), QStringLiteral("&Acesso"),
         {{QStringLiteral("Acesso"), QStringLiteral("Acesso"), {}},
          {QStringLiteral("TrocarSenha"), QStringLiteral("Trocar Senha"), {}},
          {QStringLiteral("LoginLogout1"), QStringLiteral("Login / Logout"), {}},
          {QStringLiteral("N1"), QStringLiteral("-"), {}},
          {QStringLiteral("Sair"), QStringLiteral("&Sair"), {}}}},
        {QStringLiteral("Vendas1"), QStringLiteral("&Vendas"),
         {{QStringLiteral("PesquisadeProdutos1"), QStringLiteral("Pesquisa de Produtos"), {}},
          {QStringLiteral("Pedidos1"), QStringLiteral("&Pedidos"),
           {{QStringLiteral("PedidoNovo"), QStringLiteral("Novo"), {}}}}}},
        {QStringLiteral("N0"), QStringLiteral("-"), {}},
    };
}

// Takes the captions of the direct children in tree order, so a comparison checks the order as
// well as the content.
QStringList Texts(const TUARightsNode &tree)
{
    QStringList out;
    for (const auto &n : tree.Children) out << n->Text;
    return out;
}

// Returns the first match in ForEach order, or nullptr. An empty form matches every form; give one
// for names such as BtnOk that several forms share. The pointer leads into the editor's own tree
// and dies with it.
TUARightsNode *Find(TUARightsNode &tree, const QString &name, const QString &form = QString())
{
    TUARightsNode *found = nullptr;
    tree.ForEach([&](TUARightsNode &n) {
        if (!found && n.MenuName == name && (form.isEmpty() || n.FormName == form)) found = &n;
    });
    return found;
}

// Starts each test with a profile granting two menu items and one control, and a user of that
// profile with rights of her own, so that own, inherited and missing rights can be told apart.
class RightsEditorTest : public UserAccessDbTest {
protected:
    void SetUp() override
    {
        UserAccessDbTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the lines below would run with no database ready.
        if (HasFatalFailure()) return;
        Start();
        fCaixa = UA().AddProfile(QStringLiteral("Caixa"));
        fAna = AddUser(QStringLiteral("ana"), QStringLiteral("Ana Souza"), fCaixa);
        UA().AddRight(fCaixa, QStringLiteral("Vendas1"));
        UA().AddRight(fCaixa, QStringLiteral("PesquisadeProdutos1"));
        UA().AddRightEX(fCaixa, QStringLiteral("NERP"), QStringLiteral("BtnAdd"), QStringLiteral("lstVendas"));
        UA().AddRight(fAna, QStringLiteral("Acesso1"));
        UA().AddRight(fAna, QStringLiteral("TrocarSenha"));
        UA().AddRightEX(fAna, QStringLiteral("NERP"), QStringLiteral("BtnOk"), QStringLiteral("fchPessoas"));
        // Typed in by hand: a key made for another id grants nothing.
        Db().Exec(QStringLiteral("INSERT INTO acesso_menu VALUES (%1, 'NERP', 'Sair', '%2')")
                      .arg(fAna)
                      .arg(UA().RightsRowKey(fCaixa, QStringLiteral("Sair"))));
        // Another module's row is not this editor's.
        Db().Exec(QStringLiteral("INSERT INTO acesso_menu VALUES (%1, 'OUTRO', 'Sair', 'x')").arg(fAna));
    }

    // Each call builds a new editor, so a second Open shows what the tables hold by then. Profile
    // 0 opens an id without inherited rights.
    std::unique_ptr<TUARightsEditor> Open(int id, int profile)
    {
        auto editor = std::make_unique<TUARightsEditor>(UA(), id, profile);
        editor->Load();
        editor->Execute(MainMenu());
        return editor;
    }

    // Gives the menu names sorted and joined by commas, for this module alone. With no rows
    // GROUP_CONCAT yields NULL, which the tests read as an empty string.
    QString Rows(int id, const char *table = "acesso_menu")
    {
        return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(menu ORDER BY menu) FROM %1 WHERE idOperador = %2 AND modulo = 'NERP'")
                              .arg(QLatin1String(table))
                              .arg(id));
    }

    int fCaixa = 0, fAna = 0;
};

}  // namespace

// Captions lose their "&" on the way into the tree, so "&Vendas" is expected as "Vendas". The
// control groups and their items are expected in alphabetical order. With no actions to show, that
// page is hidden.
TEST_F(RightsEditorTest, TheTreesFollowTheMenuAndTheExtraRightsGroups)
{
    auto editor = Open(fAna, fCaixa);
    EXPECT_EQ(Texts(editor->TreeMenu()), (QStringList{QStringLiteral("Acesso"), QStringLiteral("Vendas")}));
    EXPECT_EQ(Texts(*editor->TreeMenu().Children[0]),
              (QStringList{QStringLiteral("Acesso"), QStringLiteral("Trocar Senha"), QStringLiteral("Login / Logout"),
                           QStringLiteral("Sair")}));
    EXPECT_EQ(Texts(*editor->TreeMenu().Children[1]->Children[1]), QStringList{QStringLiteral("Novo")});
    EXPECT_EQ(Texts(editor->TreeControls()),
              (QStringList{QStringLiteral("Ficha de Itens da Venda"), QStringLiteral("Pessoas"), QStringLiteral("Vendas")}));
    EXPECT_EQ(Texts(*editor->TreeControls().Children[1]),
              (QStringList{QStringLiteral("Créditos"), QStringLiteral("Funcionário"), QStringLiteral("Salvar")}));
    EXPECT_TRUE(editor->PageVisible(TUARightsPage::Menu));
    EXPECT_FALSE(editor->PageVisible(TUARightsPage::Actions));
    EXPECT_TRUE(editor->PageVisible(TUARightsPage::Controls));
}

// Sair has two rows under this user and still shows 0: one carries a key made for the profile's
// id, the other belongs to another module. BtnOk is marked on fchPessoas but not on fchVendas, so
// the form counts in the match.
TEST_F(RightsEditorTest, MarksOwnProfileAndForgedRights)
{
    auto editor = Open(fAna, fCaixa);
    TUARightsNode &menu = editor->TreeMenu();
    struct Case { const char *name; int value; };
    for (const Case &c : {Case{"Acesso1", 1}, Case{"TrocarSenha", 1}, Case{"Vendas1", 2}, Case{"PesquisadeProdutos1", 2},
                          Case{"Sair", 0}, Case{"Pedidos1", 0}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Find(menu, QString::fromLatin1(c.name)), nullptr);
        EXPECT_EQ(Find(menu, QString::fromLatin1(c.name))->Selecionado, c.value);
    }
    EXPECT_EQ(Find(editor->TreeControls(), QStringLiteral("BtnOk"), QStringLiteral("fchPessoas"))->Selecionado, 1);
    EXPECT_EQ(Find(editor->TreeControls(), QStringLiteral("BtnOk"), QStringLiteral("fchVendas"))->Selecionado, 0);
    EXPECT_EQ(Find(editor->TreeControls(), QStringLiteral("BtnAdd"), QStringLiteral("lstVendas"))->Selecionado, 2);

    // The profile's own editor never shows 2.
    auto profile = Open(fCaixa, 0);
    // Opened on its own id, the profile holds Vendas1 itself, hence 1 where the user's editor
    // showed 2.
    EXPECT_EQ(Find(profile->TreeMenu(), QStringLiteral("Vendas1"))->Selecionado, 1);
    EXPECT_EQ(Find(profile->TreeMenu(), QStringLiteral("Acesso1"))->Selecionado, 0);
}

TEST_F(RightsEditorTest, TogglingMenuNodesCarriesParentsAndChildren)
{
    auto editor = Open(fAna, fCaixa);
    TUARightsNode &menu = editor->TreeMenu();
    // Parents are granted up to the first one the profile grants.
    editor->ToggleMenu(*Find(menu, QStringLiteral("PedidoNovo")));
    // Pedidos1 goes from 0 to 1 along with its child, while Vendas1 above it is already 2 and
    // stays so.
    EXPECT_EQ(Find(menu, QStringLiteral("PedidoNovo"))->Selecionado, 1);
    EXPECT_EQ(Find(menu, QStringLiteral("Pedidos1"))->Selecionado, 1);
    EXPECT_EQ(Find(menu, QStringLiteral("Vendas1"))->Selecionado, 2);
    editor->ToggleMenu(*Find(menu, QStringLiteral("Vendas1")));  // a profile right stays
    EXPECT_EQ(Find(menu, QStringLiteral("Vendas1"))->Selecionado, 2);
    // Denying a parent denies everything below it, a profile right too.
    editor->ToggleMenu(*Find(menu, QStringLiteral("Acesso1")));
    EXPECT_EQ(Find(menu, QStringLiteral("Acesso1"))->Selecionado, 0);
    EXPECT_EQ(Find(menu, QStringLiteral("TrocarSenha"))->Selecionado, 0);

    TUARightsNode &controls = editor->TreeControls();
    editor->ToggleFlip(*controls.Children[0]);  // a group
    // Group nodes carry no right of their own: neither a flip nor SetAll moves them from 0. SetAll
    // likewise leaves the inherited BtnAdd at 2.
    EXPECT_EQ(controls.Children[0]->Selecionado, 0);
    editor->SetAll(TUARightsPage::Controls, 1);
    EXPECT_EQ(Find(controls, QStringLiteral("dbeValUn"))->Selecionado, 1);
    EXPECT_EQ(Find(controls, QStringLiteral("BtnAdd"), QStringLiteral("lstVendas"))->Selecionado, 2);
    EXPECT_EQ(controls.Children[0]->Selecionado, 0);
    editor->ToggleFlip(*Find(controls, QStringLiteral("dbeValUn")));
    EXPECT_EQ(Find(controls, QStringLiteral("dbeValUn"))->Selecionado, 0);
}

// Denying TrocarSenha leaves its parent Acesso1 granted, so that row is written again. Vendas1
// shows 2 and gets no row under the user. The hand-typed Sair row gives way to one whose key holds
// for this id, and the other module's row survives.
TEST_F(RightsEditorTest, SavingReplacesTheRowsWithValidKeysAndNeverWritesProfileRights)
{
    auto editor = Open(fAna, fCaixa);
    editor->ToggleMenu(*Find(editor->TreeMenu(), QStringLiteral("TrocarSenha")));  // deny
    editor->ToggleMenu(*Find(editor->TreeMenu(), QStringLiteral("Sair")));         // grant
    editor->ToggleFlip(*Find(editor->TreeControls(), QStringLiteral("cbTipoFrete"), QStringLiteral("fmdVendas")));
    ASSERT_TRUE(editor->Save());

    EXPECT_EQ(Rows(fAna), QStringLiteral("Acesso1,Sair"));
    EXPECT_EQ(Rows(fAna, "acesso_menuex"), QStringLiteral("BtnOk,cbTipoFrete"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1 AND modulo = 'OUTRO'").arg(fAna)), 1);
    EXPECT_EQ(Rows(fCaixa), QStringLiteral("PesquisadeProdutos1,Vendas1"));
    const QString key = Db().Value(QStringLiteral("SELECT keyForm FROM acesso_menu WHERE idOperador = %1 AND menu = 'Sair' AND modulo = 'NERP'").arg(fAna));
    EXPECT_TRUE(UA().RightsRowKeyHolds(fAna, QStringLiteral("Sair"), key));

    // Reopened, the editor shows what was stored.
    auto again = Open(fAna, fCaixa);
    EXPECT_EQ(Find(again->TreeMenu(), QStringLiteral("Sair"))->Selecionado, 1);
    EXPECT_EQ(Find(again->TreeMenu(), QStringLiteral("TrocarSenha"))->Selecionado, 0);
}

// The rows to clear include the Sair row with the wrong key, which the editor shows as not
// granted.
TEST_F(RightsEditorTest, SavingNothingGrantedLeavesNoRowOfTheApplication)
{
    auto editor = Open(fAna, 0);
    editor->SetAll(TUARightsPage::Menu, 0);
    editor->SetAll(TUARightsPage::Controls, 0);
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(Rows(fAna), QString());
    EXPECT_EQ(Rows(fAna, "acesso_menuex"), QString());
}

TEST_F(RightsEditorTest, ASaveThatFailsHalfwayStoresNothing)
{
    auto editor = Open(fAna, fCaixa);
    // A name longer than the column: the server refuses that insert, after the deletes ran.
    Find(editor->TreeMenu(), QStringLiteral("Sair"))->MenuName = QString(80, QLatin1Char('x'));
    // The node was at 0, so this toggle grants it and makes Save try the insert. Find needs the
    // new name, since the node was just renamed.
    editor->ToggleMenu(*Find(editor->TreeMenu(), QString(80, QLatin1Char('x'))));
    EXPECT_FALSE(editor->Save());
    EXPECT_FALSE(fConnector.LastError().isEmpty());
    // The old rows, the hand-typed Sair among them, are back after the deletes, and no transaction
    // is left open for the next statement to join.
    EXPECT_EQ(Rows(fAna), QStringLiteral("Acesso1,Sair,TrocarSenha"));
    EXPECT_EQ(Rows(fAna, "acesso_menuex"), QStringLiteral("BtnOk"));
    EXPECT_FALSE(Conexao().InTransaction());
}
