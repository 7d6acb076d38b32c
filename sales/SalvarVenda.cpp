#include "sales/SalvarVenda.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "finance/ControleCaixa.h"
#include "finance/Financeiro.h"
#include "foundation/Calculo.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigVendas.h"
#include "foundation/Exceptions.h"
#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SavepointGuard.h"
#include "platform/values/FormatBR.h"
#include "sales/Entrega.h"
#include "sales/Senha.h"
#include "sales/Venda.h"
#include "sales/VersaoVenda.h"

namespace {

// The notices of the checks: information icon.
constexpr TMsgBoxFlags Informacao = mbIconInformation;

qint32 IdPessoa(const TPessoaDto *pessoa) { return pessoa ? pessoa->Idpessoa() : 0; }

QString Codigo(std::size_t tipo) { return TipoVendaCodigo[tipo].toString(); }

}  // namespace

std::optional<TRecusaVenda> VerificarVenda(const TVendaDto &venda)
{
    if (venda.GetTotal(true, true, true).isZero())
        return TRecusaVenda{TCampoVenda::Total, QStringLiteral("Valor total da venda não pode ser igual a zero.")};
    if (IdPessoa(venda.Vendedor) <= 0) return TRecusaVenda{TCampoVenda::Vendedor, QStringLiteral("Selecione o vendedor.")};
    // Cancelled lines are no items: an order of them alone would be stored with its freight only.
    if (venda.GetQtdeItens() == 0) return TRecusaVenda{TCampoVenda::Itens, MensagemPedidoSemItem()};
    if (IdPessoa(venda.Cliente) <= 0) return TRecusaVenda{TCampoVenda::Cliente, QStringLiteral("Selecione um Cliente.")};
    if (!venda.PlanoVenda || venda.PlanoVenda->IdPlanoVenda <= 0)
        return TRecusaVenda{TCampoVenda::Plano, QStringLiteral("Selecione um plano de venda.")};
    return std::nullopt;
}

TSalvarVenda::TSalvarVenda(TVenda &venda, TFDConnection &conexao, TFDConnection &liberacao, TControleCaixa &caixa)
    : fVenda(venda), fConexao(conexao), fLiberacao(liberacao), fCaixa(caixa)
{
}

void TSalvarVenda::Mostrar(const QString &texto, TMsgBoxFlags flags) const
{
    if (Avisar) Avisar({texto, Caption, flags});
}

bool TSalvarVenda::Salvo()
{
    const TVendaDto &v = *fVenda.GetDados();
    if (const std::optional<TRecusaVenda> recusa = VerificarVenda(v)) {
        Mostrar(recusa->Mensagem, Informacao);
        if (Focar) Focar(recusa->Campo);
        return false;
    }
    // Figures the sale's rules refuse are not stored, whichever path would store them.
    if (const QString figuras = fVenda.FigurasInvalidas(); !figuras.isEmpty()) {
        Mostrar(figuras, Informacao);
        if (Focar) Focar(TCampoVenda::Total);
        return false;
    }
    // In order mode, and for a finished sale, the order is stored as an open one; a form opened
    // to finalise asks first.
    if (!PV && v.Status != svFinalizada &&
        !TConfigVendas::Ler(fConexao).BloquearFinalizacaoPedidos) {
        const int decisao = PerguntarConclusao
                                ? PerguntarConclusao({QStringLiteral("Deseja concluir a venda?"), Caption, mbYesNoCancel | mbIconQuestion})
                                : int(mrCancel);
        if (decisao == mrCancel) return false;
        if (decisao == mrYes) return (v.Status == svAberta || v.Status == svReservado) && FinalizarPedido();
    }
    return GravarPedido();
}

