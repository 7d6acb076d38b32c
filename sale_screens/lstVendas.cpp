#include "sale_screens/lstVendas.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/BuscaEmSegundoPlano.h"
#include "foundation/ConfigVendas.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/DM1.h"
#include "foundation/InputBox.h"
#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/RotinasBanco.h"
#include "foundation/Sessao.h"
#include "foundation/TextUtils.h"
#include "foundation/Validadores.h"
#include "foundation/forms/AbrirLink.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/AppPaths.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRows.h"
#include "platform/values/Convert.h"
#include "sale_screens/CorSituacaoVenda.h"
#include "sale_screens/ControlePainel.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sale_screens/TelasVendas.h"
#include "sales/BuscaVendas.h"
#include "sales/EmailVenda.h"
#include "sales/FiltroVendas.h"
#include "sales/Venda.h"
#include "sales/WhatsAppVenda.h"
#include "shell/forms/Principal.h"
#include "users/UAControls.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kZero = QStringLiteral("0,00");

// The grid's columns in their order; every other field of the query is hidden.
const char *const kColunas[] = {"idVenda",      "dtVenda",      "hrVenda",  "TipoVenda", "nomeStatus",
                                "razaoSocial",  "cpfCnpj",      "nomePlanoVenda", "nomeVendedor", "subtotal",
                                "vDesconto",    "vEntrada",     "qtdeParcelas", "vParcela", "vTotal"};

QLineEdit *CaixaTotal(QWidget *pai, const char *nome, const QColor &cor, bool negrito)
{
    auto *e = new QLineEdit(kZero, pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, cor);
    e->setPalette(p);
    QFont f = e->font();
    f.setBold(negrito);
    e->setFont(f);
    return e;
}

// The box holds a whole number of 0 or more (blanks around it allowed).
std::optional<qint64> NumeroInteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || SomenteNumeros(t) != t) return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The station's Temp/ folder, made when it is missing.
QString PastaTemp()
{
    const QString temp = AppPath(QStringLiteral("Temp/"));
    if (!QDir().mkpath(temp)) throw Exception(QStringLiteral("Não foi possível criar a pasta ") + temp);
    return temp;
}

// The order mail's own folder under Temp/, readable by its owner only, removed with the last
// holder.
std::shared_ptr<QTemporaryDir> PastaTemporaria()
{
    auto pasta = std::make_shared<QTemporaryDir>(PastaTemp() + QStringLiteral("email-XXXXXX"));
    if (!pasta->isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta temporária: ") + pasta->errorString());
    return pasta;
}

}  // namespace

