#include "shell/forms/frmConfiguracoesLivres.h"

#include "finance/Financeiro.h"
#include "foundation/ConfigIni.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/ConfigVendas.h"
#include "foundation/DM1.h"
#include "foundation/ItemCodigo.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/RadioGroupEx.h"
#include "foundation/forms/SpinEditEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Convert.h"
#include "sales/Senha.h"
#include "shell/ConsultasConfiguracoesLivres.h"
#include "shell/forms/EditSenha.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString CampoImpressora = QStringLiteral("Impressora");
const QString CampoComunicacao = QStringLiteral("Comunicação");
const QString CampoOriginal = QStringLiteral("OLD_Impressora");
const QString CampoAlterado = QStringLiteral("Alterado");

// The release password box takes no more than this, so a longer password could never be typed.
constexpr int TamanhoSenhaLiberacao = 20;
// The lengths of the settings table's valor and chave.
constexpr int TamanhoValor = 500;
constexpr int TamanhoChave = 50;

// A list of codes, on a row of its own.
TComboBoxEx2 *Lista(TFormRows &form, const char *nome, const QString &rotulo)
{
    auto *c = form.Linha().Campo<TComboBoxEx2>(nome, rotulo);
    c->setMinimumWidth(260);
    return c;
}

TCheckBoxEx *Marca(TFormRows &form, const char *nome, const QString &texto)
{
    auto *c = form.Linha().Controle<TCheckBoxEx>(nome);
    c->setText(texto);
    return c;
}

// An editor with the list button ". . ." at its right, the text at most `maximo` long.
TButtonEditEx *Busca(TFormRows &form, const char *nome, const QString &rotulo, const QString &dica, int maximo)
{
    auto *e = form.Linha().Campo<TButtonEditEx>(nome, rotulo);
    e->setMaxLength(maximo);
    e->Button()->setText(QStringLiteral(". . ."));
    e->Button()->setToolTip(dica);
    return e;
}

TRadioGroupEx *Opcoes(TFormRow &linha, const char *nome, const QString &titulo, const QStringList &itens)
{
    auto *r = linha.Controle<TRadioGroupEx>(nome);
    r->setTitle(titulo);
    for (int i = 0; i < itens.size(); ++i) r->AddItem(itens[i], i);
    return r;
}

// The code between the brackets of the chosen item; empty when nothing is chosen.
QString CodigoEscolhido(const TComboBoxEx2 *c) { return ExtrairCodigo(c->currentText()); }

// Chooses the item of the stored code. A code the list does not hold is kept, marked, so that it
// is written back; with nothing stored the first item shows, which for an optional list is its
// empty choice.
void EscolherCodigo(TComboBoxEx2 *c, const QString &codigo)
{
    QStringList itens = c->Items();
    int indice = codigo.isEmpty() ? -1 : GetIndexCodigo(&itens, codigo, -1, false);
    if (indice < 0 && !codigo.isEmpty()) {
        itens << ForaDaLista(QStringLiteral("[%1]").arg(codigo));
        c->SetItems(itens);
        indice = int(itens.size()) - 1;
    }
    c->SetItemIndex(indice < 0 && !itens.isEmpty() ? 0 : indice);
}

void EscolherCodigo(TComboBoxEx2 *c, const Variant &valor) { EscolherCodigo(c, valor.toString()); }

// A list that may be left without a choice starts with an empty one, which writes the empty value.
QStringList Opcional(QStringList itens)
{
    itens.prepend(QString());
    return itens;
}

// Keeps a memo to the length of the column it is written to, as typing into a shorter one would.
void LimitarTexto(QPlainTextEdit *memo, int maximo)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximo] {
        const QString texto = memo->toPlainText();
        if (texto.size() <= maximo) return;
        QTextCursor cursor = memo->textCursor();
        const int posicao = qMin(cursor.position(), maximo);
        const QSignalBlocker calado(memo);
        memo->setPlainText(texto.left(maximo));
        cursor = memo->textCursor();
        cursor.setPosition(posicao);
        memo->setTextCursor(cursor);
    });
}

