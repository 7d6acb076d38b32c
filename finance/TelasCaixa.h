#pragma once

#include "foundation/Aviso.h"
#include "platform/values/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TControleCaixa;

// The count of one payment type at the close: the balance the system computed and what the
// operator found in the drawer.
struct TLinhaBatimento {
    QString CodTipoPg;
    QString Descricao;
    Currency ValorSistema;
    std::optional<Currency> ValorInformado;  // empty until the operator types it
    QString Motivo;                          // why the two differ
};

// The difference mark of a count: 0 equal, 1 counted below the system value, 2 above.
int MarcaBatimento(Currency ValorSistema, Currency ValorInformado);

// The dialogs the close opens and the notices of the register. The business layer holds no
// window: the start-up hands the real ones (finance/forms) to the cash-register object, tests
// their scripted ones. A missing dialog counts as cancelled (the close then stays open), a missing
// warning or notice as shown.
struct TTelasCaixa {
    // The count dialog over the rows (its settings read through caixa's connection); fills
    // ValorInformado and Motivo. mrOk confirms the count.
    std::function<int(TControleCaixa &caixa, std::vector<TLinhaBatimento> &linhas)> Batimento;
    // The withdrawal dialog in closing mode: moves ValorTotal, the balance of CaixaOrigem, out
    // of that drawer through caixa, posting without committing. mrYesToAll when the whole
    // balance left the drawer, mrOk when part of it did, mrCancel when nothing did.
    std::function<int(TControleCaixa &caixa, qint32 CaixaOrigem, Currency ValorTotal)> Sangria;
    // The timed warning of NFC-e still pending at the close.
    std::function<void(const QString &texto)> AvisoNFCePendentes;
    // The preview window over a shift's movement report, shown modally.
    std::function<void(const QStringList &linhas)> VisualizarCaixa;
    // A refusal or notice, shown at the moment the operation reaches it.
    std::function<void(const TAviso &aviso)> Aviso;
};
