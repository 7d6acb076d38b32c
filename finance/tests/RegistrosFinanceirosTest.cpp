/*
 * Checks the finance record objects: card fee rates and the payment type list in memory, the rest
 * against a test database. A database test writes its rows with Db(), runs a business object on
 * Conexao() and compares the ids, fields or messages that come back. Db() and Conexao() are
 * separate sessions, so Conexao() commits before Db() counts what it wrote, and rolls back before
 * Db() drops a table. Result variables start as Falha, so a call that leaves its result untouched
 * fails the test. The business objects get raw pointers to records, which the test keeps alive.
 */
#include "finance/BandeirasTaxasBlo.h"
#include "finance/ComissaoBlo.h"
#include "finance/ContaBlo.h"
#include "finance/DiferencaBlo.h"
#include "finance/TipoPgBlo.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so pass only well-formed numbers with a point as
// decimal separator.
Currency Money(const char *text) { return *Currency::parse(QString::fromLatin1(text), QLatin1Char('.')); }

// Keeps the order of the list, so a comparison with the result checks the sorting as well as the
// membership.
QList<qint64> IdsDe(const TObjLstDto<TContaDto> &lista)
{
    QList<qint64> ids;
    for (TContaDto *c : lista) ids << c->IdConta().Value();
    return ids;
}

}  // namespace

TEST(BandeirasTaxas, FeeRateByKindAndInstalments)
{
    // Each rate set here differs from the others, so a wrong answer shows which field it was read
    // from.
    TBandeirasTaxasDto taxa;
    taxa.Debito().SetValue(Money("1.5"));
    taxa.Vale().SetValue(Money("4"));
    taxa.Cred01().SetValue(Money("2.1"));
    taxa.Cred12().SetValue(Money("3.12"));
    taxa.Cred13().SetValue(Money("3.99"));
    struct Caso {
        const char *regra;
        TTipoNFCe tipo;
        qint32 parcelas;
        const char *taxa;
    };
    // Counts outside 1 to 12 must end at Cred13: 0, 15 and -2 give 3.99. The count matters for
    // credit alone: debit with 3 still gives 1.5, and an instant payment with 12 gives 0 rather
    // than 3.12.
    const Caso casos[] = {
        {"credit in one instalment", TTipoNFCe::CartaoCredito, 1, "2.1"},
        {"credit in twelve", TTipoNFCe::CartaoCredito, 12, "3.12"},
        {"credit with no count", TTipoNFCe::CartaoCredito, 0, "3.99"},
        {"credit in fifteen", TTipoNFCe::CartaoCredito, 15, "3.99"},
        {"credit with a negative count", TTipoNFCe::CartaoCredito, -2, "3.99"},
        {"debit", TTipoNFCe::CartaoDebito, 3, "1.5"},
        {"meal voucher", TTipoNFCe::ValeRefeicao, 1, "4"},
        {"fuel voucher", TTipoNFCe::ValeCombustivel, 1, "4"},
        {"cash", TTipoNFCe::Dinheiro, 1, "0"},
        {"instant payment", TTipoNFCe::PagamentoInstantaneo, 12, "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(taxa.GetTaxa(c.tipo, c.parcelas), Money(c.taxa));
    }
}

TEST(TipoPg, ListFindsTheCodeExactly)
{
    TListaTipoPg lista;
    auto pix = std::make_unique<TTipoPgDto>();
    pix->CodTipoPg().SetValue(QStringLiteral("PX"));
    // Taken before the move, because the list owns the record afterwards and pix is empty. Find is
    // then checked by address, so it must return the stored object itself.
    TTipoPgDto *esperado = pix.get();
    lista.Add(std::move(pix));
    EXPECT_EQ(lista.Find(QStringLiteral("PX")), esperado);
    EXPECT_EQ(lista.Find(QStringLiteral("px")), nullptr);
    EXPECT_EQ(lista.Find(QStringLiteral("P")), nullptr);
}

namespace {

class RegistrosFinanceirosTest : public DbTest {
protected:
    // The text goes into the SQL unescaped, so historico may hold no quote. The last two values
    // are put in by one arg call, so a "%3" inside the status would not be replaced in its turn.
    void Conta(qint64 id, const char *status, const QString &historico)
    {
        Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, historico, valor) "
                                 "VALUES (%1, 'C', '%2', 1, '%3', 10)")
                      .arg(id)
                      .arg(QLatin1String(status), historico));
    }
};

}  // namespace

