/*
 * Checks how the printer settings record is built from the ini: its defaults when nothing is
 * written, then the values of the group MiniImpressora and the devices of the group Portas. The
 * entries are written through the fixture's Ini and read back by LerConfigMiniImpressora into a
 * record that the expectations go through field by field.
 */
#include "PrintersTesting.h"

#include "foundation/ConfigIni.h"

class ConfigMiniImpressoraTest : public PrinterTest {};

TEST_F(ConfigMiniImpressoraTest, WithoutAFileTheRecordHoldsTheKeysDefaults)
{
    const TConfigMiniImpressora c = LerConfigMiniImpressora(TConfigIni::GetInstance());
    EXPECT_EQ(c.Fabricante, 3);
    EXPECT_TRUE(c.SemImpressora());
    EXPECT_EQ(c.Porta, QStringLiteral("COM0"));
    EXPECT_EQ(c.Mensagem, QStringLiteral("Volte Sempre!!!"));
    EXPECT_EQ(c.BaudRate, 9600);
    // -1 lies outside the range of real key codes and leaves the model's own logo codes in force.
    EXPECT_EQ(c.KeyCode1, -1);
    EXPECT_EQ(c.Biblioteca, QStringLiteral("libDarumaFramework.so"));
    EXPECT_TRUE(c.Portas.isEmpty());
}

TEST_F(ConfigMiniImpressoraTest, TheRecordCarriesTheGroupTheLibraryAndThePortDevices)
{
    Ini(QStringLiteral("MiniImpressora"), QStringLiteral("fabricante"), QStringLiteral("4"));
    Ini(QStringLiteral("MiniImpressora"), QStringLiteral("porta"), QStringLiteral("COM2"));
    Ini(QStringLiteral("MiniImpressora"), QStringLiteral("guilhotina"), QStringLiteral("True"));
    // The spaces around the name must be gone in the record, or the library would be looked for
    // under a name that includes them.
    Ini(QStringLiteral("MiniImpressora"), QStringLiteral("biblioteca"), QStringLiteral(" outra.so "));
    // Written in small letters, the key comes back as "COM2", and the lookup further down finds it
    // by "com2".
    Ini(QStringLiteral("Portas"), QStringLiteral("com2"), QStringLiteral("/dev/ttyUSB0"));
    Ini(QStringLiteral("Portas"), QStringLiteral("LPT1"), QStringLiteral(" /dev/usb/lp0 "));
    // An empty device counts as no entry: COM3 is absent from the map and its lookup gives an
    // empty string.
    Ini(QStringLiteral("Portas"), QStringLiteral("COM3"), QString());
    Ini(QStringLiteral("Portas"), QStringLiteral("Cozinha"), QStringLiteral("/dev/ttyS9"));  // no port name

    TConfigIni &arquivo = TConfigIni::GetInstance();
    TConfigMiniImpressora c = LerConfigMiniImpressora(arquivo);
    EXPECT_EQ(c.Fabricante, 4);
    EXPECT_FALSE(c.SemImpressora());
    EXPECT_EQ(c.Porta, QStringLiteral("COM2"));
    EXPECT_TRUE(c.Guilhotina);
    EXPECT_EQ(c.Biblioteca, QStringLiteral("outra.so"));
    // Of the four entries written two remain: COM3 has no device and Cozinha is no port name.
    const QHash<QString, QString> portas{{QStringLiteral("COM2"), QStringLiteral("/dev/ttyUSB0")},
                                         {QStringLiteral("LPT1"), QStringLiteral("/dev/usb/lp0")}};
    EXPECT_EQ(c.Portas, portas);
    EXPECT_EQ(c.DispositivoDaPorta(QStringLiteral("com2")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(c.DispositivoDaPorta(QStringLiteral("COM3")), QString());
    EXPECT_EQ(LerDispositivosDasPortas(arquivo), portas);

    // What the settings screen changes counts at the next read, and a device added by hand too.
    arquivo.MiniImpressora().SetFabricante(3);
    Ini(QStringLiteral("Portas"), QStringLiteral("USB"), QStringLiteral("/dev/usb/lp1"));
    c = LerConfigMiniImpressora(arquivo);
    EXPECT_TRUE(c.SemImpressora());
    EXPECT_EQ(c.DispositivoDaPorta(QStringLiteral("usb")), QStringLiteral("/dev/usb/lp1"));
}
