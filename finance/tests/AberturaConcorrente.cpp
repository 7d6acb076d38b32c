// A station of its own for the opening race: its own connection and its own single
// cash-register object. It waits for the named lock the test holds, lets it go at once and opens
// register 1 for the operator given; it prints "aberto" or the refusal's message.
//
//     finance_abertura_concorrente <database> <lock name> <operator>
#include "finance/ControleCaixa.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <QTextStream>

int main(int argc, char *argv[])
{
    QTextStream saida(stdout);
    const std::optional<TestDbServer> servidor = TestDbServer::FromEnvironment();
    if (argc != 4 || !servidor) {
        saida << "uso: finance_abertura_concorrente <banco> <trava> <operador>, com NERP_TEST_DB_*\n";
        return 2;
    }
    try {
        TFDConnection conexao;
        conexao.Params().Add(QStringLiteral("Database=") + QString::fromLocal8Bit(argv[1]));
        conexao.Params().Add(QStringLiteral("Server=") + servidor->host);
        conexao.Params().Add(QStringLiteral("Port=") + QString::number(servidor->port));
        conexao.Params().Add(QStringLiteral("User_Name=") + servidor->user);
        conexao.Params().Add(QStringLiteral("Password=") + servidor->password);
        conexao.Open();
        const QString trava = QString::fromLocal8Bit(argv[2]);
        if (conexao.ExecSQLScalar(QStringLiteral("SELECT GET_LOCK(:nome, 60)"), {Variant(trava)}).toInt64() != 1) {
            saida << "sem a trava\n";
            return 2;
        }
        conexao.ExecSQLScalar(QStringLiteral("SELECT RELEASE_LOCK(:nome)"), {Variant(trava)});

        ScopedScriptedDialogs dialogos;
        dialogos.QueueAnswer(mrOk);
        TControleCaixa &caixa = TControleCaixa::GetInstance(&conexao);
        const bool aberto = caixa.AbrirCaixa(1, QString::fromLocal8Bit(argv[3]).toInt(), false);
        saida << (aberto ? QStringLiteral("aberto") : dialogos.shownMessages.value(0).text) << "\n";
        TControleCaixa::DeleteInstance();
        return 0;
    } catch (const Exception &e) {
        saida << "erro: " << e.Message() << "\n";
        return 2;
    }
}