TEST_F(RegistrosFinanceirosTest, LinkedAccountsMatchTheWholeId)
{
    Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (1, 'Cliente')");
    // Accounts 12 and 123 are the ones looked up; the others point to them by "RST:" and an id in
    // their history. The ids share leading digits on purpose, so a plain prefix search for RST:12
    // would also catch 201 and 203.
    Conta(12, "P", "Parcela 1");
    Conta(123, "P", "Parcela 2");
    Conta(200, "A", "Restante RST:12");
    Conta(201, "A", "Restante RST:123");
    Conta(202, "P", "RST:12 pago");
    Conta(203, "A", "RST:1234");
    Conta(204, "A", "RST:12, RST:123");
    TContaBlo blo(&Conexao());
    TReturnCustom<TContaDto> doze = blo.SelectById(12);
    ASSERT_FALSE(doze.HasError) << doze.Mensage.toStdString();
    // Only the raw pointer is handed over: doze owns the record and has to outlive the queries
    // that use it.
    blo.SetDto(doze.Value.get());

    auto abertas = TContaBlo::TResultado::Falha(QString()), baixadas = TContaBlo::TResultado::Falha(QString());
    blo.GetContasVinculasEmAberto(abertas);
    ASSERT_FALSE(abertas.HasError) << abertas.Mensage.toStdString();
    // 201 and 203 hold longer ids, and 202 names 12 but is paid. 204 names both accounts and so is
    // found for each of them.
    EXPECT_EQ(IdsDe(*abertas.Value), (QList<qint64>{200, 204}));
    blo.GetContasVinculasBaixadas(baixadas);
    EXPECT_EQ(IdsDe(*baixadas.Value), QList<qint64>{202});

    TReturnCustom<TContaDto> cento = blo.SelectById(123);
    blo.SetDto(cento.Value.get());
    // The same result variable is used again: the new list replaces the old one, so 200 must be
    // gone.
    blo.GetContasVinculasEmAberto(abertas);
    EXPECT_EQ(IdsDe(*abertas.Value), (QList<qint64>{201, 204}));

    // With no current account the query has to report an error. abertas still holds the list for
    // account 123, so the flag can only come from this call.
    blo.SetDto(static_cast<TContaDto *>(nullptr));
    blo.GetContasVinculasEmAberto(abertas);
    EXPECT_TRUE(abertas.HasError);
}

TEST_F(RegistrosFinanceirosTest, SelectByIdWantsExactlyOneRow)
{
    Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (7, 'Maria Aparecida')");
    Db().Exec("INSERT INTO contas (idConta, idPessoa, tipo, status, valor) VALUES (5, 7, 'C', 'A', 12.5)");
    TContaBlo contas(&Conexao());
    TReturnCustom<TContaDto> uma = contas.SelectById(5);
    ASSERT_FALSE(uma.HasError) << uma.Mensage.toStdString();
    // The name is stored in pessoas, not in contas, so this also checks that the account is read
    // together with its person.
    EXPECT_EQ(uma.Value->RazaoSocial().Value(), QStringLiteral("Maria Aparecida"));
    EXPECT_EQ(uma.Value->Valor().Value(), Money("12.5"));

    // No row at all is an error with a message, not a success with an empty record.
    TReturnCustom<TContaDto> nenhuma = contas.SelectById(6);
    EXPECT_TRUE(nenhuma.HasError);
    EXPECT_EQ(nenhuma.Mensage, QStringLiteral("A quantidade de registros de contas encontrada diverge de um."));

    // A table made outside the system may lack its key: two rows of one id are refused as well.
    Db().Exec("ALTER TABLE diferenca DROP PRIMARY KEY");
    Db().Exec("INSERT INTO diferenca (idDiferenca, idPessoa, tipo, vValor) VALUES (3, 7, 'C', 1), (3, 7, 'D', 1)");
    TDiferencaBlo diferencas(&Conexao());
    TReturnCustom<TDiferencaDto> duas = diferencas.SelectById(3);
    EXPECT_TRUE(duas.HasError);
    EXPECT_EQ(duas.Mensage, QStringLiteral("A quantidade de registros de diferenca encontrada diverge de um."));
    // A refused read hands out neither of the two rows.
    EXPECT_EQ(duas.Value, nullptr);

    Conexao().Rollback();  // lets the other session drop the table
    Db().Exec("DROP TABLE contas");
    // A failing query comes back as an error result too. Its message starts with the table name,
    // which sets it apart from the wrong-count message above.
    TReturnCustom<TContaDto> falha = contas.SelectById(5);
    EXPECT_TRUE(falha.HasError);
    EXPECT_TRUE(falha.Mensage.startsWith(QStringLiteral("contas: "))) << falha.Mensage.toStdString();
}

