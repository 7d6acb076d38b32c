/*
 * Runs the timed message box and checks its countdown, its buttons and its results. MsgBoxTime
 * blocks until the box closes, so whatever must happen while it is open is handed to WhenModal
 * before the call. In these tests Ok gives 6, while Sair and Escape give 7, and a call made while
 * another box is open gives 0. The length of a countdown second is a setting shared by the whole
 * class, which the fixture shortens and puts back.
 */
#include "foundation/forms/MsgBoxTime.h"

#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
constexpr int Passo = 20;  // milliseconds one countdown second lasts here

class MsgBoxTimeTest : public testing::Test {
protected:
    void SetUp() override { TfrmMensagemTime::SetDuracaoSegundo(Passo); }
    // The setting is static and outlives the test, so it goes back to a real second of 1000 ms for
    // whatever runs next.
    void TearDown() override { TfrmMensagemTime::SetDuracaoSegundo(1000); }
};

// The timed message as the operator sees it: its controls, found by their names.
struct TDialogo {
    explicit TDialogo(QWidget *modal) : Tela(qobject_cast<TfrmMensagemTime *>(modal)) {}
    // Must stay the first member: members are initialised in the order they are declared, and the
    // lookups below search inside Tela.
    TfrmMensagemTime *Tela;
    QLabel *lMensagem = Controle<QLabel>(Tela, "lMensagem");
    QLabel *imgAviso = Controle<QLabel>(Tela, "imgAviso");
    QLabel *imgPergunta = Controle<QLabel>(Tela, "imgPergunta");
    QLabel *imgTucaAlerta = Controle<QLabel>(Tela, "imgTucaAlerta");
    QWidget *lcPergunta = Controle<QWidget>(Tela, "lcPergunta");
    QPushButton *BtnSair = Controle<QPushButton>(Tela, "BtnSair");
    QPushButton *BtnCancel = Controle<QPushButton>(Tela, "BtnCancel");
    QPushButton *BtnOk = Controle<QPushButton>(Tela, "BtnOk");
    QTimer *TimerFechar = Controle<QTimer>(Tela, "TimerFechar");
};
}

TEST_F(MsgBoxTimeTest, AutomaticKindsCloseThemselves)
{
    // Nobody presses a button here, so the call returning at all proves that the box closed
    // itself. The automatic notice ends with 7 and the automatic question, below, with 6, the same
    // result as Ok.
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Pedido salvo"), QStringLiteral("Aviso"), 3, nullptr, tmAvisoAutomatico), 7);
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Imprimir?"), QStringLiteral("Pergunta"), 3, nullptr, tmPerguntaAutomatico), 6);
}

