/*
 * Exercises the settings singleton behind NERP.cfg: its defaults, loading, writers, scrambled or
 * sealed connection values, and the key that protects them. The fixture points NERP_HOME at a
 * temporary folder, so a test begins with no settings file and no instance. Tests then work from
 * both sides, calling the object's accessors while reading or writing the file directly. The
 * object loads the file once and afterwards answers from memory, so a test that wants to see an
 * edited file or a changed key drops the instance first. The lists of plain keys come from the
 * declaring records themselves, not from names repeated here.
 */
#include "foundation/ConfigIni.h"

#include "foundation/ChaveConfig.h"
#include "foundation/CifraConfig.h"
#include "foundation/SegredoConfig.h"
#include "foundation/Sessao.h"
#include "platform/os/IniFile.h"
#include "platform/values/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// gtest builds a new fixture object for each test, so the folder is new each time. The
// environment, the settings key and the singleton belong to the whole process, which is why SetUp
// and TearDown have to reset them.
class ConfigIniTest : public ::testing::Test {
protected:
    // Puts the folder and the key in place and leaves no instance, so the first GetInstance of a
    // test body loads with both in force.
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // folder that could not be made.
        ASSERT_TRUE(fDir.isValid());
        // encodeName gives the path in the bytes the file system uses; the last argument
        // overwrites a value already in the environment.
        setenv("NERP_HOME", QFile::encodeName(fDir.path()).constData(), 1);
        // The number derived from the application name. Tests scramble and unscramble with the
        // same number to check what the object stored.
        fChave = GerarChaveConfig(QStringLiteral("NERP"));
        SetChaveConfig(fChave);
        TConfigIni::DeleteInstance();
    }
    // Runs before the fixture's members are destroyed, so the instance is dropped while its folder
    // still exists. The settings key stays as the test left it, and the next SetUp sets it again.
    void TearDown() override
    {
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
    }
    // The path where the settings object is expected to keep its file once NERP_HOME is set; the
    // tests check for the file here after a write.
    QString Caminho() const { return fDir.filePath(QStringLiteral("NERP.cfg")); }
    // Replaces the whole file with the given bytes, line ends included, so a row can hold a file
    // cut in mid-line. It returns void because the ASSERT macros need that.
    void Arquivo(const QByteArray &texto)
    {
        // The destructor closes and flushes the file, so the bytes are on disk when the helper
        // returns.
        QFile f(Caminho());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // Reads the file past the settings object, to check what was really stored rather than what
    // memory holds.
    QString Bruto(const char *secao, const char *chave)
    {
        // The marker default tells an absent key from one that is present but empty.
        return IniFile::ReadString(Caminho(), QString::fromUtf8(secao), QString::fromUtf8(chave), QStringLiteral("<ausente>"));
    }
    // The text of the load's failure, empty when it loads.
    static QString FalhaDaCarga()
    {
        // A live instance would be returned without reading the file, so it is dropped to force a
        // load. After a successful load the new instance stays, and callers go on to inspect it.
        TConfigIni::DeleteInstance();
        try {
            TConfigIni::GetInstance();
            return QString();
        } catch (const Exception &e) {
            // Handing back the message instead of letting the exception out lets a test compare
            // the exact wording.
            return e.Message();
        }
    }

    // Created with the fixture and deleted with its contents by the destructor. One test removes
    // it early to make a write fail.
    QTemporaryDir fDir;
    // The whole-number key in force after SetUp; tests that change the key still compare against
    // this one.
    int fChave = 0;
};

// A date from a whole day number with no time part, so dia(45000) matches the text 45000 in the
// file.
TDateTime dia(int n) { return TDateTime(n); }

// One declared key as a record holds it: where it lives, its form, its value in the file's form.
struct TLida {
    QString secao, chave;
    TForma forma;
    // Holding values as text lets numbers, booleans, dates and money go through one comparison.
    QString texto;
};
// Takes the record by value, so Chaves() runs on a copy and works for a record that the caller
// holds as const. The result is plain copies of section, name, form and text, which can outlive
// the record.
template <class TRegistro>
QList<TLida> Lidas(TRegistro r)
{
    QList<TLida> l;
    // Named rather than used inside the loop header, because a temporary there would be gone
    // before the loop ran if Lista() hands out a reference into it.
    const TChavesArquivo chaves = r.Chaves();
    for (const TChaveArquivo &k : chaves.Lista()) l.append({k.Secao(), k.Chave(), k.Forma(), k.Texto()});
    return l;
}

// Every record of NERP.cfg's plain keys: its keys as declared (a record made anew) and as the
// loaded settings object holds them.
struct TRegistroArquivo {
    // Builds a new record at each call, so it gives the values a record has before anything is
    // loaded.
    std::function<QList<TLida>()> declarado;
    // Asks the settings object passed in, so the same entry serves the instance without a file and
    // the one loaded later.
    std::function<QList<TLida>(TConfigIni &)> lido;
};
// Pairs a record type with the accessor that reaches it in the settings object. The caller must
// name the type, since it cannot be deduced from a lambda passed where a std::function is
// expected.
template <class TRegistro>
TRegistroArquivo Registro(std::function<const TRegistro &(TConfigIni &)> valores)
{
    // The accessor is captured by value because the parameter is gone once this function returns,
    // while the stored function is called later.
    return {[] { return Lidas(TRegistro()); }, [valores](TConfigIni &c) { return Lidas(valores(c)); }};
}
// Lists the records that the sweeping tests cover. TConfigLocal must stay first, because the
// session check takes it with front(). A record not listed here is neither swept nor counted, so a
// new one needs its line.
std::vector<TRegistroArquivo> RegistrosArquivo()
{
    using C = TConfigIni;
    // The lambdas state a reference return type; without it they would return a copy, and the
    // std::function would hand out a reference to a temporary already destroyed.
    return {Registro<TConfigLocal>([](C &c) -> const auto & { return c.Local(); }),
            Registro<TValoresMiniImpressora>([](C &c) -> const auto & { return c.MiniImpressora().Valores(); }),
            Registro<TValoresImpressoraMatricial>([](C &c) -> const auto & { return c.ImpressoraMatricial().Valores(); }),
            Registro<TValoresServOnline>([](C &c) -> const auto & { return c.ServOnline().Valores(); }),
            Registro<TValoresConcentradorVendas>([](C &c) -> const auto & { return c.ConcentradorVendas().Valores(); }),
            Registro<TValoresECF>([](C &c) -> const auto & { return c.ECF().Valores(); }),
            Registro<TValoresConcentrador>([](C &c) -> const auto & { return c.Concentrador().Valores(); }),
            Registro<TValoresPdv>([](C &c) -> const auto & { return c.Pdv().Valores(); }),
            Registro<TValoresTerminal>([](C &c) -> const auto & { return c.Terminal().Valores(); }),
            Registro<TValoresServidorREST>([](C &c) -> const auto & { return c.ServidorREST().Valores(); }),
            Registro<TValoresTEF>([](C &c) -> const auto & { return c.TEF().Valores(); }),
            Registro<TValoresSAT>([](C &c) -> const auto & { return c.SAT().Valores(); }),
            Registro<TValoresBalanca>([](C &c) -> const auto & { return c.Balanca().Valores(); }),
            Registro<TValoresNFe>([](C &c) -> const auto & { return c.NFE().Valores(); }),
            Registro<TValoresAcessoREST>([](C &c) -> const auto & { return c.AcessoREST().Valores(); })};
}
// Adds up the declared keys of the listed records. The writer test compares its rows with this
// sum, so a key added to a record makes that test fail until it has a row.
qsizetype ChavesDeclaradas()
{
    qsizetype n = 0;
    for (const TRegistroArquivo &r : RegistrosArquivo()) n += r.declarado().size();
    return n;
}

