// TfmdVendas: the form, opening an order, showing it, the customer, seller and plan, the keys and
// leaving. The sale-wide boxes are in fmdVendasDescontos.cpp, the lines in fmdVendasItens.cpp.

#include "sale_screens/fmdVendas.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/Constantes.h"
#include "foundation/DM1.h"
#include "foundation/DataDocumento.h"
#include "foundation/InputBox.h"
#include "foundation/ItemCodigo.h"
#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/SpinEditEx.h"
#include "platform/os/Clock.h"
#include "platform/ui/FormRows.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "sale_screens/AtalhoTeclado.h"
#include "sale_screens/ControlePainel.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/ListasVendas.h"
#include "sale_screens/fchVendas.h"
#include "sale_screens/frmRT.h"
#include "shell/forms/LiberacaoDesconto.h"
#include "sales/ColunasItensVenda.h"
#include "sales/ConsultasVendas.h"
#include "sales/Estoque.h"
#include "sales/FiltroVendas.h"
#include "sales/GruposParcelas.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/SituacaoCliente.h"
#include "shell/Telas.h"
#include "users/UAControls.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The observation as the memo holds it: the memo keeps its lines apart by "\n" alone, whatever
// ends them in the stored text (other programs write "\r\n").
QString TextoDoMemo(const QString &obs)
{
    QString texto = obs;
    // The pairs are replaced before the lone "\r". In the opposite order "a\r\nb" would become
    // "a\n\nb", with an empty line too many.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

// For captions laid out by hand; the form rows make their own.
QLabel *Rotulo(const QString &texto, QWidget *buddy, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setBuddy(buddy);
    return rotulo;
}

// A box the form fills and the operator only reads: out of the Tab order.
template <class T>
T *Leitura(T *e)
{
    e->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Leaves the box read-only. A box the operator may fill is wrapped in Editavel afterwards, and
// that order matters because Editavel undoes the lock set here.
TEditNumericEx *Numero(TEditNumericEx *e, const char *formato)
{
    e->SetDisplayFormat(QString::fromLatin1(formato));
    return Leitura(e);
}

// Reverses Leitura and sets the upper limit. LiberarDescontos and LiberarEntrada can lock the
// discount, surcharge and entry boxes again later.
TEditNumericEx *Editavel(TEditNumericEx *e, Currency maximo)
{
    e->SetReadOnlyEx(false);
    e->setFocusPolicy(Qt::StrongFocus);
    e->SetMaxValue(maximo);
    return e;
}

// The ". . ." button that opens a list.
QPushButton *Lista(QPushButton *b, const QString &dica)
{
    b->setToolTip(dica);
    b->setFixedWidth(40);
    return b;
}

void Cor(QWidget *w, Qt::GlobalColor cor)
{
    // Works on a copy of the widget's own palette, so only the text colour changes.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

}  // namespace

TfmdVendas::TfmdVendas()
{
    setWindowTitle(QStringLiteral("Ficha de Vendas"));
    UAControls1->SetGroupName(QStringLiteral("Vendas"));
    UAControls1->NotAllowed = TUANotAllowed::naDisabled;
    MontarTela();
}

TfmdVendas::~TfmdVendas()
{
    // The sale is not owned and may live on, while its question callback captures this form; it
    // has to be removed before the form disappears.
    if (fVenda) fVenda->Perguntas.Liberar = nullptr;
    // Detached here because the data set is a member and goes before the base class deletes the
    // child widgets, the grid among them.
    DBGridEx->SetDataSet(nullptr);
}

// Dereferences fVenda without a test: callers run after Execute or check the pointer first.
const TVendaDto &TfmdVendas::Dados() const { return *fVenda->GetDados(); }

TFDConnection &TfmdVendas::Conexao() const { return DM1->FDConnection; }

// The form from top to bottom: the title of a stored order, the header, the lines with the totals
// beside them, and the button bar.
void TfmdVendas::MontarTela()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriarTitulo());
    layout->addWidget(CriarCabecalho());
    auto *meio = new QHBoxLayout;
    meio->addLayout(CriarLinhas(), 1);
    meio->addWidget(CriarTotais());
    layout->addLayout(meio, 1);
    layout->addLayout(CriarRodape());
    // The item buttons and the bottom ones are reached by their keys, not by Tab.
    for (QPushButton *b : {BtnAdd, BtnEdit, BtnDelete, btnCancelarItem, BtnPrint, btnCEntrega, btnDetal, btnBuscar, BtnOk, BtnCancel})
        b->setFocusPolicy(Qt::ClickFocus);
    // Header, lines, then the totals: the boxes an operator fills, in the order of the form.
    QWidget *ordem[] = {btnVendedor, btnCliente, btnNovoCliente, btnPlanoVenda, spPrazo, edtPlaca, edtChassi, edtLancamento, DBGridEx,
                        cbTipoFrete, edtFrete, edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo, edtEntrada, mmObs};
    // setTabOrder links two widgets at a time, so the loop starts at the second entry: 17 widgets
    // make 16 links. The observations come last although they stand under the lines.
    for (std::size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    // Both calls use the controls made above, so they close the method: first the data set behind
    // the grid, then the signals and event filters.
    CriarItens();
    LigarEventos();
}

// "Orçamento" or "Pré-Venda" over a stored order of that type; hidden otherwise.
QWidget *TfmdVendas::CriarTitulo()
{
    gbTitulo = ControlePainel<QGroupBox>(this, "gbTitulo");
    lblTitulo = ControlePainel<QLabel>(gbTitulo, "lblTitulo");
    QFont fonte = lblTitulo->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    lblTitulo->setFont(fonte);
    (new QHBoxLayout(gbTitulo))->addWidget(lblTitulo, 0, Qt::AlignHCenter);
    // Stays hidden until MostrarTitulo finds a text for it.
    gbTitulo->setVisible(false);
    return gbTitulo;
}

QWidget *TfmdVendas::CriarCabecalho()
{
    auto *area = ControlePainel<QWidget>(this, "pnlCabecalho");
    TFormRows cabecalho(area, 6);
    TFormRow venda = cabecalho.Linha();
    edtIdVenda = Leitura(venda.Campo<TEditEx>("edtIdVenda", "Venda Nº"));
    edtDtVenda = Leitura(venda.Campo<TEditEx>("edtDtVenda", "Data"));
    edtStatus = Leitura(venda.Campo<TEditEx>("edtStatus", "Status"));
    spPrazo = venda.Campo<TSpinEditEx>("spPrazo", "Prazo");
    spPrazo->setRange(0, 99);
    // With keyboard tracking on, the value changes while it is being typed: entering 30 passes
    // through 3 first. The sale therefore has the term before the box is left.
    spPrazo->setKeyboardTracking(true);
    // The vehicle's captions show and hide with their boxes.
    edtPlaca = venda.Campo<TEditEx>("edtPlaca", "Placa");
    // The caption is fetched right after its box and before the next one is added, as Rotulo is
    // not told which box is meant.
    lblPlaca = venda.Rotulo();
    edtPlaca->setMaxLength(10);
    edtChassi = venda.Campo<TEditEx>("edtChassi", "Chassi");
    lblChassi = venda.Rotulo();
    edtChassi->setMaxLength(30);
    TFormRow vendedor = cabecalho.Linha();
    edtVendedor = Leitura(vendedor.Campo<TEditEx>(3, "edtVendedor", "Vendedor (V)"));
    btnVendedor = Lista(vendedor.AoLado<QPushButton>("btnVendedor", QStringLiteral(". . .")), QStringLiteral("Lista de Vendedores (V)"));
    edtPlanoVenda = Leitura(vendedor.Campo<TEditEx>(3, "edtPlanoVenda", "Plano de Venda (P)"));
    btnPlanoVenda =
        Lista(vendedor.AoLado<QPushButton>("btnPlanoVenda", QStringLiteral(". . .")), QStringLiteral("Lista de Plano de Vendas (P)"));
    TFormRow cliente = cabecalho.Linha();
    edtCliente = Leitura(cliente.Campo<TEditEx>(3, "edtCliente", "Cliente (C)"));
    // The two customer buttons share the place beside the box, so they get a small panel of their
    // own.
    auto *botoesCliente = cliente.AoLado<QWidget>("pnlBotoesCliente");
    btnCliente =
        Lista(ControlePainel<QPushButton>(botoesCliente, "btnCliente", QStringLiteral(". . .")), QStringLiteral("Lista de Clientes (C)"));
    btnNovoCliente = ControlePainel<QPushButton>(botoesCliente, "btnNovoCliente", QStringLiteral("Novo"));
    auto *botoes = new QHBoxLayout(botoesCliente);
    // Without this the panel's default margins would set the buttons apart from the boxes of the
    // same row.
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addWidget(btnCliente);
    botoes->addWidget(btnNovoCliente);
    edtLimite = Numero(cliente.Campo<TEditNumericEx>("edtLimite", "Limite"), "#,##0.00");
    edtDisponivel = Numero(cliente.Campo<TEditNumericEx>("edtDisponivel", "Disponível"), "#,##0.00");
    edtAtraso = Numero(cliente.Campo<TEditNumericEx>("edtAtraso", "Em Atraso"), "#,##0.00");
    Cor(edtLimite, Qt::blue);
    Cor(edtDisponivel, Qt::darkGreen);
    Cor(edtAtraso, Qt::red);
    cabecalho.Grade()->setContentsMargins(0, 0, 0, 0);
    return area;
}

// The item buttons and the quick entry over the lines grid, and the observations under it: a
// pane of a tool bar and a grid, laid out by hand.
QVBoxLayout *TfmdVendas::CriarLinhas()
{
    BtnAdd = Botao("BtnAdd", QStringLiteral("Adicionar"), QStringLiteral("Adicionar (Insert)"), QStyle::SP_FileDialogNewFolder);
    BtnEdit = Botao("BtnEdit", QStringLiteral("Editar"), QStringLiteral("Editar (F2)"), QStyle::SP_FileDialogDetailedView);
    BtnDelete = Botao("BtnDelete", QStringLiteral("Apagar"), QStringLiteral("Apagar (Delete)"), QStyle::SP_TrashIcon);
    btnCancelarItem = Botao("btnCancelarItem", QStringLiteral("Cancelar"), QStringLiteral("Cancelar Item"), QStyle::SP_DialogCancelButton);
    edtLancamento = ControlePainel<TEditCaracteres>(this, "edtLancamento", QStringLiteral("0123456789*"),
                                           QStringLiteral("O lançamento rápido aceita apenas números e \"*\"."));
    edtLancamento->setMaxLength(40);
    QFont fonte = edtLancamento->font();
    fonte.setPointSize(12);
    edtLancamento->setFont(fonte);
    DBGridEx = ControlePainel<TDBGridEx>(this, "DBGridEx");
    DBGridEx->setTabKeyNavigation(false);  // never edited in place: Tab goes on to the totals
    mmObs = ControlePainel<QPlainTextEdit>(this, "mmObs");
    mmObs->setMaximumHeight(70);
    // Tab leaves the memo instead of inserting a tab character, which the Tab chain of the form
    // depends on.
    mmObs->setTabChangesFocus(true);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtnAdd, BtnEdit, BtnDelete, btnCancelarItem}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(Rotulo(QStringLiteral("Lançamento rápido (L) "), edtLancamento, this));
    botoes->addWidget(edtLancamento, 1);
    auto *linhas = new QVBoxLayout;
    linhas->addLayout(botoes);
    linhas->addWidget(DBGridEx, 1);
    linhas->addWidget(Rotulo(QStringLiteral("Observações"), mmObs, this));
    linhas->addWidget(mmObs);
    return linhas;
}

