/*
 * Shows the payment booklet's tickets in a preview. The two named operations store an origin and
 * its ids, then click the button, so the first print and a later press of "Imprimir" take the same
 * path: BtnPrintClick opens the query, prepares the tickets, previews them and closes the query,
 * after a failure as well.
 */
#include "reports/forms/rptCarneBloqueto.h"

#include "foundation/DM1.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ListaBusca.h"
#include "platform/print/ReportPreview.h"
#include "platform/values/Exception.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

TrptCarneBloqueto::TrptCarneBloqueto(QWidget *parent) : TForm(parent), TCarneBloqueto(SessaoPrograma().Empresa)
{
    setObjectName(QStringLiteral("rptCarneBloqueto"));
    setWindowTitle(QStringLiteral("Carnê de Pagamento"));
    BtnPrint = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    (new QVBoxLayout(this))->addWidget(BtnPrint);
    connect(BtnPrint, &QPushButton::clicked, this, [this] {
        // An exception must not leave a slot into Qt's event loop, so it ends here. BtnPrintClick
        // rethrows each std::exception as Exception, the type caught below.
        try {
            BtnPrintClick();
        } catch (const Exception &e) {
            MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
        }
    });
}

void TrptCarneBloqueto::ImprimirVenda(qint64 idVenda) { Imprimir(TTipoOrigem::Venda, QString::number(idVenda)); }

void TrptCarneBloqueto::ImprimirContas(const QString &idsContas) { Imprimir(TTipoOrigem::Sem, idsContas); }

void TrptCarneBloqueto::Imprimir(TTipoOrigem origem, const QString &idOrigem)
{
    ftpOrigem = origem;
    fIdOrigem = idOrigem;
    BtnPrint->click();
}

void TrptCarneBloqueto::BtnPrintClick()
{
    std::optional<TCursorEspera> espera(std::in_place);
    try {
        // A connection given to UsarConexao wins over the shared one; DM1 may be null, and then
        // the line below gives the reason.
        TFDConnection *conexao = fConexao ? fConexao : DM1 ? &DM1->FDConnection : nullptr;
        if (!conexao) throw Exception(QStringLiteral("sem conexão com o banco de dados."));
        const bool comLinhas = AbrirConsulta(*conexao);
        // The rows are known from here on, so the wait cursor ends before a modal window waits for
        // the user.
        espera.reset();
        if (comLinhas) {
            ShowPreview(PrepararBoletos(windowTitle()), 1, this);
        } else {
            MsgBox(QStringLiteral("Não existe dados para exibir."), windowTitle(), mbIconInformation, true);
        }
        zqMestre.Close();
    } catch (const std::exception &e) {
        zqMestre.Close();
        throw Exception(QStringLiteral("TrptCarneBloqueto.BtnPrintClick: ") + QString::fromUtf8(e.what()));
    }
}
