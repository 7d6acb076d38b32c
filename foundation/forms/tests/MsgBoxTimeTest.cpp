#include "foundation/forms/MsgBoxTime.h"

#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int Passo = 20;  // milliseconds one countdown second lasts here

class MsgBoxTimeTest : public testing::Test {
protected:
    void SetUp() override { TfrmMensagemTime::SetDuracaoSegundo(Passo); }
    void TearDown() override { TfrmMensagemTime::SetDuracaoSegundo(1000); }
};

TfrmMensagemTime *Dialogo(QWidget *modal) { return qobject_cast<TfrmMensagemTime *>(modal); }
}

TEST_F(MsgBoxTimeTest, AutomaticKindsCloseThemselves)
{
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Pedido salvo"), QStringLiteral("Aviso"), 3, nullptr, tmAvisoAutomatico), 7);
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Imprimir?"), QStringLiteral("Pergunta"), 3, nullptr, tmPerguntaAutomatico), 6);
}

TEST_F(MsgBoxTimeTest, ANoticeCountsDownOnItsDisabledButtonAndKeysWaitForIt)
{
    QStringList legendas;
    bool teclasFecharam = false;
    WhenModal([&](QWidget *modal) {
        TfrmMensagemTime *d = Dialogo(modal);
        EXPECT_FALSE(d->BtnSair->isEnabled());
        EXPECT_FALSE(d->lcPergunta->isVisible());
        legendas << d->BtnSair->text();
        QObject::connect(d->TimerFechar, &QTimer::timeout, d, [&legendas, d] { legendas << d->BtnSair->text(); });
        Teclar(d, Qt::Key_Return);
        Teclar(d, Qt::Key_Escape);
        d->close();  // the frame (Alt+F4) does not close it either
        teclasFecharam = !d->isVisible();
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->BtnSair->isEnabled(); }, 5000));
        Teclar(d, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Aguarde"), QStringLiteral("Aviso"), 5, nullptr, tmAviso), 7);
    EXPECT_FALSE(teclasFecharam);
    EXPECT_EQ(legendas, (QStringList{"Sair (5s)", "Sair (4s)", "Sair (3s)", "Sair (2s)", "Sair (1s)", "Sair"}));
}

TEST_F(MsgBoxTimeTest, BloquearTudoHoldsBothQuestionButtonsUntilTheEnd)
{
    WhenModal([](QWidget *modal) {
        TfrmMensagemTime *d = Dialogo(modal);
        EXPECT_FALSE(d->BtnOk->isEnabled());
        EXPECT_FALSE(d->BtnCancel->isEnabled());
        EXPECT_EQ(d->BtnOk->text(), QStringLiteral("Ok (2s)"));
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->BtnOk->isEnabled(); }, 5000));
        EXPECT_TRUE(d->BtnCancel->isEnabled());
        EXPECT_EQ(d->BtnOk->text(), QStringLiteral("Ok"));
        Teclar(d, Qt::Key_Escape);
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Confirma?"), QStringLiteral("Pergunta"), 2, nullptr, tmPergunta, true), 7);
}

TEST_F(MsgBoxTimeTest, WithoutCountdownTheButtonsWorkAtOnce)
{
    WhenModal([](QWidget *modal) {
        TfrmMensagemTime *d = Dialogo(modal);
        EXPECT_EQ(d->BtnOk->text(), QStringLiteral("Ok"));
        EXPECT_TRUE(d->BtnOk->isEnabled());
        EXPECT_TRUE(d->imgPergunta->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Pergunta - "));
        Teclar(d, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Confirma?"), QStringLiteral("Pergunta"), 0, nullptr, tmPergunta), 6);
}

TEST_F(MsgBoxTimeTest, OnlyOneTimedMessageAtATime)
{
    int segundo = -1;
    WhenModal([&](QWidget *modal) {
        segundo = MsgBoxTime(QStringLiteral("outra"), QStringLiteral("x"), 0);
        Dialogo(modal)->BtnSair->click();
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("uma"), QStringLiteral("x"), 0), 7);
    EXPECT_EQ(segundo, 0);
}

TEST_F(MsgBoxTimeTest, APoseSetsTheHeightAndCentresTheText)
{
    WhenModal([](QWidget *modal) {
        TfrmMensagemTime *d = Dialogo(modal);
        EXPECT_TRUE(d->imgTucaAlerta->isVisible());
        EXPECT_FALSE(d->imgAviso->isVisible());
        EXPECT_EQ(d->height(), d->imgTucaAlerta->height() + 50);
        EXPECT_EQ(d->lMensagem->width(), 219);
        EXPECT_EQ(d->lMensagem->y(), (d->height() - d->lMensagem->height()) / 2);
        EXPECT_EQ(d->lMensagem->x(), d->imgTucaAlerta->x() + d->imgTucaAlerta->width() + 6);
        d->BtnSair->click();
    });
    MsgBoxTime(QStringLiteral("linha 1\nlinha 2\nlinha 3"), QStringLiteral("x"), 0, nullptr, tmAviso, false, false,
               ttuAlerta);
}
