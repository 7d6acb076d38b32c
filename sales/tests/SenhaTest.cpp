#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/Configuracoes.h"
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
#include <gtest/gtest.h>
#include <memory>

namespace {

const QDateTime Agora(QDate(2024, 5, 6), QTime(14, 0));

// The operators come from the user component's own tables (login passwords stored as it stores
// them), the sectors from setores_por_operador.
class SenhaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fHome.isValid());
        qputenv("NERP_HOME", fHome.path().toUtf8());
        Clock::SetFixed(Agora);
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        TSenha::ZerarTentativas();
        fJanela.setObjectName(QStringLiteral("frmPrincipal"));
        (new QObject(&fJanela))->setObjectName(QStringLiteral("MainMenu"));
        fConector.setObjectName(QStringLiteral("UAFireDACConn1"));
        Conexao().SetName(QStringLiteral("FDConnection"));
        fConector.SetConnection(&Conexao(), QStringLiteral("DM1"));
        fUsuarios = std::make_unique<TUserAccess>(&fJanela);
        ConfigureMainWindowUserAccess(*fUsuarios, &fJanela, &fConector);
        fDialogos.QueueAnswer(mrOk);  // the initial login's first message
        fUsuarios->EnsureTables();
        fDialogos.shownMessages.clear();
    }
    void TearDown() override
    {
        fUsuarios.reset();
        TSenha::ZerarTentativas();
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
        Conexao().Commit();
        return id;
    }
    void GuardarSenha(TTipoSenha tipo, const QString &senha)
    {
        GravarSenhaLiberacao(Conexao(), tipo, senha, true);
    }
    QString Guardada(const char *chave)
    {
        const QString cifrada = GetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), QString(), Conexao()).toString();
        return cifrada.isEmpty() ? QString() : Descriptografar(cifrada, GetChaveConfig(), acGeral);
    }
    // One answer of the box: the typed text, or nullopt for Cancelar.
    TReturnBoolean Pedir(TTipoSenha tipo, std::optional<QString> digitada, bool mudar = false)
    {
        fDialogos.QueueInput(digitada);
        TSenha senha(&Conexao());
        senha.Titulo = QStringLiteral("Pedido");
        senha.Texto = QStringLiteral("Desconto acima do permitido");
        return tipo == TTipoSenha::Cliente ? senha.ParaCliente(mudar) : senha.ParaDesconto(mudar);
    }

    QTemporaryDir fHome;
    ScopedScriptedDialogs fDialogos;
    QObject fJanela;
    TUAFireDACConn fConector;
    std::unique_ptr<TUserAccess> fUsuarios;
};

}  // namespace

TEST_F(SenhaTest, WithoutAStoredPasswordNothingIsAsked)
{
    Operador(QStringLiteral("gerente"), QStringLiteral("g3rente"), 1, 1);
    TSenha senha(&Conexao());
    const TReturnBoolean r = senha.ParaDesconto(true);
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Value);
    EXPECT_EQ(r.Mensage, QStringLiteral("Sem Senha"));
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
    EXPECT_FALSE(senha.ResetarSenhaDesconto()) << "no password to replace";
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
    EXPECT_EQ(Guardada("SenhaDesconto"), QStringLiteral("Ab12"));
    ASSERT_EQ(fDialogos.shownInputs.size(), 2);
    EXPECT_TRUE(fDialogos.shownInputs[1].password);
    EXPECT_EQ(fDialogos.shownInputs[1].prompt, QStringLiteral("Desconto acima do permitido"));

    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("Ab12"), true).Value);
    const QString nova = Guardada("SenhaDesconto");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(nova).hasMatch()) << nova.toStdString();
    EXPECT_TRUE(Conexao().InTransaction()) << "written in the caller's unit, not committed";
    Conexao().Commit();
    const TReturnBoolean velha = Pedir(TTipoSenha::Desconto, QStringLiteral("Ab12"));
    EXPECT_FALSE(velha.Value);
    EXPECT_EQ(velha.Mensage, QStringLiteral("Senha errada."));
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, nova).Value);
    EXPECT_EQ(Guardada("SenhaCliente"), QString()) << "the other kind is untouched";

    TSenha senha(&Conexao());
    EXPECT_TRUE(senha.ResetarSenhaDesconto());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(Guardada("SenhaDesconto")).hasMatch());
}

