/*
 * Edits one line of an order through the TEdicaoItem in fEdicao, which holds the figures while the
 * boxes only display them. Execute has to run first: it stores the order in fVenda, creates
 * fEdicao and, for a line without a product, opens the product search. A typed value goes to
 * fEdicao when its box loses the focus, and the boxes are then filled again from the line. Saving
 * empties the screen and starts the next search, whereas a kit puts its lines into fVenda at once
 * and closes the form. fLiberando holds back box exits and closing while a release is asked, and
 * fFechando lets a close through without a question.
 */
#include "sale_screens/fchVendas.h"

#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "foundation/Aviso.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/RotinasBanco.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/db/DatabaseError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"
#include "platform/ui/FormRows.h"
#include "platform/values/FormatBR.h"
#include "sale_screens/AtalhoTeclado.h"
#include "sale_screens/CorSituacaoVenda.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/ListasVendas.h"
#include "sales/AlteracaoVenda.h"
#include "sales/ConsultasVendas.h"
#include "sales/EdicaoItem.h"
#include "sales/Estoque.h"
#include "sales/forms/EstoqueTela.h"
#include "sales/LancamentoRapido.h"
#include "shell/forms/LiberacaoDesconto.h"
#include "users/UAControls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The raw figure counts ten-thousandths: 999999999 / 10000 = 99999.9999.
const Currency MaxPeso = Currency::fromRaw(999999999LL);  // 99.999,9999

// The symbols the number boxes of the form refuse; the decimal comma is taken.
bool Simbolo(QChar c) { return QStringLiteral("!#$%()*+-./:=?[\\]_{}@").contains(c); }

// A number box of the line: its most, and the format it shows (none: as typed).
template <class T>
T *Numero(T *e, Currency maximo, const char *formato = nullptr)
{
    e->SetMaxValue(maximo);
    if (formato) e->SetDisplayFormat(QLatin1String(formato));
    return e;
}

// Sets the symbol filter before handing the box to Numero for its limit and format. Ligar later
// gives edtQtde a filter of its own, which calls Simbolo itself so that the symbols stay refused
// there.
TEditNumericoFiltrado *Filtrado(TEditNumericoFiltrado *e, Currency maximo, const char *formato = nullptr)
{
    e->SetRecusar(Simbolo);
    return Numero(e, maximo, formato);
}

