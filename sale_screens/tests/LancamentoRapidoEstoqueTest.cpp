/*
 * Checks the stock rule for one item with a table of cases. Each case writes three settings, fills
 * a product in memory and asks VerificarEstoqueItem whether the quantity may be sold; the answer
 * is empty when it may, or holds the notice to show. The stock of the kit's materials comes from
 * the fixture's database, while the product's own stock comes from the case.
 */
#include "TelasVendaFixture.h"

#include "data/ProdutoDto.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "sales/Estoque.h"
#include "sales/LancamentoRapido.h"

namespace {

using LancamentoRapidoTest = TelasVendaTest;

}  // namespace

// The stock rule over the settings and the product's kind. The kit (4) is made of 1 Tinta (10 in
// stock) and 2 Rolo (20 in stock).
TEST_F(LancamentoRapidoTest, TheStockRuleFollowsTheSettingsAndTheKindOfProduct)
{
    struct Caso {
        const char *regra;
        const char *bloquear, *calcularPropria, *moduloProducao;  // nullptr: the default
        const char *tipo, *manufatura, *mista;
        int estoque, quantidade;
        const char *mensagem;  // nullptr: passes
    };
    // The number is the stock on hand with three decimals, so both cases that expect this text
    // have 2 in stock and ask for 3.
    const char *falta = "Só existem 2,000 unidades disponíveis.";
    // 11 units need 11 Tinta and 22 Rolo, more than the 10 and 20 in stock; 5 units need 5 and 10
    // and pass. Where the product's own stock is 100, a refusal proves that the materials were
    // counted instead.
    const char *composto = "A quantidade de composto excede o estoque de materia prima.\r";
    for (const Caso &c : {
             Caso{"product with enough stock", nullptr, nullptr, nullptr, "P", "-", "N", 2, 2, nullptr},
             Caso{"product short of stock", nullptr, nullptr, nullptr, "P", "-", "N", 2, 3, falta},
             Caso{"a service is never refused", nullptr, nullptr, nullptr, "S", "-", "N", 0, 5, nullptr},
             Caso{"negative stock allowed", "False", nullptr, nullptr, "P", "-", "N", 0, 5, nullptr},
             Caso{"kit short of raw material", nullptr, nullptr, nullptr, "P", "K", "N", 0, 11, composto},
             Caso{"kit with its raw material", nullptr, nullptr, nullptr, "P", "K", "N", 0, 5, nullptr},
             Caso{"own production by its raw material", nullptr, nullptr, nullptr, "P", "P", "N", 100, 11, composto},
             Caso{"own production counted as stock", nullptr, "S", "S", "P", "P", "N", 2, 3, falta},
             Caso{"own production left to the production module", nullptr, nullptr, "S", "P", "P", "N", 0, 11, nullptr},
             Caso{"mixed production: raw material even with the module", nullptr, "S", "S", "P", "P", "S", 100, 11, composto},
         }) {
        SCOPED_TRACE(c.regra);
        // All three settings are written for every case, defaults included, so nothing carries
        // over from the case before.
        Config("InfoGeral", "BloquearEstoqueNegativo", c.bloquear ? c.bloquear : "True");
        Config("Estoque", "CALCULAR_PRODUCAO_PROPRIA", c.calcularPropria ? c.calcularPropria : "N");
        Config("Estoque", "MODULO_PRODUCAO", c.moduloProducao ? c.moduloProducao : "N");
        TProdutoDto produto(&DM().FDConnection);
        // Always the kit's id, so the materials are found in the database; kind, manufacture and
        // stock are set only on this object.
        produto.ID = 4;
        produto.IdEstoque = 1;
        produto.Tipo = QString::fromLatin1(c.tipo);
        produto.Manufatura = QString::fromLatin1(c.manufatura);
        produto.ProducaoMista = QString::fromLatin1(c.mista);
        produto.Estoque = Currency::fromInt(c.estoque);
        const std::unique_ptr<TEstoque> estoque = TEstoque::GetInstance(nullptr, DM().FDConnection, SessaoPrograma(), nullptr);
        const std::optional<TAviso> recusa = VerificarEstoqueItem(*estoque, produto, Currency::fromInt(c.quantidade));
        EXPECT_TRUE(Mensagens().isEmpty());  // the refusal is the screen's to show
        EXPECT_EQ(!recusa, c.mensagem == nullptr);
        // The second condition keeps an unexpected pass from reading an empty optional; the line
        // above has already reported it.
        if (c.mensagem && recusa) {
            // Only the start is compared, so a message may go on after the expected text.
            EXPECT_TRUE(recusa->Texto.startsWith(QString::fromUtf8(c.mensagem))) << recusa->Texto.toStdString();
            EXPECT_EQ(recusa->Flags, mbIconError);
        }
    }
}
