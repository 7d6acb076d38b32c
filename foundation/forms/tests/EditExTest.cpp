#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/tests/Janela.h"
#include "platform/ui/tests/Typing.h"
#include "platform/values/Exception.h"
#include "platform/dialogs/DialogService.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
const QColor Foco = ToQColor(TCustomEditEx::DefaultColorSelection);
const QColor SoLeitura = ToQColor(TCustomEditEx::DefaultColorReadOnly);

class EditExTest : public testing::Test {
protected:
    void SetUp() override
    {
        edit = janela.Add(new TEditEx);
        outro = janela.Add(new QLineEdit);
        janela.Mostrar();
        outro->setFocus();  // the window gave the first control the focus
        normal = edit->Background();
    }
    Janela janela;
    TEditEx *edit = nullptr;
    QLineEdit *outro = nullptr;
    QColor normal;
};
}

TEST_F(EditExTest, FocusColourWhileEditingAndChangedFlagAtExit)
{
    EXPECT_EQ(Foco, QColor(255, 255, 225));
    edit->setText(QStringLiteral("ANA"));
    edit->setFocus();
    EXPECT_EQ(edit->Background(), Foco);
    EXPECT_EQ(edit->OldText(), QStringLiteral("ANA"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("ANA"));
    Digitar(edit, QStringLiteral("bia"));
    EXPECT_EQ(edit->text(), QStringLiteral("BIA"));  // capitals as typed
    outro->setFocus();
    EXPECT_TRUE(edit->Alterado());
    EXPECT_EQ(edit->Background(), normal);

    // Typed and then put back as it was at entry: not changed.
    edit->setFocus();
    Digitar(edit, QStringLiteral("x"));
    edit->setText(QStringLiteral("BIA"));
    outro->setFocus();
    EXPECT_FALSE(edit->Alterado());
}

TEST_F(EditExTest, ReadOnlyKeepsItsColourWhileFocused)
{
    edit->SetReadOnlyEx(true);
    EXPECT_EQ(edit->Background(), SoLeitura);
    edit->setFocus();
    EXPECT_EQ(edit->Background(), SoLeitura);
    outro->setFocus();
    EXPECT_EQ(edit->Background(), SoLeitura);
    edit->SetReadOnlyEx(false);
    EXPECT_EQ(edit->Background(), normal);
}

TEST_F(EditExTest, NoFocusColourWithClDefault)
{
    edit->SetColorSelection(clDefault);
    edit->setFocus();
    EXPECT_EQ(edit->Background(), normal);
}

TEST_F(EditExTest, AnErrorOfTheExitEventIsSwallowed)
{
    int saidas = 0;
    QObject::connect(edit, &TCustomEditEx::OnExit, [&saidas] {
        ++saidas;
        throw Exception(QStringLiteral("falha no OnExit"));
    });
    edit->setFocus();
    Digitar(edit, QStringLiteral("a"));
    EXPECT_NO_THROW(outro->setFocus());
    EXPECT_EQ(saidas, 1);
    EXPECT_TRUE(edit->Alterado());
    EXPECT_EQ(edit->Background(), normal);
}

TEST(EditNumericEx, ValueTypedAndShownWithTheDisplayFormat)
{
    Janela janela;
    auto *numero = janela.Add(new TEditNumericEx);
    auto *outro = janela.Add(new QLineEdit);
    janela.Mostrar();
    outro->setFocus();
    EXPECT_EQ(numero->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    numero->setFocus();
    Digitar(numero, QStringLiteral("12a,5x"));
    EXPECT_EQ(numero->text(), QStringLiteral("12,5"));
    EXPECT_EQ(numero->Value(), Currency::fromRaw(125000));
    outro->setFocus();
    EXPECT_TRUE(numero->Alterado());

    numero->SetDisplayFormat(QStringLiteral("#,##0.00"));
    numero->SetValue(Currency::fromInt(1234));
    EXPECT_EQ(numero->text(), QStringLiteral("1.234,00"));
    numero->setFocus();
    EXPECT_EQ(numero->text(), QStringLiteral("1234"));
    outro->setFocus();
    EXPECT_FALSE(numero->Alterado());

    // Not nullable, and held to its maximum when left.
    numero->SetMaxValue(Currency::fromInt(100));
    numero->setFocus();
    numero->clear();
    outro->setFocus();
    EXPECT_EQ(numero->Value(), Currency());
    numero->setFocus();
    Digitar(numero, QStringLiteral("500"));
    outro->setFocus();
    EXPECT_EQ(numero->Value(), Currency::fromInt(100));
}

TEST(EditNumericEx, AnErrorOfTheExitEventIsShownNotDropped)
{
    ScopedScriptedDialogs dialogs;
    dialogs.QueueAnswer(mrOk);
    Janela janela;
    auto *numero = janela.Add(new TEditNumericEx);
    auto *outro = janela.Add(new QLineEdit);
    janela.Mostrar();
    numero->setFocus();
    QObject::connect(numero, &TCustomEditEx::OnExit, [] { throw Exception(QStringLiteral("Valor acima do limite")); });
    outro->setFocus();
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("Valor acima do limite"));
    EXPECT_EQ(dialogs.shownMessages[0].kind, DialogKind::Error);
}

TEST(ButtonEditEx, TheInnerButtonFiresItsEvent)
{
    TButtonEditEx edit;
    edit.setObjectName(QStringLiteral("edtCliente"));
    int cliques = 0;
    QObject::connect(&edit, &TButtonEditEx::OnButtonClick, [&cliques] { ++cliques; });
    edit.Button()->trigger();
    EXPECT_EQ(cliques, 1);
    EXPECT_FALSE(edit.UpperCase());
}
