/*
 * Runs the INI reader and writer on real files in temporary folders and compares the raw bytes
 * left on disk, so that line ends, encodings and untouched lines are checked as well as values. A
 * test seeds the file through write, or lets WriteString create it, then changes it through
 * IniFile and looks at it through contents or IniFile::ReadString. The last two tests add
 * concurrency: a flock held on the neighbouring .lock file, and child processes that write the
 * same file at once.
 */
#include "platform/os/IniFile.h"

#include "platform/values/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so tests that
// care whether the file exists have to ask QFileInfo as well.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held, byte for byte, with no line end translation. ASSERT_TRUE leaves
// only this helper when it fails: the calling test goes on. The file is closed when f goes out of
// scope, so the bytes are on disk before the code under test reads them.
void write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

TEST(IniFile, ReadingAMissingFileGivesTheFallbackAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), QStringLiteral("0")),
              QStringLiteral("0"));
    // The fallback alone would not show it if the read had created an empty file on the way.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(IniFile, SectionsAndKeysMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // The text mixes CRLF and LF and offers wrong answers on purpose: idCaixa must give 7, trimmed
    // of its blanks, and neither the 9 of the commented line nor the 8 of the second section with
    // the same name.
    write(path, "[infoGeral]\r\nidCaixa = 7 \r\nTexto=\"  com aspas \"\r\n; idCaixa=9\r\n"
                "[Outra]\nchave=x\n[INFOGERAL]\nidcaixa=8\nsegunda=s\n");
    // regra labels the case in the failure output. An esperado of "padrão" means that the key must
    // not be found, as that is the fallback passed to every read. segunda stands only in the
    // second [INFOGERAL], so it shows that sections of one name are not merged.
    struct Caso { const char *regra, *secao, *chave, *esperado; };
    for (const Caso &c : {Caso{"mesma grafia", "infoGeral", "idCaixa", "7"},
                          Caso{"outra grafia da seção e da chave", "INFOGERAL", "IDCAIXA", "7"},
                          Caso{"aspas que envolvem o valor saem", "InfoGeral", "texto", "  com aspas "},
                          Caso{"a primeira seção de mesmo nome vale", "infogeral", "segunda", "padrão"},
                          Caso{"seção seguinte não é lida", "infoGeral", "chave", "padrão"},
                          Caso{"linha LF sem CR", "outra", "CHAVE", "x"}}) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(IniFile::ReadString(path, QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), QStringLiteral("padrão")),
                  QString::fromUtf8(c.esperado));
    }
}

TEST(IniFile, WritingReplacesTheKeyOrAddsItToItsSectionAndCreatesTheFileForItsOwner)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
    IniFile::WriteString(path, QStringLiteral("Servidor"), QStringLiteral("Port"), QStringLiteral("1"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits from st_mode. 0600 is read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    IniFile::WriteString(path, QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), QStringLiteral("3"));
    IniFile::WriteString(path, QStringLiteral("servidor"), QStringLiteral("User"), QStringLiteral("ana"));
    IniFile::WriteString(path, QStringLiteral("SERVIDOR"), QStringLiteral("port"), QStringLiteral("2"));
    IniFile::WriteString(path, QStringLiteral("infogeral"), QStringLiteral("IDCAIXA"), QStringLiteral("é 4"));
    // A section keeps the spelling it was created with, while a rewritten line takes the key
    // spelling of the latest write: Port=1 becomes port=2 in its old place. User joins the end of
    // its section, ahead of the blank line before the next one, and é is stored as the single byte
    // E9.
    EXPECT_EQ(contents(path), QByteArray("[Servidor]\r\nport=2\r\nUser=ana\r\n\r\n[InfoGeral]\r\nIDCAIXA=\xe9 4\r\n"));
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), QString()), QStringLiteral("é 4"));
}

