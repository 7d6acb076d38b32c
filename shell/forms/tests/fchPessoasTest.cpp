/*
 * Drives the person register as an operator would, by clicks and typed text against a test
 * database, and checks messages, focus, fields and stored rows. A test opens the screen with Novo,
 * Editar or AbrirCadastroCliente, changes the row through the editors or directly through the
 * shared query P(), saves, and then compares P() with what Valor reads back on the test's own
 * connection. Answers to dialogs must be queued in fDialogos before the click that raises them.
 * The web look-ups are answered by in-memory fakes, or by a local server that holds its replies
 * when a test needs a service that stalls.
 */
#include "foundation/tests/QtPrinters.h"
#include "BasesFixture.h"
#include "CaptchaFalso.h"

#include "foundation/DM1.h"
#include "foundation/RotinasBanco.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/DBCheckBoxEx.h"
#include "foundation/forms/DBDateEditEx.h"
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/DBMaskEditEx.h"
#include "foundation/forms/DBRadioGroupEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/tests/PaginaAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/net/tests/FakeHttpServer.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/MaiorBloqueio.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "shell/ConsultaCEP.h"
#include "shell/ConsultaWeb.h"
#include "shell/ConsultasPessoas.h"
#include "shell/Telas.h"
#include "shell/forms/TelasShell.h"
#include "shell/forms/fchPessoas.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// A control of the register by its object name.
template <class T = QWidget>
T *W(const QWidget *tela, const char *nome)
{
    return Controle<T>(tela, nome);
}

// The CNPJ service as the register sees it: one answer, and the addresses asked.
class TWebFalsa : public TConsultaWeb {
public:
    // Answers yes, so that a check of the connection cannot keep a look-up from reaching Get.
    bool InternetDisponivel() override { return true; }
    HttpResult Get(const QString &url, const HttpOptions &) override
    {
        // The address is noted before the reply, whatever the reply is, so a failed look-up counts
        // too. Tests compare the list only once Consultado has returned, or where no request may
        // have been made at all.
        Urls << url;
        return Resposta;
    }
    HttpResult Resposta;
    QStringList Urls;
};

// Postal code service with one scripted reply, which keeps the codes asked for in their order. It
// uses neither the connection nor the stop flag: it answers at once, so there is nothing to
// interrupt.
class TCepFalso : public TConsultaCEP {
public:
    TRetornoConsultaCep Buscar(TFDConnection &, const QString &cep, const std::atomic<bool> *) override
    {
        Ceps << cep;
        return Resposta;
    }
    // Starts as a failure with an empty message, so a test that scripts no reply gets no address
    // from a look-up.
    TRetornoConsultaCep Resposta = TRetornoConsultaCep::Falha(QString());
    QStringList Ceps;
};

// A look-up service of this machine that takes each request and answers it only once let (or
// after half a minute): a service that stalls.
class TServicoParado {
public:
    // Runs before the members are destroyed, so a request still held is let go before fServidor
    // goes down. Without it, ending the server could have to wait for a handler sleeping up to 30
    // seconds.
    ~TServicoParado() { Soltar(); }
    // The flag is set under the lock, so a handler between its check and its sleep cannot miss it.
    // The signal goes out after the lock is freed, so a woken handler does not run straight into
    // it. Calling it twice does no harm, and the destructor counts on that.
    void Soltar()
    {
        {
            const std::lock_guard trava(fTrava);
            fSolto = true;
        }
        fSinal.notify_all();
    }
    QString Url(const QString &caminho) const { return fServidor.Url(caminho); }
    // Requests taken so far, answered or not.
    int Chegados() const { return fChegados; }

private:
    FakeHttpResponse Responder(const FakeHttpRequest &q)
    {
        // Counted before the wait, so a test can see that a request has arrived while it is still
        // held. The counter is atomic because the test reads it without taking fTrava.
        ++fChegados;
        std::unique_lock trava(fTrava);
        // The predicate is checked before sleeping and at each wake-up: a request that comes after
        // Soltar is answered at once, and a stray wake-up does not let one through. The time limit
        // keeps a test that never releases from hanging.
        fSinal.wait_for(trava, std::chrono::seconds(30), [this] { return fSolto; });
        FakeHttpResponse r;
        // One server plays both services. The tests set the postal code address to Url("/cep") and
        // the CNPJ address to Url(""), so the start of the target tells which of the two replies
        // is due.
        if (q.target.startsWith("/cep"))
            r.body = MontarRespostaCEP({{QStringLiteral("Rua Coronel Quirino"), QStringLiteral("Cambuí"), QStringLiteral("Campinas"),
                                         QStringLiteral("SP"), QStringLiteral("3509502")}});
        else
            r.body = QStringLiteral("{\"status\":\"OK\",\"nome\":\"Horizonte Azul Ltda\",\"fantasia\":\"Horizonte Azul\",\"uf\":\"SP\","
                                    "\"municipio\":\"SAO PAULO\",\"bairro\":\"Sé\",\"logradouro\":\"Rua Direita\",\"numero\":\"120\","
                                    "\"cep\":\"01.002-000\",\"telefone\":\"(11) 3322-4455\",\"email\":\"contato@horizonteazul.com.br\"}")
                         .toUtf8();
        return r;
    }

    std::mutex fTrava;
    std::condition_variable fSinal;
    // Guarded by fTrava. It goes from false to true and never back, so an instance can stall only
    // until its first release; a test that needs a second stall takes a second instance.
    bool fSolto = false;
    std::atomic<int> fChegados{0};
    FakeHttpServer fServidor{[this](const FakeHttpRequest &q) { return Responder(q); }};  // last: it ends first
};

// A reply that succeeded as HTTP, with the body in UTF-8. A refusal by the service itself is
// scripted with this too, since it comes as status 200 with the error inside the JSON.
HttpResult Json(const QString &corpo)
{
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.reason = QStringLiteral("OK");
    r.body = corpo.toUtf8();
    return r;
}

