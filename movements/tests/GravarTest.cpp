/*
 * Checks TMovimentacaoBlo::Gravar from a sale to the stored movement: items, variants, referenced
 * documents, date, series, number and access key. The usual path is SetVenda or the fixture's
 * Nova, then Gravar, then the caller's Commit or Rollback; Gravar itself leaves the unit of work
 * open. A failed save must put the record back as it was, so that the same object can be saved
 * again after the rollback. The last tests run several connections in threads to check that the
 * series counter hands out numbers without gaps or repeats.
 */
#include "foundation/Configuracoes.h"
#include "movements/GeraChaveNFe.h"
#include "movements/tests/MovimentosFixture.h"
#include "movements/tests/MovimentosTeste.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

TEST_F(MovimentosTest, APlainSaleMovementIsWrittenWithItsItemsAndVariantsAndNoNumber)
{
    // The series is here to show that it is left alone: a VB movement takes no number, so the
    // counter must still be NULL at the end.
    Serie(1, "NFe", "1", std::nullopt, 999);
    TItemVendaDto &linha = Linha(1, "2", "10");
    linha.IdGrade = 4;
    Linha(1, "1", "5");
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    // SetVenda copies the sale into the movement's record, so the lines have to be in Venda before
    // this call.
    ASSERT_FALSE(blo.SetVenda(Venda.get(), tnVB).HasError);
    const TReturnBoolean r = blo.Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    Conexao().Commit();

    const TMovimentacao &m = *blo.Registro();
    EXPECT_GT(m.IdMovimentacao, 0);
    EXPECT_EQ(m.NumNf, 0);
    EXPECT_TRUE(m.ChaveNfe.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(tpNota, ' ', stMov, ' ', dtMovimentacao, ' ', hrMovimentacao, ' ', "
                                   "idVenda, ' ', nomePessoa) FROM movimentacao WHERE idMovimentacao = %1")
                        .arg(m.IdMovimentacao)),
              QStringLiteral("VB M 2024-01-17 14:05:09 500 Construtora Horizonte Ltda"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(ultimoNumero, 'NULL') FROM aidfs")), QStringLiteral("NULL"));
    // The items are numbered from 1 in the order of the sale's lines, with subtotals 2 x 10 and 1
    // x 5.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idItem, ':', subTotal) ORDER BY idItem) FROM itens "
                                   "WHERE idMovimentacao = %1")
                        .arg(m.IdMovimentacao)),
              QStringLiteral("1:20.0000,2:5.0000"));
    // The variant row hangs on the item's generated key and takes the line's quantity, 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(g.idGrade, ' ', g.qtde) FROM itens_grade g "
                                   "JOIN itens i ON i.idMovimentacaoItem = g.idMovimentacaoItem WHERE i.idItem = 1")),
              QStringLiteral("4 2"));
}

TEST_F(MovimentosTest, AnElectronicInvoiceTakesTheNextNumberAndItsKey)
{
    struct Caso {
        const char *regra;
        TTipoNota tipo;
        const char *servidor;  // MYSQL/IDSERV, nullptr for the default
        const char *chave;
    };
    // The order matters, since a stored IDSERV stays for the cases after it: the default has to
    // come first. In the keys, cNF is the server number followed by the time, so server 3 at
    // 14:05:09 gives 03140509.
    const Caso casos[] = {
        {"NF-e, server 1 by default", tnNFe, nullptr, "35240111222333000181550010000000011011405090"},
        {"NFC-e of server 3", tnNFCe, "3", "35240111222333000181650010000000011031405098"},
        {"a server number that is no number counts as 1", tnNFe, "x", "35240111222333000181550010000000011011405090"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Db().Exec(QStringLiteral("DELETE FROM aidfs"));
        Serie(4, TipoNotaCodigo[c.tipo].toLatin1().constData(), "1", std::nullopt, 999);
        if (c.servidor)
            SetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), Variant(QString::fromLatin1(c.servidor)), false,
                      Conexao());
        std::unique_ptr<TMovimentacaoBlo> blo = Nova(c.tipo, Conexao());
        const TReturnBoolean r = blo->Gravar();
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        const TMovimentacao &m = *blo->Registro();
        EXPECT_EQ(m.NumNf, 1);
        EXPECT_EQ(m.IdAidf, 4);
        EXPECT_EQ(m.Serie, QStringLiteral("1"));
        EXPECT_EQ(m.Aidf, QStringLiteral("AIDF 4"));
        EXPECT_EQ(m.Especie, TipoNotaCodigo[c.tipo].toString());
        // The key carries 140509, the clock's own time, although the movement itself is dated
        // 15:05:09.
        EXPECT_EQ(m.ChaveNfe, QString::fromLatin1(c.chave));
        // The fiscal documents are dated an hour ahead.
        EXPECT_EQ(m.DtMovimentacao.toDate(), QDate(2024, 1, 17));
        EXPECT_EQ(m.HrMovimentacao.toTime(), QTime(15, 5, 9));
        Conexao().Commit();
        EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QStringLiteral("1"));
        // The stored row must agree with the record in memory, as the later steps of a sale work
        // from either.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(numNF, ' ', chaveNFe, ' ', serie, ' ', idAidf) FROM movimentacao "
                                       "WHERE idMovimentacao = %1")
                            .arg(m.IdMovimentacao)),
                  QStringLiteral("1 %1 1 4").arg(QString::fromLatin1(c.chave)));
    }
}