// A row of its own that takes the height the form has left.
QPlainTextEdit *Memo(TFormRows &form, const char *nome, int maximo)
{
    auto *m = form.Linha().Controle<QPlainTextEdit>(nome);
    m->setTabChangesFocus(true);
    LimitarTexto(m, maximo);
    form.Estica(m);
    return m;
}

// An empty row of the given height between a form's rows.
void Espaco(TFormRows &form, int altura)
{
    auto *e = new QWidget(form.Area());
    e->setFixedHeight(altura);
    form.Linha().Por(e);
}

}  // namespace

TfrmConfiguracoesLivres::TfrmConfiguracoesLivres(QWidget *parent) : TTelaConfiguracao("frmConfiguracoesLivres", parent)
{
    PageControl1->addTab(MontarVendas(), QStringLiteral("Vendas"));
    PageControl1->addTab(MontarImpressoras(), QStringLiteral("Impressoras Matriciais"));
    connect(edtClienteVendaBalcao, &TButtonEditEx::OnButtonClick, this,
            [this] { Protegido([this] { edtClienteVendaBalcaoButtonClick(); }); });
    CriarVinculos();
}

// Two columns, declared in the order Tab visits them: the left one's options and passwords, the
// right one's cash accounts, the left one's note and check boxes, the rest of the right one.
QWidget *TfrmConfiguracoesLivres::MontarVendas()
{
    auto *tsVendas = new QWidget;
    tsVendas->setObjectName(QStringLiteral("tsVendas"));
    auto *esquerda = new QWidget(tsVendas), *opcoes = new QWidget(esquerda), *direita = new QWidget(tsVendas);
    TFormRows linhaOpcoes(opcoes, 3), colunaEsquerda(esquerda), colunaDireita(direita);
    colunaEsquerda.Linha().Por(opcoes);
    TFormRow linha = linhaOpcoes.Linha();
    rgTelaInicial = Opcoes(linha, "rgTelaInicial", QStringLiteral("Tela Inicial"), {QStringLiteral("Nenhuma"), QStringLiteral("Venda")});
    rgMostrarPrecoCusto = Opcoes(linha, "rgMostrarPrecoCusto", QStringLiteral("Mostrar Preço de Custo"),
                                 {QStringLiteral("Sim"), QStringLiteral("Não")});
    rgTipoDesconto = Opcoes(linha, "rgTipoDesconto", QStringLiteral("Desconto"), {QStringLiteral("Por Venda"), QStringLiteral("Por Item")});
    edtSenhaDesconto = colunaEsquerda.Linha().Campo<TEditSenha>("edtSenhaDesconto", QStringLiteral("Senha p\\ liberação"));
    edtSenhaCliente = colunaEsquerda.Linha().Campo<TEditSenha>("edtSenhaCliente", QStringLiteral("Senha para liberar clientes em débito"));

    cbCaixaPadrao = Lista(colunaDireita, "cbCaixaPadrao", QStringLiteral("Caixa Padrão"));
    cbContaCaixaVenda = Lista(colunaDireita, "cbContaCaixaVenda", QStringLiteral("Conta Caixa padrão"));
    cbContaCaixaFrete = Lista(colunaDireita, "cbContaCaixaFrete", QStringLiteral("Conta Caixa Frete"));
    cbContaCaixaComissaoTerceiros = Lista(colunaDireita, "cbContaCaixaComissaoTerceiros", QStringLiteral("Conta Caixa Comissão Terceiros"));
    cbContaCaixaRT = Lista(colunaDireita, "cbContaCaixaRT", QStringLiteral("Conta Caixa RT"));
    cbContaCaixaEstorno = Lista(colunaDireita, "cbContaCaixaEstorno", QStringLiteral("Conta Caixa Estorno"));

    chkHabilitarDadosVeiculo = Marca(colunaEsquerda, "chkHabilitarDadosVeiculo", QStringLiteral("Habilitar dados de Veículos"));
    chkGerarCarnePromissoria = Marca(colunaEsquerda, "chkGerarCarnePromissoria", QStringLiteral("Gerar Carnê e Promissoria"));
    chkLiberarTodosVendedores = Marca(colunaEsquerda, "chkLiberarTodosVendedores", QStringLiteral("Liberar Todos os Vendedores"));
    chkConsultaIDNomeProdutos = Marca(colunaEsquerda, "chkConsultaIDNomeProdutos", QStringLiteral("Consulta por ID e Nome de Produtos"));
    chkGerarEntrega = Marca(colunaEsquerda, "chkGerarEntrega", QStringLiteral("Gerar Entrega"));
    colunaEsquerda.Linha().Por(new QLabel(QStringLiteral("Obs. Adicional:"), esquerda));
    mmoObsAdicional = Memo(colunaEsquerda, "mmoObsAdicional", TamanhoValor);
    // The note under the check boxes comes before them: Tab goes to it from the cash accounts.
    QWidget::setTabOrder(cbContaCaixaEstorno, mmoObsAdicional);

    cbCaixaSuprimentoSangria = Lista(colunaDireita, "cbCaixaSuprimentoSangria", QStringLiteral("Caixa Padrão Suprimento/Sangria"));
    cbContaCaixaSuprimento = Lista(colunaDireita, "cbContaCaixaSuprimento", QStringLiteral("Conta Caixa Suprimento"));
    cbContaCaixaSangria = Lista(colunaDireita, "cbContaCaixaSangria", QStringLiteral("Conta Caixa Sangria"));
    cbContaCaixaBatEntrada = Lista(colunaDireita, "cbContaCaixaBatEntrada", QStringLiteral("Conta Caixa Batimento Entrada"));
    cbContaCaixaBatSaida = Lista(colunaDireita, "cbContaCaixaBatSaida", QStringLiteral("Conta Caixa Batimento Saída"));
    Espaco(colunaDireita, 12);
    edtClienteVendaBalcao = Busca(colunaDireita, "edtClienteVendaBalcao", QStringLiteral("Cliente venda balcão padrão"),
                                  QStringLiteral("Lista de Clientes (C)"), TamanhoValor);
    edtMetaVisita = colunaDireita.Linha().Campo<TSpinEditEx>("edtMetaVisita", QStringLiteral("Meta Semanal"));
    cbBalanca = colunaDireita.Linha().Campo<QComboBox>("cbBalanca", QStringLiteral("Balança"));
    cbBalanca->addItems({QStringLiteral("Toledo MGV"), QStringLiteral("Toledo Manual"), QStringLiteral("Ramuza Manual")});
    cbEstoquePadrao = Lista(colunaDireita, "cbEstoquePadrao", QStringLiteral("Tabela de Estoque Padrão"));
    cbModoVenda = Lista(colunaDireita, "cbModoVenda", QStringLiteral("Modo de Venda"));
    cbModoVenda->SetItems({QStringLiteral("[0] Varejo"), QStringLiteral("[1] Atacado"), QStringLiteral("[2] Atacarejo")});
    cbPrecoPadrao = Lista(colunaDireita, "cbPrecoPadrao", QStringLiteral("Tabela de Preço Padrão"));

    for (TFormRows *g : {&linhaOpcoes, &colunaEsquerda, &colunaDireita}) g->Grade()->setContentsMargins(0, 0, 0, 0);
    auto *vendas = new QHBoxLayout(tsVendas);
    vendas->addWidget(esquerda, 1);
    vendas->addSpacing(16);
    vendas->addWidget(direita, 1);
    return tsVendas;
}