// A value of the key's form other than its default, in the file's form.
QString Outro(const TLida &k)
{
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a form is added. Until it has a case, the new form would yield an empty text.
    switch (k.forma) {
    // A suffix works for an empty default too, which becomes -2.
    case TForma::Texto: return k.texto + QStringLiteral("-2");
    case TForma::Inteiro:
    // One step away from the default: 9600 becomes 9601 and -1 becomes 0. A far value would not
    // suit a key with a narrow range, such as TEF/Tipo, where 5 is read as 0.
    case TForma::InteiroEstrito: return QString::number(k.texto.toInt() + 1);
    // Compares with the exact spelling the file uses, and yields the opposite value in that same
    // spelling.
    case TForma::Booleano: return k.texto == QLatin1String("True") ? QStringLiteral("False") : QStringLiteral("True");
    // Stays a whole number, since a day with a fraction is read as zero. A default of 0 becomes
    // 45000.
    case TForma::Dia: return QString::number(k.texto.toInt() + 45000);
    // A fixed text that uses the decimal comma and all four decimals a Currency holds, so a lost
    // digit would show.
    case TForma::Moeda: return QStringLiteral("12,3456");
    }
    return QString();
}

}  // namespace

// The declaration is the one place a key's section, name, form and default are written: over
// every declared key, the file without it gives the declared default, a value of its form
// written to the file comes back whole into the field that declares it, no two declarations
// name one key, and the program session holds TConfigIni's own keys as loaded.
TEST_F(ConfigIniTest, EveryDeclaredKeyReadsItsDefaultAndTheValueWrittenAndTheSessionFollowsIt)
{
    const auto registros = RegistrosArquivo();
    // Shared by all the records, so it also catches one key declared in two different records.
    QSet<QString> nomes;
    for (const TRegistroArquivo &r : registros)
        for (const TLida &k : r.declarado()) {
            // Section names such as infoGeral and InfoGeral are one section to the file, so two
            // declarations that differ in case alone would overwrite each other.
            const QString nome = (k.secao + QLatin1Char('/') + k.chave).toLower();  // the file ignores case
            EXPECT_FALSE(nomes.contains(nome)) << nome.toStdString();
            nomes.insert(nome);
        }

    // No file exists yet, so this load can take its values from the declarations alone.
    TConfigIni &vazio = TConfigIni::GetInstance();
    for (const TRegistroArquivo &r : registros) {
        const QList<TLida> declarado = r.declarado(), lido = r.lido(vazio);
        // Fatal, because the loop below reads both lists with one index and would run past the end
        // of a shorter one.
        ASSERT_EQ(lido.size(), declarado.size());
        for (qsizetype i = 0; i < declarado.size(); ++i)
            EXPECT_EQ(lido[i].texto.toStdString(), declarado[i].texto.toStdString()) << (declarado[i].secao + '/' + declarado[i].chave).toStdString();
    }
    // Loading and reading the defaults must not create the file; the first write does that.
    EXPECT_FALSE(QFileInfo::exists(Caminho()));

    // Writes past the object's setters, so the check that follows rests on the load alone.
    for (const TRegistroArquivo &r : registros)
        for (const TLida &k : r.declarado()) IniFile::WriteString(Caminho(), k.secao, k.chave, Outro(k));
    // The instance in memory still holds the defaults. Dropping it makes the next call read the
    // file, and the vazio reference is not used beyond this point.
    TConfigIni::DeleteInstance();
    TConfigIni &escrito = TConfigIni::GetInstance();
    for (const TRegistroArquivo &r : registros) {
        const QList<TLida> declarado = r.declarado(), lido = r.lido(escrito);
        // Compares by position: declared and loaded lists come from the same record type, so index
        // i is the same key in both.
        for (qsizetype i = 0; i < declarado.size(); ++i) {
            SCOPED_TRACE((declarado[i].secao + '/' + declarado[i].chave).toStdString());
            // Outro is computed again from the declared default, giving the same text that was
            // written above. A key loaded into the wrong field would show another value here.
            EXPECT_EQ(lido[i].texto.toStdString(), Outro(declarado[i]).toStdString());
            // The file still holds the text written by hand, so this checks that the record
            // renders a loaded value exactly as the file spells it, for example with a decimal
            // comma or True.
            EXPECT_EQ(Bruto(declarado[i].secao.toUtf8(), declarado[i].chave.toUtf8()).toStdString(), lido[i].texto.toStdString()) << "the form the writers write";
        }
    }

    TSessao sessao;
    // A session not yet filled already has the same number of keys as the first listed record,
    // which the loop below relies on when it indexes both lists together.
    EXPECT_EQ(Lidas(sessao.Local).size(), registros.front().declarado().size());
    // Fills the session from the instance loaded with non-default values, so a field that is not
    // copied keeps its default and fails the comparison.
    sessao.LerConfigLocal(escrito);
    const QList<TLida> naSessao = Lidas(sessao.Local), local = registros.front().lido(escrito);
    for (qsizetype i = 0; i < local.size(); ++i) EXPECT_EQ(naSessao[i].texto.toStdString(), local[i].texto.toStdString()) << local[i].chave.toStdString();
    // The session has its own IdCaixa beside the Local record, and the same call must fill both.
    EXPECT_EQ(sessao.IdCaixa, escrito.IdCaixa());
}

