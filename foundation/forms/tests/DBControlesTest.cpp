/*
 * Checks data-bound controls (check box, radio group, memo, masked edit and date edit) against an
 * in-memory data set. The cases add a control to the fixture's window and bind it to one field
 * with SetDataBinding. Data is then followed both ways: moving between the two records changes
 * what the control shows, and operating the control changes the field. The memo and masked edit
 * cases read the field after the focus has moved to a spare line edit, so they show the window
 * first.
 */
#include "foundation/forms/DBCheckBoxEx.h"
#include "foundation/forms/DBDateEditEx.h"
#include "foundation/forms/DBMaskEditEx.h"
#include "foundation/forms/DBMemoEx.h"
#include "foundation/forms/DBRadioGroupEx.h"
#include "foundation/forms/tests/Janela.h"
#include "platform/db/MemTable.h"
#include "platform/ui/tests/Typing.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Two customers: a flag kept as S/N, a kind, notes, a postal code and a birth date.
class DBControlesTest : public testing::Test {
protected:
    // The second record is the contrast to the first: the flag is off, the kind 9 matches no radio
    // item, the texts are empty and the date is missing. First is needed because appending leaves
    // the cursor on the last record.
    void SetUp() override
    {
        t.FieldDefs().Add("ativo", ftString, 1);
        t.FieldDefs().Add("tipo", ftInteger);
        t.FieldDefs().Add("obs", ftMemo);
        t.FieldDefs().Add("cep", ftString, 9);
        t.FieldDefs().Add("nascimento", ftDate);
        t.CreateDataSet();
        Incluir("S", 2, "primeira", "01001-000", QDate(1980, 5, 17));
        Incluir("N", 9, "", "", QDate());
        t.First();
        outro = janela.Add(new QLineEdit);
    }
    void Incluir(const char *ativo, int tipo, const char *obs, const char *cep, const QDate &nascimento)
    {
        t.Append();
        t.FieldByName("ativo").AsString = QString::fromLatin1(ativo);
        t.FieldByName("tipo").AsInteger = tipo;
        t.FieldByName("obs").AsString = QString::fromLatin1(obs);
        t.FieldByName("cep").AsString = QString::fromLatin1(cep);
        // An invalid date is not assigned, so the field stays NULL in the second record, which the
        // date cases rely on.
        if (nascimento.isValid())
            t.FieldByName("nascimento").AsDateTime = TDateTime::fromDate(nascimento);
        t.Post();
    }
    // Declared before the window and so destroyed after it, since members go in reverse order and
    // the controls in the window are bound to this data set.
    TFDMemTable t;
    Janela janela;
    QLineEdit *outro = nullptr;
};

}  // namespace

TEST_F(DBControlesTest, CheckBoxShowsAndWritesItsFlag)
{
    auto *caixa = janela.Add(new TDBCheckBoxEx);
    caixa->SetDataBinding(&t, QStringLiteral("ativo"));
    EXPECT_TRUE(caixa->isChecked());
    caixa->click();
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("ativo").AsString(), QStringLiteral("N"));
    t.Post();
    t.Next();
    EXPECT_FALSE(caixa->isChecked());
}

TEST_F(DBControlesTest, RadioGroupSelectsTheFieldsValueAndWritesTheChosenOne)
{
    auto *grupo = janela.Add(new TDBRadioGroupEx);
    grupo->AddItem(QStringLiteral("Física"), Variant(1));
    grupo->AddItem(QStringLiteral("Jurídica"), Variant(2));
    grupo->SetDataBinding(&t, QStringLiteral("tipo"));
    EXPECT_EQ(grupo->ItemIndex(), 1);
    t.Next();
    EXPECT_EQ(grupo->ItemIndex(), -1);  // 9: no item has it
    grupo->findChildren<QRadioButton *>().at(0)->click();
    EXPECT_EQ(t.FieldByName("tipo").AsInteger(), 1);
    // IndexByValue gives the value of the chosen item, not its position: the first item has index
    // 0 and value 1.
    EXPECT_EQ(grupo->IndexByValue(), Variant(1));
}