// The printers' grid over the rows as read, with the edits not yet written.
QWidget *TfrmConfiguracoesLivres::MontarImpressoras()
{
    cdsImpressoras.SetName(QStringLiteral("cdsImpressoras"));
    cdsImpressoras.FieldDefs().Add(CampoImpressora, ftString, TamanhoChave);
    cdsImpressoras.FieldDefs().Add(CampoComunicacao, ftString, TamanhoValor);
    cdsImpressoras.FieldDefs().Add(CampoOriginal, ftString, TamanhoChave);
    cdsImpressoras.FieldDefs().Add(CampoAlterado, ftBoolean);
    cdsImpressoras.BeforePost = [this](TDataSet &d) { cdsImpressorasBeforePost(d); };
    cdsImpressoras.BeforeDelete = [this](TDataSet &d) {
        const TField &original = d.FieldByName(CampoOriginal);
        if (!original.IsNull()) fImpressorasApagadas << original.AsString();
    };
    auto *tsImpressoras = new QWidget;
    tsImpressoras->setObjectName(QStringLiteral("tsImpressorasMatriciais"));
    grdImpressoras = new TDBGridEx(tsImpressoras);
    grdImpressoras->setObjectName(QStringLiteral("grdImpressoras"));
    auto *impressoras = new QVBoxLayout(tsImpressoras);
    impressoras->addWidget(grdImpressoras);
    return tsImpressoras;
}