// Pins the defaults as literal values. The sweep above compares a loaded record with a new one and
// would not notice a default changed in the declaration; this test does.
TEST_F(ConfigIniTest, WithoutAFileEveryPropertyHasItsDefaultAndNothingIsWritten)
{
    TConfigIni &c = TConfigIni::GetInstance();
    // True here because there was no file to load; the conversion test checks that it is false
    // after a load from an existing file.
    EXPECT_TRUE(c.NewConfig());
    EXPECT_TRUE(c.ConectorServidor().NewConfig());
    EXPECT_EQ(c.ConectorServidor().Port(), 3306);
    EXPECT_EQ(c.ConectorServidor().HostName(), QString());
    // The two connectors are told apart by their type, and they write to different sections:
    // Servidor for this one, Connection for the local one.
    EXPECT_EQ(c.ConectorServidor().Tipo(), tcServidor);
    EXPECT_EQ(c.ConectorLocal().Tipo(), tcLocal);
    // The connector takes over the key in force when the instance is created and goes on using it.
    EXPECT_EQ(c.ConectorServidor().Key(), fChave);
    EXPECT_FALSE(c.Sincronizar());
    EXPECT_EQ(c.IdCaixa(), 0);
    EXPECT_TRUE(c.UltChecAtualizacao().IsZero());
    EXPECT_EQ(c.MiniImpressora().Fabricante(), 3);
    EXPECT_EQ(c.MiniImpressora().Porta(), QStringLiteral("COM0"));
    EXPECT_EQ(c.MiniImpressora().KeyCode1(), -1);
    EXPECT_EQ(c.MiniImpressora().BaudRate(), 9600);
    EXPECT_TRUE(c.MiniImpressora().QRCodeLateral());
    EXPECT_EQ(c.MiniImpressora().Mensagem(), QStringLiteral("Volte Sempre!!!"));
    EXPECT_TRUE(c.BaixaAutomatica());
    EXPECT_TRUE(c.ImpComprovante());
    EXPECT_TRUE(c.BackupAutomatico());
    EXPECT_TRUE(c.GerarComprovante());
    EXPECT_FALSE(c.GerarResumoCliente());
    EXPECT_TRUE(c.GerarResumoProduto());
    EXPECT_EQ(c.ServOnline().TempoIntervalo(), 10);
    // Checked just for having some text, so its wording can change without touching this test.
    EXPECT_FALSE(c.ServOnline().ServiceName().isEmpty());
    EXPECT_EQ(c.ECF().Impressora(), -1);
    EXPECT_EQ(c.ECF().Baud(), 115200);
    EXPECT_EQ(c.ECF().Parity(), 2);
    EXPECT_TRUE(c.ECF().HardFlow());
    EXPECT_EQ(c.Concentrador().IP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(c.Concentrador().Porta(), QStringLiteral("0"));
    EXPECT_TRUE(c.Pdv().EstoqueTempoReal());
    EXPECT_EQ(c.ServidorREST().Porta(), QStringLiteral("9000"));
    EXPECT_TRUE(c.ServidorREST().ModoDesempenho());
    EXPECT_EQ(c.TEF().PDV(), 1);
    EXPECT_EQ(c.TEF().NumeroTerminal(), QStringLiteral("SE000001"));
    // The two calls differ: NumeroSessao answers from memory with 0, while GetNumeroSessao looks
    // in the file and gives 1 when the number is absent there.
    EXPECT_EQ(c.SAT().NumeroSessao(), 0);
    EXPECT_EQ(c.SAT().GetNumeroSessao(), 1);
    EXPECT_EQ(c.Balanca().Porta(), QStringLiteral("COM1"));
    EXPECT_EQ(c.Balanca().Data(), 8);
    EXPECT_EQ(c.AcessoREST().Porta(), 8082);
    EXPECT_EQ(c.AcessoREST().Senha(), QStringLiteral("kolmabrint"));
    EXPECT_EQ(c.AcessoREST().Usuario(), QStringLiteral("kolmabrint"));
    // Comes after the whole series of reads, so it also shows that none of them, GetNumeroSessao
    // included, creates the file.
    EXPECT_FALSE(QFileInfo::exists(Caminho()));

    // The first setter call is what brings the file into being.
    c.SetIdCaixa(2);
    EXPECT_TRUE(QFileInfo::exists(Caminho()));
}

// Every writer writes the section and key named here (the file's format), in the form given,
// and the next load reads the same value back into the same property.
TEST_F(ConfigIniTest, EveryWriterWritesTheKeyItsReaderReads)
{
    using C = TConfigIni;
    // One row per key. The table is driven by a loop that starts from an empty state for each row,
    // so the rows do not depend on their order.
    struct Caso {
        const char *secao, *chave, *texto;  // texto: what the file holds; nullptr for scrambled keys
        std::function<void(C &)> gravar;
        // Asked three times: it must be false on the defaults, true right after the write, and
        // true again after a fresh load.
        std::function<bool(C &)> lido;
    };
    // Raw units are ten-thousandths, so 205000 is 20.5. The file shows it as 20,5 with the
    // trailing zeros dropped, while the raw value -1 in the next row needs all four decimals:
    // -0,0001.
    const Currency vinte = Currency::fromRaw(205000);
    // The value in a row must differ from the default, as 3307 does from 3306, or the first check
    // of the loop fails. The eleven rows with nullptr are five for each connector plus the
    // sincronizar switch. Their values must keep to characters the field's alphabet takes: loja
    // passes as a database name, while loja-1 would be refused under a number key.
    const std::vector<Caso> casos = {
        {"Connection", "Database", nullptr, [](C &c) { c.ConectorLocal().SetDatabase("loja"); }, [](C &c) { return c.ConectorLocal().Database() == "loja"; }},
        {"Connection", "HostName", nullptr, [](C &c) { c.ConectorLocal().SetHostName("srv-1.local"); }, [](C &c) { return c.ConectorLocal().HostName() == "srv-1.local"; }},
        {"Connection", "Password", nullptr, [](C &c) { c.ConectorLocal().SetPassword("Senha_1"); }, [](C &c) { return c.ConectorLocal().Password() == "Senha_1"; }},
        {"Connection", "Port", nullptr, [](C &c) { c.ConectorLocal().SetPort(3307); }, [](C &c) { return c.ConectorLocal().Port() == 3307; }},
        {"Connection", "User", nullptr, [](C &c) { c.ConectorLocal().SetUser("caixa"); }, [](C &c) { return c.ConectorLocal().User() == "caixa"; }},
        {"Servidor", "Database", nullptr, [](C &c) { c.ConectorServidor().SetDatabase("matriz"); }, [](C &c) { return c.ConectorServidor().Database() == "matriz"; }},
        {"Servidor", "HostName", nullptr, [](C &c) { c.ConectorServidor().SetHostName("10.0.0.5"); }, [](C &c) { return c.ConectorServidor().HostName() == "10.0.0.5"; }},
        {"Servidor", "Password", nullptr, [](C &c) { c.ConectorServidor().SetPassword("xyz"); }, [](C &c) { return c.ConectorServidor().Password() == "xyz"; }},
        {"Servidor", "Port", nullptr, [](C &c) { c.ConectorServidor().SetPort(13306); }, [](C &c) { return c.ConectorServidor().Port() == 13306; }},
        {"Servidor", "User", nullptr, [](C &c) { c.ConectorServidor().SetUser("gerente"); }, [](C &c) { return c.ConectorServidor().User() == "gerente"; }},
        {"infoGeral", "ultimaChecagemAtualizacao", "45000", [](C &c) { c.SetUltChecAtualizacao(dia(45000)); }, [](C &c) { return c.UltChecAtualizacao() == dia(45000); }},
        {"Connection", "sincronizar", nullptr, [](C &c) { c.SetSincronizar(true); }, [](C &c) { return c.Sincronizar(); }},
        {"InfoGeral", "idCaixa", "4", [](C &c) { c.SetIdCaixa(4); }, [](C &c) { return c.IdCaixa() == 4; }},
        {"infoGeral", "alertaRAC", "45001", [](C &c) { c.SetAlertaRAC(dia(45001)); }, [](C &c) { return c.AlertaRAC() == dia(45001); }},
        {"MiniImpressora", "fabricante", "5", [](C &c) { c.MiniImpressora().SetFabricante(5); }, [](C &c) { return c.MiniImpressora().Fabricante() == 5; }},
        {"MiniImpressora", "impressora", "Elgin", [](C &c) { c.MiniImpressora().SetImpressora("Elgin"); }, [](C &c) { return c.MiniImpressora().Impressora() == "Elgin"; }},
        {"MiniImpressora", "porta", "COM3", [](C &c) { c.MiniImpressora().SetPorta("COM3"); }, [](C &c) { return c.MiniImpressora().Porta() == "COM3"; }},
        {"MiniImpressora", "keyCode1", "27", [](C &c) { c.MiniImpressora().SetKeyCode1(27); }, [](C &c) { return c.MiniImpressora().KeyCode1() == 27; }},
        {"MiniImpressora", "keyCode2", "112", [](C &c) { c.MiniImpressora().SetKeyCode2(112); }, [](C &c) { return c.MiniImpressora().KeyCode2() == 112; }},
        {"MiniImpressora", "baudrate", "19200", [](C &c) { c.MiniImpressora().SetBaudRate(19200); }, [](C &c) { return c.MiniImpressora().BaudRate() == 19200; }},
        {"MiniImpressora", "logoLateral", "True", [](C &c) { c.MiniImpressora().SetLogoLateral(true); }, [](C &c) { return c.MiniImpressora().LogoLateral(); }},
        {"MiniImpressora", "qrCodeLateral", "False", [](C &c) { c.MiniImpressora().SetQRCodeLateral(false); }, [](C &c) { return !c.MiniImpressora().QRCodeLateral(); }},
        {"MiniImpressora", "mensagem", "Obrigado", [](C &c) { c.MiniImpressora().SetMensagem("Obrigado"); }, [](C &c) { return c.MiniImpressora().Mensagem() == "Obrigado"; }},
        {"MiniImpressora", "guilhotina", "True", [](C &c) { c.MiniImpressora().SetGuilhotina(true); }, [](C &c) { return c.MiniImpressora().Guilhotina(); }},
        {"MiniImpressora", "BaixaAutomatica", "False", [](C &c) { c.SetBaixaAutomatica(false); }, [](C &c) { return !c.BaixaAutomatica(); }},
        {"MiniImpressora", "ImpComprovante", "False", [](C &c) { c.SetImpComprovante(false); }, [](C &c) { return !c.ImpComprovante(); }},
        {"MiniImpressora", "PreVisualizarCFeNFCe", "True", [](C &c) { c.SetPreVisualizarCFeNFCe(true); }, [](C &c) { return c.PreVisualizarCFeNFCe(); }},
        {"InfoGeral", "BackupAutomatico", "False", [](C &c) { c.SetBackupAutomatico(false); }, [](C &c) { return !c.BackupAutomatico(); }},
        {"ImpressaoMatricial", "usar", "2", [](C &c) { c.ImpressoraMatricial().SetTipo(2); }, [](C &c) { return c.ImpressoraMatricial().Tipo() == 2; }},
        {"ImpressaoMatricial", "porta", "LPT1", [](C &c) { c.ImpressoraMatricial().SetPorta("LPT1"); }, [](C &c) { return c.ImpressoraMatricial().Porta() == "LPT1"; }},
        {"ImpressaoMatricial", "pastaSpool", "Spool", [](C &c) { c.ImpressoraMatricial().SetPastaSpool("Spool"); }, [](C &c) { return c.ImpressoraMatricial().PastaSpool() == "Spool"; }},
        {"InfoGeral", "TelaInicial", "1", [](C &c) { c.SetTelaInicial(1); }, [](C &c) { return c.TelaInicial() == 1; }},
        {"vendas", "GerarEntrega", "True", [](C &c) { c.SetGerarEntrega(true); }, [](C &c) { return c.GerarEntrega(); }},
        {"InfoGeral", "TipoBalanca", "2", [](C &c) { c.SetTipoBalanca(2); }, [](C &c) { return c.TipoBalanca() == 2; }},
        {"comprovante_entrega_parcial", "gerar_comprovante", "False", [](C &c) { c.SetGerarComprovante(false); }, [](C &c) { return !c.GerarComprovante(); }},
        {"comprovante_entrega_parcial", "gerar_resumo_cliente", "True", [](C &c) { c.SetGerarResumoCliente(true); }, [](C &c) { return c.GerarResumoCliente(); }},
        {"comprovante_entrega_parcial", "gerar_resumo_produto", "False", [](C &c) { c.SetGerarResumoProduto(false); }, [](C &c) { return !c.GerarResumoProduto(); }},
        {"sincserv", "servicename", "Sinc2", [](C &c) { c.ServOnline().SetServiceName("Sinc2"); }, [](C &c) { return c.ServOnline().ServiceName() == "Sinc2"; }},
        {"sincserv", "servicedescription", "Outra", [](C &c) { c.ServOnline().SetServiceDescription("Outra"); }, [](C &c) { return c.ServOnline().ServiceDescription() == "Outra"; }},
        {"sincserv", "tempoIntervalo", "30", [](C &c) { c.ServOnline().SetTempoIntervalo(30); }, [](C &c) { return c.ServOnline().TempoIntervalo() == 30; }},
        {"sincserv", "LogSinc", "True", [](C &c) { c.ServOnline().SetLogSinc(true); }, [](C &c) { return c.ServOnline().LogSinc(); }},
        {"Email", "UltimoEnvio", "45002", [](C &c) { c.ServOnline().SetUltimoEnvio(dia(45002)); }, [](C &c) { return c.ServOnline().UltimoEnvio() == dia(45002); }},
        {"ConcentradorVendas", "Ambiente", "H", [](C &c) { c.ConcentradorVendas().SetAmbiente("H"); }, [](C &c) { return c.ConcentradorVendas().Ambiente() == "H"; }},
        {"ConcentradorVendas", "Usuario", "u1", [](C &c) { c.ConcentradorVendas().SetUsuario("u1"); }, [](C &c) { return c.ConcentradorVendas().Usuario() == "u1"; }},
        {"ConcentradorVendas", "Senha", "s1", [](C &c) { c.ConcentradorVendas().SetSenha("s1"); }, [](C &c) { return c.ConcentradorVendas().Senha() == "s1"; }},
        {"ConcentradorVendas", "IdEmpresa", "e1", [](C &c) { c.ConcentradorVendas().SetIdEmpresa("e1"); }, [](C &c) { return c.ConcentradorVendas().IdEmpresa() == "e1"; }},
        {"ConcentradorVendas", "IdLocal", "l1", [](C &c) { c.ConcentradorVendas().SetIdLocal("l1"); }, [](C &c) { return c.ConcentradorVendas().IdLocal() == "l1"; }},
        {"ConcentradorVendas", "Sincronizacao", "3", [](C &c) { c.ConcentradorVendas().SetSincronizacao(3); }, [](C &c) { return c.ConcentradorVendas().Sincronizacao() == 3; }},
        {"ECF", "porta", "2", [](C &c) { c.ECF().SetPorta(2); }, [](C &c) { return c.ECF().Porta() == 2; }},
        {"ECF", "impressora", "4", [](C &c) { c.ECF().SetImpressora(4); }, [](C &c) { return c.ECF().Impressora() == 4; }},
        {"ECF", "mensagem", "Fim", [](C &c) { c.ECF().SetMensagem("Fim"); }, [](C &c) { return c.ECF().Mensagem() == "Fim"; }},
        {"ECF", "baud", "9600", [](C &c) { c.ECF().SetBaud(9600); }, [](C &c) { return c.ECF().Baud() == 9600; }},
        {"ECF", "data", "7", [](C &c) { c.ECF().SetData(7); }, [](C &c) { return c.ECF().Data() == 7; }},
        {"ECF", "parity", "1", [](C &c) { c.ECF().SetParity(1); }, [](C &c) { return c.ECF().Parity() == 1; }},
        {"ECF", "stop", "1", [](C &c) { c.ECF().SetStop(1); }, [](C &c) { return c.ECF().Stop() == 1; }},
        {"ECF", "handShake", "0", [](C &c) { c.ECF().SetHandShake(0); }, [](C &c) { return c.ECF().HandShake() == 0; }},
        {"ECF", "hardFlow", "False", [](C &c) { c.ECF().SetHardFlow(false); }, [](C &c) { return !c.ECF().HardFlow(); }},
        {"ECF", "softFlow", "True", [](C &c) { c.ECF().SetSoftFlow(true); }, [](C &c) { return c.ECF().SoftFlow(); }},
        {"ECF", "COOCancelavel", "123", [](C &c) { c.ECF().SetCOOCancelavel(123); }, [](C &c) { return c.ECF().COOCancelavel() == 123; }},
        {"ECF", "Subtotal1", "20,5", [&](C &c) { c.ECF().SetSubtotal1(vinte); }, [&](C &c) { return c.ECF().Subtotal1() == vinte; }},
        {"ECF", "Subtotal2", "-0,0001", [](C &c) { c.ECF().SetSubtotal2(Currency::fromRaw(-1)); }, [](C &c) { return c.ECF().Subtotal2() == Currency::fromRaw(-1); }},
        {"ECF", "EmitidoLX", "True", [](C &c) { c.ECF().SetEmitidoLX(true); }, [](C &c) { return c.ECF().EmitidoLX(); }},
        {"concentrador", "modelo", "1", [](C &c) { c.Concentrador().SetModelo(1); }, [](C &c) { return c.Concentrador().Modelo() == 1; }},
        {"concentrador", "porta", "4001", [](C &c) { c.Concentrador().SetPorta("4001"); }, [](C &c) { return c.Concentrador().Porta() == "4001"; }},
        {"concentrador", "ip", "10.1.1.1", [](C &c) { c.Concentrador().SetIP("10.1.1.1"); }, [](C &c) { return c.Concentrador().IP() == "10.1.1.1"; }},
        {"concentrador", "gravaLog", "True", [](C &c) { c.Concentrador().SetGravaLog(true); }, [](C &c) { return c.Concentrador().GravaLog(); }},
        {"InfoGeral", "TelaECFAberta", "True", [](C &c) { c.SetTelaECFAberta(true); }, [](C &c) { return c.TelaECFAberta(); }},
        {"pdv", "estoqueTempoReal", "False", [](C &c) { c.Pdv().SetEstoqueTempoReal(false); }, [](C &c) { return !c.Pdv().EstoqueTempoReal(); }},
        {"NCHF", "AtivarConferenciaTer", "True", [](C &c) { c.SetAtivarConferenciaTer(true); }, [](C &c) { return c.AtivarConferenciaTer(); }},
        {"NCHF", "AtivarImpressaoCozinha", "True", [](C &c) { c.SetAtivarImpressaoCozin(true); }, [](C &c) { return c.AtivarImpressaoCozin(); }},
        {"Terminal", "modelo", "2", [](C &c) { c.Terminal().SetModelo(2); }, [](C &c) { return c.Terminal().Modelo() == 2; }},
        {"Terminal", "porta", "COM2", [](C &c) { c.Terminal().SetPorta("COM2"); }, [](C &c) { return c.Terminal().Porta() == "COM2"; }},
        {"Terminal", "comutadora", "True", [](C &c) { c.Terminal().SetComutadora(true); }, [](C &c) { return c.Terminal().Comutadora(); }},
        {"ServidorREST", "ativar", "True", [](C &c) { c.ServidorREST().SetAtivar(true); }, [](C &c) { return c.ServidorREST().Ativar(); }},
        {"ServidorREST", "porta", "9100", [](C &c) { c.ServidorREST().SetPorta("9100"); }, [](C &c) { return c.ServidorREST().Porta() == "9100"; }},
        {"ServidorREST", "mododesempenho", "False", [](C &c) { c.ServidorREST().SetModoDesempenho(false); }, [](C &c) { return !c.ServidorREST().ModoDesempenho(); }},
        {"ServidorREST", "servidoronline", "True", [](C &c) { c.ServidorREST().SetServidorOnline(true); }, [](C &c) { return c.ServidorREST().ServidorOnline(); }},
        {"TEF", "AtivarTEF", "True", [](C &c) { c.TEF().SetAtivarTEF(true); }, [](C &c) { return c.TEF().AtivarTEF(); }},
        {"TEF", "Tipo", "1", [](C &c) { c.TEF().SetTipo(1); }, [](C &c) { return c.TEF().Tipo() == 1; }},
        {"TEF", "CaminhoCupom", "/tmp/cupom", [](C &c) { c.TEF().SetCaminhoCupom("/tmp/cupom"); }, [](C &c) { return c.TEF().CaminhoCupom() == "/tmp/cupom"; }},
        {"TEF", "PDV", "7", [](C &c) { c.TEF().SetPDV(7); }, [](C &c) { return c.TEF().PDV() == 7; }},
        {"TEF", "EnderecoIP", "10.2.2.2", [](C &c) { c.TEF().SetEnderecoIP("10.2.2.2"); }, [](C &c) { return c.TEF().EnderecoIP() == "10.2.2.2"; }},
        {"TEF", "NumeroTerminal", "SE000009", [](C &c) { c.TEF().SetNumeroTerminal("SE000009"); }, [](C &c) { return c.TEF().NumeroTerminal() == "SE000009"; }},
        {"TEF", "PortaPinPad", "5", [](C &c) { c.TEF().SetPortaPinPad(5); }, [](C &c) { return c.TEF().PortaPinPad() == 5; }},
        {"SAT", "NumeroSessao", "42", [](C &c) { c.SAT().SetNumeroSessao(42); }, [](C &c) { return c.SAT().NumeroSessao() == 42; }},
        {"BALANCA", "Modelo", "3", [](C &c) { c.Balanca().SetModelo(3); }, [](C &c) { return c.Balanca().Modelo() == 3; }},
        {"BALANCA", "Porta", "COM4", [](C &c) { c.Balanca().SetPorta("COM4"); }, [](C &c) { return c.Balanca().Porta() == "COM4"; }},
        {"BALANCA", "Baud", "4800", [](C &c) { c.Balanca().SetBaud(4800); }, [](C &c) { return c.Balanca().Baud() == 4800; }},
        {"BALANCA", "Data", "7", [](C &c) { c.Balanca().SetData(7); }, [](C &c) { return c.Balanca().Data() == 7; }},
        {"BALANCA", "Parity", "1", [](C &c) { c.Balanca().SetParity(1); }, [](C &c) { return c.Balanca().Parity() == 1; }},
        {"BALANCA", "Stop", "2", [](C &c) { c.Balanca().SetStop(2); }, [](C &c) { return c.Balanca().Stop() == 2; }},
        {"BALANCA", "HandShake", "1", [](C &c) { c.Balanca().SetHandShake(1); }, [](C &c) { return c.Balanca().HandShake() == 1; }},
        {"NFE", "UsarUniDANFE", "True", [](C &c) { c.NFE().SetUsarUniDANFE(true); }, [](C &c) { return c.NFE().UsarUniDANFE(); }},
        {"NFE", "CaminhoUniDANFE", "/opt/unidanfe", [](C &c) { c.NFE().SetCaminhoUniDANFE("/opt/unidanfe"); }, [](C &c) { return c.NFE().CaminhoUniDANFE() == "/opt/unidanfe"; }},
        {"AcessoREST", "Porta", "8090", [](C &c) { c.AcessoREST().SetPorta(8090); }, [](C &c) { return c.AcessoREST().Porta() == 8090; }},
        {"AcessoREST", "Senha", "outra", [](C &c) { c.AcessoREST().SetSenha("outra"); }, [](C &c) { return c.AcessoREST().Senha() == "outra"; }},
        {"AcessoREST", "Usuario", "admin", [](C &c) { c.AcessoREST().SetUsuario("admin"); }, [](C &c) { return c.AcessoREST().Usuario() == "admin"; }},
        {"AcessoREST", "GravaLog", "True", [](C &c) { c.AcessoREST().SetGravaLog(true); }, [](C &c) { return c.AcessoREST().GravaLog(); }},
        {"vendas", "BloquearFinalizacao", "True", [](C &c) { c.SetBloquearFinalizacao(true); }, [](C &c) { return c.BloquearFinalizacao(); }},
    };
    // Every declared key and the 11 scrambled ones of the connections and the switch: a key
    // declared without its row here would have no writer tested.
    ASSERT_EQ(qsizetype(casos.size()), ChavesDeclaradas() + 11);
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave)).toStdString());
        // Removing the file and the instance brings each row back to the defaults, so a value from
        // an earlier row cannot make a later one pass.
        QFile::remove(Caminho());
        TConfigIni::DeleteInstance();
        TConfigIni &antes = TConfigIni::GetInstance();
        EXPECT_FALSE(c.lido(antes)) << "the value under test must differ from the default";
        c.gravar(antes);
        // The setter must update memory as well as the file, since the properties do not read the
        // file again.
        EXPECT_TRUE(c.lido(antes));
        const QString bruto = Bruto(c.secao, c.chave);
        // A plain key is compared to the letter, which pins the file format. For a scrambled key
        // the row just proves that something was stored under that section and name.
        if (c.texto) EXPECT_EQ(bruto, QString::fromUtf8(c.texto));
        else EXPECT_NE(bruto, QStringLiteral("<ausente>"));
        // Without this the last check would be answered from memory and would prove nothing about
        // the reader.
        TConfigIni::DeleteInstance();
        EXPECT_TRUE(c.lido(TConfigIni::GetInstance()));
    }
}

