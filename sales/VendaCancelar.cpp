// The cancellation of a stored sale and of the documents its finalisation wrote.
#include "sales/Venda.h"

#include "data/VendaDto.h"
#include "finance/ContaDto.h"
#include "finance/Financeiro.h"
#include "foundation/Configuracoes.h"
#include "foundation/InputBox.h"
#include "foundation/VariaveisGlobais.h"
#include "movements/MovimentacaoBlo.h"
#include "platform/os/Clock.h"
#include "sales/ServicoBlo.h"
#include "sales/VendaBlo.h"
#include "sales/VendaFotografia_p.h"

#include <optional>

namespace {

const QString Legenda = QStringLiteral("Informe o motivo do Cancelamento");

// Asked until it has 15 to 100 characters; none when the operator gives up (Escape).
std::optional<QString> PerguntarMotivo()
{
    for (;;) {
        QString motivo;
        if (!InputQuery(Legenda, QStringLiteral("O motivo do cancelamento deve possuir no de 15 à 100 caracteres"), motivo))
            return std::nullopt;
        if (motivo.size() >= 15 && motivo.size() <= 100) return motivo;
    }
}

}  // namespace

TReturnBoolean TVenda::CancelarVenda(bool Automatico)
{
    TReturnBoolean r = ComRestauracao([&](TFotografia &foto) { return CancelarDocumentos(Automatico, foto); });
    if (!r.HasError) Clear();
    return r;
}

TReturnBoolean TVenda::CancelarDocumentos(bool Automatico, TFotografia &foto)
{
    TReturnBoolean r;
    r.Clear();
    TVendaDto &venda = Registro();
    if (venda.IdVenda > 0) {
        if (Automatico && venda.Tipo == TipoVendaCodigo[tvPreVenda]) {
            fVendaBlo->Reabrir();
        } else {
            QString motivo;
            if (Automatico) {
                motivo = QStringLiteral("Cancelamento Automático");
            } else if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("InformarMotivoCancelamento"), false, *fConector).toBool()) {
                const std::optional<QString> digitado = PerguntarMotivo();
                if (!digitado) {
                    r.Mensage = Legenda;
                    return r;
                }
                motivo = *digitado;
            }
            venda.IdOperadorCancelamento = gIdOperador.toInt();  // 0 when it is no number
            venda.DhCancelamento = Clock::NowDT();
            venda.MotivoCancelamento = motivo;
            fVendaBlo->Cancelar();
        }
    }
    // A document left active, or accounts left open beside a cancelled sale, fail it all.
    const auto cancelarContas = [&](TTipoOrigem origem, qint64 id) {
        const TReturnBoolean contas = CancelarContasPorOrigem(origem, false, id, *fConector);
        if (contas.HasError) r.Mensage = contas.Mensage;
        return !contas.HasError;
    };
    if (const qint64 id = fMovimentacaoBlo->Registro()->IdMovimentacao; id > 0) {
        MovimentacaoDeTrabalho(foto).Cancelar();
        if (!cancelarContas(TTipoOrigem::Movimentacao, id)) return r;
    }
    if (const qint64 id = fServicoBlo->Registro()->IdServico; id > 0) {
        ServicoDeTrabalho(foto).Cancelar();
        if (!cancelarContas(TTipoOrigem::Servico, id)) return r;
    }
    r.HasError = false;
    r.Value = true;
    r.Mensage.clear();
    return r;
}
