/*
 * Checks how TSenha grants or refuses a release of one of two kinds, discount or customer, against
 * a test database. A typed text can match the stored password of the kind or the login password of
 * an operator whose sector carries the kind's flag. The fixture creates the operators through the
 * user component, stores release passwords with GravarSenhaLiberacao and sends the requests
 * through Perguntar, with the answers scripted beforehand. Wrong answers are counted in
 * configuracoes, so the two connections that stand for two stations share one count and one lock
 * per kind. What a test writes through Conexao() has to be committed before the next request,
 * because a request refuses a connection with an open transaction.
 */
#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/Configuracoes.h"
#include "foundation/SegredoConfig.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "sales/Senha.h"
#include "test_support/TestDatabase.h"
#include "users/FireDACConn.h"
#include "users/MainWindowValues.h"
#include "users/PasswordHash.h"
#include "users/UserAccess.h"

#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The stations' clock is frozen here, while the lock tests measure against NOW() on the server, so
// a lock end worked out from this value would not come out as five minutes.
const QDateTime Agora(QDate(2024, 5, 6), QTime(14, 0));

// The scripted boxes; Responder, when set, answers the next box instead (once), and may act for
// another station while the box is open.
class TDialogosSenha : public ScopedScriptedDialogs {
public:
    std::function<std::optional<QString>()> Responder;
    std::optional<QString> Input(const InputRequest &request) override
    {
        if (!Responder) return ScopedScriptedDialogs::Input(request);
        // Taken out and cleared before the call: the responder may itself send requests, and their
        // boxes must reach the scripted queue instead of this responder again. The explicit
        // nullptr is needed because a moved-from std::function is left in an unspecified state.
        const auto responder = std::move(Responder);
        Responder = nullptr;
        // The base method is bypassed on this path, so the box is recorded here to keep
        // shownInputs complete.
        shownInputs << request;
        return responder();
    }
};