// Common ground of the tests: seeds the tables, opens the register on a new or an existing person,
// and gives it the fake look-ups. P() is the same query the screen edits, so a value set there is
// the screen's value, and a change made on the screen can be read there.
class fchPessoasTest : public BasesTest {
protected:
    void SetUp() override
    {
        BasesTest::SetUp();
        // A fatal assertion in the base only returns from the base's own SetUp. Without this line
        // the inserts below would go on without a database that is ready.
        if (HasFatalFailure()) return;
        // São Paulo and Campinas are the cities the scripted look-ups lead to, and 9999999 is the
        // one the register gives to a person abroad. A test that needs an unknown city uses a code
        // left out here, such as 1234567.
        Db().Exec(QStringLiteral("INSERT INTO cidades (codCidade, cidade, uf) VALUES ('3550308', 'São Paulo', 'SP'),"
                                 " ('3509502', 'Campinas', 'SP'), ('9999999', 'EXTERIOR', 'EX')"));
        // Argentina comes first both by name and by code, which is what lets the country picker's
        // test take the first row.
        Db().Exec(QStringLiteral("INSERT INTO paises (codPais, pais) VALUES ('1058', 'Brasil'), ('0639', 'Argentina'), ('6076', 'Portugal')"));
        // Person 20 is a company and not a customer, person 21 an individual who is one. Both
        // documents have valid check digits, so a test that repeats them gets past the validity
        // rule and reaches the one on repetition.
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, cpfCnpj, codPais, codCidade, tpCliente, tpCredenciada)"
                                 " VALUES (20, 'J', 'A', 'Contábil Exata Ltda', '11444777000161', '1058', '3550308', 'N', 'S'),"
                                 " (21, 'F', 'A', 'Ana Existente', '52998224725', '1058', '3550308', 'S', 'N')"));
        // For person 21 the credits are 100.50 + 20.00 = 120.50 and the debits 30.25, which leaves
        // 90.25. The 999 belongs to person 20 and would spoil those totals if the rows were not
        // limited to the person.
        Db().Exec(QStringLiteral("INSERT INTO diferenca (idDiferenca, idPessoa, dtBase, tipo, vValor, historico) VALUES"
                                 " (1, 21, '2024-05-02', 'C', 100.5, 'troca'), (2, 21, '2024-05-03', 'C', 20, 'troca'),"
                                 " (3, 21, '2024-05-04', 'D', 30.25, 'uso'), (4, 20, '2024-05-04', 'C', 999, 'outro')"));
        // Keys given to new persons start above 100, clear of the ids the tests insert by hand
        // (20, 21 and 30 to 32).
        Db().Exec(QStringLiteral("INSERT INTO id_contador (tabela, ultimo) VALUES ('pessoas', 100)"));
        // The two operators differ only in the right to the credits, so a difference between their
        // screens comes from that right.
        CriarOperador(QStringLiteral("ana"), {"fchPessoas.BtnOk", "fchPessoas.tsCreditos", "fchPessoas.dbcbFuncionario"});
        CriarOperador(QStringLiteral("rui"), {"fchPessoas.BtnOk", "fchPessoas.dbcbFuncionario"});
        Entrar(QStringLiteral("ana"));
    }
    void TearDown() override
    {
        // The screens go first: they work on the data module's queries, and the base's own
        // teardown should not find them still open.
        LimparTelas();
        BasesTest::TearDown();
    }
    // Writes a setting of the INFOGERAL group, with the key in upper case: "UsarBuscaCpf" is
    // stored as USARBUSCACPF. REPLACE lets a test change a setting it has already written. The
    // look-up addresses are in other groups and are written with their own SQL.
    void Configurar(const char *chave, const char *valor)
    {
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', '%1', '%2')")
                      .arg(QString::fromLatin1(chave).toUpper(), QString::fromLatin1(valor)));
    }
    TFDQuery &P() { return DM().zqPessoas; }
    // The register as the order form opens it: the person query holding no rows, a new one appended.
    TfchPessoas *Novo()
    {
        // The query has to be in its new-row state before the screen is created, because the
        // register takes over the row it finds there.
        AbrirParaNovaPessoa(P());
        return Preparar(Abrir<TfchPessoas>());
    }
    // Narrows the person query to one row, for example p.idPessoa = 21, before the screen is
    // created, so the register comes up on that person.
    TfchPessoas *Editar(int id)
    {
        SQLAddWhere(P(), QStringLiteral("p.idPessoa = %1").arg(id), true);
        return Preparar(Abrir<TfchPessoas>());
    }
    // Replaces the look-ups of a screen just opened with new fakes. The screen owns them through
    // the unique_ptrs; fWeb and fCep are plain pointers for scripting and checking, good only
    // while the screen keeps these fakes, and not after a test hands it others or the screen is
    // gone.
    TfchPessoas *Preparar(TfchPessoas *f)
    {
        EXPECT_NE(f, nullptr);
        // EXPECT_NE records the failure but does not leave the function, so null is returned here
        // and the caller's ASSERT_NE ends the test.
        if (!f) return nullptr;
        fWeb = new TWebFalsa;
        fCep = new TCepFalso;
        f->UsarConsultas(std::unique_ptr<TConsultaWeb>(fWeb), std::unique_ptr<TConsultaCEP>(fCep));
        return f;
    }
    // Looks among the main window's children for a register that is still visible, so one that is
    // only hidden does not count. Null is how the tests see that the register has closed.
    TfchPessoas *Aberta()
    {
        for (TForm *f : Principal().MDIChildren())
            if (auto *ficha = qobject_cast<TfchPessoas *>(f); ficha && ficha->isVisible()) return ficha;
        return nullptr;
    }
    // A null string clears the field to NULL, while an empty string that is not null is stored as
    // empty text. Tests pass QString() for a missing value; the "" entries of PessoaValida come
    // through fromUtf8 and stay empty text. Writing here goes past the editors, so nothing that
    // hangs on leaving one is started.
    void Campo(const char *nome, const QString &valor)
    {
        if (valor.isNull()) P().FieldByName(QLatin1String(nome)).Clear();
        else P().FieldByName(QLatin1String(nome)).AsString = valor;
    }
    // A person that passes every check: a customer with a CPF and a full address in São Paulo.
    void PessoaValida()
    {
        // Sets all the fields that the validation cases break, so calling it again repairs the row
        // after a case. The CPF's last digit follows from the others: their weighted sum is 204,
        // 204 mod 11 is 6, and 11 - 6 = 5.
        const std::pair<const char *, const char *> campos[] = {
            {"tpCliente", "S"}, {"tipo", "F"}, {"cpfCnpj", "11144477735"}, {"rgIe", ""}, {"razaoSocial", "MARIA NOVA"},
            {"cep", "01310100"}, {"codPais", "1058"}, {"codCidade", "3550308"}, {"uf", "SP"}, {"cidade", "São Paulo"},
            {"bairro", "BELA VISTA"}, {"logradouro", "AVENIDA PAULISTA"}, {"numero", "900"}, {"email", ""}, {"suframa", ""}};
        for (const auto &[nome, valor] : campos) Campo(nome, QString::fromUtf8(valor));
    }
    // Any question or message the save will raise needs its answer queued beforehand, since the
    // dialog opens inside the click.
    void Salvar(TfchPessoas *f)
    {
        QTest::mouseClick(W<QPushButton>(f, "BtnOk"), Qt::LeftButton);
        Assentar();
    }
    // Waits for the register's look-ups to end (their label hidden).
    static void Consultado(TfchPessoas *f)
    {
        // If the label is not up yet this returns at once, so the look-up must already have begun.
        // Where a timer starts it, the test waits for the timer first.
        EXPECT_TRUE(QTest::qWaitFor([f] { return !W(f, "pnlConsulta")->isVisible(); }, 10000));
        Assentar();
    }
    // Gives the name of the very widget that holds the focus, or an empty string if none does.
    // Editors made of several widgets may have it on an inner one; tests of those ask isAncestorOf
    // instead.
    static QString Foco()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // Asks for the tab in the bar and not for the page: a page that is not in front is invisible
    // even when its tab can be chosen.
    static bool AbaVisivel(TfchPessoas *f, const char *aba)
    {
        auto *abas = W<QTabWidget>(f, "pgcPessoas");
        return abas->isTabVisible(abas->indexOf(W(f, aba)));
    }
    // A click toggles, so it is made only when the state differs. It lands four pixels from the
    // left edge at half height, on the box itself, because the middle of a wide check box may lie
    // beyond its text, where a click does nothing.
    static void Marcar(TDBCheckBoxEx *caixa, bool marcado)
    {
        if (caixa->isChecked() != marcado) QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
    }
    // Reads through the test's connection and not the data module's, so a row the screen has
    // posted but not yet committed does not show.
    QString Valor(const QString &sql) { return Db().Value(sql); }

    TWebFalsa *fWeb = nullptr;
    TCepFalso *fCep = nullptr;
};

// %1 is the company's name and %2 the street number, so a test can choose their lengths. The other
// values come in the service's form and have to be adapted: a punctuated postal code, two phones
// in one string, an e-mail in lower case, and a city with neither accent nor code.
const QString EmpresaJson = QStringLiteral(
    "{\"status\":\"OK\",\"nome\":\"%1\",\"fantasia\":\"Horizonte Azul\",\"uf\":\"SP\",\"municipio\":\"SAO PAULO\","
    "\"bairro\":\"Centro\",\"logradouro\":\"Rua Direita\",\"numero\":\"%2\",\"complemento\":\"Loja 2\",\"cep\":\"01.002-000\","
    "\"telefone\":\"(11) 3322-4455 / (11) 98765-4321\",\"email\":\"contato@horizonteazul.com.br\"}");

}  // namespace