QWidget *TfmdVendas::CriarTotais()
{
    auto *painel = ControlePainel<QWidget>(this, "pnlTotais");
    painel->setFixedWidth(320);
    TFormRows totais(painel);
    edtPesoBruto = Numero(totais.Linha().Campo<TEditNumericEx>("edtPesoBruto", "Peso Bruto"), "#,##0.0000");
    edtPesoLiquido = Numero(totais.Linha().Campo<TEditNumericEx>("edtPesoLiquido", "Peso Líquido"), "#,##0.0000");
    edtSubTotal = Numero(totais.Linha().Campo<TEditNumericEx>("edtSubTotal", "Subtotal"), "#,##0.00");
    cbTipoFrete = totais.Linha().Campo<TComboBoxEx2>("cbTipoFrete", "Tipo Frete");
    // Numero sets the format and locks the box, then Editavel unlocks it and adds the limit. The
    // other boxes the operator fills below are built the same way.
    edtFrete = Editavel(Numero(totais.Linha().Campo<TEditNumericEx>("edtFrete", "Frete"), "#,##0.000"), MaxValor);
    edtFrete->SetNumbersOnly(true);
    edtpDesconto = Editavel(Numero(totais.Linha().Campo<TEditNumericEx>("edtpDesconto", "Desconto %"), "#,##0.000"), MaxPercentual);
    edtvDesconto = Editavel(Numero(totais.Linha().Campo<TEditNumericEx>("edtvDesconto", "Desconto $"), "#,##0.000"), MaxValor);
    edtpAcrescimo = Editavel(Numero(totais.Linha().Campo<TEditNumericEx>("edtpAcrescimo", "Acréscimo %"), "#,##0.000"), MaxPercentual);
    edtvAcrescimo = Editavel(Numero(totais.Linha().Campo<TEditNumericEx>("edtvAcrescimo", "Acréscimo $"), "#,##0.000"), MaxValor);
    edtEntrada = Editavel(Numero(totais.Linha().Campo<TEditNumericEx>("edtEntrada", "Entrada"), "#,##0.000"), MaxValor);
    // The instalments: how many "X" how much, side by side in the box's place, and under them the
    // last one when it takes a remainder.
    auto *parcelamento = totais.Linha().Campo<QWidget>("pnlParcelamento", "Parcelamento");
    // The count and the amount belong to the small panel, not to the form rows, because together
    // they fill the place of one box.
    edtQtdeParcela = Numero(ControlePainel<TEditNumericEx>(parcelamento, "edtQtdeParcela"), "0");
    edtvParcela = Numero(ControlePainel<TEditNumericEx>(parcelamento, "edtvParcela"), "#,##0.00");
    auto *parcelas = new QHBoxLayout;
    parcelas->setContentsMargins(0, 0, 0, 0);
    parcelas->setSpacing(6);
    parcelas->addWidget(edtQtdeParcela, 1);
    parcelas->addWidget(new QLabel(QStringLiteral("X"), parcelamento));
    parcelas->addWidget(edtvParcela, 1);
    lblParcelaFinal = ControlePainel<QLabel>(parcelamento, "lblParcelaFinal");
    lblParcelaFinal->setAlignment(Qt::AlignRight);
    // Shown only when MostrarVenda finds more than one group of instalments.
    lblParcelaFinal->setVisible(false);
    auto *parcelasColuna = new QVBoxLayout(parcelamento);
    parcelasColuna->setContentsMargins(0, 0, 0, 0);
    parcelasColuna->setSpacing(1);
    parcelasColuna->addLayout(parcelas);
    parcelasColuna->addWidget(lblParcelaFinal);
    edtTotal = Numero(totais.Linha().Campo<TEditNumericEx>("edtTotal", "TOTAL"), "#,##0.00");
    QFont fonte = edtTotal->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    edtTotal->setFont(fonte);
    totais.Linha().Controle<QLabel>("lblRecursosTerceiros", QStringLiteral("Ctrl + Shift + R  Recursos Terceiros"));
    return painel;
}