// The operators come from the user component's own tables (login passwords stored as it stores
// them), the sectors from setores_por_operador.
class SenhaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the set-up would go on without a usable database.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fHome.isValid());
        // Points at a directory that disappears with the fixture, which is why TearDown takes the
        // variable away again.
        qputenv("NERP_HOME", fHome.path().toUtf8());
        Clock::SetFixed(Agora);
        // Set anew for each test, so an own key installed by one test does not reach the next one.
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        fJanela.setObjectName(QStringLiteral("frmPrincipal"));
        (new QObject(&fJanela))->setObjectName(QStringLiteral("MainMenu"));
        fConector.setObjectName(QStringLiteral("UAFireDACConn1"));
        Conexao().SetName(QStringLiteral("FDConnection"));
        fConector.SetConnection(&Conexao(), QStringLiteral("DM1"));
        fUsuarios = std::make_unique<TUserAccess>(&fJanela);
        ConfigureMainWindowUserAccess(*fUsuarios, &fJanela, &fConector);
        fDialogos.QueueAnswer(mrOk);  // the initial login's first message
        // Opens its message box inside the call, so the answer has to be queued by then. Operador
        // depends on the tables made here.
        fUsuarios->EnsureTables();
        fDialogos.shownMessages.clear();
    }
    void TearDown() override
    {
        // The component works on Conexao() and fOutra is a session on the same database, so both
        // are let go before the base class tears its part down.
        fUsuarios.reset();
        fOutra.reset();
        Clock::Reset();
        qunsetenv("NERP_HOME");
        DbTest::TearDown();
    }

    // An operator with that login password and one sector with the two flags.
    int Operador(const QString &login, const QString &senha, int liberaCliente, int liberaDesconto)
    {
        const int id = fUsuarios->AddUser(login, senha, login, QString(), 0, 0, 30, false);
        EXPECT_GT(id, 0);
        Conexao().ExecSQL(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa, liberaCliente, liberaDesconto)"
                                         " VALUES (:o, 10, :c, :d)"),
                          {id, liberaCliente, liberaDesconto});
        // ExecSQL leaves a transaction open on Conexao(); uncommitted, it would make the next
        // request on this connection end in an error, and the second station would not see the
        // operator.
        Conexao().Commit();
        return id;
    }
    void GuardarSenha(TTipoSenha tipo, const QString &senha)
    {
        // Leaves no transaction open on Conexao(), so a request can follow directly without a
        // commit.
        GravarSenhaLiberacao(Conexao(), tipo, senha, true);
    }
    QString Guardada(const char *chave)
    {
        const QString cifrada = GetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), QString(), Conexao()).toString();
        // Group and key name go in with the value because a sealed password opens only under the
        // name of its own row. With no row the result is an empty text.
        return DecifrarSegredo(cifrada, ChaveConfig(), acGeral, QStringLiteral("InfoGeral/") + QLatin1String(chave));
    }
    // One answer of the box: the typed text, or nullopt for Cancelar; at this station or at the
    // other one.
    TReturnBoolean Pedir(TTipoSenha tipo, std::optional<QString> digitada, bool mudar = false, TFDConnection *estacao = nullptr)
    {
        fDialogos.QueueInput(digitada);
        return Perguntar(tipo, mudar, estacao);
    }
    // Sends a request without queuing an answer, for the cases that are refused before a box
    // opens; an answer queued for those would be left over. Also used when Responder gives the
    // answer.
    TReturnBoolean Perguntar(TTipoSenha tipo, bool mudar = false, TFDConnection *estacao = nullptr)
    {
        // A new object for each request: a wrong-answer count that adds up over several calls can
        // therefore come only from the database.
        TSenha senha(estacao ? estacao : &Conexao());
        senha.Digitar = DigitarSenha;  // as the screens set it
        senha.Titulo = QStringLiteral("Pedido");
        senha.Texto = QStringLiteral("Desconto acima do permitido");
        senha.Usuarios = fUsuarios.get();
        return tipo == TTipoSenha::Cliente ? senha.ParaCliente(mudar) : senha.ParaDesconto(mudar);
    }
    // A second station: a session of its own on the same database.
    TFDConnection &Outra()
    {
        // Opened at first use, so tests with a single station do without the second session.
        if (!fOutra) {
            fOutra = std::make_unique<TFDConnection>();
            FillParams(*fOutra);
            fOutra->Open();
        }
        return *fOutra;
    }
    // The lock's time has passed: its stored end moved into the past of the server's clock.
    void PassarBloqueio(const char *chave)
    {
        // The value holds the count, a semicolon and the lock's end. Only the end is replaced, so
        // '5;<end>' becomes '5;2000-01-01 00:00:00' and the next wrong answer still counts as the
        // sixth.
        Db().Exec(QStringLiteral("UPDATE configuracoes SET valor = CONCAT(SUBSTRING_INDEX(valor, ';', 1), ';2000-01-01 00:00:00')"
                                 " WHERE grupo = 'INFOGERAL' AND chave = '%1'")
                      .arg(QLatin1String(chave)));
    }
    // Audit rows in date order, each as level and text, joined by '|'. Without rows GROUP_CONCAT
    // gives NULL, which compares equal to an empty QString.
    QString Auditoria() { return Db().Value("SELECT GROUP_CONCAT(CONCAT(NIVEL, ' ', MSG) ORDER BY DATA SEPARATOR '|') FROM logs"); }

    QTemporaryDir fHome;
    TDialogosSenha fDialogos;
    QObject fJanela;
    TUAFireDACConn fConector;
    // Declared after the window and the connector whose addresses it receives, so that it is
    // destroyed before them.
    std::unique_ptr<TUserAccess> fUsuarios;
    std::unique_ptr<TFDConnection> fOutra;
};

// Group 1 captures the number of wrong answers: "Foram digitadas 5 senhas erradas seguidas.
// Liberação bloqueada até as 14:05:00." gives "5". The anchors rule out any further text around
// the message.
const QRegularExpression MensagemBloqueio(
    QStringLiteral("^Foram digitadas (\\d+) senhas erradas seguidas\\. Liberação bloqueada até as \\d\\d:\\d\\d:\\d\\d\\.$"));

}  // namespace

TEST_F(SenhaTest, WithoutAStoredPasswordNothingIsAsked)
{
    // An operator who could release both kinds is present, to show that his existence alone does
    // not bring up the box: what decides is whether the kind has a stored password.
    Operador(QStringLiteral("gerente"), QStringLiteral("g3rente"), 1, 1);
    TSenha senha(&Conexao());
    senha.Digitar = DigitarSenha;
    const TReturnBoolean r = senha.ParaDesconto(true);
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Value);
    EXPECT_EQ(r.Mensage, QStringLiteral("Sem Senha"));
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
    EXPECT_FALSE(senha.ResetarSenhaDesconto()) << "no password to replace";
    // Neither the request with mudar set nor the reset may create a password where none was
    // chosen; with such a row the next request would start asking.
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM configuracoes"), QStringLiteral("0"));
}

