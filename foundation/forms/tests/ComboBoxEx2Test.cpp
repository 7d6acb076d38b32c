/*
 * Checks a combo box whose items carry a code in square brackets: how the current item splits into
 * code and text, how SetIndexByCode finds an item, and when OnChange fires. Items go in through
 * SetItems and the result is read back from ItemIndex, GetCode and GetText. Where changes matter a
 * signal spy counts them, so the point at which SetActiveChangeIndex is called decides the
 * expected count.
 */
#include "foundation/forms/ComboBoxEx2.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QStringList Itens = {QStringLiteral("- Todos"), QStringLiteral("[1] Caixa"), QStringLiteral("[12] Banco"),
                           QStringLiteral("[7] Cofre")};
}

TEST(ComboBoxEx2, CodeAndTextOfTheCurrentItem)
{
    struct Caso { const char *texto; Variant codigo; const char *descricao; };
    // A code comes back as text, from before or after the description, and an item without one
    // gives the number -1. "12] Caixa" yields 12 but keeps its whole text. A leading dash is
    // dropped, while the one inside "Caixa - 2" stays.
    for (const Caso &c : {Caso{"[12] Caixa", Variant(QStringLiteral("12")), "Caixa"},
                          Caso{"Caixa [12]", Variant(QStringLiteral("12")), "Caixa"},
                          Caso{"12] Caixa", Variant(QStringLiteral("12")), "12] Caixa"},
                          Caso{"Caixa", Variant(-1), "Caixa"},
                          Caso{"-Todos", Variant(-1), "Todos"},
                          Caso{"Caixa - 2", Variant(-1), "Caixa - 2"}}) {
        SCOPED_TRACE(c.texto);
        TComboBoxEx2 combo;
        combo.SetItems({QString::fromUtf8(c.texto)});
        combo.SetItemIndex(0);
        EXPECT_EQ(combo.GetCode(), c.codigo);
        EXPECT_EQ(combo.GetText(), QString::fromUtf8(c.descricao));
    }
}

TEST(ComboBoxEx2, ProgrammaticChangesFireOnlyWithActiveChangeIndex)
{
    TComboBoxEx2 combo;
    QSignalSpy mudancas(&combo, &TComboBoxEx2::OnChange);
    combo.SetItems(Itens);
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(1);
    combo.SetIndexByCode(Variant(12), 0);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(mudancas.count(), 0);

    combo.SetActiveChangeIndex(true);
    combo.SetIndexByCode(Variant(QStringLiteral("7")), 0);
    EXPECT_EQ(combo.ItemIndex(), 3);
    EXPECT_EQ(mudancas.count(), 1);

    // A code no item has, or a value that is no text, selects the default index.
    combo.SetIndexByCode(Variant(99), 1);
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetIndexByCode(Variant::Null(), 0);
    EXPECT_EQ(combo.ItemIndex(), 0);

    combo.Clear();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.ItemIndex(), -1);
    // Code 7, the fall to index 1 and the fall to index 0 make three. Clear takes the index from 0
    // to -1 without firing.
    EXPECT_EQ(mudancas.count(), 3);
    // An empty list is left as it is.
    combo.SetIndexByCode(Variant(1), 0);
    EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST(ComboBoxEx2, ClosingTheListWithoutAChoiceKeepsTheItem)
{
    TComboBoxEx2 combo;
    combo.SetItems(Itens);
    combo.SetItemIndex(2);
    combo.SetActiveChangeIndex(true);
    combo.show();
    QSignalSpy mudancas(&combo, &TComboBoxEx2::OnChange);
    combo.showPopup();
    // Opening the list sets the index to -1, so Escape has to bring back 2, and neither step may
    // count as a change.
    EXPECT_EQ(combo.ItemIndex(), -1);
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_TRUE(combo.ActiveChangeIndex());
    EXPECT_EQ(mudancas.count(), 0);

    // A choice in the list is the operator's change and fires.
    combo.showPopup();
    combo.view()->setCurrentIndex(combo.model()->index(3, 0));
    QTest::keyClick(combo.view(), Qt::Key_Return);
    EXPECT_EQ(combo.ItemIndex(), 3);
    EXPECT_EQ(mudancas.count(), 1);
}