// Starts from a valid person, breaks one thing per round, and expects a single message, its kind,
// the focus on the control at fault and nothing saved. Then the unbroken person is saved to show
// that the rules let it through.
TEST_F(fchPessoasTest, TheValidationStopsAtTheFirstFailureInTheOrderOfTheRulesWithItsMessageAndFocus)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ficha de Pessoas"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("dtCadastro")).AsDateTime().toDate(), QDate::currentDate());
    struct Caso {
        const char *regra;
        std::function<void()> quebrar;
        QString mensagem;
        const char *foco;
        DialogKind tipo;
    };
    // The failures of group, person type and document are errors, those of name, address, e-mail
    // and SUFRAMA plain information. The invalid CPF differs from the valid one only in its last
    // digit, 6 where the calculation gives 5.
    const std::vector<Caso> casos = {
        {"no group", [&] { Campo("tpCliente", QStringLiteral("N")); }, QStringLiteral("Selecione um grupo de pessoas."), "dbcbCliente", DialogKind::Error},
        {"no person type", [&] { Campo("tipo", QString()); }, QStringLiteral("Selecione um tipo de pessoa."), "dbrgTipo", DialogKind::Error},
        {"invalid CPF", [&] { Campo("cpfCnpj", QStringLiteral("11144477736")); }, QStringLiteral("CPF/CNPJ inválido."), "dbeCpfCnpj", DialogKind::Error},
        {"a CPF for a company", [&] { Campo("tipo", QStringLiteral("J")); }, QStringLiteral("CPF/CNPJ inválido."), "dbeCpfCnpj", DialogKind::Error},
        {"repeated CPF, when refused",
         [&] {
             // This setting is on for this case alone, as the loop turns it off before each one.
             // The CPF is that of person 21 and is valid, so only the rule on repetition can
             // refuse it.
             Configurar("BloquearCpfCnpjRepetido", "True");
             Campo("cpfCnpj", QStringLiteral("52998224725"));
         },
         QStringLiteral("CPF/CNPJ já Cadastrado."), "dbeCpfCnpj", DialogKind::Error},
        {"a company's state registration",
         [&] {
             // The type and a valid CNPJ have to change along with the registration. With the CPF
             // left in place the save would stop earlier, at "CPF/CNPJ inválido.", as the case of
             // a CPF for a company shows.
             Campo("tipo", QStringLiteral("J"));
             Campo("cpfCnpj", QStringLiteral("04252011000110"));
             Campo("rgIe", QStringLiteral("110042490115"));
         },
         QStringLiteral("IE Inválido."), "dbeRgIe", DialogKind::Error},
        {"no name", [&] { Campo("razaoSocial", QString()); }, QStringLiteral("Informe a Razão Social."), "dbeRazaoSocial", DialogKind::Information},
        {"postal code", [&] { Campo("cep", QStringLiteral("0131010")); }, QStringLiteral("CEP inválido."), "dbeCep", DialogKind::Information},
        {"no city", [&] { Campo("codCidade", QString()); }, QStringLiteral("Selecione a Cidade."), "btnCidade", DialogKind::Information},
        {"no district", [&] { Campo("bairro", QString()); }, QStringLiteral("Informe o bairro."), "dbeBairro", DialogKind::Information},
        {"no street", [&] { Campo("logradouro", QString()); }, QStringLiteral("Informe o logradouro."), "dbeLogradouro", DialogKind::Information},
        {"no number", [&] { Campo("numero", QString()); }, QStringLiteral("Informe o número."), "dbeNumero", DialogKind::Information},
        {"a number with a letter", [&] { Campo("numero", QStringLiteral("12A")); }, QStringLiteral("O campo número NÃO deve conter letras."), "dbeNumero",
         DialogKind::Information},
        {"e-mail", [&] { Campo("email", QStringLiteral("maria@")); }, QStringLiteral("Email inválido."), "dbeEmail", DialogKind::Information},
        {"SUFRAMA", [&] { Campo("suframa", QStringLiteral("123")); }, QStringLiteral("Suframa inválido."), "dbeSuframa", DialogKind::Information},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        PessoaValida();
        Configurar("BloquearCpfCnpjRepetido", "False");
        // PessoaValida writes the group to the field without touching the check box, so the tabs
        // must be brought in line here. The SUFRAMA case needs the customer's tab to be there, as
        // the focus has to land on it.
        f->AtualizarAbas();
        c.quebrar();
        fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
        Salvar(f);
        // Exactly one message proves that the rules stop at the first failure instead of reporting
        // one after the other.
        ASSERT_EQ(fDialogos.shownMessages.size(), 1);
        EXPECT_EQ(fDialogos.shownMessages[0].text, c.mensagem);
        EXPECT_EQ(fDialogos.shownMessages[0].kind, c.tipo);
        EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Ficha de Pessoas")));
        // Called for its side effect: it empties the list of messages, so the next round counts
        // from zero again.
        Mensagens();
        QWidget *esperado = f->findChild<QWidget *>(QLatin1String(c.foco));
        QWidget *foco = QApplication::focusWidget();
        // The control may be a group or an editor whose inner widget takes the focus, so an
        // ancestor of the focused widget is accepted too.
        EXPECT_TRUE(foco == esperado || (esperado && esperado->isAncestorOf(foco))) << Foco().toStdString();
        EXPECT_EQ(P().State(), dsInsert) << "nothing saved";
    }
    EXPECT_EQ(W<QTabWidget>(f, "pgcPessoas")->currentWidget(), W(f, "tsCliente")) << "the SUFRAMA's tab brought to front";

    // A number of digits only in Brazil, and the rest valid: saved, and another record offered.
    PessoaValida();
    fDialogos.QueueAnswer(mrNo);
    Salvar(f);
    EXPECT_EQ(Mensagens(), QStringList{"Deseja inserir outro registro?"});
    // CONCAT gives NULL as soon as one part is NULL. The comparison therefore also shows that the
    // zeros and the N were really stored as defaults; only idContador may be NULL, hence its
    // COALESCE.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(razaoSocial, '|', cpfCnpj, '|', status, '|', tpVendedor, '|', idRota, '|',"
                                   " idClassificacao, '|', idPlanoVenda, '|', diaVencimento, '|', COALESCE(idContador, 'NULL'), '|', dtCadastro)"
                                   " FROM pessoas WHERE cpfCnpj = '11144477735'")),
              QStringLiteral("MARIA NOVA|11144477735|A|N|0|0|0|0|NULL|") + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(Aberta(), nullptr);
}

// First a person with no document and a number with a letter gets in, then a company with the
// document of person 20 is kept out, and last person 20 is saved with that same document.
TEST_F(fchPessoasTest, SettingsLetAPersonWithoutDocumentInAndKeepARepeatedOneOut)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    PessoaValida();
    Campo("cpfCnpj", QString());
    // Both document settings are on together: a missing document is let in and is not taken for a
    // repetition of another missing one. With ObrigadoSPEDA off the address is not checked, which
    // is why "12A" passes although the validation test sees it refused.
    Configurar("NaoExigirCpfCnpj", "True");
    Configurar("BloquearCpfCnpjRepetido", "True");
    Configurar("ObrigadoSPEDA", "False");
    Campo("numero", QStringLiteral("12A"));
    fDialogos.QueueAnswer(mrNo);
    Salvar(f);
    EXPECT_EQ(Mensagens(), QStringList{"Deseja inserir outro registro?"}) << "without a document, and without the address checks";
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM pessoas WHERE razaoSocial = 'MARIA NOVA' AND COALESCE(cpfCnpj, '') = ''")),
              QStringLiteral("1"));

    f = Novo();
    ASSERT_NE(f, nullptr);
    PessoaValida();
    Campo("tipo", QStringLiteral("J"));
    Campo("cpfCnpj", QStringLiteral("11444777000161"));
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    Salvar(f);
    EXPECT_EQ(Mensagens(), QStringList{"CPF/CNPJ já Cadastrado."});
    // The person's own row is no repetition.
    W<QPushButton>(f, "BtnCancel")->click();
    Assentar();
    f = Editar(20);
    ASSERT_NE(f, nullptr);
    Marcar(W<TDBCheckBoxEx>(f, "dbcbCliente"), true);
    const std::pair<const char *, const char *> campos[] = {{"bairro", "CENTRO"}, {"logradouro", "RUA A"}, {"numero", "1"}, {"cep", "01002000"}};
    for (const auto &[nome, valor] : campos) Campo(nome, QString::fromLatin1(valor));
    Salvar(f);
    // Saving an existing person asks nothing about another record, unlike a new one, so no answer
    // was queued.
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT tpCliente FROM pessoas WHERE idPessoa = 20")), QStringLiteral("S"));
}

// Goes through combinations of groups as ana, who has the right to the credits, and checks the
// totals shown there. Then it opens the same customer as rui, who lacks it.
TEST_F(fchPessoasTest, TheTabsFollowTheGroupBoxesAndTheCreditsTabItsRight)
{
    TfchPessoas *f = Editar(21);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(W(f, "tsCreditos")->isEnabled()) << "the credits' right";
    EXPECT_TRUE(W(f, "dbcbFuncionario")->isEnabled()) << "the employees' right";
    struct Caso {
        const char *regra;
        QStringList marcados, visiveis;  // group boxes, tabs
        const char *atual;
    };
    // atual is the tab brought to the front, and null where no group has a tab and the whole tab
    // widget is hidden. With employee and beneficiary both checked, the employee's tab is the one
    // in front.
    const std::vector<Caso> casos = {
        {"customer: its tab, credits and pictures", {"dbcbCliente"}, {"tsCliente", "tabCreditos", "tsImagens"}, "tsCliente"},
        {"carrier", {"dbcbTransportador"}, {"tsTransportador"}, "tsTransportador"},
        {"employee and beneficiary", {"dbcbFuncionario", "dbcbBeneficiario"}, {"tsFuncionario", "tsBeneficiario"}, "tsFuncionario"},
        {"accountant", {"dbcbCredenciada"}, {"tsContador"}, "tsContador"},
        {"supplier and finance company: no tabs", {"dbcbFornecedor", "dbcbFinanceira"}, {}, nullptr},
    };
    QTabWidget *abas = W<QTabWidget>(f, "pgcPessoas");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Goes through all the check boxes of the group, not just the listed ones, so that those
        // left over from the case before are cleared.
        for (TDBCheckBoxEx *caixa : W(f, "gbGrupo")->findChildren<TDBCheckBoxEx *>()) Marcar(caixa, c.marcados.contains(caixa->objectName()));
        EXPECT_EQ(abas->isVisible(), c.atual != nullptr);
        for (int i = 0; i < abas->count(); ++i) {
            const QString aba = abas->widget(i)->objectName();
            EXPECT_EQ(abas->isTabVisible(i), c.visiveis.contains(aba)) << aba.toStdString();
        }
        if (c.atual) EXPECT_EQ(abas->currentWidget()->objectName(), QLatin1String(c.atual));
    }
    // The last case left supplier and finance company checked; this puts the person back to being
    // a customer only, and so the credits back on the screen.
    Marcar(W<TDBCheckBoxEx>(f, "dbcbFinanceira"), false);
    Marcar(W<TDBCheckBoxEx>(f, "dbcbFornecedor"), false);
    Marcar(W<TDBCheckBoxEx>(f, "dbcbCliente"), true);
    EXPECT_EQ(W<QLabel>(f, "lblCreditos")->text(), QStringLiteral("R$ 120,50"));
    EXPECT_EQ(W<QLabel>(f, "lblDebitos")->text(), QStringLiteral("R$ 30,25"));
    EXPECT_EQ(W<QLabel>(f, "lblSaldo")->text(), QStringLiteral("R$ 90,25"));
    EXPECT_EQ(DM().zqDiferenca.RecordCount(), 3) << "only the person's rows";
    // The check boxes have changed the row, so cancelling asks first. Without a queued answer the
    // question would have none.
    fDialogos.QueueAnswer(mrYes);
    W<QPushButton>(f, "BtnCancel")->click();
    Assentar();

    // Without the right the credits group is disabled, and its tab never shows.
    Entrar(QStringLiteral("rui"));
    f = Editar(21);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(W(f, "tsCreditos")->isEnabled());
    EXPECT_TRUE(W<TDBCheckBoxEx>(f, "dbcbCliente")->isChecked());
    EXPECT_TRUE(AbaVisivel(f, "tsCliente"));
    EXPECT_FALSE(AbaVisivel(f, "tabCreditos"));
    EXPECT_TRUE(AbaVisivel(f, "tsImagens"));
}