bool TSalvarVenda::GravarPedido()
{
    TVendaDto &v = fVenda.Registro();
    const QString tipoAntes = v.Tipo;
    try {
        // Everything below commits together or not at all.
        TFDTransactionGuard unidade(fConexao);
        bool preVenda = false;
        if (v.NewVenda) {
            const int tipo = EscolherTipo ? EscolherTipo({QStringLiteral("Informe o Tipo de Venda?"), DialogKind::Confirmation, mbYes | mbNo | mbOK,
                                                          {QStringLiteral("Orçamento"), QStringLiteral("Voltar"), QStringLiteral("Pré-Venda")}})
                                          : int(mrNo);
            if (tipo == mrNo) return false;
            if (tipo == mrYes) v.Tipo = Codigo(tvOrcamento);
            if (tipo == mrOk) {
                if (!fCaixa.VerificarCaixa(fVenda.Sessao().IdCaixa, -1, true)) return false;
                if (!VerificarCreditoCliente()) return false;
                v.Tipo = Codigo(tvPreVenda);
                preVenda = true;
            }
        }
        const TReturnBoolean gravacao = fVenda.Gravar();
        if (gravacao.HasError) {
            if (gravacao.Mensage == MensagemVendaAlterada()) throw EVendaAlterada(gravacao.Mensage);
            throw Exception(gravacao.Mensage);
        }
        QString falhaEntrega;
        try {
            if (preVenda) falhaEntrega = GerarEntrega();
        } catch (const Exception &) {
            fVenda.DesfazerGravacao();
            throw;
        }
        Confirmar(unidade);
        fVenda.LimparItensDeletados();
        if (!falhaEntrega.isEmpty()) Mostrar(falhaEntrega, Informacao);
        return true;
    } catch (const EVendaAlterada &) {
        v.Tipo = tipoAntes;
        throw;
    } catch (const Exception &e) {
        v.Tipo = tipoAntes;
        RethrowWithPrefix(QStringLiteral("TfmdVendas.Salvo: "), e);
    }
}

bool TSalvarVenda::FinalizarPedido()
{
    const TVendaDto &v = *fVenda.GetDados();
    try {
        QString recusa;
        {
            TFDTransactionGuard unidade(fConexao);
            if (!fCaixa.VerificarCaixa(fVenda.Sessao().IdCaixa, -1, true)) return false;
            if (!VerificarCreditoCliente()) return false;
            const TReturnBoolean estoque = fVenda.VerificarEstoque();
            if (estoque.HasError) throw EStockError(estoque.Mensage);
            if (v.PlanoVenda && v.PlanoVenda->BaixarEntrada == QLatin1String("S") && v.VEntrada > Currency() &&
                !(Pagamento && Pagamento(TCalculo::Arredondamento(v.Frete + v.VEntrada, 2))))
                return false;
            const TReturnBoolean r = fVenda.PreFinalizarEConcluir(TTipoEmissaoDocumento::dNaoFiscal, [this, &unidade] {
                if (fVenda.Sessao().Local.GerarEntrega) GravarEntrega();
                Confirmar(unidade);
            });
            if (!r.HasError) {
                fVenda.LimparItensDeletados();
                return true;
            }
            recusa = r.Mensage;
        }
        // The guard has rolled the attempt back: nothing of it stays, also not while the box is
        // open.
        if (recusa == MensagemVendaAlterada()) throw EVendaAlterada(recusa);
        Mostrar(recusa, Informacao);
        return false;
    } catch (const EStockError &) {
        throw;
    } catch (const EVendaAlterada &) {
        throw;
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TfmdVendas.Salvo: "), e);
    }
}

void TSalvarVenda::GravarEntrega()
{
    TEntrega entrega(&fConexao);
    entrega.IdVenda = QString::number(fVenda.GetDados()->IdVenda);
    entrega.GerarParaEntrega(false);
}

QString TSalvarVenda::GerarEntrega()
{
    TFDSavepointGuard ponto(fConexao);
    try {
        GravarEntrega();
        ponto.Release();
        return QString();
    } catch (const Exception &e) {
        // Undoes the half delivery; when the server has ended the unit (a lost connection) this
        // fails too, and the whole save with it.
        ponto.Rollback();
        return QStringLiteral("Não foi possível gerar a entrega.\r") + MotivoDaFalha(e);
    }
}

