/*
 * Searches products on a background session and simulates a sale of the focused one. Typing over
 * the grid restarts a timer; Pesquisar then opens a new list on the session of fSegundoPlano, and
 * BuscaTerminada puts it in the grid in place of the old one. An observer of the list leads to
 * ProdutoFocado, which refreshes simulation, stock and picture. Settings, plans, stock and
 * pictures are read through fConector, which must be set before Execute. Background work has to
 * stop before the lists and the session it uses are closed.
 */
#include "shell/forms/frmPesquisaProduto.h"

#include "foundation/BuscaSQL.h"
#include "foundation/Calculo.h"
#include "foundation/ConfigConsultaLembrada.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigVendas.h"
#include "foundation/DM1.h"
#include "foundation/ListaEmPartes.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/RotinasBanco.h"
#include "foundation/Sessao.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/TeclaAtalho.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRows.h"
#include "platform/ui/GridTableView.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "sales/PlanoVendasBlo.h"
#include "shell/IndiceGuardado.h"
#include "shell/IndicePesquisaProduto.h"
#include "shell/PesquisaProduto.h"
#include "shell/forms/LayoutGrid.h"
#include "shell/forms/LiberacaoDesconto.h"
#include "shell/forms/frmVisualizarImagem.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Dinheiro(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }


// Gives the editor back so that it can wrap the call that creates the field. The format set here
// is the money one; percentages and the quantity replace it afterwards.
TEditNumericEx *Valor(TEditNumericEx *e, bool somenteLeitura = false)
{
    e->SetDisplayFormat(QStringLiteral("#,##0.00"));
    e->SetNumbersOnly(true);
    e->SetReadOnlyEx(somenteLeitura);
    return e;
}

// Puts the list on the row (from 1), reading it in the grid's blocks up to there; a row the
// list does not reach (or none, 0 or less) leaves the cursor where it is.
void IrParaLinha(TDataSet &lista, qint64 linha)
{
    if (linha <= 0) return;
    while (lista.RecordCount() < linha && lista.CanFetchMore()) lista.FetchMore(200);
    // Example: for row 450 with 200 rows read, two more blocks bring 600 and the cursor moves; a
    // list that ends at 300 fails this test.
    if (linha <= lista.RecordCount()) lista.SetRecNo(int(linha));
}

TEditEx *Texto(TEditEx *e)
{
    e->SetReadOnlyEx(true);
    return e;
}

}  // namespace

// Tells the window when the list's focused row changed; the work waits for the event loop, so a
// block fetched or a cursor walked over many rows costs one update.
class TObservadorPesquisa : public TDataSetObserver {
public:
    explicit TObservadorPesquisa(std::function<void()> aviso) : fAviso(std::move(aviso)) {}
    void CurrentRowChanged(TDataSet &, int) override { fAviso(); }
    // A reset can put another product under the cursor without a row change being told, so it
    // gives the same notice.
    void DataSetReset(TDataSet &) override { fAviso(); }

private:
    std::function<void()> fAviso;
};

namespace {

// Only builds the list, bound to the session it will read on; the search sets its statements and
// opens it later.
std::unique_ptr<TListaEmPartes> NovaLista(TFDConnection &sessao)
{
    auto lista = std::make_unique<TListaEmPartes>(&sessao);
    lista->SetName(QStringLiteral("zqPesquisa"));
    return lista;
}

}  // namespace

