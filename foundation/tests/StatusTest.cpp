/*
 * Checks that ExibirStatus writes a progress text into the registered label and then pauses, and
 * that a failing label leads to a message box instead of ending the program. The label, the pause
 * hook and the application title are shared by the whole process, so the fixture sets up the last
 * two and resets all three after each test.
 */
#include "foundation/Status.h"

#include "foundation/MsgBox.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Pause.h"
#include "platform/values/Exception.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Records each text it is given, or throws like a closed window once falhar is set.
class LabelGravado : public TLabelStatus {
public:
    QStringList textos;
    bool falhar = false;
    void SetCaption(const QString &Texto) override
    {
        if (falhar) throw Exception(QStringLiteral("janela fechada"));
        textos << Texto;
    }
};

class ExibirStatusTest : public ::testing::Test {
protected:
    QList<int> pausas;
    void SetUp() override
    {
        // Pauses are recorded instead of waited for. The hook captures this fixture, so TearDown
        // has to remove it.
        Pause::SetHook([this](int ms) { pausas << ms; });
        // The title the shell sets, not the program's internal name.
        QCoreApplication::setApplicationName(QStringLiteral("NERP"));
        SetApplicationTitle(QStringLiteral("Pedidos"));
    }
    void TearDown() override
    {
        // The failure test leaves its local label registered, and this drops that pointer.
        SetLabelStatus(nullptr);
        Pause::SetHook({});
        SetApplicationTitle(QString());
    }
};

}  // namespace

TEST_F(ExibirStatusTest, WritesIntoTheLabelAndWaitsSoThatItIsPainted)
{
    ExibirStatus(QStringLiteral("antes da janela"));
    // Without a label there is nothing to paint, hence no pause.
    EXPECT_TRUE(pausas.isEmpty());

    LabelGravado label;
    SetLabelStatus(&label);
    ExibirStatus(QStringLiteral("Conectando ao banco de dados..."));
    EXPECT_EQ(label.textos, QStringList{QStringLiteral("Conectando ao banco de dados...")});
    EXPECT_EQ(pausas, QList<int>{100});

    SetLabelStatus(nullptr);
    ExibirStatus(QStringLiteral("depois da janela"));
    EXPECT_EQ(label.textos.size(), 1);
}

TEST_F(ExibirStatusTest, AFailureIsShownAndTheProgramGoesOn)
{
    LabelGravado label;
    label.falhar = true;
    SetLabelStatus(&label);
    ScopedScriptedDialogs dialogs;
    dialogs.QueueAnswer(mrOk);
    ExibirStatus(QStringLiteral("Verificando versão"));
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    // The box joins the status text and the exception's message with a carriage return.
    EXPECT_EQ(dialogs.shownMessages.first().text, QStringLiteral("Verificando versão\rjanela fechada"));
    EXPECT_EQ(dialogs.shownMessages.first().buttons, QList<int>{mrOk});
    EXPECT_EQ(dialogs.shownMessages.first().caption, QStringLiteral("Pedidos"));
}
