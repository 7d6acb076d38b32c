// The vouchers of the register's events and the shift reports, as lists and on the receipt printer.
#include "finance/ControleCaixa.h"

#include "finance/ControleCaixa_p.h"
#include "finance/LinhasRelatorio.h"
#include "finance/MovimentoCaixa.h"
#include "finance/MovimentoFinanceiro.h"
#include "finance/TelasCaixa.h"
#include "finance/TurnoCaixa.h"
#include "foundation/TextUtils.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"
#include "printers/ConfigMiniImpressora.h"

namespace {

// Characters per line on the receipt. The limits passed to Esquerda below are this width less the
// label: "Caixa: " takes 7 and leaves 41, "Operador: " takes 10 and leaves 38, "Caixa Origem:  "
// takes 15 and leaves 33. Changing the width or a label means recomputing them.
constexpr int kLarguraCupom = 48;

// A voucher's first three lines: its title between rules of "#".
void Cabecalho(TLinhasRelatorio &l, const QString &titulo)
{
    l.Regua(QLatin1Char('#'));
    l.Add(titulo, TEstiloLinha::Titulo);
    l.Regua(QLatin1Char('#'));
}

// The amount under "VALOR", both in the title font, and the paper left after it.
void Valor(TLinhasRelatorio &l, Currency valor)
{
    l.Add(QStringLiteral(" "));
    l.Add(QStringLiteral("VALOR"), TEstiloLinha::Titulo);
    l.Add(Moeda(valor), TEstiloLinha::Titulo);
    l.Add(QStringLiteral(" "));
    l.Add(QStringLiteral(" "));
}

// The labels of two registers ("1 - Caixa 1"); empty for a number no register has.
std::pair<QString, QString> RotulosCaixas(TFDConnection &conexao, qint32 origem, qint32 destino)
{
    // Two scalar subqueries with no outer table give exactly one row, so a number without a
    // register yields NULL in its own column and leaves the other label intact. CONCAT is also
    // NULL when descricao is.
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  (SELECT CONCAT(idCaixa, \" - \", descricao) FROM caixas WHERE idCaixa = :origem) AS CaixaOrigem,"));
    q.SQL.Add(QStringLiteral("  (SELECT CONCAT(idCaixa, \" - \", descricao) FROM caixas WHERE idCaixa = :destino) AS CaixaDestino"));
    q.ParamByName(QStringLiteral("origem")).AsInteger = origem;
    q.ParamByName(QStringLiteral("destino")).AsInteger = destino;
    q.Open();
    return {q.FieldByName(QStringLiteral("CaixaOrigem")).AsString, q.FieldByName(QStringLiteral("CaixaDestino")).AsString};
}

// The cut applies to number and login together, so a long number leaves less of the login:
// operator 12 with login "ana" gives "Operador: 12 - ana".
QString RotuloOperador(qint32 operador, const QString &login)
{
    return QStringLiteral("Operador: ") + Esquerda(QString::number(operador) + QStringLiteral(" - ") + login, 38);
}

}  // namespace

// Callers rely on getting an existing shift, since a missing one throws instead of returning. The
// id is a register's number with UltimoDoCaixa and a shift's id otherwise, and the message follows
// that: ImprimirFechamento for register 7 without a shift reports that "O Caixa" 7 has none.
TTurnoCaixa TControleCaixa::TurnoDoRelatorio(const QString &operacao, TBuscaTurno busca, qint32 id)
{
    const TTurnoCaixa turno = LerTurnoCaixa(*fConexao, busca, id);
    if (turno.Existe) return turno;
    const QString numero = EntreAspas(QString::number(id));
    throw Exception(QStringLiteral("TControleCaixa.") + operacao + QStringLiteral(": ") +
                    (busca == TBuscaTurno::UltimoDoCaixa
                         ? QStringLiteral("O Caixa ") + numero + QStringLiteral(" não tem turno.")
                         : QStringLiteral("O turno de caixa ") + numero + QStringLiteral(" não existe.")));
}

