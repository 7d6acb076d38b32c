// A station of its own for the closing race: its own connection and cash-register object, the
// clock at 10/05/2024 18:00. It waits for the named lock the test holds, lets it go at once and
// closes register 2 for the operator given, with the verifications: its count takes a second and
// finds a cent missing in cash, its withdrawal empties the drawer into register 3. It prints what
// the close ended with ("fechou", or the last message shown), "batimentos" and the number of
// counts it showed, then the closing report it printed, one line each.
//
//     finance_fechamento_concorrente <database> <lock name> <operator>
#include "finance/ControleCaixa.h"
#include "finance/MovimentoCaixa.h"
#include "finance/TelasCaixa.h"
#include "finance/TurnoCaixa.h"
#include "finance/tests/Estacoes.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

#include <QTextStream>
#include <QThread>

namespace {

// The closing report goes to a list instead of a printer, the vouchers nowhere.
class TEstacao : public TControleCaixa {
public:
    explicit TEstacao(TFDConnection &conexao) : TControleCaixa(conexao) {}
    QStringList Impresso;
    void ImprimirFechamento(qint32, qint32 IdEntradaOperador) override
    {
        Impresso = TMovimentoCaixa(Conexao(), LerTurnoCaixa(Conexao(), TBuscaTurno::PorId, IdEntradaOperador), Agora(), 48,
                                   SistemaOrigem, true)
                       .Gerar()
                       .Textos();
    }
    void ImprimirSuprimentoSangria(TSuprimentoSangria, TDateTime, Currency, qint32, qint32, qint32, const QString &,
                                   const QString &) override
    {
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QTextStream saida(stdout);
    if (argc != 4) {
        saida << "uso: finance_fechamento_concorrente <banco> <trava> <operador>, com NERP_TEST_DB_*\n";
        return 2;
    }
    try {
        Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(18, 0)));
        const qint32 operador = QString::fromLocal8Bit(argv[3]).toInt();
        int batimentos = 0;
        TTelasCaixa telas;
        telas.Batimento = [&batimentos](TControleCaixa &, std::vector<TLinhaBatimento> &linhas) -> int {
            ++batimentos;
            QThread::msleep(1000);
            for (TLinhaBatimento &l : linhas) {
                l.ValorInformado = l.ValorSistema - (l.CodTipoPg == QLatin1String("01") ? Currency::fromRaw(100) : Currency());
                l.Motivo = QStringLiteral("um centavo a menos");
            }
            return mrOk;
        };
        telas.Sangria = [operador](TControleCaixa &caixa, qint32 CaixaOrigem, Currency ValorTotal) -> int {
            caixa.LancaSuprimentoSangria(ssSangria, QString(), ValorTotal, CaixaOrigem, 3, operador, QStringLiteral("estacao"),
                                         QStringLiteral("- Todos"));
            return mrYesToAll;
        };
        telas.AvisoNFCePendentes = [](const QString &) {};
        telas.Aviso = MostrarAviso;

        const std::unique_ptr<TFDConnection> conexao = ConectarEstacao(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        ScopedScriptedDialogs dialogos;
        for (int i = 0; i < 4; ++i) dialogos.QueueAnswer(mrOk);
        TEstacao caixa(*conexao);
        caixa.SetTelas(std::move(telas));
        const bool fechado = caixa.FecharCaixa(2, operador, true, true);
        const QString ultima = dialogos.shownMessages.isEmpty() ? QString() : dialogos.shownMessages.last().text;
        saida << (fechado && !ultima.contains(QStringLiteral("já está fechado")) ? QStringLiteral("fechou") : ultima) << "\n";
        saida << "batimentos " << batimentos << "\n";
        for (const QString &linha : caixa.Impresso) saida << linha << "\n";
        return 0;
    } catch (const Exception &e) {
        saida << "erro: " << e.Message() << "\n";
        return 2;
    }
}
