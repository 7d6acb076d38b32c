#pragma once

#include "data/ReturnRecords.h"
#include "finance/TelasCaixa.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TFDConnection;
struct TConfigMiniImpressora;
struct TTurnoCaixa;
enum class TBuscaTurno;

// The edition whose sections the shift reports add.
enum TSistemaOrigem { soTodos = 0, soNuvoCHEF = 1, soNuvoPosto = 2 };
// What a transfer's voucher is titled: money put into a drawer or taken out of one.
enum TSuprimentoSangria { ssSuprimento = 0, ssSangria = 1 };
// The width a shift report is laid out for: the receipt printer's 48 columns or A4's 70.
enum TTipoImpressao { tiMiniImpressora = 0, tiA4 = 1 };

// The single cash-register object: a register (a row of caixas) is open while its latest shift
// (its highest idEntradaOperador in entrada_operadores) has no closing time. It opens and closes
// shifts, counts the drawer at the close and posts expenses, withdrawals and supplies to the cash
// book. Every query runs on the connection given to the first GetInstance.
//
// Units of work: AbrirCaixa and FecharCaixa commit their own writes and refuse to run inside a
// unit someone else has open; every other operation leaves committing to its caller.
class TControleCaixa {
public:
    // The single object, created on the first call without touching the database: a connection
    // given on that call becomes the object's connection; later calls ignore the argument.
    // Without a connection it raises "TControleCaixa.GetInstance: TControleCaixa.PrivateCreate:
    // Informe o conector para o controle do caixa".
    static TControleCaixa &GetInstance(TFDConnection *conetor);
    static void DeleteInstance();

    virtual ~TControleCaixa();
    TControleCaixa(const TControleCaixa &) = delete;
    TControleCaixa &operator=(const TControleCaixa &) = delete;

    TFDConnection &Conexao() const { return *fConexao; }

    // The moment shifts open and close and the cash book is stamped: the workstation clock.
    virtual TDateTime Agora();

    // Opens a shift of the register for the operator (printing the opening voucher when asked)
    // and commits it. False, with a message, for register 0, a register without a caixas row or
    // one that is open already. The register's caixas row is locked first, so a second station
    // opening at the same moment waits and then finds this shift.
    virtual bool AbrirCaixa(qint32 Caixa, qint32 Operador, bool Imprimir);
    // Closes the register's open shift; true also when it was closed already ("já está
    // fechado.", nothing written). With Verificacoes it first warns of pending NFC-e, counts the
    // drawer (setting BatimentoDoCaixa) and demands the withdrawal of whatever money is left in
    // the register. Count, withdrawal and close are one unit under the register's row lock, the
    // closing time taken once the lock is held: a second station closing the same register
    // waits, then finds it closed. The withdrawal's voucher and the closing report (of the shift
    // closed) print after the commit; a printer that fails then is reported and the close stays.
    virtual bool FecharCaixa(qint32 Caixa, qint32 Operador, bool Imprimir, bool Verificacoes);
    // The count of the drawer per payment type at the close: posts the differences to the
    // surplus and shortage accounts without committing. False when the accounts are not set or
    // the operator does not confirm.
    bool BatimentoCaixa(qint32 Caixa, qint32 Operador, TDateTime Abertura, TDateTime Fechamento);
    // Warns when NFC-e of the register issued in the period are still pending.
    void VerificarNFCePendentes(qint32 Caixa, TDateTime Abertura, TDateTime Fechamento);

    // Whether work may go on at the register (always with the setting ControleDoCaixa off).
    // Operador 0 or more must be the opener; -1 skips that test but keeps the 20-hour limit;
    // below -1 skips both.
    bool VerificarCaixa(qint32 Caixa, qint32 Operador, bool ExibirMsg);
    // "CAIXA ABERTO", "CAIXA FECHADO" or "CAIXA BLOQUEADO", by the tests of VerificarCaixa.
    QString SituacaoCaixa(qint32 Caixa, qint32 Operador);
    TReturnString GetNomeCaixa(qint32 Caixa);
    // The register's latest shift, open or closed.
    TReturnInteger GetIdEntradaOperador(qint32 Caixa);
    // The opening of the register's open shift; 0 (with a message) when it is closed.
    TDateTime RetornaDtAbertura(qint32 Caixa);
    // The opening of the open shift of the register that took the sale's receipts.
    TReturnDateTime GetDataHoraAbertura(qint64 aVenda);
    TReturnInteger GetIdVendedorOperador(qint32 Operador);
    // Open shifts: all of them for Operador 0 or less, else that operator's.
    qint32 GetQtdeCaixaAberto(qint32 Operador);
    // Whether open sales of the kind "ESP" exist.
    bool GetVendaEmAberto();

