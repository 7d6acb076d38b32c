/*
 * Checks small rules of the spin, radio, progress and check controls directly on unshown widgets,
 * with no window or focus involved. They concern when a change event fires, how read-only looks,
 * how values are matched and where progress stops.
 */
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ProgressBarEx.h"
#include "foundation/forms/RadioGroupEx.h"
#include "foundation/forms/SpinEditEx.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(SpinEditEx, ProgrammaticValuesFireOnlyWithActiveChangeValue)
{
    TSpinEditEx spin;
    QSignalSpy mudancas(&spin, &TSpinEditEx::OnChange);
    // Setting a value from code is silent by default, while a step made by the operator fires the
    // event. Once ActiveChangeValue is on, setting from code fires too, which takes the count from
    // 1 to 2.
    spin.SetValue(5);
    EXPECT_EQ(spin.Value(), 5);
    EXPECT_EQ(mudancas.count(), 0);
    spin.stepUp();  // the operator's change
    EXPECT_EQ(mudancas.count(), 1);
    spin.SetActiveChangeValue(true);
    spin.SetValue(9);
    EXPECT_EQ(mudancas.count(), 2);
}

TEST(SpinEditEx, ReadOnlyHidesTheButtonsAndTakesItsColour)
{
    TSpinEditEx spin;
    const QColor normal = EditorBackground(&spin);
    spin.SetReadOnlyEx(true);
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(EditorBackground(&spin), QColor(215, 228, 242));
    spin.SetReadOnlyEx(false);
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    EXPECT_EQ(EditorBackground(&spin), normal);
}

TEST(RadioGroupEx, SelectsByValueAndKeepsTheSelectionForAnUnknownOne)
{
    TRadioGroupEx grupo;
    grupo.AddItem(QStringLiteral("Dinheiro"), Variant(1));
    grupo.AddItem(QStringLiteral("Cheque"), Variant(QStringLiteral("2")));
    grupo.AddItem(QStringLiteral("Cartão"), Variant(3));
    EXPECT_EQ(grupo.IndexByValue(), Variant(-1));
    // The stored value is the text "2" and the number 2 finds it. What comes back afterwards is
    // the stored text, not the number used to search.
    grupo.SetIndexByValue(Variant(2));  // compared as text
    EXPECT_EQ(grupo.ItemIndex(), 1);
    EXPECT_EQ(grupo.IndexByValue(), Variant(QStringLiteral("2")));
    // No item has the value 9, so the selection stays on index 1 instead of being cleared.
    grupo.SetIndexByValue(Variant(9));
    EXPECT_EQ(grupo.ItemIndex(), 1);
    EXPECT_EQ(grupo.GetItems(), (QStringList{"Dinheiro", "Cheque", "Cartão"}));
}

TEST(ProgressBarEx, StepItStopsAtTheMaximum)
{
    TProgressBarEx barra;
    barra.setRange(0, 3);
    barra.SetStep(1.5);
    barra.StepIt();
    barra.StepIt();
    EXPECT_EQ(barra.Position(), 3.0);
    // Two steps of 1.5 reach exactly 3. A third would give 4.5 but the position is held at the
    // maximum, so it does not run on past the end.
    barra.StepIt();
    EXPECT_EQ(barra.Position(), 3.0);
    EXPECT_EQ(barra.value(), 3);
}

TEST(CheckBoxEx, DrawsOnItsParentsBackground)
{
    TCheckBoxEx check;
    EXPECT_FALSE(check.autoFillBackground());
}
