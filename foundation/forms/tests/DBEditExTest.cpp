/*
 * Checks a data-bound line edit that filters keys, shows numbers with a decimal comma and holds a
 * value within its limits. The fixture keeps one record in memory and binds the editor to the
 * currency field "valor"; a second line edit exists to take the focus. The usual path is to focus
 * the editor, type, call Sair and read the field: typing puts the data set into dsEdit, and
 * leaving checks and writes the value. A value outside the limits is corrected and the focus
 * returns, so a second Sair is needed to store it.
 */
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/tests/Janela.h"
#include "platform/db/MemTable.h"
#include "platform/ui/tests/Typing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

class DBEditExTest : public testing::Test {
protected:
    void SetUp() override
    {
        tabela.FieldDefs().Add("valor", ftCurrency);
        tabela.FieldDefs().Add("nome", ftString, 30);
        tabela.FieldDefs().Add("qtde", ftInteger);
        tabela.CreateDataSet();
        tabela.Append();
        tabela.FieldByName("valor").AsString = QStringLiteral("10");
        tabela.FieldByName("nome").AsString = QStringLiteral("Ana");
        tabela.Post();
        edit = janela.Add(new TDBEditEx);
        outro = janela.Add(new QLineEdit);
        edit->SetDataBinding(&tabela, QStringLiteral("valor"));
        janela.Mostrar();
        // The focus starts elsewhere, so that a later edit->setFocus() is a real entry into the
        // editor, with the selection and colour that go with it.
        outro->setFocus();
    }
    // Leaves the editor and lets a control that takes the focus back do so.
    void Sair()
    {
        outro->setFocus();
        // Pending events are handled before the caller asserts, so a focus that comes back after
        // setFocus has returned is already settled.
        QCoreApplication::processEvents();
    }
    // Read as a Variant so that NULL and an amount can both be checked.
    Variant Valor() const { return tabela.FieldByName("valor").AsVariant(); }

    TFDMemTable tabela;
    Janela janela;
    TDBEditEx *edit = nullptr;
    QLineEdit *outro = nullptr;
};

}  // namespace

TEST_F(DBEditExTest, WritesItsFieldWhenLeftAndShowsItWithItsDecimals)
{
    EXPECT_EQ(edit->text(), QStringLiteral("10,00"));
    edit->setFocus();
    EXPECT_EQ(edit->selectedText(), edit->text());  // a numeric field is selected whole
    Digitar(edit, QStringLiteral("12,5"));
    // Typing put the data set into edit mode; leaving writes the field.
    EXPECT_EQ(tabela.State(), dsEdit);
    Sair();
    // The raw value counts ten-thousandths: 12.5 is 125000.
    EXPECT_EQ(Valor(), Variant(Currency::fromRaw(125000)));
    EXPECT_EQ(edit->text(), QStringLiteral("12,50"));
    EXPECT_TRUE(edit->Alterado());

    // Moving to another record shows that record.
    tabela.Post();
    tabela.Append();
    tabela.FieldByName("valor").AsString = QStringLiteral("3");
    tabela.Post();
    EXPECT_EQ(edit->text(), QStringLiteral("3,00"));
    tabela.First();
    EXPECT_EQ(edit->text(), QStringLiteral("12,50"));

    // An emptied editor clears the field.
    edit->setFocus();
    // Entering selected the whole number, so one Backspace empties the editor.
    QTest::keyClick(edit, Qt::Key_Backspace);
    Sair();
    EXPECT_TRUE(Valor().isNull());
}