// Follows one picture through a refusal for an unsaved person, adding, cancelling the person and
// removing. Along the way it checks that pictures are stored apart from the person's own
// transaction.
TEST_F(fchPessoasTest, APictureNamedWithAnApostropheAndABackslashIsAddedShownAndRemovedOnTheAuxiliaryConnection)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    W<QPushButton>(f, "btnAdicionarFoto")->click();
    EXPECT_EQ(Mensagens(), QStringList{"Salve a pessoa antes de inserir uma imagem."});
    // The refusal comes before the file dialog: the operator is not asked for a file that could
    // not be kept.
    EXPECT_TRUE(fDialogos.shownFileRequests.isEmpty());
    W<QPushButton>(f, "BtnCancel")->click();
    Assentar();

    QTemporaryDir pasta;
    // The name carries what could break a statement put together as text: an apostrophe and a
    // backslash, with an accent besides. The stored name keeps the apostrophe and the accent but
    // loses the backslash and the dot, so "Ana d'Ávila\3x4.jpg" becomes "Ana d'Ávila3x4jpg".
    const QString arquivo = pasta.filePath(QStringLiteral("Ana d'Ávila\\3x4.jpg"));
    QImage foto(60, 80, QImage::Format_RGB32);
    foto.fill(QColor(180, 40, 40));
    ASSERT_TRUE(foto.save(arquivo, "JPEG"));
    f = Editar(21);
    ASSERT_NE(f, nullptr);
    fDialogos.QueueFile(arquivo);
    QTest::mouseClick(W<QPushButton>(f, "btnAdicionarFoto"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(fDialogos.shownFileRequests.value(0).caption, QStringLiteral("Carregar Imagem"));
    const QString nome = QStringLiteral("Ana d'Ávila3x4jpg");
    QListWidget *lista = W<QListWidget>(f, "lbImagens");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), nome);
    EXPECT_FALSE(W<QLabel>(f, "imgFoto")->pixmap().isNull()) << "the first picture shown";
    EXPECT_EQ(Valor(QStringLiteral("SELECT nome FROM pessoas_imagem WHERE idPessoa = 21")), nome) << "committed, seen from another session";
    EXPECT_FALSE(DM().FDConnection.InTransaction()) << "nothing left for the shared connection's commit";

    // Cancelling the person keeps the picture.
    fDialogos.QueueAnswer(mrYes);
    QTest::mouseClick(W<QPushButton>(f, "BtnCancel"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Aberta(), nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM pessoas_imagem WHERE idPessoa = 21")), QStringLiteral("1"));
    EXPECT_FALSE(DM().FDConnection.InTransaction());
    Mensagens();

    // Undecodable data shows no picture; removing takes the row away.
    Db().Exec(QStringLiteral("INSERT INTO pessoas_imagem (idPessoa, nome, base64) VALUES (21, 'quebrada', '@@@ não é base64')"));
    f = Editar(21);
    ASSERT_NE(f, nullptr);
    lista = W<QListWidget>(f, "lbImagens");
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    // The register opens with its first picture shown, so an empty image here means the old one
    // was taken off and not just left standing for a row that has none.
    EXPECT_TRUE(W<QLabel>(f, "imgFoto")->pixmap().isNull());
    lista->setCurrentRow(0);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    EXPECT_FALSE(W<QLabel>(f, "imgFoto")->pixmap().isNull());
    QTest::mouseClick(W<QPushButton>(f, "btnRemoverFoto"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_TRUE(W<QLabel>(f, "imgFoto")->pixmap().isNull());
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("quebrada"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(nome) FROM pessoas_imagem WHERE idPessoa = 21")), QStringLiteral("quebrada"));
}

TEST_F(fchPessoasTest, APictureOfExactly1024000BytesFitsAndOneByteMoreDoesNot)
{
    // The limit is inclusive and counts the bytes of the data alone, so filler will do for a
    // picture and no screen has to be opened.
    EXPECT_TRUE(TfchPessoas::ImagemCabe(QByteArray(1024000, 'j')));
    EXPECT_FALSE(TfchPessoas::ImagemCabe(QByteArray(1024001, 'j')));
}

// Checks that a look-up started by leaving the editor waits a moment, adapts the service's values
// to the fields, and leaves a row the database accepts.
TEST_F(fchPessoasTest, LeavingTheCnpjOfANewCompanyFillsItsDataAMomentLaterAndThePersonThenSaves)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('CONSULTACNPJ', 'URL', 'https://cnpj.example.com')"));
    // Both values are longer than their fields. The 130 letters of the name have to come out as
    // 100, and the 13 digits of the number as its first 10, 1234567890.
    fWeb->Resposta = Json(EmpresaJson.arg(QString(130, QLatin1Char('N')), QStringLiteral("1234567890123")));
    W<TDBRadioGroupEx>(f, "dbrgTipo")->findChildren<QRadioButton *>().at(1)->click();
    EXPECT_EQ(P().FieldByName(QStringLiteral("tipo")).AsString(), QStringLiteral("J"));
    W<TDBMaskEditEx>(f, "dbeCpfCnpj")->setFocus();
    // The mask already puts its separators in the editor, so typing has to begin at its first
    // position. The editor then shows 04.252.011/0001-10 while the field keeps the 14 digits
    // alone.
    W<TDBMaskEditEx>(f, "dbeCpfCnpj")->setCursorPosition(0);
    Digitar(W<TDBMaskEditEx>(f, "dbeCpfCnpj"), QStringLiteral("04252011000110"));
    EXPECT_EQ(W<TDBMaskEditEx>(f, "dbeCpfCnpj")->text(), QStringLiteral("04.252.011/0001-10"));
    W<TDBEditEx>(f, "dbeRgIe")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(P().FieldByName(QStringLiteral("razaoSocial")).AsString().isEmpty()) << "not at once";
    // Leaving the editor only starts the timer, and the label is not up yet. Calling Consultado
    // straight away would return before the look-up had begun.
    ASSERT_TRUE(QTest::qWaitFor([f] { return !W<QTimer>(f, "TimerCnpj")->isActive(); }, 2000));
    Consultado(f);
    EXPECT_EQ(fWeb->Urls, QStringList{"https://cnpj.example.com/v1/cnpj/04252011000110"});
    EXPECT_EQ(P().FieldByName(QStringLiteral("cpfCnpj")).AsString(), QStringLiteral("04252011000110"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("razaoSocial")).AsString(), QString(100, QLatin1Char('N')));
    // The service sent two numbers separated by a slash; the first goes into this field, with its
    // punctuation removed.
    EXPECT_EQ(P().FieldByName(QStringLiteral("tel")).AsString(), QStringLiteral("1133224455"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("cep")).AsString(), QStringLiteral("01002000"));
    // The reply had only the name SAO PAULO, so the code was found through the cities table, where
    // the name has its accent.
    EXPECT_EQ(P().FieldByName(QStringLiteral("codCidade")).AsString(), QStringLiteral("3550308"));
    EXPECT_EQ(W<TDBEditEx>(f, "dbeCidade")->text(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("numero")).AsString(), QStringLiteral("1234567890"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("email")).AsString(), QStringLiteral("CONTATO@HORIZONTEAZUL.COM.BR"));

    // The look-up fills no group, and a person without one is refused, so it is checked before
    // saving.
    Marcar(W<TDBCheckBoxEx>(f, "dbcbCliente"), true);
    fDialogos.QueueAnswer(mrNo);
    Salvar(f);
    EXPECT_EQ(Mensagens(), QStringList{"Deseja inserir outro registro?"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(CHAR_LENGTH(razaoSocial), '|', tel, '|', numero) FROM pessoas WHERE cpfCnpj = '04252011000110'")),
              QStringLiteral("100|1133224455|1234567890"));
}

// Takes the button through its refusals in turn: an individual, a bad CNPJ, an operator who
// declines, a service that does not answer and one that answers with an error. The name set
// beforehand shows at the end that none of them touched the row.
TEST_F(fchPessoasTest, ACnpjLookUpThatFailsSaysWhyAndLeavesTheRowAsItWas)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('CONSULTACNPJ', 'URL', 'https://cnpj.example.com')"));
    Campo("tipo", QStringLiteral("F"));
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
    EXPECT_EQ(Mensagens(), QStringList{"Recurso disponível apenas para Pessoas juridicas"});
    Campo("tipo", QStringLiteral("J"));
    // The last digit is wrong: the weighted sum of the other thirteen is 67, 67 mod 11 is 1, and a
    // remainder below 2 gives 0, so the valid number ends in 10.
    Campo("cpfCnpj", QStringLiteral("04252011000111"));
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
    EXPECT_EQ(Mensagens(), QStringList{"CNPJ inválido."});
    EXPECT_EQ(Foco(), QStringLiteral("dbeCpfCnpj"));

    Campo("cpfCnpj", QStringLiteral("04252011000110"));
    Campo("razaoSocial", QStringLiteral("NOME ANTIGO"));
    // The question appears because the row already has a name that would be overwritten. Answering
    // no must stop before any request, which the empty Urls confirms.
    fDialogos.QueueAnswer(mrNo);
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
    EXPECT_EQ(Mensagens(), QStringList{"Deseja atualizar os dados cadastrais de NOME ANTIGO?"});
    EXPECT_TRUE(fWeb->Urls.isEmpty());

    HttpResult semResposta;
    semResposta.timedOut = true;
    semResposta.error = QStringLiteral("Operation timed out after 20000 milliseconds");
    fWeb->Resposta = semResposta;
    // Two answers in the order they are used: yes to the question, then Enter on the message that
    // follows when the look-up has failed.
    fDialogos.QueueAnswer(mrYes);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
    Consultado(f);
    // The operator sees a general sentence; the transport's own text about milliseconds stays out
    // of the message.
    EXPECT_EQ(Mensagens(), (QStringList{"Deseja atualizar os dados cadastrais de NOME ANTIGO?", "Não foi possível realizar a consulta do CNPJ"}));
    EXPECT_EQ(Foco(), QStringLiteral("dbeRgIe"));

    fWeb->Resposta = Json(QStringLiteral("{\"status\":\"ERROR\",\"message\":\"CNPJ inválido na Receita\"}"));
    fDialogos.QueueAnswer(mrYes);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
    Consultado(f);
    // Message 0 is the question, message 1 the reason, shown as the service worded it.
    EXPECT_EQ(Mensagens().value(1), QStringLiteral("CNPJ inválido na Receita"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("razaoSocial")).AsString(), QStringLiteral("NOME ANTIGO"));
}

TEST_F(fchPessoasTest, ThePostalCodeFillsTheAddressTakingOnlyACityTheTableHolds)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    // The first address has no city code and is passed over for the second, whose 3509502 is in
    // the cities table.
    fCep->Resposta = TRetornoConsultaCep::Sucesso(
        {{QStringLiteral("Rua sem Código"), QStringLiteral("Bairro X"), QStringLiteral("Lugar Nenhum"), QStringLiteral("SP"), QString()},
         {QStringLiteral("Rua Coronel Quirino"), QStringLiteral("Cambuí"), QStringLiteral("Campinas"), QStringLiteral("SP"),
          QStringLiteral("3509502")}});
    W<TDBMaskEditEx>(f, "dbeCep")->setFocus();
    W<TDBMaskEditEx>(f, "dbeCep")->setCursorPosition(0);
    Digitar(W<TDBMaskEditEx>(f, "dbeCep"), QStringLiteral("13015000"));
    W<TDBEditEx>(f, "dbeComplemento")->setFocus();
    Consultado(f);
    EXPECT_EQ(fCep->Ceps, QStringList{"13015000"});
    EXPECT_EQ(P().FieldByName(QStringLiteral("codCidade")).AsString(), QStringLiteral("3509502"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("cidade")).AsString(), QStringLiteral("Campinas"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("logradouro")).AsString(), QStringLiteral("Rua Coronel Quirino"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("bairro")).AsString(), QStringLiteral("Cambuí"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("codPais")).AsString(), QStringLiteral("1058"));
    // The operator had gone on to dbeComplemento. The answer brings him back to the number, the
    // part of the address that the service does not supply.
    EXPECT_EQ(Foco(), QStringLiteral("dbeNumero"));

    // A code the cities table does not hold leaves the city to its list.
    Campo("codCidade", QString());
    Campo("cidade", QString());
    // 1234567 is not among the seeded cities. The street is still taken, but neither the code nor
    // the name "Cidade Falsa" may enter the row.
    fCep->Resposta.Value = {{QStringLiteral("Rua Nova"), QStringLiteral("Centro"), QStringLiteral("Cidade Falsa"), QStringLiteral("SP"),
                             QStringLiteral("1234567")}};
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarEndereco"), Qt::LeftButton);
    Consultado(f);
    EXPECT_EQ(P().FieldByName(QStringLiteral("logradouro")).AsString(), QStringLiteral("Rua Nova"));
    EXPECT_TRUE(P().FieldByName(QStringLiteral("codCidade")).IsNull());
    EXPECT_TRUE(P().FieldByName(QStringLiteral("cidade")).AsString().isEmpty());

    // Errors: silent on leaving the editor, shown by the button; no postal code, no search.
    fCep->Resposta.Clear();
    fCep->Resposta.Mensage = QStringLiteral("HTTP 500");
    W<TDBMaskEditEx>(f, "dbeCep")->setFocus();
    W<TDBEditEx>(f, "dbeComplemento")->setFocus();
    Consultado(f);
    // Three searches so far: leaving the editor, the button, and leaving it again without typing.
    // The third was therefore made and failed, only without a message.
    EXPECT_EQ(fCep->Ceps.size(), 3);
    EXPECT_EQ(Mensagens(), QStringList());
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarEndereco"), Qt::LeftButton);
    Consultado(f);
    EXPECT_EQ(Mensagens(), QStringList{"HTTP 500"});
    Campo("cep", QString());
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarEndereco"), Qt::LeftButton);
    EXPECT_EQ(Mensagens(), QStringList{"Por favor, insira um CEP para continuar."});
    // Only the button's failed search was added. The last click, with no postal code, stopped at
    // its message before asking the service.
    EXPECT_EQ(fCep->Ceps.size(), 4);
}

// The look-ups run while the window goes on: with a service that takes the request and stalls,
// the window never waits, what the operator types meanwhile stays, and the late answer fills only
// the fields he left as they were.
TEST_F(fchPessoasTest, AStalledLookUpHoldsNothingAndItsLateAnswerFillsOnlyWhatTheOperatorLeftAsItWas)
{
    struct Caso {
        const char *consulta;
        std::function<void(TfchPessoas *)> iniciar;
        QString rotulo;
        const char *foco;  // where the operator goes once he has typed into Bairro
        std::vector<std::pair<const char *, QString>> preenchidos;
    };
    // Both ways of starting a look-up run through the same steps. The service's own districts,
    // Cambuí and Sé, are left out of preenchidos because the operator types another one meanwhile.
    // Text from the CNPJ service arrives in capitals, the postal code's as it was sent.
    const Caso casos[] = {
        {"leaving the postal code",
         [](TfchPessoas *f) {
             W<TDBMaskEditEx>(f, "dbeCep")->setFocus();
             W<TDBMaskEditEx>(f, "dbeCep")->setCursorPosition(0);
             Digitar(W<TDBMaskEditEx>(f, "dbeCep"), QStringLiteral("13015000"));
             W<TDBEditEx>(f, "dbeBairro")->setFocus();
         },
         QStringLiteral("Consultando o CEP..."), "dbeBairro",
         {{"logradouro", QStringLiteral("Rua Coronel Quirino")}, {"codCidade", QStringLiteral("3509502")}, {"cidade", QStringLiteral("Campinas")}}},
        {"Atualizar Dados Cadastrais",
         [this](TfchPessoas *f) {
             // The name is still empty on this new person, so the button goes straight to the
             // request, and no answer is queued for a question.
             Campo("tipo", QStringLiteral("J"));
             Campo("cpfCnpj", QStringLiteral("04252011000110"));
             QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
             W<TDBEditEx>(f, "dbeBairro")->setFocus();
         },
         QStringLiteral("Consultando o CNPJ..."), "dbeComplemento",
         {{"razaoSocial", QStringLiteral("HORIZONTE AZUL LTDA")}, {"logradouro", QStringLiteral("RUA DIREITA")},
          {"codCidade", QStringLiteral("3550308")}, {"tel", QStringLiteral("1133224455")}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.consulta);
        // Made anew for each case, since a service once released no longer stalls. It stands
        // before the screen is opened and outlasts it, as LimparTelas closes the screen within the
        // same round.
        TServicoParado servico;
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('CONSULTACNPJ', 'URL', '%1'), ('CEP', 'URL', '%2')")
                      .arg(servico.Url(QString()), servico.Url(QStringLiteral("/cep"))));
        TfchPessoas *f = Novo();
        ASSERT_NE(f, nullptr);
        // Replaces the fakes with the real clients, as only a true request over the network can be
        // held up by the server. fWeb and fCep are not to be used from here on.
        f->UsarConsultas(std::make_unique<TConsultaWebCurl>(), std::make_unique<TConsultaCEPCurl>());
        // Starts after the screen has been opened, so the time taken to build it does not count
        // towards the longest block.
        TMaiorBloqueio bloqueio;
        c.iniciar(f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return servico.Chegados() == 1; }, 5000)) << "the service took the request";
        EXPECT_TRUE(W(f, "pnlConsulta")->isVisible());
        EXPECT_EQ(W<QLabel>(f, "lblConsulta")->text(), c.rotulo);
        QTest::keyClicks(W<TDBEditEx>(f, "dbeBairro"), QStringLiteral("centro"));
        W(f, c.foco)->setFocus();
        // Gives the window time to go on with the request still held. The panel must be up
        // afterwards, or the look-up has ended without an answer.
        QTest::qWait(300);
        EXPECT_TRUE(W(f, "pnlConsulta")->isVisible()) << "still waiting for the service";
        servico.Soltar();
        Consultado(f);
        EXPECT_LT(bloqueio.Ms(), 100) << "the window never waited";
        EXPECT_EQ(Foco(), QLatin1String(c.foco)) << "the operator goes on where he was";
        EXPECT_EQ(W<TDBEditEx>(f, "dbeBairro")->text(), QStringLiteral("CENTRO")) << "what he typed meanwhile stays";
        // The typed district is written to the field when its editor loses the focus. In the
        // postal code case the focus has stayed there until now, so the move comes before the
        // field is read.
        W<TDBEditEx>(f, "dbeNumero")->setFocus();
        EXPECT_EQ(P().FieldByName(QStringLiteral("bairro")).AsString(), QStringLiteral("CENTRO"));
        for (const auto &[campo, valor] : c.preenchidos) EXPECT_EQ(P().FieldByName(QLatin1String(campo)).AsString(), valor) << campo;
        EXPECT_EQ(Mensagens(), QStringList());
        LimparTelas();
        Assentar();
    }
}

