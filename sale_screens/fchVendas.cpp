#include "sale_screens/fchVendas.h"

#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/PrecoDto.h"
#include "data/ProdutoDto.h"
#include "data/VendaDto.h"
#include "foundation/Aviso.h"
#include "foundation/Calculo.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/DM1.h"
#include "foundation/ItemCodigo.h"
#include "foundation/MsgBox.h"
#include "foundation/RotinasBanco.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "sale_screens/AtalhoTeclado.h"
#include "sale_screens/CorSituacaoVenda.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/ListasVendas.h"
#include "sales/AlteracaoVenda.h"
#include "sales/CampoDesconto.h"
#include "sales/ConsultasVendas.h"
#include "sales/Estoque.h"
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
#include <QVBoxLayout>

namespace {

const Currency MaxPeso = Currency::fromRaw(999999999LL);  // 99.999,9999

// The symbols the number boxes of the form refuse; the decimal comma is taken.
bool Simbolo(QChar c) { return QStringLiteral("!#$%()*+-./:=?[\\]_{}@").contains(c); }

TEditNumericoFiltrado *Filtrado(const char *nome, Currency maximo, QWidget *pai)
{
    auto *e = new TEditNumericoFiltrado(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetMaxValue(maximo);
    e->Recusar = Simbolo;
    return e;
}

TEditNumericEx *Numero(const char *nome, Currency maximo, QWidget *pai)
{
    auto *e = new TEditNumericEx(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetMaxValue(maximo);
    return e;
}

void SomenteLeitura(QLineEdit *e)
{
    if (auto *ex = qobject_cast<TCustomEditEx *>(e)) ex->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
}

QString Milhar(Currency valor) { return FormatFloat(QStringLiteral("#,##0.000"), valor); }

// quantity x height x width, exactly, rounded once to four places (half to even).
Currency Area(Currency q, Currency a, Currency l)
{
    const __int128 produto = __int128(q.raw()) * a.raw() * l.raw();
    const __int128 divisor = __int128(Currency::Scale) * Currency::Scale;
    __int128 inteiro = produto / divisor;
    const __int128 resto = produto % divisor;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    if (dobro > divisor || (dobro == divisor && (inteiro % 2 != 0))) inteiro += produto < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(inteiro));
}

}  // namespace

TfchVendas::TfchVendas() : qUltimasCompras(nullptr)
{
    setWindowTitle(QStringLiteral("Ficha de Item"));
    UAControls1->SetGroupName(QStringLiteral("Vendas"));
    UAControls1->NotAllowed = TUANotAllowed::naDisabled;
    qUltimasCompras.SetName(QStringLiteral("qUltimasCompras"));
    MontarTela();
}

TfchVendas::~TfchVendas()
{
    DBGridEx1->SetDataSet(nullptr);
    qUltimasCompras.Close();
}

TFDConnection &TfchVendas::Conexao() const { return DM1->FDConnection; }

void TfchVendas::MontarTela()
{
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QGridLayout;
    const auto rotulo = [this](const QString &texto, QWidget *w) {
        auto *r = new QLabel(texto, this);
        r->setBuddy(w);
        return r;
    };

    edtIdItem = new TEditEx(this);
    edtIdItem->setObjectName(QStringLiteral("edtIdItem"));
    SomenteLeitura(edtIdItem);
    edtProduto = new TButtonEditEx(this);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->SetReadOnlyEx(true);
    btnGrade = new TButtonEditEx(this);
    btnGrade->setObjectName(QStringLiteral("btnGrade"));
    btnGrade->SetReadOnlyEx(true);
    edtQtde = Filtrado("edtQtde", MaxValor, this);
    // No key before a product, and whole quantities for what is sold by the unit.
    edtQtde->Recusar = [this](QChar c) {
        return !fItem || fItem->IdProduto <= 0 || Simbolo(c) || (c == QLatin1Char(',') && UnidadeInteira());
    };
    dbeValUn = Filtrado("dbeValUn", MaxValor, this);
    dbeValUn->SetDisplayFormat(QStringLiteral("#,##0.000"));
    edtValCusto = Filtrado("edtValCusto", MaxValor, this);
    edtValCusto->SetDisplayFormat(QStringLiteral("#,##0.000"));
    SomenteLeitura(edtValCusto);
    edtBrutoUnit = Filtrado("edtBrutoUnit", MaxPeso, this);
    edtLiquidoUnit = Filtrado("edtLiquidoUnit", MaxPeso, this);
    edtBrutoTotal = Numero("edtBrutoTotal", Currency(), this);
    edtLiquidoTotal = Numero("edtLiquidoTotal", Currency(), this);
    SomenteLeitura(edtBrutoTotal);
    SomenteLeitura(edtLiquidoTotal);
    edtpDesconto = Numero("edtpDesconto", MaxPercentual, this);
    edtvDesconto = Numero("edtvDesconto", MaxValor, this);
    edtpAcrescimo = Numero("edtpAcrescimo", MaxPercentual, this);
    edtvAcrescimo = Numero("edtvAcrescimo", MaxValor, this);
    edtvDesconto->SetDisplayFormat(QStringLiteral("#,##0.000"));
    edtvAcrescimo->SetDisplayFormat(QStringLiteral("#,##0.000"));
    edtTotal = Numero("edtTotal", Currency(), this);
    edtTotal->SetDisplayFormat(QStringLiteral("#,##0.000"));
    SomenteLeitura(edtTotal);
    QFont grande = edtTotal->font();
    grande.setPointSize(14);
    grande.setBold(true);
    edtTotal->setFont(grande);
    edtQtdeM2 = Numero("edtQtdeM2", MaxValor, this);
    edtAlturaM2 = Numero("edtAlturaM2", MaxValor, this);
    edtLarguraM2 = Numero("edtLarguraM2", MaxValor, this);
    edtComissao3 = Numero("edtComissao3", MaxValor, this);
    edtComissao3->SetDisplayFormat(QStringLiteral("#,##0.000"));
    edtContador = new TEditEx(this);
    edtContador->setObjectName(QStringLiteral("edtContador"));
    SomenteLeitura(edtContador);
    for (TEditNumericEx *e : {edtQtdeM2, edtAlturaM2, edtLarguraM2, edtComissao3}) e->SetNumbersOnly(true);

    int linha = 0;
    campos->addWidget(rotulo(QStringLiteral("Registro N°"), edtIdItem), linha, 0);
    campos->addWidget(edtIdItem, linha++, 1);
    campos->addWidget(rotulo(QStringLiteral("Produto"), edtProduto), linha, 0);
    campos->addWidget(edtProduto, linha++, 1, 1, 5);
    auto *lblGrade = rotulo(QStringLiteral("Grade"), btnGrade);
    lblGrade->setObjectName(QStringLiteral("lblGrade"));
    campos->addWidget(lblGrade, linha, 0);
    campos->addWidget(btnGrade, linha++, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Quantidade"), edtQtde), linha, 0);
    campos->addWidget(edtQtde, linha, 1);
    campos->addWidget(rotulo(QStringLiteral("Valor Un"), dbeValUn), linha, 2);
    campos->addWidget(dbeValUn, linha, 3);
    auto *lblCusto = rotulo(QStringLiteral("Valor Custo"), edtValCusto);
    lblCusto->setObjectName(QStringLiteral("lblValCusto"));
    campos->addWidget(lblCusto, linha, 4);
    campos->addWidget(edtValCusto, linha++, 5);
    campos->addWidget(rotulo(QStringLiteral("P. Bruto Unit"), edtBrutoUnit), linha, 0);
    campos->addWidget(edtBrutoUnit, linha, 1);
    campos->addWidget(rotulo(QStringLiteral("P. Líquido Unit"), edtLiquidoUnit), linha, 2);
    campos->addWidget(edtLiquidoUnit, linha++, 3);
    campos->addWidget(rotulo(QStringLiteral("P Bruto Total"), edtBrutoTotal), linha, 0);
    campos->addWidget(edtBrutoTotal, linha, 1);
    campos->addWidget(rotulo(QStringLiteral("P Líquido Total"), edtLiquidoTotal), linha, 2);
    campos->addWidget(edtLiquidoTotal, linha++, 3);
    campos->addWidget(rotulo(QStringLiteral("Desconto %"), edtpDesconto), linha, 0);
    campos->addWidget(edtpDesconto, linha, 1);
    campos->addWidget(rotulo(QStringLiteral("Desconto $"), edtvDesconto), linha, 2);
    campos->addWidget(edtvDesconto, linha++, 3);
    campos->addWidget(rotulo(QStringLiteral("Acréscimo %"), edtpAcrescimo), linha, 0);
    campos->addWidget(edtpAcrescimo, linha, 1);
    campos->addWidget(rotulo(QStringLiteral("Acréscimo $"), edtvAcrescimo), linha, 2);
    campos->addWidget(edtvAcrescimo, linha++, 3);
    const int linhaM2 = linha++;
    auto *lblQtdeM2 = rotulo(QStringLiteral("Quantidade X"), edtQtdeM2);
    auto *lblAlturaM2 = rotulo(QStringLiteral("Altura X"), edtAlturaM2);
    auto *lblLarguraM2 = rotulo(QStringLiteral("Largura"), edtLarguraM2);
    lblQtdeM2->setObjectName(QStringLiteral("lblQtdeM2"));
    lblAlturaM2->setObjectName(QStringLiteral("lblAlturaM2"));
    lblLarguraM2->setObjectName(QStringLiteral("lblLarguraM2"));
    campos->addWidget(lblQtdeM2, linhaM2, 0);
    campos->addWidget(edtQtdeM2, linhaM2, 1);
    campos->addWidget(lblAlturaM2, linhaM2, 2);
    campos->addWidget(edtAlturaM2, linhaM2, 3);
    campos->addWidget(lblLarguraM2, linhaM2, 4);
    campos->addWidget(edtLarguraM2, linhaM2, 5);
    const int linhaComissao = linha++;
    auto *lblComissao3 = rotulo(QStringLiteral("Comissão 3"), edtComissao3);
    auto *lblContador = rotulo(QStringLiteral("Contador"), edtContador);
    lblComissao3->setObjectName(QStringLiteral("lblComissao3"));
    lblContador->setObjectName(QStringLiteral("lblContador"));
    campos->addWidget(lblComissao3, linhaComissao, 0);
    campos->addWidget(edtComissao3, linhaComissao, 1);
    campos->addWidget(lblContador, linhaComissao, 2);
    campos->addWidget(edtContador, linhaComissao, 3, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Total"), edtTotal), linha, 0);
    campos->addWidget(edtTotal, linha++, 1);
    campos->addWidget(new QLabel(QStringLiteral("Ctrl + Shift + 3 Comissão Terceiros. "), this), linha++, 0, 1, 4);
    for (int c : {1, 3, 5}) campos->setColumnStretch(c, 1);

    Imagem = new QLabel(this);
    Imagem->setObjectName(QStringLiteral("Imagem"));
    Imagem->setFixedSize(220, 220);
    Imagem->setAlignment(Qt::AlignCenter);
    Imagem->setFrameShape(QFrame::StyledPanel);
    auto *topo = new QHBoxLayout;
    topo->addLayout(campos, 1);
    topo->addWidget(Imagem, 0, Qt::AlignTop);
    layout->addLayout(topo);

    auto *compras = new QGroupBox(QStringLiteral("Últimas Compras do Cliente"), this);
    compras->setObjectName(QStringLiteral("gbUltimasCompras"));
    auto *comprasLayout = new QVBoxLayout(compras);
    DBGridEx1 = new TDBGridEx(compras);
    DBGridEx1->setObjectName(QStringLiteral("DBGridEx1"));
    DBGridEx1->setFocusPolicy(Qt::ClickFocus);
    comprasLayout->addWidget(DBGridEx1);
    layout->addWidget(compras, 1);

    auto *botoes = new QHBoxLayout;
    BtnOk = Botao("BtnOk", QStringLiteral("Salvar"), QStringLiteral("Salvar"), QStyle::SP_DialogApplyButton);
    BtnCancel = Botao("BtnCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"), QStyle::SP_DialogCancelButton);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancel);
    layout->addLayout(botoes);

    // The figures of the product list and the area, commission and variant rows start hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{lblGrade, btnGrade, lblQtdeM2, edtQtdeM2, lblAlturaM2, edtAlturaM2, lblLarguraM2,
                                                       edtLarguraM2, lblComissao3, edtComissao3, lblContador, edtContador, lblCusto,
                                                       edtValCusto})
        w->setVisible(false);

    const auto sair = [this](auto acao) { return [this, acao] { Protegido([this, acao] { acao(); }); }; };
    connect(edtProduto, &TButtonEditEx::OnButtonClick, this, [this] { Protegido([this] { edtProdutoPropertiesButtonClick(); }); });
    connect(btnGrade, &TButtonEditEx::OnButtonClick, this, [this] { Protegido([this] { btnGradePropertiesButtonClick(); }); });
    connect(edtQtde, &TEditNumericEx::OnExit, this, sair([this] { edtQtdeExit(); }));
    connect(dbeValUn, &TEditNumericEx::OnExit, this, sair([this] { edtValUnExit(); }));
    connect(edtValCusto, &TEditNumericEx::OnExit, this, sair([this] { edtValUnExit(); }));
    connect(edtBrutoUnit, &TEditNumericEx::OnExit, this, sair([this] {
                if (!fItem || !edtBrutoUnit->Alterado()) return;
                fItem->PesoBruto = edtBrutoUnit->Value();
                MostrarItem();
            }));
    connect(edtLiquidoUnit, &TEditNumericEx::OnExit, this, sair([this] {
                if (!fItem || !edtLiquidoUnit->Alterado()) return;
                fItem->PesoLiquido = edtLiquidoUnit->Value();
                MostrarItem();
            }));
    for (TEditNumericEx *e : {edtQtdeM2, edtAlturaM2, edtLarguraM2})
        connect(e, &TEditNumericEx::OnExit, this, sair([this, e] {
                    if (!fItem || !e->Alterado()) return;
                    (e == edtQtdeM2 ? fItem->QtdeM2 : e == edtAlturaM2 ? fItem->AlturaM2 : fItem->LarguraM2) = e->Value();
                    CalcularQtdeM2();
                    MostrarItem();
                    if (e == edtLarguraM2) edtQtde->setFocus();
                }));
    connect(edtpDesconto, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::PDesconto, edtpDesconto); }));
    connect(edtvDesconto, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::VDesconto, edtvDesconto); }));
    connect(edtpAcrescimo, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::PAcrescimo, edtpAcrescimo); }));
    connect(edtvAcrescimo, &TEditNumericEx::OnExit, this, sair([this] { SairDoDesconto(TCampoDesconto::VAcrescimo, edtvAcrescimo); }));
    connect(edtComissao3, &TEditNumericEx::OnExit, this, sair([this] {
                if (!fItem) return;
                fItem->VComissao3 = edtComissao3->Value();
                edtQtdeExit();
            }));
    connect(BtnOk, &QPushButton::clicked, this, [this] { Protegido([this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Protegido([this] { BtnCancelClick(); }); });

    DBGridEx1->SetDataSet(&qUltimasCompras);
    DBGridEx1->OnEstiloLinha = [this](int row) -> std::optional<TDBGridEx::TEstiloLinha> {
        const TField *status = qUltimasCompras.FindField(QStringLiteral("status"));
        if (!status || row < 0 || row >= qUltimasCompras.RecordCount()) return std::nullopt;
        const std::optional<QColor> cor = CorSituacaoVenda(qUltimasCompras.RowValue(row, status->Index()).toString());
        if (!cor) return std::nullopt;
        return TDBGridEx::TEstiloLinha{*cor, QColor()};
    };
}

void TfchVendas::FormShow()
{
    const bool custo = TConfigInfoGeral::Ler(Conexao()).MostrarPrecoCusto == 0;
    edtValCusto->setVisible(custo && edtValCusto->isEnabled());
    findChild<QLabel *>(QStringLiteral("lblValCusto"))->setVisible(edtValCusto->isVisibleTo(this));
}

void TfchVendas::FormClose()
{
    DBGridEx1->SetDataSet(nullptr);
    qUltimasCompras.Close();
}

bool TfchVendas::UnidadeInteira() const
{
    return (Produto && Produto->un.compare(QLatin1String("UN"), Qt::CaseInsensitive) == 0) ||
           (fItem && fItem->Un.compare(QLatin1String("UN"), Qt::CaseInsensitive) == 0);
}

void TfchVendas::Execute(TVenda &venda, std::unique_ptr<TItemVendaDto> item, TTipoDesconto tipo)
{
    fVenda = &venda;
    fItem = std::move(item);
    FTipoDesconto = tipo;
    TVendaDto &v = *fVenda->GetDados();
    fVenda->SetTipoDesconto(FTipoDesconto);
    TEstoque &estoque = TEstoque::GetInstance(this, Conexao());
    fAtacarejo = estoque.ModoVenda == mvAtacarejo;
    if (fItem->IdProduto > 0) {
        if (fAtacarejo) {
            estoque.IdOperacao = v.IdVenda;
            Produto = estoque.GetSaida(QString::number(fItem->IdProduto));
            const TPrecoDto *preco = Produto->GetValorVenda(Currency());
            Preco = preco ? preco->Clone() : std::make_unique<TPrecoDto>();
        } else {
            Preco = std::make_unique<TPrecoDto>();
            Preco->ID = fItem->IdTabelaPreco;
            Preco->SetValor(fItem->ValUn);
            Produto = std::make_unique<TProdutoDto>(&Conexao());
            Produto->ID = fItem->IdProduto;
            Produto->ListaPrecos.Add(Preco->Clone());
            Produto->promocional = fItem->Promocional;
        }
        MostrarGrade(fItem->IdGrade > 0);
    }
    valUn = fItem->ValUn;
    LiberarDescontos(FTipoDesconto == TTipoDesconto::ItemVenda);
    MostrarImagemProduto();
    AbrirUltimasCompras(fItem->IdProduto);
    MostrarCamposM2(fItem->Un.compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0);
    if (fItem->IdProduto > 0) {
        MostrarItem();
        edtQtde->setFocus();
    } else {
        edtProdutoPropertiesButtonClick();
    }
}

void TfchVendas::AbrirUltimasCompras(qint64 idProduto)
{
    const TVendaDto &v = *fVenda->GetDados();
    qUltimasCompras.Close();
    qUltimasCompras.SetConnection(&Conexao());
    if (qUltimasCompras.SQL.Count() == 0) qUltimasCompras.SQL.Assign(ConsultaUltimasCompras());
    qUltimasCompras.ParamByName(QStringLiteral("idCliente")).AsInteger = v.Cliente ? v.Cliente->Idpessoa() : 0;
    qUltimasCompras.ParamByName(QStringLiteral("idProduto")).AsInt64 = idProduto;
    qUltimasCompras.ParamByName(QStringLiteral("idVenda")).AsInt64 = v.IdVenda;
    qUltimasCompras.Open();
    // Twenty rows at most: read now, so that the shared connection is free for the next statement.
    qUltimasCompras.FetchAll();
    if (TField *status = qUltimasCompras.FindField(QStringLiteral("status"))) status->SetVisible(false);
    DBGridEx1->AtualizarColunas();
}

void TfchVendas::MostrarImagemProduto()
{
    Imagem->clear();
    if (!fItem || fItem->IdProduto <= 0) return;
    try {
        const QImage imagem = GetImagemProduto(QString::number(fItem->IdProduto), 0, Conexao());
        if (!imagem.isNull()) Imagem->setPixmap(QPixmap::fromImage(imagem.scaled(Imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } catch (const Exception &) {
        // A picture that cannot be read leaves the box empty.
    }
}

void TfchVendas::MostrarGrade(bool Value)
{
    btnGrade->setVisible(Value);
    findChild<QLabel *>(QStringLiteral("lblGrade"))->setVisible(Value);
}

void TfchVendas::MostrarCamposM2(bool Value)
{
    for (const char *nome : {"lblQtdeM2", "edtQtdeM2", "lblAlturaM2", "edtAlturaM2", "lblLarguraM2", "edtLarguraM2"})
        findChild<QWidget *>(QLatin1String(nome))->setVisible(Value);
}

void TfchVendas::LiberarDescontos(bool Value)
{
    for (TEditNumericEx *e : {edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo}) {
        e->SetReadOnlyEx(!Value);
        e->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TfchVendas::MostrarItem()
{
    const TItemVendaDto &i = *fItem;
    edtIdItem->setText(QString::number(i.IdItem));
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

void TfchVendas::LimparItem()
{
    bValUnLiberado = AcrescimoMaior = DescontoMenor = false;
    MostrarGrade(false);
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (auto *n = qobject_cast<TEditNumericEx *>(e))
            n->SetValue(Currency());
        else
            e->clear();
    }
    Imagem->clear();
    AbrirUltimasCompras(0);
}

void TfchVendas::edtProdutoPropertiesButtonClick()
{
    try {
        TVendaDto &v = *fVenda->GetDados();
        TEstoque &estoque = TEstoque::GetInstance(this, Conexao());
        estoque.IdOperacao = v.IdVenda;
        if (v.Cliente && v.Cliente->IdTabelaPreco > 0) estoque.IdTabelaPreco = v.Cliente->IdTabelaPreco;
        std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QString());
        window()->activateWindow();  // the product list gives the keyboard back
        if (!produto || produto->ID <= 0) {
            if (bNovoItem) Close();
            return;
        }
        bNovoItem = false;
        // A release was given for the product it was asked for: the line's new product needs its own.
        bValUnLiberado = AcrescimoMaior = DescontoMenor = false;
        const bool grade = produto->TipoProd == 7;
        MostrarGrade(grade);
        const TListaProdutosDto produtos = estoque.GetKit(*produto, mmSaida);
        if (produtos.IsEmpty()) return;
        const bool kit = produto->Manufatura == QLatin1String("K");
        if (kit && !VerificarAlteracaoVenda()) return;
        // The kit checked its components alone: the order may hold some of them already.
        if (kit) {
            if (const std::optional<TAviso> recusa = VerificarEstoqueLinhas(estoque, v, produtos)) {
                MostrarAviso(*recusa);
                return;
            }
        }
        // A kit's components go into the order at once and share its discount as saved lines do
        // (the sale spreads it again as each goes in).
        for (const TProdutoDto *p : produtos) {
            std::unique_ptr<TItemVendaDto> componente;
            TItemVendaDto *alvo = fItem.get();
            if (kit) {
                componente = std::make_unique<TItemVendaDto>();
                alvo = componente.get();
            } else {
                const qint32 idItem = fItem->IdItem;
                fItem->Clear();
                fItem->IdItem = idItem;
            }
            const TPrecoDto *preco = p->GetValorVenda(Currency());
            Preco = preco ? preco->Clone() : std::make_unique<TPrecoDto>();
            PreencherItem(*alvo, *p, *Preco, p->Quantidade);
            valUn = alvo->ValUn;
            if (componente) fVenda->AddItem(std::move(componente));
        }
        if (kit) {
            Close();
            return;
        }
        Produto = std::move(produto);
        AbrirUltimasCompras(Produto->ID);
        fItem->Qtde = Currency::fromInt(1);
        MostrarItem();
        MostrarImagemProduto();
        const bool m2 = fItem->Un.compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0;
        MostrarCamposM2(m2);
        (grade ? static_cast<QWidget *>(btnGrade) : m2 ? static_cast<QWidget *>(edtQtdeM2) : static_cast<QWidget *>(edtQtde))->setFocus();
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Erro ao Selecionar Produto.\r") + e.Message());
    }
}

void TfchVendas::btnGradePropertiesButtonClick()
{
    if (!fItem || fItem->IdProduto <= 0) {
        MsgBox(QStringLiteral("Selecione um produto"), windowTitle(), mbIconInformation, true);
        edtProduto->setFocus();
        return;
    }
    const std::optional<TGradeEscolhida> grade = ListaGrades(this, Conexao(), fItem->IdProduto);
    if (!grade) return;
    // The product's name without the variant it may carry already.
    QString nome = Produto && !Produto->nome.isEmpty() ? Produto->nome : fItem->Nome;
    if (!fItem->Grade.isEmpty() && nome.endsWith(QStringLiteral(" - ") + fItem->Grade)) nome.chop(fItem->Grade.size() + 3);
    fItem->IdGrade = grade->Id;
    fItem->Grade = grade->Nome;
    fItem->Nome = nome + QStringLiteral(" - ") + grade->Nome;
    MostrarItem();
}

void TfchVendas::edtQtdeExit()
{
    if (!fItem) return;
    fItem->Qtde = edtQtde->Value();
    if (fAtacarejo && Produto) {
        if (const TPrecoDto *preco = Produto->GetValorVenda(fItem->Qtde)) {
            Preco = preco->Clone();
            fItem->ValUn = preco->Valor();
            fItem->IdTabelaPreco = preco->ID;
            fItem->PComissaoTabelaPreco = preco->PComissao;
            fItem->Promocional = Produto->promocional;
        }
    }
    AplicarPercentualDesconto();
    AplicarPercentualAcrescimo();
    MostrarItem();
}

void TfchVendas::edtValUnExit()
{
    if (!fItem || !dbeValUn->Alterado()) return;
    if (fAtacarejo) {
        dbeValUn->setText(Milhar(fItem->ValUn));
        dbeValUn->SetValue(fItem->ValUn);
        return;
    }
    fItem->ValUn = dbeValUn->Value();
    if (!bValUnLiberado && fItem->ValUn < valUn) {
        bValUnLiberado = LiberarDesconto(windowTitle(), QStringLiteral("Digite a senha para alterar o valor unitário."));
        if (!bValUnLiberado) fItem->ValUn = valUn;
    }
    // Another price typed is no promotion's.
    fItem->Promocional = Produto && fItem->ValUn == valUn ? Produto->promocional : QStringLiteral("N");
    AplicarPercentualDesconto();
    AplicarPercentualAcrescimo();
    MostrarItem();
}

void TfchVendas::CalcularQtdeM2() { fItem->Qtde = Area(fItem->QtdeM2, fItem->AlturaM2, fItem->LarguraM2); }

bool TfchVendas::Calcular(TCampoDesconto campo, Currency digitado)
{
    TItemVendaDto &i = *fItem;
    bool recusado = false;
    switch (campo) {
    case TCampoDesconto::PDesconto: recusado = i.PAcrescimo > Currency() && i.PDesconto.isZero(); break;
    case TCampoDesconto::VDesconto: recusado = i.VAcrescimo > Currency() && i.VDesconto.isZero(); break;
    case TCampoDesconto::PAcrescimo: recusado = i.PDesconto > Currency() && i.PAcrescimo.isZero(); break;
    case TCampoDesconto::VAcrescimo: recusado = i.VDesconto > Currency() && i.VAcrescimo.isZero(); break;
    }
    if (recusado) {
        TEditNumericEx *caixa = campo == TCampoDesconto::PDesconto   ? edtpDesconto
                                : campo == TCampoDesconto::VDesconto ? edtvDesconto
                                : campo == TCampoDesconto::PAcrescimo ? edtpAcrescimo
                                                                      : edtvAcrescimo;
        caixa->SetValue(Currency());
        if (!EhPercentual(campo)) caixa->setText(Milhar(Currency()));
        return false;
    }
    try {
        const TCalcAcrescimoDesconto calculo =
            CalcularCampoDesconto(campo, TCalculo::Arredondamento(i.GetSubTotal(true), 2), digitado);
        i.PAcrescimo = TCalculo::Arredondamento(calculo.PercentualAcrescimo(), 2);
        i.VAcrescimo = TCalculo::Arredondamento(calculo.ValorAcrescimo(), 2);
        i.PDesconto = TCalculo::Arredondamento(calculo.PercentualDesconto(), 2);
        i.VDesconto = TCalculo::Arredondamento(calculo.ValorDesconto(), 2);
        return true;
    } catch (const Exception &e) {
        MsgBox(e.Message(), windowTitle(), mbIconError, true);
        return false;
    }
}

void TfchVendas::SairDoDesconto(TCampoDesconto campo, TEditNumericEx *caixa)
{
    if (!fItem || caixa->ReadOnlyEx() || !caixa->Alterado()) return;
    if (Calcular(campo, caixa->Value())) {
        if (EhDesconto(campo))
            ValidarDescontoMaximo();
        else
            ValidarAcrescimoMaximo();
    }
    MostrarItem();
}

// After a change of quantity or price the percentage shown is applied again, without the
// supervisor's check; a percentage of 0 has nothing to apply.
void TfchVendas::AplicarPercentualDesconto()
{
    if (edtpDesconto->ReadOnlyEx() || edtpDesconto->Value().isZero()) return;
    Calcular(TCampoDesconto::PDesconto, edtpDesconto->Value());
}

void TfchVendas::AplicarPercentualAcrescimo()
{
    if (edtpAcrescimo->ReadOnlyEx() || edtpAcrescimo->Value().isZero()) return;
    Calcular(TCampoDesconto::PAcrescimo, edtpAcrescimo->Value());
}

void TfchVendas::ValidarDescontoMaximo()
{
    if (DescontoMenor) return;
    const TPlanoVendasDto *plano = fVenda->GetDados()->PlanoVenda;
    const Currency maximo = plano ? plano->DescontoMax : Currency();
    if (fItem->PDesconto <= maximo) return;
    DescontoMenor = LiberarAcimaDoMaximo(windowTitle(), true, maximo);
    if (!DescontoMenor) Calcular(TCampoDesconto::PDesconto, maximo);
}

void TfchVendas::ValidarAcrescimoMaximo()
{
    if (AcrescimoMaior) return;
    const TPlanoVendasDto *plano = fVenda->GetDados()->PlanoVenda;
    const Currency maximo = plano ? plano->AcrescimoMax : Currency();
    if (fItem->PAcrescimo <= maximo) return;
    AcrescimoMaior = LiberarAcimaDoMaximo(windowTitle(), false, maximo);
    if (!AcrescimoMaior) Calcular(TCampoDesconto::PAcrescimo, maximo);
}

void TfchVendas::Comissao3()
{
    const TVendaDto &v = *fVenda->GetDados();
    if (!v.Cliente || v.Cliente->Idpessoa() <= 0) {
        MsgBox(QStringLiteral("Selecione um cliente para usar a comissão 3."), windowTitle(), mbIconInformation, true);
        return;
    }
    for (const char *nome : {"lblContador", "edtContador", "lblComissao3", "edtComissao3"})
        findChild<QWidget *>(QLatin1String(nome))->setVisible(true);
    edtContador->setText(v.Cliente->NomeContador);
    if (edtComissao3->Value().isZero()) edtComissao3->SetValue(v.Cliente->VRepasse);
    fItem->VComissao3 = edtComissao3->Value();
    edtQtdeExit();
    edtComissao3->setFocus();
}

bool TfchVendas::VerificarAlteracaoVenda() { return ::VerificarAlteracaoVenda(*fVenda, Conexao(), true, windowTitle(), MostrarAviso); }

void TfchVendas::BtnOkClick()
{
    if (!fItem || !BtnOk->isEnabled()) return;
    if (fItem->IdProduto <= 0) {
        MsgBox(QStringLiteral("Selecione um produto"), windowTitle(), mbIconInformation, true);
        edtProduto->setFocus();
        return;
    }
    if (!VerificarAlteracaoVenda()) return;
    if (fItem->Qtde <= Currency()) {
        MsgBox(QStringLiteral("A quantidade deve ser maior que zero."), windowTitle(), mbIconInformation, true);
        edtQtde->setFocus();
        return;
    }
    if (fItem->ValUn <= Currency()) {
        MsgBox(QStringLiteral("O valor deve ser maior que zero."), windowTitle(), mbIconInformation, true);
        edtProduto->setFocus();
        return;
    }
    if (btnGrade->isVisibleTo(this) && StrToIntDef(ExtrairCodigo(btnGrade->text()), 0) < 1) {
        MsgBox(QStringLiteral("Selecione uma grade para este produto."), windowTitle(), mbIconInformation, true);
        btnGrade->setFocus();
        return;
    }
    if (fItem->IdItem <= 0)
        fVenda->AddItem(std::move(fItem));
    else
        fVenda->EditarItem(std::move(fItem));
    LimparItem();
    bNovoItem = true;
    fItem = std::make_unique<TItemVendaDto>();
    Produto.reset();
    edtProdutoPropertiesButtonClick();
}

void TfchVendas::BtnCancelClick()
{
    if (MsgBox(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(), mbYesNo | mbIconQuestion, false) != mrYes) return;
    Close();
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
        if (qobject_cast<QPlainTextEdit *>(foco) || qobject_cast<QComboBox *>(foco)) return false;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (BtnOk->isEnabled()) {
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
        MostrarErro(e);
        return true;
    }
}
