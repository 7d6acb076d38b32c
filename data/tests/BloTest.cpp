/*
 * Runs the business object TBLO against a test database and checks the SQL it builds, the states
 * its data object passes through, the retries after a key clash and the errors it reports. The
 * fixture creates the table teste for each test and records requested pauses in fPausas. Writes
 * under test go through Conexao(), while Db() prepares rows and inspects the outcome. The tests
 * commit on Conexao() before they read teste back through Db().
 */
#include "data/Blo.h"
#include "data/tests/TestDtos.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/os/Pause.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A select that a derived business class widens: the foreign column comes from a join.
class TTesteComGrupoDto : public TTesteDto {
public:
    // Runs after the base constructor, so the joined column comes on top of the fields of
    // TTesteDto.
    TTesteComGrupoDto() { RegisterFields({{"NomeGrupo", &fNomeGrupo}}); }
    TStringField &NomeGrupo() { return fNomeGrupo; }

private:
    // As a ForeignField the column is left out of the default select, yet reading a row still
    // expects it in the result.
    TStringField fNomeGrupo{this, "nomeGrupo", "Grupo", 45, "", TKeyField::ForeignField};
};

// Its table is not in the schema, which makes an insert fail for a reason other than a duplicate
// key.
class TSemTabelaDto : public TDto {
public:
    TSemTabelaDto() { RegisterFields({{"Id", &fId}}); }
    static QString GetTableName() { return QStringLiteral("nao_existe"); }

private:
    TIntegerField fId{this, "id", "", 0, TKeyField::AutoInc};
};

class BloTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code below would run without a working database.
        if (HasFatalFailure()) return;
        // The key has no AUTO_INCREMENT, since TBLO supplies it from a counter. The other columns
        // accept NULL, so a test can insert a row with nothing but its key.
        Db().Exec(QStringLiteral(
            "CREATE TABLE teste (idTeste INT NOT NULL PRIMARY KEY, nome VARCHAR(45) NULL, valor DECIMAL(18,4) NULL,"
            " ativo CHAR(1) NULL, dtCadastro DATE NULL, dhAlteracao DATETIME NULL, tipo INT NULL, codigo BIGINT NULL,"
            " obs TEXT NULL) ENGINE=InnoDB"));
        Pause::SetHook([this](int ms) { fPausas.push_back(ms); });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture; left in place, a later pause would write to a
        // vector that no longer exists.
        Pause::SetHook({});
        DbTest::TearDown();
    }

    // Every column set, so that an update writes only what changed.
    static void Preencher(TTesteDto &d, const QString &nome)
    {
        d.Nome().SetValue(nome);
        d.Valor().SetValue(Money("12.5"));
        d.Ativo().SetValue(true);
        d.DtCadastro().SetValue(TDateTime::fromDate(QDate(2024, 3, 5)));
        d.DhAlteracao().SetValue(TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
        d.Tipo().SetValue(TTipoNFCe::PagamentoInstantaneo);
        // Too large for 32 bits, so a narrowing anywhere on the way to the BIGINT column and back
        // would show.
        d.Codigo().SetValue(9000000000LL);
        d.Obs().SetValue(QStringLiteral("linha 1\nlinha 2"));
    }

    // Inserts and commits a row through a business object; its key.
    int Gravar(const QString &nome)
    {
        TTesteDto d;
        Preencher(d, nome);
        TBLO<TTesteDto> blo(&Conexao());
        blo.SetDto(&d);
        // A result has no public default constructor, so it starts as a failure and only the
        // operation can make it a success.
        auto r = TReturnBoolean::Falha(QString());
        blo.Post(r);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning int.
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        Conexao().Commit();
        return d.IdTeste().Value();
    }

    std::vector<int> fPausas;
};

}  // namespace

TEST_F(BloTest, DefaultSelectListsTheWrittenColumns)
{
    // The type has a nomeGrupo field, but the expected text must not: FROM names only teste, which
    // has no such column.
    TBLO<TTesteComGrupoDto> blo(&Conexao());
    EXPECT_EQ(blo.GetDefaultSelect().join('\n'),
              QStringLiteral("SELECT\n  teste.idTeste,\n  teste.nome,\n  teste.valor,\n  teste.ativo,\n"
                             "  teste.dtCadastro,\n  teste.dhAlteracao,\n  teste.tipo,\n  teste.codigo,\n  teste.obs\n"
                             "FROM teste"));
}

