/*
 * Builds and runs the window in which one person's record is edited, the row being the current one
 * of the data module's person query. The constructor makes the controls and connects their
 * signals; bound editors work on the row directly, while the combo boxes and the "[id] name" boxes
 * are unbound and are filled from it by code. FormCreate then loads the lists, selects the row's
 * values, gives a new row its defaults and turns the shared credit query to this person. FormShow
 * reads the operator's rights and decides which tabs and panels show, and FormClose gives the
 * credit query its own SQL back.
 */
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
    // The watched control is the filter's parent, so the filter is destroyed with it and callers
    // need not keep the pointer.
    TAoSair(QWidget *control, std::function<void()> handler) : QObject(control), fHandler(std::move(handler))
    {
        control->installEventFilter(this);
        // A date editor is made of several widgets and an inner text box may be the one that gets
        // the focus events, so the children are watched too. Only children that exist at this
        // moment are covered.
        for (QWidget *filho : control->findChildren<QWidget *>()) filho->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The zero timer puts the handler off until the event loop runs again, when the focus has
        // settled on its new owner and the handler can ask where it is. With the control as
        // context, the call is dropped if the control is destroyed meanwhile. Moving between two
        // children of the same control also brings us here.
        if (event->type() == QEvent::FocusOut) QTimer::singleShot(0, parent(), fHandler);
        return false;
    }

private:
    std::function<void()> fHandler;
};

// A control bound to the column it edits in the data module's person row.
template <class T>
T *Ligado(T *control, const char *campo)
{
    // The control is given the address of the data module's query, so DM1 must exist before this
    // form is constructed.
    control->SetDataBinding(&DM1->zqPessoas, QLatin1String(campo));
    return control;
}

// A control of the row (or of a row of its own, `form.Linha()`), declared with its caption and
// bound to its column.
template <class T = TDBEditEx, class Linha>
T *Ligado(Linha &&linha, int pares, const char *nome, const TRotulo &rotulo, const char *campo)
{
    // The forwarding reference lets callers pass a named row, to put several fields on one line,
    // or the temporary from form.Linha() for a field alone on its line.
    return Ligado(linha.template Campo<T>(pares, nome, rotulo), campo);
}
template <class T = TDBEditEx, class Linha>
T *Ligado(Linha &&linha, const char *nome, const TRotulo &rotulo, const char *campo)
{
    return Ligado<T>(linha, 1, nome, rotulo, campo);
}

void Aceitar(QLineEdit *editor, const char *forma)
{
    // The validator must match the whole text, so a pattern such as [0-9]* refuses any other
    // character typed or pasted. It does not check text set by code through setText. The editor
    // owns the validator.
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(forma)), editor));
}

}  // namespace

// The control members have no initial value in the class, so the Criar methods must all run before
// the connects and focus filters below, which use those pointers.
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
    // Only the tabs have a stretch factor, so they take the height left over by the header, the
    // main data and the group boxes.
    corpo->addWidget(pgcPessoas, 1);

    // Single shot: each start leads to one fill 100 ms later, run from the event loop. A start
    // while it is still waiting begins the wait again, so two quick starts give one fill.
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
    // Placed second in the button row inherited from the base form. It is hidden just above and
    // takes no room until a look-up shows it.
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
    // The document's mask depends on the person type, so a change of type has to lay the document
    // out again.
    connect(dbrgTipo, &TRadioGroupEx::OnChange, this, [this] { Protegido([this] { MudarTipoPessoa(); }); });
    connect(dbeCpfCnpj, &TDBMaskEditEx::OnExit, this, [this] { Protegido([this] { CpfCnpjExit(); }); });
    connect(dbeCep, &TDBMaskEditEx::OnExit, this, [this] { Protegido([this] { CepExit(); }); });
    // The clicked signal comes from the operator and not from setChecked, so loading a row into
    // the boxes does not rebuild the tabs; FormShow makes that first call itself. Supplier and
    // finance company have no tab of their own in AtualizarAbas.
    for (TDBCheckBoxEx *caixa : {dbcbCliente, dbcbFornecedor, dbcbTransportador, dbcbFuncionario, dbcbCredenciada, dbcbBeneficiario,
                                 dbcbFinanceira})
        connect(caixa, &QCheckBox::clicked, this, [this] { Protegido([this] { AtualizarAbas(); }); });
    new TAoSair(dbdtAdmissao, [this] { VerificarDataFutura(dbdtAdmissao, QStringLiteral("A data não pode ser uma data futura.")); });
    // The two birth date editors sit on different tabs but edit the same column, so both need the
    // check.
    for (TDBDateEditEx *nascimento : {dbdtNascimento, dbdtNascimentoFunc})
        new TAoSair(nascimento, [this, nascimento] {
            VerificarDataFutura(nascimento, QStringLiteral("A data de nascimento não pode ser uma data futura."));
        });
}