TEST_F(RegistrosFinanceirosTest, AccountRoundTripKeepsNullDates)
{
    TContaBlo blo(&Conexao());
    auto conta = std::make_unique<TContaDto>();
    conta->TpOrigem().SetValue(Letra(TTipoOrigem::Venda));
    conta->Tipo().SetValue(Letra(TTipoConta::Credito));
    conta->Status().SetValue(Letra(TStatusConta::Aberto));
    // This number and the bill number below exceed 32 bits (the unsigned limit is 4294967295), so
    // a narrower type on the way would change them.
    conta->IdOrigem().SetValue(9000000000LL);
    // The apostrophe and the backslash would break or alter the statement if the text were not
    // escaped, and "Á" checks the character set.
    conta->Historico().SetValue(QStringLiteral("Parcela 1/3 d'Ávila \\ teste"));
    conta->DtLancamento().SetValue(TDateTime::fromQDateTime(QDateTime(QDate(2024, 6, 15), QTime(9, 30, 5))));
    conta->DtVencimento().SetValue(TDateTime::fromDate(QDate(2024, 7, 15)));
    conta->Valor().SetValue(Money("282.985"));  // two places, by ABNT: 282.98
    conta->EnvioEMail().SetValue(true);
    conta->NumeroBoleto().SetValue(12345678901LL);
    blo.SetDto(conta.get());
    auto gravou = TReturnBoolean::Falha(QString());
    blo.Post(gravou);
    ASSERT_FALSE(gravou.HasError) << gravou.Mensage.toStdString();
    // The id was not set before Post, so a positive value shows that the key of the new row was
    // written back into the record.
    const qint64 id = conta->IdConta().Value();
    EXPECT_GT(id, 0);

    // Read on the connection that wrote the row, which sees its own changes before the commit.
    TReturnCustom<TContaDto> lida = blo.SelectById(id);
    ASSERT_FALSE(lida.HasError) << lida.Mensage.toStdString();
    TContaDto &c = *lida.Value;
    EXPECT_EQ(c.TpOrigem().Value(), QStringLiteral("VEN"));
    EXPECT_EQ(c.IdOrigem().Value(), 9000000000LL);
    EXPECT_EQ(c.Historico().Value(), QStringLiteral("Parcela 1/3 d'Ávila \\ teste"));
    EXPECT_EQ(c.DtLancamento().Value(), conta->DtLancamento().Value());
    EXPECT_EQ(c.DtVencimento().Value().toDate(), QDate(2024, 7, 15));
    // The tie at the third decimal goes to the even neighbour: 282.985 lies between 282.98 and
    // 282.99, and 8 is even.
    EXPECT_EQ(c.Valor().Value(), Money("282.98"));
    EXPECT_TRUE(c.EnvioEMail().Value());
    EXPECT_EQ(c.NumeroBoleto().Value(), 12345678901LL);
    // None of these was set before Post. The list holds base pointers so that fields of different
    // classes can be checked in one loop.
    for (TBaseField *nula : std::initializer_list<TBaseField *>{&c.DtBaixa(), &c.DtExtorno(), &c.DtCancelamento(),
                                                                 &c.DtPrevisao(), &c.DtGeracaoBoleto(), &c.IdCaixaBaixa()}) {
        SCOPED_TRACE(nula->FieldName().toStdString());
        EXPECT_TRUE(nula->IsNull());
    }
    // Without the commit the count below, made by the other session, would not see the row.
    Conexao().Commit();
    // Asks the database itself: the column must hold a real NULL, not some date that the record
    // class reads as null.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM contas WHERE dtBaixa IS NULL AND idConta = %1").arg(id)),
              QStringLiteral("1"));

    // Paying and reversing: the payment time goes back to NULL.
    c.Status().SetValue(Letra(TStatusConta::Pago));
    c.DtBaixa().SetValue(TDateTime::fromDate(QDate(2024, 7, 10)));
    // c lives inside lida, which therefore has to stay in scope through both posts.
    blo.SetDto(&c);
    blo.Post(gravou);
    ASSERT_FALSE(gravou.HasError) << gravou.Mensage.toStdString();
    c.Status().SetValue(Letra(TStatusConta::Aberto));
    c.DtBaixa().SetIsNull();
    blo.Post(gravou);
    ASSERT_FALSE(gravou.HasError) << gravou.Mensage.toStdString();
    // The temporary result lives to the end of the statement, so the record it owns can still be
    // read here.
    EXPECT_TRUE(blo.SelectById(id).Value->DtBaixa().IsNull());
}