// The steps build on each other: key 1 is the sparse row, key 2 the full one that is read back,
// changed, set to NULL in one column and deleted. Only key 1 is left at the end.
TEST_F(BloTest, RoundTripsInsertSelectUpdateDelete)
{
    TTesteDto d;
    d.Nome().SetValue(QStringLiteral("Caneta"));
    TBLO<TTesteDto> blo(&Conexao());
    blo.SetDto(&d);
    auto r = TReturnBoolean::Falha(QString());
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    EXPECT_EQ(d.IdTeste().Value(), 1);  // the first key of getId
    EXPECT_EQ(d.State(), TState::Ready);
    // Null columns stay out of the insert; the Boolean's default is null too.
    EXPECT_EQ(blo.SQL(), QStringLiteral("INSERT INTO teste (`idTeste`, `nome`) VALUES (1, 'Caneta')"));

    // Kept to compare: if the second Post built a statement, the text would differ.
    const QString primeiro = blo.SQL();
    blo.Post(r);  // Ready: nothing to write
    EXPECT_FALSE(r.HasError);
    EXPECT_EQ(blo.SQL(), primeiro);

    // A full row, read back as it was written.
    TTesteDto completo;
    // The apostrophe tests the quoting and the accented letter the character set, on the way in
    // and out.
    Preencher(completo, QStringLiteral("D'Ávila"));
    blo.SetDto(&completo);
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();

    auto lido = TBLO<TTesteDto>::TResultado::Falha(QString());
    blo.SelectBy(completo.IdTeste(), lido);
    ASSERT_FALSE(lido.HasError) << lido.Mensage.toStdString();
    ASSERT_EQ(lido.Value->Count(), 1);
    TTesteDto &l = *lido.Value->First();
    EXPECT_EQ(l.State(), TState::Ready);
    EXPECT_EQ(l.IdTeste().Value(), 2);
    EXPECT_EQ(l.Nome().Value(), QStringLiteral("D'Ávila"));
    EXPECT_EQ(l.Valor().Value(), Money("12.5"));
    EXPECT_TRUE(l.Ativo().Value());
    EXPECT_EQ(l.DtCadastro().ToString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(l.DhAlteracao().ToString(), QStringLiteral("05/03/2024 14:07:09"));
    EXPECT_EQ(l.Tipo().Value(), TTipoNFCe::PagamentoInstantaneo);
    EXPECT_EQ(l.Codigo().Value(), 9000000000LL);
    EXPECT_EQ(l.Obs().Value(), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(l.Nome().RecordedValue(), QStringLiteral("D'Ávila"));

    // Nothing changed: a success that says so and writes nothing.
    blo.SetDto(&l);
    blo.Update(r);
    EXPECT_FALSE(r.HasError);
    // Value tells the two kinds of success apart: false means nothing had to be written, true that
    // the statement was carried out.
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, QStringLiteral("teste: Não existem campos para atualizar"));

    l.Nome().SetValue(QStringLiteral("Lápis"));
    // Gives the value the field already holds; the pending change must survive it, with the state
    // still Update.
    l.Nome().SetValue(QStringLiteral("Lápis"));
    EXPECT_EQ(l.State(), TState::Update);
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(blo.SQL(), QStringLiteral("UPDATE teste\nSET\n`nome` = 'Lápis'\nWHERE\n`idTeste` = 2"));
    EXPECT_EQ(l.State(), TState::Ready);
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT nome FROM teste WHERE idTeste = 2"), QStringLiteral("Lápis"));

    // A null column is always written as NULL.
    l.Obs().SetIsNull();
    EXPECT_EQ(l.State(), TState::Ready);
    // Setting a column to NULL left the object Ready, and Post writes nothing for a Ready object,
    // so Update is called directly.
    blo.Update(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(blo.SQL(), QStringLiteral("UPDATE teste\nSET\n`obs` = NULL\nWHERE\n`idTeste` = 2"));
    // Written again with the row as it is: the row is still there, so this is no failure.
    blo.Update(r);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);

    // Only marks the object; the DELETE is sent by the Post that follows.
    l.SetForDeleting();
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(blo.SQL(), QStringLiteral("DELETE FROM teste\nWHERE\n`idTeste` = 2"));
    EXPECT_EQ(l.State(), TState::Excluded);
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM teste"), QStringLiteral("1"));

    // An excluded object takes no more values and posts nothing.
    l.Nome().SetValue(QStringLiteral("outro"));
    EXPECT_EQ(l.Nome().Value(), QStringLiteral("Lápis"));
    EXPECT_EQ(l.State(), TState::Excluded);
    blo.Post(r);
    EXPECT_FALSE(r.HasError);
}

TEST_F(BloTest, UpdateOfAChangedKeyFindsTheRowByTheRecordedKey)
{
    const int id = Gravar(QStringLiteral("a"));
    TBLO<TTesteDto> blo(&Conexao());
    auto lido = TBLO<TTesteDto>::TResultado::Falha(QString());
    blo.SelectAll(lido);
    ASSERT_EQ(lido.Value->Count(), 1);
    TTesteDto &l = *lido.Value->First();
    // If id is 1, the statement must set 101 where the key is 1. Looking for the new key would
    // match no row.
    l.IdTeste().SetValue(id + 100);
    blo.SetDto(&l);
    auto r = TReturnBoolean::Falha(QString());
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(blo.SQL(), QStringLiteral("UPDATE teste\nSET\n`idTeste` = %1\nWHERE\n`idTeste` = %2").arg(id + 100).arg(id));
    Conexao().Commit();
    EXPECT_EQ(Db().Value("SELECT idTeste FROM teste"), QString::number(id + 100));
}

TEST_F(BloTest, DuplicateKeysAreTriedAgainWithFreshKeys)
{
    // These rows bypass the key counter, which still starts at 1: keys 1 and 2 clash, 3 succeeds,
    // and each clash costs one pause of 500 ms.
    Db().Exec("INSERT INTO teste (idTeste) VALUES (1), (2)");
    TTesteDto d;
    d.Nome().SetValue(QStringLiteral("terceiro"));
    TBLO<TTesteDto> blo(&Conexao());
    blo.SetDto(&d);
    auto r = TReturnBoolean::Falha(QString());
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(d.IdTeste().Value(), 3);
    EXPECT_EQ(fPausas, (std::vector<int>{500, 500}));
    Conexao().Commit();

    // Keys 4 to 8 taken: five attempts, four pauses, then the failure.
    Db().Exec("INSERT INTO teste (idTeste) VALUES (4), (5), (6), (7), (8), (9)");
    // Without this the two pauses of the first part would be counted again below.
    fPausas.clear();
    TTesteDto outro;
    outro.Nome().SetValue(QStringLiteral("sem vez"));
    blo.SetDto(&outro);
    blo.Post(r);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, QStringLiteral("teste: Tabela em Processamento, tente novamente"));
    EXPECT_EQ(fPausas, (std::vector<int>{500, 500, 500, 500}));
    EXPECT_EQ(outro.IdTeste().Value(), 8);  // the key of the last attempt stays
    EXPECT_EQ(outro.State(), TState::Insert);
    // Keys spent on failed attempts are not handed back: the counter stays at the last one tried.
    EXPECT_EQ(Db().Value("SELECT ultimo FROM id_contador WHERE tabela = 'teste'"), QStringLiteral("8"));
}