TEST_F(SenhaTest, TheStoredPasswordWorksOnceWhenItIsChanged)
{
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("Ab12"));
    EXPECT_NE(Db().Value("SELECT valor FROM configuracoes WHERE chave = 'SENHADESCONTO'"), QStringLiteral("Ab12"))
        << "kept enciphered";

    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("ab12")).Value) << "letter case counts";
    const TReturnBoolean semMudar = Pedir(TTipoSenha::Desconto, QStringLiteral("Ab12"));
    EXPECT_TRUE(semMudar.Value);
    EXPECT_EQ(semMudar.Mensage, QStringLiteral("Senha correta."));
    // Without mudar a right answer leaves the stored password as it is.
    EXPECT_EQ(Guardada("SenhaDesconto"), QStringLiteral("Ab12"));
    ASSERT_EQ(fDialogos.shownInputs.size(), 2);
    EXPECT_TRUE(fDialogos.shownInputs[1].password);
    EXPECT_EQ(fDialogos.shownInputs[1].prompt, QStringLiteral("Desconto acima do permitido"));

    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("Ab12"), true).Value);
    const QString nova = Guardada("SenhaDesconto");
    // Exactly four digits, leading zeros included. As "Ab12" has letters, the new password can
    // never equal the old one by chance, so the refusal checked below is certain.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(nova).hasMatch()) << nova.toStdString();
    EXPECT_TRUE(Conexao().InTransaction()) << "written in the caller's unit, not committed";
    // Ends the unit that the renewal left open; otherwise the next request would report an error
    // instead of judging the text.
    Conexao().Commit();
    const TReturnBoolean velha = Pedir(TTipoSenha::Desconto, QStringLiteral("Ab12"));
    EXPECT_FALSE(velha.Value);
    EXPECT_EQ(velha.Mensage, QStringLiteral("Senha errada."));
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, nova).Value);
    EXPECT_EQ(Guardada("SenhaCliente"), QString()) << "the other kind is untouched";

    // Digitar is not set: replacing the password asks nobody, so it works without a box.
    TSenha senha(&Conexao());
    EXPECT_TRUE(senha.ResetarSenhaDesconto());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(Guardada("SenhaDesconto")).hasMatch());
}

// Every station's database user reads configuracoes: under the installation's own key a release
// password is sealed, opens only with that key and in its own row, and one kept in the older
// form opens (with the number kept beside the own key) until its next write seals it.
TEST_F(SenhaTest, UnderAnOwnKeyTheReleasePasswordIsSealedAndTheOlderFormSealedAtItsNextWrite)
{
    const TChaveInstalacao propria{4711, QByteArray(32, '\x21')};
    SetChaveConfig(propria);
    const auto linha = [this](const char *chave) {
        return Db().Value(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = '%1'")
                              .arg(QLatin1String(chave)));
    };
    // Writes the older form straight into the row, enciphered with the number of the own key,
    // since GuardarSenha would already seal it. It goes through Db(), so Conexao() holds no
    // transaction.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'SENHADESCONTO', '%1')")
                  .arg(Criptografar(QStringLiteral("Ab12"), 4711, acGeral)));
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("Ab13"), true).Value);
    // With mudar set, the right answer stores a new password, and that write is the one that seals
    // the row.
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("Ab12"), true).Value);
    Conexao().Commit();
    EXPECT_TRUE(linha("SENHADESCONTO").startsWith(MarcaSelado));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(Guardada("SenhaDesconto")).hasMatch());

    // Not limited to digits: a chosen password with spaces, punctuation and accents must come back
    // from the sealed form unchanged.
    const QString qualquer = QStringLiteral("chefe: ç@ 1!");
    GuardarSenha(TTipoSenha::Cliente, qualquer);
    EXPECT_TRUE(linha("SENHACLIENTE").startsWith(MarcaSelado));
    EXPECT_TRUE(Pedir(TTipoSenha::Cliente, qualquer).Value);

    // Moved into the other kind's row, it does not open there.
    Db().Exec(QStringLiteral("UPDATE configuracoes SET valor = '%1' WHERE chave = 'SENHADESCONTO'").arg(linha("SENHACLIENTE")));
    // A value that does not open must end in an error. Taken for a missing password, it would
    // grant the request as "Sem Senha".
    const TReturnBoolean trocada = Perguntar(TTipoSenha::Desconto);
    EXPECT_TRUE(trocada.HasError);
    EXPECT_TRUE(trocada.Mensage.contains(QStringLiteral("InfoGeral/SenhaDesconto não abre com a chave própria"))) << trocada.Mensage.toStdString();
    // Same number, other key bytes: the number opens the older form only, so a sealed password
    // stays closed.
    SetChaveConfig(TChaveInstalacao{4711, QByteArray(32, '\x22')});
    const TReturnBoolean outraChave = Perguntar(TTipoSenha::Cliente);
    EXPECT_TRUE(outraChave.HasError);
    EXPECT_FALSE(outraChave.Value);
    EXPECT_TRUE(outraChave.Mensage.contains(QStringLiteral("só abre com a chave que o selou"))) << outraChave.Mensage.toStdString();
}