TEST_F(MovimentosTest, AnHourAheadLateInTheEveningIsTheNextDay)
{
    Serie(1, "NFe", "1", std::nullopt, 999);
    // One hour after 23:30 on 31 January is 00:30 on 1 February, so date and time have to be moved
    // together; shifting the time alone would date the invoice a day back.
    Clock::SetFixed(QDateTime(QDate(2024, 1, 31), QTime(23, 30)));
    std::unique_ptr<TMovimentacaoBlo> nfe = Nova(tnNFe, Conexao());
    ASSERT_FALSE(nfe->Gravar().HasError);
    EXPECT_EQ(nfe->Registro()->DtMovimentacao.toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(nfe->Registro()->HrMovimentacao.toTime(), QTime(0, 30));

    // A plain movement takes the time as it is; one dated already keeps its date and time.
    std::unique_ptr<TMovimentacaoBlo> vb = Nova(tnVB, Conexao());
    ASSERT_FALSE(vb->Gravar().HasError);
    EXPECT_EQ(vb->Registro()->DtMovimentacao.toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(vb->Registro()->HrMovimentacao.toTime(), QTime(23, 30));
    std::unique_ptr<TMovimentacaoBlo> datada = Nova(tnNFe, Conexao());
    // Presetting both fields stands for a movement the caller has dated; the extra hour is not
    // added to it.
    datada->Registro()->DtMovimentacao = TDateTime::fromDate(QDate(2024, 1, 2));
    datada->Registro()->HrMovimentacao = TDateTime::fromTime(QTime(8, 0));
    ASSERT_FALSE(datada->Gravar().HasError);
    EXPECT_EQ(datada->Registro()->DtMovimentacao.toDate(), QDate(2024, 1, 2));
    EXPECT_EQ(datada->Registro()->HrMovimentacao.toTime(), QTime(8, 0));

    // A fiscal coupon's movement is dated as it was issued.
    std::unique_ptr<TMovimentacaoBlo> cf = Nova(tnCF, Conexao());
    // For a CF the movement's date and time are copied from the issue fields, so they have to be
    // filled before Gravar.
    cf->Registro()->DtEmissao = TDateTime::fromDate(QDate(2024, 1, 30));
    cf->Registro()->HrEmissao = TDateTime::fromTime(QTime(9, 15));
    ASSERT_FALSE(cf->Gravar().HasError);
    EXPECT_EQ(cf->Registro()->DtMovimentacao.toDate(), QDate(2024, 1, 30));
    EXPECT_EQ(cf->Registro()->HrMovimentacao.toTime(), QTime(9, 15));
}

TEST_F(MovimentosTest, TheLowestSeriesWithNumbersLeftIsUsedAndAnExhaustedOneNever)
{
    // Series 1 has reached its limit, 5 of 5. Of the two NF-e series left, "2" comes before "3"
    // although its row id is higher, so the choice goes by the series and not by the row. The
    // NFC-e series "0" is lower still but of another type. The save therefore takes 41 + 1 = 42
    // from row 3.
    Serie(1, "NFe", "1", 5, 5);
    Serie(2, "NFe", "3", std::nullopt, 999);
    Serie(3, "NFe", "2", 41, 999);
    Serie(4, "NFCe", "0", std::nullopt, 999);
    std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnNFe, Conexao());
    ASSERT_FALSE(blo->Gravar().HasError);
    EXPECT_EQ(blo->Registro()->IdAidf, 3);
    EXPECT_EQ(blo->Registro()->NumNf, 42);
    Conexao().Commit();

    // Only the exhausted series remains, and the save is refused instead of going past the limit.
    // The record ends without series or id.
    Db().Exec(QStringLiteral("DELETE FROM aidfs WHERE idAidf <> 1"));
    std::unique_ptr<TMovimentacaoBlo> esgotada = Nova(tnNFe, Conexao());
    const TReturnBoolean r = esgotada->Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("TMovimentacaoBlo: Cadastre a AIDF NFe"));
    EXPECT_EQ(esgotada->Registro()->IdAidf, 0);
    EXPECT_EQ(esgotada->Registro()->IdMovimentacao, 0);
}

TEST_F(MovimentosTest, ACfeTakesItsSeriesRowButNeitherNumberNorKey)
{
    Serie(3, "CFe", "7", 10, 999);
    std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnCFe, Conexao());
    // Number and key come from outside for a CF-e and must survive the save; the series row adds
    // just its own data: AIDF, species, id and series.
    blo->Registro()->NumNf = 123;
    blo->Registro()->ChaveNfe = QStringLiteral("chave do SAT");
    ASSERT_FALSE(blo->Gravar().HasError);
    Conexao().Commit();
    const TMovimentacao &m = *blo->Registro();
    EXPECT_EQ(QStringList({m.Aidf, m.Especie, QString::number(m.IdAidf), m.Serie, QString::number(m.NumNf), m.ChaveNfe}),
              QStringList({"AIDF 3", "CFe", "3", "7", "123", "chave do SAT"}));
    // The counter only follows a number above it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QStringLiteral("123"));
}

