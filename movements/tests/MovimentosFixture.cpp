/*
 * Builds and takes down the surroundings shared by the movement tests, and offers helpers that add
 * products, number series, sale lines and movement objects. The base database must be up before
 * anything else, since the helpers write through Db() and the customer is built on Conexao().
 * Clock, pause hook and environment variable are global to the process, so TearDown puts each of
 * them back for the next test.
 */
#include "movements/tests/MovimentosFixture.h"

#include "movements/tests/MovimentosTeste.h"
#include "platform/os/Clock.h"
#include "platform/os/Pause.h"

#include <cstdlib>

void MovimentosTest::SetUp()
{
    DbTest::SetUp();
    // A fatal assertion leaves only the function it stands in, so a failed base setup has to be
    // noticed here; otherwise the SQL below would run without a ready database.
    if (HasFatalFailure()) return;
    fSessao.Empresa.CodCidade = QStringLiteral("3550308");
    fSessao.Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
    fSessao.Empresa.CRT = 1;
    fSessao.Empresa.Ambiente = 2;
    fSessao.IdOperador = 7;
    setenv("NERP_HOME", Home.path().toLocal8Bit().constData(), 1);
    Clock::SetFixed(QDateTime(QDate(2024, 1, 17), QTime(14, 5, 9)));
    // The hook captures this fixture, so it must be removed before the fixture is destroyed.
    Pause::SetHook([this](int) { ++Pausas; });

    // Produto puts its products in group 1, so the groups are inserted first.
    Db().Exec(QStringLiteral("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo) VALUES (1, 'Geral', 'P'), "
                             "(2, 'Metro cortado', 'C')"));
    Produto(1, QStringLiteral("cstICMS = '000', pICMS = 18, cstPIS = '01', pPIS = 1.65, cstCOFINS = '01', "
                              "pCOFINS = 7.6, cstIPI = '50', pIPI = 10, codCfop = '5405'"));

    Cliente = std::make_unique<TPessoaDto>(&Conexao());
    Cliente->ForceId(3);
    Cliente->Tipo = QStringLiteral("J");
    Cliente->Cpfcnpj = QStringLiteral("04252011000110");
    Cliente->Razaosocial = QStringLiteral("Construtora Horizonte Ltda");
    Cliente->Rgie = QStringLiteral("123456789110");
    Cliente->Email = QStringLiteral("compras@horizonte.example.com");
    Cliente->Tel = QStringLiteral("2122334455");
    Cliente->Codpais = QStringLiteral("1058");
    Cliente->Uf = QStringLiteral("RJ");
    Cliente->Codcidade = QStringLiteral("3304557");
    Cliente->Cidade = QStringLiteral("Rio de Janeiro");
    Cliente->Bairro = QStringLiteral("Centro");
    Cliente->Logradouro = QStringLiteral("Avenida Rio Branco");
    Cliente->Numero = QStringLiteral("1000");
    Cliente->Complemento = QStringLiteral("sala 2");
    Cliente->Cep = QStringLiteral("20040002");
    Venda = std::make_unique<TVendaDto>();
    Venda->IdVenda = 500;
    // Only a bare pointer is handed over; the fixture keeps the customer, which must outlive the
    // sale.
    Venda->Cliente = Cliente.get();
}

// Goes in reverse order of SetUp: the sale before the customer it points to, and the customer
// before the base closes the database.
void MovimentosTest::TearDown()
{
    Venda.reset();
    Cliente.reset();
    Clock::Reset();
    Pause::SetHook({});
    unsetenv("NERP_HOME");
    DbTest::TearDown();
}

// The text of colunas goes into the UPDATE as it is, so values carry their own SQL quotes and must
// hold no %1-style marks, which the second arg would fill. An empty text skips the UPDATE, whose
// SET would have nothing to assign.
void MovimentosTest::Produto(qint64 id, const QString &colunas)
{
    Db().Exec(QStringLiteral("INSERT INTO produtos (idProduto, nome, un, idGrupoProduto) VALUES (%1, 'Produto %1', 'UN', 1)")
                  .arg(id));
    if (!colunas.isEmpty()) Db().Exec(QStringLiteral("UPDATE produtos SET %1 WHERE idProduto = %2").arg(colunas).arg(id));
}

// Without ultimo an unquoted NULL is written, which keeps a series with no last number distinct
// from one at 0.
void MovimentosTest::Serie(qint32 idAidf, const char *especie, const char *serie, std::optional<qint32> ultimo,
                           qint32 numFinal)
{
    Db().Exec(QStringLiteral("INSERT INTO aidfs (idAidf, AIDF, especie, serie, ultimoNumero, numFinal) "
                             "VALUES (%1, 'AIDF %1', '%2', '%3', %4, %5)")
                  .arg(idAidf)
                  .arg(QLatin1String(especie), QLatin1String(serie),
                       ultimo ? QString::number(*ultimo) : QStringLiteral("NULL"))
                  .arg(numFinal));
}

TItemVendaDto &MovimentosTest::Linha(qint64 idProduto, const char *qtde, const char *valUn)
{
    auto linha = std::make_unique<TItemVendaDto>();
    linha->IdItem = Venda->Itens.Count() + 1;
    linha->IdProduto = idProduto;
    linha->Nome = QStringLiteral("Produto %1").arg(idProduto);
    linha->Qtde = Dinheiro(qtde);
    linha->ValUn = Dinheiro(valUn);
    linha->IdEstoque = 1;
    // Taken before the move, after which linha is empty. The reference holds as long as the line
    // stays in the sale.
    TItemVendaDto &ref = *linha;
    Venda->Itens.Add(std::move(linha));
    return ref;
}

// Issue date and time come from Clock, so under the fixed clock they are the same in every run.
// The connection is a parameter so that a test can pass one other than Conexao().
std::unique_ptr<TMovimentacaoBlo> MovimentosTest::Nova(TTipoNota tipo, TFDConnection &conexao)
{
    auto blo = std::make_unique<TMovimentacaoBlo>(&conexao, fSessao);
    blo->SetTipo(tipo);
    blo->SetModo(mmSaida);
    blo->Registro()->DtEmissao = TDateTime::fromDate(Clock::Today());
    blo->Registro()->HrEmissao = TDateTime::fromTime(Clock::Now().time());
    return blo;
}
