/*
 * Runs TMovimentacaoBlo against a database to check how movements are read back, cancelled,
 * finalised and tested for a number already taken. Rows are put in directly by Movimento, so a
 * test can start from a status and number of its choice without going through Gravar. The
 * operations work inside the connection's unit of work; the tests commit and then compare the
 * stored row, condensed to one text by Estado, and the series counter. Cancelling has three
 * entries: the record held by the object, a sale, or a key or number.
 */
#include "foundation/Exceptions.h"
#include "movements/tests/MovimentosFixture.h"
#include "movements/tests/MovimentosTeste.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace {

// The cancellation's columns of one movement, "-" for NULL.
const char *const Numeracao =
    "SELECT CONCAT_WS(' ', stMov, tpNota, COALESCE(numNF, '-'), COALESCE(chaveNFe, '-'), COALESCE(idAidf, '-'), "
    "COALESCE(especie, '-'), COALESCE(serie, '-'), COALESCE(aidf, '-')) FROM movimentacao WHERE idMovimentacao = %1";

}  // namespace

// Adds to the movements fixture a way to plant a movement in a given state and to read its
// cancellation columns as one text.
class CancelarTest : public MovimentosTest {
protected:
    // The species repeats the note type, and the series data is fixed to series 1 whether or not
    // such a row exists in aidfs. A test that expects a number to be given back must therefore
    // create that row with Serie. An empty key is stored as an empty text, not as NULL.
    void Movimento(qint64 id, qint64 idVenda, const char *stMov, const char *tpNota, qint32 numNF, const char *chave)
    {
        Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, numNF, chaveNFe, "
                                 "idAidf, especie, serie, aidf) VALUES (%1, %2, '%3', '%4', %5, '%6', 1, '%4', '1', 'AIDF 1')")
                      .arg(id)
                      .arg(idVenda)
                      .arg(QLatin1String(stMov), QLatin1String(tpNota))
                      .arg(numNF)
                      .arg(QLatin1String(chave)));
    }
    // NULL shows as "-" and an empty text as nothing between two blanks, so "C VB 0  1" is a row
    // whose key is empty, not NULL.
    QString Estado(qint64 id) { return Valor(QString::fromLatin1(Numeracao).arg(id)); }
};

TEST_F(CancelarTest, SelectReadsBackEveryColumnOfTheMovementItsItemsAndTheirVariants)
{
    Db().Exec(QStringLiteral("INSERT INTO grade (idGrade, idProduto, nome) VALUES (1, 1, 'Branca')"));
    TMovimentacaoBlo gravacao(&Conexao(), fSessao);
    TMovimentacao &m = *gravacao.Registro();
    PreencherTudo(TMovimentacao::Colunas(), m, 0);
    m.IdVenda = 0;
    // The seeds keep the two items apart and serve again as the variants' quantities, so that a
    // variant attached to the wrong item would show. Product, name and unit are then set to fixed
    // values, the product being the one the variant inserted above belongs to.
    for (int semente : {100, 200}) {
        auto item = std::make_unique<TItemMovimentacaoDto>();
        PreencherTudo(TItemMovimentacaoDto::Colunas(), *item, semente);
        item->IdProduto = 1;
        item->Nome = QStringLiteral("Produto 1");
        item->Un = QStringLiteral("UN");
        auto grade = std::make_unique<TItensGradeDto>();
        grade->IdGrade().SetValue(1);
        grade->Qtde().SetValue(semente);
        item->ItensGrade.Add(std::move(grade));
        m.Itens.Add(std::move(item));
    }
    const TReturnBoolean r = gravacao.Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();

    // A second object does the reading, so the values compared come from the tables and not from
    // the record that was saved.
    TMovimentacaoBlo leitura(&Conexao(), fSessao);
    const TMovimentacao *lida = leitura.Select(m.IdMovimentacao);
    // Select fills the object's own record and returns a pointer to it. The pointer must not
    // outlive the object, and a later Select changes what it shows.
    ASSERT_EQ(lida, leitura.Registro());
    EXPECT_EQ(Valores(TMovimentacao::Colunas(), *lida), Valores(TMovimentacao::Colunas(), m));
    ASSERT_EQ(lida->Itens.Count(), 2);
    QStringList esperados, obtidos;
    for (int i = 0; i < 2; ++i) {
        TItemMovimentacaoDto &original = *m.Itens[i];
        // Select does not bring these four amounts back, so the saved item has them zeroed before
        // the comparison; the other listed columns must match.
        for (Currency *naoLido : {&original.bcII, &original.vDespAdu, &original.vII, &original.vIOF}) *naoLido = Currency();
        esperados << Valores(TItemMovimentacaoDto::Colunas(), original);
        obtidos << Valores(TItemMovimentacaoDto::Colunas(), *lida->Itens[i]);
        ASSERT_EQ(lida->Itens[i]->ItensGrade.Count(), 1);
        // The variant was saved with its id and quantity alone; the name comes from the grade
        // table when the movement is read.
        EXPECT_EQ(lida->Itens[i]->ItensGrade[0]->Grade().Value(), QStringLiteral("Branca"));
        EXPECT_EQ(lida->Itens[i]->ItensGrade[0]->Qtde().Value(), i == 0 ? 100 : 200);
    }
    esperados.sort();
    obtidos.sort();
    EXPECT_EQ(obtidos, esperados);
    EXPECT_TRUE(lida->LstNFRef.IsEmpty());
}