TEST_F(BloTest, OtherInsertErrorsEndAtOnce)
{
    TSemTabelaDto d;
    TBLO<TSemTabelaDto> blo(&Conexao());
    blo.SetDto(&d);
    auto r = TReturnBoolean::Falha(QString());
    blo.Insert(r);
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(r.Mensage.startsWith(QStringLiteral("nao_existe: "))) << r.Mensage.toStdString();
    // This is the server's own English wording, so the check depends on the language of its
    // messages.
    EXPECT_TRUE(r.Mensage.contains(QStringLiteral("doesn't exist"))) << r.Mensage.toStdString();
    // Waiting helps only against a key clash; a missing table must be reported without a retry.
    EXPECT_TRUE(fPausas.empty());

    // No SetDto before this Post: the missing object must come back as a failure with a message,
    // not as a crash.
    TBLO<TSemTabelaDto> semObjeto(&Conexao());
    semObjeto.Post(r);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Mensage.isEmpty());
}

TEST_F(BloTest, SelectByTextCannotBreakOutOfTheLiteral)
{
    // Ends in a backslash, which, if left unescaped in a MySQL literal, would swallow the closing
    // quote.
    Gravar(QStringLiteral("O'Brien\\"));
    Gravar(QStringLiteral("O'Brien"));
    Gravar(QStringLiteral("outro"));
    TBLO<TTesteDto> blo(&Conexao());
    struct Case { QString valor; int linhas; };
    // The third value shows why doubling quotes is not enough: the backslash would escape the
    // first quote, the second would close the literal, and OR 1=1 would return all three rows. The
    // correct answer is 0.
    for (const Case &c : {Case{QStringLiteral("O'Brien\\"), 1}, Case{QStringLiteral("O'Brien"), 1},
                          Case{QStringLiteral("\\' OR 1=1 -- "), 0}, Case{QStringLiteral("x\\"), 0}}) {
        // Puts the value into any failure message, as the loop runs the same assertions for each
        // case.
        SCOPED_TRACE(c.valor.toStdString());
        auto r = TBLO<TTesteDto>::TResultado::Falha(QString());
        blo.SelectBy(QStringLiteral("nome"), Variant(c.valor), r);
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        ASSERT_EQ(r.Value->Count(), c.linhas);
        // An empty list has no first object to look at.
        if (c.linhas) {
            EXPECT_EQ(r.Value->First()->Nome().Value(), c.valor);
        }
    }
}

