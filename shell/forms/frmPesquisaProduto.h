#pragma once

#include "data/PlanoVendasDto.h"
#include "foundation/BuscaEmSegundoPlano.h"
#include "foundation/ListaEmPartes.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "shell/IndiceGuardado.h"
#include "shell/forms/TelaMDI.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class TCheckBoxEx;
class TComboBoxEx2;
class TConsulta;
class TDBGridEx;
class TEditEx;
class TEditNumericEx;
class TGridTableView;
class TIndicePesquisaProduto;
struct TConfigPedida;
struct TPedidoBusca;

// "Pesquisa de Produtos": the active products with their price in the chosen table and their
// stock, searched as the operator types (1.5 s after the last key), with the picture and the
// stock per location or variant of the focused product, and a sale of it simulated under a plan
// whose limits a supervisor may release.
//
// The opener gives it the connection (SetConector) and runs Execute; tests and other code reach
// it through these operations only, its controls by their object names. The list streams on a
// read-only session of the window's own, with the connection's parameters, opened by Execute and
// closed with the window, so a long list never holds the shared connection; a new search abandons
// the rows the previous one had not sent yet. The plan, the stock grid and the picture read on the
// connection. The statement runs on a thread of its own (TBuscaEmSegundoPlano), so the window keeps
// answering while the server works: the grid keeps the previous rows (unless they were still streaming) until the new
// ones come, and a text typed meanwhile, or closing the window, stops the running statement (KILL
// QUERY from a side session of the window's own) and drops its rows. The session is only ever used
// by one thread at a time. A search looks first in the searched texts the window holds (read in
// the background on a session of their own when it starts, and again whenever the products, groups
// or brands changed on the server): when few products match, the statement is kept to their ids
// and reads them at once. In alphabetical order the list reads the name index a part at a time
// (PlanoPesquisaProduto). Otherwise, or while the texts are being read, it runs as written. What
// the window writes (its display preferences, the remembered search, the grid layout, a spent
// release password) goes through the data module's FDConnectionAux and is committed there, never
// touching the unit of work the shared connection carries.
class TfrmPesquisaProduto : public TTelaMDI {
    Q_OBJECT
    // First: the list below reads on its session.
    TBuscaEmSegundoPlano fSegundoPlano{this};

public:
    TfrmPesquisaProduto();
    ~TfrmPesquisaProduto() override;

    // The shared connection, given by the opener before Execute.
    void SetConector(TFDConnection *Conector) { fConector = Conector; }
    // Off: every search runs the statement as written (the benchmark's baseline).
    void SetUsarIndice(bool Usar) { fUsarIndice = Usar; }

    // Starts the window: plans, price tables, the remembered search, the first search.
    void Execute();
    // Recomputes the simulation for the focused product; an error leaves the fields as they are.
    void Calcular();
    // The limit checks, each asking the supervisor while its release flag is off.
    void Descontos();
    void Acrescimos();
    void Entradas();
    // The selected plan's row; the plan of id 0 when none is selected.
    void PlanoContas();
    qint32 GetQtdeParcelas() const { return fPlano.GetQtdeParcelas(); }

    // The search as the timer runs it: the template anew and the list; when its rows come, the
    // stock grid and Calcular.
    void Timer1Timer();
    // Whether a search is running or waiting for the running one (tests wait for it).
    bool Pesquisando() const { return fSegundoPlano.Ocupada(); }
    // Runs on the search's thread, on the list's session, just before the statement (tests make
    // the statement slow with it).
    void SetAntesDaBusca(std::function<void(TFDConnection &)> Antes) { fSegundoPlano.AntesDaBusca = std::move(Antes); }