TEST(IniFile, AnExistingFileKeepsItsPermissionsAndALineBreakIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    write(path, "[a]\nb=1\n");
    // This is mode 0640, unlike the 0600 of a file that WriteString creates, so a write that put a
    // new file in place without carrying the mode over would lose the group bit.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadGroup);
    // Written as it is, the value would spill into a second line, "y", that is no longer part of
    // b.
    EXPECT_THROW(IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x\ny")), Exception);
    // The added line ends in LF like the lines around it, where a file created from nothing gets
    // CRLF. b=1 shows that the refused write changed nothing.
    EXPECT_EQ(contents(path), QByteArray("[a]\nb=1\nc=2\n"));
}

// A file in the Windows code page, as the Windows programs sharing it write it: read in it,
// written back in it, and every line but the one written keeps its bytes.
TEST(IniFile, AFileInTheWindowsCodePageIsReadAndWrittenInItWithTheOtherLinesUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
    // The literal is split after \xfa because a hexadecimal escape swallows every hex digit that
    // follows, and the c and a of "car" are hex digits. One line ends in LF among CRLF ones and
    // the last has no line end, so a writer that evened them out would be caught.
    const QByteArray antes = "[Servidor]\r\nHostName=abc\r\n\r\n[Loja]\r\nNome=P\xe3o de A\xe7\xfa" "car \r\n"
                             "; prefer\xeancia do gerente\nObs=\x80 5,00\r\n\r\n[Servidor2]\r\nUser=jos\xe9";
    write(path, antes);
    // The stored value ends in a blank, which the reader drops because no quotes enclose it.
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("loja"), QStringLiteral("nome"), QString()), QStringLiteral("Pão de Açúcar"));
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("Loja"), QStringLiteral("Obs"), QString()), QStringLiteral("€ 5,00"));
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("Servidor2"), QStringLiteral("User"), QString()), QStringLiteral("josé"));

    IniFile::WriteString(path, QStringLiteral("Servidor"), QStringLiteral("HostName"), QStringLiteral("ëÑ"));
    // The expected text is the old one with a single value swapped, so a change to any other byte
    // fails the comparison.
    QByteArray depois = antes;
    depois.replace("HostName=abc", "HostName=\xeb\xd1");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), depois);
    // Closed because f is opened again below, and QFile refuses to open a file object that is
    // already open.
    f.close();
    // A key added to the last section, whose last line had no line end, gets the file's own.
    IniFile::WriteString(path, QStringLiteral("Servidor2"), QStringLiteral("Port"), QStringLiteral("3307"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two line ends are added: one to finish the User line and one after the new key. Without the
    // first, the key would run on into "jos\xe9".
    EXPECT_EQ(f.readAll(), depois + "\r\nPort=3307\r\n");
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("Servidor"), QStringLiteral("HostName"), QString()), QStringLiteral("ëÑ"));
}

TEST(IniFile, AFileThatCannotBeWrittenRaisesAndStaysAsItWas)
{
    QTemporaryDir dir;
    // The folder sem-pasta is never made, so the file cannot be created whoever runs the test;
    // taking away write permission would not stop root.
    const QString path = dir.filePath(QStringLiteral("sem-pasta/a.ini"));
    EXPECT_THROW(IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("1")), Exception);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The station and the other programs sharing the file write it in turn: whatever code each line
// was written in, every value reads back as its writer wrote it, the station's line is in
// Windows-1252 and every other line keeps its bytes.
TEST(IniFile, EveryLineReadsBackAsItsWriterWroteItAndTheStationWritesWindows1252)
{
    struct Caso {
        const char *regra;
        const char *antes;  // null: no file yet
        const char *secao, *chave, *valor;
        const char *depois;
        // What another writer left in the file, read the same before and after the write.
        const char *outraSecao, *outraChave, *outroValor;
    };
    // The bytes show which code a line is in: ç is the single byte E7 in Windows-1252 and the pair
    // C3 A7 in UTF-8. After a write one file may hold both, as in the case with Promo in UTF-8 and
    // mensagem in Windows-1252, so a reader has to decide line by line. Even a byte order mark at
    // the start does not turn the written line into UTF-8.
    const Caso casos[] = {
        {"arquivo novo", nullptr, "MiniImpressora", "mensagem", "Obrigado pela preferência",
         "[MiniImpressora]\r\nmensagem=Obrigado pela prefer\xea" "ncia\r\n", nullptr, nullptr, nullptr},
        {"arquivo só ASCII", "[MiniImpressora]\r\nporta=COM1\r\n", "MiniImpressora", "mensagem", "Obrigado pela preferência",
         "[MiniImpressora]\r\nporta=COM1\r\nmensagem=Obrigado pela prefer\xea" "ncia\r\n", "MiniImpressora", "porta", "COM1"},
        {"linha Windows-1252 de outro programa junto da linha da estação",
         "[Loja]\r\nNome=Cal\xe7" "ados\r\n[MiniImpressora]\r\nmensagem=Promo\xe7\xe3o de ver\xe3o\r\n", "MiniImpressora", "mensagem",
         "Promoção de inverno", "[Loja]\r\nNome=Cal\xe7" "ados\r\n[MiniImpressora]\r\nmensagem=Promo\xe7\xe3o de inverno\r\n", "Loja",
         "Nome", "Calçados"},
        {"linha UTF-8 de outro programa", "[Loja]\nPromo=Promo\xc3\xa7\xc3\xa3o de ver\xc3\xa3o\n[MiniImpressora]\nmensagem=Volte\n",
         "MiniImpressora", "mensagem", "Até já",
         "[Loja]\nPromo=Promo\xc3\xa7\xc3\xa3o de ver\xc3\xa3o\n[MiniImpressora]\nmensagem=At\xe9 j\xe1\n", "Loja", "Promo",
         "Promoção de verão"},
        {"arquivo UTF-8 com marca de ordem de bytes", "\xef\xbb\xbf[Loja]\r\nNome=Jos\xc3\xa9\r\n", "loja", "Cidade", "São Paulo",
         "\xef\xbb\xbf[Loja]\r\nNome=Jos\xc3\xa9\r\nCidade=S\xe3o Paulo\r\n", "Loja", "Nome", "José"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
        if (c.antes) write(path, c.antes);
        // In the first case the names are null, which fromUtf8 turns into null strings; the read
        // then has nothing to find and gives the empty fallback, equal to the null outroValor.
        const auto outro = [&] {
            return IniFile::ReadString(path, QString::fromUtf8(c.outraSecao), QString::fromUtf8(c.outraChave), QString());
        };
        // Read ahead of the write, so that a value misread from the start can be told from one
        // that the write spoiled.
        const QString outroAntes = outro();
        IniFile::WriteString(path, QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), QString::fromUtf8(c.valor));
        // The whole file is compared, which also pins where the new line goes and which line end
        // it gets.
        EXPECT_EQ(contents(path), QByteArray(c.depois));
        EXPECT_EQ(IniFile::ReadString(path, QString::fromUtf8(c.secao), QString::fromUtf8(c.chave), QString()),
                  QString::fromUtf8(c.valor));
        EXPECT_EQ(outroAntes, QString::fromUtf8(c.outroValor));
        EXPECT_EQ(outro(), QString::fromUtf8(c.outroValor));
    }
}

