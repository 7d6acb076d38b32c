// What the close checks before a shift ends: NFC-e still pending and the count of the drawer.
#include "finance/ControleCaixa.h"

#include "finance/ControleCaixa_p.h"
#include "finance/LivroCaixaBlo.h"
#include "finance/TelasCaixa.h"
#include "foundation/ConfigInfoGeral.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"

#include <vector>

// Counts the register's accounts that come from an NFC-e and are not cancelled, and warns through
// the screen handed in. It only informs: it returns nothing, so it cannot stop the close by its
// result.
void TControleCaixa::VerificarNFCePendentes(qint32 Caixa, TDateTime Abertura, TDateTime Fechamento)
{
    TFDQuery q(fConexao);
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS Qtde"));
    q.SQL.Add(QStringLiteral("FROM contas AS c"));
    q.SQL.Add(QStringLiteral("  JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem)"));
    q.SQL.Add(QStringLiteral("WHERE c.tpOrigem = \"MOV\""));
    q.SQL.Add(QStringLiteral("  AND c.status <> \"C\""));
    q.SQL.Add(QStringLiteral("  AND m.tpNota = \"NFCe\""));
    q.SQL.Add(QStringLiteral("  AND m.stMov = \"M\""));
    q.SQL.Add(QStringLiteral("  AND c.idCaixa = :idCaixa"));
    // Date and time of issue are separate columns, so they are joined before the comparison.
    // BETWEEN includes both the opening and the closing moment.
    q.SQL.Add(QStringLiteral("  AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN :abertura AND :fechamento"));
    // Leaves out accounts linked to another by "RST:". Without COALESCE a null history would make
    // the test null and drop the account from the count.
    q.SQL.Add(QStringLiteral("  AND LOCATE(\"RST:\", COALESCE(c.historico, \"\")) = 0"));
    q.ParamByName(QStringLiteral("idCaixa")).AsInteger = Caixa;
    q.ParamByName(QStringLiteral("abertura")).AsDateTime = Abertura;
    q.ParamByName(QStringLiteral("fechamento")).AsDateTime = Fechamento;
    q.Open();
    // COUNT without grouping returns one row even when nothing matches, so no Eof test is needed.
    const int qtde = q.FieldByName(QStringLiteral("Qtde")).AsInteger;
    q.Close();
    if (qtde <= 0) return;
    const auto &aviso = fTelas.AvisoNFCePendentes;
    if (aviso)
        aviso(QStringLiteral("foram detectadas %1 NFCe's em aberto, por favor vá em Estoque >> Saída no Estoque e "
                             "emita manualmente essas NFCe's.")
                  .arg(qtde));
}

// Must run while the shift is still open, because the expected values come from
// LimiteSangriaDespesa, which gives 0 for a closed register. The opening time is not used; the
// closing time dates the rows.
bool TControleCaixa::BatimentoCaixa(qint32 Caixa, qint32 Operador, TDateTime /*Abertura*/, TDateTime Fechamento)
{
    try {
        const TConfigInfoGeral contas = TConfigInfoGeral::Ler(*fConexao);
        const QString &sobra = contas.CodContasCaixaBatEntrada;
        const QString &falta = contas.CodContasCaixaBatSaida;
        // Both accounts are demanded before the count starts, since which of them is needed is
        // known only afterwards. With both missing, only the entry account is named.
        if (sobra.isEmpty() || falta.isEmpty()) {
            Avisar(sobra.isEmpty() ? QStringLiteral("Selecione o Cod. de Conta do Caixa para Batimento do Caixa - Entrada.")
                                   : QStringLiteral("Selecione o Cod. de Conta do Caixa para Batimento do Caixa - Saída."),
                   QStringLiteral("Aviso"), mbIconError);
            return false;
        }

        // One line per payment type: the system's value is filled in below, the counted value
        // starts unset and the reason empty.
        std::vector<TLinhaBatimento> linhas;
        {
            // The block ends the query before the loop below runs further queries on the same
            // connection.
            TFDQuery q(fConexao);
            q.SQL.Add(QStringLiteral("SELECT codTipoPg, descricao"));
            q.SQL.Add(QStringLiteral("FROM tipo_pg"));
            q.SQL.Add(QStringLiteral("GROUP BY codTipoPg"));
            for (q.Open(); !q.Eof(); q.Next())
                linhas.push_back({q.FieldByName(QStringLiteral("codTipoPg")).AsString,
                                  q.FieldByName(QStringLiteral("descricao")).AsString, Currency(), std::nullopt, QString()});
        }
        for (TLinhaBatimento &l : linhas) l.ValorSistema = LimiteSangriaDespesa(l.CodTipoPg, Caixa);

        const auto &tela = fTelas.Batimento;
        // With no counting screen handed in the answer is false as well, the same as an operator
        // who does not confirm; nothing has been written by then.
        if (!tela || tela(*this, linhas) != mrOk) return false;

        // No account makes a count's rows, and they are written when they are dated.
        for (const TLinhaBatimento &l : linhas) {
            // A type left without a count is taken as counted zero, so its whole expected value
            // can become a difference.
            const Currency contado = l.ValorInformado.value_or(Currency());
            const int marca = MarcaBatimento(l.ValorSistema, contado);
            if (marca == 0) continue;
            // Mark 1 is a shortage: 100.00 expected and 95.00 counted post "D" of 5.00 on the
            // shortage account. Otherwise the subtraction is turned round: 95.00 expected and
            // 100.00 counted post "C" of 5.00 on the surplus account. Either way the amount comes
            // out positive.
            LancarLivroCaixa(*fConexao, {marca == 1 ? QStringLiteral("D") : QStringLiteral("C"),
                                         marca == 1 ? l.ValorSistema - contado : contado - l.ValorSistema,
                                         marca == 1 ? falta : sobra,
                                         QStringLiteral("Batimento Caixa: ") + l.Motivo.toUpper(), l.CodTipoPg, Operador,
                                         Caixa, Fechamento, QString(), TDateTime()});
        }
        return true;
    } catch (const Exception &e) {
        // The rows are the caller's unit's (the close's): its guard rolls the whole unit back.
        RethrowWithPrefix(QStringLiteral("TControleCaixa.BatimentoCaixa\r"), e);
    }
}
