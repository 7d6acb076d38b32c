#pragma once

#include "data/ReturnRecords.h"
#include "finance/ControleCaixa.h"
#include "finance/LinhasRelatorio.h"
#include "finance/TurnoCaixa.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <vector>

// The register and the period a shift report reads: from the opening to the close, or to the
// moment given while the shift is open.
struct TJanelaCaixa {
    TJanelaCaixa(const TTurnoCaixa &turno, TDateTime agora);
    qint32 IdCaixa;
    qint32 IdEntradaOperador;
    TDateTime Inicio;
    TDateTime Fim;
};

// The SQL of the report queries is built from these pieces; every value is a bound parameter.
namespace SqlCaixa {
// "<expr> BETWEEN :inicio AND :fim"
QString NaJanela(const QString &expressao);
// The alias's history holds no "RST:" (an account linked to another one never counts).
QString SemRst(const QString &alias);
// A receivable of a goods movement that neither its own status nor its movement cancelled,
// taken at the shift's register and issued in the window, not linked to another account; the
// account is "c", its movement "m".
QString ContaVendaMov();
// One account of each origin of the kind ("MOV", "SER"), as the derived table "c": an origin
// paid in several instalments counts its items once. Only accounts of that kind are grouped,
// so a service never stands in for a goods movement with the same number.
QString UmaContaPorOrigem(const QString &tpOrigem);
}  // namespace SqlCaixa

// A report query on the shared connection: the SQL lines, then the window's parameters (and
// those given) bound by name, then Open.
class TConsultaCaixa {
public:
    TConsultaCaixa(TFDConnection &conexao, const TJanelaCaixa &janela) : fQuery(&conexao), fJanela(janela) {}
    TFDQuery &Abrir(const QStringList &sql, const QList<std::pair<QString, QString>> &textos = {});

private:
    TFDQuery fQuery;
    const TJanelaCaixa &fJanela;
};

// The header of a shift's movement and financial reports; the closing report's form titles it
// "FECHAMENTO DO CAIXA", always shows the close and cuts the operators to fit their lines.
void CabecalhoMovimento(TLinhasRelatorio &linhas, const TTurnoCaixa &turno, bool fechamento);

int LarguraRelatorio(TTipoImpressao tipo);

// The movement report of a shift: sales and receipts per payment type, the cash book's
// supplies, withdrawals and expenses, the cancellations, the expected money per type with the
// grand total, then the sections of the edition and the settings. The same lines serve the list
// (ImprimirCaixa) and, in the closing form at 48 columns with its titles, bold totals and
// sections, the printed closing report.
class TMovimentoCaixa {
public:
    TMovimentoCaixa(TFDConnection &conexao, const TTurnoCaixa &turno, TDateTime agora, int largura,
                    TSistemaOrigem edicao, bool fechamento);
    TLinhasRelatorio Gerar();

private:
    struct TPorTipo {
        QString Codigo, Descricao, Motivo;
        Currency Vendas, Recebimentos, BaixaCredito, Diferenca;
    };
    struct TLancamento {
        QString CodTipoPg, Conta, Operador, Historico, Tipo, DescricaoTipo;
        TDateTime Data;
        Currency Valor;
    };
    using TTotalTipo = TTrio<QString, QString, Currency>;

    TEstiloLinha Estilo(TEstiloLinha noFechamento) const { return fFechamento ? noFechamento : TEstiloLinha::Normal; }
    // A section's title: centred in the list, the bare word in the section font when printed.
    void Titulo(const QString &titulo);
    // The restaurant's sections that change no total: their title over "Meramente informativo".
    void TituloInformativo(const QString &titulo);
    // An empty line; a line of one blank in the closing form where that form prints one.
    QString Vazia() const { return fFechamento ? QStringLiteral(" ") : QString(); }
    bool Restaurante() const { return fEdicao == soNuvoCHEF; }
    bool Posto() const { return fEdicao == soNuvoPosto; }

    void LerTipos();
    void LerLivro();
    void Vendas();
    void Recebimentos();
    void SecoesLivro();
    void Transferencias();
    void Cancelamentos();
    void Totais();
    // The sections after the grand total (MovimentoCaixaSecoes.cpp).
    void SecoesFinais();
    void Vendedores();
    void Comissoes(const QString &titulo, const QString &filtro, const QString &rotuloTotal);
    void ProdutosVendidos();
    void ServicosVendidos();
    void Encerrantes();
    void ValoresPorVendedor();
    void ListaProdutos();
    QString Vendedor() const;

    TFDConnection &fConexao;
    const TTurnoCaixa &fTurno;
    TJanelaCaixa fJanela;
    TSistemaOrigem fEdicao;
    bool fFechamento;
    TLinhasRelatorio fLinhas;
    TConsultaCaixa fConsulta;
    QString fSuprimento, fSangria, fEstorno, fBatEntrada, fBatSaida;
    bool fItemVendedor = false;
    std::vector<TPorTipo> fTipos;
    std::vector<TLancamento> fLivro;
    std::vector<TTotalTipo> fTotais;
    Currency fTotalRecebimentos;
    Currency fTotalGeral;
};
