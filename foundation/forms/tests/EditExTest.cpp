/*
 * Exercises the text, numeric and button edit boxes mostly through real focus changes, because
 * their entry and exit work hangs on focus. A box usually sits beside a plain line edit in an
 * active window; giving that neighbour the focus is what leaves the box. Entry sets the focus
 * colour and the old text or the plain number, and exit settles the changed flag, the value and
 * the formatted text. The expected order is therefore add, show, focus, type, move away, then
 * check. Scripted dialogs take the place of message boxes, with their answers queued beforehand.
 */
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/tests/Janela.h"
#include "platform/ui/tests/Typing.h"
#include "platform/values/Exception.h"
#include "platform/dialogs/DialogService.h"

#include <QAction>
#include <QClipboard>
#include <QApplication>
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
        // Read after the focus has moved away; while the box still had the focus this would store
        // the focus colour as the normal one.
        normal = edit->Background();
    }
    // Adding a control to the window's layout makes it a child of the window, which then deletes
    // it. The pointers below are borrowed and end with the window.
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
    // The read-only colour wins over the focus colour, on entry as well as on exit.
    EXPECT_EQ(edit->Background(), SoLeitura);
    outro->setFocus();
    EXPECT_EQ(edit->Background(), SoLeitura);
    edit->SetReadOnlyEx(false);
    EXPECT_EQ(edit->Background(), normal);
}

TEST_F(EditExTest, NoFocusColourWithClDefault)
{
    // clDefault stands for no focus colour at all, so entry leaves the background as it was.
    edit->SetColorSelection(clDefault);
    edit->setFocus();
    EXPECT_EQ(edit->Background(), normal);
}