TEST_F(SenhaTest, AnOperatorReleasesOnlyTheKindsOfHisSector)
{
    // Both kinds need a stored password, or their requests would be granted without a box and the
    // refusals below could not occur.
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("9999"));
    GuardarSenha(TTipoSenha::Cliente, QStringLiteral("8888"));
    Operador(QStringLiteral("desconto"), QStringLiteral("senhaD"), 0, 1);
    Operador(QStringLiteral("cliente"), QStringLiteral("senhaC"), 1, 0);
    Operador(QStringLiteral("ambos"), QStringLiteral("senhaA"), 1, 1);
    Operador(QStringLiteral("nenhum"), QStringLiteral("senhaN"), 0, 0);
    const int inativo = Operador(QStringLiteral("inativo"), QStringLiteral("senhaI"), 1, 1);
    // The status is all that sets this operator apart from "ambos", who has the same two flags and
    // does release.
    Conexao().ExecSQL(QStringLiteral("UPDATE acesso_operadores SET status = 1 WHERE idOperador = :id"), {inativo});
    Conexao().Commit();
    struct Caso {
        const char *regra;
        TTipoSenha tipo;
        const char *senha;
        bool libera;
    };
    // Four discount answers and two customer answers are wrong in the whole table, so neither kind
    // reaches the five that would lock it, whatever the order of the cases.
    for (const Caso &c : {Caso{"liberaDesconto releases a discount", TTipoSenha::Desconto, "senhaD", true},
                          Caso{"liberaDesconto alone does not release a customer", TTipoSenha::Cliente, "senhaD", false},
                          Caso{"liberaCliente releases a customer", TTipoSenha::Cliente, "senhaC", true},
                          Caso{"liberaCliente alone does not release a discount", TTipoSenha::Desconto, "senhaC", false},
                          Caso{"both flags: customer", TTipoSenha::Cliente, "senhaA", true},
                          Caso{"both flags: discount", TTipoSenha::Desconto, "senhaA", true},
                          Caso{"no flag", TTipoSenha::Desconto, "senhaN", false},
                          Caso{"an inactive operator releases no discount", TTipoSenha::Desconto, "senhaI", false},
                          Caso{"an inactive operator releases no customer", TTipoSenha::Cliente, "senhaI", false},
                          Caso{"a login name is no password", TTipoSenha::Desconto, "desconto", false}}) {
        SCOPED_TRACE(c.regra);
        // mudar is set so that the check after the loop means something: an operator's password
        // may release, but it must not trigger the renewal.
        const TReturnBoolean r = Pedir(c.tipo, QString::fromLatin1(c.senha), true);
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_EQ(r.Value, c.libera);
    }
    EXPECT_EQ(Guardada("SenhaDesconto"), QStringLiteral("9999")) << "an operator's release keeps the stored password";
}