// Pins the stored text for the number derived from NERP. If the cipher, an alphabet or that
// derivation changed, values already stored in files would no longer read back, and these literals
// would fail.
TEST_F(ConfigIniTest, ScrambledValuesAreStoredScrambledWithTheirAlphabet)
{
    TConfigIni &c = TConfigIni::GetInstance();
    c.ConectorServidor().SetHostName(QStringLiteral("127.0.0.1"));
    c.ConectorServidor().SetPort(3306);
    c.ConectorServidor().SetUser(QStringLiteral("nerp_demo"));
    c.SetSincronizar(false);
    // The scrambled text is as long as the plain one, nine characters here and four for 3306. The
    // host goes through the acEndereco alphabet, while the port uses acGeral.
    EXPECT_EQ(Bruto("Servidor", "HostName"), QStringLiteral("Dd0BS.qh3"));
    EXPECT_EQ(Bruto("Servidor", "Port"), QStringLiteral("73mv"));
    EXPECT_EQ(Bruto("Servidor", "User"), QStringLiteral("fesosnMn4"));
    // The switch is stored as a scrambled N, not as the False that the plain boolean keys use.
    EXPECT_EQ(Descriptografar(Bruto("Connection", "sincronizar"), fChave, acGeral), QStringLiteral("N"));
}