TEST_F(RegistrosFinanceirosTest, AccountsByOriginAndOpenDebts)
{
    Db().Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, dtVencimento, valor) VALUES"
              " (1, 'VEN', 10, 'C', 'A', 2, '2024-08-01', 1), (2, 'VEN', 10, 'C', 'P', 2, '2024-07-01', 1),"
              " (3, 'MOV', 10, 'C', 'A', 2, '2024-06-01', 1), (4, 'VEN', 11, 'D', 'A', 2, '2024-05-01', 1),"
              " (5, 'VEN', 11, 'C', 'A', 3, '2024-05-01', 1)");
    TContaBlo blo(&Conexao());
    auto r = TContaBlo::TResultado::Falha(QString());
    blo.SelectByOrigem(TTipoOrigem::Venda, 10, r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    // Origin kind and number must both match: account 3 has number 10 but kind MOV. Status does
    // not matter, so the paid account 2 is included.
    EXPECT_EQ(IdsDe(*r.Value), (QList<qint64>{1, 2}));
    blo.GetDebitosEmAberto(2, r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    // Ordered by due date, so 3 (June) comes before 1 (August). Account 2 is paid, 4 is of type D
    // and 5 belongs to another person.
    EXPECT_EQ(IdsDe(*r.Value), (QList<qint64>{3, 1}));
}

TEST_F(RegistrosFinanceirosTest, BalanceAndDeletingOnePersonsHistory)
{
    Db().Exec("INSERT INTO diferenca (idDiferenca, idPessoa, dtBase, tipo, vValor, historico) VALUES"
              " (1, 3, '2024-06-01', 'C', 100, 'Troco'), (2, 3, '2024-06-02', 'D', 30, 'Pagamento C/Saldo'),"
              " (3, 4, '2024-06-02', 'D', 15, 'Pagamento C/Saldo'), (4, 4, '2024-06-01', 'C', 20, 'Troco')");
    TDiferencaBlo blo(&Conexao());
    // The balance is credits less debits: 100 - 30 = 70 for person 3 and 20 - 15 = 5 for person 4.
    // A person without rows has 0, not an error.
    EXPECT_EQ(blo.GetSaldo(3), Money("70"));
    EXPECT_EQ(blo.GetSaldo(4), Money("5"));
    EXPECT_EQ(blo.GetSaldo(99), Money("0"));

    const TReturnBoolean apagou = blo.DeleteByHistorico(3, QStringLiteral("Pagamento C/Saldo"));
    ASSERT_FALSE(apagou.HasError) << apagou.Mensage.toStdString();
    EXPECT_TRUE(apagou.Value);
    // Removing the debit of 30 leaves the credit of 100 alone.
    EXPECT_EQ(blo.GetSaldo(3), Money("100"));
    EXPECT_EQ(blo.GetSaldo(4), Money("5"));  // the other person's payment stays

    Conexao().Rollback();
    Db().Exec("DROP TABLE diferenca");
    const TReturnBoolean falhou = blo.DeleteByHistorico(3, QStringLiteral("Troco"));
    EXPECT_TRUE(falhou.HasError);
    EXPECT_FALSE(falhou.Value);
    EXPECT_TRUE(falhou.Mensage.contains(QStringLiteral("diferenca"))) << falhou.Mensage.toStdString();
}

TEST_F(RegistrosFinanceirosTest, MachineFeesWithTheMissingBrands)
{
    Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (20, 'Banco Adquirente')");
    Db().Exec("INSERT INTO maquineta_pos (idMaquinetaPos, idFinanceira) VALUES (1, 20), (2, 20)");
    // Stored out of brand order (9 before 2), so the list has to sort them. The third row belongs
    // to machine 2 and must not show up for machine 1.
    Db().Exec("INSERT INTO bandeiras_taxas (idBandeirasTaxas, idMaquinetaPOS, idBandeira, debito, cred01) VALUES"
              " (1, 1, 9, 1.1, 2.2), (2, 1, 2, 1.5, 2.5), (3, 2, 1, 1, 1)");
    TBandeirasTaxasBlo blo(&Conexao());
    // Set before the queries, so that their lists carry the memory table whose rows are counted
    // below.
    blo.SetCreateDataSet(true);

    auto r = TBandeirasTaxasBlo::TResultado::Falha(QString());
    blo.SelectByMaquineta(1, r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    // Missing brands are added only after the last stored one: 1 and 3 to 8 have no row either,
    // yet the list is just 2, 9 and 99.
    ASSERT_EQ(r.Value->Count(), 3);
    TObjLstDto<TBandeirasTaxasDto> &lista = *r.Value;
    EXPECT_EQ(lista[0]->IdBandeira().Value(), 2);
    EXPECT_EQ(lista[0]->Financeira().Value(), QStringLiteral("Banco Adquirente"));
    EXPECT_EQ(lista[0]->IdFinanceira().Value(), 20);
    EXPECT_EQ(lista[1]->IdBandeira().Value(), 9);
    EXPECT_EQ(lista[2]->IdBandeira().Value(), 99);  // after brand 9 only "Outros" is left
    // An added brand is marked as a new record and starts with a zero fee.
    EXPECT_EQ(lista[2]->State(), TState::Insert);
    EXPECT_EQ(lista[2]->Debito().Value(), Currency());
    EXPECT_EQ(lista.FDMenTable()->RecordCount(), 3);

    blo.SelectByMaquineta(3, r);  // a machine without fees gets every named brand
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    QList<int> marcas;
    for (TBandeirasTaxasDto *t : *r.Value) marcas << t->IdBandeira().Value();
    EXPECT_EQ(marcas, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 99}));
    EXPECT_EQ(r.Value->FDMenTable()->RecordCount(), 10);
}

