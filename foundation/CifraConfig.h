#pragma once

#include <QString>

// The settings cipher: a position shift inside a fixed alphabet. It scrambles the connection
// values of NERP.cfg and the supervisor passwords kept in the settings table under a whole-number
// settings key (under an installation's own key they are sealed instead, SegredoConfig.h), the
// daily support code and the updater's request. The alphabets are fixed in the build and must be the same in every
// program that shares these files: values scrambled with other alphabets cannot be read.

// Alphabets in use: 2 general values (63 characters), 3 host names and addresses (67),
// 4 the daily support code (144), 5 to 8 the updater's request and answer (88 each).
enum TAlfabetoConfig : int { acGeral = 2, acEndereco = 3, acSuporte = 4, acAtualizador = 5 };

// The characters of an alphabet; throws EParamError for a number without one.
const QString &AlfabetoConfig(int alfabeto);

// Character i of the text moves Key + i places forward in the alphabet (wrapping round), so only
// the key modulo the alphabet's length counts: this hides a value from a casual reader, and
// from no one who tries the few keys there are. A character outside the alphabet raises
// "<campo> Contem o caractere inválido (c)", `campo` naming the value.
QString Criptografar(const QString &texto, int chave, int alfabeto, const QString &campo = QStringLiteral("Password"));
// Whether Criptografar takes the text: every character of it is in the alphabet.
bool CabeNoAlfabeto(const QString &texto, int alfabeto);
// The inverse of Criptografar with the same key and alphabet.
QString Descriptografar(const QString &texto, int chave, int alfabeto, const QString &campo = QStringLiteral("Password"));

// The settings key of a text (the start-up passes the module code): the one-based positions of
// its characters but the last in the key alphabet (0 for one outside it), summed and divided by
// a fixed divisor.
int GerarChaveConfig(const QString &texto);
