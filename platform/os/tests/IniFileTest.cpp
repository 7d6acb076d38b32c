#include "platform/os/IniFile.h"

#include "platform/values/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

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
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(IniFile, SectionsAndKeysMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    write(path, "[infoGeral]\r\nidCaixa = 7 \r\nTexto=\"  com aspas \"\r\n; idCaixa=9\r\n"
                "[Outra]\nchave=x\n[INFOGERAL]\nidcaixa=8\nsegunda=s\n");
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
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    IniFile::WriteString(path, QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), QStringLiteral("3"));
    IniFile::WriteString(path, QStringLiteral("servidor"), QStringLiteral("User"), QStringLiteral("ana"));
    IniFile::WriteString(path, QStringLiteral("SERVIDOR"), QStringLiteral("port"), QStringLiteral("2"));
    IniFile::WriteString(path, QStringLiteral("infogeral"), QStringLiteral("IDCAIXA"), QStringLiteral("é 4"));
    EXPECT_EQ(contents(path), QStringLiteral("[Servidor]\r\nport=2\r\nUser=ana\r\n\r\n[InfoGeral]\r\nIDCAIXA=é 4\r\n"));
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), QString()), QStringLiteral("é 4"));
}

TEST(IniFile, AnExistingFileKeepsItsPermissionsAndALineBreakIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    write(path, "[a]\nb=1\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadGroup);
    EXPECT_THROW(IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x\ny")), Exception);
    EXPECT_EQ(contents(path), QStringLiteral("[a]\nb=1\nc=2\n"));
}

// A file in the Windows code page, as the Windows programs sharing it write it: read in it,
// written back in it, and every line but the one written keeps its bytes.
TEST(IniFile, AFileInTheWindowsCodePageIsReadAndWrittenInItWithTheOtherLinesUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NERP.cfg"));
    const QByteArray antes = "[Servidor]\r\nHostName=abc\r\n\r\n[Loja]\r\nNome=P\xe3o de A\xe7\xfa" "car \r\n"
                             "; prefer\xeancia do gerente\nObs=\x80 5,00\r\n\r\n[Servidor2]\r\nUser=jos\xe9";
    write(path, antes);
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("loja"), QStringLiteral("nome"), QString()), QStringLiteral("Pão de Açúcar"));
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("Loja"), QStringLiteral("Obs"), QString()), QStringLiteral("€ 5,00"));
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("Servidor2"), QStringLiteral("User"), QString()), QStringLiteral("josé"));

    IniFile::WriteString(path, QStringLiteral("Servidor"), QStringLiteral("HostName"), QStringLiteral("ëÑ"));
    QByteArray depois = antes;
    depois.replace("HostName=abc", "HostName=\xeb\xd1");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), depois);
    f.close();
    // A key added to the last section, whose last line had no line end, gets the file's own.
    IniFile::WriteString(path, QStringLiteral("Servidor2"), QStringLiteral("Port"), QStringLiteral("3307"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), depois + "\r\nPort=3307\r\n");
    EXPECT_EQ(IniFile::ReadString(path, QStringLiteral("Servidor"), QStringLiteral("HostName"), QString()), QStringLiteral("ëÑ"));
}

TEST(IniFile, AFileThatCannotBeWrittenRaisesAndStaysAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sem-pasta/a.ini"));
    EXPECT_THROW(IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("1")), Exception);
    EXPECT_FALSE(QFileInfo::exists(path));
}
