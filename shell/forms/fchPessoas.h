#pragma once

#include "shell/ConsultaCEP.h"
#include "shell/ConsultaCNPJ.h"
#include "shell/ConsultaEmSegundoPlano.h"
#include "shell/Telas.h"
#include "shell/forms/fchBase.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTimer;
class TButtonEditEx;
class TComboBoxEx2;
class TConsultaWeb;
class TDBCheckBoxEx;
class TDBDateEditEx;
class TDBGridEx;
class TDBMaskEditEx;
class TDBMemoEx;
class TDBRadioGroupEx;
class TEditEx;
class TServicoCaptcha;

// The customer register ("Ficha de Pessoas"): one row of pessoas in the data module's person
// query, a customer, supplier, carrier, employee, accountant, RT beneficiary or finance company,
// or several at once. The order form opens it for a new customer. It fills the address from the
// postal code, company data from the CNPJ look-up and person data from the CPF look-up, keeps
// pictures of the person in pessoas_imagem (written on the auxiliary connection and committed at
// once, the person being stored already) and shows the person's credit balance from diferenca.
// The CNPJ and postal-code look-ups run off the window's thread (TConsultaEmSegundoPlano): the
// operator goes on typing meanwhile, sees that one runs and may stop it ("Parar"; leaving the
// screen stops it too), and the answer fills only the fields he left as they were when it began,
// and only while the document or postal code it was asked for stands.
// Its rights: BtnOk, dbcbFuncionario and tsCreditos (group "Pessoas"). Its controls are its own;
// from outside they are found by their object names, which are their members' names.
class TfchPessoas : public TfchBase {
    Q_OBJECT
public:
    explicit TfchPessoas(QWidget *parent = nullptr);
    ~TfchPessoas() override;

    // Opened by the order form for a new customer: saving never offers another record and hands
    // the person stored to aoCadastrar. With fecharQuery the person query was opened for it, and
    // gets its full list back when the register closes.
    void AbrirParaVenda(TAoCadastrarCliente aoCadastrar, bool fecharQuery);
    // The look-ups the form asks instead of its own: the CNPJ web service's client, the
    // postal-code service and the revenue site's captcha queries (the station has none).
    void UsarConsultas(std::unique_ptr<TConsultaWeb> web, std::unique_ptr<TConsultaCEP> cep);
    void UsarCaptcha(TServicoCaptcha *servico) { ServicoCaptcha = servico; }

    // Which tabs show, and the current one, by the group boxes and the rights.
    void AtualizarAbas();

    // The JPEG of a picture fits its column: at most 1,024,000 bytes.
    static bool ImagemCabe(const QByteArray &jpeg);

protected:
    void BtnOkClick() override;
    void RegistroGravado() override;
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    bool fCadastroVenda = false;
    TAoCadastrarCliente fAoCadastrar;
    // The customer stored by this "Salvar", handed over once the register has closed.
    std::optional<TClienteCadastrado> fCadastrado;
    // Whether the "Créditos" and "Funcionário" tabs may show (the operator has their rights).
    bool Credt = false;
    bool Func = false;

    // The look-ups the form asks; shared with the look-ups' threads, which may outlive the form.
    std::shared_ptr<TConsultaWeb> ConsultaWeb;
    std::shared_ptr<TConsultaCEP> ConsultaCEP;
    TServicoCaptcha *ServicoCaptcha = nullptr;
    TConsultaEmSegundoPlano fConsultaCnpj{this};
    TConsultaEmSegundoPlano fConsultaCep{this};