// The list takes its session from fSegundoPlano, so that member must be declared before
// zqPesquisa: C++ initialises members in the order of their declaration. The three steps at the
// end also have a fixed order, as Montar places and Ligar connects the controls that
// CriarControles makes.
TfrmPesquisaProduto::TfrmPesquisaProduto() : zqPesquisa(NovaLista(fSegundoPlano.Sessao()))
{
    setWindowTitle(QStringLiteral("Pesquisa de Produtos"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(13);
    setFont(fonte);
    fSegundoPlano.Sessao().SetName(QStringLiteral("FDConnectionPesquisa"));
    CriarControles();
    Montar();
    Ligar();
}

void TfrmPesquisaProduto::CriarControles()
{
    edtConsulta = Texto(new TEditEx(this));
    edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
    QFont fonteBusca = font();
    fonteBusca.setPixelSize(15);
    edtConsulta->setFont(fonteBusca);
    cxGrid1DBTableView1 = new TGridTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // The grid starts on a list not yet opened, so zqPesquisa is never null and the other methods
    // need only ask whether it is active.
    cxGrid1DBTableView1->SetDataSet(zqPesquisa.get());
    cxGrid2 = new TDBGridEx(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setMaximumHeight(130);
    cxGrid2->hide();

    pnlSimulacao = new QWidget(this);
    pnlSimulacao->setObjectName(QStringLiteral("pnlSimulacao"));
    TFormRows simulacao(pnlSimulacao, 2);
    simulacao.Grade()->setContentsMargins(0, 0, 0, 0);
    edtProduto = Texto(simulacao.Linha().Campo<TEditEx>(2, "edtProduto", "Produto:"));
    TFormRow preco = simulacao.Linha();
    edtPreco = Valor(preco.Campo<TEditNumericEx>("edtPreco", "Preço:"), true);
    edtQtde = Valor(preco.Campo<TEditNumericEx>("edtQtde", "Qtde:"));
    // Drops the money format set by Valor(), so a quantity is not forced to two decimals.
    edtQtde->SetDisplayFormat(QString());
    edtQtde->setText(QStringLiteral("1"));
    cbPlanoVendas = simulacao.Linha().Campo<TComboBoxEx2>(2, "cbPlanoVendas", "Pla. Vendas:");
    cbTabelaPreco = simulacao.Linha().Campo<TComboBoxEx2>(2, "cbTabelaPreco", "Tabela:");
    TFormRow entrada = simulacao.Linha();
    edtEntrada = Valor(entrada.Campo<TEditNumericEx>("edtEntrada", "Ent. $:"));
    edtPEntrada = Valor(entrada.Campo<TEditNumericEx>("edtPEntrada", "Ent. %:"));
    edtPEntrada->SetDisplayFormat(QStringLiteral("#,##0.000"));
    TFormRow desconto = simulacao.Linha();
    edtDesconto = Valor(desconto.Campo<TEditNumericEx>("edtDesconto", "D. $:"));
    edtPDesconto = Valor(desconto.Campo<TEditNumericEx>("edtPDesconto", "D. %:"));
    edtPDesconto->SetDisplayFormat(QStringLiteral("#,##0.000"));
    TFormRow acrescimo = simulacao.Linha();
    edtAcrescimo = Valor(acrescimo.Campo<TEditNumericEx>("edtAcrescimo", "A. $:"));
    edtPAcrescimo = Valor(acrescimo.Campo<TEditNumericEx>("edtPAcrescimo", "A. %:"));
    edtPAcrescimo->SetDisplayFormat(QStringLiteral("#,##0.000"));
    TFormRow parcelas = simulacao.Linha();
    edtQParc = Texto(parcelas.Campo<TEditEx>("edtQParc", "Q. Parc:"));
    edtValParc = Texto(parcelas.Campo<TEditEx>("edtValParc", "Val. Parc:"));
    TFormRow limites = simulacao.Linha();
    edtEntMin = Valor(limites.Campo<TEditNumericEx>("edtEntMin", "Ent. Min%:"), true);
    edtAMax = Valor(limites.Campo<TEditNumericEx>("edtAMax", "A. Máx.%:"), true);
    TFormRow total = simulacao.Linha();
    edtDMax = Valor(total.Campo<TEditNumericEx>("edtDMax", "D. Máx.%:"), true);
    edtValorTotal = Texto(total.Campo<TEditEx>("edtValorTotal", "Valor Total:"));
    edtCustoTotal = Texto(simulacao.Linha().Campo<TEditEx>("edtCustoTotal", "Custo Total"));
    TFormRow faixa = simulacao.Linha();
    edtValorMin = Texto(faixa.Campo<TEditEx>("edtValorMin", "Valor Mín:"));
    edtValorMax = Texto(faixa.Campo<TEditEx>("edtValorMax", "Valor Máx:"));
    for (TEditNumericEx *e : {edtDesconto, edtPDesconto, edtAcrescimo, edtPAcrescimo, edtEntrada, edtPEntrada}) e->SetValue(Currency());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(240, 180);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    // A QLabel has no click signal; eventFilter() catches the mouse release instead.
    Image1->installEventFilter(this);
    const auto caixa = [this](const char *nome, const QString &texto) {
        auto *c = new TCheckBoxEx(this);
        c->setObjectName(QLatin1String(nome));
        c->setText(texto);
        return c;
    };
    cbImagem = caixa("cbImagem", QStringLiteral("Visualizar Imagem"));
    cbConsulta = caixa("cbConsulta", QStringLiteral("Armazenar Consulta"));
    cbValPlanoVenda = caixa("cbValPlanoVenda", QStringLiteral("Calcular valores a partir do plano de venda"));
    BtnCancel = Botao("BtnCancel", QStringLiteral("Sair"), QStringLiteral("Sair da pesquisa"), QStyle::SP_DialogCloseButton);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // With a single shot, a pause of 1.5 s after the last key runs one search, not one at each
    // interval.
    Timer1->setInterval(1500);
    Timer1->setSingleShot(true);
}

void TfrmPesquisaProduto::Montar()
{
    auto *direita = new QVBoxLayout;
    direita->addWidget(pnlSimulacao);
    direita->addWidget(Image1, 0, Qt::AlignHCenter);
    direita->addWidget(cbImagem);
    direita->addWidget(cbConsulta);
    direita->addWidget(cbValPlanoVenda);
    direita->addStretch(1);
    direita->addWidget(BtnCancel, 0, Qt::AlignRight);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(edtConsulta);
    esquerda->addWidget(cxGrid1DBTableView1, 1);
    esquerda->addWidget(cxGrid2);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(esquerda, 1);
    layout->addLayout(direita);
    // The price range starts hidden, matching an unticked cbValPlanoVenda; the toggled signal
    // shows it.
    for (QWidget *campo : {static_cast<QWidget *>(edtValorMax), static_cast<QWidget *>(edtValorMin)}) MostrarCampo(campo, false);
}

void TfrmPesquisaProduto::MostrarCampo(QWidget *controle, bool mostrar)
{
    controle->setVisible(mostrar);
    // The label is found by its buddy, so a field hides together with its caption only if the
    // caption is inside pnlSimulacao and names the field as buddy.
    for (QLabel *rotulo : pnlSimulacao->findChildren<QLabel *>())
        if (rotulo->buddy() == controle) rotulo->setVisible(mostrar);
}

void TfrmPesquisaProduto::Ligar()
{
    // The first notice posts a call and the ones that follow find the flag set: a walk over 200
    // rows ends in one ProdutoFocado. The flag is cleared before the work, so that a move made
    // during the work posts a new call. With this window as its context, the queued call is
    // dropped if the window is destroyed first.
    fObservador = std::make_unique<TObservadorPesquisa>([this] {
        if (fFocoPendente) return;
        fFocoPendente = true;
        QMetaObject::invokeMethod(this, [this] {
            fFocoPendente = false;
            Protegido([this] { ProdutoFocado(); });
        }, Qt::QueuedConnection);
    });
    zqPesquisa->AddObserver(fObservador.get());

    new TFiltroTeclas(cxGrid1DBTableView1, [this](QKeyEvent *event) { return TeclaNaGrade(event); });
    connect(Timer1, &QTimer::timeout, this, [this] { Protegido([this] { Timer1Timer(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Protegido([this] { BtnCancelClick(); }); });
    connect(cbPlanoVendas, &TComboBoxEx2::OnChange, this, [this] { Protegido([this] { cbPlanoVendasChange(); }); });
    connect(cbTabelaPreco, &TComboBoxEx2::OnChange, this, [this] { Protegido([this] { cbTabelaPrecoChange(); }); });
    // These two boxes listen to clicked, which setChecked does not emit; restoring them in Execute
    // therefore does not write the settings back.
    connect(cbImagem, &QCheckBox::clicked, this, [this](bool marcado) { Protegido([&] { cbImagemClick(marcado); }); });
    connect(cbConsulta, &QCheckBox::clicked, this, [this](bool marcado) { Protegido([&] { cbConsultaClick(marcado); }); });
    // Here toggled is needed, since the setChecked in Execute must also show or hide the price
    // range.
    connect(cbValPlanoVenda, &QCheckBox::toggled, this, [this](bool marcado) {
        MostrarCampo(edtValorMax, marcado);
        MostrarCampo(edtValorMin, marcado);
    });
    for (TEditNumericEx *e : {edtDesconto, edtPDesconto, edtAcrescimo, edtPAcrescimo, edtEntrada, edtPEntrada})
        connect(e, &TCustomEditEx::OnExit, this, [this, e] { SairDoValor(e); });
    connect(edtQtde, &TCustomEditEx::OnExit, this, [this] { Protegido([this] { Calcular(); }); });
    connect(cxGrid1DBTableView1, &TGridTableView::ColumnHeaderClick, this,
            [this](const QString &campo) { Protegido([&] { OrdenarPor(campo); }); });
    connect(cxGrid1DBTableView1, &TGridTableView::ColumnPosChanged, this, [this] { SalvarLayout(); });
    connect(cxGrid1DBTableView1, &TGridTableView::ColumnSizeChanged, this, [this] { SalvarLayout(); });
}

// Repeats the closing steps for a window destroyed without FormClose. The background search and
// the index load stop first, as they work with members of this object. The grids are detached
// because the lists, being members, are destroyed before the base class deletes the child widgets,
// which would otherwise still point at them.
TfrmPesquisaProduto::~TfrmPesquisaProduto()
{
    PararBusca();
    fCarga.Parar();
    zqPesquisa->RemoveObserver(fObservador.get());
    cxGrid1DBTableView1->SetDataSet(nullptr);
    cxGrid2->SetDataSet(nullptr);
    zqPesquisa->Close();
    fSegundoPlano.Fechar();
}

QString TfrmPesquisaProduto::NomeConsulta() const
{
    // The key joins form, operator and title, so that operators do not share a remembered search.
    return TConfigConsultaLembrada::Nome(NomeForm(), SessaoPrograma().IdOperadorTexto(), windowTitle());
}

void TfrmPesquisaProduto::FormCreate() {}

void TfrmPesquisaProduto::FormShow() { CarregarLayout(); }

void TfrmPesquisaProduto::Execute()
{
    if (!fConector) throw Exception(QStringLiteral("TfrmPesquisaProduto.Execute: a conexão não foi informada"));
    TFDConnection &c = *fConector;
    const TConfigInfoGeral geral = TConfigInfoGeral::Ler(c);
    // The setting is inverted: 0 shows the cost, other values hide it.
    fMostrarCusto = geral.MostrarPrecoCusto == 0;
    cbValPlanoVenda->setChecked(geral.CalcularPlanoVenda);
    // A restricted search gets its lists of ID and name fields here; otherwise fIDs and fNomes
    // stay as they are, and Pesquisar passes them on either way.
    fRestrito = TConfigVendas::Ler(c).ConsultaIDNomeProdutos;
    if (fRestrito) {
        fIDs = CamposIDPesquisaProduto();
        fNomes = CamposNomePesquisaProduto();
    }
    fAlfabetica = geral.ConsultaOrdemAlfabetica;
    bEmBranco = geral.OtimizarListaProdutos;
    const QString tabelaPadrao = geral.IdPrecoPadraoVenda;
    // -1 asks for no row; BuscaTerminada then leaves the cursor where the new list has it.
    recNoProduto = -1;

    // The list's own session: the shared connection's parameters, reading only.
    fSegundoPlano.Abrir(c.Params());
    CarregarIndice();
    // Asked of the list's own session, so it has to come after Abrir. The name is needed only for
    // the alphabetical order; an empty one stands for the other case.
    fIndiceNome = fAlfabetica ? IndiceNomeProdutos(fSegundoPlano.Sessao()) : QString();

    const QStringList planos = PlanosPesquisaProduto(c);
    cbPlanoVendas->SetItems(planos);
    if (!planos.isEmpty()) cbPlanoVendas->SetItemIndex(0);
    cbTabelaPreco->SetItems(TabelasPesquisaProduto(c));
    cbTabelaPreco->SetIndexByCode(Variant(tabelaPadrao.trimmed()), 0);
    // The list shows the prices of the table the box shows: an inactive or unknown table in the
    // setting leaves the products' own prices.
    idTabela = cbTabelaPreco->ItemIndex() > 0 ? StrToIntDef(cbTabelaPreco->GetCode().toString(), 0) : 0;

    FSQL = ModeloPesquisaProduto(idTabela, fRestrito, fAlfabetica);
    cbImagem->setChecked(geral.ImagemPesquisaProduto);
    Image1->setCursor(cbImagem->isChecked() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    MostrarCampo(edtCustoTotal, fMostrarCusto);
    cxGrid1DBTableView1->setFocus();

    QWidget *principal = MainForm();
    const QString chave = NomeConsulta();
    // The remembered search is a direct child of the main form, found by its key, and so it
    // outlives this window.
    fConsulta = principal ? principal->findChild<TConsulta *>(chave, Qt::FindDirectChildrenOnly) : nullptr;
    // Both are needed: the object, kept in memory from an earlier opening, and the operator's
    // setting. With the setting off, an existing object is still reused to record the next search,
    // but its text is not restored.
    if (fConsulta && TConfigConsultaLembrada::Ler(chave, c).Lembrar) {
        cbConsulta->setChecked(true);
        edtConsulta->setText(fConsulta->Texto());
        // Nothing here sorts the remembered search: restoring its sort leaves the list as read.
        fOrdemInicial = fConsulta->Campo();
        // Used by BuscaTerminada once the rows have arrived; the list is not open yet at this
        // point.
        recNoProduto = fConsulta->Posicao();
        Timer1Timer();
        return;
    }
    // Owned by the main form. Without one fConsulta stays null, which is why its later uses test
    // it.
    if (!fConsulta && principal) fConsulta = new TConsulta(principal, chave);
    Timer1Timer();
}

// Shared by the timer, Enter, a change of price table and the opening of the window. Stopping the
// timer cancels a tick still pending, which would run the same search again, and the statement is
// rebuilt because idTabela may have changed since.
void TfrmPesquisaProduto::Timer1Timer()
{
    Timer1->stop();
    FSQL = ModeloPesquisaProduto(idTabela, fRestrito, fAlfabetica);
    Pesquisar(false);
}

// Hands fSegundoPlano a function that prepares the search and returns two others: the one that
// opens the list and the one that receives the outcome. What is typed is read in the preparation,
// not in the work that opens the list.
void TfrmPesquisaProduto::Pesquisar(bool PorNomeF3)
{
    fSegundoPlano.Pedir([this, PorNomeF3] {
        // Kept to know what was last searched: Enter compares the box with it, and BuscaTerminada
        // stores it in the remembered search.
        sConsulta = edtConsulta->text().trimmed();
        TPedidoBusca pedido;
        pedido.Modelo = FSQL;
        pedido.Texto = sConsulta;
        pedido.EmBranco = bEmBranco;
        pedido.PorNomeF3 = PorNomeF3;
        pedido.CamposID = fIDs;
        pedido.CamposNome = fNomes;

        // The previous search's rows still on their way are not wanted any more, and the grid must
        // not read them on the session the search is about to use.
        if (zqPesquisa->CanFetchMore()) zqPesquisa->Close();
        // A separate list is opened, so the grid never shows one that is half open; zqPesquisa is
        // replaced only on success.
        fEmBusca = NovaLista(fSegundoPlano.Sessao());
        fEmBusca->SetPartes(Plano(pedido));
        // The sort the list has goes on (a sorted query reads all its rows as it opens).
        fEmBusca->SetIndexFieldNames(fOrdemInicial.isEmpty() ? zqPesquisa->IndexFieldNames() : fOrdemInicial);
        // The remembered sort counts for one search; later ones take the sort of the list in the
        // grid.
        fOrdemInicial.clear();
        // The work holds a bare pointer, so fEmBusca must keep the list alive until the search has
        // ended or has been stopped.
        return TBuscaEmSegundoPlano::TTrabalho{
            [lista = fEmBusca.get()](TFDConnection &) { lista->Open(); },
            [this](std::exception_ptr erro) { Protegido([&] { BuscaTerminada(erro); }); }};
    });
}

void TfrmPesquisaProduto::BuscaTerminada(std::exception_ptr Erro)
{
    // Taken out of the member before the error test, so a failed search frees its list as the
    // exception leaves, and the grid stays on the old one. The exception ends in the Protegido
    // that wraps this call.
    std::unique_ptr<TListaEmPartes> lista = std::move(fEmBusca);
    if (Erro) std::rethrow_exception(Erro);
    FormatarCamposBusca(lista->Fields());
    // The order matters: the observer leaves the old list, the grid moves to the new one, and only
    // then is the old one freed. Freed earlier, it would leave the grid or the observer tied to a
    // list that is gone.
    zqPesquisa->RemoveObserver(fObservador.get());
    cxGrid1DBTableView1->SetDataSet(lista.get());
    std::swap(zqPesquisa, lista);
    lista.reset();
    zqPesquisa->AddObserver(fObservador.get());
    cxGrid1DBTableView1->CreateAllItems();
    // After CreateAllItems, as the columns have just been built again and the cost must be hidden
    // anew.
    if (!fMostrarCusto) cxGrid1DBTableView1->SetColumnVisible(QStringLiteral("Custo"), false);
    IrParaLinha(*zqPesquisa, recNoProduto);
    // Spent: the next search does not return to this row unless a row is asked for again.
    recNoProduto = -1;
    if (fConsulta) fConsulta->SetTexto(sConsulta);
    // Called directly because the swap itself gives no notice, and an empty result moves no
    // cursor; the fields of the previous product must still be replaced.
    ProdutoFocado();
}

// The search is stopped before its list is freed, since the work may be using that list.
void TfrmPesquisaProduto::PararBusca()
{
    fSegundoPlano.Parar();
    fEmBusca.reset();
}

// Turns a request into the statements the list runs as its parts. Without the index it is a single
// statement; with it, the planner decides. The index may still be loading, and the planner then
// receives a null pointer.
std::vector<QStringList> TfrmPesquisaProduto::Plano(const TPedidoBusca &pedido)
{
    if (!fUsarIndice) return {PreencherBusca(pedido)};
    if (!fIndice) CarregarIndice();
    const TPlanoPesquisa plano =
        PlanoPesquisaProduto(pedido, fIndice.get(), fIndiceNome, kLimiteIdsPesquisaProduto, fSegundoPlano.Sessao());
    // When the index's texts are out of date, this search still uses the plan just made, and the
    // new index serves later ones. The old index is forgotten before loading, or CarregarIndice
    // could take the same one back from the store.
    if (plano.TextosVencidos) {
        EsquecerIndice(fIndice);
        fIndice.reset();
        CarregarIndice();
    }
    return plano.Partes;
}

// Takes the index kept for the same connection parameters if there is one, at once; otherwise a
// background load fills fIndice when it ends. A load already running is not started twice, and
// without a connection nothing happens.
void TfrmPesquisaProduto::CarregarIndice()
{
    if (fCarga.Carregando() || !fConector) return;
    if (!fIndice)
        if (std::shared_ptr<TIndicePesquisaProduto> guardado = IndiceGuardadoDe(fConector->Params())) {
            fIndice = guardado;
            return;
        }
    fCarga.Iniciar(fConector->Params(), this, [this](std::shared_ptr<TIndicePesquisaProduto> indice) { fIndice = indice; });
}

// A closed list, an empty one and a missing field all give an empty string, which callers take as
// no product.
QString TfrmPesquisaProduto::CampoAtual(const QString &campo) const
{
    if (!zqPesquisa->Active() || zqPesquisa->IsEmpty()) return QString();
    const TField *f = zqPesquisa->FindField(campo);
    return f ? f->AsString() : QString();
}

// Gross value, before discount and surcharge: a price of 12.50 and a quantity of 3 give 37.50.
Currency TfrmPesquisaProduto::Total() const
{
    return TCalculo::Produto(edtPreco->Value(), edtQtde->Value(), 4);
}

// The base of the down payment: a total of 200 with a surcharge of 10 and a discount of 30 gives
// 180.
Currency TfrmPesquisaProduto::Liquido() const { return Total() + edtAcrescimo->Value() - edtDesconto->Value(); }

// Reads the chosen plan again into fPlano, whose limits the checks on discount, surcharge and down
// payment use. A code that is not a number asks for plan 0.
void TfrmPesquisaProduto::PlanoContas()
{
    const qint32 id = StrToIntDef(cbPlanoVendas->GetCode().toString(), 0);
    TplanoVendasBlo blo(fConector);
    fPlano = *blo.SelectPlanoVendaNovo(id);
}

// Reloads the plan, copies the focused product into the fields, runs the simulation and shows its
// results. Without a row the name is blank and the price zero, so nothing of the previous product
// enters the sum.
void TfrmPesquisaProduto::Calcular()
{
    if (!fConector) return;
    TCursorEspera espera;
    try {
        PlanoContas();
        // Rounded for display only; the checks compare with the limits in fPlano itself.
        edtAMax->SetValue(TCalculo::Arredondamento(fPlano.AcrescimoMax, -2));
        edtDMax->SetValue(TCalculo::Arredondamento(fPlano.DescontoMax, -2));
        const bool temLinha = zqPesquisa->Active() && !zqPesquisa->IsEmpty();
        edtProduto->setText(temLinha ? CampoAtual(QStringLiteral("Produto")) : QString());
        edtPreco->SetValue(temLinha ? zqPesquisa->FieldByName(QStringLiteral("Preço")).AsCurrency() : Currency());
        TEntradaSimulacao e;
        e.Preco = edtPreco->Value();
        e.Qtde = edtQtde->Value();
        e.VEntrada = edtEntrada->Value();
        // Discount and surcharge go in as percentages and come back as amounts, so the amounts
        // shown follow the simulation when price or quantity changes.
        e.PDesconto = edtPDesconto->Value();
        e.PAcrescimo = edtPAcrescimo->Value();
        e.EntradaMenor = EntradaMenor;
        e.Plano = fPlano;
        const std::optional<TSimulacaoVenda> s = CalcularSimulacao(e);
        // With no result, the fields below keep their values, though product, price and limits
        // above are already new.
        if (!s) return;
        edtQParc->setText(QString::number(s->QtdeParcelas));
        edtValParc->setText(s->QtdeParcelas > 0 ? Dinheiro(s->VParcela) : QStringLiteral("0"));
        edtEntMin->SetValue(fPlano.EntradaMin);
        const Currency custo = temLinha ? zqPesquisa->FieldByName(QStringLiteral("Custo")).AsCurrency() : Currency();
        edtCustoTotal->setText(QStringLiteral("R$ ") + Dinheiro(custo));
        edtEntrada->SetValue(s->VEntrada);
        edtPEntrada->SetValue(s->PEntrada);
        edtDesconto->SetValue(s->VDesconto);
        edtAcrescimo->SetValue(s->VAcrescimo);
        edtValorTotal->setText(QStringLiteral("R$ ") + Dinheiro(s->ValorTotal));
        edtValorMin->setText(QStringLiteral("R$ ") + Dinheiro(s->ValorMin));
        edtValorMax->setText(QStringLiteral("R$ ") + Dinheiro(s->ValorMax));
    } catch (const Exception &) {
        // The simulation is advice: whatever failed, the fields keep what they showed.
    }
}

// Works out the other half of the pair just left, then checks the plan's limit, then recalculates.
// On a total of 200, a discount of 30 sets 15 %, and 15 % typed sets 30. The pair must agree
// before the check, because the limits are percentages.
void TfrmPesquisaProduto::SairDoValor(TEditNumericEx *editor)
{
    try {
        const Currency total = Total();
        const Currency cem = Currency::fromInt(100);
        if (editor == edtDesconto || editor == edtPDesconto) {
            if (editor == edtDesconto)
                edtPDesconto->SetValue(TCalculo::Percentual(edtDesconto->Value(), total, 3));
            else
                edtDesconto->SetValue(TCalculo::Proporcao(edtPDesconto->Value(), total, cem, 3));
            Descontos();
        } else if (editor == edtAcrescimo || editor == edtPAcrescimo) {
            if (editor == edtAcrescimo)
                edtPAcrescimo->SetValue(TCalculo::Percentual(edtAcrescimo->Value(), total, 3));
            else
                edtAcrescimo->SetValue(TCalculo::Proporcao(edtPAcrescimo->Value(), total, cem, 3));
            Acrescimos();
        } else {
            // The down payment is measured on the net value, not on the total: with 180 net, 45 is
            // 25 %.
            const Currency liquido = Liquido();
            if (editor == edtEntrada)
                edtPEntrada->SetValue(TCalculo::Percentual(edtEntrada->Value(), liquido, 3));
            else
                edtEntrada->SetValue(TCalculo::Proporcao(edtPEntrada->Value(), liquido, cem, 3));
            Entradas();
        }
        Calcular();
    } catch (const Exception &) {
        // A value that cannot be worked out (nothing to sell yet) is left as typed.
    }
}

// A discount above the plan's maximum needs a release, which then holds until the plan changes. If
// it is refused, both fields fall back to the limit: with a maximum of 10 % on a total of 200, 15
// % becomes 10 % and 20.
void TfrmPesquisaProduto::Descontos()
{
    if (DescontoMenor || edtPDesconto->Value() <= fPlano.DescontoMax) return;
    DescontoMenor = LiberarAcimaDoMaximo(windowTitle(), true, fPlano.DescontoMax);
    if (!DescontoMenor) {
        edtPDesconto->SetValue(fPlano.DescontoMax);
        edtDesconto->SetValue(TCalculo::Proporcao(fPlano.DescontoMax, Total(), Currency::fromInt(100), 3));
        Calcular();
    }
}

// Same course as Descontos, with its own flag: releasing one does not release the other.
void TfrmPesquisaProduto::Acrescimos()
{
    if (AcrescimoMaior || edtPAcrescimo->Value() <= fPlano.AcrescimoMax) return;
    AcrescimoMaior = LiberarAcimaDoMaximo(windowTitle(), false, fPlano.AcrescimoMax);
    if (!AcrescimoMaior) {
        edtPAcrescimo->SetValue(fPlano.AcrescimoMax);
        edtAcrescimo->SetValue(TCalculo::Proporcao(fPlano.AcrescimoMax, Total(), Currency::fromInt(100), 3));
        Calcular();
    }
}

// The limit here is a minimum. With 180 net and a minimum of 20 %, an entry of 27 is 15 % and asks
// for a release; if refused, it becomes 180 x 20 / 100 = 36. A release also goes into the
// simulation through EntradaMenor.
void TfrmPesquisaProduto::Entradas()
{
    if (EntradaMenor) return;
    const Currency liquido = Liquido();
    if (TCalculo::Percentual(edtEntrada->Value(), liquido, 2) >= fPlano.EntradaMin) return;
    EntradaMenor = LiberarDesconto(windowTitle(), QStringLiteral("A Entrada Mínima é de ") + Dinheiro(fPlano.EntradaMin) +
                                                  QStringLiteral("%.") + QStringLiteral(" Desbloquear Entrada?"));
    if (!EntradaMenor) {
        edtEntrada->SetValue(TCalculo::Proporcao(liquido, fPlano.EntradaMin, Currency::fromInt(100), 4));
        Calcular();
    }
}

void TfrmPesquisaProduto::cbPlanoVendasChange()
{
    edtQtde->setText(QStringLiteral("1"));
    for (TEditNumericEx *e : {edtDesconto, edtPDesconto, edtAcrescimo, edtPAcrescimo}) e->SetValue(Currency());
    // Releases were given against the limits of the previous plan, so they end with it.
    EntradaMenor = DescontoMenor = AcrescimoMaior = false;
    Calcular();
}

void TfrmPesquisaProduto::cbTabelaPrecoChange()
{
    // Keeps the row number, so that the list read again with the other prices returns to the same
    // position.
    recNoProduto = zqPesquisa->Active() ? zqPesquisa->RecNo() : -1;
    idTabela = cbTabelaPreco->ItemIndex() > 0 ? StrToIntDef(cbTabelaPreco->GetCode().toString(), 0) : 0;
    Timer1Timer();
}

// Writes one setting on the second connection with its own commit, apart from the shared
// connection's work. The guard lives inside the try, so it is gone before the message box opens
// and no transaction stays open while the operator reads it. A failure is shown and not passed on,
// so callers carry on.
void TfrmPesquisaProduto::GravarPreferencia(const TConfigPedida &chave, const Variant &valor)
{
    TFDConnection &aux = DM1->FDConnectionAux();
    try {
        // A failed write is rolled back: a unit the server has ended takes no later statement.
        TFDTransactionGuard unidade(aux);
        GravarConfig(chave, valor, false, aux);
        unidade.Commit();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), windowTitle(), mbIconError, true);
    }
}

void TfrmPesquisaProduto::cbImagemClick(bool marcado)
{
    GravarPreferencia(PedidaConfig(&TConfigInfoGeral::ImagemPesquisaProduto), Variant(marcado));
    Image1->setCursor(marcado ? Qt::PointingHandCursor : Qt::ArrowCursor);
    AtualizarImagem();
}

void TfrmPesquisaProduto::cbConsultaClick(bool marcado)
{
    // Stores only whether to remember; the text, sort and position are in fConsulta.
    GravarPreferencia(PedidaConfig(&TConfigConsultaLembrada::Lembrar, TConfigConsultaLembrada(NomeConsulta())), Variant(marcado));
}

// Also runs for an empty list, where the three steps clear or hide what they show.
void TfrmPesquisaProduto::ProdutoFocado()
{
    Calcular();
    AtualizarEstoque();
    AtualizarImagem();
}

void TfrmPesquisaProduto::AtualizarEstoque()
{
    const QString id = CampoAtual(QStringLiteral("idProduto"));
    const int tipoProd = StrToIntDef(CampoAtual(QStringLiteral("tipoProd")), 0);
    const bool mostrar = !id.isEmpty() && MostrarEstoqueDetalhado(SessaoPrograma().MultiEstoque, tipoProd);
    cxGrid2->setVisible(mostrar);
    std::unique_ptr<TFDMemTable> tabela;
    if (mostrar) tabela = CarregarEstoqueDetalhado(*fConector, id.toLongLong(), SessaoPrograma().MultiEstoque, tipoProd);
    // The grid moves to the new table, or to none, before the next line frees the one it was
    // showing.
    cxGrid2->SetDataSet(tabela.get());
    mtEstoque = std::move(tabela);
}

void TfrmPesquisaProduto::AtualizarImagem()
{
    const QString id = CampoAtual(QStringLiteral("idProduto"));
    // With the box unticked no picture is read from the database. fImagem keeps its full size for
    // the viewer, and only the copy in the label is scaled.
    fImagem = cbImagem->isChecked() && !id.isEmpty() ? GetImagemProduto(id, 0, *fConector) : QImage();
    if (fImagem.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(fImagem.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Takes the release of the left button over the picture and stops it there; other events go on to
// the base class.
bool TfrmPesquisaProduto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Protegido([this] { Image1Click(); });
        return true;
    }
    return TTelaMDI::eventFilter(watched, event);
}

void TfrmPesquisaProduto::Image1Click()
{
    if (!cbImagem->isChecked() || fImagem.isNull()) return;
    TfrmVisualizarImagem visualizar;
    visualizar.SetImagem(fImagem);
    visualizar.ShowModal();
}

// True means the key was taken as search text and the grid does not get it. Tab and Enter are let
// through before DigitarNaBusca can see them.
bool TfrmPesquisaProduto::TeclaNaGrade(QKeyEvent *event)
{
    const int tecla = event->key();
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return false;
    if (!DigitarNaBusca(edtConsulta, *event)) return false;
    // Starting a running timer begins its 1.5 s again: keys at 0, 1 and 2 s lead to one search at
    // 3.5 s.
    Timer1->start();  // from the last key on
    Protegido([this] { Calcular(); });
    return true;
}

bool TfrmPesquisaProduto::FormKeyDown(QKeyEvent *event)
{
    // Leaves the keys to the focused control when PermiteTeclaAtalho does not allow shortcuts
    // there.
    if (!PermiteTeclaAtalho(QApplication::focusWidget(), gcEditorComposto)) return false;
    bool tratada = false;
    Protegido([&] {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on the grid searches at once if the text differs from the last one searched,
            // without waiting for the timer. Both sides are trimmed, so a blank added at the end
            // is no change.
            if (QApplication::focusWidget() == cxGrid1DBTableView1 && edtConsulta->text().trimmed() != sConsulta)
                Timer1Timer();
            else
                cxGrid1DBTableView1->setFocus();
            tratada = true;
            break;
        case Qt::Key_Escape:
            BtnCancel->click();
            tratada = true;
            break;
        case Qt::Key_F3: {
            InputRequest pedido;
            pedido.caption = QStringLiteral("Busca");
            pedido.prompt = QStringLiteral("Informe o Trecho da Busca");
            const std::optional<QString> texto = Dialogs().Input(pedido);
            // A cancelled prompt gives no value and changes nothing; an empty text confirmed is
            // still searched.
            if (texto) {
                // A tick still pending would follow with an ordinary search and replace the result
                // of this one.
                Timer1->stop();
                edtConsulta->setText(*texto);
                Pesquisar(true);
            }
            tratada = true;
            break;
        }
        default:
            break;
        }
    });
    return tratada;
}

void TfrmPesquisaProduto::OrdenarPor(const QString &campo)
{
    if (zqPesquisa->Active()) {
        // The same column again turns the order around: "Produto" becomes "Produto:D". A third
        // click finds that "Produto:D" differs from "Produto" and goes back to ascending.
        zqPesquisa->SetIndexFieldNames(zqPesquisa->IndexFieldNames().compare(campo, Qt::CaseInsensitive) == 0
                                          ? campo + QStringLiteral(":D")
                                          : campo);
        cxGrid1DBTableView1->UpdateSortIndicator();
    }
    SalvarLayout();
}

void TfrmPesquisaProduto::CarregarLayout() { CarregarLayoutTela(SessaoPrograma().IdOperador, NomeForm(), cxGrid1DBTableView1, windowTitle()); }

void TfrmPesquisaProduto::SalvarLayout() { SalvarLayoutTela(SessaoPrograma().IdOperador, NomeForm(), cxGrid1DBTableView1, windowTitle()); }

void TfrmPesquisaProduto::BtnCancelClick()
{
    // Set before Close(), which asks CloseQuery(); with an empty list the window would otherwise
    // stay open.
    fSaindo = true;
    // Ticking this box only shows or hides the price range, so its state is saved here, on
    // leaving.
    GravarPreferencia(PedidaConfig(&TConfigInfoGeral::CalcularPlanoVenda), Variant(cbValPlanoVenda->isChecked()));
    Close();
}

// Outside the exit button, which Escape also clicks, the window closes only while the list has
// rows.
bool TfrmPesquisaProduto::CloseQuery()
{
    return fSaindo || (zqPesquisa->Active() && !zqPesquisa->IsEmpty());
}

// The timer stops first, so that no new search starts while closing. Layout and position are saved
// while the list is still open; 0 stands for no position, and IrParaLinha ignores it. The session
// closes last, after the list that reads on it.
void TfrmPesquisaProduto::FormClose()
{
    Timer1->stop();
    PararBusca();
    SalvarLayout();
    if (fConsulta) fConsulta->SetPosicao(zqPesquisa->Active() ? zqPesquisa->RecNo() : 0);
    zqPesquisa->Close();
    fSegundoPlano.Fechar();
}
