/*
 * Tests the unpacking of a compressed package with real files in a temporary tree. The tests build
 * the entry bytes with conteudoPacote, compress them with comprimir, store them through Gravar and
 * pass the resulting path to Descompactar, then read the disk back with Ler and Arquivos. Progress
 * texts collect in progresso through anotar. The destination lies two levels below the temporary
 * root, so an entry that climbs out can be caught in the parent directories.
 */
#include "foundation/Descompactar.h"

#include "foundation/tests/PacoteTeste.h"
#include "platform/values/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DescompactarTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test and this object deletes its tree when
    // destroyed, so no files carry over.
    QTemporaryDir raiz;
    QString destino;
    QStringList progresso;
    TProgressoDescompactar anotar = [this](const QString &t) { progresso << t; };

    void SetUp() override
    {
        destino = raiz.filePath(QStringLiteral("atualizacao/pacote"));
        QDir().mkpath(destino);
    }
    // Reuses one name and truncates, so a later call replaces the earlier package. The file closes
    // when f goes out of scope, which flushes the bytes before the caller unpacks them.
    QString Gravar(const QByteArray &bytes)
    {
        const QString nome = raiz.filePath(QStringLiteral("pacote.zip"));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return nome;
    }
    // Returns "(ausente)" when the file can't be opened, so a missing file is not mistaken for an
    // empty one.
    QByteArray Ler(const QString &caminho) const
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    }
    // Lists files sorted by name. Subdirectories are left out, which is why the parent of destino
    // is expected to be empty although it holds the pacote directory.
    QStringList Arquivos(const QString &pasta) const
    {
        return QDir(pasta).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

}  // namespace

TEST_F(DescompactarTest, WritesEachEntryUnderItsBareNameInsideTheDestination)
{
    QByteArray grande(2 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, out of step with power-of-two buffers, so a lost or
    // repeated block would shift it and break the comparison.
    for (qsizetype i = 0; i < grande.size(); ++i) grande[i] = char(i * 7 % 251);
    QFile existente(destino + QStringLiteral("/Atualizador.exe"));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    // Longer than the 7 bytes of "MZ novo", so overwriting without truncation would leave a
    // visible tail.
    existente.write("versão antiga, mais longa que a nova");
    existente.close();

    const QString pacote = Gravar(comprimir(conteudoPacote({
        {"Atualizador.exe", "MZ novo"},
        {"sub\\pasta\\dados.bin", grande},
        {"../../fora.txt", "hostil"},
        {"..\\..\\..\\fora2.txt", "hostil"},
        {"/etc/vazio.cfg", ""},
        {"configuração.ini", "[a]"},
    })));
    Descompactar(pacote, destino, anotar);

    EXPECT_EQ(Arquivos(destino), (QStringList{QStringLiteral("Atualizador.exe"), QStringLiteral("configuração.ini"),
                                              QStringLiteral("dados.bin"), QStringLiteral("fora.txt"),
                                              QStringLiteral("fora2.txt"), QStringLiteral("vazio.cfg")}));
    EXPECT_EQ(Ler(destino + QStringLiteral("/Atualizador.exe")), QByteArray("MZ novo"));
    EXPECT_EQ(Ler(destino + QStringLiteral("/dados.bin")), grande);
    EXPECT_EQ(Ler(destino + QStringLiteral("/vazio.cfg")), QByteArray());
    // "../../fora.txt" resolved against destino would land here, beside the package.
    EXPECT_EQ(Arquivos(raiz.path()), QStringList{QStringLiteral("pacote.zip")});
    EXPECT_EQ(Arquivos(raiz.filePath(QStringLiteral("atualizacao"))), QStringList());
    // Six entries give six numbered texts, and a final empty text clears the display.
    ASSERT_EQ(progresso.size(), 7);
    EXPECT_EQ(progresso.first(), QStringLiteral("Descompactando: 1 de 6"));
    EXPECT_EQ(progresso[5], QStringLiteral("Descompactando: 6 de 6"));
    EXPECT_EQ(progresso.last(), QString());
}

TEST_F(DescompactarTest, AnEmptyArchiveWritesNothingAndClearsTheText)
{
    Descompactar(Gravar(comprimir(conteudoPacote({}))), destino, anotar);
    EXPECT_TRUE(Arquivos(destino).isEmpty());
    EXPECT_EQ(progresso, QStringList{QString()});
}

TEST_F(DescompactarTest, ALinkInTheDestinationIsReplacedNotFollowed)
{
    const QString alvo = raiz.filePath(QStringLiteral("alvo.txt"));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("intacto");
    f.close();
    ASSERT_TRUE(QFile::link(alvo, destino + QStringLiteral("/leia.txt")));

    Descompactar(Gravar(comprimir(conteudoPacote({{"leia.txt", "novo"}}))), destino);
    // Writing through the link would have turned this content into "novo".
    EXPECT_EQ(Ler(alvo), QByteArray("intacto"));
    EXPECT_FALSE(QFileInfo(destino + QStringLiteral("/leia.txt")).isSymLink());
    EXPECT_EQ(Ler(destino + QStringLiteral("/leia.txt")), QByteArray("novo"));
}

TEST_F(DescompactarTest, RefusesNamesWithoutAFileNamePart)
{
    // After splitting at either slash, the last part of each name is empty, "." or "..": "pasta/"
    // leaves nothing, "a/.." leaves ".." and "x\\." leaves ".".
    for (const QByteArray &nome : {QByteArray(".."), QByteArray("a/.."), QByteArray("pasta/"), QByteArray(""),
                                   QByteArray("x\\.")}) {
        SCOPED_TRACE(nome.constData());
        progresso.clear();
        // The valid entry comes first, so it is already on disk when the second one throws. It
        // stays there, as the listing after the loop confirms.
        EXPECT_THROW(Descompactar(Gravar(comprimir(conteudoPacote({{"ok.txt", "1"}, {nome, "x"}}))), destino, anotar),
                     Exception);
        EXPECT_EQ(progresso.last(), QString());
    }
    EXPECT_EQ(Arquivos(destino), QStringList{QStringLiteral("ok.txt")});
    EXPECT_EQ(Arquivos(raiz.filePath(QStringLiteral("atualizacao"))), QStringList());
}

TEST_F(DescompactarTest, AnArchiveThatEndsEarlyFailsAndKeepsWhatWasWritten)
{
    const QByteArray bruto = conteudoPacote({{"primeiro.txt", "completo"}, {"segundo.txt", "cortado no meio"}});
    // The cut is made before compression, so the compressed stream itself is whole and only the
    // entry data inside ends too soon.
    EXPECT_THROW(Descompactar(Gravar(comprimir(bruto.left(bruto.size() - 6))), destino, anotar), Exception);
    EXPECT_EQ(Ler(destino + QStringLiteral("/primeiro.txt")), QByteArray("completo"));
    EXPECT_EQ(progresso.last(), QString());

    // Without its last separator byte, or not compressed at all.
    EXPECT_THROW(Descompactar(Gravar(comprimir(bruto.chopped(1))), destino), Exception);
    EXPECT_THROW(Descompactar(Gravar(bruto), destino), Exception);
    EXPECT_THROW(Descompactar(raiz.filePath(QStringLiteral("inexistente.zip")), destino), Exception);
}

TEST_F(DescompactarTest, AFileThatCannotBeCreatedFails)
{
    // A directory already holds the entry's name, so no file can be opened there for writing.
    QDir().mkpath(destino + QStringLiteral("/ocupado"));
    EXPECT_THROW(Descompactar(Gravar(comprimir(conteudoPacote({{"ocupado", "x"}}))), destino), Exception);
}