TEST_F(DBEditExTest, AValueAboveTheMaximumIsCorrectedAndTheFocusStays)
{
    edit->SetMaxValue(100);
    edit->setFocus();
    Digitar(edit, QStringLiteral("150"));
    // This exit is refused: 150 is above 100, so the text becomes the limit, a warning appears and
    // the field still holds 10.
    Sair();
    EXPECT_EQ(edit->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("O Valor não pode ser superior a 100,00")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Alerta")));
    EXPECT_EQ(Valor(), Variant(Currency::fromInt(10)));  // not written

    // The corrected value leaves.
    Sair();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(Valor(), Variant(Currency::fromInt(100)));
}

TEST_F(DBEditExTest, AnUpperLimitOfZeroIsNoneAndTheLowerLimitAppliesAsSet)
{
    // A minimum without a maximum: higher values go, lower ones are raised to the minimum.
    edit->SetMinValue(5);
    edit->setFocus();
    Digitar(edit, QStringLiteral("20"));
    Sair();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(Valor(), Variant(Currency::fromInt(20)));
    edit->setFocus();
    // 2 is below the minimum of 5, so the first exit only raises the text to 5,00 and the second
    // one writes it.
    Digitar(edit, QStringLiteral("2"));
    Sair();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("5,00"));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("O Valor não pode ser inferior a 5,00")));
    Sair();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(Valor(), Variant(Currency::fromInt(5)));

    // A maximum with a minimum of 0: the minimum of 0 holds too ("-5" cannot be typed, but a
    // text can arrive otherwise).
    edit->SetMinValue(0);
    edit->SetMaxValue(100);
    edit->setFocus();
    // Selected whole so that "-5" replaces the text. insert() sends no key event, so the typing
    // filter, which would refuse the minus here, is not asked.
    edit->selectAll();
    edit->insert(QStringLiteral("-5"));
    Sair();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("O Valor não pode ser inferior a 0,00")));
    Sair();
    // A default Currency is zero: the corrected value was written, which is different from the
    // NULL an empty editor leaves below.
    EXPECT_EQ(Valor(), Variant(Currency()));

    // Only a maximum, and the editor empty: it leaves without a warning.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Backspace);
    Sair();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(Valor().isNull());
}

TEST_F(DBEditExTest, NumericTypingFilter)
{
    // One case of the key filter: the limits, the decimals and the text already in the editor,
    // whether that text is selected whole or the caret stands at its start, and the answer
    // expected for one more key.
    struct Caso {
        const char *regra;
        double minimo, maximo;
        int decimais;
        const char *texto;
        bool tudoSelecionado;
        char tecla;
        bool aceita;
    };
    // The decimal cases show that the count looks at the whole text. With two decimals "1,25"
    // refuses a 3 even at position 0, before the comma. Selected whole it accepts the 3, since the
    // key would replace everything, and "1,2" still has one place free.
    for (const Caso &c : {
             Caso{"letra", 0, 0, 2, "1", false, 'a', false},
             Caso{"ponto", 0, 0, 2, "1", false, '.', false},
             Caso{"dígito", 0, 0, 2, "1", false, '7', true},
             Caso{"vírgula sem decimais", 0, 0, 0, "1", false, ',', false},
             Caso{"segunda vírgula", 0, 0, 2, "1,5", false, ',', false},
             Caso{"vírgula", 0, 0, 2, "1", false, ',', true},
             Caso{"menos com máximo positivo e mínimo zero", 0, 100, 2, "", false, '-', false},
             Caso{"menos com mínimo negativo", -10, 100, 2, "", false, '-', true},
             Caso{"segundo menos", -10, 100, 2, "-1", false, '-', false},
             Caso{"casas completas, cursor em qualquer lugar", 0, 0, 2, "1,25", false, '3', false},
             Caso{"casas completas, texto todo selecionado", 0, 0, 2, "1,25", true, '3', true},
             Caso{"uma casa ainda livre", 0, 0, 2, "1,2", false, '3', true},
         }) {
        SCOPED_TRACE(c.regra);
        // The limits go in before the decimals because a limit with a fraction can raise the
        // number of decimals. Set last, the count of the case is the one that stands.
        edit->SetMinValue(c.minimo);
        edit->SetMaxValue(c.maximo);
        edit->SetDecimais(qint16(c.decimais));
        edit->setText(QString::fromLatin1(c.texto));
        if (c.tudoSelecionado)
            edit->selectAll();
        else
            edit->setCursorPosition(0);
        // Asks the filter directly, without sending a key to the editor.
        EXPECT_EQ(edit->AceitaTecla(QLatin1Char(c.tecla)), c.aceita);
    }

    // Typed for real: a refused key changes nothing.
    edit->SetMinValue(0);
    edit->SetMaxValue(100);
    edit->SetDecimais(2);
    edit->setFocus();
    // The minus is refused because the minimum is 0, "1,23" fills both decimal places and the 4 is
    // then refused.
    Digitar(edit, QStringLiteral("-1,234"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,23"));
}

// Pasting puts the data set into edit mode, as typing does, and the field takes what was pasted.
TEST_F(DBEditExTest, PastingPutsTheDataSetIntoEditMode)
{
    edit->SetMaxValue(100);
    edit->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("12,34"));
    // The number was selected whole on entry, so the pasted text replaces "10,00" instead of
    // joining it.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12,34"));
    EXPECT_EQ(tabela.State(), dsEdit);
    Sair();
    EXPECT_EQ(Valor(), Variant(Currency::fromRaw(123400)));
}

TEST_F(DBEditExTest, LimitsAndDecimalsFollowEachOther)
{
    edit->SetDecimais(0);
    // A limit with more decimals than the editor raises the editor's count, here from 0 to 2.
    edit->SetMaxValue(999999.99);
    EXPECT_EQ(edit->Decimais(), 2);
    // Fewer decimals cut the limit and do not round it: 999999.99 becomes 999999.9, where rounding
    // would give 1000000.
    edit->SetDecimais(1);
    EXPECT_EQ(edit->MaxValue(), 999999.9);
    edit->SetMinValue(-0.125);
    EXPECT_EQ(edit->Decimais(), 3);
    // Both limits are cut again, -0.125 to 0 and 999999.9 to 999999. The result depends on the
    // steps above having run in this order.
    edit->SetDecimais(0);
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), 999999);
}