// The settings-table entries in the order they are written, each named by its record's field
// (which gives its key and default), with how its control shows and gives the value.
void TfrmConfiguracoesLivres::CriarVinculos()
{
    using G = TConfigInfoGeral;
    using V = TConfigVendas;
    // How a control shows a value and gives it back.
    using TControle = std::pair<std::function<void(const Variant &)>, std::function<Variant()>>;
    const auto opcao = [](TRadioGroupEx *r) -> TControle {
        return {[r](const Variant &v) { r->SetItemIndex(StrToIntDef(v.toString(), -1)); }, [r] { return Variant(r->ItemIndex()); }};
    };
    const auto marca = [](TCheckBoxEx *c) -> TControle {
        return {[c](const Variant &v) { c->setChecked(v.toBool()); }, [c] { return Variant(c->isChecked()); }};
    };
    const auto vinculo = [this](const TConfigPedida &chave, TControle par) {
        fVinculos.push_back({chave, std::move(par.first), std::move(par.second), Variant()});
    };
    // With nothing stored a list shows its first item, the empty choice of an optional one: its
    // key's default is what the station takes then, not one of the list's codes.
    const auto lista = [&vinculo](TConfigPedida chave, TComboBoxEx2 *c) {
        chave.Padrao = Variant();
        vinculo(chave, {[c](const Variant &v) { EscolherCodigo(c, v); }, [c] { return Variant(CodigoEscolhido(c)); }});
    };
    vinculo(PedidaConfig(&G::MostrarPrecoCusto), opcao(rgMostrarPrecoCusto));
    vinculo(PedidaConfig(&G::TipoDesconto), opcao(rgTipoDesconto));
    lista(PedidaConfig(&G::CodContasCaixaVenda), cbContaCaixaVenda);
    lista(PedidaConfig(&G::CodContaCaixaFrete), cbContaCaixaFrete);
    lista(PedidaConfig(&G::CodContaCaixaComissaoTerceiros), cbContaCaixaComissaoTerceiros);
    lista(PedidaConfig(&G::CodContasCaixaRT), cbContaCaixaRT);
    lista(PedidaConfig(&G::CodContaCaixaEstorno), cbContaCaixaEstorno);
    vinculo(PedidaConfig(&V::ObsAdicional), TControle{
        [this](const Variant &v) { mmoObsAdicional->setPlainText(v.toString()); },
        [this] { return Variant(mmoObsAdicional->toPlainText()); }});
    vinculo(PedidaConfig(&V::HabilitarDadosVeiculo), marca(chkHabilitarDadosVeiculo));
    vinculo(PedidaConfig(&V::GerarCarnePromissoria), marca(chkGerarCarnePromissoria));
    vinculo(PedidaConfig(&V::LiberarTodosVendedores), marca(chkLiberarTodosVendedores));
    vinculo(PedidaConfig(&V::ConsultaIDNomeProdutos), marca(chkConsultaIDNomeProdutos));
    lista(PedidaConfig(&G::IdCaixaSuprimentoSangria), cbCaixaSuprimentoSangria);
    lista(PedidaConfig(&G::CodContasCaixaSuprimento), cbContaCaixaSuprimento);
    lista(PedidaConfig(&G::CodContasCaixaSangria), cbContaCaixaSangria);
    lista(PedidaConfig(&G::CodContasCaixaBatEntrada), cbContaCaixaBatEntrada);
    lista(PedidaConfig(&G::CodContasCaixaBatSaida), cbContaCaixaBatSaida);
    vinculo(PedidaConfig(&V::ClienteVendaBalcaoPadrao), TControle{
        [this](const Variant &v) { edtClienteVendaBalcao->setText(v.toString()); },
        [this] { return Variant(edtClienteVendaBalcao->text()); }});
    const TConfigPedida meta = PedidaConfig(&V::MetaVisita);
    vinculo(meta, TControle{
        [this, padrao = meta.Padrao.toInt()](const Variant &v) { edtMetaVisita->SetValue(StrToIntDef(v.toString(), padrao)); },
        [this] { return Variant(edtMetaVisita->Value()); }});
    lista(PedidaConfig(&G::IdEstoquePadraoVenda), cbEstoquePadrao);
    lista(PedidaConfig(&G::ModoVenda), cbModoVenda);
    // The first line ("- Padrão") stands for the price table of each product: "0".
    vinculo(PedidaConfig(&G::IdPrecoPadraoVenda), TControle{
        [this](const Variant &v) { EscolherCodigo(cbPrecoPadrao, v.toString() == QLatin1String("0") ? QString() : v.toString()); },
        [this] {
            return Variant(cbPrecoPadrao->currentIndex() <= 0 ? QStringLiteral("0") : CodigoEscolhido(cbPrecoPadrao));
        }});
}