TlstVendas::TlstVendas(QWidget *parent) : TlstBase(parent)
{
    setWindowTitle(QStringLiteral("Lista de Vendas"));
    UAControls1->SetGroupName(QStringLiteral("Vendas"));
    fVenda = std::make_unique<TVenda>(&DM1->FDConnection, SessaoPrograma(), TModoVenda::Pedidos);
    fVenda->Perguntas.DigitarMotivoCancelamento = DigitarTexto;
    fVenda->Perguntas.PerguntarImpostosPadrao = PerguntarSimNao;

    const auto rotulo = [this](const QString &texto) { return new QLabel(texto, this); };
    // The filters over the grid, each caption above its box; the seller's code and the customer
    // take the width the others leave.
    auto *filtros = new QWidget(this);
    filtros->setObjectName(QStringLiteral("pnlFiltros"));
    TFormRows form(filtros, 5, nullptr, TPosicaoRotulo::Acima);
    form.Grade()->setContentsMargins(0, 0, 0, 0);
    for (int coluna = 0; coluna < 5; ++coluna) form.Grade()->setColumnStretch(coluna, coluna == 0 ? 2 : coluna == 4 ? 3 : 0);
    TFormRow linha = form.Linha();
    edtCodigo = linha.Campo<TEditEx>("edtCodigo", "Vendedor");
    cbTipo = linha.Campo<TComboBoxEx2>("cbTipo", "Tipo");
    cbSituacao = linha.Campo<TComboBoxEx2>("cbSituacao", "Situação");
    // The items arrive after the list is first shown: sized then, a box would cut "Orçamento".
    for (TComboBoxEx2 *c : {cbTipo, cbSituacao}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *periodo = linha.Campo<QWidget>("pnlPeriodo", "Período de:");
    dpInicio = ControlePainel<TDateEditEx>(periodo, "dpInicio");
    auto *a = new QLabel(QStringLiteral(" a "), periodo);
    dpFim = ControlePainel<TDateEditEx>(periodo, "dpFim");
    for (TDateEditEx *d : {dpInicio, dpFim}) d->SetShowTime(true);
    auto *datas = new QHBoxLayout(periodo);
    datas->setContentsMargins(0, 0, 0, 0);
    datas->addWidget(dpInicio);
    datas->addWidget(a);
    datas->addWidget(dpFim);
    auto *cliente = linha.Campo<QWidget>("pnlCliente", "Cliente");
    edtCliente = ControlePainel<TEditEx>(cliente, "edtCliente");
    btnCliente = ControlePainel<QPushButton>(cliente, "btnCliente", QStringLiteral(". . ."));
    btnCliente->setToolTip(QStringLiteral("Lista de Clientes (C)"));
    btnCliente->setAutoDefault(false);
    auto *caixas = new QHBoxLayout(cliente);
    caixas->setContentsMargins(0, 0, 0, 0);
    caixas->addWidget(edtCliente, 1);
    caixas->addWidget(btnCliente);
    LayoutForm->insertWidget(0, filtros);

    auto *totais = new QHBoxLayout;
    totais->addStretch(1);
    edtAberto = CaixaTotal(this, "edtAberto", Qt::blue, false);
    edtConcluidas = CaixaTotal(this, "edtConcluidas", QColor(0, 128, 0), false);
    edtCanceladas = CaixaTotal(this, "edtCanceladas", Qt::red, false);
    edtTotal = CaixaTotal(this, "edtTotal", Qt::blue, true);
    for (const auto &[texto, caixa] : {std::pair{"em Aberto", edtAberto}, std::pair{"Concluídas", edtConcluidas},
                                       std::pair{"Canceladas", edtCanceladas}, std::pair{"Total", edtTotal}}) {
        totais->addWidget(rotulo(QString::fromUtf8(texto)));
        totais->addWidget(caixa);
    }
    LayoutForm->insertLayout(2, totais);

    BtnPrint->setToolTip(QStringLiteral("Imprimir Venda"));
    btnEnvioEmail = Botao("btnEnvioEmail", QStringLiteral("Env. Email"), QString(), QStyle::SP_DirLinkIcon);
    btnEnvioWhatsapp = Botao("btnEnvioWhatsapp", QStringLiteral("WhatsApp"), QString(), QStyle::SP_DriveNetIcon);
    LayoutBotoes->insertWidget(5, btnEnvioEmail);
    LayoutBotoes->insertWidget(6, btnEnvioWhatsapp);

    timeConsulta = new QTimer(this);
    timeConsulta->setObjectName(QStringLiteral("timeConsulta"));
    timeConsulta->setInterval(300);

    cxGrid1DBTableView1->SetDataSet(&DM1->zqVendas);
    for (const char *campo : kColunas) cxGrid1DBTableView1->AddColumn(QLatin1String(campo));
    cxGrid1DBTableView1->OnGetContentStyle = [this](int row) { return cxGrid1DBTableView1StylesGetContentStyle(row); };
    OnBtnPrintClick = [this] { BtnPrintClick(); };
    OnBtnLocalizarClick = [this] { BtnLocalizarClick(); };

    connect(edtCodigo, &TEditEx::OnExit, this, [this] { Protegido([this] { edtCodigoExit(); }); });
    connect(edtCliente, &TEditEx::OnExit, this, [this] { Protegido([this] { edtClienteExit(); }); });
    connect(btnCliente, &QPushButton::clicked, this, [this] { Protegido([this] { btnClienteClick(); }); });
    for (TComboBoxEx2 *c : {cbTipo, cbSituacao})
        connect(c, &TComboBoxEx2::OnChange, this, [this] { cbSituacaoChange(); });
    for (TDateEditEx *d : {dpInicio, dpFim})
        connect(d, &TDateEditEx::OnChange, this, [this] { cbSituacaoChange(); });
    connect(timeConsulta, &QTimer::timeout, this, [this] { Protegido([this] { Atualizar(); }); });
    connect(UAControls1, &TUAControls::RightsApplied, this, [this] { HabilitarBotoes(); });
    connect(btnEnvioEmail, &QPushButton::clicked, this, [this] { Protegido([this] { btnEnvioEmailClick(); }); });
    connect(btnEnvioWhatsapp, &QPushButton::clicked, this, [this] { Protegido([this] { btnEnvioWhatsappClick(); }); });
    SalvarPdf = SalvarPdfVenda;
}

TlstVendas::~TlstVendas() = default;

void TlstVendas::FormCreate()
{
    bVendSelect = bAllVend = bCalcular = false;
    usuLogado.clear();
    cbTipo->SetItems(ItensTipoVenda());
    cbTipo->SetItemIndex(0);
    cbSituacao->SetItems(ItensSituacaoVenda());
    cbSituacao->SetItemIndex(0);
    dpInicio->SetDateTime(InicioPeriodoPadrao());
    dpFim->SetDateTime(FimPeriodoPadrao());
    fFDMestre = &DM1->zqVendas;
    TlstBase::FormCreate();
}

void TlstVendas::FormShow()
{
    TlstBase::FormShow();
    // The MDI area shows a child again when the one maximised over it closes: that is no new
    // showing of the list, whose seller stays identified.
    if (fMostrada) return;
    fMostrada = true;
    bAllVend = TConfigVendas::Ler(DM1->FDConnectionAux()).LiberarTodosVendedores;
    HabilitarLista(false);
    // From now on every change of the period counts, the list's own too (the default period of
    // the start-up was set silently).
    for (TDateEditEx *d : {dpInicio, dpFim}) d->SetActiveChangeValue(true);
    if (bAllVend) MontarFiltro();
    AtualizarTotais();
}

void TlstVendas::FormActivate()
{
    TlstBase::FormActivate();
    if (bCalcular) Reconstruir();
}

void TlstVendas::FormClose()
{
    timeConsulta->stop();
    FecharLista();
    TlstBase::FormClose();
}

bool TlstVendas::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *foco = QApplication::focusWidget();
    if (enter && foco == edtCodigo) {
        Protegido([this] { edtCodigoKeyDown(); });
        return true;
    }
    if (enter && foco == edtCliente) {
        Protegido([this] { edtClienteKeyDown(); });
        return true;
    }
    return TlstBase::FormKeyDown(event);
}