TEST_F(DBEditExTest, OnATextFieldOnlyTheTextFiltersApply)
{
    edit->SetDataBinding(&tabela, QStringLiteral("nome"));
    EXPECT_FALSE(edit->CampoNumerico());
    // The field holds "Ana"; the editor shows it in capitals.
    EXPECT_EQ(edit->text(), QStringLiteral("ANA"));
    edit->setFocus();
    EXPECT_TRUE(edit->selectedText().isEmpty());  // entry selects nothing on a text field
    // With nothing selected on entry, the caret is placed after "ANA" so that the typing is added
    // at the end.
    edit->setCursorPosition(3);
    Digitar(edit, QStringLiteral("-b,1"));
    EXPECT_EQ(edit->text(), QStringLiteral("ANA-B,1"));
    Sair();
    EXPECT_EQ(tabela.FieldByName("nome").AsString(), QStringLiteral("ANA-B,1"));

    edit->SetNoEspecialChar(true);
    edit->setFocus();
    edit->setCursorPosition(edit->text().size());
    // The dash is now refused and the x goes in as a capital. The dash already in the text stays,
    // since the filter acts on what is typed.
    Digitar(edit, QStringLiteral("-x"));
    EXPECT_EQ(edit->text(), QStringLiteral("ANA-B,1X"));
}

TEST_F(DBEditExTest, AReadOnlyFieldCannotBeTypedInto)
{
    tabela.FieldByName("valor").ReadOnly = true;
    // Bound again after ReadOnly is set, and the editor is then expected to be read-only itself.
    edit->SetDataBinding(&tabela, QStringLiteral("valor"));
    EXPECT_TRUE(edit->isReadOnly());
    edit->setFocus();
    Digitar(edit, QStringLiteral("5"));
    Sair();
    // Still browsing: the refused key did not start an edit of the record.
    EXPECT_EQ(tabela.State(), dsBrowse);
    EXPECT_EQ(Valor(), Variant(Currency::fromInt(10)));
}

TEST_F(DBEditExTest, AnotherValueOfTheRecordChangingKeepsWhatIsBeingTyped)
{
    edit->setFocus();
    const QColor foco = edit->Background();
    Digitar(edit, QStringLiteral("7"));
    // The 7 is not in its field yet. If this change made the editor reload its own field, "10,00"
    // would replace what is being typed.
    tabela.FieldByName("nome").AsString = QStringLiteral("Bia");  // an event of the form, say
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_EQ(edit->Background(), foco);
    Sair();
    EXPECT_EQ(Valor(), Variant(Currency::fromInt(7)));
    // Cancelling the edit shows the record as stored.
    tabela.Cancel();
    EXPECT_EQ(edit->text(), QStringLiteral("10,00"));
}