// Feeds whole files to the load and checks one of two outcomes: a bad value is replaced by a
// fallback, or the load stops with a message that names the value or the key.
TEST_F(ConfigIniTest, LenientAndStrictConversions)
{
    // Gives a value as a connector stores it under the fixture's key. Rows cut the result to
    // imitate a broken file: 3307 scrambles to four characters, so left(3) loses the last one.
    const auto cifrado = [this](const char *valor, int alfabeto) {
        return Criptografar(QString::fromLatin1(valor), fChave, alfabeto).toUtf8();
    };
    struct Caso {
        const char *regra;
        QByteArray arquivo;
        std::function<bool(TConfigIni &)> lido;  // nullptr: the load must fail with `falha`
        // The complete expected message for a row whose load must fail; rows that load leave it
        // empty.
        const char *falha = "";
    };
    // The fallback depends on the key and on how the value is wrong. An absent fabricante gives 3
    // but a non-numeric one gives 0; ECF impressora falls back to its default of -1, while the
    // same kind of error in BALANCA Baud stops the load. For a scrambled port, a missing end
    // counts as incomplete, whereas 33a7 stored whole unscrambles well and is then refused as not
    // being a port. The load puts its own name in front of each message.
    const QList<Caso> casos = {
        {"fabricante ausente dá 3", "[MiniImpressora]\r\nporta=COM1\r\n", [](TConfigIni &c) { return c.MiniImpressora().Fabricante() == 3; }},
        {"fabricante que não é número dá 0", "[MiniImpressora]\r\nfabricante=Epson\r\n", [](TConfigIni &c) { return c.MiniImpressora().Fabricante() == 0; }},
        {"inteiro leniente inválido dá o padrão", "[ECF]\r\nimpressora=x\r\nbaud=\r\n", [](TConfigIni &c) { return c.ECF().Impressora() == -1 && c.ECF().Baud() == 115200; }},
        {"TEF Tipo 5 dá 0", "[TEF]\r\nTipo=5\r\n", [](TConfigIni &c) { return c.TEF().Tipo() == 0; }},
        {"TEF Tipo -1 dá 0", "[TEF]\r\nTipo=-1\r\n", [](TConfigIni &c) { return c.TEF().Tipo() == 0; }},
        {"dia com fração dá 0", "[infoGeral]\r\nalertaRAC=45000.5\r\nultimaChecagemAtualizacao=45000\r\n",
         [](TConfigIni &c) { return c.AlertaRAC().IsZero() && c.UltChecAtualizacao() == TDateTime(45000); }},
        {"booleano aceita caixa e números", "[ECF]\r\nhardFlow=0\r\nsoftFlow=TRUE\r\nEmitidoLX=2\r\n",
         [](TConfigIni &c) { return !c.ECF().HardFlow() && c.ECF().SoftFlow() && c.ECF().EmitidoLX(); }},
        {"moeda com vírgula; texto não numérico dá 0", "[ECF]\r\nSubtotal1=12,3456\r\nSubtotal2=abc\r\n",
         [](TConfigIni &c) { return c.ECF().Subtotal1() == Currency::fromRaw(123456) && c.ECF().Subtotal2().isZero(); }},
        {"infoGeral e InfoGeral são uma seção", "[INFOGERAL]\r\nIDCAIXA=5\r\nalertarac=10\r\n",
         [](TConfigIni &c) { return c.IdCaixa() == 5 && c.AlertaRAC() == TDateTime(10); }},
        {"Port vazio dá 3306", "[Servidor]\r\nPort=\r\n", [](TConfigIni &c) { return c.ConectorServidor().Port() == 3306; }},
        {"booleano 'sim' faz a carga falhar", "[MiniImpressora]\r\nguilhotina=sim\r\n", nullptr,
         "TConfigIni.GetInstance: 'sim' não é um valor booleano válido"},
        {"inteiro estrito inválido faz a carga falhar", "[BALANCA]\r\nBaud=rápido\r\n", nullptr,
         "TConfigIni.GetInstance: 'rápido' não é um valor inteiro válido"},
        // A file cut short while being written ends in a line without its line end.
        {"Port cortado no fim do arquivo", "[Servidor]\r\nPort=" + cifrado("3307", acGeral).left(3), nullptr,
         "TConfigIni.GetInstance: O valor de Servidor/Port em NERP.cfg está incompleto."},
        {"HostName cortado no fim do arquivo", "[Servidor]\r\nHostName=" + cifrado("10.0.0.5", acEndereco).left(5), nullptr,
         "TConfigIni.GetInstance: O valor de Servidor/HostName em NERP.cfg está incompleto."},
        {"Port que não é número", "[Connection]\r\nPort=" + cifrado("33a7", acGeral) + "\r\n", nullptr,
         "TConfigIni.GetInstance: O valor de Connection/Port em NERP.cfg não é uma porta (arquivo incompleto ou de outra chave)."},
        {"Port inteiro", "[Servidor]\r\nPort=" + cifrado("3307", acGeral) + "\r\n",
         [](TConfigIni &c) { return c.ConectorServidor().Port() == 3307; }},
        {"host escrito à mão com caractere fora do alfabeto", "[Servidor]\r\nHostName=meu servidor\r\n", nullptr,
         "TConfigIni.GetInstance: Servidor/HostName Contem o caractere inválido ( )"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Replaces the previous row's file, so a row sees just its own sections.
        Arquivo(c.arquivo);
        // Drops the old instance and loads again, which is needed because the file has just
        // changed under it.
        const QString falha = FalhaDaCarga();
        // An empty std::function converts to false, which marks the rows that must fail.
        if (c.lido) {
            // Fatal, because after a failed load there is no object to ask, and GetInstance would
            // throw again on the next line.
            ASSERT_EQ(falha, QString());
            EXPECT_TRUE(c.lido(TConfigIni::GetInstance()));
            // A file was there to load, even if it held a single key, so the settings no longer
            // count as new.
            EXPECT_FALSE(TConfigIni::GetInstance().NewConfig());
        } else {
            EXPECT_EQ(falha, QString::fromUtf8(c.falha));
        }
    }
}

// A plain host name typed into the file cannot be told from a scrambled one when its characters
// all belong to the alphabet. The load then succeeds with a wrong host, unlike the name with a
// blank in the table above, which is refused.
TEST_F(ConfigIniTest, AHandWrittenHostOfAlphabetCharactersUnscramblesSilentlyIntoAnotherText)
{
    Arquivo("[Servidor]\r\nHostName=localhost\r\n");
    const QString host = TConfigIni::GetInstance().ConectorServidor().HostName();
    // Unscrambling works character by character and keeps the length, so the nine letters of
    // localhost give nine others.
    EXPECT_EQ(host.size(), 9);
    EXPECT_NE(host, QStringLiteral("localhost"));
}

// A load that throws must not leave a half-filled instance behind, or later calls would return it
// without an error.
TEST_F(ConfigIniTest, AFailedLoadLeavesNoObjectAndTheNextCallTriesAgain)
{
    Arquivo("[SAT]\r\nNumeroSessao=x\r\n");
    // The session number is a strict integer, so x makes the load fail.
    EXPECT_THROW(TConfigIni::GetInstance(), Exception);
    Arquivo("[SAT]\r\nNumeroSessao=9\r\n");
    // There is no DeleteInstance before this call on purpose: it has to load the corrected file by
    // itself.
    EXPECT_EQ(TConfigIni::GetInstance().SAT().NumeroSessao(), 9);
}

// Tries three kinds of refusal: a character outside the alphabet, a character outside the file's
// code page, and a write the system rejects. In each the property must keep its old value, which
// holds as long as a setter changes memory after the write has succeeded.
TEST_F(ConfigIniTest, ARefusedWriteKeepsTheOldValue)
{
    TConfigIni &c = TConfigIni::GetInstance();
    // Stores a good value first, so there is something to compare with after the refusal.
    c.ConectorServidor().SetPassword(QStringLiteral("antiga"));
    // The default key's scrambling takes no blank: the refusal names the value refused.
    try {
        c.ConectorServidor().SetPassword(QStringLiteral("com espaço"));
        // Reached when the setter returns without throwing; otherwise the catch block would be
        // skipped and the test would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Servidor/Password Contem o caractere inválido ( )"));
    }
    try {
        // The alphabet depends on the field: a hyphen is refused here, while the writer table
        // stores srv-1.local as a host name.
        c.ConectorServidor().SetDatabase(QStringLiteral("loja-1"));
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Servidor/Database Contem o caractere inválido (-)"));
    }
    // Memory and file are both checked, since a refusal that changed just one of them would show
    // up at the next load.
    EXPECT_EQ(c.ConectorServidor().Password(), QStringLiteral("antiga"));
    EXPECT_EQ(Descriptografar(Bruto("Servidor", "Password"), fChave, acGeral), QStringLiteral("antiga"));

    // A text the file's code page cannot hold.
    c.MiniImpressora().SetMensagem(QStringLiteral("Obrigado pela preferência"));
    // The message is stored plainly, so the limit is the file's encoding: it can hold ê but not
    // the check mark.
    EXPECT_THROW(c.MiniImpressora().SetMensagem(QStringLiteral("Conferido ✓")), Exception);
    EXPECT_EQ(c.MiniImpressora().Mensagem(), QStringLiteral("Obrigado pela preferência"));
    EXPECT_EQ(Bruto("MiniImpressora", "mensagem"), QStringLiteral("Obrigado pela preferência"));

    // Written while the folder still exists, so memory holds 3 before the failing write.
    c.SetIdCaixa(3);
    ASSERT_TRUE(fDir.remove());  // the folder is gone: the system refuses the write
    EXPECT_THROW(c.SetIdCaixa(4), Exception);
    // Memory must not run ahead of the file: 4 was never stored, so the property still answers 3.
    EXPECT_EQ(c.IdCaixa(), 3);
}

// Edits the file behind a live instance to show which calls notice it.
TEST_F(ConfigIniTest, PropertiesReadMemoryButTheSatSessionIsReadAnew)
{
    TConfigIni &c = TConfigIni::GetInstance();
    c.SetIdCaixa(1);
    // Written directly with IniFile, as another program would do, so the object is not told of the
    // change.
    IniFile::WriteString(Caminho(), QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), QStringLiteral("8"));
    IniFile::WriteString(Caminho(), QStringLiteral("SAT"), QStringLiteral("NumeroSessao"), QStringLiteral("77"));
    // Still the value set through the object; the 8 in the file would be seen after a new load.
    EXPECT_EQ(c.IdCaixa(), 1);
    EXPECT_EQ(c.SAT().NumeroSessao(), 0);
    // Returns the 77 now in the file, although the property on the line before still answers 0
    // from memory.
    EXPECT_EQ(c.SAT().GetNumeroSessao(), 77);
}