void TfrmConfiguracoesLivres::LerConfiguracoes()
{
    TFDConnection &aux = DM1->FDConnectionAux();
    Ler(aux);
    LerImpressoras(aux);
}

void TfrmConfiguracoesLivres::Ler(TFDConnection &conexao)
{
    // The station's cash register, the withdrawal register and the freight, RT and third-party
    // commission accounts may stay unset.
    const QStringList caixas = Opcional(ListaCaixas(conexao));
    cbCaixaPadrao->SetItems(caixas);
    cbCaixaSuprimentoSangria->SetItems(caixas);
    // Kind of posting, 1 only the transfer accounts or 2 all but them, and whether it may stay unset.
    struct TFiltroContas {
        TComboBoxEx2 *lista;
        const char *tipo;
        quint8 transferencia;
        bool opcional;
    };
    const TFiltroContas contas[] = {
        {cbContaCaixaVenda, "C", 2, false},    {cbContaCaixaFrete, "D", 2, true},      {cbContaCaixaComissaoTerceiros, "D", 2, true},
        {cbContaCaixaRT, "D", 2, true},        {cbContaCaixaEstorno, "D", 2, false},   {cbContaCaixaSuprimento, "C", 1, false},
        {cbContaCaixaSangria, "D", 1, false},  {cbContaCaixaBatEntrada, "C", 2, false}, {cbContaCaixaBatSaida, "D", 2, false}};
    for (const TFiltroContas &f : contas) {
        const QStringList itens = GetListaContasCaixa(QLatin1String(f.tipo), f.transferencia, conexao);
        f.lista->SetItems(f.opcional ? Opcional(itens) : itens);
    }
    cbEstoquePadrao->SetItems(ListaEstoquesAtivos(conexao));
    QStringList precos = ListaTabelasPrecoAtivas(conexao);
    if (precos.size() > 1) precos << QStringLiteral("[T] Todos");
    cbPrecoPadrao->SetItems(precos);

    TConfigIni &config = TConfigIni::GetInstance();
    rgTelaInicial->SetItemIndex(config.TelaInicial());
    EscolherCodigo(cbCaixaPadrao, config.IdCaixa() > 0 ? QString::number(config.IdCaixa()) : QString());
    chkGerarEntrega->setChecked(config.GerarEntrega());
    cbBalanca->setCurrentIndex(config.TipoBalanca());
    fIniMostrado = {rgTelaInicial->ItemIndex(), CodigoEscolhido(cbCaixaPadrao), chkGerarEntrega->isChecked(), cbBalanca->currentIndex()};

    QList<TConfigPedida> pedidas;
    for (const TVinculo &v : fVinculos) pedidas.push_back(v.Chave);
    for (const TTipoSenha tipo : {TTipoSenha::Desconto, TTipoSenha::Cliente})
        pedidas.push_back(PedidaConfig(&TConfigSenhaLiberacao::SenhaCifrada, TConfigSenhaLiberacao(tipo)));
    const QList<Variant> valores = GetConfigs(pedidas, conexao);
    for (size_t i = 0; i < fVinculos.size(); ++i) {
        TVinculo &v = fVinculos[i];
        v.Mostrar(valores[qsizetype(i)]);
        v.Mostrado = v.Valor();
    }
    // Whether a release password is stored, only: the editors never hold it.
    edtSenhaDesconto->Iniciar(!valores[pedidas.size() - 2].toString().isEmpty());
    edtSenhaCliente->Iniciar(!valores[pedidas.size() - 1].toString().isEmpty());
}

