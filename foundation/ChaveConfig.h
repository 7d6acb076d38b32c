#pragma once

#include <QByteArray>
#include <QString>

// The settings key of this installation, which keeps NERP.cfg's connection values, the release
// passwords and the mail password.
//
// Numero is the whole number of the settings cipher's shift. It hides a value from a casual
// reader only: a shift inside a 63-character alphabet has 63 distinct keys, and a value everyone
// knows (NERP.cfg's Port) gives the key away. By default it is the key of the module code
// (GerarChaveConfig), the one every copy of the program and the shop's other programs have.
//
// Propria, when set, is the installation's own 256-bit key: values are then sealed with it
// (SegredoConfig.h), and nothing short of the key opens them. Numero then only opens the values
// stored before, in the older form, until they are written again.
struct TChaveInstalacao {
    int Numero = 0;
    QByteArray Propria;  // crypto_aead_xchacha20poly1305_ietf_KEYBYTES bytes, or empty: none

    bool TemPropria() const { return !Propria.isEmpty(); }
    // The key as NERP.chave and NERP_CHAVE_CONFIG hold it: the own key in hexadecimal, when set,
    // then a blank and the whole number.
    QString Texto() const;
};

// The installation's key, from the environment variable NERP_CHAVE_CONFIG (empty counts as
// unset) or else from the file NERP.chave beside NERP.cfg, which no one but its owner may read
// or write; with neither, the module code's key. Either holds, separated by blanks or lines, the
// own key in 64 hexadecimal digits, a whole number, or both (the number then being the one the
// values were scrambled with before the own key came); a whole number alone is the older form of
// NERP.chave. Text that is neither, or a file others may read, raises Exception naming where it
// came from.
TChaveInstalacao ChaveConfigInstalacao(const QString &codigoModulo);

// Makes the installation's own key (nerp --gerar-chave): a random 256-bit key written to NERP.chave,
// readable and writable by its owner only. A NERP.chave holding a whole number is replaced by one
// holding the new key and that number, so the values stored under it still open. Refuses, raising
// Exception, when the file already holds an own key (the values sealed with it would no longer
// open) or when NERP_CHAVE_CONFIG is set (it would come before the file). Returns the file's path.
QString GerarChavePropria(const QString &codigoModulo);

// The key every scrambled or sealed read and write of the program uses; the start-up check sets
// it to the installation's key before the first TConfigIni::GetInstance.
const TChaveInstalacao &ChaveConfig();
void SetChaveConfig(const TChaveInstalacao &chave);
// The whole number alone (no own key), as the shop's other programs know it.
int GetChaveConfig();
void SetChaveConfig(int chave);

// The environment variable and the file name it is read from.
inline constexpr char VariavelChaveConfig[] = "NERP_CHAVE_CONFIG";
inline constexpr char ArquivoChaveConfig[] = "NERP.chave";