// Changing the settings key must not touch a connector already made. If its next write used the
// new key, one section would hold values under two different keys.
TEST_F(ConfigIniTest, TheConnectionKeepsTheKeyItWasCreatedWith)
{
    TConfigIni &c = TConfigIni::GetInstance();
    // Changes the key while the instance lives, without dropping it; the user name written next
    // must still open with the old number.
    SetChaveConfig(fChave + 5);
    c.ConectorServidor().SetUser(QStringLiteral("ana"));
    EXPECT_EQ(Descriptografar(Bruto("Servidor", "User"), fChave, acGeral), QStringLiteral("ana"));
}

// The key is the installation's own when it sets one (the environment before the file beside
// NERP.cfg, which only its owner may read), else the one every value was stored under before.
TEST_F(ConfigIniTest, TheSettingsKeyIsTheInstallationsOwnOrElseTodaysKey)
{
    // The number that applies when the installation sets none; an own key given without a number
    // is paired with it too.
    const int hoje = GerarChaveConfig(QStringLiteral("NERP"));
    // An own key is 32 bytes, written as 64 hexadecimal digits.
    const QByteArray propria(32, '\x5a');
    const QByteArray hexa = propria.toHex();
    const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    struct Caso {
        const char *regra;
        // A null QByteArray means the source does not exist at all, which differs from an empty
        // one; the loop tests isNull to decide whether to create it.
        QByteArray ambiente, arquivo;  // null: unset
        QFileDevice::Permissions permissoes;
        std::optional<TChaveInstalacao> chave;  // nullopt: refused with `falha`
        // A part of the expected message, not the whole. For malformed values it is the name of
        // the source at fault, the file or the variable.
        const char *falha = "";
    };
    const QString chave = fDir.filePath(QStringLiteral("NERP.chave"));
    // The second part expected in the message when the content is malformed; the row about file
    // permissions has a complaint of its own.
    const char *naoChave = "não é um número inteiro nem uma chave de 64 dígitos hexadecimais";
    // Number and own key may come in either order, separated by a blank or a line end, and an
    // outer line end is ignored. When both sources are set, the environment wins: -99 is used, not
    // the 4711 in the file. Two own keys, 62 digits instead of 64, or a number followed by a
    // letter are refused rather than read in part.
    for (const Caso &c : {Caso{"sem ajuste, a chave de hoje", {}, {}, dono, TChaveInstalacao{hoje, {}}},
                          Caso{"o número do arquivo ao lado de NERP.cfg", {}, " 4711\r\n", dono, TChaveInstalacao{4711, {}}},
                          Caso{"a chave própria do arquivo", {}, hexa + "\n", dono, TChaveInstalacao{hoje, propria}},
                          Caso{"a chave própria e o número de antes", {}, hexa + "\n4711\n", dono, TChaveInstalacao{4711, propria}},
                          Caso{"o ambiente antes do arquivo", "-99 " + hexa, "4711", dono, TChaveInstalacao{-99, propria}},
                          Caso{"arquivo que outros podem ler", {}, hexa, dono | QFileDevice::ReadGroup, std::nullopt,
                               "pode ser lido ou alterado por outros usuários"},
                          Caso{"arquivo sem número", {}, "4711a", dono, std::nullopt, "NERP.chave "},
                          Caso{"duas chaves próprias", {}, hexa + " " + hexa, dono, std::nullopt, "NERP.chave "},
                          Caso{"chave própria curta", {}, hexa.left(62), dono, std::nullopt, "NERP.chave "},
                          Caso{"ambiente sem número", "12a", {}, dono, std::nullopt, "NERP_CHAVE_CONFIG "}}) {
        SCOPED_TRACE(c.regra);
        // Clears what the row before left, permissions included, so a row with no file really has
        // none.
        QFile::remove(chave);
        if (!c.arquivo.isNull()) {
            QFile f(chave);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.arquivo);
            // Closes before the key is read, so the content is on disk and not still in the
            // buffer.
            f.close();
            // A new file gets its mode from the process's umask, so the mode is set outright; a
            // group-readable file would be refused for that and not for its content.
            ASSERT_TRUE(QFile::setPermissions(chave, c.permissoes));
        }
        // The variable outlives a row, so it must be unset when the row has none.
        if (!c.ambiente.isNull()) setenv("NERP_CHAVE_CONFIG", c.ambiente.constData(), 1);
        else unsetenv("NERP_CHAVE_CONFIG");
        try {
            const TChaveInstalacao lida = ChaveConfigInstalacao(QStringLiteral("NERP"));
            // Stops here when a row expected a refusal, since there is no expected key to compare
            // with.
            ASSERT_TRUE(c.chave) << "not refused";
            EXPECT_EQ(lida.Numero, c.chave->Numero);
            EXPECT_EQ(lida.Propria, c.chave->Propria);
            // Handed on as it was read (to the updater).
            setenv("NERP_CHAVE_CONFIG", lida.Texto().toLatin1().constData(), 1);
            // Texto() must give a form that reads back to the same key. The variable takes
            // precedence over the row's file, so it is this text that is read.
            EXPECT_EQ(ChaveConfigInstalacao(QStringLiteral("NERP")).Texto(), lida.Texto());
        } catch (const Exception &e) {
            // Fails when a row that expects a key was refused instead.
            EXPECT_FALSE(c.chave) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.falha))) << e.Message().toStdString();
            // The group-read flag picks out the one row refused for its permissions, whose message
            // does not speak of the content.
            if (!c.permissoes.testFlag(QFileDevice::ReadGroup))
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(naoChave))) << e.Message().toStdString();
        }
    }
    // TearDown clears just NERP_HOME, so this variable has to be removed here or it would decide
    // the key in later tests.
    unsetenv("NERP_CHAVE_CONFIG");
    QFile::remove(chave);
}

