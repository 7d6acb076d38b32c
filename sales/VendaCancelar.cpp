// The cancellation of a stored sale and of the documents its finalisation wrote.
#include "sales/Venda.h"

#include "data/VendaDto.h"
#include "finance/ContaDto.h"
#include "finance/Financeiro.h"
#include "finance/PagamentoSaldo.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Sessao.h"
#include "movements/MovimentacaoBlo.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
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

// The partial payments of a pre-sale, which its finalisation moved onto its movement or service
// document (they keep the history they were posted with): taken back onto the sale when it is
// reopened, so that they stand there, paid, for the next finalisation instead of being reversed
// with the documents.
void DevolverPagamentosParciais(TFDConnection &conexao, qint64 idVenda)
{
    const QString parcial = QStringLiteral("Pgto Parcial Venda %1").arg(idVenda);
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT idConta, historico FROM contas"));
    q.SQL.Add(QStringLiteral("WHERE `tipo` = :tipo AND NOT (`status` <=> :cancelada)"));
    q.SQL.Add(QStringLiteral("  AND ((tpOrigem = :mov AND idOrigem IN (SELECT idMovimentacao FROM movimentacao WHERE idVenda = :idVenda))"));
    q.SQL.Add(QStringLiteral("    OR (tpOrigem = :ser AND idOrigem IN (SELECT idServico FROM servicos WHERE idVenda = :idVendaServico)))"));
    q.ParamByName(QStringLiteral("tipo")).AsString = Letra(TTipoConta::Credito);
    q.ParamByName(QStringLiteral("cancelada")).AsString = Letra(TStatusConta::Cancelado);
    q.ParamByName(QStringLiteral("mov")).AsString = Letra(TTipoOrigem::Movimentacao);
    q.ParamByName(QStringLiteral("ser")).AsString = Letra(TTipoOrigem::Servico);
    q.ParamByName(QStringLiteral("idVenda")).AsInt64 = idVenda;
    q.ParamByName(QStringLiteral("idVendaServico")).AsInt64 = idVenda;
    QStringList ids;
    for (q.Open(); !q.Eof(); q.Next()) {
        QString historico = q.FieldByName(QStringLiteral("historico")).AsString;
        if (TPagamentoSaldo::Marcada(historico)) historico.remove(0, TPagamentoSaldo::Marca().size());
        if (historico == parcial || historico.startsWith(parcial + QLatin1Char(' ')))
            ids << QString::number(q.FieldByName(QStringLiteral("idConta")).AsInt64);
    }
    q.Close();
    if (ids.isEmpty()) return;
    conexao.ExecSQL(QStringLiteral("UPDATE contas SET tpOrigem = :tpOrigem, idOrigem = :idOrigem WHERE idConta IN (") +
                        ids.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    {Variant(Letra(TTipoOrigem::Venda)), Variant(idVenda)});
}

}  // namespace

TReturnBoolean TVenda::CancelarVenda(bool Automatico) { return CancelarVendaEConcluir(Automatico, {}); }

TReturnBoolean TVenda::CancelarVendaEConcluir(bool Automatico, const std::function<void()> &Concluir)
{
    // An earlier attempt at this cancellation whose commit threw, or one that cleared this object
    // before its caller committed: when the sale's rows are as it left them, that commit went
    // through and only its answer was lost.
    const std::shared_ptr<const TCancelamentoSemResposta> anterior = std::exchange(fCancelamentoSemResposta, nullptr);
    if (Registro().IdVenda <= 0 && Registro().Itens.IsEmpty()) return CancelamentoConferido(anterior, Automatico);
    std::shared_ptr<const TCancelamentoSemResposta> escrito;
    try {
        TReturnBoolean r = ComRestauracao([&](TFotografia &foto) {
            const TVendaDto &venda = Registro();
            // Read under lock: the rows stay as compared until the caller's unit ends.
            const bool feito = anterior && anterior->IdVenda == venda.IdVenda && anterior->Automatico == Automatico &&
                               TVersaoVenda::Ler(*fConector, venda.IdVenda, true) == anterior->Versao;
            TReturnBoolean cancelado = feito ? TReturnBoolean::Sucesso(true) : CancelarDocumentos(Automatico, foto);
            if (cancelado.HasError) return cancelado;
            // Only rows this attempt changed can tell afterwards that it went through.
            if (venda.IdVenda > 0 && (feito || fVendaBlo->Versao() != foto.Blo.Versao))
                escrito = feito ? anterior
                                : std::make_shared<const TCancelamentoSemResposta>(
                                      TCancelamentoSemResposta{venda.IdVenda, Automatico, fVendaBlo->Versao()});
            if (Concluir) Concluir();
            return cancelado;
        });
        if (r.HasError) {
            fCancelamentoSemResposta = anterior;
        } else {
            Clear();
            // Without Concluir the caller's commit is still to come: a retry on this object, now
            // empty, finds out from the rows whether it went through.
            fCancelamentoSemResposta = escrito;
        }
        return r;
    } catch (...) {
        fCancelamentoSemResposta = escrito ? escrito : anterior;
        throw;
    }
}

