#include "shell/forms/fchPessoas.h"

#include "foundation/ConfigCartaoFidelidade.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBCheckBoxEx.h"
#include "foundation/forms/DBDateEditEx.h"
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/DBMaskEditEx.h"
#include "foundation/forms/DBMemoEx.h"
#include "foundation/forms/DBRadioGroupEx.h"
#include "foundation/forms/EditEx.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/ui/FormRows.h"
#include "shell/ConsultaCEP.h"
#include "shell/ConsultaWeb.h"
#include "shell/ConsultasPessoas.h"
#include "users/UAControls.h"

#include <QGridLayout>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Calls the handler whenever the control loses the focus, after its own handling.
class TAoSair : public QObject {
public:
    TAoSair(QWidget *control, std::function<void()> handler) : QObject(control), fHandler(std::move(handler))
    {
        control->installEventFilter(this);
        for (QWidget *filho : control->findChildren<QWidget *>()) filho->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) QTimer::singleShot(0, parent(), fHandler);
        return false;
    }

private:
    std::function<void()> fHandler;
};

// A control of the data module's person row: its component name and the column it edits.
template <class T = TDBEditEx>
T *Ligado(QWidget *pai, const char *nome, const char *campo)
{
    auto *c = new T(pai);
    c->setObjectName(QLatin1String(nome));
    c->SetDataBinding(&DM1->zqPessoas, QLatin1String(campo));
    return c;
}

void Aceitar(QLineEdit *editor, const char *forma)
{
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(forma)), editor));
}

}  // namespace

TfchPessoas::TfchPessoas(QWidget *parent) : TfchBase(parent)
{
    setObjectName(QStringLiteral("fchPessoas"));
    setWindowTitle(QStringLiteral("Ficha de Pessoas"));
    UAControls1->SetGroupName(QStringLiteral("Pessoas"));
    ConsultaWeb = std::make_shared<TConsultaWebCurl>();
    ConsultaCEP = std::make_shared<TConsultaCEPCurl>();
    DBENumReg->SetDataBinding(&Pessoa(), QStringLiteral("idPessoa"));

    auto *corpo = new QVBoxLayout(pnlCorpo);
    corpo->setContentsMargins(0, 0, 0, 0);
    auto *cabecalho = new QWidget(pnlCorpo);
    CriarCabecalho(cabecalho);
    corpo->addWidget(cabecalho);
    auto *dados = new QWidget(pnlCorpo);
    CriarDados(dados);
    corpo->addWidget(dados);
    corpo->addWidget(CriarGrupo());
    CriarAbas();
    corpo->addWidget(pgcPessoas, 1);

    TimerCnpj = new QTimer(this);
    TimerCnpj->setObjectName(QStringLiteral("TimerCnpj"));
    TimerCnpj->setSingleShot(true);
    TimerCnpj->setInterval(100);
    connect(TimerCnpj, &QTimer::timeout, this, [this] { Protegido([this] { PreencherCnpj(); }); });
    pnlConsulta = new QWidget(this);
    pnlConsulta->setObjectName(QStringLiteral("pnlConsulta"));
    auto *consulta = new QHBoxLayout(pnlConsulta);
    consulta->setContentsMargins(0, 0, 0, 0);
    lblConsulta = new QLabel(pnlConsulta);
    lblConsulta->setObjectName(QStringLiteral("lblConsulta"));
    btnPararConsulta = new QPushButton(QStringLiteral("Parar"), pnlConsulta);
    btnPararConsulta->setObjectName(QStringLiteral("btnPararConsulta"));
    btnPararConsulta->setToolTip(QStringLiteral("Parar a consulta"));
    btnPararConsulta->setAutoDefault(false);
    btnPararConsulta->setFocusPolicy(Qt::NoFocus);  // stopping does not take the operator from his field
    consulta->addWidget(lblConsulta);
    consulta->addWidget(btnPararConsulta);
    pnlConsulta->hide();
    LayoutBotoes->insertWidget(1, pnlConsulta);
    connect(btnPararConsulta, &QPushButton::clicked, this, [this] { PararConsultas(); });
    connect(btnAtualizarEndereco, &QPushButton::clicked, this, [this] { Protegido([this] { btnAtualizarEnderecoClick(); }); });
    connect(btnAtualizarDados, &QPushButton::clicked, this, [this] { Protegido([this] { btnAtualizarDadosClick(); }); });
    connect(btnCidade, &QPushButton::clicked, this, [this] { Protegido([this] { btnCidadeClick(); }); });
    connect(btnPais, &QPushButton::clicked, this, [this] { Protegido([this] { btnPaisClick(); }); });
    connect(edtContador, &TButtonEditEx::OnButtonClick, this, [this] { Protegido([this] { edtContadorButtonClick(); }); });
    connect(edtVendedor, &TButtonEditEx::OnButtonClick, this, [this] { Protegido([this] { edtVendedorButtonClick(); }); });
    connect(btnAdicionarFoto, &QPushButton::clicked, this, [this] { Protegido([this] { btnAdicionarFotoClick(); }); });
    connect(btnRemoverFoto, &QPushButton::clicked, this, [this] { Protegido([this] { btnRemoverFotoClick(); }); });
    connect(lbImagens, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { Protegido([this, item] { MostrarImagem(item->text()); }); });
    connect(dbrgTipo, &TRadioGroupEx::OnChange, this, [this] { Protegido([this] { MudarTipoPessoa(); }); });
    connect(dbeCpfCnpj, &TDBMaskEditEx::OnExit, this, [this] { Protegido([this] { CpfCnpjExit(); }); });
    connect(dbeCep, &TDBMaskEditEx::OnExit, this, [this] { Protegido([this] { CepExit(); }); });
    for (TDBCheckBoxEx *caixa : {dbcbCliente, dbcbFornecedor, dbcbTransportador, dbcbFuncionario, dbcbCredenciada, dbcbBeneficiario,
                                 dbcbFinanceira})
        connect(caixa, &QCheckBox::clicked, this, [this] { Protegido([this] { AtualizarAbas(); }); });
    new TAoSair(dbdtAdmissao, [this] { VerificarDataFutura(dbdtAdmissao, QStringLiteral("A data não pode ser uma data futura.")); });
    for (TDBDateEditEx *nascimento : {dbdtNascimento, dbdtNascimentoFunc})
        new TAoSair(nascimento, [this, nascimento] {
            VerificarDataFutura(nascimento, QStringLiteral("A data de nascimento não pode ser uma data futura."));
        });
}

