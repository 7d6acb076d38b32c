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
    EXPECT_EQ(contents(path), QStringLiteral("[a]\r\nb=1\r\nc=2\r\n"));
}

TEST(IniFile, AFileThatCannotBeWrittenRaisesAndStaysAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sem-pasta/a.ini"));
    EXPECT_THROW(IniFile::WriteString(path, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("1")), Exception);
    EXPECT_FALSE(QFileInfo::exists(path));
}