void TSalvarVenda::Confirmar(TFDTransactionGuard &unidade)
{
    try {
        unidade.Commit();
    } catch (const EFDDBEngineException &e) {
        if (!e.OutcomeUnknown()) {
            fVenda.DesfazerGravacao();
            throw;
        }
        // The server may have committed: the stored rows tell. When they are not there the
        // order in memory is back to before the save; when the database cannot be asked it stays
        // as saved, so that a retry updates rather than storing the order twice. The unit ended
        // with the connection; the guard still closes it on the way out.
        if (!fVenda.ConferirGravacao()) throw;
    }
}

bool TSalvarVenda::VerificarCreditoCliente()
{
    const TVendaDto &v = *fVenda.GetDados();
    if (v.PlanoVenda && v.PlanoVenda->BaixarEntrada == QLatin1String("S") && v.VParcela.isZero()) return true;
    const qint32 cliente = IdPessoa(v.Cliente);
    TSenha senha(&fLiberacao);
    senha.Digitar = DigitarLiberacao;
    senha.Titulo = Caption;
    senha.Usuarios = Usuarios;
    // The debt and the limit may each need a release; one typed right covers both checks of this
    // save, so the second does not ask again for a password the first has just spent.
    bool liberou = false;
    const auto liberar = [&](const QString &texto) {
        senha.Texto = texto;
        const TReturnBoolean r = senha.ParaCliente(false);
        if (!r.Value && !r.Mensage.isEmpty()) Mostrar(r.Mensage, mbIconError);
        liberou = liberou || r.Value;
        return r.Value;
    };
    const auto verificar = [&] {
        if (TConfigInfoGeral::Ler(fConexao).BloquearClienteDebito &&
            PossuiDebitosVencidos(cliente, fConexao) &&
            !liberar(QStringLiteral("O cliente está em débito. Por favor informe a senha para liberar a venda.")))
            return false;
        const Currency total = v.GetTotal(true, true, true);
        const Currency disponivel = GetCreditoDisponivel(cliente, fConexao);
        return total <= disponivel || liberou ||
               liberar(QStringLiteral("O limite do cliente foi ultrapassado em ") + FormatFloat(QStringLiteral("#,##0.00"), total - disponivel) +
                       QStringLiteral(" Reais. Por favor informe a senha para liberar a venda."));
    };
    bool liberado = false;
    try {
        liberado = verificar();
    } catch (const Exception &) {
        if (liberou) RenovarSenhaCliente(senha);
        throw;
    }
    if (liberou) RenovarSenhaCliente(senha);
    return liberado;
}

void TSalvarVenda::RenovarSenhaCliente(TSenha &senha)
{
    TFDTransactionGuard unidade(fLiberacao);
    senha.ResetarSenhaCliente();
    unidade.Commit();
}

// Every unit of work of Salvo ends through its guard, also on the way out of a failure: there
// is nothing left to roll back here.
TDesfechoSalvar TSalvarVenda::Salvar()
{
    try {
        return Salvo() ? TDesfechoSalvar::Salvo : TDesfechoSalvar::Recusado;
    } catch (const EVendaAlterada &e) {
        Mostrar(MotivoDaFalha(e), Informacao);
        return TDesfechoSalvar::Alterada;
    } catch (const EStockError &e) {
        Mostrar(MotivoDaFalha(e), Informacao);
        return TDesfechoSalvar::SemEstoque;
    } catch (const Exception &e) {
        GravarLogErroAvisando(MotivoDaFalha(e) + QLatin1Char('\r') + QStringLiteral("Operação cancelada por motivos de segurança"), Avisar);
        return TDesfechoSalvar::Falhou;
    }
}