TEST_F(CancelarTest, SelectOfAMissingMovementGivesEmptyTextsAndZeros)
{
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    // This leftover item must be gone after Select: a movement that is not found still clears what
    // the record held before.
    blo.Registro()->Itens.Add(std::make_unique<TItemMovimentacaoDto>());
    const TMovimentacao *m = blo.Select(123456);
    EXPECT_TRUE(m->TpNota.isEmpty());
    EXPECT_TRUE(m->StMov.isEmpty());
    EXPECT_TRUE(m->TpEmissao.isEmpty());
    EXPECT_EQ(m->IdMovimentacao, 0);
    EXPECT_TRUE(m->Itens.IsEmpty());
    try {
        // Zero is still an accepted id, as the message says; a negative one is refused with an
        // exception and not answered with an empty record.
        blo.Select(-1);
        ADD_FAILURE() << "read";
    } catch (const EParamError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A ID da movimentacao deve ser maior ou igual a zero."));
    }
}

// Every number a series handed out is on exactly one row or back in the series as its last: a
// never-issued number another one has passed stays on its cancelled row, for the shop to void.
TEST_F(CancelarTest, ANumberNeverIssuedGoesBackWhileItIsTheLastAndOtherwiseStaysOnItsRow)
{
    struct Caso {
        const char *regra;
        const char *stMov;
        const char *especie;
        qint32 numero, ultimo;
        const char *serieDepois, *linhaDepois;
    };
    // A number goes back only when the stored status is M and the counter still equals it: 120 of
    // 120 turns the counter to 119 and clears the row's series data. With the counter at 121,
    // giving 120 back would lead to 121 being issued twice, so the row keeps it, though its type
    // still becomes VB. Issued (E) and refused (R) rows keep type, number and key.
    const Caso casos[] = {
        {"never issued, the last one: given back", "M", "NFe", 120, 120, "119", "C VB - - - - - -"},
        {"never issued, another taken since: kept on its row", "M", "NFe", 120, 121, "121", "C VB 120 K 1 NFe 1 AIDF 1"},
        {"issued: kept on its row, not given back", "E", "NFe", 120, 120, "120", "C NFe 120 K 1 NFe 1 AIDF 1"},
        {"refused by the authority: kept too", "R", "NFe", 120, 120, "120", "C NFe 120 K 1 NFe 1 AIDF 1"},
        {"a CF-e numbered 0 never takes the counter below 0", "M", "CFe", 0, 0, "0", "C VB - - - - - -"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The cases reuse series 1 and movement 10, so what the previous case left has to go
        // first.
        Db().Exec(QStringLiteral("DELETE FROM aidfs"));
        Db().Exec(QStringLiteral("DELETE FROM movimentacao"));
        Serie(1, c.especie, "1", c.ultimo, 999);
        Movimento(10, 0, c.stMov, c.especie, c.numero, "K");
        TMovimentacaoBlo blo(&Conexao(), fSessao);
        TMovimentacao &m = *blo.Registro();
        m.IdMovimentacao = 10;
        m.IdAidf = 1;
        m.NumNf = c.numero;
        m.StMov = QStringLiteral("M");  // what the record says counts less than what is stored
        blo.Cancelar();
        Conexao().Commit();
        EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QString::fromLatin1(c.serieDepois));
        EXPECT_EQ(Estado(10), QString::fromLatin1(c.linhaDepois));
        EXPECT_EQ(m.NumNf, c.numero);  // the record in memory stays
    }
    TMovimentacaoBlo nenhum(&Conexao(), fSessao);
    nenhum.Cancelar();  // no movement: nothing to do
}

TEST_F(CancelarTest, CancellingASaleCancelsAllItsMovementsAndNamesTheActiveOne)
{
    Serie(1, "NFe", "1", 7, 999);
    Movimento(1, 77, "C", "VB", 0, "");
    Movimento(2, 77, "E", "NFe", 5, "K5");
    Movimento(3, 78, "E", "NFe", 6, "K6");
    Movimento(4, 77, "M", "NFe", 7, "K7");
    // Sale 77 has one movement already cancelled, one issued and one never issued; movement 3
    // belongs to sale 78 and must come out untouched. No record is loaded here, as this form of
    // Cancelar finds its rows by the sale.
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    const TReturnInt64 r = blo.Cancelar(qint64(77));
    EXPECT_FALSE(r.HasError);
    EXPECT_EQ(r.Value, 2);
    Conexao().Commit();
    EXPECT_EQ(Estado(1), QStringLiteral("C VB 0  1 VB 1 AIDF 1"));  // cancelled already: as it was
    EXPECT_EQ(Estado(2), QStringLiteral("C NFe 5 K5 1 NFe 1 AIDF 1"));
    EXPECT_EQ(Estado(3), QStringLiteral("E NFe 6 K6 1 NFe 1 AIDF 1"));
    EXPECT_EQ(Estado(4), QStringLiteral("C VB - - - - - -"));
    // Movement 4 held the last number, 7, and was never issued, so the counter steps back to 6.
    // The issued movement's 5 is not given back.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QStringLiteral("6"));

    for (const qint64 venda : {qint64(0), qint64(999)}) {
        // Finding nothing to cancel is reported as an error with an empty message, so a caller
        // must test HasError and not the text.
        const TReturnInt64 nada = blo.Cancelar(venda);
        EXPECT_TRUE(nada.HasError);
        EXPECT_TRUE(nada.Mensage.isEmpty());
    }
}