TEST_F(SenhaTest, AnOperatorReleasesOnlyTheKindsOfHisSector)
{
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("9999"));
    GuardarSenha(TTipoSenha::Cliente, QStringLiteral("8888"));
    Operador(QStringLiteral("desconto"), QStringLiteral("senhaD"), 0, 1);
    Operador(QStringLiteral("cliente"), QStringLiteral("senhaC"), 1, 0);
    Operador(QStringLiteral("ambos"), QStringLiteral("senhaA"), 1, 1);
    Operador(QStringLiteral("nenhum"), QStringLiteral("senhaN"), 0, 0);
    const int inativo = Operador(QStringLiteral("inativo"), QStringLiteral("senhaI"), 1, 1);
    Conexao().ExecSQL(QStringLiteral("UPDATE acesso_operadores SET status = 1 WHERE idOperador = :id"), {inativo});
    Conexao().Commit();
    struct Caso {
        const char *regra;
        TTipoSenha tipo;
        const char *senha;
        bool libera;
    };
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
    Operador(QStringLiteral("terceiro"), QStringLiteral("it's \\ mine"), 0, 1);
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("it's \\ mine")).Value) << "the right one is the last candidate";
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("it's \\ MINE")).Value);
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("' OR '1'='1")).Value);
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("x\\' OR 1=1 -- ")).Value);
}

TEST_F(SenhaTest, NothingTypedNeverReleases)
{
    GuardarSenha(TTipoSenha::Cliente, QStringLiteral("2468"));
    const int vazio = Operador(QStringLiteral("vazio"), QStringLiteral("x"), 1, 1);
    const int hashVazio = Operador(QStringLiteral("hashvazio"), QStringLiteral("y"), 1, 1);
    Conexao().ExecSQL(QStringLiteral("UPDATE acesso_operadores SET senha = '' WHERE idOperador = :id"), {vazio});
    Conexao().ExecSQL(QStringLiteral("UPDATE acesso_operadores SET senha = :s WHERE idOperador = :id"),
                      {PasswordHash(QString()), hashVazio});
    Conexao().Commit();
    for (const std::optional<QString> &resposta : {std::optional<QString>(QString()), std::optional<QString>()}) {
        const TReturnBoolean r = Pedir(TTipoSenha::Cliente, resposta);
        EXPECT_FALSE(r.HasError);
        EXPECT_FALSE(r.Value) << (resposta ? "an empty text" : "a cancelled box");
        EXPECT_EQ(r.Mensage, QStringLiteral("Senha errada."));
    }
}

TEST_F(SenhaTest, FiveWrongAnswersRefuseTheKindForFiveMinutes)
{
    GuardarSenha(TTipoSenha::Desconto, QStringLiteral("1111"));
    GuardarSenha(TTipoSenha::Cliente, QStringLiteral("2222"));
    // A right answer starts the count again.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("1111")).Value);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QString()).Value) << "nothing typed is no wrong answer";
    EXPECT_FALSE(Pedir(TTipoSenha::Desconto, QStringLiteral("0000")).Value);  // the fifth
    ASSERT_EQ(fDialogos.shownInputs.size(), 11);

    // Refused without asking, even with the right password ready.
    TSenha senha(&Conexao());
    const TReturnBoolean bloqueada = senha.ParaDesconto(false);
    EXPECT_FALSE(bloqueada.HasError);
    EXPECT_FALSE(bloqueada.Value);
    EXPECT_EQ(bloqueada.Mensage, QStringLiteral("Foram digitadas 5 senhas erradas seguidas. Liberação bloqueada até as 14:05:00."));
    EXPECT_EQ(fDialogos.shownInputs.size(), 11);
    EXPECT_TRUE(Pedir(TTipoSenha::Cliente, QStringLiteral("2222")).Value) << "the other kind still asks";

    Clock::SetFixed(Agora.addSecs(4 * 60 + 59));
    EXPECT_FALSE(senha.ParaDesconto(false).Value);
    Clock::SetFixed(Agora.addSecs(5 * 60));
    EXPECT_TRUE(Pedir(TTipoSenha::Desconto, QStringLiteral("1111")).Value);
}
