/*
 * Covers two helpers that decide what the keyboard may do with a control. PermiteTeclaAtalho is
 * run over a table of controls and group masks, where false means the control keeps the key for
 * itself. PodeFocar and TrySetFocus are run on an edit inside a panel, whose state alone is
 * changed to show that the parents count too.
 */
#include "foundation/forms/TeclaAtalho.h"
#include "foundation/forms/WinControlHelperEx.h"

#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBDateEditEx.h"
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/DBMaskEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/tests/Janela.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

TEST(PermiteTeclaAtalho, ControlsKeepTheKeysOfTheirGroups)
{
    TEditEx edit;
    TEditNumericEx numero;
    TDBEditEx dbEdit;
    TDBMaskEditEx dbMascara;
    TDBDateEditEx dbData;
    TComboBoxEx2 combo;
    QTableView grade;
    QPlainTextEdit memo;
    struct Caso { const char *regra; const QWidget *controle; int grupos; bool permite; };
    // Groups are bits and may be joined with |, as in the combo's case. The data-bound date
    // refuses under two different groups, text and composite editor. A null control is refused
    // when a group is asked for, but a mask of 0 permits even that.
    for (const Caso &c : {Caso{"texto no grupo 4", &edit, gcTexto, false},
                          Caso{"texto fora do grupo 2", &edit, gcGrade, true},
                          Caso{"o numérico no grupo 4", &numero, gcTexto, false},
                          Caso{"o editor de dados no grupo 4", &dbEdit, gcTexto, false},
                          Caso{"o editor de dados com máscara no grupo 4", &dbMascara, gcTexto, false},
                          Caso{"a data de dados no grupo 4", &dbData, gcTexto, false},
                          Caso{"a data de dados abre o calendário: grupo 1", &dbData, gcEditorComposto, false},
                          Caso{"o editor de dados fora do grupo 8", &dbEdit, gcMemoDados, true},
                          Caso{"combo no grupo 1", &combo, gcEditorComposto | gcGrade, false},
                          Caso{"grade no grupo 2", &grade, gcGrade, false},
                          Caso{"memo no grupo 1", &memo, gcEditorComposto, false},
                          Caso{"nenhum grupo", &combo, 0, true},
                          Caso{"sem controle", nullptr, gcTexto, false},
                          Caso{"sem controle nem grupo", nullptr, 0, true}}) {
        // All cases share one EXPECT_EQ, so the trace is what names the failing one.
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(PermiteTeclaAtalho(c.controle, c.grupos), c.permite);
    }
}

TEST(WinControlHelperEx, FocusOnlyWhenTheWholeChainAllowsIt)
{
    Janela janela;
    auto *painel = janela.Add(new QWidget);
    auto *edit = new TEditEx(painel);
    auto *outro = janela.Add(new TEditEx);
    janela.Mostrar();
    // Null counts as focusable, so true does not prove there is a control.
    EXPECT_TRUE(TWinControlHelperEx::PodeFocar(nullptr));
    EXPECT_TRUE(TWinControlHelperEx::PodeFocar(edit));

    // Only the panel is disabled; the edit takes that state from its parent, and TrySetFocus has
    // to leave the focus alone.
    painel->setEnabled(false);
    EXPECT_FALSE(TWinControlHelperEx::PodeFocar(edit));
    TWinControlHelperEx::TrySetFocus(edit);
    EXPECT_FALSE(edit->hasFocus());

    painel->setEnabled(true);
    painel->hide();
    EXPECT_FALSE(TWinControlHelperEx::PodeFocar(edit));
    painel->show();
    // Focus is parked on the other edit first, so the final check can pass only if TrySetFocus
    // moved it.
    outro->setFocus();
    TWinControlHelperEx::TrySetFocus(edit);
    EXPECT_TRUE(edit->hasFocus());
}
