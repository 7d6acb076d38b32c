// The card-payment vouchers of the sale on the receipt printer.
#include "sales/Venda.h"

#include "foundation/MsgBox.h"
#include "platform/os/Pause.h"
#include "platform/values/Exception.h"
#include "printers/MiniImpressoraFactory.h"
#include "sales/Tef.h"
#include "sales/forms/VendaImpressao_p.h"
#include "sales/forms/frmReimprimir.h"

namespace {

const QString Legenda = QStringLiteral("TEF");

// The reprint prompt; true for Yes.
bool Continuar()
{
    TfrmReimprimir frm;
    return frm.Perguntar(QStringLiteral("Deseja continuar a impressão do Comprovante?"));
}

}  // namespace

// True means there is no reason to try again, not that paper came out: it is also the answer when
// no printer is set up. False comes from an Exception or from the user saying the print went
// wrong.
bool TVenda::ImprimirComprovanteTEF(const QString &NumeroControle)
{
    const TConfigMiniImpressora config = ConfigImpressoraRecibos();
    if (config.SemImpressora()) return true;
    try {
        const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(config, -1, QString(), QString());
        if (!impressora) return true;
        impressora->SetLinhaALinha(true);
        const TFonteMiniImpressora padrao;
        const QStringList linhas = fTef->Comprovante(NumeroControle);
        for (const QString &linha : linhas) impressora->AddTexto(linha.isEmpty() ? QStringLiteral(" ") : linha, &padrao);
        if (!linhas.isEmpty()) impressora->Imprimir(true);
        // Other printers count as done once no Exception was raised. A spooler accepts the job
        // before it is printed, so after a pause the user is asked to look at the paper.
        if (!impressora->Spooler()) return true;
        Pause::Sleep(3000);
        // 6 is the Yes answer.
        return MsgBox(QStringLiteral("Impressão ocorreu normalmente?"), Legenda, mbYesNo | mbIconQuestion, true) == 6;
    } catch (const Exception &) {
        MsgBox(QStringLiteral("Erro de Conexão com a Impressora."), Legenda, mbIconError, true);
        return false;
    }
}

TReturnBoolean TVenda::ImprimirTEF(const QString &NumeroControle)
{
    // No gives the voucher up: the operation goes on as if it had printed.
    if (ImprimirComprovanteTEF(NumeroControle) || !Continuar()) return TReturnBoolean::Sucesso(true);
    // Reached only when the voucher failed and the user answered Yes to going on with it.
    return TReturnBoolean::Falha(QString(), false);
}

void TVenda::RepetirComprovanteTEF()
{
    // Asks before printing because the callers come here straight from a failed attempt. It ends
    // at the first success or at No.
    while (Continuar())
        if (ImprimirComprovanteTEF(QString())) return;
}

void TVenda::ReimprimirTEF()
{
    if (fTef->PodeReimprimir() && !ImprimirComprovanteTEF(QString())) RepetirComprovanteTEF();
}

void TVenda::CancelarTEF()
{
    if (!fTef->PodeCancelar(0) || ImprimirComprovanteTEF(QString())) return;
    RepetirComprovanteTEF();
    fTef->FinalizarOperacao();
}