TEST_F(CancelarTest, CancellingByKeyOrNumberNeedsOneMatch)
{
    Movimento(1, 0, "E", "NFe", 5, "K1");
    Movimento(2, 0, "E", "NFCe", 5, "K2");
    Movimento(3, 0, "E", "NFe", 6, "K3");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    struct Caso {
        const char *regra, *chave;
        qint32 coo;
        qint64 id;  // 0: refused
        const char *mensagem;
    };
    // The number 5 stands on an NF-e and an NFC-e, so alone it is ambiguous and nothing is
    // cancelled; together with the key K2 it leads to movement 2. A blank key counts as none. Of
    // the refusals, only the ambiguous one carries a message.
    const Caso casos[] = {
        {"neither key nor number", " ", 0, 0, ""},
        {"a negative number", "", -1, 0, ""},
        {"a number in two series", "", 5, 0, "Mais de uma movimentação com o número 5"},
        {"an unknown key", "K9", 0, 0, ""},
        {"the key with its number", "K2", 5, 2, ""},
        {"a number of one movement", "", 6, 3, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        const TReturnInt64 r = blo.Cancelar(QString::fromLatin1(c.chave), c.coo);
        EXPECT_EQ(r.HasError, c.id == 0);
        EXPECT_EQ(r.Value, c.id);
        EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
    }
    Conexao().Commit();
    // Only the status changes.
    EXPECT_EQ(Estado(1), QStringLiteral("E NFe 5 K1 1 NFe 1 AIDF 1"));
    EXPECT_EQ(Estado(2), QStringLiteral("C NFCe 5 K2 1 NFCe 1 AIDF 1"));
    EXPECT_EQ(Estado(3), QStringLiteral("C NFe 6 K3 1 NFe 1 AIDF 1"));
}

TEST_F(CancelarTest, FinalisingStoresTheOutcomeOfTheDocument)
{
    Movimento(1, 0, "M", "CFe", 0, "");
    Movimento(2, 0, "M", "CFe", 0, "");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    blo.Finalizar(1, false, TDateTime::fromDate(QDate(2024, 2, 3)), TDateTime::fromTime(QTime(10, 11, 12)),
                  QStringLiteral("900004019"), QStringLiteral("35240211222333000181590009000040190000123457"), 123);
    // Without further arguments the outcome is success, status E, while the false passed above
    // stores R. An id of zero is accepted and does nothing.
    blo.Finalizar(2);
    blo.Finalizar(0);
    blo.SalvarXML(2, QStringLiteral("<CFe>ok</CFe>"));
    Conexao().Commit();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS(' ', stMov, dtEmissao, hrEmissao, numFabricacao, numNF, chaveNFe) "
                                   "FROM movimentacao WHERE idMovimentacao = 1")),
              QStringLiteral("R 2024-02-03 10:11:12 900004019 123 35240211222333000181590009000040190000123457"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS(' ', stMov, xml) FROM movimentacao WHERE idMovimentacao = 2")),
              QStringLiteral("E <CFe>ok</CFe>"));
    // A refused document can be finalised again: the same movement goes from R to E when a later
    // attempt succeeds.
    blo.Finalizar(1, true, TDateTime::fromDate(QDate(2024, 2, 3)), TDateTime(), QString(), QString(), 0);
    Conexao().Commit();
    EXPECT_EQ(Valor(QStringLiteral("SELECT stMov FROM movimentacao WHERE idMovimentacao = 1")), QStringLiteral("E"));
}

TEST_F(CancelarTest, ANumberAlreadyUsedInItsSeriesCannotBeInsertedAgain)
{
    Serie(1, "NFe", "1", 7, 999);
    Movimento(1, 0, "E", "NFe", 7, "K7");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    // CanInsertInvoice takes series and number from the record. The message's "AIDF 1 série 1"
    // describes that series, so the user can tell which numbering is meant.
    blo.Registro()->IdAidf = 1;
    blo.Registro()->NumNf = 7;
    const TReturnBoolean usado = blo.CanInsertInvoice();
    EXPECT_TRUE(usado.HasError);
    EXPECT_FALSE(usado.Value);
    EXPECT_EQ(usado.Mensage, QStringLiteral("Já existe uma movimentação com o número 7 no AIDF AIDF 1 série 1"));
    blo.Registro()->NumNf = 8;
    const TReturnBoolean livre = blo.CanInsertInvoice();
    EXPECT_FALSE(livre.HasError);
    EXPECT_TRUE(livre.Value);
}
