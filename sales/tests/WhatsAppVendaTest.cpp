#include "sales/WhatsAppVenda.h"

#include "foundation/tests/QtPrinters.h"

#include <gtest/gtest.h>

TEST(LinkPropostaWhatsApp, TheMobilesDigitsFollow55AndTheMessageIsOneEncodedValue)
{
    const QString link = QStringLiteral("https://h/a?b=1&c=2#d+e");
    for (const char *celular : {"(11) 98765-4321", "11987654321", " 11 98765 4321 "}) {
        SCOPED_TRACE(celular);
        const QUrl url = LinkPropostaWhatsApp(QStringLiteral("https://wa.me"), QString::fromLatin1(celular), link, false);
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).section(QLatin1Char('?'), 0, 0), QStringLiteral("https://wa.me/5511987654321"));
        EXPECT_TRUE(url.query(QUrl::FullyEncoded).startsWith(QStringLiteral("&text=Ol%C3%A1%20%21%20Sua%20proposta")));
        // Read back as the other end does: "+" stays a plus only when it was encoded.
        EXPECT_EQ(QUrl::fromPercentEncoding(url.query(QUrl::FullyEncoded).mid(6).toLatin1()), MensagemPropostaWhatsApp(link, false));
        EXPECT_FALSE(url.hasFragment());
    }
}

// The greeting names what the document is: a quote's proposal, or a pre-sale.
TEST(LinkPropostaWhatsApp, APreSaleIsNoQuote)
{
    const QString link = QStringLiteral("https://h/p.pdf");
    EXPECT_EQ(MensagemPropostaWhatsApp(link, false),
              QStringLiteral("Olá ! Sua proposta de orçamento está disponível para visualização e download, verifique no link: ") + link);
    EXPECT_EQ(MensagemPropostaWhatsApp(link, true),
              QStringLiteral("Olá ! Sua pré-venda está disponível para visualização e download, verifique no link: ") + link);
}
