/*
 * Exercises the log viewer on real rows: listing with filters, pruning, and the audit line a
 * pruning leaves behind. The fixture writes five log lines for two operators, and each database
 * test then logs someone in, because what the viewer lists, offers and deletes depends on who that
 * is. The last test leaves the log aside and checks the query behind the list of logged-in users.
 */
#include "users/LogViewer.h"

#include "platform/db/DataSet.h"
#include "users/UsersLoggedList.h"
#include "users/tests/UserAccessFixture.h"

namespace {

class LogViewerTest : public UserAccessDbTest {
protected:
    void SetUp() override
    {
        UserAccessDbTest::SetUp();
        // Without this the inserts below would run even though the base fixture had failed.
        if (HasFatalFailure()) return;
        Start();
        fAna = AddUser(QStringLiteral("ana"), QStringLiteral("Ana Souza"));
        fBeto = AddUser(QStringLiteral("beto"), QStringLiteral("Beto Lima"), 0, true);
        // user, level, moment
        Line(fAna, 0, "20240101080000");
        // Within 2024 each operator has one line at level 2 or above and one below it, so the
        // level filter and the user filter pick different rows.
        Line(fAna, 2, "20240215120000");
        Line(fBeto, 3, "20240301170000");
        Line(fBeto, 1, "20240302090000");
        Line(fAna, 3, "20231231235959");  // last year: outside every selection below
    }

    void Line(int user, int level, const char *data)
    {
        // The text starts with "linha" so that the tests can tell these rows from the audit line,
        // and it repeats the moment so that a row can be recognised.
        Db().Exec(QStringLiteral("INSERT INTO logs VALUES ('NERP', %1, 'linha %2', '%3', %4)")
                      .arg(user)
                      .arg(QString::fromLatin1(data))
                      .arg(QString::fromLatin1(data))
                      .arg(level));
    }

    // The DATA of the lines listed, in the order listed.
    QStringList Listed(const TUALogSelection &selection)
    {
        TUALogViewer viewer(UA());
        const auto ds = viewer.List(selection);
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QStringLiteral("DATA")).AsString() + QLatin1Char('/') +
                       ds->FieldByName(QStringLiteral("nome")).AsString();
        return out;
    }

    // The level is a minimum. The default -1 lets every level through, and user 0 means no filter
    // by user.
    static TUALogSelection ThisYear(int level = -1, int user = 0)
    {
        return {QDate(2024, 1, 1), QDate(2024, 3, 2), level, user};
    }

    int fAna = 0, fBeto = 0;
};

}  // namespace

TEST(LogDateText, FourteenDigitsShownAsDateAndTime)
{
    EXPECT_EQ(LogDateText(QStringLiteral("20240302141516")), QStringLiteral("02/03/2024 14:15:16"));
    // Text that isn't a full stamp comes back unchanged.
    EXPECT_EQ(LogDateText(QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(LogViewerTest, APrivilegedOperatorChoosesAmongEveryUser)
{
    LogIn(fBeto, QStringLiteral("beto"), QStringLiteral("Beto Lima"), true);
    TUALogViewer viewer(UA());
    // The entry for everybody, with id 0, comes first; the operators follow by name, which puts
    // Suporte last although its id is 1.
    QStringList names;
    for (const auto &u : viewer.Users()) names << QStringLiteral("%1:%2").arg(u.Id).arg(u.Nome);
    EXPECT_EQ(names, (QStringList{QStringLiteral("0:Todos"), QStringLiteral("%1:Ana Souza").arg(fAna),
                                  QStringLiteral("%1:Beto Lima").arg(fBeto), QStringLiteral("1:Suporte")}));
}

TEST_F(LogViewerTest, TheInitialLoginSeesEveryUserThoughNotPrivileged)
{
    // The false says he isn't privileged, yet user 1 gets the full choice: the entry for everybody
    // plus three operators, 4 in all.
    LogIn(1, QStringLiteral("Suporte"), QStringLiteral("Suporte"), false);
    EXPECT_EQ(TUALogViewer(UA()).Users().size(), 4);
}

TEST_F(LogViewerTest, FiltersByDaysLevelAndUser)
{
    LogIn(fBeto, QStringLiteral("beto"), QStringLiteral("Beto Lima"), true);
    struct Case {
        const char *rule;
        TUALogSelection selection;
        QStringList expected;
    };
    const QString ana = QStringLiteral("/Ana Souza"), beto = QStringLiteral("/Beto Lima");
    // Level 2 also brings in the line at level 3. In the last case both days are 1 March, and the
    // line of 17:00 still counts because the selection runs to the end of that day.
    for (const Case &c : {
             Case{"first listing: every level of the year, newest first, early on 1 January too", ThisYear(),
                  {"20240302090000" + beto, "20240301170000" + beto, "20240215120000" + ana, "20240101080000" + ana}},
             Case{"Alto lists the high and the critical lines", ThisYear(2),
                  {"20240301170000" + beto, "20240215120000" + ana}},
             Case{"one user", ThisYear(0, fAna), {"20240215120000" + ana, "20240101080000" + ana}},
             Case{"the end day counts whole", {QDate(2024, 3, 1), QDate(2024, 3, 1), 0, 0}, {"20240301170000" + beto}},
         }) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(Listed(c.selection), c.expected);
    }
}

TEST_F(LogViewerTest, AnOrdinaryOperatorSeesAndDeletesOnlyHisOwnLines)
{
    LogIn(fAna, QStringLiteral("ana"), QStringLiteral("Ana Souza"), false);
    TUALogViewer viewer(UA());
    const auto users = viewer.Users();
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].Id, fAna);
    EXPECT_EQ(users[0].Nome, QStringLiteral("Ana Souza"));

    const QString ana = QStringLiteral("/Ana Souza");
    EXPECT_EQ(Listed(ThisYear()), (QStringList{"20240215120000" + ana, "20240101080000" + ana}));
    // Asking for Beto's lines changes nothing: the viewer replaces the requested user with Ana,
    // who is logged in.
    EXPECT_EQ(Listed(ThisYear(-1, fBeto)), (QStringList{"20240215120000" + ana, "20240101080000" + ana}));

    // The selection names no user, so only the restriction to her own lines keeps Beto's rows,
    // both within the dates and levels asked for, from being deleted.
    ASSERT_TRUE(viewer.Delete(ThisYear(0, 0), QStringLiteral("Ana Souza"), QStringLiteral("Baixo")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM logs WHERE IDUSER = %1 AND DATA LIKE '2024%' AND NIVEL < 2").arg(fBeto)), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM logs WHERE IDUSER = %1").arg(fBeto)), 2);
}