TEST_F(MovimentosTest, ANumberTheCallerGivesKeepsItsSeriesGetsItsKeyAndRaisesTheCounter)
{
    Serie(1, "NFe", "1", 10, 999);
    // Hands the object back with the result, so that the record can still be looked at after the
    // save.
    const auto gravar = [this](qint32 numero) {
        std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnNFe, Conexao());
        TMovimentacao &m = *blo->Registro();
        m.NumNf = numero;
        m.IdAidf = 1;
        m.Serie = QStringLiteral("1");
        const TReturnBoolean r = blo->Gravar();
        return std::pair{r, std::move(blo)};
    };
    // The higher number goes first: 50 lifts the counter from 10 to 50, and 20 must then leave it
    // there. Lowering it would make later saves run into 50 again.
    for (auto [numero, contador] : {std::pair{50, "50"}, std::pair{20, "50"}}) {
        SCOPED_TRACE(numero);
        const auto [r, blo] = gravar(numero);
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        const TMovimentacao &m = *blo->Registro();
        EXPECT_EQ(m.NumNf, numero);
        EXPECT_TRUE(m.Aidf.isEmpty());  // no series row was read
        EXPECT_TRUE(ChaveNFeValida(m.ChaveNfe));
        // The full key is compared for one number; it holds 000000050 in the place of nNF. For 20
        // the check digit alone is tested.
        if (numero == 50) {
            EXPECT_EQ(m.ChaveNfe, QStringLiteral("35240111222333000181550010000000501011405094"));
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QString::fromLatin1(contador));
    }

    // A number already on a movement of the series, an issued one cancelled since included.
    Db().Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE numNF = 20"));
    // The refusal comes before anything is written, and the key built for the attempt does not
    // stay on the record. The number 20 shows that cancelling an issued movement does not free its
    // number.
    for (const qint32 numero : {50, 20}) {
        SCOPED_TRACE(numero);
        const auto [r, blo] = gravar(numero);
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, QStringLiteral("TMovimentacaoBlo: Já existe uma movimentação com o número %1 no AIDF AIDF 1 série 1").arg(numero));
        EXPECT_EQ(blo->Registro()->IdMovimentacao, 0);
        EXPECT_TRUE(blo->Registro()->ChaveNfe.isEmpty());
        Conexao().Rollback();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM movimentacao")), QStringLiteral("2"));
}

TEST_F(MovimentosTest, AServerNumberTheKeyCannotCarryFailsTheSaveWithTheReason)
{
    Serie(1, "NFCe", "1", std::nullopt, 999);
    // 100 followed by the six digits of the time makes nine digits, one more than cNF has room
    // for.
    SetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), Variant(100), true, Conexao());
    std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnNFCe, Conexao());
    const TReturnBoolean r = blo->Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("TMovimentacaoBlo: ") + RecusaNumeroServidor(100));
    EXPECT_TRUE(r.Mensage.contains(QStringLiteral("entre 0 e 99"))) << r.Mensage.toStdString();
    Conexao().Rollback();
    // An empty text means the number is accepted. The limits 0 and 99 are both inside the range.
    EXPECT_EQ(RecusaNumeroServidor(99), QString());
    EXPECT_EQ(RecusaNumeroServidor(0), QString());
    EXPECT_FALSE(RecusaNumeroServidor(-1).isEmpty());
}

TEST_F(MovimentosTest, AKeyThatCannotBeBuiltFailsTheSaveAndPutsBackWhatWasStamped)
{
    // A series may hold a letter in its table, but the key needs digits, so the save fails after
    // number and series data have been stamped on the record.
    Serie(1, "NFe", "A", std::nullopt, 999);
    std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnNFe, Conexao());
    const TReturnBoolean r = blo->Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(r.Mensage.startsWith(QStringLiteral("TMovimentacaoBlo: "))) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Mensage.contains(QLatin1String("'A'"))) << r.Mensage.toStdString();
    const TMovimentacao &m = *blo->Registro();
    // What the attempt stamped is taken off again. Left in place, number and series would make the
    // next Gravar treat them as given by the caller and skip the choice of a series.
    EXPECT_EQ(QStringList({QString::number(m.NumNf), QString::number(m.IdAidf), m.Serie, m.Aidf, m.Especie, m.ChaveNfe}),
              QStringList({"0", "0", "", "", "", ""}));
    // The unit of work of the failed save has to end before the series row is changed below.
    Conexao().Rollback();

    // The state code of the key comes from the start of the company's city code. The object
    // already exists at this point, so it must read the session again at each save for the change
    // to count.
    fSessao.Empresa.CodCidade = QStringLiteral("5");  // a state code of one digit
    Db().Exec(QStringLiteral("UPDATE aidfs SET serie = '1'"));
    const TReturnBoolean uf = blo->Gravar();
    EXPECT_TRUE(uf.HasError);
    EXPECT_TRUE(uf.Mensage.startsWith(QStringLiteral("TMovimentacaoBlo: Chave de acesso: cUF"))) << uf.Mensage.toStdString();
}

