/*
 * Checks the small status window shown while a mail is sent: its look and its non-modal display,
 * and that it lives only as long as one sending to a local fake SMTP server.
 */
#include "users/forms/UAEMailForm.h"

#include "platform/net/tests/FakeSmtpServer.h"

#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

TEST(UAEMailForm, ShownOnTopWithAnEmptyStatus)
{
    TUAEMailForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Envio de Email"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.size(), QSize(303, 34));
    auto *status = form.findChild<QLabel *>(QStringLiteral("lbStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Status email"));
    ASSERT_NE(form.findChild<QLabel *>(QStringLiteral("img")), nullptr);

    // Showing the window also clears the label, which until then holds its design text "Status
    // email".
    form.Mostrar();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_TRUE(status->text().isEmpty());
}

TEST(UAEMailForm, MadeForOneSendingAndGoneWithIt)
{
    FakeSmtpServer server;
    TMailUserAccess mail;
    mail.ServidorSMTP = QStringLiteral("127.0.0.1");
    mail.Porta = server.Port();
    mail.EmailRemetente = QStringLiteral("avisos@loja.com.br");
    // A QPointer turns null when its object is destroyed, so it can tell after the sending that
    // the window is gone. The unique_ptr returned by the callback hands the window over to the
    // mail component.
    QPointer<TUAEMailForm> janela;
    mail.CriarStatus = [&] {
        auto form = std::make_unique<TUAEMailForm>();
        janela = form.get();
        return form;
    };
    ASSERT_TRUE(mail.EnviaEmailAlteraUsuario(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("Não Alterada"),
                                             QStringLiteral("ana@loja.com.br"), QString()));
    EXPECT_EQ(server.Mails().size(), 1);
    EXPECT_TRUE(janela.isNull());
}