// The read-only call is made only on controls derived from TCustomEditEx, while the focus policy
// is set whatever the control is, so neither Tab nor a click lands on it. The pointer comes back
// so that the call can wrap the creation of the box.
template <class T>
T *SomenteLeitura(T *e)
{
    if (auto *ex = qobject_cast<TCustomEditEx *>(e)) ex->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Blocks typing but, unlike SomenteLeitura, leaves the focus policy alone: the keyboard still
// reaches the box, and its text comes from the list its button opens.
TButtonEditEx *BotaoDeLista(TButtonEditEx *e)
{
    e->SetReadOnlyEx(true);
    return e;
}

// A control and the caption the rows gave it, shown or hidden together.
void MostrarComRotulo(QWidget *controle, bool visivel)
{
    controle->setVisible(visivel);
    // The caption is found as the label whose buddy is the control, among the direct children of
    // the same parent. A caption placed in another container would not be found and would stay as
    // it was.
    for (QLabel *rotulo : controle->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (rotulo->buddy() == controle) rotulo->setVisible(visivel);
}

}  // namespace

TfchVendas::TfchVendas() : qUltimasCompras(nullptr)
{
    setWindowTitle(QStringLiteral("Ficha de Item"));
    UAControls1->SetGroupName(QStringLiteral("Vendas"));
    UAControls1->NotAllowed = TUANotAllowed::naDisabled;
    qUltimasCompras.SetName(QStringLiteral("qUltimasCompras"));
    // The control pointers have no initial value, so nothing may touch them before MontarTela, and
    // Ligar must come second because it connects what MontarTela creates.
    MontarTela();
    Ligar();
}

TfchVendas::~TfchVendas()
{
    // The query is a member and is destroyed before the base class deletes the child widgets, so
    // the grid has to let go of it here or it would outlive its data.
    DBGridEx1->SetDataSet(nullptr);
    qUltimasCompras.Close();
}

TFDConnection &TfchVendas::Conexao() const { return DM1->FDConnection; }

void TfchVendas::MontarTela()
{
    // The line's boxes, in the order Tab visits them.
    auto *campos = new QWidget(this);
    campos->setObjectName(QStringLiteral("pnlCampos"));
    TFormRows linhas(campos, 3);
    edtIdItem = SomenteLeitura(linhas.Linha().Campo<TEditEx>("edtIdItem", "Registro N°"));
    edtProduto = BotaoDeLista(linhas.Linha().Campo<TButtonEditEx>(3, "edtProduto", "Produto"));
    btnGrade = BotaoDeLista(linhas.Linha().Campo<TButtonEditEx>(2, "btnGrade", "Grade"));
    TFormRow preco = linhas.Linha();
    edtQtde = Filtrado(preco.Campo<TEditNumericoFiltrado>("edtQtde", "Quantidade"), MaxValor);
    dbeValUn = Filtrado(preco.Campo<TEditNumericoFiltrado>("dbeValUn", "Valor Un"), MaxValor, "#,##0.000");
    edtValCusto = SomenteLeitura(Filtrado(preco.Campo<TEditNumericoFiltrado>("edtValCusto", "Valor Custo"), MaxValor, "#,##0.000"));
    TFormRow pesoUnit = linhas.Linha();
    edtBrutoUnit = Filtrado(pesoUnit.Campo<TEditNumericoFiltrado>("edtBrutoUnit", "P. Bruto Unit"), MaxPeso);
    edtLiquidoUnit = Filtrado(pesoUnit.Campo<TEditNumericoFiltrado>("edtLiquidoUnit", "P. Líquido Unit"), MaxPeso);
    TFormRow pesoTotal = linhas.Linha();
    // The two weight totals and edtTotal are display only: MostrarItem fills them from the line
    // and nothing reads them back, so they need no symbol filter.
    edtBrutoTotal = SomenteLeitura(Numero(pesoTotal.Campo<TEditNumericEx>("edtBrutoTotal", "P Bruto Total"), Currency()));
    edtLiquidoTotal = SomenteLeitura(Numero(pesoTotal.Campo<TEditNumericEx>("edtLiquidoTotal", "P Líquido Total"), Currency()));
    TFormRow desconto = linhas.Linha();
    edtpDesconto = Numero(desconto.Campo<TEditNumericEx>("edtpDesconto", "Desconto %"), MaxPercentual);
    edtvDesconto = Numero(desconto.Campo<TEditNumericEx>("edtvDesconto", "Desconto $"), MaxValor, "#,##0.000");
    TFormRow acrescimo = linhas.Linha();
    edtpAcrescimo = Numero(acrescimo.Campo<TEditNumericEx>("edtpAcrescimo", "Acréscimo %"), MaxPercentual);
    edtvAcrescimo = Numero(acrescimo.Campo<TEditNumericEx>("edtvAcrescimo", "Acréscimo $"), MaxValor, "#,##0.000");
    TFormRow area = linhas.Linha();
    edtQtdeM2 = Numero(area.Campo<TEditNumericEx>("edtQtdeM2", "Quantidade X"), MaxValor);
    edtAlturaM2 = Numero(area.Campo<TEditNumericEx>("edtAlturaM2", "Altura X"), MaxValor);
    edtLarguraM2 = Numero(area.Campo<TEditNumericEx>("edtLarguraM2", "Largura"), MaxValor);
    TFormRow comissao = linhas.Linha();
    edtComissao3 = Numero(comissao.Campo<TEditNumericEx>("edtComissao3", "Comissão 3"), MaxValor, "#,##0.000");
    edtContador = SomenteLeitura(comissao.Campo<TEditEx>(2, "edtContador", "Contador"));
    for (TEditNumericEx *e : {edtQtdeM2, edtAlturaM2, edtLarguraM2, edtComissao3}) e->SetNumbersOnly(true);
    edtTotal = SomenteLeitura(Numero(linhas.Linha().Campo<TEditNumericEx>("edtTotal", "Total"), Currency(), "#,##0.000"));
    QFont grande = edtTotal->font();
    grande.setPointSize(14);
    grande.setBold(true);
    edtTotal->setFont(grande);
    linhas.Linha().Controle<QLabel>(2, "lblComissaoTerceiros", QStringLiteral("Ctrl + Shift + 3 Comissão Terceiros. "));
    linhas.Grade()->setContentsMargins(0, 0, 0, 0);

    Imagem = new QLabel(this);
    Imagem->setObjectName(QStringLiteral("Imagem"));
    Imagem->setFixedSize(220, 220);
    Imagem->setAlignment(Qt::AlignCenter);
    Imagem->setFrameShape(QFrame::StyledPanel);
    auto *compras = new QGroupBox(QStringLiteral("Últimas Compras do Cliente"), this);
    compras->setObjectName(QStringLiteral("gbUltimasCompras"));
    DBGridEx1 = new TDBGridEx(compras);
    DBGridEx1->setObjectName(QStringLiteral("DBGridEx1"));
    // The purchase history can be clicked and scrolled but is no Tab stop, which keeps Tab among
    // the boxes of the line and the buttons.
    DBGridEx1->setFocusPolicy(Qt::ClickFocus);
    (new QVBoxLayout(compras))->addWidget(DBGridEx1);
    BtnOk = Botao("BtnOk", QStringLiteral("Salvar"), QStringLiteral("Salvar"), QStyle::SP_DialogApplyButton);
    BtnCancel = Botao("BtnCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"), QStyle::SP_DialogCancelButton);

    auto *topo = new QHBoxLayout;
    topo->addWidget(campos, 1);
    topo->addWidget(Imagem, 0, Qt::AlignTop);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancel);
    auto *tela = new QVBoxLayout(this);
    tela->addLayout(topo);
    tela->addWidget(compras, 1);
    tela->addLayout(botoes);

    // The cost and the variant, area and commission rows start hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{btnGrade, edtValCusto, edtQtdeM2, edtAlturaM2, edtLarguraM2, edtComissao3, edtContador})
        MostrarComRotulo(w, false);
}