// Ends a look-up in two ways while the service still holds the request, by the stop button and by
// cancelling the screen. Each time the answer is released afterwards, to show that it no longer
// reaches anything.
TEST_F(fchPessoasTest, TheOperatorStopsAStalledLookUpAndLeavingTheScreenStopsItWithoutWaiting)
{
    // One service for each half: the first has been released by the time the second look-up
    // starts, and would answer that one at once.
    TServicoParado parado, outro;
    const auto usar = [this](const TServicoParado &servico) {
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('CONSULTACNPJ', 'URL', '%1')").arg(servico.Url(QString())));
    };
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    f->UsarConsultas(std::make_unique<TConsultaWebCurl>(), std::make_unique<TConsultaCEPCurl>());
    Campo("tipo", QStringLiteral("J"));
    Campo("cpfCnpj", QStringLiteral("04252011000110"));
    usar(parado);
    // Measured from the screen's own work on: the test's statements above run on this thread too.
    auto bloqueio = std::make_unique<TMaiorBloqueio>();
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return parado.Chegados() == 1; }, 5000));
    QTest::mouseClick(W<QPushButton>(f, "btnPararConsulta"), Qt::LeftButton);
    // The panel is gone while the server still holds the request, so stopping did not wait for the
    // reply.
    EXPECT_FALSE(W(f, "pnlConsulta")->isVisible());
    parado.Soltar();  // the answer comes now, too late
    // Time for the late answer to arrive. Checked at once, the empty name would prove little, as
    // the reply might still be on its way.
    QTest::qWait(1500);
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_TRUE(P().FieldByName(QStringLiteral("razaoSocial")).AsString().isEmpty()) << "a stopped look-up fills nothing";
    EXPECT_LT(bloqueio->Ms(), 100) << "stopping never waited";

    usar(outro);
    // A new measurement, so that the second limit covers leaving the screen and not the first half
    // again.
    bloqueio = std::make_unique<TMaiorBloqueio>();
    QTest::mouseClick(W<QPushButton>(f, "btnAtualizarDados"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outro.Chegados() == 1; }, 5000));
    EXPECT_TRUE(W(f, "pnlConsulta")->isVisible());
    QTest::mouseClick(W<QPushButton>(f, "BtnCancel"), Qt::LeftButton);  // a new person: no question
    Assentar();
    EXPECT_EQ(Aberta(), nullptr);
    outro.Soltar();
    QTest::qWait(1500);
    EXPECT_EQ(Mensagens(), QStringList()) << "nothing of the look-up reached the screen it left";
    EXPECT_LT(bloqueio->Ms(), 100) << "leaving never waited";
}