TFiltroVendas TlstVendas::Filtro() const
{
    TFiltroVendas f;
    f.Inicio = dpInicio->dateTime();
    f.Fim = dpFim->dateTime();
    f.Cliente = edtCliente->text();
    // The seller who identified himself, not what the box holds now: another seller typed in
    // without his password must not show his orders.
    f.Vendedor = usuLogado;
    f.Tipo = cbTipo->ItemIndex();
    f.Situacao = cbSituacao->ItemIndex();
    return f;
}

void TlstVendas::HabilitarLista(bool Liberar)
{
    // A filter change still waiting would build the list again after it locked.
    if (!Liberar) timeConsulta->stop();
    if (!bAllVend) FecharLista();
    fLiberada = Liberar;
    const bool usar = Liberar || bAllVend;
    for (QWidget *w : std::initializer_list<QWidget *>{cbTipo, cbSituacao, dpInicio, dpFim, edtCliente, btnCliente,
                                                       cxGrid1DBTableView1, btnEnvioEmail, btnEnvioWhatsapp, BtnPrint,
                                                       BtnLocalizar})
        w->setEnabled(usar);
    if (fEnviando) SetEnviando(true);
    HabilitarBotoes();
    for (QLineEdit *e : {edtAberto, edtConcluidas, edtCanceladas, edtTotal}) e->setText(kZero);
    if (usar) {
        cbTipo->SetItemIndex(0);
        cbSituacao->SetItemIndex(0);
        if (BtnAdd->isEnabled() && BtnAdd->isVisibleTo(this)) BtnAdd->setFocus();
    } else {
        edtCodigo->clear();
        usuLogado.clear();
        edtCodigo->setFocus();
        edtCodigo->selectAll();
        cbTipo->SetItemIndex(-1);
        cbSituacao->SetItemIndex(-1);
        edtCliente->clear();
    }
}

void TlstVendas::HabilitarBotoes()
{
    BtnAdd->setEnabled(fLiberada && UAControls1->Allowed(QStringLiteral("BtnAdd")));
    BtnEdit->setEnabled((fLiberada || bAllVend) && UAControls1->Allowed(QStringLiteral("BtnEdit")));
    BtnDelete->setEnabled(false);
}

