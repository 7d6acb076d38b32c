// Opening and closing a register's shift, each its own unit of work.
#include "finance/ControleCaixa.h"

#include "data/Blo.h"
#include "data/Chaves.h"
#include "data/Guarda.h"
#include "finance/ControleCaixa_p.h"
#include "finance/TurnoCaixa.h"
#include "finance/TelasCaixa.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigScanntech.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"

#include <QScopeGuard>
#include <functional>
#include <vector>

bool TControleCaixa::AbrirCaixa(qint32 Caixa, qint32 Operador, bool Imprimir)
{
    if (Caixa == 0) {
        MensagemCaixaInvalido();
        return false;
    }
    ExigirSemTransacao(QStringLiteral("AbrirCaixa"));
    // A refusal is shown once the register's row is unlocked: another station must not wait
    // while the operator reads it.
    QString recusa;
    int icone = mbIconInformation;
    try {
        TFDTransactionGuard unidade(*fConexao);
        // The register's row is locked first: a station opening the same register at the same
        // moment waits here, then finds this shift. The register's guard row is written too: on a
        // cluster the lock holds on this node only, and two nodes' openings, each inserting a
        // shift of its own, would both commit; having both written the guard, the second is
        // refused.
        const TReturnString nome = LerNomeCaixa(Caixa, true);
        if (!nome.HasError) TomarGuarda(*fConexao, QStringLiteral("caixas"), Caixa);
        const TTurnoCaixa turno = nome.HasError ? TTurnoCaixa() : UltimoTurno(Caixa);
        if (nome.HasError) {
            recusa = nome.Mensage;
            icone = mbIconError;
        } else if (turno.Aberto && turno.IdOprAbertura == Operador) {
            recusa = QStringLiteral("O Caixa ") + EntreAspas(turno.Caixa) + QStringLiteral(" está aberto.");
        } else if (turno.Aberto) {
            recusa = QStringLiteral("O Caixa ") + EntreAspas(turno.Caixa) + QStringLiteral(" está aberto para operador ") +
                     EntreAspas(turno.Operador) + QStringLiteral(", Execute o Fechamento para a troca de Operador.");
        } else {
            TFDQuery q(fConexao);
            q.SQL.Add(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada)"));
            q.SQL.Add(QStringLiteral("VALUES (:idEntradaOperador, :idCaixa, :idOprAbertura, :dtHrEntrada)"));
            q.ParamByName(QStringLiteral("idCaixa")).AsInteger = Caixa;
            q.ParamByName(QStringLiteral("idOprAbertura")).AsInteger = Operador;
            q.ParamByName(QStringLiteral("dtHrEntrada")).AsDateTime = Agora();
            // The key is drawn before the insert, and drawn again while another station holds it
            // (the sale's writers do the same).
            const bool inserido = TBLOBase::RepetirInsert([&] {
                q.ParamByName(QStringLiteral("idEntradaOperador")).AsInteger =
                    qint32(NovaChave(*fConexao, QStringLiteral("entrada_operadores")));
                q.ExecSQL();
            });
            if (!inserido) throw Exception(QStringLiteral("entrada_operadores: Tabela em Processamento, tente novamente"));
            if (Imprimir) ImprimirAbertura(Caixa);
            unidade.Commit();
            return true;
        }
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TControleCaixa.AbrirCaixa\r"), e);
    }
    Avisar(recusa, QStringLiteral("Aviso"), icone);
    return false;
}

int TControleCaixa::VerificacoesFechamento(qint32 Caixa, qint32 Operador, const TTurnoCaixa &turno, TDateTime fechamento)
{
    VerificarNFCePendentes(Caixa, turno.DtHrEntrada, fechamento);
    if (TConfigInfoGeral::Ler(*fConexao).BatimentoDoCaixa &&
        !BatimentoCaixa(Caixa, Operador, turno.DtHrEntrada, fechamento))
        return mbIconWarning;
    // The register being closed is emptied, whichever register the workstation works at.
    const Currency saldo = LimiteSangriaDespesa(QString(), Caixa);
    if (saldo > Currency()) {
        Avisar(QStringLiteral("Por favor, realize a sangria para executar o fechamento."),
               QStringLiteral("Fechamento do caixa"), mbIconInformation);
        const auto &sangria = fTelas.Sangria;
        if (!sangria || sangria(*this, Caixa, saldo) != mrYesToAll) return mbIconError;
    }
    return 0;
}

