/*
 * Checks the support chat link, first as a pure function of number, company name and CNPJ, then as
 * LinkSuporte builds it from the empresa and configuracoes tables. The link is read back by
 * parsing its query, so the tests compare values and not one long text.
 */
#include "shell/Suporte.h"

#include "foundation/Configuracoes.h"
#include "platform/db/Connection.h"
#include "test_support/TestDatabase.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {
QString parametro(const QUrl &url, const char *nome)
{
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(nome), QUrl::FullyDecoded);
}
}  // namespace

TEST(LinkWhatsApp, EveryValueIsEncodedOnItsOwn)
{
    const QUrl url = LinkWhatsApp(QStringLiteral("11999990000"), QStringLiteral("Pão & Cia+Filhos #1=?"),
                                  QStringLiteral("12345678000190"));
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    // The encoded form is inspected because decoding would hide whether a reserved character had
    // been escaped.
    const QString encoded = QString::fromLatin1(url.toEncoded());
    EXPECT_FALSE(encoded.contains(QLatin1Char(' ')));
    EXPECT_FALSE(encoded.contains(QLatin1Char('#'))) << "nenhum fragmento vindo do nome";
    EXPECT_TRUE(encoded.contains(QStringLiteral("%2B"))) << "o + não pode virar espaço";
    QUrlQuery q(url);
    EXPECT_EQ(q.queryItems().size(), 2) << "o & do nome não cria parâmetro";
    // The number is given without a country code; the link puts 55 in front.
    EXPECT_EQ(parametro(url, "phone"), QStringLiteral("5511999990000"));
    EXPECT_EQ(parametro(url, "text"), QStringLiteral("Olá, sou da empresa: *Pão & Cia+Filhos #1=?* de CNPJ: *12345678000190*. "
                                                     "Gostaria de tirar uma dúvida."));
}

namespace {
class LinkSuporteTest : public DbTest {};
}  // namespace

TEST_F(LinkSuporteTest, AnEmptySettingGetsTheSupportLineAndTheCompanyIsNamed)
{
    Db().Exec(QStringLiteral("INSERT INTO empresa (razaoSocial, cnpj) VALUES ('Loja Modelo', '12.345.678/0001-90')"));
    for (const char *inicial : {"", "0"}) {
        SCOPED_TRACE(inicial);
        Db().Exec(QStringLiteral("DELETE FROM configuracoes"));
        // The empty case inserts no row at all, so a missing setting and a stored "0" must both
        // lead to the default number.
        if (*inicial) Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'WHATSAPP', '%1')").arg(inicial));
        const QUrl url = LinkSuporte(Conexao());
        EXPECT_EQ(parametro(url, "phone"), QStringLiteral("55") + NumeroSuportePadrao());
        EXPECT_TRUE(parametro(url, "text").contains(QStringLiteral("*Loja Modelo* de CNPJ: *12.345.678/0001-90*")));
        // Read on the connection that wrote it, which sees its own uncommitted change.
        EXPECT_EQ(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("WhatsApp"), 0, Conexao()).toString(), NumeroSuportePadrao());
        // Written without a commit: the caller's unit of work decides.
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE chave = 'WHATSAPP' AND valor <> '0'")),
                  QStringLiteral("0"));
        // Undoes the default just written, so that the next round starts without it and its
        // DELETE, sent through Db(), need not wait for this transaction.
        Conexao().Rollback();
    }
    // Updates the row the "0" round inserted; the rollback undid only the change LinkSuporte made.
    Db().Exec(QStringLiteral("UPDATE configuracoes SET valor = '4833330000' WHERE chave = 'WHATSAPP'"));
    EXPECT_EQ(parametro(LinkSuporte(Conexao()), "phone"), QStringLiteral("554833330000"));
}