TEST_F(SenhaTest, EveryCandidateIsVerifiedInCodeWhateverItsText)
{
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("1357"));
    Operador(QStringLiteral("primeiro"), QStringLiteral("um-1"), 0, 1);
    Operador(QStringLiteral("segundo"), QStringLiteral("dois-2"), 0, 1);
    // The quote and the backslash would break or change an SQL text put together by hand, yet this
    // password must match exactly as typed.
    Operador(QStringLiteral("terceiro"), QStringLiteral("it's \\ mine"), 0, 1);
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("it's \\ mine")).Value) << "the right one is the last candidate";
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("it's \\ MINE")).Value);
    // Text that would change the condition of a query if pasted into it has to end as an ordinary
    // wrong answer. With the line above and the one below it makes three in a row, under the limit
    // of five.
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("' OR '1'='1")).Value);
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("x\\' OR 1=1 -- ")).Value);
}

TEST_F(SenhaTest, NothingTypedNeverReleases)
{
    GuardarSenha(TTipoSenha::Cliente, QStringLiteral("2468"));
    const int vazio = Operador(QStringLiteral("vazio"), QStringLiteral("x"), 1, 1);
    const int hashVazio = Operador(QStringLiteral("hashvazio"), QStringLiteral("y"), 1, 1);
    // Covers the two ways in which an empty text could match an operator: no hash stored at all,
    // and the hash of an empty password. Both operators have both flags, so only the empty answer
    // can be the reason for the refusal.
    Conexao().ExecSQL(QStringLiteral("UPDATE acesso_operadores SET senha = '' WHERE idOperador = :id"), {vazio});
    Conexao().ExecSQL(QStringLiteral("UPDATE acesso_operadores SET senha = :s WHERE idOperador = :id"),
                      {PasswordHash(QString()), hashVazio});
    Conexao().Commit();
    // An empty text is a wrong answer; a cancelled box is none, and there is nothing to tell.
    for (const std::optional<QString> &resposta : {std::optional<QString>(QString()), std::optional<QString>()}) {
        const TReturnBoolean r = Pedir(TTipoSenha::Cliente, resposta);
        EXPECT_FALSE(r.HasError);
        EXPECT_FALSE(r.Value) << (resposta ? "an empty text" : "a cancelled box");
        EXPECT_EQ(r.Mensage, resposta ? QStringLiteral("Senha errada.") : QString());
    }
    // A request without the screen's box is one given up.
    TSenha semTela(&Conexao());
    const TReturnBoolean r = semTela.ParaCliente(false);
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, QString());
    // Both boxes come from the loop; the request without Digitar added none.
    EXPECT_EQ(fDialogos.shownInputs.size(), 2) << "no box of its own";
}

TEST_F(SenhaTest, FiveWrongAnswersInARowOnAnyStationsLockTheKindForEveryStationWithAnAuditLine)
{
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("1111"));
    GuardarSenha(TTipoSenha::Cliente, QStringLiteral("2222"));
    // A right answer starts the count again.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("1111")).Value);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    // The box is shown, but the count stays at 2. Otherwise the other station's first or second
    // wrong answer would already lock the kind, and the empty audit below would fail.
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QString()).Value) << "nothing typed is no wrong answer";
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, std::nullopt).Value) << "nor is a cancelled box";
    // The other station goes on counting where this one stopped.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("9999"), false, &Outra()).Value);
    EXPECT_EQ(Auditoria(), QString());
    // Number five: two here, two there and this one. It is still answered as a plain wrong
    // password; only the requests after it get the lock message.
    const TReturnBoolean quinta = Pedir(TTipoSenha::Desconto, QStringLiteral("9999"), false, &Outra());
    EXPECT_FALSE(quinta.Value);
    EXPECT_EQ(quinta.Mensage, QStringLiteral("Senha errada."));
    // Boxes so far: 4 wrong, 1 right, 2 wrong, 1 empty, 1 cancelled and 3 on the other station
    // make 12. The refusals that follow must leave this number unchanged.
    ASSERT_EQ(fDialogos.shownInputs.size(), 12);

    // Refused without asking on both stations, even with the right password ready.
    for (TFDConnection *estacao : {&Conexao(), &Outra()}) {
        const TReturnBoolean r = Perguntar(TTipoSenha::Desconto, false, estacao);
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_FALSE(r.Value);
        const QRegularExpressionMatch m = MensagemBloqueio.match(r.Mensage);
        EXPECT_TRUE(m.hasMatch()) << r.Mensage.toStdString();
        EXPECT_EQ(m.captured(1), QStringLiteral("5"));
    }
    EXPECT_EQ(fDialogos.shownInputs.size(), 12);
    EXPECT_TRUE(Pedir(TTipoSenha::Cliente, QStringLiteral("2222")).Value) << "the other kind still asks";
    // Five minutes of the server's clock, whatever the stations' clocks say.
    EXPECT_EQ(Db().Value("SELECT ROUND(TIMESTAMPDIFF(SECOND, NOW(), SUBSTRING_INDEX(valor, ';', -1)) / 60) FROM configuracoes"
                         " WHERE grupo = 'INFOGERAL' AND chave = 'SENHADESCONTOBLOQUEIO'"),
              QStringLiteral("5"));
    const QString auditoria = Auditoria();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^2 Liberação de desconto bloqueada até [0-9/: ]+ por 5 senhas erradas seguidas "
                                                  "\\(estação .*\\)\\.$"))
                    .match(auditoria)
                    .hasMatch())
        << auditoria.toStdString();
    // Counting and locking must leave no transaction open on either station, or the next request
    // there would be refused.
    EXPECT_FALSE(Conexao().InTransaction());
    EXPECT_FALSE(Outra().InTransaction());
}