bool TControleCaixa::FecharCaixa(qint32 Caixa, qint32 Operador, bool Imprimir, bool Verificacoes)
{
    if (Caixa == 0) {
        MensagemCaixaInvalido();
        return false;
    }
    ExigirSemTransacao(QStringLiteral("FecharCaixa"));
    // The count, the withdrawal and the close are one unit under the register's lock: a station
    // closing the same register meanwhile waits, then finds the shift closed and writes nothing.
    // What they print waits for the commit, so that no voucher or report shows money the books
    // do not hold.
    std::vector<std::function<void()>> impressoes;
    TTurnoCaixa turno;
    int recusa = 0;
    bool fechou = false;
    try {
        TFDTransactionGuard unidade(*fConexao);
        // Locks the register's row when it has one; a register without one still closes its shift.
        static_cast<void>(LerNomeCaixa(Caixa, true));
        const TDateTime fechamento = Agora();
        turno = UltimoTurno(Caixa);
        if (turno.Aberto) {
            fImpressoesAdiadas = &impressoes;
            const auto semAdiar = qScopeGuard([this] { fImpressoesAdiadas = nullptr; });
            if (Verificacoes) recusa = VerificacoesFechamento(Caixa, Operador, turno, fechamento);
            if (recusa == 0) {
                const bool scanntech = TConfigScanntech::Ler(*fConexao).Ativado;
                TFDQuery q(fConexao);
                q.SQL.Add(QStringLiteral("UPDATE entrada_operadores SET"));
                q.SQL.Add(QStringLiteral("  idOprFechamento = :idOprFechamento,"));
                q.SQL.Add(scanntech ? QStringLiteral("  dtHrSaida = :dtHrSaida,") : QStringLiteral("  dtHrSaida = :dtHrSaida"));
                if (scanntech) q.SQL.Add(QStringLiteral("  situacao = :situacao"));
                q.SQL.Add(QStringLiteral("WHERE idEntradaOperador = :idEntradaOperador"));
                q.SQL.Add(QStringLiteral("  AND dtHrSaida IS NULL"));
                q.ParamByName(QStringLiteral("idOprFechamento")).AsInteger = Operador;
                q.ParamByName(QStringLiteral("dtHrSaida")).AsDateTime = Agora();
                if (scanntech) q.ParamByName(QStringLiteral("situacao")).AsString = QStringLiteral("P");
                q.ParamByName(QStringLiteral("idEntradaOperador")).AsInteger = turno.IdEntradaOperador;
                q.ExecSQL();
                // None changed: the shift was closed since it was read (a register without its
                // caixas row has no lock to wait on).
                fechou = q.RowsAffected() == 1;
                if (fechou) unidade.Commit();
            }
        }
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TControleCaixa.FecharCaixa\r"), e);
    }
    if (recusa != 0) {
        Avisar(QStringLiteral("Caixa não fechado."), QStringLiteral("Aviso"), recusa);
        return false;
    }
    if (!fechou) {
        Avisar(QStringLiteral("O Caixa ") + EntreAspas(turno.Caixa) + QStringLiteral(" já está fechado."), QStringLiteral("Aviso"),
               48);
        return true;
    }
    // The shift closed, by its id: the register may have a newer shift by the time it prints.
    if (Imprimir) impressoes.emplace_back([this, id = turno.IdEntradaOperador] { ImprimirFechamento(0, id); });
    try {
        for (const std::function<void()> &imprimir : impressoes) imprimir();
    } catch (const Exception &e) {
        Avisar(QStringLiteral("O caixa foi fechado, mas a impressão não foi concluída:\r") + MotivoDaFalha(e),
               QStringLiteral("Fechamento do caixa"), mbIconWarning);
    }
    return true;
}
