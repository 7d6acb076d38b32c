/*
 * Fills a TTelasCaixa with callbacks that open the concrete dialogs, so the cash-register object
 * can ask for a screen without knowing its class. Each dialog lives on the stack for one call, and
 * what the caller needs is copied out or returned before it is destroyed.
 */
#include "finance/forms/TelasCaixaForms.h"

#include "finance/ControleCaixa.h"
#include "finance/TelasCaixa.h"
#include "finance/forms/BatimentoCaixa.h"
#include "finance/forms/Sangria.h"
#include "finance/forms/VisualizarCaixa.h"
#include "foundation/forms/MsgBoxTime.h"

#include <QFont>

TTelasCaixa TelasCaixaForms()
{
    TTelasCaixa telas;
    telas.Batimento = [](TControleCaixa &caixa, std::vector<TLinhaBatimento> &linhas) {
        TfrmBatimentoCaixa dialogo(&caixa.Conexao());
        for (const TLinhaBatimento &l : linhas) dialogo.AdicionarLinha(l.CodTipoPg, l.Descricao, l.ValorSistema);
        const int resultado = dialogo.ShowModal();
        // The rows are copied back whatever the result, so after a cancel the caller's list also
        // holds what had been typed.
        linhas = dialogo.Linhas();
        return resultado;
    };
    telas.Sangria = [](TControleCaixa &caixa, qint32 CaixaOrigem, Currency ValorTotal) {
        TfrmSangria dialogo(caixa, CaixaOrigem);
        dialogo.SetValorTotal(ValorTotal);
        // Must come before ShowModal: showing the dialog already uses the mode to choose and lock
        // the payment type.
        dialogo.SetFechamentoCaixa(true);
        return dialogo.ShowModal();
    };
    telas.AvisoNFCePendentes = [](const QString &texto) {
        QFont fonte;
        fonte.setPixelSize(16);
        fonte.setBold(true);
        MsgBoxTime(texto, QStringLiteral("NFCe's Pendentes"), 5, &fonte, tmAvisoAutomatico, false, false, ttuNenhum,
                   QColor(Qt::red));
    };
    telas.VisualizarCaixa = [](const QStringList &linhas) {
        TfrmVisualizarCaixa janela;
        janela.SetLinhas(linhas);
        janela.ShowModal();
    };
    telas.Aviso = MostrarAviso;
    return telas;
}