// A value the file cannot give back as it is would be shown otherwise by every program, and
// stored so by the next write: it is refused, naming the setting, and the file stays as it was.
TEST(IniFile, AValueTheFileCannotGiveBackIsRefusedNamingTheSettingAndNothingIsWritten)
{
    // motivo is a piece that the message must contain, so a refusal for the wrong reason fails
    // too.
    struct Caso { const char *regra, *valor, *motivo; };
    // Windows-1252 has ö but not ő, and leaves the byte 81 undefined, so these characters have no
    // byte to be stored in. The last case can be stored, as C3 A9, but those two bytes are also
    // the UTF-8 form of é.
    const Caso casos[] = {
        {"sinal de visto", "Conferido ✓", "\"✓\" não existe"},
        {"letra da Europa central", "Győr", "\"ő\" não existe"},
        {"emoji", "Volte 😀", "\"😀\" não existe"},
        {"byte que o Windows-1252 não define", "a\u0081b", "não existe"},
        // Its Windows-1252 bytes are valid UTF-8: it would read back as "é".
        {"texto que seria lido como UTF-8", "Ã©", "seria lido de volta como outro texto"},
    };
    // Both starting points are needed: a refusal must neither touch an existing file nor leave a
    // new one behind.
    for (const bool existia : {true, false}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.regra) + (existia ? " (arquivo existente)" : " (sem arquivo)"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
            const QByteArray antes = "[MiniImpressora]\r\nmensagem=Volte Sempre\r\n";
            if (existia) write(path, antes);
            try {
                IniFile::WriteString(path, QStringLiteral("MiniImpressora"), QStringLiteral("mensagem"), QString::fromUtf8(c.valor));
                // Reached only when nothing was thrown; without it a value accepted by mistake
                // could slip past the checks on the message.
                ADD_FAILURE() << "gravado";
            } catch (const Exception &e) {
                // The message names the setting as section/key and the file by its bare name,
                // without the folder.
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O valor de MiniImpressora/mensagem não pode ser gravado em NERP.cfg")))
                    << e.what();
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.motivo))) << e.what();
            }
            // Checked apart from the bytes, since contents gives the same empty array for a
            // missing file and an empty one.
            EXPECT_EQ(QFileInfo::exists(path), existia);
            EXPECT_EQ(contents(path), existia ? antes : QByteArray());
        }
    }
}