void TlstVendas::ReiniciarFiltros(bool ApenasCliente)
{
    // Leaving the seller box while this locks the list must not start it again.
    if (fReiniciando) return;
    fReiniciando = true;
    const struct TFim {
        bool &flag;
        ~TFim() { flag = false; }
    } fim{fReiniciando};
    dpInicio->SetDateTime(InicioPeriodoPadrao());
    dpFim->SetDateTime(FimPeriodoPadrao());
    if (ApenasCliente) {
        edtCliente->clear();
    } else {
        bVendSelect = false;
        edtCodigo->clear();
        edtCliente->clear();
        usuLogado.clear();
        HabilitarLista(false);
    }
    // An identified seller's list follows the filter too, not only the free list.
    if (bAllVend || bVendSelect) MontarFiltro();
    AtualizarTotais();
}

void TlstVendas::MontarFiltro()
{
    // Built on the filters as they stand: a change still waiting for timeConsulta is in it.
    timeConsulta->stop();
    FecharLista();
    // Only every seller's list or the identified seller's: without him the filter has no seller.
    if (!bAllVend && !bVendSelect) return;
    DM1->FDConnectionVendas();  // the list's own session, opened on first use
    SQLAddWhere(*fFDMestre, Filtro().Condicoes().join(QLatin1Char('\n')), true);
    // Hidden columns for the query's other fields, which the operator may show.
    for (TField *f : fFDMestre->Fields())
        if (cxGrid1DBTableView1->ColumnIndex(f->FieldName()) < 0) f->SetVisible(false);
    cxGrid1DBTableView1->CreateAllItems();
}

void TlstVendas::AtualizarTotais()
{
    if (!bVendSelect) {
        for (QLineEdit *e : {edtAberto, edtConcluidas, edtCanceladas, edtTotal}) e->setText(kZero);
        return;
    }
    const TTotaisVendas t = CalcularTotaisVendas(DM1->FDConnectionAux(), Filtro().Condicoes());
    edtAberto->setText(TextoTotal(t.Aberto));
    edtConcluidas->setText(TextoTotal(t.Concluidas));
    edtTotal->setText(TextoTotal(t.Total));
    edtCanceladas->setText(TextoTotal(t.Canceladas));
}

void TlstVendas::FecharLista()
{
    // A move awaited goes with the rows.
    fIrPara = 0;
    cxGrid1DBTableView1->unsetCursor();
    if (fFDMestre) fFDMestre->Close();
}

void TlstVendas::Reconstruir()
{
    bCalcular = false;
    if (bAllVend || bVendSelect) MontarFiltro();
    AtualizarTotais();
}

qint64 TlstVendas::IdVendaAtual() const
{
    if (!fFDMestre || !fFDMestre->Active() || fFDMestre->IsEmpty()) return 0;
    return fFDMestre->FieldByName(QStringLiteral("idVenda")).GetAsInt64();
}

bool TlstVendas::CarregarVendaSelecionada(qint64 idVenda, const TConfigInfoGeral &Geral)
{
    // As stored: the entry, instalments and a released lower entry are what the order was saved,
    // printed and (when finished) posted with. The releases it was stored with are those of the
    // station's discount mode, which the order form will run it in.
    fVenda->SetTipoDesconto(TipoDescontoConfigurado(Geral.TipoDesconto));
    if (fVenda->SelectVenda(idVenda, false)) return true;
    MostrarAviso(TVenda::AvisoVendaNaoEncontrada());
    return false;
}

void TlstVendas::AbrirPedidoOuReconstruir(const std::function<bool(const TConfigInfoGeral &)> &Preparar, bool NovaVenda,
                                          bool TrocarVendedor)
{
    FecharLista();
    bool aberto = false;
    try {
        const TConfigInfoGeral geral = TConfigInfoGeral::Ler(DM1->FDConnection);
        aberto = Preparar(geral) && AbrirPedido(*fVenda, true, NovaVenda, TrocarVendedor, geral);
    } catch (const Exception &) {
        Reconstruir();
        throw;
    }
    if (!aberto) Reconstruir();
}