TReturnBoolean TVenda::CancelamentoConferido(const std::shared_ptr<const TCancelamentoSemResposta> &anterior, bool Automatico)
{
    if (!anterior || anterior->Automatico != Automatico)
        return TReturnBoolean::Falha(QStringLiteral("Nenhuma venda para cancelar."));
    fCancelamentoSemResposta = anterior;
    if (TVersaoVenda::Ler(*fConector, anterior->IdVenda, true) == anterior->Versao) return TReturnBoolean::Sucesso(true);
    return TReturnBoolean::Falha(
        QStringLiteral("O cancelamento da venda %1 não ficou gravado: a conexão com o banco de dados caiu ou a operação foi "
                       "desfeita antes de ser confirmada, e a venda está como antes. Abra a venda de novo para cancelá-la.")
            .arg(anterior->IdVenda));
}

TReturnBoolean TVenda::CancelarDocumentos(bool Automatico, TFotografia &foto)
{
    auto r = TReturnBoolean::Falha(QString());
    TVendaDto &venda = Registro();
    bool cancelada = false;
    if (venda.IdVenda > 0) {
        auto situacao = TReturnBoolean::Falha(QString());
        if (Automatico && venda.Status == svCancelada) {
            // The operator's cancellation stands, with its operator, moment and reason: the
            // record matches the stored row, as every status update checks under lock.
            situacao = fVendaBlo->Conferir();
        } else if (Automatico && venda.Tipo == TipoVendaCodigo[tvPreVenda]) {
            situacao = fVendaBlo->Reabrir();
            if (!situacao.HasError) DevolverPagamentosParciais(*fConector, venda.IdVenda);
        } else {
            QString motivo;
            if (Automatico) {
                motivo = QStringLiteral("Cancelamento Automático");
            } else if (TConfigInfoGeral::Ler(*fConector).InformarMotivoCancelamento) {
                const std::optional<QString> digitado = PerguntarMotivoCancelamento(Perguntas.DigitarMotivoCancelamento);
                if (!digitado) return TReturnBoolean::Falha(LegendaMotivoCancelamento);
                motivo = *digitado;
            }
            venda.IdOperadorCancelamento = fSessao.IdOperador;
            venda.DhCancelamento = Clock::NowDT();
            venda.MotivoCancelamento = motivo;
            situacao = fVendaBlo->Cancelar();
            cancelada = true;
        }
        if (situacao.HasError) return situacao;
    }
    // A document left active, or accounts left open beside a cancelled sale, fail it all.
    const auto cancelarContas = [&](TTipoOrigem origem, qint64 id) {
        const TReturnBoolean contas = CancelarContasPorOrigem(origem, false, id, fSessao, *fConector, {});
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
    // A pre-sale reopened keeps its partial payments (taken back onto it above).
    if (cancelada && ContasDaVendaAtivas(*fConector, venda.IdVenda) && !cancelarContas(TTipoOrigem::Venda, venda.IdVenda))
        return r;
    return TReturnBoolean::Sucesso(true);
}