TEST_F(MovimentosTest, ReferencedDocumentsKeepTheWholeMovementKeyAndADateOnlyWhenTheyHaveOne)
{
    // 2^32 + 7 needs more than 32 bits; a narrowing to 32 bits anywhere on the way to the
    // referenced documents would leave 7. The counter is set one below it, so the next id is this
    // value.
    const qint64 chaveAlta = (qint64(1) << 32) + 7;
    Db().Exec(QStringLiteral("INSERT INTO id_contador (tabela, ultimo) VALUES ('movimentacao', %1)").arg(chaveAlta - 1));
    std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnVB, Conexao());
    for (const QDate &data : {QDate(), QDate(2023, 12, 1)}) {
        auto nota = std::make_unique<TNotasReferenciadas>();
        nota->Tipo = nfrNF;
        nota->CUF = 35;
        // The undated document gets number 1 and the dated one 2, which fixes the order of the
        // rows in the query below. The missing date must be stored as NULL and not as a zero date.
        nota->NNF = data.isValid() ? 2 : 1;
        nota->DtEmissao = data.isValid() ? TDateTime::fromDate(data) : TDateTime();
        blo->Registro()->LstNFRef.Add(std::move(nota));
    }
    // A name longer than its column is cut to 45 characters instead of making the insert fail.
    blo->Registro()->NomePessoa = QString(50, QLatin1Char('x'));
    const TReturnBoolean r = blo->Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    EXPECT_EQ(blo->Registro()->IdMovimentacao, chaveAlta);
    EXPECT_EQ(blo->Registro()->LstNFRef[0]->IdMovimentacao, chaveAlta);
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nNF, ' ', idMovimentacao, ' ', tipo, ' ', "
                                   "COALESCE(dtEmissao, 'NULL'), ' ', idNotasReferenciadas > 0) ORDER BY nNF) "
                                   "FROM notas_referenciadas")),
              QStringLiteral("1 %1 2 NULL 1,2 %1 2 2023-12-01 1").arg(chaveAlta));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CHAR_LENGTH(nomePessoa) FROM movimentacao")), QStringLiteral("45"));
}

TEST_F(MovimentosTest, DuplicateKeysAreTriedAgainFiveTimesInAll)
{
    for (const int ocupadas : {4, 5}) {
        SCOPED_TRACE(ocupadas);
        Db().Exec(QStringLiteral("DELETE FROM movimentacao"));
        // Without its row the id counter starts again at 1 and runs into the ids planted next.
        Db().Exec(QStringLiteral("DELETE FROM id_contador WHERE tabela = 'movimentacao'"));
        for (int id = 1; id <= ocupadas; ++id)
            Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao) VALUES (%1)").arg(id));
        Pausas = 0;
        std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnVB, Conexao());
        const TReturnBoolean r = blo->Gravar();
        // With four ids taken, tries 1 to 4 fail, each followed by a pause, and the fifth gets id
        // 5. With five taken, the fifth try fails as well and the save gives up without pausing
        // again, so the count is 4 in both cases.
        EXPECT_EQ(Pausas, 4);
        if (ocupadas == 4) {
            EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
            EXPECT_EQ(blo->Registro()->IdMovimentacao, 5);
        } else {
            EXPECT_TRUE(r.HasError);
            EXPECT_EQ(r.Mensage, QStringLiteral("TMovimentacaoBlo: Gravar: Tabela em Processamento, tente novamente"));
            EXPECT_EQ(blo->Registro()->IdMovimentacao, 0);
        }
        Conexao().Rollback();
    }
}

// The earlier movements of a sale and the accounts of the one that was still active.
class NovaGravacaoDaVendaTest : public MovimentosTest {
protected:
    // Cancelling accounts needs a cash register and the account code set here; without them every
    // second save of a sale that has an active movement would fail.
    void SetUp() override
    {
        MovimentosTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before the session is used.
        if (HasFatalFailure()) return;
        fSessao.IdCaixa = 1;
        SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContaCaixaEstorno"), Variant(QStringLiteral("2.3")),
                  true, Conexao());
        Linha(1, "1", "10");
    }
    // Uses a fresh object for each save, as a sale reopened later would. The checks are EXPECT and
    // not ASSERT because ASSERT cannot be used in a function that returns a value.
    qint64 Gravar()
    {
        TMovimentacaoBlo blo(&Conexao(), fSessao);
        EXPECT_FALSE(blo.SetVenda(Venda.get(), tnVB).HasError);
        const TReturnBoolean r = blo.Gravar();
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        return blo.Registro()->IdMovimentacao;
    }
    // The account is tied to a movement by origin type MOV and the movement's id, and starts with
    // status A. An origin id of 0 ties it to no movement.
    void Conta(qint64 id, qint64 idOrigem)
    {
        Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, valor) "
                                 "VALUES (%1, 'MOV', %2, 'C', 'A', 10)")
                      .arg(id)
                      .arg(idOrigem));
    }
    // Gives id and status pairs in id order, for example "1C,2A" when the first account is
    // cancelled and the second still active.
    QString Estados() { return Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idConta, status) ORDER BY idConta) FROM contas")); }
};

TEST_F(NovaGravacaoDaVendaTest, ASecondSaveCancelsTheFirstMovementAndItsAccounts)
{
    const qint64 primeira = Gravar();
    Conta(1, primeira);
    // This account belongs to no movement and must keep status A, which shows that the
    // cancellation goes by the origin and not by all open accounts.
    Conta(2, 0);
    const qint64 segunda = Gravar();
    EXPECT_NE(segunda, primeira);
    // The comparison inside CONCAT prints 1 for the second movement and 0 for any other, so
    // "0CVB,1MVB" reads: the first cancelled, the second active.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idMovimentacao = %1, stMov, tpNota) ORDER BY idMovimentacao) "
                                   "FROM movimentacao")
                        .arg(segunda)),
              QStringLiteral("0CVB,1MVB"));
    EXPECT_EQ(Estados(), QStringLiteral("1C,2A"));
}