void TlstVendas::edtCodigoKeyDown()
{
    const QString caixa = edtCodigo->text();
    if (SomenteNumeros(caixa).isEmpty()) {
        ReiniciarFiltros(false);
        edtCodigo->selectAll();
        return;
    }
    TFDConnection &aux = DM1->FDConnectionAux();
    const std::optional<TVendedor> vendedor = BuscarVendedor(aux, CodigoVendedor(caixa));
    if (!vendedor) {
        edtCodigo->setText(usuLogado);
        edtCodigo->selectAll();
        return;
    }
    edtCodigo->setText(vendedor->Texto());
    QString senha;
    const bool digitada = InputQuerySenha(QStringLiteral("Acesso as vendas"), QStringLiteral("Informe a sua senha de acesso"), senha);
    TUserAccess *ua = UAControls1->UserAccess();
    // A cancelled box is no attempt; without the user component nobody can be checked.
    const TIdentificacao r = digitada && ua ? fIdentificacao.Identificar(aux, *ua, vendedor->IdPessoa, senha) : TIdentificacao::Recusado;
    if (r == TIdentificacao::Identificado) {
        // Taken first: the focus that leaves the box now must find it the identified seller.
        usuLogado = edtCodigo->text();
        HabilitarLista(true);
        bVendSelect = true;
        MontarFiltro();
        AtualizarTotais();
    } else {
        ReiniciarFiltros(false);
        // A cancelled box checked nothing: it closes quietly rather than read as a refusal.
        if (digitada) MsgBox(QStringLiteral("Id ou senha errado."), windowTitle(), mbIconInformation, true);
        if (r == TIdentificacao::Limite) {
            FecharLista();
            ua->Log(MensagemLimiteVendedor(vendedor->IdPessoa, ua->Login().MaxLoginAttempts), 2);
            Desconectar();
        }
    }
    edtCodigo->selectAll();
}

void TlstVendas::Desconectar()
{
    if (auto *principal = qobject_cast<TfrmPrincipal *>(MainForm()))
        principal->EncerrarSessao();
    else if (TUserAccess *ua = UAControls1->UserAccess())
        ua->Logoff();
}

void TlstVendas::edtCodigoExit()
{
    // Only when the focus moves on inside the list: not when another window takes it.
    const QWidget *foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco)) return;
    if (SomenteNumeros(edtCodigo->text()).isEmpty())
        ReiniciarFiltros(false);
    else if (bVendSelect)
        edtCodigo->setText(usuLogado);  // another seller counts only once identified (Enter)
}

void TlstVendas::edtClienteKeyDown()
{
    if (SomenteNumeros(edtCliente->text()).isEmpty())
        ReiniciarFiltros(true);
    else
        btnClienteClick();
}

void TlstVendas::edtClienteExit()
{
    const QWidget *foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco) || foco == btnCliente) return;
    if (SomenteNumeros(edtCliente->text()).isEmpty()) ReiniciarFiltros(true);
}