    // Header.
    TDBDateEditEx *dbdtCadastro;
    TEditEx *edtUsuario;
    // The preferred seller, "[id] name"; the person row has no column for it, so it is not stored.
    TButtonEditEx *edtVendedor;
    QPushButton *btnAtualizarEndereco;
    QPushButton *btnAtualizarDados;
    // Main data.
    TComboBoxEx2 *cbStatus;
    TDBRadioGroupEx *dbrgTipo;
    TDBMaskEditEx *dbeCpfCnpj;
    TDBEditEx *dbeRgIe;
    TDBEditEx *dbeRazaoSocial;
    TDBEditEx *dbeNomeFantasia;
    TDBEditEx *dbeTel;
    TDBEditEx *dbeCel;
    TDBMaskEditEx *dbeCep;
    TDBEditEx *dbePais;
    QPushButton *btnPais;
    TDBEditEx *dbeUf;
    TDBEditEx *dbeCidade;
    QPushButton *btnCidade;
    TDBEditEx *dbeBairro;
    TDBEditEx *dbeLogradouro;
    TDBEditEx *dbeNumero;
    TDBEditEx *dbeComplemento;
    TDBEditEx *dbeEmail;
    TDBMemoEx *dbmObs;
    // Group "Grupo".
    QGroupBox *gbGrupo;
    TDBCheckBoxEx *dbcbCliente;
    TDBCheckBoxEx *dbcbFornecedor;
    TDBCheckBoxEx *dbcbTransportador;
    TDBCheckBoxEx *dbcbFuncionario;
    TDBCheckBoxEx *dbcbCredenciada;
    TDBCheckBoxEx *dbcbBeneficiario;
    TDBCheckBoxEx *dbcbFinanceira;
    // Tabs.
    QTabWidget *pgcPessoas;
    QWidget *tsCliente;
    QWidget *tsTransportador;
    QWidget *tsFuncionario;
    QWidget *tabCreditos;
    QWidget *tsCreditos;  // the credits group inside its tab
    QWidget *tsBeneficiario;
    QWidget *tsImagens;
    QWidget *tsContador;
    // "Cliente".
    TDBEditEx *dbeSuframa;
    TDBEditEx *dbeLimiteCredito;
    TComboBoxEx2 *cbClassificacao;
    TButtonEditEx *edtContador;
    TDBEditEx *dbeProfissao;
    TDBEditEx *dbeNomeMae;
    TDBDateEditEx *dbdtNascimento;
    TComboBoxEx2 *cbEstadoCivil;
    TComboBoxEx2 *cbDiaVencimento;
    TComboBoxEx2 *cbPlanoVenda;
    TComboBoxEx2 *cbRota;
    QWidget *pnlPontos;
    TDBEditEx *dbePontosPorValorPago;
    QWidget *pnlMensalista;
    TComboBoxEx2 *cbFaixaPreco;
    TDBEditEx *dbeContratoNumero;
    TDBEditEx *dbeContratoValor;
    TDBDateEditEx *dbdtContrato;
    TDBRadioGroupEx *dbrgTipoMensalidade;
    TDBRadioGroupEx *dbrgAdicional;
    TDBRadioGroupEx *dbrgBancoOnline;
    // "Transportador".
    TDBEditEx *dbePlacaVeiculo;
    TComboBoxEx2 *cbUfVeiculo;
    TDBEditEx *dbeRntc;
    // "Funcionário".
    TDBDateEditEx *dbdtAdmissao;
    TDBDateEditEx *dbdtNascimentoFunc;
    TDBDateEditEx *dbdtSaida;
    TDBEditEx *dbeProfissaoFunc;
    TDBEditEx *dbeSalarioFixo;
    TDBEditEx *dbeComissaoVenda;
    TDBEditEx *dbeComissaoServico;
    // "Créditos".
    QLabel *lblCreditos;
    QLabel *lblDebitos;
    QLabel *lblSaldo;
    TDBGridEx *grdCreditos;
    // "Beneficiário".
    TDBEditEx *dbePRT;
    // "Imagens".
    QListWidget *lbImagens;
    QLabel *imgFoto;
    QPushButton *btnAdicionarFoto;
    QPushButton *btnRemoverFoto;
    // The CNPJ fill after leaving the document.
    QTimer *TimerCnpj;
    // Shown while a look-up runs: what it looks up, and its stop.
    QWidget *pnlConsulta;
    QLabel *lblConsulta;
    QPushButton *btnPararConsulta;