// nerp --gerar-chave: a fresh key only its owner reads; the whole number of an older NERP.chave
// goes on beside it, and a file that already has an own key is never replaced.
TEST_F(ConfigIniTest, AnOwnKeyIsMadeOwnerOnlyAndNeverReplaced)
{
    const QString chave = fDir.filePath(QStringLiteral("NERP.chave"));
    const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Masks the mode to the owner's bits and the group's and others' read and write bits, because
    // QFile::permissions can also report flags for the current user. Equality with dono then means
    // that neither group nor others can read or write the file.
    const auto permissoes = [&chave, dono] {
        return QFile::permissions(chave) & (dono | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOwner);
    };
    // Making a key is refused while the variable is set, as the end of this test shows, so it must
    // be clear at the start.
    unsetenv("NERP_CHAVE_CONFIG");
    // Each call really tries to make a key, and returns the refusal's text or an empty string on
    // success.
    const auto falha = [] {
        try {
            GerarChavePropria(QStringLiteral("NERP"));
            return QString();
        } catch (const Exception &e) {
            return e.Message();
        }
    };

    // First case: no key file exists, so one is created.
    ASSERT_EQ(falha(), QString());
    EXPECT_EQ(permissoes(), dono);
    const TChaveInstalacao primeira = ChaveConfigInstalacao(QStringLiteral("NERP"));
    EXPECT_EQ(primeira.Propria.size(), 32);
    // With no earlier number to carry over, the number stays the one derived from the application
    // name.
    EXPECT_EQ(primeira.Numero, fChave);
    EXPECT_TRUE(falha().contains(QStringLiteral("já tem a chave própria"))) << falha().toStdString();
    // Reading the file again proves that the refused second attempt left the key as it was; a new
    // one would make the values sealed with the first unreadable.
    EXPECT_EQ(ChaveConfigInstalacao(QStringLiteral("NERP")).Propria, primeira.Propria);

    // Second case: starts over with a file that holds just a whole number.
    QFile::remove(chave);
    {
        // The inner block closes the file at its end, so the number is on disk before it is read.
        QFile f(chave);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("4711\n");
    }
    // Owner-only is needed here too, because a key file that others can read is refused before its
    // content counts.
    ASSERT_TRUE(QFile::setPermissions(chave, dono));
    ASSERT_EQ(falha(), QString());
    EXPECT_EQ(permissoes(), dono);
    const TChaveInstalacao convertida = ChaveConfigInstalacao(QStringLiteral("NERP"));
    // It must be the 4711 from the file and not the derived number; otherwise values scrambled
    // with 4711 could no longer be opened.
    EXPECT_EQ(convertida.Numero, 4711) << "the values scrambled with it still open";
    EXPECT_EQ(convertida.Propria.size(), 32);
    // The key is made anew each time and does not depend on the application name, which was the
    // same in both cases.
    EXPECT_NE(convertida.Propria, primeira.Propria);

    // Third case: the variable is set and there is no file.
    setenv("NERP_CHAVE_CONFIG", "4711", 1);
    QFile::remove(chave);
    EXPECT_TRUE(falha().contains(QStringLiteral("NERP_CHAVE_CONFIG está definida"))) << falha().toStdString();
    // The environment is read before the file, so a key file made now would be passed over; the
    // refusal must leave none behind.
    EXPECT_FALSE(QFile::exists(chave));
    unsetenv("NERP_CHAVE_CONFIG");
}