void TlstVendas::btnClienteClick()
{
    if (!Ativo(btnCliente)) return;
    btnCliente->setFocus();
    TFDConnection &aux = DM1->FDConnectionAux();
    const std::optional<qint64> numero = NumeroInteiro(edtCliente->text());
    if (numero) {
        if (const std::optional<QString> nome = BuscarCliente(aux, *numero)) {
            TomarCliente(*numero, *nome);
            return;
        }
    }
    TlstAuxiliar lista(this, &aux, true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
    lista.SetModelo(ConsultaClientes());
    for (const char *campo : {"idClassificacao", "corLetra", "idPlanoVenda"}) lista.SetOcultarCampo(QLatin1String(campo));
    if (TConfigVendas::Ler(aux).ConsultaIDNomeProdutos) {
        lista.SetCampoID(QStringLiteral("idPessoa"));
        lista.SetCampoNome(QStringLiteral("razaoSocial"));
        lista.SetCampoNome(QStringLiteral("nomeFantasia"));
    }
    if (numero)
        lista.SetFiltro(QString::number(*numero), false);
    else
        lista.Open();
    const TDataSet *escolhido = lista.Escolher();
    if (!escolhido) return;
    TomarCliente(escolhido->FieldByName(QStringLiteral("ID")).GetAsInt64(),
                 escolhido->FieldByName(QStringLiteral("RazaoSocial")).GetAsString());
}

void TlstVendas::TomarCliente(qint64 id, const QString &nome)
{
    edtCliente->setText(QLatin1Char('[') + QString::number(id) + QStringLiteral("] ") + nome);
    edtCliente->setCursorPosition(0);
    cbTipo->SetItemIndex(0);
    cbSituacao->SetItemIndex(0);
    dpInicio->SetDateTime(InicioPeriodoCliente());
    dpFim->SetDateTime(FimPeriodoPadrao());
    MontarFiltro();
    AtualizarTotais();
}

void TlstVendas::cbSituacaoChange() { timeConsulta->start(); }

void TlstVendas::Atualizar()
{
    MontarFiltro();
    AtualizarTotais();
}

void TlstVendas::BtnAddClick()
{
    Nomeado("TlstVendas.BtnAddClick", [this] {
        if (SomenteNumeros(edtCodigo->text()).isEmpty()) {
            ReiniciarFiltros(false);
            return;
        }
        bCalcular = true;
        if (!fFDMestre || fFDMestre->UpdateOptions.ReadOnly || !Ativo(BtnAdd) || !bVendSelect) {
            MsgBox(QStringLiteral("Não é possivel inserir registros"), QStringLiteral("Erro"), mbIconError, true);
            return;
        }
        // The seller who identified himself, whatever the box holds now.
        const qint32 vendedor = qint32(CodigoEntreColchetes(usuLogado));
        AbrirPedidoOuReconstruir(
            [this, vendedor](const TConfigInfoGeral &) {
                fVenda->Clear();
                fVenda->SetVendedor(vendedor);
                return true;
            },
            true, true);
    });
}

void TlstVendas::BtnEditClick()
{
    Nomeado("TlstVendas.BtnEditClick", [this] {
        if (!fFDMestre || fFDMestre->UpdateOptions.ReadOnly || !Ativo(BtnEdit)) {
            MsgBox(QStringLiteral("Não é possivel editar registros"), QStringLiteral("Erro"), mbIconError, true);
            return;
        }
        const qint64 id = IdVendaAtual();
        if (id == 0) {
            MsgBox(QStringLiteral("Não existe registro para exibir."), QStringLiteral("Erro"), mbIconError, true);
            return;
        }
        bCalcular = true;
        // An order gone meanwhile ("Venda não encontrada") opens nothing.
        AbrirPedidoOuReconstruir([this, id](const TConfigInfoGeral &geral) { return CarregarVendaSelecionada(id, geral); }, false, bAllVend);
    });
}

void TlstVendas::BtnDeleteClick()
{
    if (IdVendaAtual() != 0 && fFDMestre->FieldByName(QStringLiteral("status")).GetAsString().toUpper() != QLatin1String("A")) {
        MsgBox(QStringLiteral("Esta Venda NÃO pode ser Apagada"), windowTitle(), mbIconInformation, true);
        return;
    }
    TlstBase::BtnDeleteClick();
    AtualizarTotais();
}

void TlstVendas::BtnPrintClick()
{
    const qint64 id = IdVendaAtual();
    if (id == 0) return;
    // The order loads on the shared connection: the list stays as it is, on its row.
    if (CarregarVendaSelecionada(id, TConfigInfoGeral::Ler(DM1->FDConnection))) ImprimirVenda(*fVenda, this);
}

void TlstVendas::IrParaVenda(qint64 idVenda)
{
    fIrPara = 0;
    cxGrid1DBTableView1->unsetCursor();
    if (!fFDMestre->Active()) return;
    if (const int linha = LinhaDaVenda(idVenda); linha >= 0) {
        fFDMestre->SetRecNo(linha + 1);
        return;
    }
    const bool lendo = fFDMestre->FetchingInBackground();
    if (!lendo && !fFDMestre->CanFetchMore()) return;
    fIrPara = idVenda;
    fLinhaAntes = fFDMestre->CurrentRow();
    cxGrid1DBTableView1->setCursor(Qt::BusyCursor);
    // A read still running for an earlier move goes on to this one when it ends.
    if (!lendo) LerAteVenda();
}

void TlstVendas::LerAteVenda()
{
    const int campo = fFDMestre->FieldByName(QStringLiteral("idVenda")).Index();
    const qint64 id = fIrPara;
    // Newest first (a list sorted by the operator holds every row): the order's row, or the first
    // older one when the list does not hold it.
    fFDMestre->FetchInBackground(
        [campo, id](const TDataSet::TRow &linha) { return !linha[size_t(campo)].isNull() && linha[size_t(campo)].toInt64() <= id; },
        [this](std::exception_ptr erro) { Protegido([this, erro] { VendaChegou(erro); }); });
}

void TlstVendas::VendaChegou(std::exception_ptr erro)
{
    const qint64 id = std::exchange(fIrPara, 0);
    if (id == 0) return;  // no move awaits any more
    const int linha = LinhaDaVenda(id);
    const int campo = fFDMestre->FieldByName(QStringLiteral("idVenda")).Index();
    if (linha < 0 && !erro && fFDMestre->CanFetchMore() && fFDMestre->RowValue(fFDMestre->RecordCount() - 1, campo).toInt64() > id) {
        // A later move asked for an older order than the read went to.
        fIrPara = id;
        LerAteVenda();
        return;
    }
    cxGrid1DBTableView1->unsetCursor();
    if (erro) std::rethrow_exception(erro);
    if (linha >= 0 && fFDMestre->CurrentRow() == fLinhaAntes) fFDMestre->SetRecNo(linha + 1);
}

int TlstVendas::LinhaDaVenda(qint64 idVenda) const
{
    const TField *campo = fFDMestre->FindField(QStringLiteral("idVenda"));
    if (!campo) return -1;
    // From the end: a row just read is the last.
    for (int linha = fFDMestre->RecordCount() - 1; linha >= 0; --linha)
        if (fFDMestre->RowValue(linha, campo->Index()).toInt64() == idVenda) return linha;
    return -1;
}

void TlstVendas::btnEnvioEmailClick()
{
    const qint64 id = IdVendaAtual();
    if (id == 0 || fEnviando) return;
    const QString email = fFDMestre->FieldByName(QStringLiteral("email")).GetAsString().trimmed();
    EnviarVendaSelecionada(id, mbIconWarning, [&] { return EnviarEmail(email); });
}

void TlstVendas::EnviarVendaSelecionada(qint64 id, TMsgBoxFlags FlagsFalha, const std::function<std::optional<TAviso>()> &enviar)
{
    std::optional<TAviso> aviso;
    try {
        if (CarregarVendaSelecionada(id, TConfigInfoGeral::Ler(DM1->FDConnection))) aviso = enviar();
    } catch (const Exception &e) {
        aviso = TAviso{MotivoDaFalha(e), QString(), FlagsFalha};
    }
    if (aviso) MsgBox(aviso->Texto, windowTitle(), aviso->Flags, true);
}

std::optional<TAviso> TlstVendas::EnviarEmail(const QString &email)
{
    if (fVenda->GetDados()->Cliente->Email.trimmed().isEmpty()) return TAviso{QStringLiteral("Cliente não tem email cadastrado."), QString(), mbIconError};
    TCursorEspera espera;
    const TConfigEmailVenda config = LerConfigEmailVenda(DM1->FDConnectionAux());
    const std::shared_ptr<QTemporaryDir> pasta = PastaTemporaria();
    const QString arquivo = pasta->filePath(QStringLiteral("Proposta.pdf"));
    SalvarPdf(*fVenda, arquivo);
    QFile pdf(arquivo);
    if (!pdf.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    const MailMessage m = MontarEmailVenda(*fVenda, config.Remetente, email, SessaoPrograma().Empresa, pdf.readAll());
    const SmtpAccount conta = ContaEmailVenda(config);
    // A failure is a warning: the customer has nothing, and the operator must act on it.
    const auto aviso = [conta](const SmtpResult &r) {
        return r.sent ? TAviso{QStringLiteral("O envio foi concluído."), QString(), mbIconInformation}
                      : TAviso{TextoFalhaEmail(r, conta), QString(), mbIconWarning};
    };
    if (!config.UsarThread) {
        std::optional<TAviso> desfecho;
        EnviarEmailVenda(conta, m, false, this, [&](const SmtpResult &r) { desfecho = aviso(r); });
        return desfecho;
    }
    SetEnviando(true);
    // The folder goes when the session has ended, whether the list is still there or not.
    EnviarEmailVenda(conta, m, true, this, [this, pasta, aviso](const SmtpResult &r) {
        pasta->remove();
        SetEnviando(false);
        const TAviso a = aviso(r);
        MsgBox(a.Texto, windowTitle(), a.Flags, true);
    });
    return std::nullopt;
}

void TlstVendas::SetEnviando(bool enviando)
{
    fEnviando = enviando;
    for (QPushButton *b : {btnEnvioEmail, btnEnvioWhatsapp}) b->setEnabled(!enviando && (fLiberada || bAllVend));
}

void TlstVendas::btnEnvioWhatsappClick()
{
    const qint64 id = IdVendaAtual();
    if (id == 0) return;
    std::optional<QUrl> chat;
    EnviarVendaSelecionada(id, mbIconError, [&] { return EnviarWhatsApp(chat); });
    if (chat) AbrirLink(*chat, windowTitle());
}

std::optional<TAviso> TlstVendas::EnviarWhatsApp(std::optional<QUrl> &chat)
{
    if (fVenda->GetDados()->Cliente->Cel.trimmed().isEmpty()) {
        QString celular = InputBoxNumero(QStringLiteral("Digite o numero do cliente."), QStringLiteral("Digite apenas o DDD + Número."), QString());
        if (celular.isEmpty() || !ValidarCelular(celular)) return std::nullopt;
        fVenda->InformarCelularCliente(celular.remove(QLatin1Char(' ')));
    }
    const QString arquivo =
        PastaTemp() + QStringLiteral("proposta_") + QString::number(fVenda->GetDados()->IdVenda) + QStringLiteral(".pdf");
    auto envio = TReturnString::Falha(QString());
    {
        TCursorEspera espera;
        // The PDF carries the customer's data: it goes whatever happens.
        const struct TApagar {
            const QString &arquivo;
            ~TApagar() { QFile::remove(arquivo); }
        } apagar{arquivo};
        SalvarPdf(*fVenda, arquivo);
        envio = EnviarArquivo(arquivo, UrlEnvioArquivo(DM1->FDConnectionAux()));
    }
    if (envio.HasError) {
        GravarLogErro(QStringLiteral("TlstVendas.EnviarArquivo: ") + envio.Mensage, false);
        return TAviso{QStringLiteral("Não foi possivel enviar o arquivo para WhatsApp."), QString(), mbIconInformation};
    }
    chat = AbrirWhatsApp(envio.Value, fVenda->GetDados()->Cliente->Cel);
    return std::nullopt;
}

QUrl TlstVendas::AbrirWhatsApp(const QString &Link, const QString &Celular)
{
    return LinkPropostaWhatsApp(UrlWhatsApp(DM1->FDConnectionAux()), Celular, Link, fVenda->GetDados()->Tipo == QLatin1String("PRE"));
}

namespace {

// A step of "Buscar"'s look-ups. Stopped for a newer text: nothing more of this search runs.
// Any other error: the statement as written, which finds the same rows.
template <class Etapa>
auto EtapaDaBusca(TlstAuxiliar &lista, const Etapa &etapa) -> decltype(etapa())
{
    try {
        return etapa();
    } catch (const std::exception &) {
        if (lista.SegundoPlano() && lista.SegundoPlano()->Interrompida()) throw;
        return std::nullopt;
    }
}

}  // namespace

void TlstVendas::BtnLocalizarClick()
{
    TlstAuxiliar lista(this, &DM1->FDConnectionAux(), true);
    lista.setWindowTitle(QStringLiteral("Busca"));
    // Off the list's thread, on a session of its own: the newest text wins.
    lista.SetEmSegundoPlano();
    const QStringList condicoes = Filtro().CondicoesBusca();
    lista.SetModelo(ConsultaBuscaVendas(condicoes));
    // The customers' and sellers' names first, then their orders by index, and the order of that
    // number: these show at once while the period's own columns are read; the same rows in the end.
    auto etapas = std::make_shared<TBuscaVendasEmEtapas>(condicoes);
    lista.SetPrimeiras([&lista, etapas](const TPedidoBusca &pedido, const QStringList &linhas) {
        return EtapaDaBusca(lista, [&] { return etapas->Primeiras(lista.Sessao(), pedido, linhas); });
    });
    lista.SetRestringir([&lista, etapas](const TPedidoBusca &pedido, const QStringList &linhas) {
        return EtapaDaBusca(lista, [&] { return etapas->Restringir(lista.Sessao(), pedido, linhas); });
    });
    const TDataSet *linha = lista.Escolher();
    if (!linha) return;
    // The order's id, the first column of both.
    IrParaVenda(linha->Fields()[0].GetAsInt64());
    cxGrid1DBTableView1->setFocus();
}

void TlstVendas::BtnOkClick() { ReiniciarFiltros(false); }

std::optional<TGridTableView::TContentStyle> TlstVendas::cxGrid1DBTableView1StylesGetContentStyle(int row) const
{
    const TField *status = fFDMestre ? fFDMestre->FindField(QStringLiteral("status")) : nullptr;
    if (!status || row < 0 || row >= fFDMestre->RecordCount()) return std::nullopt;
    const std::optional<QColor> cor = CorSituacaoVenda(fFDMestre->RowValue(row, status->Index()).toString().toUpper());
    if (!cor) return std::nullopt;
    return TGridTableView::TContentStyle{*cor, QColor()};
}