TfchPessoas::~TfchPessoas() = default;

void TfchPessoas::UsarConsultas(std::unique_ptr<TConsultaWeb> web, std::unique_ptr<TConsultaCEP> cep)
{
    // Running look-ups are stopped before their clients are replaced. A thread that still shares
    // the old client keeps it alive after the assignments below, because the members are shared
    // pointers.
    PararConsultas();
    ConsultaWeb = std::move(web);
    ConsultaCEP = std::move(cep);
}

// The query belongs to the data module and not to the form: edits made through this reference are
// made on the shared row.
TFDQuery &TfchPessoas::Pessoa() const { return DM1->zqPessoas; }

int TfchPessoas::IdPessoa() const
{
    // Gives 0 when the query is closed, the column is missing or the id is still null, as it can
    // be for a person not yet stored. Callers can therefore use 0 as "no person" without testing
    // the query first.
    const TField *id = Pessoa().Active() ? Pessoa().FindField(QStringLiteral("idPessoa")) : nullptr;
    return id && !id->IsNull() ? id->GetAsInteger() : 0;
}

// Puts the person into edit state when it is not being edited; false when it cannot be.
bool TfchPessoas::Editar()
{
    TFDQuery &p = Pessoa();
    if (!p.Active()) return false;
    // A row being inserted must stay in that state, so Edit is called only when the row is in
    // neither of the two editing states.
    if (p.State() != dsEdit && p.State() != dsInsert) p.Edit();
    return true;
}