// Chooses a country other than Brazil and expects the register to set the city by itself and to
// drop the demands for a document and a postal code.
TEST_F(fchPessoasTest, AForeignCustomerGetsTheCityAbroadAndIsSavedWithoutDocumentOrPostalCode)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    PessoaValida();
    Campo("cpfCnpj", QString());
    Campo("cep", QString());
    Campo("codCidade", QString());
    // Set up before the click: the list is modal and the click returns only once it is closed, so
    // what is done inside it has to be waiting already.
    WhenModal([](QWidget *m) {
        auto *lista = qobject_cast<TlstAuxiliar *>(m);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Lista auxiliar de Paises"));
        QTest::mouseClick(W<QPushButton>(lista, "BtnOk"), Qt::LeftButton);  // the first row: Argentina
    });
    QTest::mouseClick(W<QPushButton>(f, "btnPais"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(P().FieldByName(QStringLiteral("codPais")).AsString(), QStringLiteral("0639"));
    EXPECT_EQ(W<TDBEditEx>(f, "dbePais")->text(), QStringLiteral("ARGENTINA"));
    // Choosing the country filled in the city as well, with the 9999999 row of the cities table.
    // Without it the person would be refused for having no city.
    EXPECT_EQ(P().FieldByName(QStringLiteral("codCidade")).AsString(), QStringLiteral("9999999"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("uf")).AsString(), QStringLiteral("EX"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("cidade")).AsString(), QStringLiteral("EXTERIOR"));
    fDialogos.QueueAnswer(mrNo);
    Salvar(f);
    EXPECT_EQ(Mensagens(), QStringList{"Deseja inserir outro registro?"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(codPais, '|', codCidade, '|', COALESCE(cpfCnpj, ''), '|', COALESCE(cep, ''))"
                                   " FROM pessoas WHERE razaoSocial = 'MARIA NOVA'")),
              QStringLiteral("0639|9999999||"));
}

// Opens the register the way an order does, with a callback for the stored customer. Here a save
// ends the screen instead of offering another record, and the customer's id and discount go back
// to the caller.
TEST_F(fchPessoasTest, OpenedForANewCustomerOfAnOrderSavingClosesWithoutOfferingAnotherRecord)
{
    RegistrarTelasShell();
    QList<TClienteCadastrado> cadastrados;
    ASSERT_TRUE(AbrirCadastroCliente([&cadastrados](const TClienteCadastrado &c) { cadastrados << c; }));
    Assentar();
    TfchPessoas *f = Aberta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(P().State(), dsInsert);
    PessoaValida();
    P().FieldByName(QStringLiteral("pDesconto")).AsCurrency = Currency::fromInt(4);
    Salvar(f);
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Aberta(), nullptr);
    ASSERT_EQ(cadastrados.size(), 1);
    const int id = cadastrados[0].IdPessoa;
    EXPECT_GT(id, 100) << "the key from getId";
    EXPECT_EQ(cadastrados[0].PDesconto, Currency::fromInt(4));
    EXPECT_EQ(Valor(QStringLiteral("SELECT razaoSocial FROM pessoas WHERE idPessoa = %1").arg(id)), QStringLiteral("MARIA NOVA"));
    EXPECT_FALSE(P().Active()) << "the register opened the person query and gives it back";
    // The condition that is never true serves to open the query without rows for a new person.
    // Left in the SQL, it would keep the next user of the shared query from finding anyone.
    EXPECT_FALSE(P().SQL.Text().contains(QStringLiteral("1<>1")));
}

// The setting is written before the register is opened. Leaving the CPF is tried three times:
// without a captcha query, with one, and with the name already filled.
TEST_F(fchPessoasTest, WithTheCpfSearchOnLeavingAValidCpfFillsThePersonOrSaysWhyNot)
{
    Configurar("UsarBuscaCpf", "True");
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    Campo("tipo", QStringLiteral("F"));
    // Types the whole CPF again each time, over whatever the editor holds, and leaves for dbeTel.
    // That this is not the next control lets the test see the register move the focus to dbeRgIe
    // itself.
    const auto sair = [f] {
        W<TDBMaskEditEx>(f, "dbeCpfCnpj")->setFocus();
        W<TDBMaskEditEx>(f, "dbeCpfCnpj")->selectAll();
        Digitar(W<TDBMaskEditEx>(f, "dbeCpfCnpj"), QStringLiteral("11144477735"));
        W<TDBEditEx>(f, "dbeTel")->setFocus();
        Assentar();
    };
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    sair();
    EXPECT_EQ(Mensagens(), QStringList{"Consulta de CPF indisponível."}) << "the station has no captcha query";
    EXPECT_EQ(Foco(), QStringLiteral("dbeRgIe"));

    TCaptchaFalso captcha;
    captcha.DadosCpf.RazaoSocial = QStringLiteral("JOAO PEDRO LIMA");
    captcha.DadosCpf.DataNasc = QStringLiteral("17/05/1980");
    f->UsarCaptcha(&captcha);
    // Fills in the dialog that the next sair() opens from within, so it has to be in place before
    // that call.
    WhenModal([&captcha](QWidget *m) {
        auto *d = m->findChild<TDateEditEx *>(QStringLiteral("edtDataNascimento"));
        d->setDate(QDate(1980, 5, 17));
        Digitar(m->findChild<TEditEx *>(QStringLiteral("edtCaptcha")), captcha.CaptchaCerto);
        QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("btnConsultar")), Qt::LeftButton);
    });
    sair();
    EXPECT_EQ(Mensagens(), QStringList());
    // One query with the three things it needs: the CPF without punctuation, the date of birth as
    // day/month/year, and the typed captcha.
    EXPECT_EQ(captcha.Consultas, QStringList{"11144477735 17/05/1980 xK7p2"});
    EXPECT_EQ(P().FieldByName(QStringLiteral("razaoSocial")).AsString(), QStringLiteral("JOAO PEDRO LIMA"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("nomeFantasia")).AsString(), QStringLiteral("JOAO PEDRO LIMA"));
    EXPECT_EQ(P().FieldByName(QStringLiteral("dtNascimento")).AsDateTime().toDate(), QDate(1980, 5, 17));
    sair();
    EXPECT_EQ(captcha.Consultas.size(), 1) << "a person with a name is not looked up again";
}