TfchPessoas::~TfchPessoas() = default;

void TfchPessoas::UsarConsultas(std::unique_ptr<TConsultaWeb> web, std::unique_ptr<TConsultaCEP> cep)
{
    PararConsultas();
    ConsultaWeb = std::move(web);
    ConsultaCEP = std::move(cep);
}

TFDQuery &TfchPessoas::Pessoa() const { return DM1->zqPessoas; }

int TfchPessoas::IdPessoa() const
{
    const TField *id = Pessoa().Active() ? Pessoa().FindField(QStringLiteral("idPessoa")) : nullptr;
    return id && !id->IsNull() ? id->GetAsInteger() : 0;
}

// Puts the person into edit state when it is not being edited; false when it cannot be.
bool TfchPessoas::Editar()
{
    TFDQuery &p = Pessoa();
    if (!p.Active()) return false;
    if (p.State() != dsEdit && p.State() != dsInsert) p.Edit();
    return true;
}

void TfchPessoas::CriarCabecalho(QWidget *area)
{
    auto *linha = new QHBoxLayout(area);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Dt. Cadastro"), area));
    dbdtCadastro = Ligado<TDBDateEditEx>(area, "dbdtCadastro", "dtCadastro");
    dbdtCadastro->setReadOnly(true);
    dbdtCadastro->setFocusPolicy(Qt::NoFocus);
    // Its text box takes the focus for it: no Tab stop there either.
    for (QLineEdit *texto : dbdtCadastro->findChildren<QLineEdit *>()) texto->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(dbdtCadastro);
    linha->addWidget(new QLabel(QStringLiteral("Usuário"), area));
    edtUsuario = new TEditEx(area);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->SetReadOnlyEx(true);
    edtUsuario->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(edtUsuario, 1);
    linha->addWidget(new QLabel(QStringLiteral("Vendedor"), area));
    edtVendedor = new TButtonEditEx(area);
    edtVendedor->setObjectName(QStringLiteral("edtVendedor"));
    edtVendedor->SetReadOnlyEx(true);
    linha->addWidget(edtVendedor, 1);
    btnAtualizarEndereco = new QPushButton(QStringLiteral("Atualizar Endereço"), area);
    btnAtualizarEndereco->setObjectName(QStringLiteral("btnAtualizarEndereco"));
    btnAtualizarDados = new QPushButton(QStringLiteral("Atualizar Dados Cadastrais"), area);
    btnAtualizarDados->setObjectName(QStringLiteral("btnAtualizarDados"));
    for (QPushButton *b : {btnAtualizarEndereco, btnAtualizarDados}) {
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
}

void TfchPessoas::CriarDados(QWidget *area)
{
    const auto reticencias = [area](const char *nome) {
        auto *b = new QPushButton(QStringLiteral("..."), area);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        return b;
    };
    // Made in the order of the rows below, which is the order Tab visits them in.
    cbStatus = new TComboBoxEx2(area);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->SetItems({QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("[B] Baixada"),
                        QStringLiteral("[D] Desvinculada")});
    dbrgTipo = new TDBRadioGroupEx(area);
    dbrgTipo->setObjectName(QStringLiteral("dbrgTipo"));
    dbrgTipo->setFlat(true);
    dbrgTipo->AddItem(QStringLiteral("Física"), Variant(QStringLiteral("F")));
    dbrgTipo->AddItem(QStringLiteral("Jurídica"), Variant(QStringLiteral("J")));
    if (auto *botoes = qobject_cast<QBoxLayout *>(dbrgTipo->layout())) {
        botoes->setDirection(QBoxLayout::LeftToRight);
        botoes->setContentsMargins(0, 0, 0, 0);
    }
    dbrgTipo->SetDataBinding(&Pessoa(), QStringLiteral("tipo"));
    dbeCpfCnpj = new TDBMaskEditEx(area);
    dbeCpfCnpj->setObjectName(QStringLiteral("dbeCpfCnpj"));
    dbeCpfCnpj->SetSalvarLiterais(false);
    dbeCpfCnpj->SetDataBinding(&Pessoa(), QStringLiteral("cpfCnpj"));
    dbeRgIe = Ligado(area, "dbeRgIe", "rgIe");
    Aceitar(dbeRgIe, "[0-9./-]*");
    dbeRazaoSocial = Ligado(area, "dbeRazaoSocial", "razaoSocial");
    dbeNomeFantasia = Ligado(area, "dbeNomeFantasia", "nomeFantasia");
    dbeTel = Ligado(area, "dbeTel", "tel");
    dbeCel = Ligado(area, "dbeCel", "cel");
    for (TDBEditEx *fone : {dbeTel, dbeCel}) {
        Aceitar(fone, "[0-9]{0,11}");
        fone->setMaxLength(11);
    }
    dbeEmail = Ligado(area, "dbeEmail", "email");
    dbeEmail->SetUpperCase(false);
    dbeCep = new TDBMaskEditEx(area);
    dbeCep->setObjectName(QStringLiteral("dbeCep"));
    dbeCep->setInputMask(QStringLiteral("00.000-000;_"));
    dbeCep->SetSalvarLiterais(false);
    dbeCep->SetDataBinding(&Pessoa(), QStringLiteral("cep"));
    dbePais = Ligado(area, "dbePais", "pais");
    btnPais = reticencias("btnPais");
    dbeUf = Ligado(area, "dbeUf", "uf");
    dbeCidade = Ligado(area, "dbeCidade", "cidade");
    btnCidade = reticencias("btnCidade");
    // Country and city come from their lists only.
    for (TDBEditEx *e : {dbePais, dbeUf, dbeCidade}) {
        e->SetReadOnlyEx(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    dbeBairro = Ligado(area, "dbeBairro", "bairro");
    dbeLogradouro = Ligado(area, "dbeLogradouro", "logradouro");
    dbeNumero = Ligado(area, "dbeNumero", "numero");
    Aceitar(dbeNumero, "[0-9]*");
    dbeComplemento = Ligado(area, "dbeComplemento", "complemento");
    dbmObs = Ligado<TDBMemoEx>(area, "dbmObs", "obs");
    dbmObs->setFixedHeight(44);

    TFormRows grade(area, 4);
    grade.Linha().Por("Status", cbStatus).Por("Tipo Pessoa", dbrgTipo).Por("CPF / CNPJ", dbeCpfCnpj).Por("RG / IE", dbeRgIe);
    grade.Linha().Por(2, "Razão Social", dbeRazaoSocial).Por(2, "Nome Fantasia", dbeNomeFantasia);
    grade.Linha().Por("Fone", dbeTel).Por("Celular", dbeCel).Por(2, "E-Mail", dbeEmail);
    grade.Linha().Por("CEP", dbeCep).Por("País", dbePais).PorAoLado(btnPais).Por("UF", dbeUf).Por("Cidade", dbeCidade)
        .PorAoLado(btnCidade);
    grade.Linha().Por("Bairro", dbeBairro).Por("Logradouro", dbeLogradouro).Por("Número", dbeNumero)
        .Por("Complemento", dbeComplemento);
    grade.Linha().Por(4, "Observações", dbmObs);
    grade.Grade()->setContentsMargins(0, 0, 0, 0);
    grade.Grade()->setVerticalSpacing(4);
}

QWidget *TfchPessoas::CriarGrupo()
{
    gbGrupo = new QGroupBox(QStringLiteral("Grupo"), pnlCorpo);
    gbGrupo->setObjectName(QStringLiteral("gbGrupo"));
    auto *linha = new QHBoxLayout(gbGrupo);
    const auto caixa = [&](const char *nome, const QString &texto, const char *campo) {
        auto *c = Ligado<TDBCheckBoxEx>(gbGrupo, nome, campo);
        c->setText(texto);
        linha->addWidget(c);
        return c;
    };
    dbcbCliente = caixa("dbcbCliente", QStringLiteral("Cliente"), "tpCliente");
    dbcbFornecedor = caixa("dbcbFornecedor", QStringLiteral("Fornecedor"), "tpFornecedor");
    dbcbTransportador = caixa("dbcbTransportador", QStringLiteral("Transportador"), "tpTransportador");
    dbcbFuncionario = caixa("dbcbFuncionario", QStringLiteral("Funcionário"), "tpFuncionario");
    dbcbCredenciada = caixa("dbcbCredenciada", QStringLiteral("Contador/Credenciado"), "tpCredenciada");
    dbcbBeneficiario = caixa("dbcbBeneficiario", QStringLiteral("Beneficiário"), "tpBeneficiario");
    dbcbFinanceira = caixa("dbcbFinanceira", QStringLiteral("Financeira"), "tpFinanceira");
    linha->addStretch(1);
    return gbGrupo;
}

void TfchPessoas::CriarAbas()
{
    pgcPessoas = new QTabWidget(pnlCorpo);
    pgcPessoas->setObjectName(QStringLiteral("pgcPessoas"));
    const auto aba = [this](const char *nome, const QString &titulo) {
        auto *pagina = new QWidget(pgcPessoas);
        pagina->setObjectName(QLatin1String(nome));
        pgcPessoas->addTab(pagina, titulo);
        return pagina;
    };
    tsCliente = aba("tsCliente", QStringLiteral("Cliente"));
    tsTransportador = aba("tsTransportador", QStringLiteral("Transportador"));
    tsFuncionario = aba("tsFuncionario", QStringLiteral("Funcionário"));
    tabCreditos = aba("tabCreditos", QStringLiteral("Créditos"));
    // The group that carries the right: the rights component shows what it unlocks, which a tab
    // page must not do by itself.
    tsCreditos = new QWidget(tabCreditos);
    tsCreditos->setObjectName(QStringLiteral("tsCreditos"));
    auto *pagina = new QVBoxLayout(tabCreditos);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addWidget(tsCreditos);
    tsBeneficiario = aba("tsBeneficiario", QStringLiteral("Beneficiário"));
    tsImagens = aba("tsImagens", QStringLiteral("Imagens"));
    tsContador = aba("tsContador", QStringLiteral("Contador / Credenciada"));
    CriarAbaCliente();
    CriarAbaTransportador();
    CriarAbaFuncionario();
    CriarAbaCreditos();
    dbePRT = Ligado(tsBeneficiario, "dbePRT", "pRT");
    TFormRows beneficiario(tsBeneficiario);
    beneficiario.Linha().Por("Percentual RT", dbePRT);
    CriarAbaImagens();
}

void TfchPessoas::CriarAbaCliente()
{
    auto *esquerda = new QWidget(tsCliente), *direita = new QWidget(tsCliente);
    auto *colunas = new QHBoxLayout(tsCliente);
    colunas->addWidget(esquerda, 1);
    colunas->addWidget(direita, 1);
    const auto combo = [](QWidget *pai, const char *nome) {
        auto *c = new TComboBoxEx2(pai);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    const auto radio = [](QWidget *pai, const char *nome, const char *campo, const QList<QPair<QString, QString>> &itens) {
        auto *r = new TDBRadioGroupEx(pai);
        r->setObjectName(QLatin1String(nome));
        for (const auto &[texto, valor] : itens) r->AddItem(texto, Variant(valor));
        r->SetDataBinding(&DM1->zqPessoas, QLatin1String(campo));
        return r;
    };
    const auto painel = [direita](const char *nome) {
        auto *p = new QWidget(direita);
        p->setObjectName(QLatin1String(nome));
        return p;
    };
    dbeSuframa = Ligado(esquerda, "dbeSuframa", "suframa");
    dbeLimiteCredito = Ligado(esquerda, "dbeLimiteCredito", "limiteCredito");
    cbClassificacao = combo(esquerda, "cbClassificacao");
    edtContador = new TButtonEditEx(esquerda);
    edtContador->setObjectName(QStringLiteral("edtContador"));
    edtContador->SetReadOnlyEx(true);
    dbeProfissao = Ligado(esquerda, "dbeProfissao", "profissao");
    dbeNomeMae = Ligado(esquerda, "dbeNomeMae", "nomeMae");
    Aceitar(dbeNomeMae, "[^0-9]*");
    dbdtNascimento = Ligado<TDBDateEditEx>(esquerda, "dbdtNascimento", "dtNascimento");
    cbEstadoCivil = combo(direita, "cbEstadoCivil");
    cbDiaVencimento = combo(direita, "cbDiaVencimento");
    cbPlanoVenda = combo(direita, "cbPlanoVenda");
    cbRota = combo(direita, "cbRota");
    pnlPontos = painel("pnlPontos");
    dbePontosPorValorPago = Ligado(pnlPontos, "dbePontosPorValorPago", "PontosPorValorPago");
    // The monthly customer's contract.
    pnlMensalista = painel("pnlMensalista");
    cbFaixaPreco = combo(pnlMensalista, "cbFaixaPreco");
    dbeContratoNumero = Ligado(pnlMensalista, "dbeContratoNumero", "contratoNumero");
    dbeContratoValor = Ligado(pnlMensalista, "dbeContratoValor", "contratoValor");
    dbdtContrato = Ligado<TDBDateEditEx>(pnlMensalista, "dbdtContrato", "contratoData");
    dbrgTipoMensalidade = radio(pnlMensalista, "dbrgTipoMensalidade", "tipoMensalidade",
                                {{QStringLiteral("Mensal"), QStringLiteral("M")}, {QStringLiteral("Anual"), QStringLiteral("A")}});
    dbrgAdicional = radio(pnlMensalista, "dbrgAdicional", "adicional",
                          {{QStringLiteral("Sim"), QStringLiteral("S")}, {QStringLiteral("Não"), QStringLiteral("N")}});
    dbrgBancoOnline = radio(pnlMensalista, "dbrgBancoOnline", "bancoOnline",
                            {{QStringLiteral("SIM"), QStringLiteral("SIM")}, {QStringLiteral("NÃO"), QStringLiteral("NÃO")}});

    TFormRows colunaEsquerda(esquerda);
    colunaEsquerda.Linha().Por("SUFRAMA", dbeSuframa);
    colunaEsquerda.Linha().Por("Limite Crédito", dbeLimiteCredito);
    colunaEsquerda.Linha().Por("Classificação", cbClassificacao);
    colunaEsquerda.Linha().Por("Contador / Credenciado", edtContador);
    colunaEsquerda.Linha().Por("Profissão", dbeProfissao);
    colunaEsquerda.Linha().Por("Mãe", dbeNomeMae);
    colunaEsquerda.Linha().Por("Dt. Nascimento", dbdtNascimento);
    TFormRows colunaDireita(direita);
    colunaDireita.Linha().Por("Estado Civil", cbEstadoCivil);
    colunaDireita.Linha().Por("DiaVencimento", cbDiaVencimento);
    colunaDireita.Linha().Por("Plano de Venda Padrão", cbPlanoVenda);
    colunaDireita.Linha().Por("Rota Entrega", cbRota);
    colunaDireita.Linha().Por(pnlPontos);
    colunaDireita.Linha().Por(pnlMensalista);
    TFormRows pontos(pnlPontos);
    pontos.Linha().Por("Pontos por Valor Pago", dbePontosPorValorPago);
    TFormRows mensalista(pnlMensalista);
    mensalista.Linha().Por("Faixa de Preço", cbFaixaPreco);
    mensalista.Linha().Por("Contrato", dbeContratoNumero);
    mensalista.Linha().Por("Valor Contrato", dbeContratoValor);
    mensalista.Linha().Por("Dt. Contrato", dbdtContrato);
    mensalista.Linha().Por("Plano Mensalidade", dbrgTipoMensalidade);
    mensalista.Linha().Por("Tem Adicional", dbrgAdicional);
    mensalista.Linha().Por("Banco Online", dbrgBancoOnline);
    for (QWidget *coluna : {esquerda, direita, pnlPontos, pnlMensalista}) coluna->layout()->setContentsMargins(0, 0, 0, 0);
}

void TfchPessoas::CriarAbaTransportador()
{
    dbePlacaVeiculo = Ligado(tsTransportador, "dbePlacaVeiculo", "placaVeiculo");
    cbUfVeiculo = new TComboBoxEx2(tsTransportador);
    cbUfVeiculo->setObjectName(QStringLiteral("cbUfVeiculo"));
    dbeRntc = Ligado(tsTransportador, "dbeRntc", "rntc");
    TFormRows transportador(tsTransportador);
    transportador.Linha().Por("Placa", dbePlacaVeiculo);
    transportador.Linha().Por("UF", cbUfVeiculo);
    transportador.Linha().Por("RNTC (ANTT)", dbeRntc);
}

void TfchPessoas::CriarAbaFuncionario()
{
    QWidget *aba = tsFuncionario;
    dbdtAdmissao = Ligado<TDBDateEditEx>(aba, "dbdtAdmissao", "dtAdmissao");
    dbdtNascimentoFunc = Ligado<TDBDateEditEx>(aba, "dbdtNascimentoFunc", "dtNascimento");
    dbdtSaida = Ligado<TDBDateEditEx>(aba, "dbdtSaida", "dtSaida");
    dbeProfissaoFunc = Ligado(aba, "dbeProfissaoFunc", "profissao");
    dbeSalarioFixo = Ligado(aba, "dbeSalarioFixo", "salarioFixo");
    dbeComissaoVenda = Ligado(aba, "dbeComissaoVenda", "comissaoVenda");
    dbeComissaoServico = Ligado(aba, "dbeComissaoServico", "comissaoServico");
    TFormRows funcionario(aba);
    funcionario.Linha().Por("Dt. Entrada", dbdtAdmissao);
    funcionario.Linha().Por("Dt. Nascimento", dbdtNascimentoFunc);
    funcionario.Linha().Por("Dt. Saída", dbdtSaida);
    funcionario.Linha().Por("Profissão", dbeProfissaoFunc);
    funcionario.Linha().Por("Salário Fixo", dbeSalarioFixo);
    funcionario.Linha().Por("Comis. Venda", dbeComissaoVenda);
    funcionario.Linha().Por("Comis. OS", dbeComissaoServico);
}

void TfchPessoas::CriarAbaCreditos()
{
    auto *layout = new QVBoxLayout(tsCreditos);
    auto *totais = new QHBoxLayout;
    const auto total = [&](const char *nome, const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, tsCreditos));
        auto *valor = new QLabel(tsCreditos);
        valor->setObjectName(QLatin1String(nome));
        totais->addWidget(valor);
        totais->addSpacing(24);
        return valor;
    };
    lblCreditos = total("lblCreditos", QStringLiteral("Créditos:"));
    lblDebitos = total("lblDebitos", QStringLiteral("Débitos:"));
    lblSaldo = total("lblSaldo", QStringLiteral("Saldo:"));
    totais->addStretch(1);
    layout->addLayout(totais);
    grdCreditos = new TDBGridEx(tsCreditos);
    grdCreditos->setObjectName(QStringLiteral("grdCreditos"));
    layout->addWidget(grdCreditos, 1);
}

void TfchPessoas::CriarAbaImagens()
{
    auto *layout = new QHBoxLayout(tsImagens);
    auto *esquerda = new QVBoxLayout;
    lbImagens = new QListWidget(tsImagens);
    lbImagens->setObjectName(QStringLiteral("lbImagens"));
    esquerda->addWidget(lbImagens, 1);
    btnAdicionarFoto = new QPushButton(QStringLiteral("Adicionar Foto 3 x 4"), tsImagens);
    btnAdicionarFoto->setObjectName(QStringLiteral("btnAdicionarFoto"));
    btnRemoverFoto = new QPushButton(QStringLiteral("Remover Foto 3 x 4"), tsImagens);
    btnRemoverFoto->setObjectName(QStringLiteral("btnRemoverFoto"));
    for (QPushButton *b : {btnAdicionarFoto, btnRemoverFoto}) {
        b->setAutoDefault(false);
        esquerda->addWidget(b);
    }
    layout->addLayout(esquerda);
    imgFoto = new QLabel(tsImagens);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(180, 240);  // a 3 x 4 picture
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(imgFoto);
    layout->addStretch(1);
}

void TfchPessoas::FormCreate()
{
    TfchBase::FormCreate();
    PreencherListas();
    SelecionarValores();
    TFDQuery &p = Pessoa();
    if (p.State() == dsInsert) {
        p.FieldByName(QStringLiteral("dtCadastro")).AsDateTime = TDateTime::fromDate(Clock::Today());
        if (const QString operador = SessaoPrograma().IdOperadorTexto(); !operador.isEmpty()) {
            p.FieldByName(QStringLiteral("idUsuario")).AsString = operador;
            p.FieldByName(QStringLiteral("nomeExibicao")).AsString = SessaoPrograma().NomeOperador;
        }
    }
    // The credit rows of the person; a new one has none yet.
    TFDQuery &d = DM1->zqDiferenca;
    d.Close();
    fSqlDiferenca = d.SQL.Lines();
    d.SQL.Assign(SqlDiferencasPessoa());
    d.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa();
    d.Open();
    pnlPontos->setVisible(TConfigCartaoFidelidade::Ler(DM1->FDConnection).Ativado);
    MudarTipoPessoa();
}

void TfchPessoas::FormShow()
{
    Credt = tsCreditos->isEnabled();
    Func = dbcbFuncionario->isEnabled();
    MostrarUsuario();
    grdCreditos->SetDataSet(&DM1->zqDiferenca);
    AtualizarCreditos();
    AtualizarAbas();
    AtualizarMensalista();
    CarregarImagens();
    TfchBase::FormShow();
}

void TfchPessoas::FormClose()
{
    PararConsultas();
    grdCreditos->SetDataSet(nullptr);
    TFDQuery &d = DM1->zqDiferenca;
    d.Close();
    if (!fSqlDiferenca.isEmpty()) d.SQL.Assign(fSqlDiferenca);
    TfchBase::FormClose();
}

void TfchPessoas::PreencherListas()
{
    TFDConnection &c = DM1->FDConnection;
    cbEstadoCivil->SetItems({QStringLiteral("[So] Solteiro"), QStringLiteral("[C] Casado"), QStringLiteral("[Se] Separado"),
                             QStringLiteral("[D] Divorciado"), QStringLiteral("[V] Viúvo")});
    cbClassificacao->SetItems(ListaClassificacoes(c));
    QStringList dias{QStringLiteral("Sem")};
    for (int dia = 1; dia <= 28; ++dia) dias << QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
    cbDiaVencimento->SetItems(dias);
    cbFaixaPreco->SetItems(ListaFaixasPreco(c));
    cbPlanoVenda->SetItems(ListaPlanosVenda(c));
    cbRota->SetItems(ListaRotas(c));
    cbUfVeiculo->SetItems(QStringList{QString()} + UfsCidades(c));
}

void TfchPessoas::SelecionarValores()
{
    const TFDQuery &p = Pessoa();
    const auto texto = [&p](const char *campo) { return p.FieldByName(QLatin1String(campo)).GetAsString(); };
    cbStatus->SetIndexByCode(texto("status"), 0);
    cbEstadoCivil->SetIndexByCode(texto("estadoCivil"), -1);
    const int classificacao = p.FieldByName(QStringLiteral("idClassificacao")).GetAsInteger();
    cbClassificacao->SetIndexByCode(QString::number(classificacao), 0);
    const int rota = p.FieldByName(QStringLiteral("idRota")).GetAsInteger();
    cbRota->SetIndexByCode(QString::number(rota), 0);
    const TField &faixa = p.FieldByName(QStringLiteral("idFaixaPreco"));
    cbFaixaPreco->SetIndexByCode(faixa.IsNull() ? QString() : faixa.GetAsString(), 0);
    cbPlanoVenda->SetIndexByCode(QString::number(p.FieldByName(QStringLiteral("idPlanoVenda")).GetAsInteger()), 0);
    const int dia = p.FieldByName(QStringLiteral("diaVencimento")).GetAsInteger();
    cbDiaVencimento->SetItemIndex(dia >= 0 && dia <= 28 ? dia : 0);
    cbUfVeiculo->SetItemIndex(qMax(0, cbUfVeiculo->Items().indexOf(texto("ufVeiculo").toUpper())));
    const TField &contador = p.FieldByName(QStringLiteral("idContador"));
    if (!contador.IsNull() && contador.GetAsInteger() > 0) {
        edtContador->setText(
            QStringLiteral("[%1] %2").arg(contador.GetAsInteger()).arg(RazaoSocialPessoa(DM1->FDConnection, contador.GetAsInteger())));
    } else {
        edtContador->clear();
    }
}

void TfchPessoas::MudarTipoPessoa()
{
    const TFDQuery &p = Pessoa();
    if (!p.Active()) return;
    const bool juridica = p.FieldByName(QStringLiteral("tipo")).GetAsString() == QLatin1String("J");
    dbeCpfCnpj->setInputMask(juridica ? QStringLiteral("00.000.000/0000-00;_") : QStringLiteral("000.000.000-00;_"));
    dbeCpfCnpj->setText(p.FieldByName(QStringLiteral("cpfCnpj")).GetAsString());
}

void TfchPessoas::MostrarUsuario()
{
    const TFDQuery &p = Pessoa();
    const TField &id = p.FieldByName(QStringLiteral("idUsuario"));
    edtUsuario->setText(id.IsNull() ? QString()
                                    : QStringLiteral("[") + id.GetAsString() + QStringLiteral("] ") +
                                          p.FieldByName(QStringLiteral("nomeExibicao")).GetAsString());
}

void TfchPessoas::AtualizarAbas()
{
    Func = dbcbFuncionario->isEnabled();
    Credt = tsCreditos->isEnabled();
    const bool cliente = dbcbCliente->isChecked();
    const QList<QPair<QWidget *, bool>> abas{{tsCliente, cliente},
                                             {tsTransportador, dbcbTransportador->isChecked()},
                                             {tsFuncionario, dbcbFuncionario->isChecked() && Func},
                                             {tsBeneficiario, dbcbBeneficiario->isChecked()},
                                             {tsContador, dbcbCredenciada->isChecked()},
                                             {tabCreditos, cliente && Credt},
                                             {tsImagens, cliente}};
    for (const auto &[pagina, visivel] : abas) pgcPessoas->setTabVisible(pgcPessoas->indexOf(pagina), visivel);
    const bool algum = cliente || dbcbTransportador->isChecked() || dbcbFuncionario->isChecked() || dbcbCredenciada->isChecked() ||
                       dbcbBeneficiario->isChecked();
    pgcPessoas->setVisible(algum);
    // The first visible in the order Cliente, Transportador, Funcionário, Beneficiário, Contador.
    for (int i = 0; i < 5; ++i)
        if (abas[i].second) {
            pgcPessoas->setCurrentWidget(abas[i].first);
            break;
        }
}

void TfchPessoas::AtualizarMensalista()
{
    const QString mensalista = Pessoa().FieldByName(QStringLiteral("mensalista")).GetAsString().trimmed().toUpper();
    pnlMensalista->setVisible(mensalista == QLatin1String("S") || mensalista == QLatin1String("SIM"));
}

void TfchPessoas::VerificarDataFutura(TDBDateEditEx *editor, const QString &mensagem)
{
    if (!editor->isVisible() || editor->hasFocus()) return;
    const QDate data = editor->Data();
    if (!data.isValid() || data <= Clock::Today()) return;
    MsgBox(mensagem, windowTitle(), mbIconInformation, true);
    editor->setFocus();
}