TEST_F(NovaGravacaoDaVendaTest, ASaleSavedAgainTakesBackTheNumberItsEarlierMovementNeverIssued)
{
    struct Caso {
        const char *regra;
        bool emitida;
        const char *movimentos;  // the first, then the second: status, type, number
        const char *serie;
    };
    // Gravar cancels the earlier movement before it takes a number. In the first case that returns
    // 1 to the series, and the new movement takes the same 1. Were the number taken first, the
    // second movement would get 2, and 1 would stay on the cancelled row.
    const Caso casos[] = {
        {"never issued: its number is the second's", false, "C VB -,M NFCe 1", "1"},
        {"issued: it keeps its number, the second takes the next", true, "C NFCe 1,M NFCe 2", "2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Db().Exec(QStringLiteral("DELETE FROM aidfs"));
        Db().Exec(QStringLiteral("DELETE FROM movimentacao"));
        Serie(2, "NFCe", "1", std::nullopt, 999);
        qint64 primeira = 0;
        for (int vez = 0; vez < 2; ++vez) {
            TMovimentacaoBlo blo(&Conexao(), fSessao);
            ASSERT_FALSE(blo.SetVenda(Venda.get(), tnNFCe).HasError);
            const TReturnBoolean r = blo.Gravar();
            ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
            if (vez == 0) {
                primeira = blo.Registro()->IdMovimentacao;
                // Finalizar turns the status to E, after which the number belongs to an issued
                // document and may not be used again.
                if (c.emitida) blo.Finalizar(primeira);
            }
            Conexao().Commit();
        }
        // The comparison is 0 for the first movement, which therefore comes first whatever ids the
        // two were given.
        EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', stMov, tpNota, COALESCE(numNF, '-')) "
                                       "ORDER BY idMovimentacao <> %1) FROM movimentacao").arg(primeira)),
                  QString::fromLatin1(c.movimentos));
        EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QString::fromLatin1(c.serie));
        if (c.emitida) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT LENGTH(chaveNFe) FROM movimentacao WHERE idMovimentacao = %1").arg(primeira)),
                      QStringLiteral("44"));
        }
    }
}

TEST_F(NovaGravacaoDaVendaTest, AFailedAccountCancellationFailsTheSave)
{
    const qint64 primeira = Gravar();
    Conta(1, primeira);
    fSessao.IdCaixa = 0;  // no cash register on this workstation: the accounts cannot be cancelled
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    ASSERT_FALSE(blo.SetVenda(Venda.get(), tnVB).HasError);
    const TReturnBoolean r = blo.Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("TMovimentacaoBlo: Erro ao Cancelar Conta"));
    EXPECT_EQ(blo.Registro()->IdMovimentacao, 0);
    // Gravar had reached the accounts after touching the earlier movement; the caller's rollback
    // is what returns that movement to M. Committing after a failed save could leave the sale with
    // no active movement.
    Conexao().Rollback();
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(stMov) FROM movimentacao")), QStringLiteral("M"));
    EXPECT_EQ(Estados(), QStringLiteral("1A"));
}

TEST_F(NovaGravacaoDaVendaTest, WithoutAnActiveMovementNoAccountIsCancelled)
{
    const qint64 primeira = Gravar();
    // The status is changed directly in the table, so the account of the cancelled movement is
    // still active. The next save finds no active movement for the sale and must leave the
    // accounts alone.
    Db().Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C'"));
    Conta(1, primeira);
    Conta(2, 0);
    fSessao.IdCaixa = 0;  // it would fail, were it asked
    Gravar();
    EXPECT_EQ(Estados(), QStringLiteral("1A,2A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE stMov = 'C'")), QStringLiteral("1"));
}

TEST_F(MovimentosTest, AVariantRowThatCannotBeWrittenFailsTheSaveWithItsOwnMessage)
{
    // These rows occupy the first five ids of the variants' table, so all five tries of the insert
    // meet a duplicate key.
    for (int id = 1; id <= 5; ++id)
        Db().Exec(QStringLiteral("INSERT INTO itens_grade (idItensGrade, qtde) VALUES (%1, 0)").arg(id));
    Linha(1, "1", "10").IdGrade = 3;
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    ASSERT_FALSE(blo.SetVenda(Venda.get(), tnVB).HasError);
    const TReturnBoolean r = blo.Gravar();
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    // The message begins with the table's name and not with TMovimentacaoBlo, as it is passed on
    // as the variant's own result and not raised as an exception.
    EXPECT_EQ(r.Mensage, QStringLiteral("itens_grade: Tabela em Processamento, tente novamente"));
    EXPECT_EQ(blo.Registro()->IdMovimentacao, 0);
}