// Opens the customer once as monthly and once not, and in between checks two dates of the
// employee's tab against today.
TEST_F(fchPessoasTest, TheMonthlyItemsShowForAMonthlyCustomerAndFutureDatesAreRefused)
{
    // The employee flag is set as well, because the dates tested below are on the employee's tab.
    Db().Exec(QStringLiteral("UPDATE pessoas SET mensalista = 'SIM', tpFuncionario = 'S' WHERE idPessoa = 21"));
    TfchPessoas *f = Editar(21);
    ASSERT_NE(f, nullptr);
    // isVisibleTo asks whether the panel would show if the register did, so the answer does not
    // depend on the state of the windows around it.
    EXPECT_TRUE(W(f, "pnlMensalista")->isVisibleTo(f));
    EXPECT_FALSE(W(f, "pnlPontos")->isVisibleTo(f)) << "loyalty points off by default";
    W<QTabWidget>(f, "pgcPessoas")->setCurrentWidget(W(f, "tsFuncionario"));
    W<TDBDateEditEx>(f, "dbdtAdmissao")->setFocus();
    W<TDBDateEditEx>(f, "dbdtAdmissao")->setDate(QDate::currentDate().addDays(1));
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    W<TDBEditEx>(f, "dbeSalarioFixo")->setFocus();
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"A data não pode ser uma data futura."});
    EXPECT_TRUE(W<TDBDateEditEx>(f, "dbdtAdmissao")->hasFocus() || W<TDBDateEditEx>(f, "dbdtAdmissao")->isAncestorOf(QApplication::focusWidget()));
    // Today is accepted, which makes tomorrow the first date refused. It has to be put right
    // before moving on, or leaving this editor would raise the same message again.
    W<TDBDateEditEx>(f, "dbdtAdmissao")->setDate(QDate::currentDate());
    W<TDBDateEditEx>(f, "dbdtNascimentoFunc")->setFocus();
    W<TDBDateEditEx>(f, "dbdtNascimentoFunc")->setDate(QDate::currentDate().addDays(2));
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    W<TDBEditEx>(f, "dbeSalarioFixo")->setFocus();
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"A data de nascimento não pode ser uma data futura."});
    fDialogos.QueueAnswer(mrYes);
    W<QPushButton>(f, "BtnCancel")->click();
    Assentar();

    Db().Exec(QStringLiteral("UPDATE pessoas SET mensalista = 'N' WHERE idPessoa = 21"));
    f = Editar(21);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(W(f, "pnlMensalista")->isVisibleTo(f));
}

// The register is made with every item of the record shown and hides at its creation what a new
// person does not use: its maximised window then fills the area, "Salvar" and "Cancelar" in sight,
// also once a group shows its tabs.
TEST_F(fchPessoasTest, OpenedForANewCustomerItsButtonsStayInsideTheAreaWithAndWithoutTheTabs)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    QMdiSubWindow *janela = f->SubWindow();
    ASSERT_NE(janela, nullptr);
    ASSERT_TRUE(janela->isMaximized());
    const QWidget *area = janela->mdiArea()->viewport();
    // Without the tabs first and then with them: the change that adds height to a window already
    // maximised is the one that could push the buttons out.
    for (bool cliente : {false, true}) {
        Marcar(W<TDBCheckBoxEx>(f, "dbcbCliente"), cliente);
        Assentar();
        EXPECT_EQ(W<QTabWidget>(f, "pgcPessoas")->isVisible(), cliente);
        EXPECT_EQ(janela->size(), area->size()) << "Cliente " << cliente;
        // The button's rectangle is carried over into the area's coordinates, and all of it must
        // be inside, not just a corner.
        for (const QPushButton *botao : {W<QPushButton>(f, "BtnOk"), W<QPushButton>(f, "BtnCancel")})
            EXPECT_TRUE(area->rect().contains(QRect(botao->mapTo(area, QPoint(0, 0)), botao->size())))
                << qPrintable(botao->text()) << ", Cliente " << cliente;
    }
}

// The commit of a new customer is killed from another session: the order form may not take a
// person who was not stored, and the next "Salvar" stores him once.
TEST_F(fchPessoasTest, ACustomerWhoseCommitWasKilledIsNotTakenAndIsStoredOnceByTheNextSalvar)
{
    RegistrarTelasShell();
    QList<int> cadastrados;
    ASSERT_TRUE(AbrirCadastroCliente([&cadastrados](const TClienteCadastrado &c) { cadastrados << c.IdPessoa; }));
    Assentar();
    TfchPessoas *f = Aberta();
    ASSERT_NE(f, nullptr);
    // The order's way in does not go through Novo, so the fake look-ups are handed over here.
    Preparar(f);
    PessoaValida();
    // Asked on the data module's connection, because it is this session, the one that saves, that
    // has to be killed.
    const qint64 sessao = DM().FDConnection.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
    const TDataSet::TNotifyEvent depois = P().AfterPost;
    // Strikes between the insert and its commit: the row has been posted, but the session that
    // holds it is gone before it can be made permanent. Assigning AfterPost destroys this running
    // handler together with its captures, so whatever is needed afterwards is first copied to
    // locals. Having put the old handler back, it acts only once.
    P().AfterPost = [this, depois, sessao](TDataSet &d) {
        const TDataSet::TNotifyEvent dm = depois;  // the data module's own, put back for good
        const qint64 alvo = sessao;
        TestDatabase &db = Db();
        P().AfterPost = dm;  // this handler is gone from here on
        if (dm) dm(d);
        db.Exec(QStringLiteral("KILL %1").arg(alvo));
    };
    // Both must be queued before the save, in the order in which the dialogs appear.
    fDialogos.QueueAnswer(mrRetry);  // "CONEXÃO PERDIDA"
    fDialogos.QueueAnswer(mrOk);     // the commit's error
    Salvar(f);
    EXPECT_EQ(Mensagens().size(), 2);
    EXPECT_TRUE(cadastrados.isEmpty()) << "the order form would take a customer who does not exist";
    EXPECT_EQ(Aberta(), f);
    // The row is back in insert state with what was typed, which is what allows a second "Salvar"
    // without typing it all again.
    EXPECT_EQ(P().State(), dsInsert);
    EXPECT_EQ(P().FieldByName(QStringLiteral("razaoSocial")).AsString(), QStringLiteral("MARIA NOVA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM pessoas WHERE cpfCnpj = '11144477735'")), QStringLiteral("0"));

    Salvar(f);
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_EQ(Aberta(), nullptr);
    ASSERT_EQ(cadastrados.size(), 1);
    // GROUP_CONCAT would list two ids, such as 101,102, had the customer been stored twice.
    // Comparing with the id handed to the caller also shows that the order got the person who
    // really exists.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(idPessoa) FROM pessoas WHERE cpfCnpj = '11144477735'")), QString::number(cadastrados[0]));
}

TEST_F(fchPessoasTest, TheRegisterOpensOnItsFirstEditableControlAndDtCadastroIsNoTabStop)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    // Until the window is active there is no focused widget to look at.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
    Assentar();
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(foco, W<TComboBoxEx2>(f, "cbStatus")) << Foco().toStdString();
    // The tab order test lists 31 controls ahead of the tabs, and a new person with no group shows
    // none of those, so 40 presses are more than one round. The date's inner widgets count as the
    // date itself.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w == W<TDBDateEditEx>(f, "dbdtCadastro") || W<TDBDateEditEx>(f, "dbdtCadastro")->isAncestorOf(w)) << "Tab number " << i + 1;
    }
}

TEST_F(fchPessoasTest, TheHeadersPreferredSellerPickerOffersTheActiveSellersAndNoSeller)
{
    // One active seller, one inactive and one active person who does not sell: only the first may
    // be offered, so each of the two conditions is tried by a row of its own.
    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, status, razaoSocial, tpVendedor) VALUES"
                             " (30, 'A', 'Carlos Vendedor', 'S'), (31, 'I', 'Vendedor Afastado', 'S'), (32, 'A', 'Não Vende', 'N')"));
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(W<TButtonEditEx>(f, "edtVendedor")->isVisible());
    QStringList linhas;
    WhenModal([&linhas](QWidget *m) {
        auto *lista = qobject_cast<TlstAuxiliar *>(m);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Lista auxiliar de Vendedores"));
        const TPaginaAuxiliar pagina(lista);
        const TDataSet *vendedores = pagina.Linhas();
        for (int r = 0; r < vendedores->RecordCount(); ++r)
            linhas << vendedores->RowValue(r, 0).toString() + QLatin1Char(' ') + vendedores->RowValue(r, 1).toString();
        // End goes to the last of the two rows, Carlos Vendedor, since the list starts with the
        // entry for no seller. That entry is no person of the table; the picker adds it under 0.
        QTest::keyClick(pagina.Grade(), Qt::Key_End);
        QTest::mouseClick(W<QPushButton>(lista, "BtnOk"), Qt::LeftButton);
    });
    W<TButtonEditEx>(f, "edtVendedor")->Button()->trigger();
    Assentar();
    EXPECT_EQ(linhas, (QStringList{"0 SEM VENDEDOR", "30 Carlos Vendedor"}));
    EXPECT_EQ(W<TButtonEditEx>(f, "edtVendedor")->text(), QStringLiteral("[30] Carlos Vendedor"));
    EXPECT_EQ(P().State(), dsInsert) << "the person row keeps nothing of it";
}