TEST_F(BloTest, SelectByFieldsAndPairs)
{
    Gravar(QStringLiteral("a"));
    // Never stored; it only lends its fields as filter values, equal to those of the row above.
    TTesteDto filtro;
    Preencher(filtro, QStringLiteral("a"));
    TBLO<TTesteDto> blo(&Conexao());
    auto r = TBLO<TTesteDto>::TResultado::Falha(QString());
    // Every kind as a filter: Boolean 'S', date and date-time texts, amount with a point, ordinal.
    blo.SelectBy(std::vector<const TBaseField *>{&filtro.Ativo(), &filtro.DtCadastro(), &filtro.DhAlteracao(),
                                                  &filtro.Valor(), &filtro.Tipo(), &filtro.Codigo(), &filtro.Nome()},
                 r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(r.Value->Count(), 1);

    // Checks the SQL text of a single value directly, without a query: true becomes 'S' in quotes.
    EXPECT_EQ(TBLOBase::FilterValueToSQL(TBLOBase::FilterValueOf(filtro.Ativo())), QStringLiteral("'S'"));
    EXPECT_EQ(TBLOBase::FilterValueToSQL(TBLOBase::FilterValueOf(filtro.DhAlteracao())),
              QStringLiteral("'2024-03-05 14:07:09'"));

    // No matching row is still a success, with an empty list.
    blo.SelectBy(std::vector<TFiltro>{{QStringLiteral("nome"), Variant("b")}}, r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(r.Value->Count(), 0);

    struct Case { QString nome; Variant valor; const char *mensagem; };
    for (const Case &c : {Case{QStringLiteral("   "), Variant(1), "Informe o nome do campo."},
                          Case{QStringLiteral("nome"), Variant(), "Informe o valor do filtro."}}) {
        // The same r held a success before, so each refused call must turn it back into a failure
        // with its own message.
        blo.SelectBy(c.nome, c.valor, r);
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
    }
    // An empty filter list is refused instead of selecting the whole table; SelectAll is the call
    // for that.
    blo.SelectBy(std::vector<TFiltro>{}, r);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Informe no mínimo um filtro."));
}

TEST_F(BloTest, ARowGoneFromAnotherStationFailsItsUpdateButNotItsDelete)
{
    const int id = Gravar(QStringLiteral("a"));
    TBLO<TTesteDto> blo(&Conexao());
    auto lido = TBLO<TTesteDto>::TResultado::Falha(QString());
    blo.SelectAll(lido);
    ASSERT_EQ(lido.Value->Count(), 1);
    // Ends the transaction that read the row, so that it does not stay open while the row is
    // deleted through Db().
    Conexao().Commit();
    Db().Exec(QStringLiteral("DELETE FROM teste WHERE idTeste = %1").arg(id));

    TTesteDto &l = *lido.Value->First();
    l.Nome().SetValue(QStringLiteral("b"));
    blo.SetDto(&l);
    auto r = TReturnBoolean::Falha(QString());
    blo.Post(r);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_TRUE(r.Mensage.startsWith(QStringLiteral("teste: O registro não foi encontrado"))) << r.Mensage.toStdString();
    // The failed update keeps the state, so the change still counts as unwritten.
    EXPECT_EQ(l.State(), TState::Update);

    // Deleting it asks for what is already so: the row is gone.
    blo.Delete(r);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    EXPECT_EQ(l.State(), TState::Excluded);
}

TEST_F(BloTest, ReadingNullsAndMissingColumns)
{
    Db().Exec("INSERT INTO teste (idTeste) VALUES (7)");
    TBLO<TTesteDto> blo(&Conexao());
    auto r = TBLO<TTesteDto>::TResultado::Falha(QString());
    blo.SelectAll(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    TTesteDto &l = *r.Value->First();
    EXPECT_FALSE(l.IdTeste().IsNull());
    EXPECT_TRUE(l.Nome().IsNull());
    EXPECT_TRUE(l.Ativo().IsNull());
    // Value() gives true although the column is NULL, so code that needs the difference has to ask
    // IsNull().
    EXPECT_TRUE(l.Ativo().Value());  // its default

    // The default select lacks the joined column: the error names it.
    TBLO<TTesteComGrupoDto> comGrupo(&Conexao());
    auto g = TBLO<TTesteComGrupoDto>::TResultado::Falha(QString());
    comGrupo.SelectAll(g);
    EXPECT_TRUE(g.HasError);
    EXPECT_TRUE(g.Mensage.startsWith(QStringLiteral("teste.nomeGrupo: "))) << g.Mensage.toStdString();
    // Even a failed select hands over a list, so a caller may look at Value without meeting a null
    // pointer.
    ASSERT_NE(g.Value, nullptr);

    QStringList sql = comGrupo.GetDefaultSelect();
    // Position 1 is right after SELECT and before the first column, hence the trailing comma. A
    // constant under the expected alias does the work of a join.
    sql.insert(1, QStringLiteral("  'Papelaria' AS nomeGrupo,"));
    comGrupo.GetList(sql, g);
    ASSERT_FALSE(g.HasError) << g.Mensage.toStdString();
    EXPECT_EQ(g.Value->First()->NomeGrupo().Value(), QStringLiteral("Papelaria"));
}

TEST_F(BloTest, ResultListsCanBeMirrored)
{
    Gravar(QStringLiteral("a"));
    Gravar(QStringLiteral("b"));
    TBLO<TTesteDto> blo(&Conexao());
    // Has to be set before the select, whose result then carries an in-memory table beside its
    // objects.
    blo.SetCreateDataSet(true);
    auto r = TBLO<TTesteDto>::TResultado::Falha(QString());
    blo.SelectAll(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    ASSERT_NE(r.Value->FDMenTable(), nullptr);
    EXPECT_EQ(r.Value->FDMenTable()->RecordCount(), 2);
    // Moves to the first record before a field is read, so the check does not depend on where
    // filling the table left the cursor.
    r.Value->FDMenTable()->First();
    EXPECT_EQ(r.Value->FDMenTable()->FieldByName("nome").AsString(), QStringLiteral("a"));
}

// A column read as NULL that is then given its default (0, "", false) is written: the value
// equals what the null field showed, yet the row changes.
TEST_F(BloTest, AValueGivenToANullColumnIsWrittenEvenWhenItEqualsTheDefault)
{
    Db().Exec("INSERT INTO teste (idTeste, nome) VALUES (7, 'x')");
    TBLO<TTesteDto> blo(&Conexao());
    auto lidos = TBLO<TTesteDto>::TResultado::Falha(QString());
    blo.SelectAll(lidos);
    ASSERT_FALSE(lidos.HasError) << lidos.Mensage.toStdString();
    TTesteDto &d = *lidos.Value->First();
    ASSERT_TRUE(d.Valor().IsNull());
    // Currency() is 0, the same as the NULL field showed; a comparison of values alone would see
    // no change and leave the column out.
    d.Valor().SetValue(Currency());
    d.Tipo().SetValue(TTipoNFCe(0));
    blo.SetDto(&d);
    auto r = TReturnBoolean::Falha(QString());
    blo.Post(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    Conexao().Commit();
    // CONCAT_WS skips NULL arguments, so IFNULL makes them visible: an unwritten valor would give
    // "NULL|0". The four decimals come from DECIMAL(18,4).
    EXPECT_EQ(Db().Value("SELECT CONCAT_WS('|', IFNULL(valor, 'NULL'), IFNULL(tipo, 'NULL')) FROM teste WHERE idTeste = 7"),
              QStringLiteral("0.0000|0"));
}
