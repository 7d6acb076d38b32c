/*
 * Checks the main menu and the category button bar, whose entries are built in code around shared
 * QActions. An entry follows its action's text, visibility and enabled state, and triggering the
 * entry triggers the action. Adding takes a flag, and with false nothing is made and null comes
 * back. Rights are applied to the sub-items by position, so the order in which they are added
 * matters to EnableMenus and ToString.
 */
#include "foundation/forms/ButtonCategoryEx.h"
#include "foundation/forms/CategoryButtonsEx.h"
#include "foundation/forms/MainMenuEx.h"
#include "foundation/forms/MenuItemEx.h"

#include "foundation/MsgBox.h"

#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Acesso (3 items: one a separator) and &MENU FISCAL (2 items).
struct Menu {
    Menu()
    {
        acao = new QAction(QStringLiteral("Pedidos"), &menu);
        acesso = menu.AddItem(QStringLiteral("&Acesso"), true);
        acesso->setObjectName(QStringLiteral("Acesso1"));
        acesso->AddItem(&menu, QStringLiteral("Trocar Senha"), true)->setObjectName(QStringLiteral("TrocarSenha"));
        // A null action makes a separator. It takes a position of its own, index 1 here, and so
        // uses up an entry in the rights list.
        acesso->AddItem(&menu, nullptr, true);
        acesso->AddItem(&menu, acao, true)->setObjectName(QStringLiteral("Pedidos1"));
        fiscal = menu.AddItem(QStringLiteral("&MENU FISCAL"), true);
        fiscal->AddItem(&menu, QStringLiteral("Leitura X"), true)->setObjectName(QStringLiteral("LeituraX"));
        fiscal->AddItem(&menu, QStringLiteral("Redução Z"), true);
    }
    // Gives the enabled flags in menu order: the first three belong to Acesso, separator included,
    // and the last two to the fiscal menu.
    QList<bool> Habilitados() const
    {
        QList<bool> flags;
        for (const TMenuItemEx *top : menu.Items())
            for (const TMenuItemEx *item : top->Items())
                flags << item->isEnabled();
        return flags;
    }
    TMainMenuEx menu;
    QAction *acao;
    TMenuItemEx *acesso;
    TMenuItemEx *fiscal;
};
}

TEST(MainMenuEx, ItemsAreAddedOnlyWhenAskedAndFoundByName)
{
    Menu m;
    EXPECT_EQ(m.menu.AddItem(QStringLiteral("Nunca"), false), nullptr);
    EXPECT_EQ(m.acesso->AddItem(&m.menu, QStringLiteral("Nunca"), false), nullptr);
    EXPECT_EQ(m.menu.Items().size(), 2);
    EXPECT_EQ(m.acesso->Items().size(), 3);
    EXPECT_TRUE(m.acesso->Items()[1]->isSeparator());
    // A separator with a text draws it beside its line, as a section's title.
    EXPECT_EQ(m.acesso->Items()[1]->text(), QString());

    auto *pedidos = m.menu.findChild<TMenuItemEx *>(QStringLiteral("Pedidos1"));
    ASSERT_NE(pedidos, nullptr);
    EXPECT_EQ(pedidos->text(), QStringLiteral("Pedidos"));
    EXPECT_EQ(pedidos->Action(), m.acao);
    // The item triggers its action and follows it.
    int disparos = 0;
    QObject::connect(m.acao, &QAction::triggered, [&disparos] { ++disparos; });
    pedidos->trigger();
    EXPECT_EQ(disparos, 1);
    // Hiding the action hides the menu entry as well, so one action can govern all the places that
    // show it.
    m.acao->setVisible(false);
    EXPECT_FALSE(pedidos->isVisible());

    // Rights enable and hide items by name.
    auto *senha = m.menu.findChild<TMenuItemEx *>(QStringLiteral("TrocarSenha"));
    senha->setEnabled(false);
    senha->setVisible(false);
    // The item found by name is the very entry in the drop-down, so a right set on it shows at
    // index 0 of the Qt menu.
    EXPECT_FALSE(m.acesso->menu()->actions()[0]->isEnabled());
    EXPECT_FALSE(m.acesso->menu()->actions()[0]->isVisible());
}