    // An expense out of the register's drawer, then its voucher. Does not commit.
    bool LancaDespesa(const QString &ContasCaixa, const QString &FormaPG, Currency Valor, const QString &Descricao,
                      qint32 CaixaOrigem, qint32 Operador, const QString &Login, const QString &DescricaoPG);
    // Moves money from CaixaOrigem's drawer into CaixaDestino's, one pair of rows per payment
    // type: Valor of FormaPG, or with FormaPG empty each type's positive balance. The voucher
    // shows what moved; nothing moved, nothing printed. Does not commit.
    bool LancaSuprimentoSangria(TSuprimentoSangria Tipo, const QString &FormaPG, Currency Valor, qint32 CaixaOrigem,
                                qint32 CaixaDestino, qint32 Operador, const QString &Login, const QString &DescricaoPG);
    // The money of the register's open shift in its drawer (of one payment type, or of all with
    // FormaPG empty); 0 when no shift is open.
    Currency LimiteSangriaDespesa(const QString &FormaPG, qint32 CaixaOrigem);

    // The movement report of a shift and its financial movement report, as lines of the
    // receipt printer's 48 columns or of A4's 70. A shift id naming no shift raises an error
    // naming it; database errors propagate.
    QStringList ImprimirCaixa(qint32 IdEntradaOperador, TTipoImpressao TipoImpressao);
    QStringList ImprimirCaixaFinanceiro(qint32 IdEntradaOperador, TTipoImpressao TipoImpressao);
    // Shows the movement report of the register's latest shift in the preview window.
    void ExibirPrevia(qint32 Caixa);

    // Where the vouchers get the receipt printers' settings: asked at each print, so a change
    // made in the settings screen counts at once. The start-up hands in the settings file's
    // reader; until then (and for an empty function) there is no receipt printer.
    void SetConfigMiniImpressora(std::function<TConfigMiniImpressora()> fonte);
    // The dialogs and notices of the close and of the register's refusals: the start-up hands in
    // the screens' ones; until then none shows.
    void SetTelas(TTelasCaixa telas);

    // The vouchers and reports on the configured receipt printer, asked for by the operations
    // above inside their unit of work, so they see its rows. Each reads its rows first; with the
    // printer model "Nenhuma" nothing prints. The closing report takes the latest shift of
    // Caixa when Caixa is 1 or more, else the shift IdEntradaOperador; the financial one always
    // the shift IdEntradaOperador.
    virtual void ImprimirAbertura(qint32 Caixa);
    virtual void ImprimirDespesa(const QString &Descricao, TDateTime Data, Currency Valor, qint32 CaixaOrigem,
                                 qint32 Operador, const QString &Login, const QString &DescricaoPG);
    virtual void ImprimirFechamento(qint32 Caixa, qint32 IdEntradaOperador);
    virtual void ImprimirFechamentoFinanceiro(qint32 Caixa, qint32 IdEntradaOperador);
    virtual void ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, TDateTime Data, Currency Valor, qint32 CaixaOrigem,
                                           qint32 CaixaDestino, qint32 Operador, const QString &Login,
                                           const QString &DescricaoPG);

protected:
    // Only GetInstance creates the single object; subclasses (tests) construct themselves.
    explicit TControleCaixa(TFDConnection &conexao);

    TSistemaOrigem SistemaOrigem = soTodos;

private:
    // The register's latest shift with its labels.
    TTurnoCaixa UltimoTurno(qint32 Caixa);
    // The shift a report is about; none raises an error naming it, prefixed with the operation.
    TTurnoCaixa TurnoDoRelatorio(const QString &operacao, TBuscaTurno busca, qint32 id);
    // The register's name; with travar its caixas row stays locked until the unit ends.
    TReturnString LerNomeCaixa(qint32 Caixa, bool travar);
    // Whether work may go on at the register of that name, and the refusal's message and icon
    // when not.
    enum class TSituacao { Aberto, Fechado, Bloqueado };
    TSituacao Situacao(qint32 Caixa, qint32 Operador, const QString &nome, QString &mensagem, int &icone);
    // Refuses, with the operation's prefix, to run inside a unit of work someone else has open.
    void ExigirSemTransacao(const QString &operacao) const;
    // The pending NFC-e warning, the count and the withdrawal of the close, inside the close's
    // unit: 0 when the close may go on, else the icon "Caixa não fechado." is shown with once the
    // unit is rolled back.
    int VerificacoesFechamento(qint32 Caixa, qint32 Operador, const TTurnoCaixa &turno, TDateTime fechamento);
    // One transfer: "D" on the origin's withdrawal account, "C" on the destination's supply
    // account, both stamped with a fresh Agora (returned in carimbo).
    void LancarPar(const QString &FormaPG, Currency Valor, qint32 CaixaOrigem, qint32 CaixaDestino, qint32 Operador,
                   const QString &contaSangria, const QString &contaSuprimento, TDateTime &carimbo);

    // The notice through the screens handed in; nothing shows without them.
    void Avisar(const QString &texto, const QString &titulo, TMsgBoxFlags flags) const;
    void MensagemCaixaInvalido() const;

    static TControleCaixa *PrivateCreate();
    // The receipt printers' settings now (none without a source).
    TConfigMiniImpressora ConfigMiniImpressora() const;

    TFDConnection *fConexao;
    std::function<TConfigMiniImpressora()> fConfigMiniImpressora;
    TTelasCaixa fTelas;
    // While a close runs: the vouchers its withdrawal asks for, printed after its commit.
    std::vector<std::function<void()>> *fImpressoesAdiadas = nullptr;
};
