/*
 * Checks how VerificarSincronizacao judges the sql_sync queue against a fixed clock, the wording
 * of the notice for a stopped queue, and the error when the table is missing.
 */
#include "shell/Sincronizacao.h"

#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class SincronizacaoTest : public DbTest {
protected:
    void TearDown() override
    {
        // The fixed time is global state and would carry over into later tests.
        Clock::Reset();
        DbTest::TearDown();
    }
};
}  // namespace

TEST_F(SincronizacaoTest, StoppedOnlyWhileTheOldestChangeIsMoreThanAnHourOld)
{
    const QDateTime agora(QDate(2024, 5, 10), QTime(14, 30, 0));
    Clock::SetFixed(agora);
    struct Caso {
        const char *regra;
        QStringList alterados;  // one queued row each
        bool parada;
        int pendentes, intervalo;
    };
    // With the clock at 14:30:00 the limit is 13:30:00, and it is strict: a row of exactly that
    // time does not stop the queue, one of 13:29:59 does. Once stopped, recent rows count too,
    // hence 3 pending; otherwise 0 is reported even with two rows queued.
    const QList<Caso> casos = {
        {"fila vazia", {}, false, 0, IntervaloSincronizado},
        {"mudança recente", {"2024-05-10 14:29:00"}, false, 0, IntervaloSincronizado},
        {"exatamente uma hora", {"2024-05-10 13:30:00", "2024-05-10 14:00:00"}, false, 0, IntervaloSincronizado},
        {"uma hora e um segundo", {"2024-05-10 13:29:59", "2024-05-10 14:00:00", "2024-05-10 14:20:00"}, true, 3, IntervaloParado},
        {"dias atrás", {"2024-05-01 08:00:00"}, true, 1, IntervaloParado},
        {"mudança do futuro", {"2024-05-10 15:00:00"}, false, 0, IntervaloSincronizado},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Emptied for each case, or an old row from the case before would decide the result.
        Db().Exec(QStringLiteral("DELETE FROM sql_sync"));
        for (const QString &alterado : c.alterados)
            Db().Exec(QStringLiteral("INSERT INTO sql_sync (alterado, comando) VALUES ('%1', 'UPDATE x')").arg(alterado));
        const TEstadoSincronizacao e = VerificarSincronizacao(Conexao());
        EXPECT_EQ(e.Parada, c.parada);
        EXPECT_EQ(e.Pendentes, c.pendentes);
        EXPECT_EQ(e.Intervalo, c.intervalo);
    }
}

TEST_F(SincronizacaoTest, TheNoticeCountsThePendingRows)
{
    EXPECT_EQ(MensagemSincronizacaoParada(42),
              QStringLiteral("A sincronização com o servidor on-line está parada.\rPor favor contacte o suporte técnico.\r"
                             "42 Registros pendentes."));
}

TEST_F(SincronizacaoTest, AMissingQueueIsAnErrorForTheCaller)
{
    Conexao().Rollback();  // its reads hold the table until the unit of work ends
    Db().Exec(QStringLiteral("DROP TABLE sql_sync"));
    EXPECT_ANY_THROW(VerificarSincronizacao(Conexao()));
}
