#pragma once

#include <QString>

// The settings key of this installation, which scrambles NERP.cfg's connection values, the release
// passwords and the mail password: a whole number (blanks around it allowed) in the environment
// variable NERP_CHAVE_CONFIG (empty counts as unset) or else in the file NERP.chave beside NERP.cfg, which no one but its
// owner may read or write; with neither, the key of the module code (GerarChaveConfig), the one
// every copy of the program has and every value stored before was scrambled with. Every program
// sharing the database and NERP.cfg must use the same key. A value that is no whole number, or a
// file others may read, raises Exception naming where it came from.
int ChaveConfigInstalacao(const QString &codigoModulo);

// The environment variable and the file name it is read from.
inline constexpr char VariavelChaveConfig[] = "NERP_CHAVE_CONFIG";
inline constexpr char ArquivoChaveConfig[] = "NERP.chave";