TEST_F(LogViewerTest, APruningSaysTheComparisonItUsed)
{
    LogIn(fBeto, QStringLiteral("beto"), QStringLiteral("Beto Lima"), true);
    TUALogViewer viewer(UA());
    // The two texts only go into the audit line; what is deleted follows from the selection, here
    // level 2 and above for all users.
    ASSERT_TRUE(viewer.Delete(ThisYear(2), QStringLiteral("Todos"), QStringLiteral("Alto")));
    // Levels 2 and 3 of the year are gone; the low ones and last year's line stay.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(DATA ORDER BY DATA) FROM logs WHERE MSG LIKE 'linha%'")),
              QStringLiteral("20231231235959,20240101080000,20240302090000"));
    // The audit line belongs to Beto, who did the pruning, has level 2 itself, and gives the days
    // with their full hours, from 00:00:00 to 23:59:59.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', APPLICATIONID, IDUSER, NIVEL, MSG) FROM logs WHERE MSG NOT LIKE 'linha%'")),
              QStringLiteral("NERP|%1|2|Exclusão de log´s do sistema : Usuário = \"Todos\" | Data = 01/01/2024 00:00:00 a "
                             "02/03/2024 23:59:59 | Nível >= Alto")
                  .arg(fBeto));
}

TEST_F(LogViewerTest, AFailedPruningWritesNoAuditLine)
{
    LogIn(fBeto, QStringLiteral("beto"), QStringLiteral("Beto Lima"), true);
    // A table that doesn't exist makes the deletion fail in the database, which is reported
    // through the result and LastError.
    UA().LogControl().TableLog = QStringLiteral("logs_sumida");
    TUALogViewer viewer(UA());
    EXPECT_FALSE(viewer.Delete(ThisYear(), QStringLiteral("Todos"), QStringLiteral("Baixo")));
    EXPECT_FALSE(fConnector.LastError().isEmpty());
    // Still the five lines of the fixture: nothing deleted and no audit line added.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM logs")), 5);
}

TEST_F(LogViewerTest, TheLoggedInListShowsThisApplicationsSessions)
{
    const int caixa = 7;
    Db().Exec(QStringLiteral("INSERT INTO acesso_operadores (idOperador, nomeExibicao, tipo) VALUES (%1, 'Caixa', 'P')").arg(caixa));
    // Ana now belongs to a group whose row sits in the same table as the operators; the list must
    // still show her own name and login, not "Caixa".
    Db().Exec(QStringLiteral("UPDATE acesso_operadores SET idGrupoOperadores = %1 WHERE idOperador = %2").arg(caixa).arg(fAna));
    // Beto's session {B} belongs to another application and must be left out, while his session
    // {C} in this one stays.
    Db().Exec(QStringLiteral("INSERT INTO acesso_logados VALUES ('{A}', %1, 'NERP', 'CAIXA01', '02/03/24 09:00'), "
                             "('{B}', %2, 'OUTRO', 'CAIXA02', '02/03/24 09:10'), ('{C}', %2, 'NERP', 'CAIXA03', '02/03/24 09:20')")
                  .arg(fAna)
                  .arg(fBeto));
    const auto ds = fConnector.UAGetSQLDataset(UsersLoggedSQL(UA()));
    QStringList rows;
    for (ds->First(); !ds->Eof(); ds->Next())
        rows << QStringList{ds->FieldByName(QStringLiteral("UserName")).AsString(), ds->FieldByName(QStringLiteral("id")).AsString(),
                            ds->FieldByName(QStringLiteral("Login")).AsString(), ds->FieldByName(QStringLiteral("MachineName")).AsString(),
                            ds->FieldByName(QStringLiteral("DATA")).AsString()}
                    .join(QLatin1Char('|'));
    // Sorted here so that the test doesn't depend on the order in which the query returns the
    // sessions.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Ana Souza|%1|ana|CAIXA01|02/03/24 09:00").arg(fAna),
                                 QStringLiteral("Beto Lima|%1|beto|CAIXA03|02/03/24 09:20").arg(fBeto)}));
}
