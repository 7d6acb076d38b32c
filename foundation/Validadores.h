#pragma once

#include <QString>

// Brazilian document validators, written from the public rules of each document. Masks
// (points, dashes, slashes, blanks) are ignored; any other foreign character makes the
// document invalid.

bool ValidarCPF(const QString &cpf);    // empty: invalid
bool ValidarCNPJ(const QString &cnpj);  // empty: invalid; the alphanumeric form is accepted
// State registration of the state `uf` (its two-letter code); empty and "ISENTO" are valid.
bool ValidarIE(const QString &ie, const QString &uf);
bool ValidarEmail(const QString &email, bool permiteVazio);
bool ValidarCEP(const QString &cep);          // empty: invalid
bool ValidarSuframa(const QString &suframa);  // empty: valid
// GTIN-8, -12, -13 or -14; a 13-character code beginning with "9" is an internal code of the
// shop and is not checked: it gives `padrao`.
bool ValidarGTIN(const QString &gtin, bool permiteVazio, bool padrao);
// At least 11 characters, not all of them the same.
bool ValidarCelular(const QString &celular);