TEST_F(MovimentosTest, AFailedSaveRetriedAfterItsRollbackTakesANumberAfresh)
{
    Serie(1, "NFe", "1", std::nullopt, 999);
    Linha(1, "1", "10").IdGrade = 3;
    TMovimentacaoBlo blo(&Conexao(), fSessao);
    ASSERT_FALSE(blo.SetVenda(Venda.get(), tnNFe).HasError);
    // The referenced documents are written last, so by the time this one fails, the movement, item
    // and variant already have rows and ids that must be taken off the record.
    auto nota = std::make_unique<TNotasReferenciadas>();
    nota->RefNFe = QString(45, QLatin1Char('9'));  // longer than its column: the last insert fails
    blo.Registro()->LstNFRef.Add(std::move(nota));

    const TReturnBoolean falha = blo.Gravar();
    ASSERT_TRUE(falha.HasError);
    EXPECT_TRUE(falha.Mensage.startsWith(QStringLiteral("TMovimentacaoBlo: "))) << falha.Mensage.toStdString();
    // The reference stays valid through the retry, since both saves work on the one record the
    // object owns.
    const TMovimentacao &m = *blo.Registro();
    // Number, key, date and the ids of movement, item and referenced document are back at their
    // empty values. An id left behind would point at rows that the rollback removes.
    EXPECT_EQ(m.NumNf, 0);
    EXPECT_TRUE(m.ChaveNfe.isEmpty());
    EXPECT_EQ(m.IdMovimentacao, 0);
    EXPECT_TRUE(m.DtMovimentacao.IsZero());
    EXPECT_EQ(m.Itens[0]->IdMovimentacaoItem, 0);
    EXPECT_EQ(m.Itens[0]->IdMovimentacao, 0);
    EXPECT_EQ(m.LstNFRef[0]->IdMovimentacao, 0);
    // The record is restored by Gravar, the tables by this rollback: the counter returns to NULL,
    // so the failed attempt uses up no number.
    Conexao().Rollback();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(ultimoNumero, 'NULL') FROM aidfs")), QStringLiteral("NULL"));

    // Meanwhile another station takes number 1.
    Db().Exec(QStringLiteral("UPDATE aidfs SET ultimoNumero = 1"));
    m.LstNFRef[0]->RefNFe = QStringLiteral("35240111222333000181550010000000011011405090");
    const TReturnBoolean r = blo.Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    // The retry reads the series again and finds 1 taken. Had it kept the number of its first
    // attempt, it would collide with the other station's.
    EXPECT_EQ(m.NumNf, 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(numNF) FROM movimentacao")), QStringLiteral("2"));
    // One item and one variant row in all: nothing of the first attempt is left, and the record's
    // lists were not filled twice.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM itens")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM itens_grade g JOIN itens i USING (idMovimentacaoItem)")),
              QStringLiteral("1"));
}

// Stations saving NFC-e at the same moment, each on its own connection in its own thread.
class NumeracaoConcorrenteTest : public MovimentosTest {
protected:
    // Each station writes to its own element of a vector sized beforehand, so the threads need no
    // lock for their results.
    struct Resultado {
        bool gravado = false;
        QString mensagem;
    };

    // Each station saves one NFC-e and commits, except those asked to roll back.
    std::vector<Resultado> Estacoes(int quantas, int desfazer = -1)
    {
        // The connections are opened before the threads start, one for each station, so that
        // connecting does not spread the saves out in time. They are declared before the threads
        // and outlive them.
        std::vector<std::unique_ptr<TFDConnection>> conexoes;
        for (int i = 0; i < quantas; ++i) {
            conexoes.push_back(std::make_unique<TFDConnection>());
            FillParams(*conexoes.back());
            conexoes.back()->Open();
        }
        std::vector<Resultado> resultados(static_cast<size_t>(quantas));
        std::latch largada(quantas);
        std::vector<std::thread> threads;
        for (int i = 0; i < quantas; ++i)
            threads.emplace_back([&, i] {
                TFDConnection &conexao = *conexoes[size_t(i)];
                try {
                    std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnNFCe, conexao);
                    // Holds each station until all have prepared their movement; the saves then
                    // meet at the series row together.
                    largada.arrive_and_wait();
                    const TReturnBoolean r = blo->Gravar();
                    resultados[size_t(i)].mensagem = r.Mensage;
                    // The station chosen by desfazer has saved without error and rolls back by
                    // choice, so it ends with gravado false and an empty message.
                    if (!r.HasError && i != desfazer) {
                        conexao.Commit();
                        resultados[size_t(i)].gravado = true;
                    } else {
                        conexao.Rollback();
                    }
                } catch (const Exception &e) {
                    // An exception that left the thread's function would end the whole test
                    // program, so it is kept as the station's message.
                    resultados[size_t(i)].mensagem = e.Message();
                    conexao.Rollback();
                }
            });
        for (std::thread &t : threads) t.join();
        return resultados;
    }

    // GROUP_CONCAT passes over NULL, so movements without a number do not appear in the list.
    QStringList Numeros() { return Valor(QStringLiteral("SELECT GROUP_CONCAT(numNF ORDER BY numNF) FROM movimentacao")).split(QLatin1Char(',')); }
};

