/*
 * Gathers what the report dialogs have in common: the list of print types, the two buttons with
 * their keys, and the sending of a finished text or receipt to its printer. Both outputs read
 * their settings from TConfigIni at each call. They treat failures differently: EnviarMatricial
 * lets the exception reach its caller, while EnviarMiniImpressora turns a printing failure into a
 * message and returns normally.
 */
#include "reports/forms/SaidasRelatorio.h"

#include "finance/LinhasRelatorio.h"
#include "foundation/ConfigIni.h"
#include "foundation/MsgBox.h"
#include "platform/os/CodePage.h"
#include "platform/print/MatrixDestination.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Exception.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressoraFactory.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

QStringList TiposImpressao()
{
    return {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Matricial (Contínuo)"), QStringLiteral("Matricial (Bobina)"),
            QStringLiteral("MiniImpressora")};
}

// A saved number outside the list goes to its nearest end: 7 becomes 4 (sMiniImpressora) and -1
// becomes 0 (sA4).
int TipoImpressaoSalvo() { return std::clamp(TConfigIni::GetInstance().ImpressoraMatricial().Tipo(), 0, int(sMiniImpressora)); }

bool TipoMatricial(int tipo) { return tipo == sMatricialContinuo || tipo == sMatricialBobina; }

TBotoesRelatorio BotoesRelatorio(TFormRows &form)
{
    return {form.Botao<QPushButton>("BtnPrint", QStringLiteral("Imprimir")), form.Botao<QPushButton>("BtnCancel", QStringLiteral("Cancelar"))};
}

bool TeclaDoRelatorio(const QKeyEvent &event, QAbstractButton *imprimir, QAbstractButton *cancelar)
{
    switch (event.key()) {
    case Qt::Key_Return:
    // click() does nothing on a disabled button, yet the key still counts as handled.
    case Qt::Key_Enter: imprimir->click(); return true;
    case Qt::Key_Escape: cancelar->click(); return true;
    default: return false;
    }
}

void EnviarMatricial(const QString &destino, const QString &texto)
{
    TConfigIni &config = TConfigIni::GetInstance();
    MatrixDestinationSettings configuracao;
    // The lambda owns its copy of the port table, so a lookup does not read the settings again.
    configuracao.deviceFor = [portas = LerDispositivosDasPortas(config)](const QString &porta) {
        return DispositivoDaPorta(portas, porta);
    };
    configuracao.spoolFolder = config.ImpressoraMatricial().PastaSpool();
    const std::unique_ptr<PrinterPort> porta = OpenMatrixDestination(destino, configuracao);
    porta->Write(EncodeCodePage(texto, "CP1252"));
    // Done while `porta` is still alive, because a failure during its destruction could not be
    // thrown to the caller.
    porta->Flush();
}

void EnviarMiniImpressora(const std::function<void(AMiniImpressora &)> &montar, int copias, const QString &titulo)
{
    const TConfigMiniImpressora config = LerConfigMiniImpressora(TConfigIni::GetInstance());
    // Leaves before the factory is asked, so `montar` does not run and no message appears.
    if (config.SemImpressora()) return;
    try {
        const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(config, -1, QString(), QString());
        if (!impressora) return;
        montar(*impressora);
        // A refusal at copy 2 of 3 skips the third and ends in the message below, although the
        // first was accepted.
        for (int c = 0; c < copias; ++c)
            if (!impressora->Imprimir(false)) throw Exception(QStringLiteral("Impressão recusada."));
    } catch (const std::exception &) {
        MsgBox(QStringLiteral("Mini-Impressora Não CONECTADA"), titulo, mbIconError, true);
    }
}