TEST_F(MsgBoxTimeTest, ANoticeCountsDownOnItsDisabledButtonAndKeysWaitForIt)
{
    QStringList legendas;
    bool teclasFecharam = false;
    WhenModal([&](QWidget *modal) {
        const TDialogo d(modal);
        EXPECT_FALSE(d.BtnSair->isEnabled());
        EXPECT_FALSE(d.lcPergunta->isVisible());
        // Taken before the first tick, since "Sair (5s)" is already on the button when the box
        // opens.
        legendas << d.BtnSair->text();
        // Qt runs slots in the order they were connected, so this one reads the caption after the
        // box has updated it. Using the box as context drops the connection when it is destroyed.
        QObject::connect(d.TimerFechar, &QTimer::timeout, d.Tela, [&legendas, d] { legendas << d.BtnSair->text(); });
        Teclar(d.Tela, Qt::Key_Return);
        Teclar(d.Tela, Qt::Key_Escape);
        d.Tela->close();  // the frame (Alt+F4) does not close it either
        teclasFecharam = !d.Tela->isVisible();
        // Five steps of 20 ms take about 100 ms; the 5000 is just an upper limit for a slow
        // machine. The Return pressed after it is the one that closes the box.
        EXPECT_TRUE(QTest::qWaitFor([d] { return d.BtnSair->isEnabled(); }, 5000));
        Teclar(d.Tela, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Aguarde"), QStringLiteral("Aviso"), 5, nullptr, tmAviso), 7);
    EXPECT_FALSE(teclasFecharam);
    // Six captions come from the opening one and five ticks, the last tick removing the count and
    // enabling the button.
    EXPECT_EQ(legendas, (QStringList{"Sair (5s)", "Sair (4s)", "Sair (3s)", "Sair (2s)", "Sair (1s)", "Sair"}));
}

TEST_F(MsgBoxTimeTest, BloquearTudoHoldsBothQuestionButtonsUntilTheEnd)
{
    WhenModal([](QWidget *modal) {
        const TDialogo d(modal);
        // With the last argument of the call set to true, Ok and Cancel are both held. The count
        // is shown on Ok, and both are released together when it ends.
        EXPECT_FALSE(d.BtnOk->isEnabled());
        EXPECT_FALSE(d.BtnCancel->isEnabled());
        EXPECT_EQ(d.BtnOk->text(), QStringLiteral("Ok (2s)"));
        EXPECT_TRUE(QTest::qWaitFor([d] { return d.BtnOk->isEnabled(); }, 5000));
        EXPECT_TRUE(d.BtnCancel->isEnabled());
        EXPECT_EQ(d.BtnOk->text(), QStringLiteral("Ok"));
        Teclar(d.Tela, Qt::Key_Escape);
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Confirma?"), QStringLiteral("Pergunta"), 2, nullptr, tmPergunta, true), 7);
}

TEST_F(MsgBoxTimeTest, WithoutCountdownTheButtonsWorkAtOnce)
{
    WhenModal([](QWidget *modal) {
        const TDialogo d(modal);
        EXPECT_EQ(d.BtnOk->text(), QStringLiteral("Ok"));
        EXPECT_TRUE(d.BtnOk->isEnabled());
        EXPECT_TRUE(d.imgPergunta->isVisible());
        EXPECT_EQ(d.Tela->windowTitle(), QStringLiteral("Pergunta - "));
        Teclar(d.Tela, Qt::Key_Return);
    });
    // A countdown of 0 seconds starts none: Ok has its plain caption and works from the start, so
    // Return answers with 6.
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Confirma?"), QStringLiteral("Pergunta"), 0, nullptr, tmPergunta), 6);
}

TEST_F(MsgBoxTimeTest, OnlyOneTimedMessageAtATime)
{
    // Starts at -1, a value the checks do not expect, so that a 0 at the end must have come from
    // the inner call.
    int segundo = -1;
    WhenModal([&](QWidget *modal) {
        // Asked for while the first box is open, this one must return at once without showing
        // anything; the outer box is then closed through its own button.
        segundo = MsgBoxTime(QStringLiteral("outra"), QStringLiteral("x"), 0);
        TDialogo(modal).BtnSair->click();
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("uma"), QStringLiteral("x"), 0), 7);
    EXPECT_EQ(segundo, 0);
}

TEST_F(MsgBoxTimeTest, APoseSetsTheHeightAndCentresTheText)
{
    WhenModal([](QWidget *modal) {
        const TDialogo d(modal);
        EXPECT_TRUE(d.imgTucaAlerta->isVisible());
        EXPECT_FALSE(d.imgAviso->isVisible());
        // The picture decides the height: the box is as tall as the picture plus 50 pixels,
        // whatever the text needs.
        EXPECT_EQ(d.Tela->height(), d.imgTucaAlerta->height() + 50);
        EXPECT_EQ(d.lMensagem->width(), 219);
        // The text is centred over the whole height by whole-number division, so an odd remainder
        // puts it half a pixel higher.
        EXPECT_EQ(d.lMensagem->y(), (d.Tela->height() - d.lMensagem->height()) / 2);
        EXPECT_EQ(d.lMensagem->x(), d.imgTucaAlerta->x() + d.imgTucaAlerta->width() + 6);
        d.BtnSair->click();
    });
    MsgBoxTime(QStringLiteral("linha 1\nlinha 2\nlinha 3"), QStringLiteral("x"), 0, nullptr, tmAviso, false, false,
               ttuAlerta);
}
