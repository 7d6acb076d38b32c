#include "sales/EmailVenda.h"

#include "foundation/Configuracoes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using EmailVendaTest = DbTest;

// The order's mail goes out from the SMTP user, named only when the group names a sender: the
// user notices' placeholder for an unnamed one is theirs, not the customer's.
TEST_F(EmailVendaTest, TheSenderIsTheSmtpUserNamedOnlyWhenTheGroupNamesOne)
{
    const QString grupo = QStringLiteral("Email");
    SetConfig(grupo, QStringLiteral("UsuarioEmail"), QStringLiteral("vendas@loja.example.com"), false, Conexao());
    const struct {
        const char *guardado;
        const char *nome;
    } casos[] = {{"", ""}, {"Loja Modelo", "Loja Modelo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        SetConfig(grupo, QStringLiteral("NomeRemetente"), *c.guardado ? Variant(QString::fromUtf8(c.guardado)) : Variant(), false, Conexao());
        const TConfigEmailVenda config = LerConfigEmailVenda(Conexao());
        EXPECT_EQ(config.Remetente.name, QString::fromUtf8(c.nome));
        EXPECT_EQ(config.Remetente.address, QStringLiteral("vendas@loja.example.com"));
        EXPECT_EQ(config.Usuario, QStringLiteral("vendas@loja.example.com"));
    }
}

}  // namespace