// The register's controls in the order Tab visits them, and its rows as the operators know them:
// each caption at the left of its control, the main data's columns shared by its rows (a name, the
// address's buttons and the notes spanning theirs), the header's date at its own width.
TEST_F(fchPessoasTest, TheTabOrderAndTheRowsOfTheRegisterStayAsTheOperatorsKnowThem)
{
    TfchPessoas *f = Novo();
    ASSERT_NE(f, nullptr);
    // These groups bring up the tabs whose controls are listed below; the customer's also brings
    // the credits and the pictures. A group left out here would leave its controls out of the
    // order.
    for (const char *grupo : {"dbcbCliente", "dbcbTransportador", "dbcbFuncionario", "dbcbBeneficiario"}) Marcar(W<TDBCheckBoxEx>(f, grupo), true);
    Assentar();
    // The button of a radio group appears under the group's name with its index, as in dbrgTipo0.
    // The header's date and user are missing from the list because Tab does not stop at them.
    EXPECT_EQ(OrdemDoTab(f),
              (std::vector<std::string>{
                  "BtnPrint", "BtnCancel", "BtnOk", "edtVendedor", "btnAtualizarEndereco", "btnAtualizarDados", "cbStatus", "dbrgTipo0",
                  "dbrgTipo1", "dbeCpfCnpj", "dbeRgIe", "dbeRazaoSocial", "dbeNomeFantasia", "dbeTel", "dbeCel", "dbeEmail", "dbeCep",
                  "btnPais", "btnCidade", "dbeBairro", "dbeLogradouro", "dbeNumero", "dbeComplemento", "dbmObs", "dbcbCliente",
                  "dbcbFornecedor", "dbcbTransportador", "dbcbFuncionario", "dbcbCredenciada", "dbcbBeneficiario", "dbcbFinanceira",
                  "pgcPessoas", "ScrollLeftButton", "ScrollRightButton", "dbeSuframa", "dbeLimiteCredito", "cbClassificacao",
                  "edtContador", "dbeProfissao", "dbeNomeMae", "dbdtNascimento", "cbEstadoCivil", "cbDiaVencimento", "cbPlanoVenda",
                  "cbRota", "dbePontosPorValorPago", "cbFaixaPreco", "dbeContratoNumero", "dbeContratoValor", "dbdtContrato",
                  "dbrgTipoMensalidade0", "dbrgTipoMensalidade1", "dbrgAdicional0", "dbrgAdicional1", "dbrgBancoOnline0",
                  "dbrgBancoOnline1", "dbePlacaVeiculo", "cbUfVeiculo", "dbeRntc", "dbdtAdmissao", "dbdtNascimentoFunc", "dbdtSaida",
                  "dbeProfissaoFunc", "dbeSalarioFixo", "dbeComissaoVenda", "dbeComissaoServico", "grdCreditos", "dbePRT", "lbImagens",
                  "btnAdicionarFoto", "btnRemoverFoto"}));

    // Where a control stands on the window.
    const auto em = [f](const QWidget *w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
    const auto lugar = [&](const char *nome) { return em(W(f, nome)); };
    // Compares one measure of each control with that of the first in the list, allowing one pixel
    // for rounding. Rows are compared by vertical centre, as their controls differ in height, and
    // columns by their left edges.
    const auto mesma = [&](const char *medida, const std::vector<const char *> &nomes, int (*de)(const QRect &)) {
        for (const char *nome : nomes) EXPECT_NEAR(de(lugar(nome)), de(lugar(nomes[0])), 1) << medida << ": " << nome << " / " << nomes[0];
    };
    const auto centro = [](const QRect &r) { return r.center().y(); };
    const auto esquerda = [](const QRect &r) { return r.left(); };
    const auto direita = [](const QRect &r) { return r.right(); };
    for (const auto &linha : std::vector<std::vector<const char *>>{
             {"dbdtCadastro", "edtUsuario", "edtVendedor", "btnAtualizarEndereco", "btnAtualizarDados"},
             {"cbStatus", "dbrgTipo", "dbeCpfCnpj", "dbeRgIe"},
             {"dbeRazaoSocial", "dbeNomeFantasia"},
             {"dbeTel", "dbeCel", "dbeEmail"},
             {"dbeCep", "dbePais", "btnPais", "dbeUf", "dbeCidade", "btnCidade"},
             {"dbeBairro", "dbeLogradouro", "dbeNumero", "dbeComplemento"},
             {"dbcbCliente", "dbcbFornecedor", "dbcbTransportador", "dbcbFuncionario", "dbcbCredenciada", "dbcbBeneficiario", "dbcbFinanceira"},
             {"dbeSuframa", "cbEstadoCivil"}})
        mesma("row", linha, centro);
    for (const auto &coluna : std::vector<std::vector<const char *>>{
             {"cbStatus", "dbeRazaoSocial", "dbeTel", "dbeCep", "dbeBairro", "dbmObs"},
             {"dbrgTipo", "dbeCel", "dbePais", "dbeLogradouro"},
             {"dbeCpfCnpj", "dbeNomeFantasia", "dbeEmail", "dbeUf", "dbeNumero"},
             {"dbeRgIe", "dbeCidade", "dbeComplemento"},
             {"dbeSuframa", "dbeLimiteCredito", "cbClassificacao", "edtContador", "dbeProfissao", "dbeNomeMae", "dbdtNascimento"},
             {"cbEstadoCivil", "cbDiaVencimento", "cbPlanoVenda", "cbRota"}})
        mesma("left", coluna, esquerda);
    // Right edges show the spans: the name ends where the person type's column ends, and the trade
    // name where the last column does.
    mesma("right", {"dbrgTipo", "dbeRazaoSocial", "dbeCel", "btnPais", "dbeLogradouro"}, direita);
    mesma("right", {"dbeRgIe", "dbeNomeFantasia", "dbeEmail", "btnCidade", "dbeComplemento", "dbmObs", "btnAtualizarDados"}, direita);
    EXPECT_EQ(W(f, "dbdtCadastro")->width(), W(f, "dbdtCadastro")->sizeHint().width()) << "the date keeps its width";
    EXPECT_EQ(W(f, "edtUsuario")->width(), W(f, "edtVendedor")->width());
    EXPECT_EQ(W(f, "btnPais")->width(), 28);
    EXPECT_EQ(W(f, "dbmObs")->height(), 44);
    EXPECT_LT(lugar("cbEstadoCivil").left(), lugar("dbeSuframa").right() + 200) << "the customer tab's two columns share its width";

    // The captions, each beside its control, on every tab.
    QStringList rotulos;
    // Only the labels of the page in front are visible, so each tab is brought forward in turn.
    // Labels outside the tabs are taken on the first pass and skipped on the later ones as already
    // listed.
    for (const char *aba : {"tsCliente", "tsTransportador", "tsFuncionario", "tsBeneficiario"}) {
        W<QTabWidget>(f, "pgcPessoas")->setCurrentWidget(W(f, aba));
        Assentar();
        for (const QLabel *rotulo : f->findChildren<QLabel *>()) {
            if (rotulo->text().isEmpty() || !rotulo->isVisible() || rotulos.contains(rotulo->text())) continue;
            rotulos << rotulo->text();
            // A label without a buddy has no control to stand beside, so it is listed but not
            // measured.
            if (!rotulo->buddy()) continue;
            const QRect r = em(rotulo), c = em(rotulo->buddy());
            EXPECT_LT(r.right(), c.left()) << qPrintable(rotulo->text());
            EXPECT_NEAR(r.center().y(), c.center().y(), 1) << qPrintable(rotulo->text());
        }
    }
    // Sorted so that the list does not depend on the order in which the labels are found. The sort
    // is case-sensitive, which puts "CPF / CNPJ" ahead of "Celular".
    rotulos.sort();
    EXPECT_EQ(rotulos.join(QLatin1Char('|')),
              QStringLiteral("Bairro|CEP|CPF / CNPJ|Celular|Cidade|Classificação|Comis. OS|Comis. Venda|Complemento|Contador / Credenciado|"
                             "DiaVencimento|Dt. Cadastro|Dt. Entrada|Dt. Nascimento|Dt. Saída|E-Mail|Estado Civil|Fone|Limite Crédito|"
                             "Logradouro|Mãe|Nome Fantasia|Número|Observações|País|Percentual RT|Placa|Plano de Venda Padrão|Profissão|"
                             "RG / IE|RNTC (ANTT)|Razão Social|Registro Nº|Rota Entrega|SUFRAMA|Salário Fixo|Status|Tipo Pessoa|UF|"
                             "Usuário|Vendedor"));
}