    void btnAtualizarEnderecoClick();
    void btnAtualizarDadosClick();
    void btnCidadeClick();
    void btnPaisClick();
    void edtContadorButtonClick();
    void edtVendedorButtonClick();
    void btnAdicionarFotoClick();
    void btnRemoverFotoClick();
    // The CNPJ fill (the timer's and "Atualizar Dados Cadastrais"'s) and the CPF fill.
    void PreencherCnpj();
    void PreencherCpf();
    // Searches the postal code and copies the addresses found; with IgnorarErros a failure says
    // nothing.
    void BuscarCep(bool IgnorarErros);

    // A look-up's answer, as the row stood when the look-up began: the key it was asked for, the
    // fields the answer may fill, and where the operator was.
    struct TInicioConsulta {
        QString Chave;
        QString ValorChave;
        QHash<QString, QString> Campos;
        QPointer<QWidget> Foco;
        QString TextoFoco;
    };
    // A group of fields written together or not at all (a code with its name).
    using TGrupoCampos = QList<QPair<QString, QString>>;
    TInicioConsulta InicioConsulta(const char *chave, std::initializer_list<const char *> campos) const;
    // The answer still belongs to the row: the person open and the key as it was asked.
    bool ConsultaAtual(const TInicioConsulta &inicio) const;
    // Writes each group whose fields all stand as they were and none of which is being typed into;
    // a field named again later takes the later value.
    void Preencher(const TInicioConsulta &inicio, const QList<TGrupoCampos> &grupos);
    // The operator has not gone on since the look-up began: the focus where it was, its text too.
    bool OperadorParado(const TInicioConsulta &inicio) const;
    // The focused editor of that field holds what the operator is typing.
    bool Digitando(const QString &campo) const;
    // Starts the look-up with its label shown; its end (or its failure to start) hides it.
    void IniciarConsulta(TConsultaEmSegundoPlano &consulta, TConsultaEmSegundoPlano::TTrabalho trabalho,
                         TConsultaEmSegundoPlano::TFalha falha);
    void MostrarConsultas();
    void PararConsultas();
    // The CNPJ's answer on the window: the captcha query when the service gave nothing usable, the
    // city code, then the fill or the failure's message.
    void CaptchaCnpj(const TInicioConsulta &inicio);
    void ConcluirCnpj(const TInicioConsulta &inicio, const TRetornoConsultaCnpj &r, bool tempoEsgotado);
    void ConcluirCep(const TInicioConsulta &inicio, const TRetornoConsultaCep &r, const QList<TGrupoCampos> &grupos, bool IgnorarErros);

    TFDQuery &Pessoa() const;
    int IdPessoa() const;
    bool Editar();
    void CriarCabecalho(QWidget *area);
    void CriarDados(QWidget *area);
    QWidget *CriarGrupo();
    void CriarAbas();
    void CriarAbaCliente();
    void CriarAbaTransportador();
    void CriarAbaFuncionario();
    void CriarAbaCreditos();
    void CriarAbaImagens();
    void PreencherListas();
    void SelecionarValores();
    void MudarTipoPessoa();
    void CpfCnpjExit();
    void CepExit();
    void VerificarDataFutura(TDBDateEditEx *editor, const QString &mensagem);
    void AtualizarMensalista();
    void AtualizarCreditos();
    void MostrarUsuario();
    bool Validar();
    bool Falha(const QString &mensagem, QWidget *foco, bool erro);
    void CopiarListas();
    // A lookup of the persons of that list's text (ID and Nome); the choice goes into the editor as
    // "[id] name".
    void EscolherPessoa(TButtonEditEx *editor, const QString &titulo, const QStringList &modelo);
    // Pictures.
    void CarregarImagens();
    void MostrarImagem(const QString &nome);

    QStringList fSqlDiferenca;  // the credit query's own SQL, given back on closing
};
