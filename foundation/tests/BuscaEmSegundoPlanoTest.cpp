/*
 * Runs a background search against a test database server and stops it while its work pauses
 * between two statements, once by asking for a newer search and once by leaving. The work signals
 * through an atomic flag that the pause has begun, and the end callbacks append to a list the test
 * compares. Meanwhile Esperar keeps processing Qt events, so an end that arrives through the event
 * loop can be delivered.
 */
#include "foundation/BuscaEmSegundoPlano.h"
#include "test_support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The event loop the searches end on.
void Aplicacao()
{
    // QCoreApplication keeps referring to argc and argv for as long as it exists, so they must
    // outlive this call.
    static int argc = 1;
    static char nome[] = "foundation_tests";
    static char *argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Returns true as soon as pronto holds and false once more than ms milliseconds have passed; a
// condition that already holds succeeds without waiting.
bool Esperar(const std::function<bool()> &pronto, int ms)
{
    QElapsedTimer tempo;
    tempo.start();
    while (!pronto()) {
        if (tempo.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class BuscaEmSegundoPlanoTest : public DbTest {};

}  // namespace

// A stop that reaches the server while a work runs no statement stops nothing there; it is sent
// again until the work ends, so the statement the work starts next is stopped too, whether a
// newer search or leaving asked for the stop.
TEST_F(BuscaEmSegundoPlanoTest, AStopBetweenTwoStatementsOfAWorkStopsTheNextOne)
{
    Aplicacao();
    for (const bool nova : {true, false}) {
        SCOPED_TRACE(nova ? "a newer search" : "leaving");
        QObject janela;
        TFDConnection base;
        FillParams(base);
        TBuscaEmSegundoPlano busca(&janela);
        busca.Abrir(base.Params());
        std::atomic<bool> entre{false};
        QStringList fins;
        busca.Pedir([&] {
            return TBuscaEmSegundoPlano::TTrabalho{[&](TFDConnection &sessao) {
                                                       sessao.ExecSQLScalar(QStringLiteral("SELECT 1"));
                                                       entre = true;
                                                       // Leaves the session idle far longer than one
                                                       // polling step of Esperar, so the stop is asked for
                                                       // before SLEEP(20) begins.
                                                       std::this_thread::sleep_for(300ms);
                                                       sessao.ExecSQLScalar(QStringLiteral("SELECT SLEEP(20)"));
                                                   },
                                                   [&](std::exception_ptr) { fins << QStringLiteral("first"); }};
        });
        ASSERT_TRUE(Esperar([&] { return entre.load(); }, 10000));
        QElapsedTimer tempo;
        tempo.start();
        if (nova) {
            busca.Pedir([&] {
                return TBuscaEmSegundoPlano::TTrabalho{[](TFDConnection &sessao) { sessao.ExecSQLScalar(QStringLiteral("SELECT 2")); },
                                                       [&](std::exception_ptr erro) {
                                                           fins << (erro ? QStringLiteral("second failed") : QStringLiteral("second"));
                                                       }};
            });
            // The limit outlasts a full SLEEP(20), so a stop that fails shows in the elapsed time
            // below and not as a timeout here.
            ASSERT_TRUE(Esperar([&] { return !busca.Ocupada(); }, 25000));
        } else {
            busca.Parar();
        }
        // A stopped work costs little more than its 300 ms pause, an unstopped one about 20 s; 5 s
        // tells them apart.
        EXPECT_LT(tempo.elapsed(), 5000) << "the statement after the pause was stopped";
        EXPECT_FALSE(busca.Ocupada());
        // An exception reaching the second search's end would put "second failed" in the list
        // instead.
        EXPECT_EQ(fins, nova ? QStringList{"second"} : QStringList{}) << "only the newest search ends";
        EXPECT_EQ(busca.Sessao().ExecSQLScalar(QStringLiteral("SELECT 3")).toInt(), 3) << "the session answers afterwards";
    }
}