// NERP.cfg as stored before, under a whole-number key, opens while the key stays a number; under
// the installation's own key every value is sealed at its write, any character can be kept, and
// a value in the older form still opens (with the number kept beside the own key) until its
// write seals it. Under another own key, or none, a sealed value is refused by name.
TEST_F(ConfigIniTest, UnderAnOwnKeyValuesAreSealedAndTheOlderFormOpensUntilWritten)
{
    // Just the number, with no own key: values are scrambled, not sealed.
    const TChaveInstalacao antiga{4711, {}};
    // Keeps the same number beside the own key, which is what lets values in the older form still
    // open.
    const TChaveInstalacao propria{4711, QByteArray(32, '\x11')};
    // Builds the file with the cipher itself, host and port each under its own alphabet, so that
    // it does not rest on the setters tested below.
    Arquivo("[Servidor]\r\nHostName=" + Criptografar(QStringLiteral("10.0.0.5"), 4711, acEndereco).toUtf8() +
            "\r\nPort=" + Criptografar(QStringLiteral("3307"), 4711, acGeral).toUtf8() + "\r\n");
    SetChaveConfig(antiga);
    ASSERT_EQ(FalhaDaCarga(), QString());
    EXPECT_EQ(TConfigIni::GetInstance().ConectorServidor().Port(), 3307);

    // The key has to be set before the reload, since a connector keeps the key it was created
    // with.
    SetChaveConfig(propria);
    ASSERT_EQ(FalhaDaCarga(), QString());
    // Valid until the next FalhaDaCarga, which drops the instance; after that the connector is
    // fetched again.
    TConectorZeos &s = TConfigIni::GetInstance().ConectorServidor();
    EXPECT_EQ(s.HostName(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(s.Port(), 3307);
    // Mixes a blank, accented letters and the characters = and ;, which have a meaning in INI
    // files. The scrambling already refuses the blank, so this can be kept just by sealing.
    const QString senha = QStringLiteral("p@ss wörd!; =ção");
    s.SetPassword(senha);
    // The same name is refused under a number key, in the test of refused writes.
    s.SetDatabase(QStringLiteral("loja-1"));
    s.SetUser(QStringLiteral("nerp"));
    // The value is the one already loaded, yet the write must still go to the file, because the
    // write is what turns the older form into the sealed one.
    s.SetPort(3307);
    TConfigIni::GetInstance().SetSincronizar(true);
    // The mark at the start of the stored text is what distinguishes a sealed value from a
    // scrambled one.
    for (const char *chave : {"Password", "Database", "User", "Port"})
        EXPECT_TRUE(Bruto("Servidor", chave).startsWith(MarcaSelado)) << chave;
    EXPECT_TRUE(Bruto("Connection", "sincronizar").startsWith(MarcaSelado));
    // Loading alone converts nothing: the host was never set, so it keeps its scrambled text and
    // the file now holds both forms.
    EXPECT_EQ(Bruto("Servidor", "HostName"), Criptografar(QStringLiteral("10.0.0.5"), 4711, acEndereco)) << "not yet written";

    // Loads the mixed file from disk, so the checks below do not rest on what memory held.
    ASSERT_EQ(FalhaDaCarga(), QString());
    EXPECT_EQ(TConfigIni::GetInstance().ConectorServidor().Password(), senha);
    EXPECT_EQ(TConfigIni::GetInstance().ConectorServidor().Database(), QStringLiteral("loja-1"));
    EXPECT_EQ(TConfigIni::GetInstance().ConectorServidor().Port(), 3307);
    EXPECT_TRUE(TConfigIni::GetInstance().Sincronizar());

    // The number is unchanged and just the own key differs, so the refusal can come from the seal
    // alone.
    SetChaveConfig(TChaveInstalacao{4711, QByteArray(32, '\x12')});
    // Several values are sealed, but the load stops at the first it cannot open. The text names
    // Servidor/Database, so a change in the order of loading would change it.
    EXPECT_EQ(FalhaDaCarga(), QStringLiteral("TConfigIni.GetInstance: O valor de Servidor/Database não abre com a chave própria "
                                             "desta instalação: foi selado com outra chave ou alterado, e só abre com a chave "
                                             "que o selou."));
    // With no own key at all the message is a different one: the station lacks the key, rather
    // than holding another.
    SetChaveConfig(antiga);
    EXPECT_EQ(FalhaDaCarga(), QStringLiteral("TConfigIni.GetInstance: O valor de Servidor/Database está selado com a chave "
                                             "própria da instalação (NERP.chave), que esta estação não tem."));
}