// Several keys in one write: all of them land, in their section, or none when one is refused.
TEST(IniFile, SeveralKeysAreWrittenTogetherOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
    write(path, "[Servidor]\r\nPort=1\r\n\r\n[Outra]\r\nx=1\r\n");
    // PORT matches the existing Port and replaces it in place, while HostName is new and goes
    // after the section's last key. The file's order therefore differs from the order of the
    // pairs.
    IniFile::WriteStrings(path, QStringLiteral("servidor"),
                          {{QStringLiteral("HostName"), QStringLiteral("loja")}, {QStringLiteral("PORT"), QStringLiteral("2")}});
    EXPECT_EQ(contents(path), QByteArray("[Servidor]\r\nPORT=2\r\nHostName=loja\r\n\r\n[Outra]\r\nx=1\r\n"));
    const QByteArray antes = contents(path);
    // User could be stored by itself, but ✓ cannot, so nothing may reach the file until every pair
    // has been accepted.
    EXPECT_THROW(IniFile::WriteStrings(path, QStringLiteral("Servidor"),
                                       {{QStringLiteral("User"), QStringLiteral("ana")}, {QStringLiteral("Password"), QStringLiteral("✓")}}),
                 Exception);
    EXPECT_EQ(contents(path), antes);
    // A section that does not exist yet goes to the end of the file, set off by a blank line, with
    // its keys in the order given.
    IniFile::WriteStrings(path, QStringLiteral("Nova"), {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});
    EXPECT_EQ(contents(path), antes + QByteArray("\r\n[Nova]\r\na=1\r\nb=2\r\n"));
}

// Another writer holding the file's lock: a write waits for it, and says so when it does not
// come in time, leaving the file as it was.
TEST(IniFile, AWriteWaitsForTheLockAndFailsWithTheReasonWhenItDoesNotCome)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
    write(path, "[a]\r\nb=1\r\n");
    // The test plays the other writer by locking the file NERP.cfg.lock, not the settings file
    // itself. A flock belongs to the open file description, so it also blocks another opening of
    // that file within this same process.
    const int trava = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(trava, 0);
    ASSERT_EQ(::flock(trava, LOCK_EX), 0);

    // The lock is freed after 300 ms, well within the 5 seconds that a write is ready to wait, so
    // the write below has to wait and then succeed. A flock is not tied to a thread, so this one
    // can release what the main thread took.
    std::thread solta([trava] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::flock(trava, LOCK_UN);
    });
    IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("2"));
    // A std::thread destroyed while still joinable ends the program, and its unlock must be over
    // before the lock is taken again below.
    solta.join();
    EXPECT_EQ(contents(path), QByteArray("[a]\r\nb=1\r\nc=2\r\n"));

    // Held through the whole attempt this time, so the write runs into its limit and the test
    // takes some 5 seconds.
    ASSERT_EQ(::flock(trava, LOCK_EX), 0);
    try {
        IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("3"));
        ADD_FAILURE() << "gravado sem a trava";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não foi possível gravar o arquivo %1: outro programa o está gravando há mais de 5 "
                                              "segundos; tente de novo.")
                                   .arg(path));
    }
    ::close(trava);
    // c keeps the 2 of the write that got the lock; the 3 left no trace.
    EXPECT_EQ(contents(path), QByteArray("[a]\r\nb=1\r\nc=2\r\n"));
}

// Programs writing the file at once, each its own keys, over many rounds: every key a writer was
// told it wrote is in the file with its value.
TEST(IniFile, WritersAtTheSameTimeLoseNoKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
    const int escritores = 3, chaves = 150;
    std::vector<std::unique_ptr<QProcess>> processos;
    // All writers start before any is waited for. Waiting inside this loop would run them one
    // after another, and nothing would ever compete for the file.
    for (int i = 0; i < escritores; ++i) {
        processos.push_back(std::make_unique<QProcess>());
        // The prefixes p0_, p1_ and p2_ keep the keys apart: the second writer writes p1_0 to
        // p1_149. As no writer replaces another's key, a missing one can only have been lost.
        processos.back()->start(QStringLiteral(NERP_INI_ESCRITOR),
                                {path, QStringLiteral("p%1_").arg(i), QString::number(chaves)});
    }
    int gravadas = 0;
    for (auto &p : processos) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0);
        const QStringList linhas = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A writer prints a line for each key, failures included, so another count means that it
        // did not go through all of them.
        ASSERT_EQ(linhas.size(), chaves);
        for (const QString &linha : linhas) {
            // A reported failure already fails the test, with its reason. The key is not looked
            // up, as its writer was never told that it was stored.
            if (!linha.startsWith(QLatin1String("ok "))) {
                ADD_FAILURE() << linha.toStdString();
                continue;
            }
            const QString chave = linha.mid(3);
            // The fallback "<perdida>" tells a lost key from one that is there with a wrong value.
            EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("Chaves"), chave, QStringLiteral("<perdida>")), QStringLiteral("ação ") + chave);
            ++gravadas;
        }
    }
    // 3 writers with 150 keys each make 450.
    EXPECT_EQ(gravadas, escritores * chaves);
}