TEST_F(RegistrosFinanceirosTest, PaymentTypesByNfceCode)
{
    Db().Exec("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, parcelado, tPag) VALUES"
              " (1, '01', 'Dinheiro', 'N', '1'), (2, '03', 'Crédito', 'S', '3'), (3, '13', 'Crédito loja', 'S', '3'),"
              " (4, '17', 'PIX', 'N', '17'), (5, '20', 'Outro', 'N', '6')");
    TTipoPgBlo blo(&Conexao());
    ASSERT_NE(blo.Registro(), nullptr);
    auto r = TTipoPgBlo::TResultado::Falha(QString());
    blo.SelecionarPorTipoNFCe(TTipoNFCe::CartaoCredito, r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    // The match is on tPag, not on codTipoPg: rows 2 and 3 have codes 03 and 13 but share tPag 3.
    ASSERT_EQ(r.Value->Count(), 2);
    EXPECT_TRUE((*r.Value)[0]->Parcelado().Value());
    EXPECT_EQ((*r.Value)[0]->TPag().Value(), TTipoNFCe::CartaoCredito);

    blo.SelectDistinctTipoNFCe(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    QList<TTipoNFCe> codigos;
    for (TTipoPgDto *t : *r.Value) codigos << t->TPag().Value();
    // Sorted here, so the check does not depend on the order of the query. Code 3 must appear once
    // despite its two rows, and the row with tPag 6 is left out.
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (QList<TTipoNFCe>{TTipoNFCe::Dinheiro, TTipoNFCe::CartaoCredito,
                                         TTipoNFCe::PagamentoInstantaneo}));
}

TEST_F(RegistrosFinanceirosTest, CommissionRowsInsertThroughTheEmptyCurrentRow)
{
    finance::TComissaoBlo blo(&Conexao());
    // A new object already has an empty current row, which can be filled and posted without a
    // select or SetDto.
    ASSERT_NE(blo.Registro(), nullptr);
    blo.Registro()->IdVendedor().SetValue(10);
    blo.Registro()->IdConta().SetValue(qint64(5));
    blo.Registro()->VValor().SetValue(Money("1.005"));
    blo.Registro()->Historico().SetValue(QString(120, QLatin1Char('x')));
    auto r = TReturnBoolean::Falha(QString());
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    // 1.005 is a tie that goes to the even 1.00, which the column prints with four decimals. The
    // text of 120 characters is cut to 100; LENGTH counts bytes, which equal characters for "x".
    EXPECT_EQ(Db().Value("SELECT CONCAT(vValor, ' ', LENGTH(historico)) FROM comissoes"), QStringLiteral("1.0000 100"));
}