void TfchPessoas::CriarCabecalho(QWidget *area)
{
    TFormRows cabecalho(area, 3);
    TFormRow linha = cabecalho.Linha();
    dbdtCadastro = Ligado<TDBDateEditEx>(linha, "dbdtCadastro", "Dt. Cadastro", "dtCadastro");
    dbdtCadastro->setReadOnly(true);
    dbdtCadastro->setFocusPolicy(Qt::NoFocus);
    // Its text box takes the focus for it: no Tab stop there either.
    for (QLineEdit *texto : dbdtCadastro->findChildren<QLineEdit *>()) texto->setFocusPolicy(Qt::NoFocus);
    // Not bound to a column: MostrarUsuario composes its text from the user's id and name.
    edtUsuario = linha.Campo<TEditEx>("edtUsuario", "Usuário");
    edtUsuario->SetReadOnlyEx(true);
    edtUsuario->setFocusPolicy(Qt::NoFocus);
    edtVendedor = linha.Campo<TButtonEditEx>("edtVendedor", "Vendedor");
    // The text cannot be typed, but unlike the two boxes before it this one keeps its focus
    // policy; its button is what opens the choice.
    edtVendedor->SetReadOnlyEx(true);
    btnAtualizarEndereco = linha.Controle<QPushButton>("btnAtualizarEndereco", QStringLiteral("Atualizar Endereço"));
    btnAtualizarDados = linha.Controle<QPushButton>("btnAtualizarDados", QStringLiteral("Atualizar Dados Cadastrais"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a field could
    // then press one of them. The other buttons of this form are set the same way.
    for (QPushButton *b : {btnAtualizarEndereco, btnAtualizarDados}) b->setAutoDefault(false);
    // The date keeps its own width; the operator's and the seller's names share the rest.
    cabecalho.Grade()->setColumnStretch(1, 0);
    cabecalho.Grade()->setContentsMargins(0, 0, 0, 0);
}

void TfchPessoas::CriarDados(QWidget *area)
{
    // Makes the small "..." button of a field. It is called right after the field it serves and
    // before the next one is added to the row, so the order of the calls is the order on the
    // screen.
    const auto reticencias = [](TFormRow &linha, const char *nome) {
        auto *b = linha.AoLado<QPushButton>(nome, QStringLiteral("..."));
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        return b;
    };
    // The grid is four fields wide, and the numbers passed to Ligado below share it out: the two
    // names take 2 + 2, the contact row 1 + 1 + 2, and the notes all 4.
    TFormRows dados(area, 4);
    TFormRow documentos = dados.Linha();
    // Unbound: the letter in brackets is the code that SelecionarValores matches against the
    // status column.
    cbStatus = documentos.Campo<TComboBoxEx2>("cbStatus", "Status");
    cbStatus->SetItems({QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("[B] Baixada"),
                        QStringLiteral("[D] Desvinculada")});
    dbrgTipo = documentos.Campo<TDBRadioGroupEx>("dbrgTipo", "Tipo Pessoa");
    dbrgTipo->setFlat(true);
    // The Variant is the value kept in the tipo column, the text only what the operator reads.
    // MudarTipoPessoa compares the column with "J", so these letters must not change on one side
    // alone.
    dbrgTipo->AddItem(QStringLiteral("Física"), Variant(QStringLiteral("F")));
    dbrgTipo->AddItem(QStringLiteral("Jurídica"), Variant(QStringLiteral("J")));
    // The options are laid side by side only when the group's layout is a box layout; with another
    // kind it stays as it is.
    if (auto *botoes = qobject_cast<QBoxLayout *>(dbrgTipo->layout())) {
        botoes->setDirection(QBoxLayout::LeftToRight);
        botoes->setContentsMargins(0, 0, 0, 0);
    }
    Ligado(dbrgTipo, "tipo");
    // No input mask is set here, since it depends on the person type: MudarTipoPessoa sets it when
    // the form is created and whenever the type changes.
    dbeCpfCnpj = documentos.Campo<TDBMaskEditEx>("dbeCpfCnpj", "CPF / CNPJ");
    dbeCpfCnpj->SetSalvarLiterais(false);
    Ligado(dbeCpfCnpj, "cpfCnpj");
    dbeRgIe = Ligado(documentos, "dbeRgIe", "RG / IE", "rgIe");
    Aceitar(dbeRgIe, "[0-9./-]*");

    TFormRow nomes = dados.Linha();
    dbeRazaoSocial = Ligado(nomes, 2, "dbeRazaoSocial", "Razão Social", "razaoSocial");
    dbeNomeFantasia = Ligado(nomes, 2, "dbeNomeFantasia", "Nome Fantasia", "nomeFantasia");

    TFormRow contato = dados.Linha();
    dbeTel = Ligado(contato, "dbeTel", "Fone", "tel");
    dbeCel = Ligado(contato, "dbeCel", "Celular", "cel");
    for (TDBEditEx *fone : {dbeTel, dbeCel}) {
        // Digits only, at most 11: room for a two-digit area code and a nine-digit mobile number,
        // typed without brackets or hyphen.
        Aceitar(fone, "[0-9]{0,11}");
        fone->setMaxLength(11);
    }
    dbeEmail = Ligado(contato, 2, "dbeEmail", "E-Mail", "email");
    dbeEmail->SetUpperCase(false);

    TFormRow local = dados.Linha();
    dbeCep = local.Campo<TDBMaskEditEx>("dbeCep", "CEP");
    // In a Qt mask 0 accepts a digit but does not demand it, and the character after the semicolon
    // marks the empty places. The digits 12345678 show as 12.345-678, and a half-filled code does
    // not break the mask.
    dbeCep->setInputMask(QStringLiteral("00.000-000;_"));
    dbeCep->SetSalvarLiterais(false);
    Ligado(dbeCep, "cep");
    dbePais = Ligado(local, "dbePais", "País", "pais");
    btnPais = reticencias(local, "btnPais");
    dbeUf = Ligado(local, "dbeUf", "UF", "uf");
    dbeCidade = Ligado(local, "dbeCidade", "Cidade", "cidade");
    btnCidade = reticencias(local, "btnCidade");
    // Country and city come from their lists only.
    for (TDBEditEx *e : {dbePais, dbeUf, dbeCidade}) {
        e->SetReadOnlyEx(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

    TFormRow endereco = dados.Linha();
    dbeBairro = Ligado(endereco, "dbeBairro", "Bairro", "bairro");
    dbeLogradouro = Ligado(endereco, "dbeLogradouro", "Logradouro", "logradouro");
    dbeNumero = Ligado(endereco, "dbeNumero", "Número", "numero");
    Aceitar(dbeNumero, "[0-9]*");
    dbeComplemento = Ligado(endereco, "dbeComplemento", "Complemento", "complemento");

    TFormRow observacoes = dados.Linha();
    dbmObs = Ligado<TDBMemoEx>(observacoes, 4, "dbmObs", "Observações", "obs");
    dbmObs->setFixedHeight(44);
    dados.Grade()->setContentsMargins(0, 0, 0, 0);
    dados.Grade()->setVerticalSpacing(4);
}

QWidget *TfchPessoas::CriarGrupo()
{
    gbGrupo = new QGroupBox(QStringLiteral("Grupo"), pnlCorpo);
    gbGrupo->setObjectName(QStringLiteral("gbGrupo"));
    auto *linha = new QHBoxLayout(gbGrupo);
    // Each box has a column of its own, so the groups do not exclude one another and a person can
    // be in several. The object name given here equals the member's name, by which the control is
    // found from outside.
    const auto caixa = [&](const char *nome, const QString &texto, const char *campo) {
        auto *c = Ligado(new TDBCheckBoxEx(gbGrupo), campo);
        NomearControle(c, nome);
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
    // The order of these calls is the order of the tabs on the screen. It differs from the order
    // in which AtualizarAbas chooses the tab to open, so code looks pages up by widget and not by
    // a fixed index.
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
    // The pages must exist by now, because each of these methods uses its page as the parent of
    // what it creates.
    CriarAbaCliente();
    CriarAbaTransportador();
    CriarAbaFuncionario();
    CriarAbaCreditos();
    TFormRows beneficiario(tsBeneficiario);
    dbePRT = Ligado(beneficiario.Linha(), "dbePRT", "Percentual RT", "pRT");
    CriarAbaImagens();
}

void TfchPessoas::CriarAbaCliente()
{
    auto *esquerda = new QWidget(tsCliente), *direita = new QWidget(tsCliente);
    auto *colunas = new QHBoxLayout(tsCliente);
    colunas->addWidget(esquerda, 1);
    colunas->addWidget(direita, 1);
    // The items are added before the control is bound, so the column's value has an item to match
    // from the start. In each pair the first text is shown and the second is the value for the
    // column.
    const auto radio = [](TFormRows &form, const char *nome, const char *rotulo, const char *campo,
                          const QList<QPair<QString, QString>> &itens) {
        auto *r = form.Linha().Campo<TDBRadioGroupEx>(nome, rotulo);
        for (const auto &[texto, valor] : itens) r->AddItem(texto, Variant(valor));
        return Ligado(r, campo);
    };

    TFormRows colunaEsquerda(esquerda);
    dbeSuframa = Ligado(colunaEsquerda.Linha(), "dbeSuframa", "SUFRAMA", "suframa");
    dbeLimiteCredito = Ligado(colunaEsquerda.Linha(), "dbeLimiteCredito", "Limite Crédito", "limiteCredito");
    cbClassificacao = colunaEsquerda.Linha().Campo<TComboBoxEx2>("cbClassificacao", "Classificação");
    // Holds "[id] name" as plain text; SelecionarValores writes it from idContador, and the
    // operator changes it through the button.
    edtContador = colunaEsquerda.Linha().Campo<TButtonEditEx>("edtContador", "Contador / Credenciado");
    edtContador->SetReadOnlyEx(true);
    dbeProfissao = Ligado(colunaEsquerda.Linha(), "dbeProfissao", "Profissão", "profissao");
    dbeNomeMae = Ligado(colunaEsquerda.Linha(), "dbeNomeMae", "Mãe", "nomeMae");
    // Accepts anything except digits, so accents, spaces, hyphens and apostrophes in a name pass.
    Aceitar(dbeNomeMae, "[^0-9]*");
    // The employee tab has a second editor for this column, and one for profissao as well: both
    // tabs edit the same value, not a copy for each role.
    dbdtNascimento = Ligado<TDBDateEditEx>(colunaEsquerda.Linha(), "dbdtNascimento", "Dt. Nascimento", "dtNascimento");

    TFormRows colunaDireita(direita);
    cbEstadoCivil = colunaDireita.Linha().Campo<TComboBoxEx2>("cbEstadoCivil", "Estado Civil");
    cbDiaVencimento = colunaDireita.Linha().Campo<TComboBoxEx2>("cbDiaVencimento", "DiaVencimento");
    cbPlanoVenda = colunaDireita.Linha().Campo<TComboBoxEx2>("cbPlanoVenda", "Plano de Venda Padrão");
    cbRota = colunaDireita.Linha().Campo<TComboBoxEx2>("cbRota", "Rota Entrega");
    // The field has a panel of its own so that FormCreate can hide it together with its caption
    // when the loyalty card is not active.
    pnlPontos = colunaDireita.Linha().Controle<QWidget>("pnlPontos");
    TFormRows pontos(pnlPontos);
    dbePontosPorValorPago = Ligado(pontos.Linha(), "dbePontosPorValorPago", "Pontos por Valor Pago", "PontosPorValorPago");
    // The monthly customer's contract.
    pnlMensalista = colunaDireita.Linha().Controle<QWidget>("pnlMensalista");
    TFormRows mensalista(pnlMensalista);
    cbFaixaPreco = mensalista.Linha().Campo<TComboBoxEx2>("cbFaixaPreco", "Faixa de Preço");
    dbeContratoNumero = Ligado(mensalista.Linha(), "dbeContratoNumero", "Contrato", "contratoNumero");
    dbeContratoValor = Ligado(mensalista.Linha(), "dbeContratoValor", "Valor Contrato", "contratoValor");
    dbdtContrato = Ligado<TDBDateEditEx>(mensalista.Linha(), "dbdtContrato", "Dt. Contrato", "contratoData");
    dbrgTipoMensalidade = radio(mensalista, "dbrgTipoMensalidade", "Plano Mensalidade", "tipoMensalidade",
                                {{QStringLiteral("Mensal"), QStringLiteral("M")}, {QStringLiteral("Anual"), QStringLiteral("A")}});
    dbrgAdicional = radio(mensalista, "dbrgAdicional", "Tem Adicional", "adicional",
                          {{QStringLiteral("Sim"), QStringLiteral("S")}, {QStringLiteral("Não"), QStringLiteral("N")}});
    // This column holds the whole words SIM and NÃO, while adicional above holds S and N; code
    // that reads them cannot treat the two alike.
    dbrgBancoOnline = radio(mensalista, "dbrgBancoOnline", "Banco Online", "bancoOnline",
                            {{QStringLiteral("SIM"), QStringLiteral("SIM")}, {QStringLiteral("NÃO"), QStringLiteral("NÃO")}});
    // Removes the margins the nested forms add, so that their fields line up with those around
    // them. It has to come after the TFormRows objects, as it relies on each widget having its
    // layout.
    for (QWidget *coluna : {esquerda, direita, pnlPontos, pnlMensalista}) coluna->layout()->setContentsMargins(0, 0, 0, 0);
}

void TfchPessoas::CriarAbaTransportador()
{
    TFormRows transportador(tsTransportador);
    dbePlacaVeiculo = Ligado(transportador.Linha(), "dbePlacaVeiculo", "Placa", "placaVeiculo");
    // Unbound: PreencherListas fills it and SelecionarValores selects the state held in ufVeiculo.
    cbUfVeiculo = transportador.Linha().Campo<TComboBoxEx2>("cbUfVeiculo", "UF");
    dbeRntc = Ligado(transportador.Linha(), "dbeRntc", "RNTC (ANTT)", "rntc");
}

void TfchPessoas::CriarAbaFuncionario()
{
    TFormRows funcionario(tsFuncionario);
    dbdtAdmissao = Ligado<TDBDateEditEx>(funcionario.Linha(), "dbdtAdmissao", "Dt. Entrada", "dtAdmissao");
    dbdtNascimentoFunc = Ligado<TDBDateEditEx>(funcionario.Linha(), "dbdtNascimentoFunc", "Dt. Nascimento", "dtNascimento");
    dbdtSaida = Ligado<TDBDateEditEx>(funcionario.Linha(), "dbdtSaida", "Dt. Saída", "dtSaida");
    dbeProfissaoFunc = Ligado(funcionario.Linha(), "dbeProfissaoFunc", "Profissão", "profissao");
    dbeSalarioFixo = Ligado(funcionario.Linha(), "dbeSalarioFixo", "Salário Fixo", "salarioFixo");
    dbeComissaoVenda = Ligado(funcionario.Linha(), "dbeComissaoVenda", "Comis. Venda", "comissaoVenda");
    dbeComissaoServico = Ligado(funcionario.Linha(), "dbeComissaoServico", "Comis. OS", "comissaoServico");
}

void TfchPessoas::CriarAbaCreditos()
{
    auto *layout = new QVBoxLayout(tsCreditos);
    auto *totais = new QHBoxLayout;
    // Makes a caption and an empty value label after it, and returns the value label; the amounts
    // are written later, when FormShow calls AtualizarCreditos.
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
    // Left without data here: FormShow attaches the credit query, once it is open for this person,
    // and FormClose detaches it.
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
    // The lists come first: selecting by code can only find items that are already in the combo
    // boxes.
    PreencherListas();
    SelecionarValores();
    TFDQuery &p = Pessoa();
    // Only a row being inserted gets the defaults, so opening a stored person does not change who
    // registered it or when. Without an operator in the session the user columns are left alone.
    if (p.State() == dsInsert) {
        p.FieldByName(QStringLiteral("dtCadastro")).AsDateTime = TDateTime::fromDate(Clock::Today());
        if (const QString operador = SessaoPrograma().IdOperadorTexto(); !operador.isEmpty()) {
            p.FieldByName(QStringLiteral("idUsuario")).AsString = operador;
            // The name is written beside the id so that MostrarUsuario can show both for a row
            // that has not been stored yet.
            p.FieldByName(QStringLiteral("nomeExibicao")).AsString = SessaoPrograma().NomeOperador;
        }
    }
    // The credit rows of the person; a new one has none yet.
    TFDQuery &d = DM1->zqDiferenca;
    d.Close();
    // The credit query is shared through the data module, so its own SQL is saved before being
    // replaced; FormClose needs this copy to put it back.
    fSqlDiferenca = d.SQL.Lines();
    d.SQL.Assign(SqlDiferencasPessoa());
    // For a new person without an id the parameter is 0.
    d.ParamByName(QStringLiteral("idPessoa")).AsInteger = IdPessoa();
    d.Open();
    pnlPontos->setVisible(TConfigCartaoFidelidade::Ler(DM1->FDConnection).Ativado);
    MudarTipoPessoa();
}

void TfchPessoas::FormShow()
{
    // The rights are read from the enabled state of the controls that carry them, so the rights
    // must have been applied by the time the form is shown.
    Credt = tsCreditos->isEnabled();
    Func = dbcbFuncionario->isEnabled();
    MostrarUsuario();
    // The query was opened in FormCreate with this person's SQL; attaching the grid now means it
    // does not follow the query while that is being changed.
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
    // The grid lets go of the query before it is closed and given other SQL, so it is not left
    // showing columns of a result that is gone.
    grdCreditos->SetDataSet(nullptr);
    TFDQuery &d = DM1->zqDiferenca;
    d.Close();
    // The saved copy is empty if FormCreate never ran; the query then still has its own SQL and
    // must not be blanked.
    if (!fSqlDiferenca.isEmpty()) d.SQL.Assign(fSqlDiferenca);
    TfchBase::FormClose();
}

void TfchPessoas::PreencherListas()
{
    TFDConnection &c = DM1->FDConnection;
    // Single and separated both begin with S, so their codes take two letters, So and Se, to stay
    // distinct.
    cbEstadoCivil->SetItems({QStringLiteral("[So] Solteiro"), QStringLiteral("[C] Casado"), QStringLiteral("[Se] Separado"),
                             QStringLiteral("[D] Divorciado"), QStringLiteral("[V] Viúvo")});
    cbClassificacao->SetItems(ListaClassificacoes(c));
    QStringList dias{QStringLiteral("Sem")};
    // Gives "01" to "28" after "Sem", so an item's index equals its day: index 5 is "05" and index
    // 0 means no due day. SelecionarValores relies on this. Day 28 is the last one that every
    // month has.
    for (int dia = 1; dia <= 28; ++dia) dias << QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
    cbDiaVencimento->SetItems(dias);
    cbFaixaPreco->SetItems(ListaFaixasPreco(c));
    cbPlanoVenda->SetItems(ListaPlanosVenda(c));
    cbRota->SetItems(ListaRotas(c));
    // The empty first entry stands for no state, so a vehicle without one can be shown and chosen.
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
    // The day serves directly as the index: 10 selects "10". A value outside the list, such as 31
    // or -1, falls back to index 0, "Sem".
    cbDiaVencimento->SetItemIndex(dia >= 0 && dia <= 28 ? dia : 0);
    // indexOf gives -1 for a state that is not in the list, and qMax turns that into 0, the empty
    // entry. The column is upper-cased first, so "sp" finds "SP".
    cbUfVeiculo->SetItemIndex(qMax(0, cbUfVeiculo->Items().indexOf(texto("ufVeiculo").toUpper())));
    const TField &contador = p.FieldByName(QStringLiteral("idContador"));
    // An accountant id that is null, zero or negative counts as none, and the box is cleared so
    // that no earlier name stays in it. Otherwise the name is looked up by id, giving for instance
    // "[12] Name".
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
    // The type is read from the row and not from the radio group. Anything other than "J", an
    // empty type included, is treated as a natural person.
    const bool juridica = p.FieldByName(QStringLiteral("tipo")).GetAsString() == QLatin1String("J");
    dbeCpfCnpj->setInputMask(juridica ? QStringLiteral("00.000.000/0000-00;_") : QStringLiteral("000.000.000-00;_"));
    // The text is set again from the row after the mask, so the stored digits are laid out by the
    // new one: 11 digits as 123.456.789-09, 14 as 12.345.678/0001-95.
    dbeCpfCnpj->setText(p.FieldByName(QStringLiteral("cpfCnpj")).GetAsString());
}

void TfchPessoas::MostrarUsuario()
{
    const TFDQuery &p = Pessoa();
    const TField &id = p.FieldByName(QStringLiteral("idUsuario"));
    // Shows, for instance, "[7] Name", or nothing when the row has no user. For a new person it
    // depends on FormCreate having written the two columns before FormShow calls it.
    edtUsuario->setText(id.IsNull() ? QString()
                                    : QStringLiteral("[") + id.GetAsString() + QStringLiteral("] ") +
                                          p.FieldByName(QStringLiteral("nomeExibicao")).GetAsString());
}

void TfchPessoas::AtualizarAbas()
{
    // The rights are read again on each call, so a check box clicked later is judged by the
    // present state of the controls and not by what FormShow found.
    Func = dbcbFuncionario->isEnabled();
    Credt = tsCreditos->isEnabled();
    const bool cliente = dbcbCliente->isChecked();
    // The order matters: the first five pairs are the order of preference for the tab to open.
    // Credits and pictures come last because they show only for a customer, whose own tab is then
    // chosen anyway. A new pair placed among the first five also means changing the loop's limit
    // below.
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
    // With none of these groups checked the whole tab control is hidden. A person who is only a
    // supplier or a finance company therefore shows no tabs.
    pgcPessoas->setVisible(algum);
    // The first visible in the order Cliente, Transportador, Funcionário, Beneficiário, Contador.
    for (int i = 0; i < 5; ++i)
        if (abas[i].second) {
            // With carrier and beneficiary checked, the carrier's tab opens. As this runs on each
            // click of a group box, the operator is taken back to the first visible tab of the
            // order even if another was open.
            pgcPessoas->setCurrentWidget(abas[i].first);
            break;
        }
}

void TfchPessoas::AtualizarMensalista()
{
    // Spaces and case are ignored and both spellings count, so " sim " and "S" each show the
    // contract panel; any other value hides it.
    const QString mensalista = Pessoa().FieldByName(QStringLiteral("mensalista")).GetAsString().trimmed().toUpper();
    pnlMensalista->setVisible(mensalista == QLatin1String("S") || mensalista == QLatin1String("SIM"));
}

void TfchPessoas::VerificarDataFutura(TDBDateEditEx *editor, const QString &mensagem)
{
    // The check runs after the focus has moved. An editor that is hidden by then, by a change of
    // tab or the closing of the form, is left alone, and so is one that has the focus again, as
    // when it only passed between its own parts.
    if (!editor->isVisible() || editor->hasFocus()) return;
    const QDate data = editor->Data();
    // An empty or incomplete date passes, and so does today; only a date from tomorrow on is
    // reported.
    if (!data.isValid() || data <= Clock::Today()) return;
    MsgBox(mensagem, windowTitle(), mbIconInformation, true);
    // The focus goes back only after the message is closed, since the message box takes it while
    // open. The date itself is not changed, so leaving the editor again without correcting it
    // brings the message back.
    editor->setFocus();
}