void TfrmConfiguracoesLivres::LerImpressoras(TFDConnection &conexao)
{
    cdsImpressoras.CreateDataSet();
    const QList<TImpressoraGravada> impressoras = ImpressorasMatriciais(conexao);
    const auto antes = cdsImpressoras.BeforePost;
    cdsImpressoras.BeforePost = nullptr;  // the stored rows are taken as they are
    for (const TImpressoraGravada &i : impressoras) {
        cdsImpressoras.Append();
        cdsImpressoras.FieldByName(CampoImpressora).AsString = i.Nome;
        cdsImpressoras.FieldByName(CampoComunicacao).AsString = i.Comunicacao;
        cdsImpressoras.FieldByName(CampoOriginal).AsString = *i.Original;
        cdsImpressoras.Post();
    }
    cdsImpressoras.BeforePost = antes;
    cdsImpressoras.First();
    for (const QString &oculto : {CampoOriginal, CampoAlterado}) cdsImpressoras.FieldByName(oculto).SetVisible(false);
    cdsImpressoras.FieldByName(CampoImpressora).SetDisplayWidth(30);
    cdsImpressoras.FieldByName(CampoComunicacao).SetDisplayWidth(60);
    grdImpressoras->SetDataSet(&cdsImpressoras);
    grdImpressoras->SetEditable(true);
    grdImpressoras->SetPostOnRowExit(true);
}

void TfrmConfiguracoesLivres::cdsImpressorasBeforePost(TDataSet &d)
{
    QString erro;
    if (d.FieldByName(CampoImpressora).AsString().trimmed().isEmpty())
        erro = QStringLiteral("Digite o nome da Impressora.");
    else if (d.FieldByName(CampoComunicacao).AsString().trimmed().isEmpty())
        erro = QStringLiteral("Digite o endereço da Impressora.");
    if (!erro.isEmpty()) {
        MsgBox(erro, windowTitle(), mbIconWarning, true);
        d.Cancel();
        Abort();
    }
    if (d.State() == dsEdit) d.FieldByName(CampoAlterado).AsBoolean = true;
}

// The printers' changes since creation: the rows deleted by their stored name, the rows changed
// by the name they were stored under, and the new ones.
void TfrmConfiguracoesLivres::GravarImpressoras(TFDConnection &conexao)
{
    const auto valor = [this](int linha, const QString &campo) { return cdsImpressoras.RowValue(linha, cdsImpressoras.FieldByName(campo).Index()); };
    QList<TImpressoraGravada> linhas;
    for (int linha = 0; linha < cdsImpressoras.RecordCount(); ++linha) {
        const Variant original = valor(linha, CampoOriginal);
        if (!original.isNull() && !valor(linha, CampoAlterado).toBool()) continue;
        linhas.push_back({valor(linha, CampoImpressora).toString(), valor(linha, CampoComunicacao).toString(),
                          original.isNull() ? std::nullopt : std::optional<QString>(original.toString())});
    }
    GravarImpressorasMatriciais(conexao, fImpressorasApagadas, linhas);
}