TEST_F(SenhaTest, OnlyARightAnswerAfterTheLocksTimeOrANewPasswordLiftsTheLock)
{
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("1111"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    EXPECT_FALSE(Perguntar(TTipoSenha::Desconto).Value);

    // Past its time a wrong answer locks the kind again at once.
    PassarBloqueio("SENHADESCONTOBLOQUEIO");
    // The count was kept at 5 when the time passed, so this answer makes it 6 and locks again
    // without four more tries.
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    const TReturnBoolean outraVez = Perguntar(TTipoSenha::Desconto);
    EXPECT_EQ(MensagemBloqueio.match(outraVez.Mensage).captured(1), QStringLiteral("6")) << outraVez.Mensage.toStdString();
    EXPECT_EQ(Auditoria().count(QStringLiteral("Liberação de desconto bloqueada")), 2);

    // A right one lifts it: the next wrong answer is the first of five again.
    PassarBloqueio("SENHADESCONTOBLOQUEIO");
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("1111")).Value);
    // The whole row goes, count included. Were only the time cleared, the first of the next four
    // wrong answers would lock the kind and the right password after them would be refused.
    EXPECT_EQ(Db().Value("SELECT COUNT(*) FROM configuracoes WHERE chave = 'SENHADESCONTOBLOQUEIO'"), QStringLiteral("0"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    EXPECT_EQ(Pedir(TTipoSenha::Desconto, QStringLiteral("1111")).Mensage, QStringLiteral("Senha correta."));

    // A new release password, as nerp --senha-liberacao and the settings screen store it, lifts it too.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    EXPECT_FALSE(Perguntar(TTipoSenha::Desconto).Value);
    // PassarBloqueio is not called here: the lock is still running, so only the new password can
    // have lifted it.
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("7777"));
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("7777")).Value);
}

TEST_F(SenhaTest, AnAnswerGivenWhileAnotherStationLockedTheKindIsRefused)
{
    GuardarSenha(TTipoSenha::Cliente, QStringLiteral("2468"));
    // Runs while the first station's box is open. The five inner requests find Responder already
    // cleared and use the queue; the fifth locks the kind. The right password is returned only
    // then, so the request has to look at the lock again after the box closes.
    fDialogos.Responder = [this]() -> std::optional<QString> {
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Cliente, QStringLiteral("0000"), false, &Outra()).Value);
        return QStringLiteral("2468");
    };
    // mudar is set so that a wrongly accepted answer would also show up as a changed password.
    const TReturnBoolean r = Perguntar(TTipoSenha::Cliente, true);
    EXPECT_FALSE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_TRUE(MensagemBloqueio.match(r.Mensage).hasMatch()) << r.Mensage.toStdString();
    EXPECT_EQ(Guardada("SenhaCliente"), QStringLiteral("2468")) << "nothing was released, nothing renewed";
}

TEST_F(SenhaTest, TheConnectionOfARequestMustHoldNoUnitOfWork)
{
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("1111"));
    // The row belongs to an unrelated group, so it is the open transaction as such that makes the
    // request fail, not what was written in it.
    Conexao().ExecSQL(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('OUTRA', 'TELA', 'x')"));
    const TReturnBoolean r = Perguntar(TTipoSenha::Desconto);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
    EXPECT_TRUE(Conexao().InTransaction()) << "the caller's work is left as it was";
    Conexao().Rollback();
}