// Returns the report as text and prints nothing; the width follows TipoImpressao. An unknown shift
// id throws rather than giving an empty list.
QStringList TControleCaixa::ImprimirCaixa(qint32 IdEntradaOperador, TTipoImpressao TipoImpressao)
{
    const TTurnoCaixa turno = TurnoDoRelatorio(QStringLiteral("ImprimirCaixa"), TBuscaTurno::PorId, IdEntradaOperador);
    return TMovimentoCaixa(*fConexao, turno, Agora(), LarguraRelatorio(TipoImpressao), SistemaOrigem, false).Gerar().Textos();
}

QStringList TControleCaixa::ImprimirCaixaFinanceiro(qint32 IdEntradaOperador, TTipoImpressao TipoImpressao)
{
    const TTurnoCaixa turno =
        TurnoDoRelatorio(QStringLiteral("ImprimirCaixaFinanceiro"), TBuscaTurno::PorId, IdEntradaOperador);
    return TMovimentoFinanceiro(*fConexao, turno, Agora(), LarguraRelatorio(TipoImpressao), false).Gerar().Textos();
}

// A register for which GetIdEntradaOperador reports an error ends the preview silently. The lines
// are laid out for the receipt printer, and are built even when no screen is set to show them.
void TControleCaixa::ExibirPrevia(qint32 Caixa)
{
    const TReturnInteger turno = GetIdEntradaOperador(Caixa);
    if (turno.HasError) return;
    const QStringList linhas = ImprimirCaixa(turno.Value, tiMiniImpressora);
    if (const auto &visualizar = fTelas.VisualizarCaixa) visualizar(linhas);
}

void TControleCaixa::SetTelas(TTelasCaixa telas) { fTelas = std::move(telas); }

void TControleCaixa::SetConfigMiniImpressora(std::function<TConfigMiniImpressora()> fonte)
{
    fConfigMiniImpressora = std::move(fonte);
}

TConfigMiniImpressora TControleCaixa::ConfigMiniImpressora() const
{
    // The source is asked on each call, so a changed configuration applies from the next print.
    // Without a source, a default-constructed configuration is used.
    return fConfigMiniImpressora ? fConfigMiniImpressora() : TConfigMiniImpressora();
}

// AbrirCaixa calls this after its insert and before its commit, so the latest shift read here is
// the one just opened. An exception from here keeps the opening from being committed.
void TControleCaixa::ImprimirAbertura(qint32 Caixa)
{
    const TTurnoCaixa turno = UltimoTurno(Caixa);
    TLinhasRelatorio l(kLarguraCupom);
    Cabecalho(l, QStringLiteral("ABERTURA DE CAIXA"));
    l.Add(QStringLiteral("Caixa: ") + Esquerda(turno.Caixa, 41));
    l.Add(QStringLiteral("Data Abertura: ") + DataHora(turno.DtHrEntrada));
    l.Add(QStringLiteral("Operador: ") + Esquerda(turno.Operador, 38));
    l.Add(QStringLiteral(" "));
    ImprimirNaMiniImpressora(ConfigMiniImpressora(), l);
}