    // Whether the searched texts are held (tests and the benchmark wait for them).
    bool IndicePronto() const { return fIndice != nullptr; }
    // The statements the list on screen was read from, one after the other (the benchmark reads
    // them again).
    const std::vector<QStringList> &PartesDaLista() const { return zqPesquisa->Partes(); }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool CloseQuery() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, in the order Tab visits them; their places; what each one does.
    void CriarControles();
    void Montar();
    void Ligar();
    // Shows or hides a control of the simulation with its caption.
    void MostrarCampo(QWidget *controle, bool mostrar);
    // Fills the template with the search text and starts reading the list (F3: the name columns,
    // blanks kept); while a search runs, it is stopped and this one waits for its end.
    void Pesquisar(bool PorNomeF3);
    // On the GUI thread once the newest search has read its first rows: they replace the list.
    void BuscaTerminada(std::exception_ptr Erro);
    // Waits for the running search and drops it and any waiting one.
    void PararBusca();
    bool TeclaNaGrade(QKeyEvent *event);
    // After the focused row changed: Calcular, the stock grid and the picture.
    void ProdutoFocado();
    void AtualizarEstoque();
    void AtualizarImagem();
    void cbPlanoVendasChange();
    void cbTabelaPrecoChange();
    void cbImagemClick(bool marcado);
    void cbConsultaClick(bool marcado);
    void Image1Click();
    void BtnCancelClick();
    void SairDoValor(TEditNumericEx *editor);
    void GravarPreferencia(const TConfigPedida &chave, const Variant &valor);
    void SalvarLayout();
    void CarregarLayout();
    void OrdenarPor(const QString &campo);
    QString NomeConsulta() const;
    Currency Total() const;
    Currency Liquido() const;
    QString CampoAtual(const QString &campo) const;
    // The statements the search reads, one after the other (see PlanoPesquisaProduto).
    std::vector<QStringList> Plano(const TPedidoBusca &pedido);
    // Reads the texts again in the background, unless a reading is under way.
    void CarregarIndice();

    TFDConnection *fConector = nullptr;
    bool fUsarIndice = true;

    TEditEx *edtConsulta;
    TGridTableView *cxGrid1DBTableView1;
    TDBGridEx *cxGrid2;
    TEditEx *edtProduto;
    TEditNumericEx *edtPreco;
    TEditNumericEx *edtQtde;
    TComboBoxEx2 *cbPlanoVendas;
    TComboBoxEx2 *cbTabelaPreco;
    TEditEx *edtValorTotal;
    TEditNumericEx *edtEntrada;
    TEditNumericEx *edtPEntrada;
    TEditEx *edtQParc;
    TEditEx *edtValParc;
    TEditNumericEx *edtDesconto;
    TEditNumericEx *edtPDesconto;
    TEditNumericEx *edtAcrescimo;
    TEditNumericEx *edtPAcrescimo;
    TEditNumericEx *edtEntMin;
    TEditNumericEx *edtAMax;
    TEditNumericEx *edtDMax;
    TEditEx *edtCustoTotal;
    TEditEx *edtValorMax;
    TEditEx *edtValorMin;
    QLabel *Image1;
    TCheckBoxEx *cbImagem;
    TCheckBoxEx *cbConsulta;
    TCheckBoxEx *cbValPlanoVenda;
    QPushButton *BtnCancel;
    QTimer *Timer1;
    QWidget *pnlSimulacao;

    // The list the grid shows; each search reads into a list of its own that replaces it.
    std::unique_ptr<TListaEmPartes> zqPesquisa;
    std::unique_ptr<TFDMemTable> mtEstoque;  // the stock grid's rows, made anew for each product

    // An entry below the plan's minimum, a discount or a surcharge above its maximum released by
    // a supervisor for the current plan.
    bool EntradaMenor = false;
    bool DescontoMenor = false;
    bool AcrescimoMaior = false;

    TPlanoVendasDto fPlano;
    QStringList fIDs, fNomes;
    bool bEmBranco = false;
    bool fRestrito = false;
    bool fAlfabetica = false;
    bool fMostrarCusto = false;
    QString sConsulta;
    int idTabela = 0;
    qint64 recNoProduto = -1;
    QStringList FSQL;
    QPointer<TConsulta> fConsulta;
    QImage fImagem;
    bool fFocoPendente = false;
    bool fSaindo = false;
    std::unique_ptr<class TObservadorPesquisa> fObservador;
    // The list the running search reads on the search's thread; set on the GUI thread while no
    // search runs.
    std::unique_ptr<TListaEmPartes> fEmBusca;
    QString fOrdemInicial;  // the remembered search's sort, for its first list

    QString fIndiceNome;  // the name index the alphabetical order reads, when the database has one
    std::shared_ptr<TIndicePesquisaProduto> fIndice;
    TCargaIndice fCarga;
};