TEST_F(NumeracaoConcorrenteTest, EightStationsGetTheNumbersOneToEightOnceEach)
{
    Serie(2, "NFCe", "1", std::nullopt, 999999999);
    for (const Resultado &r : Estacoes(8)) EXPECT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_EQ(Numeros(), QStringLiteral("1,2,3,4,5,6,7,8").split(QLatin1Char(',')));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QStringLiteral("8"));
    // Counting distinct keys shows that no two stations built the same one: the number is part of
    // the key, and it differs for each station.
    const QStringList chaves = Valor(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT chaveNFe) FROM movimentacao")).split(QLatin1Char(','));
    EXPECT_EQ(chaves.size(), 8);
    for (const QString &chave : chaves) EXPECT_TRUE(ChaveNFeValida(chave)) << chave.toStdString();
}

TEST_F(NumeracaoConcorrenteTest, AStationThatRollsBackLeavesNoGap)
{
    Serie(2, "NFCe", "1", std::nullopt, 999999999);
    const std::vector<Resultado> resultados = Estacoes(8, 3);
    EXPECT_FALSE(resultados[3].gravado);
    EXPECT_TRUE(resultados[3].mensagem.isEmpty()) << resultados[3].mensagem.toStdString();
    // Seven numbers in a row mean that the eighth station's number returned to the series with its
    // rollback. This works because the counter is raised in the same unit of work as the movement,
    // and the other stations wait for that unit to end before they read the counter.
    EXPECT_EQ(Numeros(), QStringLiteral("1,2,3,4,5,6,7").split(QLatin1Char(',')));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QStringLiteral("7"));
}

TEST_F(NumeracaoConcorrenteTest, WithThreeNumbersLeftThreeStationsSaveAndFiveAreRefused)
{
    // The limit of 3 must hold although eight stations ask together: each has to see the counter
    // left by the one before it. A station that finds 3 of 3 gets the message of a missing series,
    // not a lock error.
    Serie(2, "NFCe", "1", std::nullopt, 3);
    int gravados = 0;
    for (const Resultado &r : Estacoes(8)) {
        if (r.gravado) {
            ++gravados;
        } else {
            EXPECT_EQ(r.mensagem, QStringLiteral("TMovimentacaoBlo: Cadastre a AIDF NFCe"));
        }
    }
    EXPECT_EQ(gravados, 3);
    EXPECT_EQ(Numeros(), QStringLiteral("1,2,3").split(QLatin1Char(',')));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs")), QStringLiteral("3"));
}

// Stations saving, re-saving (which cancels the sale's earlier movement), finalising, rolling back
// and cancelling movements of their own sales on the same NF-e and NFC-e series at once. No
// station waits for another in a circle, and afterwards every number each series handed out is
// on exactly one row or back in the series as its last.
TEST_F(NumeracaoConcorrenteTest, EveryNumberHandedOutIsOnOneRowOrBackInItsSeries)
{
    Serie(1, "NFe", "1", std::nullopt, 999999999);
    Serie(2, "NFCe", "1", std::nullopt, 999999999);
    // From the second round on, a save may find an active movement of its sale and go on to cancel
    // that movement's accounts, which needs the cash register and the account code.
    fSessao.IdCaixa = 1;
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContaCaixaEstorno"), Variant(QStringLiteral("2.3")), true, Conexao());
    Conexao().Commit();
    constexpr int estacoes = 6;
    constexpr int rodadas = 12;
    std::vector<std::unique_ptr<TFDConnection>> conexoes;
    for (int i = 0; i < estacoes; ++i) {
        conexoes.push_back(std::make_unique<TFDConnection>());
        FillParams(*conexoes.back());
        conexoes.back()->Open();
    }
    std::vector<QStringList> falhas(estacoes);
    std::latch largada(estacoes);
    std::vector<std::thread> threads;
    for (int i = 0; i < estacoes; ++i)
        threads.emplace_back([&, i] {
            TFDConnection &conexao = *conexoes[size_t(i)];
            largada.arrive_and_wait();
            for (int rodada = 0; rodada < rodadas; ++rodada) {
                try {
                    // The type and the action below both follow i + rodada. An even sum saves an
                    // NFC-e and then commits or finalises it; an odd one saves an NF-e and then
                    // rolls it back or cancels it.
                    std::unique_ptr<TMovimentacaoBlo> blo = Nova((i + rodada) % 2 ? tnNFe : tnNFCe, conexao);
                    // Each station keeps to one sale, so a save cancels that station's own earlier
                    // movement and never another's. The series rows are where the stations meet.
                    blo->Registro()->IdVenda = 1000 + i;
                    const TReturnBoolean r = blo->Gravar();
                    if (r.HasError) {
                        // An error is noted, the unit of work ended and the round given up, so a
                        // failed record is not finalised or cancelled below.
                        falhas[size_t(i)] << r.Mensage;
                        conexao.Rollback();
                        continue;
                    }
                    // The factor 5 leaves 1 on division by 4, so the stations start at different
                    // actions: in round 0 station 0 commits, 1 rolls back, 2 finalises and 3
                    // cancels. Over 12 rounds a station comes to each action three times.
                    switch ((i * 5 + rodada) % 4) {
                    case 0: conexao.Commit(); break;  // saved, never issued
                    case 1: conexao.Rollback(); break;
                    case 2:
                        blo->Finalizar(blo->Registro()->IdMovimentacao);
                        conexao.Commit();
                        break;
                    case 3:
                        conexao.Commit();
                        // The save is committed first, so the cancellation runs in a unit of work
                        // of its own and may find that other stations have taken higher numbers
                        // since.
                        blo->Cancelar();
                        conexao.Commit();
                        break;
                    }
                } catch (const Exception &e) {
                    falhas[size_t(i)] << e.Message();
                    conexao.Rollback();
                }
            }
        });
    for (std::thread &t : threads) t.join();
    for (const QStringList &f : falhas) EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();

    for (const char *serie : {"1", "2"}) {
        SCOPED_TRACE(serie);
        // The loop's "1" and "2" serve here as row ids of the series, as they were given to Serie
        // above; both rows have the series text "1".
        const int ultimo = Valor(QStringLiteral("SELECT COALESCE(ultimoNumero, 0) FROM aidfs WHERE idAidf = %1").arg(QLatin1String(serie))).toInt();
        EXPECT_GT(ultimo, 0);
        // The numbers 1 to the last, each held by one row; none above it held by any.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM seq_1_to_%1 AS s WHERE (SELECT COUNT(*) FROM movimentacao AS m "
                                       "WHERE m.idAidf = %2 AND m.numNF = s.seq) <> 1")
                            .arg(std::max(ultimo, 1))
                            .arg(QLatin1String(serie))),
                  QStringLiteral("0"));
        // A number above the counter would be handed out a second time by a later save.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE idAidf = %1 AND numNF > %2").arg(QLatin1String(serie)).arg(ultimo)),
                  QStringLiteral("0"));
    }
}

