/*
 * Gives each printer test its own surroundings: SetUp points NERP_HOME at the test's folder and
 * hooks the pauses so that they are recorded. TearDown clears the hook, the settings instance and
 * the variable.
 */
#include "PrintersTesting.h"

#include "platform/os/IniFile.h"
#include "platform/os/Pause.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>

void PrinterTest::SetUp()
{
    ASSERT_TRUE(fDir.isValid());
    setenv("NERP_HOME", QFile::encodeName(fDir.path()).constData(), 1);
    // An instance made earlier could still hold settings from another folder.
    TConfigIni::DeleteInstance();
    Pause::SetHook([this](int ms) {
        fPausas << ms;
        // QFileInfo gives 0 for a port file that does not exist yet.
        fTamanhoNasPausas << (fArquivoPausas.isEmpty() ? 0 : QFileInfo(fArquivoPausas).size());
    });
}

void PrinterTest::TearDown()
{
    Pause::SetHook({});
    TConfigIni::DeleteInstance();
    unsetenv("NERP_HOME");
}

void PrinterTest::Ini(const QString &secao, const QString &chave, const QString &valor)
{
    IniFile::WriteString(fDir.filePath(QStringLiteral("NERP.cfg")), secao, chave, valor);
}

QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TFonteMiniImpressora FonteTitulo()
{
    TFonteMiniImpressora f;
    f.Negrito = true;
    f.Alinhamento = TAlinhamento::Centralizado;
    f.Densidade = TDensidade::Expandido;
    return f;
}