QHBoxLayout *TfmdVendas::CriarRodape()
{
    BtnPrint = Botao("BtnPrint", QStringLiteral("Imprimir"), QString(), QStyle::SP_DialogSaveButton);
    btnCEntrega = Botao("btnCEntrega", QStringLiteral("C.Entrega"), QString(), QStyle::SP_FileIcon);
    btnDetal = Botao("btnDetal", QStringLiteral("MC"), QStringLiteral("Detalhamento da Venda"), QStyle::SP_FileDialogInfoView);
    btnBuscar = Botao("btnBuscar", QStringLiteral("Buscar"), QString(), QStyle::SP_FileDialogContentsView);
    BtnOk = Botao("BtnOk", QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"), QStyle::SP_DialogApplyButton);
    BtnCancel = Botao("BtnCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"), QStyle::SP_DialogCancelButton);
    auto *rodape = new QHBoxLayout;
    for (QPushButton *b : {BtnPrint, btnCEntrega, btnDetal, btnBuscar}) rodape->addWidget(b);
    rodape->addStretch(1);
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnCancel);
    return rodape;
}

// The buttons, boxes and keys to their handlers.
void TfmdVendas::LigarEventos()
{
    // Wraps a handler so that its failure is logged under the handler's own name. The prefix is
    // kept as a bare pointer, which suits the string literals passed below; a temporary string
    // would be gone when the slot runs.
    const auto item = [this](const char *prefixo, void (TfmdVendas::*acao)()) {
        return [this, prefixo, acao] {
            try {
                (this->*acao)();
            } catch (const Exception &e) {
                GravarLogErro(QString::fromLatin1(prefixo) + MotivoDaFalha(e), true);
            }
        };
    };
    connect(BtnAdd, &QPushButton::clicked, this, item("TfmdVendas.BtnAddClick: ", &TfmdVendas::BtnAddClick));
    connect(BtnEdit, &QPushButton::clicked, this, item("TfmdVendas.BtnEditClick: ", &TfmdVendas::BtnEditClick));
    connect(BtnDelete, &QPushButton::clicked, this, item("TfmdVendas.BtnDeleteClick: ", &TfmdVendas::BtnDeleteClick));
    connect(btnCancelarItem, &QPushButton::clicked, this, item("TfmdVendas.btnCancelarItemClick: ", &TfmdVendas::btnCancelarItemClick));
    connect(BtnCancel, &QPushButton::clicked, this, item("TfmdVendas.BtnCancelClick: ", &TfmdVendas::BtnCancelClick));
    // A double click goes through the same handler as the edit button, so both follow the same
    // rules.
    connect(DBGridEx, &TDBGridEx::OnDblClick, this, item("TfmdVendas.DBGridExDblClick: ", &TfmdVendas::BtnEditClick));
    connect(btnCliente, &QPushButton::clicked, this, [this] { Protegido([this] { btnClienteClick(); }); });
    connect(btnNovoCliente, &QPushButton::clicked, this, [this] { Protegido([this] { btnNovoClienteClick(); }); });
    connect(btnVendedor, &QPushButton::clicked, this, [this] { Protegido([this] { btnVendedorClick(); }); });
    connect(btnPlanoVenda, &QPushButton::clicked, this, [this] { Protegido([this] { btnPlanoVendaClick(); }); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { Protegido([this] { BtnOkClick(); }); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { Protegido([this] { BtnPrintClick(); }); });
    connect(btnCEntrega, &QPushButton::clicked, this, [this] { Protegido([this] { btnCEntregaClick(); }); });
    connect(btnDetal, &QPushButton::clicked, this, [this] { Protegido([this] { btnDetalClick(); }); });
    connect(cbTipoFrete, &TComboBoxEx2::OnChange, this, [this] { Protegido([this] { cbTipoFreteChange(); }); });
    connect(edtFrete, &TEditNumericEx::OnExit, this, [this] { Protegido([this] { edtFreteExit(); }); });
    connect(edtpDesconto, &TEditNumericEx::OnExit, this,
            [this] { Protegido([this] { SairDoDesconto(TCampoDesconto::PDesconto, edtpDesconto); }); });
    connect(edtvDesconto, &TEditNumericEx::OnExit, this,
            [this] { Protegido([this] { SairDoDesconto(TCampoDesconto::VDesconto, edtvDesconto); }); });
    connect(edtpAcrescimo, &TEditNumericEx::OnExit, this,
            [this] { Protegido([this] { SairDoDesconto(TCampoDesconto::PAcrescimo, edtpAcrescimo); }); });
    connect(edtvAcrescimo, &TEditNumericEx::OnExit, this,
            [this] { Protegido([this] { SairDoDesconto(TCampoDesconto::VAcrescimo, edtvAcrescimo); }); });
    connect(edtEntrada, &TEditNumericEx::OnExit, this, [this] { Protegido([this] { edtEntradaExit(); }); });
    connect(edtPlaca, &TEditEx::OnExit, this, [this] {
        // The exit can also fire before Execute has given the form its sale, hence the pointer
        // test; a read-only order takes no change.
        if (fVenda && !fSomenteLeitura) fVenda->InformarPlaca(edtPlaca->text());
    });
    connect(edtChassi, &TEditEx::OnExit, this, [this] {
        if (fVenda && !fSomenteLeitura) fVenda->InformarChassi(edtChassi->text());
    });
    connect(spPrazo, &TSpinEditEx::OnChange, this, [this] {
        if (fVenda && !fSomenteLeitura) fVenda->InformarPrazo(spPrazo->Value());
    });
    // eventFilter takes three things from these widgets: the memo losing the focus, Enter in the
    // quick entry, and Delete and F2 in the grid.
    mmObs->installEventFilter(this);
    edtLancamento->installEventFilter(this);
    DBGridEx->installEventFilter(this);
}

void TfmdVendas::CriarItens()
{
    cdsItens.SetName(QStringLiteral("cdsItens"));
    // The columns are created before the data set is attached, so the grid finds them in place.
    CriarColunasItensVenda(cdsItens, TVistaItensVenda::Grade);
    DBGridEx->SetDataSet(&cdsItens);
    DBGridEx->SetEstiloLinha([this](int row) -> std::optional<TDBGridEx::TEstiloLinha> {
        const TField *cancelado = cdsItens.FindField(QStringLiteral("Cancelado"));
        if (!cancelado || row < 0 || row >= cdsItens.RecordCount()) return std::nullopt;
        // The cell counts as cancelled when its text begins with a capital S. Such a line stays
        // visible, struck through, rather than disappearing from the grid.
        if (!cdsItens.RowValue(row, cancelado->Index()).toString().startsWith(QLatin1Char('S'))) return std::nullopt;
        TDBGridEx::TEstiloLinha estilo;
        estilo.Riscado = true;
        return estilo;
    });
}

void TfmdVendas::FormCreate()
{
    // These flags tell FormActivate that the item form was opened from here, and the selected item
    // is the row PreencherGradeItens returns to.
    bAddItem = bEdtItem = false;
    idItemSelecionado = 0;
    BtnPrint->setVisible(true);
    btnCEntrega->setVisible(true);
    // The position in the list is also the freight code, 0 or 1. MostrarVenda selects by position,
    // so the order of these entries must not change.
    cbTipoFrete->SetItems({QStringLiteral("[0] FOB"), QStringLiteral("[1] CIF")});
}

// Prepares the sale first (date, commission and discount modes, seller), then the rights and the
// focus, and only then fills the screen. v refers to the sale's own data, so it reflects each
// change made through fVenda on the way.
void TfmdVendas::Execute(TVenda *Venda, bool PV, bool NovaVenda, bool TrocarVendedor, const TConfigInfoGeral &Geral)
{
    bPV = PV;
    fVenda = Venda;
    FTipoDesconto = TipoDescontoConfigurado(Geral.TipoDesconto);
    const TVendaDto &v = Dados();
    fConfigVendas = TConfigVendas::Ler(Conexao());
    // The supervisor's releases the order's operations ask for, under this form's caption; while
    // the box is up, the boxes it takes the focus from do nothing.
    fVenda->Perguntas.Liberar = [this](const TAviso &pergunta) {
        // Restored on leaving the scope, also when the release box throws.
        const QScopedValueRollback<bool> liberando(fLiberando, true);
        return LiberarDesconto(windowTitle(), pergunta.Texto);
    };
    fVenda->DatarPedido(DataHoraAtual(), NovaVenda);
    // MostrarTitulo returns early for an order without a number and leaves the visibility alone,
    // so a new order hides the title here.
    if (NovaVenda) gbTitulo->setVisible(false);
    MostrarTitulo();
    const int comissao = Geral.TipoComissao;
    // A configured number outside the range of the enumeration falls back to Normal instead of
    // being cast to a value that does not exist.
    fVenda->SetTipoComissao(comissao >= 0 && comissao <= int(TTipoComissao::ParcelaUnica) ? TTipoComissao(comissao)
                                                                                          : TTipoComissao::Normal);
    fVenda->SetTipoDesconto(FTipoDesconto);
    if (!v.Vendedor || v.Vendedor->Idpessoa() == 0) {
        // An order without a seller gets the one linked to the operator, if there is one; a seller
        // already on the order is kept.
        if (const std::optional<qint32> vendedor = VendedorDoOperador(Conexao(), SessaoPrograma().IdOperador))
            fVenda->SetVendedor(*vendedor);
    }
    // Tested again, because the step above may have just supplied a seller.
    const bool semVendedor = !v.Vendedor || v.Vendedor->Idpessoa() == 0;
    if (!TrocarVendedor) {
        // Disabled as well as hidden: the V key calls btnVendedorClick directly, and that method
        // asks whether the button is active.
        btnVendedor->setEnabled(false);
        btnVendedor->setVisible(false);
    }
    const bool semPlano = !v.PlanoVenda || v.PlanoVenda->IdPlanoVenda <= 0;
    // The focus starts at what is still missing: the seller first, then the plan when discounts
    // are given line by line, and otherwise the button that adds an item.
    if (Ativo(btnVendedor) && semVendedor)
        btnVendedor->setFocus();
    else if (Ativo(BtnAdd))
        (FTipoDesconto == TTipoDesconto::ItemVenda && semPlano ? btnPlanoVenda : BtnAdd)->setFocus();
    const bool veiculo = fConfigVendas.HabilitarDadosVeiculo;
    for (QWidget *w : {static_cast<QWidget *>(lblPlaca), static_cast<QWidget *>(edtPlaca), static_cast<QWidget *>(lblChassi),
                       static_cast<QWidget *>(edtChassi)})
        w->setVisible(veiculo);

    // Has to precede MostrarVenda, which completes the observation only on an order that may be
    // changed, and follow the focus choice above, since a read-only order moves the focus to
    // Cancelar.
    AplicarSomenteLeitura();

    // The sale-wide discount boxes open only with a plan chosen and the discount mode set to the
    // whole sale. On a read-only order they stay disabled whatever is decided here.
    LiberarDescontos(!semPlano && FTipoDesconto == TTipoDesconto::VendaGeral);
    LiberarEntrada(!semPlano);
    MostrarVenda(true);

    // Opening shows the freight as stored: only the operator's change of the type clears it, so a
    // stored order's freight, entry and instalments keep adding up. A type of neither code is
    // taken as CIF.
    cbTipoFrete->SetIndexByCode(Variant(qint64(v.TipoFrete)), 1);
    // A stored type 5 matches no entry, so the box falls back to position 1 and the sale receives
    // 1; a stored 0 or 1 already agrees and the sale is left alone.
    if (v.TipoFrete != cbTipoFrete->ItemIndex()) fVenda->SetTipoFrete(cbTipoFrete->ItemIndex());
    TravarFrete();

    // Only an order without a customer takes the configured counter customer.
    if (!v.Cliente || v.Cliente->Idpessoa() <= 0) {
        const QString &balcao = fConfigVendas.ClienteVendaBalcaoPadrao;
        if (!balcao.isEmpty()) {
            // A setting from which no number can be read gives customer 0.
            MostrarDesfecho(fVenda->TrocarCliente(StrToIntDef(ExtrairCodigo(balcao), 0)), mbIconError);
            edtCliente->setText(v.Cliente ? v.Cliente->Razaosocial : QString());
            AplicarPlanoDoCliente();
            fPercentDesconto = v.Cliente ? v.Cliente->pDesconto : Currency();
        }
    }
    CarregarSituacaoCliente();
}

void TfmdVendas::MostrarTitulo()
{
    const TVendaDto &v = Dados();
    lblTitulo->clear();
    // An order without a number has not been stored, so the text stays empty and the title keeps
    // its visibility.
    if (v.IdVenda <= 0) return;
    if (v.Tipo == TipoVendaCodigo[tvOrcamento]) lblTitulo->setText(QStringLiteral("Orçamento"));
    if (v.Tipo == TipoVendaCodigo[tvPreVenda]) lblTitulo->setText(QStringLiteral("Pré-Venda"));
    // A stored order of neither type leaves the text empty, which hides the box.
    gbTitulo->setVisible(!lblTitulo->text().isEmpty());
}

void TfmdVendas::AplicarSomenteLeitura()
{
    const TVendaDto &v = Dados();
    // Finished and cancelled orders are read-only, and so is a pre-sale whatever its status.
    fSomenteLeitura = v.Status == svFinalizada || v.Status == svCancelada || v.Tipo == TipoVendaCodigo[tvPreVenda];
    // Only printing and leaving: the delivery receipt and the profit report ("C.Entrega", "MC")
    // stay, and show the order as it is stored.
    if (!fSomenteLeitura) return;
    for (QWidget *w : std::initializer_list<QWidget *>{spPrazo, btnVendedor, BtnAdd, edtLancamento, BtnDelete, btnCancelarItem, BtnEdit,
                                                       btnCliente, btnNovoCliente, btnPlanoVenda, cbTipoFrete, edtFrete, edtpDesconto,
                                                       edtvDesconto, edtpAcrescimo, edtvAcrescimo, edtEntrada, edtPlaca, edtChassi, BtnOk})
        Travar(w);
    // Read-only instead of disabled, so a long observation can still be scrolled and copied.
    // eventFilter relies on this state to leave the stored text alone.
    mmObs->setReadOnly(true);
    // The control that had the focus may have just been disabled, and leaving is the main thing
    // left to do here.
    BtnCancel->setFocus();
}

// A read-only order keeps the control disabled, also when a later login's rights would enable it.
void TfmdVendas::Travar(QWidget *controle)
{
    // Disabled before the filter is installed, so this change raises no work there. The list then
    // lets eventFilter recognise the control if something enables it later.
    controle->setEnabled(false);
    if (!fTravados.contains(controle)) {
        fTravados << controle;
        controle->installEventFilter(this);
    }
}

// Copies the sale to the screen; the grid is refilled only on request, as that also moves its
// selection and clears the item flags.
void TfmdVendas::MostrarVenda(bool RecarregarItens)
{
    // Done before the boxes are filled, so the completed text is what appears. A read-only order
    // keeps its observation as stored.
    if (!fSomenteLeitura) fVenda->CompletarObservacao(fConfigVendas.ObsAdicional);
    const TVendaDto &v = Dados();
    edtIdVenda->setText(v.IdVenda > 0 ? QString::number(v.IdVenda) : QString());
    edtDtVenda->setText(v.DtVenda.IsZero() ? QString() : DataBR(v.DtVenda.toDate()));
    // A status outside the table of names shows an empty box instead of reading past the end.
    edtStatus->setText(v.Status >= 0 && std::size_t(v.Status) < StatusVendaNome.size() ? StatusVendaNome[v.Status].toString() : QString());
    spPrazo->SetValue(v.Prazo);
    edtVendedor->setText(v.Vendedor ? v.Vendedor->Razaosocial : QString());
    edtCliente->setText(v.Cliente ? v.Cliente->Razaosocial : QString());
    edtPlanoVenda->setText(v.PlanoVenda && v.PlanoVenda->IdPlanoVenda > 0 ? v.PlanoVenda->Nome : QString());
    edtPesoBruto->SetValue(v.GetTotalPesoBruto());
    edtPesoLiquido->SetValue(v.GetTotalPesoLiquido());
    edtSubTotal->SetValue(v.GetSubTotal(true));
    cbTipoFrete->SetItemIndex(v.TipoFrete);
    edtFrete->SetValue(v.Frete);
    edtpDesconto->SetValue(v.GetPDescontoTotal());
    edtvDesconto->SetValue(v.GetVDescontoTotal());
    edtpAcrescimo->SetValue(v.GetPAcrescimoTotal());
    edtvAcrescimo->SetValue(v.GetVAcrescimoTotal());
    edtEntrada->SetValue(v.VEntrada);
    // The first group fills the two boxes and needs to exist, as front() is called without a test.
    // With groups of 2 at 33,33 and 1 at 33,34 the boxes read 2 X 33,33 and the label below reads
    // "+ 1 X 33,34".
    const std::vector<TGrupoParcelas> parcelas = GruposParcelas(fVenda->GetValoresParcelas());
    edtQtdeParcela->SetValue(Currency::fromInt(parcelas.front().Quantidade));
    edtvParcela->SetValue(parcelas.front().Valor);
    QStringList restantes;
    for (size_t g = 1; g < parcelas.size(); ++g)
        restantes << QStringLiteral("+ %1 X %2").arg(parcelas[g].Quantidade).arg(FormatFloat(QStringLiteral("#,##0.00"), parcelas[g].Valor));
    lblParcelaFinal->setText(restantes.join(QLatin1Char(' ')));
    lblParcelaFinal->setVisible(!restantes.isEmpty());
    edtTotal->SetValue(v.GetTotal(true, true, true));
    edtPlaca->setText(v.PlacaVeiculo);
    edtChassi->setText(v.ChassiVeiculo);
    // Both sides are compared with the same line ends, and the memo is rewritten only when they
    // differ; replacing equal text would lose the cursor position and the undo history.
    if (mmObs->toPlainText() != TextoDoMemo(v.Obs)) mmObs->setPlainText(v.Obs);
    if (RecarregarItens) PreencherGradeItens();
}

void TfmdVendas::PreencherGradeItens()
{
    // The controls are detached while the rows are replaced. Both ways out switch them on again,
    // since a failure that skipped this would leave the grid without updates.
    cdsItens.DisableControls();
    try {
        cdsItens.EmptyDataSet();
        for (const TItemVendaDto *item : Dados().Itens) AcrescentarItemVenda(cdsItens, TVistaItensVenda::Grade, *item);
        // After an edit the grid returns to the line that was worked on; without one it starts at
        // the first.
        if (idItemSelecionado > 0)
            cdsItens.Locate(QStringLiteral("Item"), Variant(qint64(idItemSelecionado)));
        else
            cdsItens.First();
    } catch (...) {
        cdsItens.EnableControls();
        throw;
    }
    cdsItens.EnableControls();
    // Record numbers start at 1 and grid rows at 0, so record 1 selects row 0.
    if (!cdsItens.IsEmpty()) DBGridEx->selectRow(cdsItens.RecNo() - 1);
    // Cleared once the lines are on the screen, so that a later activation of the form does not
    // reload them for nothing.
    bAddItem = bEdtItem = false;
    idItemSelecionado = 0;
}

void TfmdVendas::LiberarDescontos(bool Value)
{
    for (TEditNumericEx *e : {edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo}) {
        e->SetReadOnlyEx(!Value);
        // A locked box can still be clicked but is no longer a Tab stop.
        e->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TfmdVendas::LiberarEntrada(bool Value)
{
    edtEntrada->SetReadOnlyEx(!Value);
    edtEntrada->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TfmdVendas::CarregarSituacaoCliente()
{
    const TVendaDto &v = Dados();
    // The leading :: selects the free function and not this method. An order without a customer
    // asks for customer 0, so the three boxes do not keep the previous customer's figures.
    const TSituacaoCliente s = ::CarregarSituacaoCliente(Conexao(), v.Cliente ? v.Cliente->Idpessoa() : 0, Clock::Today());
    edtLimite->SetValue(s.Limite);
    edtDisponivel->SetValue(s.Disponivel);
    edtAtraso->SetValue(s.Atraso);
}

// The customer's plan, when it has one, becomes the order's; then the order is shown.
void TfmdVendas::AplicarPlanoDoCliente()
{
    const TVendaDto &v = Dados();
    const qint32 plano = v.Cliente ? v.Cliente->IdPlanoVenda : 0;
    // The plan may still be declined in its list, so the order is shown afterwards in either case
    // to reflect the new customer.
    if (plano > 0) SelecionarPlanoVenda(plano);
    MostrarVenda(plano > 0);
}

void TfmdVendas::btnClienteClick()
{
    if (!Ativo(btnCliente)) return;
    // Taking the focus makes the box being edited run its exit, so a value just typed reaches the
    // sale before the customer changes.
    btnCliente->setFocus();
    const std::optional<TClienteEscolhido> escolhido = ListaClientes(this, Conexao());
    if (!escolhido) return;
    TomarCliente(escolhido->Id, escolhido->PDesconto);
}

// The sale takes the customer, and with another one the base it leaves.
void TfmdVendas::TomarCliente(qint32 IdCliente, Currency PDesconto)
{
    const TVendaDto &v = Dados();
    // v refers to the sale's data, so the box below shows whichever customer the sale ended up
    // with, also when the change was refused.
    MostrarDesfecho(fVenda->TrocarCliente(IdCliente), mbIconError);
    edtCliente->setText(v.Cliente ? v.Cliente->Razaosocial : QString());
    CarregarSituacaoCliente();
    AplicarPlanoDoCliente();
    // The discount comes from the list or from the customer register, together with the id;
    // Execute takes it from the customer's own data instead.
    fPercentDesconto = PDesconto;
}

// The register hands the customer it stores back at once; this form may have closed meanwhile.
void TfmdVendas::btnNovoClienteClick()
{
    if (!Ativo(btnNovoCliente)) return;
    AbrirCadastroCliente([ficha = QPointer<TfmdVendas>(this)](const TClienteCadastrado &c) {
        if (ficha) Protegido([&] { ficha->TomarCliente(c.IdPessoa, c.PDesconto); });
    });
}

void TfmdVendas::btnVendedorClick()
{
    if (!Ativo(btnVendedor)) return;
    const std::optional<qint32> id = ListaVendedores(this, Conexao());
    // Closing the list and failing the password both leave the order with the seller it had.
    if (!id || !VendedorIdentificado(*id)) return;
    fVenda->SetVendedor(*id);
    const TVendaDto &v = Dados();
    edtVendedor->setText(v.Vendedor ? v.Vendedor->Razaosocial : QString());
    // The next step follows the discount mode: line by line without a plan leads to the plan
    // button, otherwise to adding an item.
    const bool semPlano = !v.PlanoVenda || v.PlanoVenda->IdPlanoVenda <= 0;
    (FTipoDesconto == TTipoDesconto::ItemVenda && semPlano ? btnPlanoVenda : BtnAdd)->setFocus();
}

// Where the sales list asks sellers to identify, the order (and its commission) goes only to a
// seller who gives his password here as he does there; the seller the order has needs none.
bool TfmdVendas::VendedorIdentificado(qint32 IdVendedor)
{
    const TVendaDto &v = Dados();
    if (fConfigVendas.LiberarTodosVendedores || (v.Vendedor && v.Vendedor->Idpessoa() == IdVendedor)) return true;
    QString senha;
    // A cancelled box checked nothing: it closes quietly, as in the sales list, and counts as no
    // attempt towards the limit.
    if (!InputQuerySenha(QStringLiteral("Acesso as vendas"), QStringLiteral("Informe a sua senha de acesso"), senha)) return false;
    TUserAccess *ua = UAControls1->UserAccess();
    // Without the user component nobody can be checked.
    const TIdentificacao r = ua ? fIdentificacao.Identificar(DM1->FDConnectionAux(), *ua, IdVendedor, senha) : TIdentificacao::Recusado;
    if (r == TIdentificacao::Identificado) return true;
    MsgBox(QStringLiteral("Id ou senha errado."), windowTitle(), mbIconInformation, true);
    // ua cannot be null here: without it the result is Recusado, and Limite comes only from the
    // identification itself.
    if (r == TIdentificacao::Limite) {
        // No more guesses on this order: the seller stays the one it has.
        ua->Log(QStringLiteral("Ficha de Vendas: %1 senhas erradas seguidas na identificação do vendedor %2; troca de vendedor bloqueada.")
                    .arg(ua->Login().MaxLoginAttempts)
                    .arg(IdVendedor),
                2);
        // Also stops the V key, because btnVendedorClick first asks whether this button is active.
        btnVendedor->setEnabled(false);
    }
    return false;
}

void TfmdVendas::btnPlanoVendaClick()
{
    if (!Ativo(btnPlanoVenda)) return;
    // 0 means that no particular plan is meant; AplicarPlanoDoCliente passes the customer's plan
    // instead.
    SelecionarPlanoVenda(0);
}

void TfmdVendas::SelecionarPlanoVenda(qint32 IdPlano)
{
    // As in btnClienteClick, the focus moves first so that the box being edited hands in its value
    // before the plan changes.
    btnPlanoVenda->setFocus();
    const std::optional<qint32> id = ListaPlanosVenda(this, Conexao(), IdPlano);
    if (!id) return;
    TplanoVendasBlo blo(&Conexao());
    // The list returns only an id; the plan itself is read from the database and handed to the
    // sale.
    fVenda->EscolherPlano(blo.SelectPlanoVenda(*id));
    edtPlanoVenda->setText(Dados().PlanoVenda->Nome);
    // Choosing a plan opens the sale-wide discounts only in the mode meant for them; in the other
    // modes they stay locked.
    LiberarDescontos(FTipoDesconto == TTipoDesconto::VendaGeral);
    // The plan's entry can be typed from now on, as on an order opened with its plan; otherwise
    // a plan chosen here would keep the entry box locked until a line went through "Adicionar".
    LiberarEntrada(true);
    // An order still without lines goes on to its first item; one that has lines keeps the focus
    // on the plan button.
    if (Dados().Itens.IsEmpty()) BtnAdd->setFocus();
    MostrarVenda(true);
}

void TfmdVendas::AbrirRT()
{
    if (fSomenteLeitura) return;
    const TVendaDto &v = Dados();
    // The test uses the total with all three options on, while the RT box below receives the total
    // with all three off, so the two figures can differ.
    if (v.GetTotal(true, true, true) <= Currency()) {
        MsgBox(QStringLiteral("Para ter acesso ao RT o TOTAL deve ser maior que ZERO."), windowTitle(), mbIconInformation, true);
        return;
    }
    TfrmRT rt(&Conexao());
    const std::optional<TRTVenda> escolhido = rt.Escolher({v.IdPessoaRT, v.NomeRT, v.PRT, v.VRT}, v.GetTotal(false, false, false));
    // Leaving the box without a choice keeps the RT the order already has.
    if (!escolhido) return;
    MostrarDesfecho(fVenda->EscolherRT(escolhido->IdPessoaRT, escolhido->NomeRT, escolhido->PRT), mbIconInformation);
}

void TfmdVendas::BtnCancelClick()
{
    // Descartar asks and empties the sale; Fechar then closes without a second question.
    if (Descartar()) Fechar();
}

bool TfmdVendas::Descartar()
{
    // A line open in the item form is part of the order: that form asks for it first.
    if (TForm *ficha = MDI().FindForm(FormClass<TfchVendas>().ClassName)) {
        // The item form may refuse to close, so it is looked up again: if it is still there, the
        // operator chose to keep the line and the order stays open too.
        ficha->Close();
        if (MDI().FindForm(FormClass<TfchVendas>().ClassName)) return false;
    }
    // "Não" is the default: Esc then Enter keeps the order.
    if (fVenda && (fVenda->RegistroAlterado() || EdicaoPendente()) &&
        MsgBox(QStringLiteral("Deseja Cancelar a Operação"), windowTitle(), mbYesNo | mbIconQuestion, false) != mrYes)
        return false;
    // Reached only with consent or with nothing to lose, because this empties the sale itself and
    // not just the screen.
    if (fVenda) LimparTela();
    return true;
}

// Finds what was typed but has not reached the sale yet. Boxes hand in their value on losing the
// focus, and Esc pressed inside one leaves it without that, so RegistroAlterado alone would miss
// the edit.
bool TfmdVendas::EdicaoPendente() const
{
    if (!fVenda || fSomenteLeitura) return false;
    const TVendaDto &v = Dados();
    // The text boxes are compared with the sale's own data, the memo with line ends made equal so
    // that "\r\n" in the stored text does not count as a change.
    if (mmObs->toPlainText() != TextoDoMemo(v.Obs) || edtPlaca->text() != v.PlacaVeiculo || edtChassi->text() != v.ChassiVeiculo)
        return true;
    // Locked boxes are passed over, as the operator could not have typed in them.
    for (const TEditNumericEx *e : {edtFrete, edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo, edtEntrada})
        if (!e->ReadOnlyEx() && e->Alterado()) return true;
    return false;
}

void TfmdVendas::Fechar()
{
    // Set before Close, because CloseQuery reads it.
    fFechando = true;
    Close();
}

// When the flag is set Descartar does not run at all, so the question is not repeated and the sale
// is not emptied here.
bool TfmdVendas::CloseQuery() { return fFechando || Descartar(); }

void TfmdVendas::LimparTela()
{
    // Empties the sale object first, then the screen to match. Callers make sure fVenda is set.
    fVenda->Clear();
    cdsItens.EmptyDataSet();
    for (TEditEx *e : {edtIdVenda, edtDtVenda, edtStatus, edtVendedor, edtCliente, edtPlanoVenda, edtPlaca, edtChassi}) e->clear();
    for (TEditNumericEx *e : {edtPesoBruto, edtPesoLiquido, edtSubTotal, edtFrete, edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo,
                              edtEntrada, edtQtdeParcela, edtvParcela, edtTotal, edtLimite, edtDisponivel, edtAtraso})
        e->SetValue(Currency());
    lblParcelaFinal->clear();
    lblParcelaFinal->setVisible(false);
    spPrazo->SetValue(0);
    // Position 1 is CIF, the same fallback Execute uses for an unknown freight type.
    cbTipoFrete->SetItemIndex(1);
    mmObs->clear();
}

void TfmdVendas::FormActivate()
{
    TTelaMDI::FormActivate();
    // Only a return from adding or editing an item reloads the order. Other activations, such as
    // switching windows, leave the screen and text being typed alone.
    if (!fVenda || !(bAddItem || bEdtItem)) return;
    BtnAdd->setFocus();
    // The item form's changes went through the sale object, which recomputed the plan, spread
    // the sale-wide amounts again and checked the limits; an item form left unchanged leaves the
    // plan as it is.
    MostrarVenda(true);
}

// The item form is closed through Fechar, which asks nothing: the order behind it is going, so a
// question that could keep it open makes no sense here. Descartar has already given it the chance
// to ask.
void TfmdVendas::FormClose()
{
    // The sale outlives the form: its questions are no longer this form's to answer.
    if (fVenda) fVenda->Perguntas.Liberar = nullptr;
    // The item form works on this form's order: it goes with it.
    if (auto *ficha = qobject_cast<TfchVendas *>(MDI().FindForm(FormClass<TfchVendas>().ClassName))) ficha->Fechar();
}

bool TfmdVendas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && fSomenteLeitura) {
        // Disabling raises the same event again, but by then the control is no longer enabled and
        // the test ends the cycle.
        if (auto *w = qobject_cast<QWidget *>(watched); w && fTravados.contains(w) && w->isEnabled()) w->setEnabled(false);
    } else if (watched == mmObs && event->type() == QEvent::FocusOut) {
        // Comparing with equal line ends means that merely visiting the memo does not rewrite a
        // text stored with "\r\n".
        if (fVenda && !mmObs->isReadOnly() && mmObs->toPlainText() != TextoDoMemo(Dados().Obs))
            fVenda->InformarObservacao(mmObs->toPlainText());
    } else if (watched == edtLancamento && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // FormKeyDown ignores keys typed in this box, so Enter has to be caught here. Returning
        // true keeps it from going any further.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Protegido([this] { edtLancamentoEnter(); });
            return true;
        }
    } else if (watched == DBGridEx && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Delete) {
            // Goes through the button's click and not its handler, so a disabled button also stops
            // the key.
            BtnDelete->click();
            return true;
        }
        if (tecla->key() == Qt::Key_F2) {
            BtnEdit->click();
            return true;
        }
    }
    return TTelaMDI::eventFilter(watched, event);
}

bool TfmdVendas::FormKeyDown(QKeyEvent *event)
{
    QWidget *foco = QApplication::focusWidget();
    // The quick entry and the memo keep their keys to themselves; without a sale no shortcut has
    // anything to act on.
    if (!fVenda || foco == edtLancamento || qobject_cast<QPlainTextEdit *>(foco)) return false;
    // The vehicle's plate and chassis take every letter typed.
    const bool veiculo = foco == edtPlaca || foco == edtChassi;
    const int tecla = event->key();
    // Only plain letter keys are handed back: Enter and Esc typed in the plate or the chassis
    // still save and cancel.
    if (veiculo && tecla >= Qt::Key_A && tecla <= Qt::Key_Z) return false;
    try {
        if (AtalhoCtrlShift(*event, Qt::Key_R, 27)) {
            AbrirRT();
            return true;
        }
        // The letters act with or without Shift; with Ctrl or Alt, and any other key with Shift,
        // the key keeps its meaning in the box (Ctrl+C/V/X/Z, Shift+Insert, Shift+arrows).
        const Qt::KeyboardModifiers modificadores = event->modifiers() & ~Qt::KeypadModifier;
        const bool letra = tecla >= Qt::Key_A && tecla <= Qt::Key_Z;
        // Ctrl+C stays a copy and Shift+Insert a paste, whereas C and Shift+C both open the
        // customer list. The keypad flag was removed above, so the keypad's Enter passes as an
        // unmodified key.
        if (modificadores != Qt::NoModifier && !(letra && modificadores == Qt::ShiftModifier)) return false;
        switch (tecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_S:
            if (Ativo(BtnOk)) BtnOkClick();
            return true;
        case Qt::Key_Escape:
            BtnCancelClick();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The grid moves its own selection. From elsewhere the arrows step through the lines
            // without taking the focus from the box in use.
            if (foco == DBGridEx) return false;
            if (!cdsItens.IsEmpty()) tecla == Qt::Key_Up ? cdsItens.Prior() : cdsItens.Next();
            return true;
        case Qt::Key_Insert:
            BtnAddClick();
            return true;
        case Qt::Key_Plus:
            // Only the keypad's plus adds an item; the one on the main keyboard is left to the
            // box. The original modifiers are read here because the copy above has lost the keypad
            // flag.
            if (!(event->modifiers() & Qt::KeypadModifier)) return false;
            BtnAddClick();
            return true;
        case Qt::Key_C:
            btnClienteClick();
            return true;
        case Qt::Key_L:
            // On a read-only order the box is disabled and the key does nothing, though it still
            // counts as used.
            if (edtLancamento->isEnabled()) edtLancamento->setFocus();
            return true;
        case Qt::Key_P:
            btnPlanoVendaClick();
            return true;
        case Qt::Key_T:
            TrocarTabelaPreco();
            return true;
        case Qt::Key_V:
            btnVendedorClick();
            return true;
        case Qt::Key_F3:  // "Buscar" has no action
            return true;
        default:
            return false;
        }
    } catch (const Exception &e) {
        // A failure is logged and the key counts as used, so no exception leaves the key handler.
        GravarLogErro(QStringLiteral("TfmdVendas.FormKeyDown: ") + MotivoDaFalha(e), true);
        return true;
    }
}