TEST_F(DBControlesTest, MemoWritesItsTextWhenLeft)
{
    auto *memo = janela.Add(new TDBMemoEx);
    memo->SetDataBinding(&t, QStringLiteral("obs"));
    janela.Mostrar();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("primeira"));
    memo->setFocus();
    // The caret goes to the end so that the new line and "segunda" follow the stored text instead
    // of landing inside it.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(t.State(), dsEdit);  // a new line is a change too
    Digitar(memo, QStringLiteral("segunda"));
    outro->setFocus();
    EXPECT_EQ(t.FieldByName("obs").AsString(), QStringLiteral("primeira\nsegunda"));
}

TEST_F(DBControlesTest, MaskEditTakesTheFocusColourAndWritesWhenChanged)
{
    auto *cep = janela.Add(new TDBMaskEditEx);
    cep->setInputMask(QStringLiteral("99999-999"));
    cep->SetDataBinding(&t, QStringLiteral("cep"));
    janela.Mostrar();
    outro->setFocus();
    // Read while the other control has the focus, to have the resting colour to compare with after
    // the editor is left.
    const QColor normal = EditorBackground(cep);
    EXPECT_EQ(cep->text(), QStringLiteral("01001-000"));
    cep->setFocus();
    EXPECT_EQ(EditorBackground(cep), QColor(255, 255, 225));
    cep->setCursorPosition(0);
    // Only the eight digits are typed. The mask supplies the dash, and with the default setting it
    // is stored too: "04538-133".
    Digitar(cep, QStringLiteral("04538133"));
    outro->setFocus();
    EXPECT_EQ(EditorBackground(cep), normal);
    EXPECT_EQ(t.FieldByName("cep").AsString(), QStringLiteral("04538-133"));

    // Without its literals the field keeps the digits only, and shows them through the mask.
    cep->setInputMask(QStringLiteral("00\\.000-000;_"));
    cep->SetSalvarLiterais(false);
    cep->setFocus();
    cep->setCursorPosition(0);
    Digitar(cep, QStringLiteral("01310100"));
    outro->setFocus();
    EXPECT_EQ(t.FieldByName("cep").AsString(), QStringLiteral("01310100"));
    t.Post();
    // Leaving the record and coming back makes the editor load its text again, so "01.310-100"
    // comes from the stored digits and not from what was typed.
    t.Next();
    t.Prior();
    EXPECT_EQ(cep->text(), QStringLiteral("01.310-100"));

    t.Post();
    t.FieldByName("cep").ReadOnly = true;
    // Bound again after the field became read-only; the editor then refuses input and shows a
    // colour of its own.
    cep->SetDataBinding(&t, QStringLiteral("cep"));
    EXPECT_TRUE(cep->isReadOnly());
    EXPECT_EQ(EditorBackground(cep), QColor(215, 228, 242));
}

TEST_F(DBControlesTest, DateEditShowsNullAsEmptyAndWritesEachDate)
{
    auto *data = janela.Add(new TDBDateEditEx);
    data->SetDataBinding(&t, QStringLiteral("nascimento"));
    EXPECT_EQ(data->Data(), QDate(1980, 5, 17));
    EXPECT_EQ(data->text(), QStringLiteral("17/05/1980"));
    t.Next();
    EXPECT_FALSE(data->Data().isValid());
    EXPECT_EQ(data->text().trimmed(), QString());
    // The date reaches the field at once, without the editor being left.
    data->setDate(QDate(2001, 2, 3));  // as the calendar sets it
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("nascimento").AsDateTime().toDate(), QDate(2001, 2, 3));
}

// While the text is not a date the editor shows its error icon; a date takes it away.
TEST_F(DBControlesTest, DateEditShowsAnErrorIconOnTextThatIsNoDate)
{
    auto *data = janela.Add(new TDBDateEditEx);
    data->SetDataBinding(&t, QStringLiteral("nascimento"));
    janela.Mostrar();
    EXPECT_FALSE(data->ErroIndicado());
    // The date editor's inner line edit, which receives the key below and tells whether the text
    // is an acceptable date.
    auto *texto = data->findChild<QLineEdit *>();
    ASSERT_NE(texto, nullptr);
    data->setFocus();
    QTest::keyClick(texto, Qt::Key_Backspace);  // the day emptied
    EXPECT_FALSE(texto->hasAcceptableInput());
    EXPECT_TRUE(data->ErroIndicado());
    data->setDate(QDate(2001, 2, 3));
    EXPECT_FALSE(data->ErroIndicado());
    t.Next();  // NULL shows empty, which is no error
    EXPECT_FALSE(data->ErroIndicado());
}