// A save that loses a deadlock, or gives up waiting for a lock, says that another station was
// at work and that the operator may try again, with the server's code and text; the record is as
// it was before, for that retry.
TEST_F(NumeracaoConcorrenteTest, ALockAnotherStationHeldIsToldWithTheServersCodeAndTryAgain)
{
    Serie(2, "NFCe", "1", 4, 999999999);
    // The row in trava closes the circle of the deadlock; the rows in peso serve only to make one
    // unit of work heavier than the other.
    Db().Exec("CREATE TABLE trava (id INT PRIMARY KEY, n INT) ENGINE=InnoDB");
    Db().Exec("CREATE TABLE peso (id INT PRIMARY KEY) ENGINE=InnoDB");
    Db().Exec("INSERT INTO trava VALUES (1, 0)");
    struct Caso {
        const char *regra;
        bool impasse;
        const char *servidor;
        const char *fazer;
    };
    const Caso casos[] = {
        {"a deadlock", true, "Deadlock found when trying to get lock; try restarting transaction (1213)",
         "Outra estação gravava os mesmos registros ao mesmo tempo e a operação não foi gravada. Tente de novo."},
        {"a lock wait given up", false, "Lock wait timeout exceeded; try restarting transaction (1205)",
         "Outra estação está com estes registros em uso. Aguarde um instante e tente de novo."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Db().Exec("DELETE FROM peso");
        TFDConnection a, b;
        FillParams(a);
        FillParams(b);
        a.Open();
        b.Open();
        // One second instead of the server's usual wait keeps the test short. It is set on the
        // saving connection alone, and the deadlock case does without it, since a deadlock is
        // detected at once.
        if (!c.impasse) a.ExecSQL("SET SESSION innodb_lock_wait_timeout = 1");
        // InnoDB rolls back the lighter unit: b writes more, so the save is the victim.
        b.ExecSQL("INSERT INTO peso SELECT seq FROM seq_1_to_50");
        // Holds the series row, so the save has to wait as soon as it goes for its number.
        b.ExecSQLScalar("SELECT idAidf FROM aidfs WHERE idAidf = 2 FOR UPDATE");
        std::thread outra;
        if (c.impasse) {
            // The save's connection takes the row in trava first, and b then asks for it from its
            // own thread, because that call blocks. When the save goes on to ask for the series
            // row held by b, each waits for the other.
            a.ExecSQL("UPDATE trava SET n = 1 WHERE id = 1");
            outra = std::thread([&] { b.ExecSQL("UPDATE trava SET n = 2 WHERE id = 1"); });  // waits for the save's unit
            // Waits up to 500 x 10 ms, five seconds, until the server reports b as waiting, so
            // that it is the save that closes the circle.
            for (int i = 0; i < 500 && Valor("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT'") != "1"; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::unique_ptr<TMovimentacaoBlo> blo = Nova(tnNFCe, a);
        const TReturnBoolean r = blo->Gravar();
        EXPECT_TRUE(r.HasError);
        // The server's text and code come first, then a carriage return and the advice for the
        // operator. The code, 1213 or 1205, tells the two cases apart.
        EXPECT_EQ(r.Mensage, QStringLiteral("TMovimentacaoBlo: ") + QString::fromLatin1(c.servidor) + QLatin1Char('\r') +
                                 QString::fromUtf8(c.fazer));
        EXPECT_EQ(blo->Registro()->NumNf, 0);
        EXPECT_EQ(blo->Registro()->IdMovimentacao, 0);
        // A lock wait that times out undoes just its statement, so a's unit of work has to be
        // ended explicitly. It comes before the join because b's thread may still be waiting for a
        // row that a holds.
        a.Rollback();
        // The thread exists in the deadlock case alone. It uses b, so it must have finished before
        // b is rolled back here.
        if (outra.joinable()) outra.join();
        b.Rollback();
        // The counter is still at the 4 it started with, so neither failure used up a number.
        EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs"), QStringLiteral("4"));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), QStringLiteral("0"));
    }
}