void TfchVendas::Ligar()
{
    // Builds the slot for a box's exit. The action is captured by value because the slot runs long
    // after Ligar has returned.
    const auto sair = [this](auto acao) {
        // A box left while the supervisor's box takes the focus does nothing: the operation that
        // asked is still running.
        return [this, acao] {
            // fEdicao is tested at each exit and not when connecting, since Ligar runs in the
            // constructor and Execute creates the line later.
            if (fEdicao && !fLiberando) Protegido([acao] { acao(); });
        };
    };
    // No key before a product, and whole quantities for what is sold by the unit.
    edtQtde->SetRecusar([this](QChar c) {
        // The tests run from left to right, so the line is asked about its product only once it
        // exists. For a product sold in whole units, typing "2,5" is refused at the comma.
        return !fEdicao || !fEdicao->TemProduto() || Simbolo(c) || (c == QLatin1Char(',') && fEdicao->UnidadeInteira());
    });
    connect(edtProduto, &TButtonEditEx::OnButtonClick, this, [this] { Protegido([this] { edtProdutoPropertiesButtonClick(); }); });
    connect(btnGrade, &TButtonEditEx::OnButtonClick, this, [this] { Protegido([this] { btnGradePropertiesButtonClick(); }); });
    // The quantity is sent at each exit, even when untouched; the unit price and the weights are
    // sent only after an edit.
    connect(edtQtde, &TEditNumericEx::OnExit, this, sair([this] { MostrarDesfecho(fEdicao->InformarQuantidade(edtQtde->Value())); }));
    for (TEditNumericEx *preco : {static_cast<TEditNumericEx *>(dbeValUn), static_cast<TEditNumericEx *>(edtValCusto)})
        connect(preco, &TEditNumericEx::OnExit, this, sair([this] {
                    // Both boxes run this same test on the unit price. The cost box is read-only,
                    // so leaving it sends nothing unless the price itself was edited.
                    if (dbeValUn->Alterado()) MostrarDesfecho(fEdicao->InformarValorUnitario(dbeValUn->Value()));
                }));
    for (TEditNumericEx *peso : {static_cast<TEditNumericEx *>(edtBrutoUnit), static_cast<TEditNumericEx *>(edtLiquidoUnit)})
        connect(peso, &TEditNumericEx::OnExit, this, sair([this, peso] {
                    if (!peso->Alterado()) return;
                    // Editing either weight sends both, as the line takes them as a pair, and
                    // MostrarItem then brings the weight totals up to date.
                    fEdicao->InformarPesos(edtBrutoUnit->Value(), edtLiquidoUnit->Value());
                    MostrarItem();
                }));
    for (TEditNumericEx *area : {edtQtdeM2, edtAlturaM2, edtLarguraM2})
        connect(area, &TEditNumericEx::OnExit, this, sair([this, area] {
                    // An untouched box ends here, so simply tabbing through the area boxes neither
                    // recomputes the line nor moves the focus.
                    if (!area->Alterado()) return;
                    MostrarDesfecho(fEdicao->InformarArea(edtQtdeM2->Value(), edtAlturaM2->Value(), edtLarguraM2->Value()));
                    // The width is the last of the three measures. After an edit of it the
                    // quantity gets the focus, once the line has taken the area and the boxes show
                    // the result.
                    if (area == edtLarguraM2) edtQtde->setFocus();
                }));
    connect(edtpDesconto, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::PDesconto, edtpDesconto); }));
    connect(edtvDesconto, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::VDesconto, edtvDesconto); }));
    connect(edtpAcrescimo, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::PAcrescimo, edtpAcrescimo); }));
    connect(edtvAcrescimo, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::VAcrescimo, edtvAcrescimo); }));
    connect(edtComissao3, &TEditNumericEx::OnExit, this, sair([this] { MostrarDesfecho(fEdicao->InformarComissao3(edtComissao3->Value())); }));
    connect(BtnOk, &QPushButton::clicked, this, [this] { Protegido([this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Protegido([this] { BtnCancelClick(); }); });

    DBGridEx1->SetDataSet(&qUltimasCompras);
    DBGridEx1->SetEstiloLinha([this](int row) -> std::optional<TDBGridEx::TEstiloLinha> {
        // The field is looked up at each call and not kept, because the query is closed and opened
        // again from product to product. Without the field the row keeps its normal look.
        const TField *status = qUltimasCompras.FindField(QStringLiteral("status"));
        if (!status || row < 0 || row >= qUltimasCompras.RecordCount()) return std::nullopt;
        const std::optional<QColor> cor = CorSituacaoVenda(qUltimasCompras.RowValue(row, status->Index()).toString());
        if (!cor) return std::nullopt;
        return TDBGridEx::TEstiloLinha{*cor, QColor()};
    });
}

void TfchVendas::FormShow()
{
    // The setting works by absence: 0 shows the cost and another value hides it. The cost also
    // stays hidden when the control is disabled.
    const bool custo = TConfigInfoGeral::Ler(Conexao()).MostrarPrecoCusto == 0;
    MostrarComRotulo(edtValCusto, custo && edtValCusto->isEnabled());
}

void TfchVendas::FormClose()
{
    // The grid is detached before the query closes, the same order as in the destructor, which
    // repeats both steps.
    DBGridEx1->SetDataSet(nullptr);
    qUltimasCompras.Close();
}

void TfchVendas::Execute(TVenda &venda, std::unique_ptr<TItemVendaDto> item, TTipoDesconto tipo)
{
    fVenda = &venda;
    const TVendaDto &v = *venda.GetDados();
    // The mode goes to the order before the line object is built on it, so that both work with the
    // same kind of discount.
    venda.SetTipoDesconto(tipo);
    TEstoque &estoque = EstoqueDaTela(fEstoque, this, Conexao(), SessaoPrograma());
    // In this sale mode the line needs the product's quantity tiers, which a stored line does not
    // carry; hence the second reading of the product below.
    const bool porFaixa = estoque.ModoVenda == mvAtacarejo;
    fEdicao = std::make_unique<TEdicaoItem>(venda, std::move(item), tipo, porFaixa);
    fEdicao->Liberar = [this](const TAviso &pergunta) {
        // The rollback restores the flag on leaving the scope, also when the release box throws.
        // If it stayed set, CloseQuery would refuse to close the form for good.
        const QScopedValueRollback<bool> liberando(fLiberando, true);
        return LiberarDesconto(windowTitle(), pergunta.Texto);
    };
    const TItemVendaDto &i = fEdicao->Item();
    if (i.IdProduto > 0 && porFaixa) {
        // The product read again for its quantity tiers.
        estoque.IdOperacao = v.IdVenda;
        // Passing the id asks for that one product, whereas the product button passes an empty
        // string and lets the operator pick.
        fEdicao->SetProduto(estoque.GetSaida(QString::number(i.IdProduto)));
    }
    MostrarGrade(fEdicao->ExigeGrade());
    LiberarDescontos(fEdicao->DescontosPorItem());
    MostrarImagemProduto();
    AbrirUltimasCompras(i.IdProduto);
    // The comparison ignores case, so a unit stored as "m2" shows the area boxes as well.
    MostrarCamposM2(i.Un.compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0);
    if (i.IdProduto > 0) {
        MostrarItem();
        edtQtde->setFocus();
    } else {
        // A line without a product goes straight to the search. When that first search is
        // cancelled the form stays open and empty, because bNovoItem is set only after a save.
        edtProdutoPropertiesButtonClick();
    }
}

void TfchVendas::AbrirUltimasCompras(qint64 idProduto)
{
    const TVendaDto &v = *fVenda->GetDados();
    qUltimasCompras.Close();
    qUltimasCompras.SetConnection(&Conexao());
    // The text of the query is loaded once; later calls change only the parameters and open it
    // again.
    if (qUltimasCompras.SQL.Count() == 0) qUltimasCompras.SQL.Assign(ConsultaUltimasCompras());
    // An order without a customer asks for customer 0.
    qUltimasCompras.ParamByName(QStringLiteral("idCliente")).AsInteger = v.Cliente ? v.Cliente->Idpessoa() : 0;
    qUltimasCompras.ParamByName(QStringLiteral("idProduto")).AsInt64 = idProduto;
    qUltimasCompras.ParamByName(QStringLiteral("idVenda")).AsInt64 = v.IdVenda;
    qUltimasCompras.Open();
    // Twenty rows at most: read now, so that the shared connection is free for the next statement.
    qUltimasCompras.FetchAll();
    // The status is hidden as a column but stays in the result, because the row colours set up in
    // Ligar are derived from it. AtualizarColunas comes afterwards so that the grid takes the
    // change.
    if (TField *status = qUltimasCompras.FindField(QStringLiteral("status"))) status->SetVisible(false);
    DBGridEx1->AtualizarColunas();
}

void TfchVendas::MostrarImagemProduto()
{
    // Cleared first, so that each way out below (no product, no picture, a failed reading) leaves
    // an empty box and not the previous product's picture.
    Imagem->clear();
    if (!fEdicao || !fEdicao->TemProduto()) return;
    try {
        const QImage imagem = GetImagemProduto(QString::number(fEdicao->Item().IdProduto), 0, Conexao());
        // The picture fits inside the box without distortion: one of 440 by 220 is drawn at 220 by
        // 110.
        if (!imagem.isNull()) Imagem->setPixmap(QPixmap::fromImage(imagem.scaled(Imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } catch (const Exception &) {
        // A picture that cannot be read leaves the box empty.
    }
}

void TfchVendas::MostrarGrade(bool Value) { MostrarComRotulo(btnGrade, Value); }

void TfchVendas::MostrarCamposM2(bool Value)
{
    for (QWidget *w : {edtQtdeM2, edtAlturaM2, edtLarguraM2}) MostrarComRotulo(w, Value);
}

// Locked boxes accept a click but are no Tab stops; released ones take both. SairDoDesconto tests
// the same read-only state before it sends a value.
void TfchVendas::LiberarDescontos(bool Value)
{
    for (TEditNumericEx *e : {edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo}) {
        e->SetReadOnlyEx(!Value);
        e->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Refills the boxes from the line as a whole, since one change can move several figures. Text
// typed but not yet handed to fEdicao is overwritten, so callers pass the value on first. Needs
// fEdicao.
void TfchVendas::MostrarItem()
{
    const TItemVendaDto &i = fEdicao->Item();
    edtIdItem->setText(QString::number(i.IdItem));
    // An id of zero leaves the box blank; otherwise the text has the form "[12] Name".
    edtProduto->setText(i.IdProduto > 0 ? QStringLiteral("[%1] %2").arg(i.IdProduto).arg(i.Nome) : QString());
    btnGrade->setText(i.IdGrade > 0 ? QStringLiteral("[%1] %2").arg(i.IdGrade).arg(i.Grade) : QString());
    edtQtde->SetValue(i.Qtde);
    edtBrutoUnit->SetValue(i.PesoBruto);
    edtLiquidoUnit->SetValue(i.PesoLiquido);
    edtpDesconto->SetValue(i.PDesconto);
    edtpAcrescimo->SetValue(i.PAcrescimo);
    edtQtdeM2->SetValue(i.QtdeM2);
    edtAlturaM2->SetValue(i.AlturaM2);
    edtLarguraM2->SetValue(i.LarguraM2);
    dbeValUn->SetValue(i.ValUn);
    edtvDesconto->SetValue(i.VDesconto);
    edtvAcrescimo->SetValue(i.VAcrescimo);
    edtComissao3->SetValue(i.VComissao3);
    edtTotal->SetValue(i.GetTotal(true));
    edtValCusto->SetValue(i.GetVAquisicaototal());
    edtBrutoTotal->SetValue(i.GetTotalPesoBruto());
    edtLiquidoTotal->SetValue(i.GetTotalPesoLiquido());
}

void TfchVendas::MostrarDesfecho(const TDesfechoVenda &desfecho)
{
    // A notice and a refusal are independent: an operation may show the first, the second, both or
    // neither.
    if (!desfecho.Aviso.isEmpty()) MsgBox(desfecho.Aviso, windowTitle(), mbIconInformation, true);
    if (desfecho.Situacao == TSituacaoDesfecho::Recusado && !desfecho.Mensagem.isEmpty())
        MsgBox(desfecho.Mensagem, windowTitle(), mbIconError, true);
    // Runs after a refusal too, and that is what puts the line's own value back in place of the
    // one that was refused.
    MostrarItem();
}

void TfchVendas::LimparItem()
{
    MostrarGrade(false);
    // Covers the boxes of the whole form by type. Numeric ones are set to zero and the others are
    // emptied; the line object itself is not touched here.
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (auto *n = qobject_cast<TEditNumericEx *>(e))
            n->SetValue(Currency());
        else
            e->clear();
    }
    Imagem->clear();
    // Product 0 replaces the history of the line just saved.
    AbrirUltimasCompras(0);
}

void TfchVendas::edtProdutoPropertiesButtonClick()
{
    try {
        const TVendaDto &v = *fVenda->GetDados();
        TEstoque &estoque = EstoqueDaTela(fEstoque, this, Conexao(), SessaoPrograma());
        estoque.IdOperacao = v.IdVenda;
        // The customer's price table is set only when there is one; otherwise the stock service
        // keeps the table it has.
        if (v.Cliente && v.Cliente->IdTabelaPreco > 0) estoque.IdTabelaPreco = v.Cliente->IdTabelaPreco;
        std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QString());
        window()->activateWindow();  // the product list gives the keyboard back
        if (!produto || produto->ID <= 0) {
            // After a saved line, cancelling the search means there are no more lines and the form
            // closes. In the first search, or one opened from the product button, it just returns
            // to the form.
            if (bNovoItem) Fechar();
            return;
        }
        bNovoItem = false;
        MostrarGrade(produto->TipoProd == 7);
        const TListaProdutosDto produtos = estoque.GetKit(*produto, mmSaida);
        // With nothing to put into the order the line stays as it was.
        if (produtos.IsEmpty()) return;
        if (produto->Manufatura == QLatin1String("K")) {
            // A kit's components go into the order at once and share its discount as saved lines
            // do (the sale spreads it again as each goes in); the kit checked its components
            // alone, and the order may hold some of them already.
            if (!VerificarAlteracaoVenda()) return;
            if (const std::optional<TAviso> recusa = VerificarEstoqueLinhas(estoque, v, produtos)) {
                MostrarAviso(*recusa);
                return;
            }
            std::vector<std::unique_ptr<TItemVendaDto>> linhas;
            for (const TProdutoDto *p : produtos) linhas.push_back(TEdicaoItem::LinhaDoProduto(*p));
            // The components are gathered first and handed over in one call. The form then closes
            // through Fechar, which asks nothing, since fEdicao took no part in this.
            fVenda->AddItens(std::move(linhas));
            Fechar();
            return;
        }
        // Ownership passes to the line, so produto may not be used after this; the code below
        // reads from fEdicao.
        fEdicao->EscolherProduto(std::move(produto));
        const TItemVendaDto &i = fEdicao->Item();
        AbrirUltimasCompras(i.IdProduto);
        MostrarItem();
        MostrarImagemProduto();
        const bool m2 = i.Un.compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0;
        // The boxes are shown before one of them gets the focus. The variant comes first, then the
        // area, then the quantity, so a product sold in M2 that needs a variant starts at the
        // variant.
        MostrarCamposM2(m2);
        (fEdicao->ExigeGrade() ? static_cast<QWidget *>(btnGrade) : m2 ? static_cast<QWidget *>(edtQtdeM2) : static_cast<QWidget *>(edtQtde))
            ->setFocus();
    } catch (const Exception &e) {
        // The failure travels on to the caller with this text in front of it.
        RethrowWithPrefix(QStringLiteral("Erro ao Selecionar Produto.\r"), e);
    }
}

void TfchVendas::btnGradePropertiesButtonClick()
{
    if (!fEdicao->TemProduto()) {
        MsgBox(QStringLiteral("Selecione um produto"), windowTitle(), mbIconInformation, true);
        edtProduto->setFocus();
        return;
    }
    const std::optional<TGradeEscolhida> grade = ListaGrades(this, Conexao(), fEdicao->Item().IdProduto);
    // Closing the list without a choice keeps the variant the line already has.
    if (!grade) return;
    fEdicao->EscolherGrade(grade->Id, grade->Nome);
    MostrarItem();
}

void TfchVendas::SairDoDesconto(TCampoDesconto campo, TEditNumericEx *caixa)
{
    // Locked and untouched boxes send nothing. The discount and the surcharge each have a
    // percentage box and an amount box; campo tells the line which one was typed, and the redraw
    // updates its partner.
    if (caixa->ReadOnlyEx() || !caixa->Alterado()) return;
    MostrarDesfecho(fEdicao->InformarDesconto(campo, caixa->Value()));
}

void TfchVendas::Comissao3()
{
    const TDesfechoVenda desfecho = fEdicao->OferecerComissao3(edtComissao3->Value());
    // A refusal is shown here and ends the method before the commission row appears, so the row
    // becomes visible only when the line accepts the commission.
    if (desfecho.Situacao == TSituacaoDesfecho::Recusado) {
        MsgBox(desfecho.Mensagem, windowTitle(), mbIconInformation, true);
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(edtContador), static_cast<QWidget *>(edtComissao3)}) MostrarComRotulo(w, true);
    edtContador->setText(fVenda->GetDados()->Cliente->NomeContador);
    MostrarDesfecho(desfecho);
    edtComissao3->setFocus();
}

// The leading :: selects the free function of the same name; this member only supplies the form's
// order, connection and caption.
bool TfchVendas::VerificarAlteracaoVenda() { return ::VerificarAlteracaoVenda(*fVenda, Conexao(), true, windowTitle(), MostrarAviso); }

void TfchVendas::BtnOkClick()
{
    if (!fEdicao || !BtnOk->isEnabled()) return;
    // The check of the order is passed as a function, so the line decides at which point of its
    // own checks it runs.
    const TConferenciaItem salvo = fEdicao->Salvar([this] { return VerificarAlteracaoVenda(); });
    if (!salvo.Desfecho.Aplicado()) {
        // A refusal without text ends quietly, with the line still on the form to be changed or
        // saved again.
        if (salvo.Desfecho.Mensagem.isEmpty()) return;
        MsgBox(salvo.Desfecho.Mensagem, windowTitle(), mbIconInformation, true);
        // The focus goes to the box that has to be corrected, so the operator can type at once.
        switch (salvo.Campo) {
        case TCampoItem::Produto: edtProduto->setFocus(); break;
        case TCampoItem::Quantidade: edtQtde->setFocus(); break;
        case TCampoItem::ValorUnitario: dbeValUn->setFocus(); break;
        case TCampoItem::Grade: btnGrade->setFocus(); break;
        case TCampoItem::Desconto: edtpDesconto->setFocus(); break;
        case TCampoItem::Acrescimo: edtpAcrescimo->setFocus(); break;
        }
        return;
    }
    LimparItem();
    // Set before the search opens, because the search reads it to know that cancelling should
    // close the form.
    bNovoItem = true;
    edtProdutoPropertiesButtonClick();
}

void TfchVendas::BtnCancelClick()
{
    // Asks even when nothing was changed, unlike CloseQuery, which asks only about an altered
    // line. Fechar then keeps CloseQuery from asking a second time.
    if (MsgBox(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(), mbYesNo | mbIconQuestion, false) != mrYes) return;
    Fechar();
}

void TfchVendas::Fechar()
{
    // The flag has to be set before Close, which consults CloseQuery.
    fFechando = true;
    Close();
}

bool TfchVendas::CloseQuery()
{
    // Not while the supervisor is asked: the operation that asked still holds the line.
    if (fLiberando) return false;
    if (fFechando || !fEdicao || !fEdicao->Alterado()) return true;
    return MsgBox(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(), mbYesNo | mbIconQuestion, false) == mrYes;
}

bool TfchVendas::FormKeyDown(QKeyEvent *event)
{
    QWidget *foco = QApplication::focusWidget();
    try {
        // The key of the number row that carries 3 (X11 and Wayland keycode 12), whatever the
        // layout puts on it under Shift.
        if (AtalhoCtrlShift(*event, Qt::Key_3, 12)) {
            Comissao3();
            return true;
        }
        // In a memo or a combo box Enter and Esc keep their own meaning. The commission shortcut
        // is tested above this and works there too.
        if (qobject_cast<QPlainTextEdit *>(foco) || qobject_cast<QComboBox *>(foco)) return false;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (BtnOk->isEnabled()) {
                // Moving the focus first makes the box being typed in run its exit, so its value
                // reaches the line before the save reads it.
                BtnOk->setFocus();
                BtnOkClick();
            }
            return true;
        case Qt::Key_Escape:
            BtnCancelClick();
            return true;
        default:
            return false;
        }
    } catch (const Exception &e) {
        // The error is shown and the key counts as used, so no exception leaves the key handler.
        MostrarErro(e);
        return true;
    }
}
