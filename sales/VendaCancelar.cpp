// The cancellation of a stored sale and of the documents its finalisation wrote.
#include "sales/Venda.h"

#include "data/VendaDto.h"
#include "finance/ContaDto.h"
#include "finance/Financeiro.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/VariaveisGlobais.h"
#include "movements/MovimentacaoBlo.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "sales/ServicoBlo.h"
#include "sales/VendaBlo.h"
#include "sales/MotivoCancelamento_p.h"
#include "sales/VendaFotografia_p.h"

#include <optional>

namespace {

// Whether accounts posted on the sale itself (a partial payment's) still stand: without any, the
// cancellation asks nothing of this workstation's register and reversal account.
bool ContasDaVendaAtivas(TFDConnection &conexao, qint64 idVenda)
{
    return conexao
               .ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM contas WHERE tpOrigem = :tpOrigem AND idOrigem = :idOrigem"
                                             " AND NOT (`status` <=> \"C\")"),
                              {Variant(Letra(TTipoOrigem::Venda)), Variant(idVenda)})
               .toInt64() > 0;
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
    bool cancelada = false;
    if (venda.IdVenda > 0) {
        TReturnBoolean situacao;
        if (Automatico && venda.Tipo == TipoVendaCodigo[tvPreVenda]) {
            situacao = fVendaBlo->Reabrir();
        } else {
            QString motivo;
            if (Automatico) {
                motivo = QStringLiteral("Cancelamento Automático");
            } else if (TConfigInfoGeral::Ler(*fConector).InformarMotivoCancelamento) {
                const std::optional<QString> digitado = PerguntarMotivoCancelamento(DigitarMotivoCancelamento);
                if (!digitado) {
                    r.Mensage = LegendaMotivoCancelamento;
                    return r;
                }
                motivo = *digitado;
            }
            venda.IdOperadorCancelamento = IdOperadorAtual();
            venda.DhCancelamento = Clock::NowDT();
            venda.MotivoCancelamento = motivo;
            situacao = fVendaBlo->Cancelar();
            cancelada = true;
        }
        if (situacao.HasError) return situacao;
    }
    // A document left active, or accounts left open beside a cancelled sale, fail it all.
    const auto cancelarContas = [&](TTipoOrigem origem, qint64 id) {
        const TReturnBoolean contas = CancelarContasPorOrigem(origem, false, id, *fConector);
        if (contas.HasError) r.Mensage = contas.Mensage;
        return !contas.HasError;
    };
    // The documents this object finalised or holds; a sale loaded afresh holds none, and then
    // those stored for the sale go.
    if (const qint64 id = fMovimentacaoBlo->Registro()->IdMovimentacao; id > 0) {
        MovimentacaoDeTrabalho(foto).Cancelar();
        if (!cancelarContas(TTipoOrigem::Movimentacao, id)) return r;
    } else if (venda.IdVenda > 0) {
        const TReturnInt64 ativa = fMovimentacaoBlo->Cancelar(venda.IdVenda);
        if (!ativa.HasError && ativa.Value > 0 && !cancelarContas(TTipoOrigem::Movimentacao, ativa.Value)) return r;
    }
    if (const qint64 id = fServicoBlo->Registro()->IdServico; id > 0) {
        ServicoDeTrabalho(foto).Cancelar();
        if (!cancelarContas(TTipoOrigem::Servico, id)) return r;
    } else if (venda.IdVenda > 0) {
        const TReturnBoolean servicos = fServicoBlo->CancelarPorVenda(venda.IdVenda);
        if (servicos.HasError) return servicos;
    }
    // A pre-sale reopened keeps its partial payments.
    if (cancelada && ContasDaVendaAtivas(*fConector, venda.IdVenda) && !cancelarContas(TTipoOrigem::Venda, venda.IdVenda))
        return r;
    r.HasError = false;
    r.Value = true;
    r.Mensage.clear();
    return r;
}