TEST(MainMenuEx, EnableMenusFollowsTheListOrEnablesEverything)
{
    ScopedScriptedDialogs dialogs;
    Menu m;
    // "-1" enables and "0" disables, by position: Trocar Senha on, separator off, Pedidos off,
    // Leitura X on, Redução Z off. The sixth entry has no item to go to.
    m.menu.EnableMenus({"-1", "0", "0", "-1", "0", "-1"});  // one extra entry: ignored
    EXPECT_EQ(m.Habilitados(), (QList<bool>{true, false, false, true, false}));
    // Pedidos took the third entry, "0", and passes the state on to the action it was made from.
    EXPECT_FALSE(m.acao->isEnabled());
    EXPECT_TRUE(dialogs.shownMessages.isEmpty());

    dialogs.QueueAnswer(mrOk);
    // Four entries cannot be matched to five items, so none of the zeros is applied: all sub-items
    // are enabled and the operator is told that the menus have changed.
    m.menu.EnableMenus({"0", "0", "0", "0"});  // one entry short
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("Houve Alteração nos Menus, Ajuste na Ficha de Grupos!"));
    EXPECT_EQ(m.Habilitados(), (QList<bool>{true, true, true, true, true}));
    EXPECT_TRUE(m.acao->isEnabled());
}

TEST(MainMenuEx, DisableAllSparesTheFiscalMenu)
{
    Menu m;
    m.menu.DisableAll();
    // The two fiscal items at the end stay enabled while the three of Acesso, separator included,
    // are switched off.
    EXPECT_EQ(m.Habilitados(), (QList<bool>{false, false, false, true, true}));
    EXPECT_TRUE(m.acesso->isEnabled());  // top-level items are never touched
    m.menu.EnableAll();
    EXPECT_EQ(m.Habilitados(), (QList<bool>{true, true, true, true, true}));
}

TEST(MainMenuEx, ToStringListsEverySubItemUnderItsMenu)
{
    Menu m;
    const QStringList linhas = m.menu.ToString();
    ASSERT_EQ(linhas.size(), 5);
    // Ampersands are left out of the text but count in the padding width. This line has 22
    // characters and needs no padding; the separator's line has 11, so it gains one space to reach
    // 12.
    EXPECT_EQ(linhas[0], QStringLiteral("Acesso:>  Trocar Senha"));
    // Shorter lines are padded to the longest top-level caption, "&MENU FISCAL" (12).
    EXPECT_EQ(linhas[1], QStringLiteral("Acesso:>  - "));
    // Index 3 is the first fiscal item, since the separator has a line too and Acesso takes up the
    // first three.
    EXPECT_EQ(linhas[3], QStringLiteral("MENU FISCAL:>  Leitura X"));
}

TEST(CategoryButtonsEx, CategoriesAndButtons)
{
    TCategoryButtonsEx barra;
    EXPECT_EQ(barra.AddCategoria(QStringLiteral("Nunca"), false), nullptr);
    TButtonCategoryEx *vendas = barra.AddCategoria(QStringLiteral("Vendas"), 0xC0FFC0, true);
    // A colour of 0 counts as no colour given: it reads back as clDefault and not as black.
    TButtonCategoryEx *outros = barra.AddCategoria(QStringLiteral("Outros"), 0, true);
    EXPECT_EQ(barra.Categorias().size(), 2);
    EXPECT_EQ(vendas->Color(), TColor(0xC0FFC0));
    EXPECT_EQ(vendas->GradientColor(), clNone);
    EXPECT_EQ(outros->Color(), clDefault);

    QAction pedidos(QStringLiteral("Pedidos"));
    int disparos = 0;
    QObject::connect(&pedidos, &QAction::triggered, [&disparos] { ++disparos; });
    EXPECT_EQ(vendas->AddItem(&pedidos, false), nullptr);
    // The hint is given apart from the action, so the button keeps the action's text and shows a
    // longer tip.
    QToolButton *botao = vendas->AddItem(QStringLiteral("Lista de pedidos"), &pedidos, true);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Lista de pedidos"));
    EXPECT_EQ(botao->text(), QStringLiteral("Pedidos"));
    botao->click();
    EXPECT_EQ(disparos, 1);
    pedidos.setEnabled(false);
    EXPECT_FALSE(botao->isEnabled());
    // Without a hint of its own the button uses the action's text. The action is disabled by now,
    // which does not stop a button from being added.
    EXPECT_EQ(vendas->AddItem(&pedidos, true)->toolTip(), QStringLiteral("Pedidos"));
}