// LancaDespesa calls this after writing the entry, with the same time stamp, so voucher and book
// agree. The parameter Valor hides the helper of that name, hence the "::" where the amount is
// added.
void TControleCaixa::ImprimirDespesa(const QString &Descricao, TDateTime Data, Currency Valor, qint32 CaixaOrigem,
                                     qint32 Operador, const QString &Login, const QString &DescricaoPG)
{
    // An expense has no destination, so 0 fills that place and only the first label is used.
    const QString origem = RotulosCaixas(*fConexao, CaixaOrigem, 0).first;
    TLinhasRelatorio l(kLarguraCupom);
    Cabecalho(l, QStringLiteral("DESPESA"));
    l.Add(QStringLiteral("Caixa Origem:  ") + Esquerda(origem, 33));
    l.Add(QStringLiteral("Data: ") + DataHora(Data));
    l.Add(RotuloOperador(Operador, Login));
    l.Add(QStringLiteral("Tipo: ") + Esquerda(DescricaoPG, 42));
    l.Add(QStringLiteral(" "));
    // The description is the one field that wraps: its first 37 characters after the label,
    // the rest in whole lines.
    l.Add(QStringLiteral("Descrição: ") + Esquerda(Descricao, 37));
    // The loop starts where the labelled line stopped: 100 characters print as 37, 48 and 15. With
    // 37 or fewer it adds nothing.
    for (int i = 37; i < Descricao.size(); i += kLarguraCupom) l.Add(Descricao.mid(i, kLarguraCupom));
    ::Valor(l, Valor);
    ImprimirNaMiniImpressora(ConfigMiniImpressora(), l);
}

// Prints one voucher even when LancaSuprimentoSangria moved several payment types; Valor is then
// their sum. During a close the call is held back until the commit, so it must depend only on its
// arguments and not on the drawer's state.
void TControleCaixa::ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, TDateTime Data, Currency Valor, qint32 CaixaOrigem,
                                               qint32 CaixaDestino, qint32 Operador, const QString &Login,
                                               const QString &DescricaoPG)
{
    const auto [origem, destino] = RotulosCaixas(*fConexao, CaixaOrigem, CaixaDestino);
    TLinhasRelatorio l(kLarguraCupom);
    // Tipo changes only the title; any value other than ssSangria prints as a supply.
    Cabecalho(l, Tipo == ssSangria ? QStringLiteral("SANGRIA") : QStringLiteral("SUPRIMENTO"));
    l.Add(QStringLiteral("Caixa Origem:  ") + Esquerda(origem, 33));
    l.Add(QStringLiteral("Caixa Destino: ") + Esquerda(destino, 33));
    l.Add(QStringLiteral("Data: ") + DataHora(Data));
    l.Add(RotuloOperador(Operador, Login));
    l.Add(QStringLiteral("Tipo: ") + Esquerda(DescricaoPG, 42));
    ::Valor(l, Valor);
    ImprimirNaMiniImpressora(ConfigMiniImpressora(), l);
}

// FecharCaixa passes register 0 with the id of the shift it closed, which selects by id even if a
// newer shift has been opened since.
void TControleCaixa::ImprimirFechamento(qint32 Caixa, qint32 IdEntradaOperador)
{
    // A register given picks its latest shift, also when a shift id is given too.
    const bool porCaixa = Caixa >= 1;
    const TTurnoCaixa turno = TurnoDoRelatorio(QStringLiteral("ImprimirFechamento"),
                                               porCaixa ? TBuscaTurno::UltimoDoCaixa : TBuscaTurno::PorId,
                                               porCaixa ? Caixa : IdEntradaOperador);
    const TConfigMiniImpressora config = ConfigMiniImpressora();
    // Tested before the report is generated, so no work is done without a printer. The shift is
    // looked up earlier, so a missing one throws either way.
    if (config.SemImpressora()) return;
    ImprimirNaMiniImpressora(config, TMovimentoCaixa(*fConexao, turno, Agora(), kLarguraCupom, SistemaOrigem, true).Gerar());
}

// The register argument is ignored: unlike ImprimirFechamento, this finds the shift by its id
// alone.
void TControleCaixa::ImprimirFechamentoFinanceiro(qint32, qint32 IdEntradaOperador)
{
    const TTurnoCaixa turno =
        TurnoDoRelatorio(QStringLiteral("ImprimirFechamentoFinanceiro"), TBuscaTurno::PorId, IdEntradaOperador);
    const TConfigMiniImpressora config = ConfigMiniImpressora();
    if (config.SemImpressora()) return;
    ImprimirNaMiniImpressora(config, TMovimentoFinanceiro(*fConexao, turno, Agora(), kLarguraCupom, true).Gerar());
}