TEST_F(EditExTest, AnErrorOfTheExitEventIsSwallowed)
{
    int saidas = 0;
    QObject::connect(edit, &TCustomEditEx::OnExit, [&saidas] {
        // Counted before the throw, so that a count of 1 proves the handler ran and the exception
        // was really raised.
        ++saidas;
        throw Exception(QStringLiteral("falha no OnExit"));
    });
    edit->setFocus();
    Digitar(edit, QStringLiteral("a"));
    // The exit event runs inside this call, so an exception that got past the box would surface
    // here. The changed flag and the normal colour checked below show that the exit is completed
    // in spite of the error.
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
    // The alignment also carries a vertical flag, so the horizontal part is masked out before
    // comparing.
    EXPECT_EQ(numero->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    numero->setFocus();
    // The letters are dropped one by one as they are typed while the decimal comma is kept, so
    // "12a,5x" leaves "12,5".
    Digitar(numero, QStringLiteral("12a,5x"));
    EXPECT_EQ(numero->text(), QStringLiteral("12,5"));
    // Raw currency counts ten-thousandths: 12.5 x 10000 = 125000. The value can be read before the
    // box is left.
    EXPECT_EQ(numero->Value(), Currency::fromRaw(125000));
    outro->setFocus();
    EXPECT_TRUE(numero->Alterado());

    numero->SetDisplayFormat(QStringLiteral("#,##0.00"));
    numero->SetValue(Currency::fromInt(1234));
    EXPECT_EQ(numero->text(), QStringLiteral("1.234,00"));
    numero->setFocus();
    // Entry swaps the formatted text for the plain number, "1.234,00" for "1234", so that the
    // operator edits no separators.
    EXPECT_EQ(numero->text(), QStringLiteral("1234"));
    outro->setFocus();
    // The text has gone from formatted to plain and back, yet nothing was typed, so the change of
    // form must not count as a change of value.
    EXPECT_FALSE(numero->Alterado());

    // Not nullable, and held to its maximum when left.
    numero->SetMaxValue(Currency::fromInt(100));
    numero->setFocus();
    numero->clear();
    outro->setFocus();
    // An emptied box reads as zero once it is left, not as a null value.
    EXPECT_EQ(numero->Value(), Currency());
    numero->setFocus();
    Digitar(numero, QStringLiteral("500"));
    outro->setFocus();
    // The maximum is applied at exit: 500 can be typed in full and becomes 100 when the focus
    // moves on.
    EXPECT_EQ(numero->Value(), Currency::fromInt(100));
}

TEST(EditNumericEx, AnErrorOfTheExitEventIsShownNotDropped)
{
    ScopedScriptedDialogs dialogs;
    // Queued before the focus moves, because the message is shown and answered inside the setFocus
    // call below.
    dialogs.QueueAnswer(mrOk);
    Janela janela;
    auto *numero = janela.Add(new TEditNumericEx);
    auto *outro = janela.Add(new QLineEdit);
    janela.Mostrar();
    numero->setFocus();
    QObject::connect(numero, &TCustomEditEx::OnExit, [] { throw Exception(QStringLiteral("Valor acima do limite")); });
    // Unlike the plain text box, which drops the handler's error, the numeric box turns it into
    // one error dialog carrying the exception's text.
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
    // Triggers the inner action directly, so neither a mouse click nor a shown window is needed.
    edit.Button()->trigger();
    EXPECT_EQ(cliques, 1);
    // This box leaves the case as typed, whereas TEditEx turned "bia" into "BIA" with no setting
    // made.
    EXPECT_FALSE(edit.UpperCase());
}

// A money box holds no more than a value's text: typing stops there, and a longer paste, which
// cut to that length would be another number, is refused whole. A number past the range is
// refused when left: the value it had stays and the operator is told why.
TEST(EditNumericEx, HoldsAValuesTextAndRefusesWhatIsPastTheRange)
{
    ScopedScriptedDialogs dialogs;
    dialogs.QueueAnswer(mrOk);
    dialogs.QueueAnswer(mrOk);
    Janela janela;
    auto *numero = janela.Add(new TEditNumericEx);
    auto *outro = janela.Add(new QLineEdit);
    janela.Mostrar();
    int saidas = 0;
    QObject::connect(numero, &TCustomEditEx::OnExit, [&saidas] { ++saidas; });

    numero->setFocus();
    // Offers 134 characters, two for "0," and 132 zeros. The box must stop at
    // Currency::MaxTextLength, and what it then holds is kept to compare with after the paste.
    Digitar(numero, QStringLiteral("0,") + QString(132, QLatin1Char('0')));
    const QString cheio = numero->text();
    EXPECT_EQ(cheio.size(), Currency::MaxTextLength);
    // With everything selected a paste would replace the old text, so the refusal below is due to
    // the length of the pasted text alone and not to what the box already held.
    numero->selectAll();
    // Twenty zeros and "12" make 22 characters. Losing just the last one would turn 12 into 1,
    // which is why the paste is refused rather than cut.
    QGuiApplication::clipboard()->setText(QString(20, QLatin1Char('0')) + QStringLiteral("12"));
    QTest::keyClick(numero, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(numero->text(), cheio);
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("Este campo aceita apenas números, com até 4 casas decimais."));
    outro->setFocus();
    EXPECT_EQ(numero->Value(), Currency());

    numero->setFocus();
    Digitar(numero, QStringLiteral("12,5"));
    outro->setFocus();
    // One exit with the long zero and one with 12,5. This fixes the count before the refused exit,
    // which must not add to it.
    ASSERT_EQ(saidas, 2);

    numero->setFocus();
    numero->selectAll();
    // Sixteen nines fit the box as text but lie above the largest currency value, whose whole part
    // has fifteen digits. Length is checked while typing and range at exit, so this gets as far as
    // the exit.
    Digitar(numero, QStringLiteral("9999999999999999"));
    outro->setFocus();
    // The first message came from the refused paste, so the range error is the second one.
    ASSERT_EQ(dialogs.shownMessages.size(), 2);
    EXPECT_EQ(dialogs.shownMessages[1].text, Currency::outOfRangeMessage(QStringLiteral("9999999999999999")));
    EXPECT_EQ(numero->Value(), Currency::fromRaw(125000));
    EXPECT_EQ(numero->text(), QStringLiteral("12,5"));
    // A refused value does not fire OnExit: the count stays at 2 although the focus was sent away
    // a third time.
    EXPECT_EQ(saidas, 2);

    // With thousands separators the shown text of a large value is whole.
    numero->SetDisplayFormat(QStringLiteral("#,##0.00"));
    numero->SetValue(Currency::max());
    EXPECT_EQ(numero->text(), QStringLiteral("922.337.203.685.477,58"));
}

// A dialog opened by one box's exit, while the focus moves on to the next box: the window loses
// the keyboard and gets it back, and neither box is left or entered again for it.
TEST(EditNumericEx, ADialogOpenedOnTheWayIsNoExitOfTheNextBox)
{
    Janela janela;
    auto *primeiro = janela.Add(new TEditNumericEx);
    auto *segundo = janela.Add(new TEditNumericEx);
    auto *outro = janela.Add(new QLineEdit);
    // Three decimal places make the formatted text differ from the plain one, so the texts checked
    // below tell whether a box is in its editing or its displayed state.
    for (TEditNumericEx *e : {primeiro, segundo}) e->SetDisplayFormat(QStringLiteral("#,##0.000"));
    janela.Mostrar();
    outro->setFocus();
    // The second box, entered and left once with 0, is then shown another value by the form.
    segundo->setFocus();
    outro->setFocus();
    // The earlier entry remembered 0. If the next entry did not take the old value afresh, 7
    // against 0 would be reported as a change made by the operator.
    segundo->SetValue(Currency::fromInt(7));
    int saidasDoSegundo = 0;
    // Connected after the first visit to the second box, so that visit is not counted and the
    // count starts at 0.
    QObject::connect(segundo, &TCustomEditEx::OnExit, [&saidasDoSegundo] { ++saidasDoSegundo; });
    QObject::connect(primeiro, &TCustomEditEx::OnExit, [&janela, primeiro] {
        if (!primeiro->Alterado()) return;
        QWidget dialogo;
        dialogo.show();
        dialogo.activateWindow();
        // The wait runs the event loop while the focus change is still under way, so the window's
        // loss and return of the keyboard happen inside the outer setFocus call. A failed ASSERT
        // here leaves the handler, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
        dialogo.hide();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    });

    primeiro->setFocus();
    Digitar(primeiro, QStringLiteral("8"));
    segundo->setFocus();
    EXPECT_EQ(saidasDoSegundo, 0);
    EXPECT_EQ(QApplication::focusWidget(), segundo);
    // The plain "7" instead of "7,000" shows that the second box was properly entered in spite of
    // the interruption.
    EXPECT_EQ(segundo->text(), QStringLiteral("7"));
    outro->setFocus();
    EXPECT_EQ(saidasDoSegundo, 1);
    EXPECT_FALSE(segundo->Alterado());
    EXPECT_EQ(segundo->Value(), Currency::fromInt(7));

    // What is being typed stays in the box while another window has the keyboard.
    segundo->setFocus();
    Digitar(segundo, QStringLiteral("12,5"));
    QWidget dialogo;
    dialogo.show();
    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    EXPECT_EQ(saidasDoSegundo, 1);
    // The value follows the typed text without an exit: the count above is still 1.
    EXPECT_EQ(segundo->Value(), Currency::fromRaw(125000));
    dialogo.hide();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_EQ(segundo->text(), QStringLiteral("12,5"));
    outro->setFocus();
    EXPECT_EQ(saidasDoSegundo, 2);
    EXPECT_TRUE(segundo->Alterado());
    // The real exit is what applies the format, giving "12,500"; while the other window was active
    // the text stayed "12,5".
    EXPECT_EQ(segundo->text(), QStringLiteral("12,500"));
}