void TfrmConfiguracoesLivres::BtnOkClick()
{
    BtnOk->setFocus(Qt::OtherFocusReason);
    grdImpressoras->CommitEdit();
    try {
        cdsImpressoras.CheckBrowseMode();
    } catch (const EAbort &) {
        return;  // the row's check has said why
    }
    for (TEditSenha *senha : {edtSenhaDesconto, edtSenhaCliente})
        if (senha->Trocada() && !SenhaAceita(*senha, windowTitle(), TamanhoSenhaLiberacao)) return;

    TFDConnection &aux = DM1->FDConnectionAux();
    {
        TFDTransactionGuard unidade(aux);
        for (const TVinculo &v : fVinculos)
            if (v.Alterado()) GravarConfig(v.Chave, v.Valor(), false, aux);
        const std::pair<TEditSenha *, TTipoSenha> senhas[] = {{edtSenhaDesconto, TTipoSenha::Desconto},
                                                               {edtSenhaCliente, TTipoSenha::Cliente}};
        for (const auto &[editor, tipo] : senhas)
            if (editor->Trocada()) GravarSenhaLiberacao(aux, tipo, editor->text(), false);
        GravarImpressoras(aux);
        unidade.Commit();
    }

    TConfigIni &config = TConfigIni::GetInstance();
    // The session follows what the file holds when the save ends, also after a refused write.
    const auto seguir = qScopeGuard([&config] { SessaoPrograma().Local = config.Local(); });
    if (rgTelaInicial->ItemIndex() != fIniMostrado.TelaInicial) config.SetTelaInicial(rgTelaInicial->ItemIndex());
    const QString caixa = CodigoEscolhido(cbCaixaPadrao);
    if (caixa != fIniMostrado.Caixa) config.SetIdCaixa(StrToIntDef(caixa, 0));
    // Without a register chosen the station keeps the one it works with.
    if (!caixa.isEmpty()) SessaoPrograma().IdCaixa = StrToIntDef(caixa, 0);
    if (chkGerarEntrega->isChecked() != fIniMostrado.GerarEntrega) config.SetGerarEntrega(chkGerarEntrega->isChecked());
    if (cbBalanca->currentIndex() != fIniMostrado.Balanca) config.SetTipoBalanca(cbBalanca->currentIndex());
    fImpressorasApagadas.clear();
    Close();
}

void TfrmConfiguracoesLivres::FormClose() { cdsImpressoras.Close(); }

void TfrmConfiguracoesLivres::edtClienteVendaBalcaoButtonClick()
{
    edtClienteVendaBalcao->setFocus(Qt::OtherFocusReason);
    // The search runs on a connection of its own, so the list never streams on a shared one.
    TFDConnection conexao;
    conexao.SetName(QStringLiteral("ListaClientes"));
    conexao.Params() = DM1->FDConnection.Params();
    conexao.Open();
    TlstAuxiliar lista(this, &conexao, true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
    lista.SetModelo(SqlListaClientes());
    if (const TDataSet *cliente = lista.Escolher())
        edtClienteVendaBalcao->setText(QStringLiteral("[%1] %2").arg(cliente->FieldByName(QStringLiteral("ID")).AsString(),
                                                                   cliente->FieldByName(QStringLiteral("RazaoSocial")).AsString()));
}

bool TfrmConfiguracoesLivres::FormKeyDown(QKeyEvent *event)
{
    // Delete in the printer list (not in a cell being typed into) takes the row, without asking.
    if (event->key() != Qt::Key_Delete || event->modifiers() != Qt::NoModifier || QApplication::focusWidget() != grdImpressoras ||
        !cdsImpressoras.Active() || cdsImpressoras.IsEmpty())
        return false;
    Protegido([this] { cdsImpressoras.Delete(); });
    return true;
}
