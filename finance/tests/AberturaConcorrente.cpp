// A station of its own for the opening race: its own connection and its own single
// cash-register object. It waits for the named lock the test holds, lets it go at once and opens
// register 1 for the operator given; it prints "aberto" or the refusal's message.
//
//     finance_abertura_concorrente <database> <lock name> <operator>
#include "finance/ControleCaixa.h"
#include "finance/TelasCaixa.h"
#include "finance/tests/Estacoes.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"

#include <QTextStream>

int main(int argc, char *argv[])
{
    QTextStream saida(stdout);
    if (argc != 4) {
        saida << "uso: finance_abertura_concorrente <banco> <trava> <operador>, com NERP_TEST_DB_*\n";
        return 2;
    }
    try {
        const std::unique_ptr<TFDConnection> conexao = ConectarEstacao(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        ScopedScriptedDialogs dialogos;
        dialogos.QueueAnswer(mrOk);
        TControleCaixa &caixa = TControleCaixa::GetInstance(conexao.get());
        TTelasCaixa telas;
        telas.Aviso = MostrarAviso;
        caixa.SetTelas(std::move(telas));
        const bool aberto = caixa.AbrirCaixa(1, QString::fromLocal8Bit(argv[3]).toInt(), false);
        saida << (aberto ? QStringLiteral("aberto") : dialogos.shownMessages.value(0).text) << "\n";
        TControleCaixa::DeleteInstance();
        return 0;
    } catch (const Exception &e) {
        saida << "erro: " << e.Message() << "\n";
        return 2;
    }
}
