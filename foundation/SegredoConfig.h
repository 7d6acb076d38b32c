#pragma once

#include "foundation/ChaveConfig.h"

#include <QString>

// A secret value as the settings keep it (NERP.cfg's connection values, the release passwords,
// the mail password), in the form the installation's key gives it:
// - with the installation's own key, sealed with libsodium's XChaCha20-Poly1305 under a random
//   nonce, bound to its field (so a sealed value moved to another field does not open), and
//   written as MarcaSelado and the nonce and ciphertext in base64url; any character can be kept;
// - otherwise scrambled with the settings cipher (CifraConfig.h), as the shop's other programs
//   read it, which takes only the characters of its alphabet.
// An empty value stays empty in either form. `campo` names the value ("Servidor/Password"): in
// the refusals and, for a sealed value, as the data it is bound to.

// Never produced by the settings cipher: "$" is in none of the alphabets of the values it keeps.
inline const QString MarcaSelado = QStringLiteral("$selado1$");

QString CifrarSegredo(const QString &valor, const TChaveInstalacao &chave, int alfabeto, const QString &campo);
// Opens either form: a sealed value only with the own key that sealed it (else Exception saying
// so, never another text), one in the older form with the whole number.
QString DecifrarSegredo(const QString &guardado, const TChaveInstalacao &chave, int alfabeto, const QString &campo);
// Whether CifrarSegredo takes the value under the key.
bool SegredoCabe(const QString &valor, const TChaveInstalacao &chave, int alfabeto);
bool Selado(const QString &guardado);
