/*
 * Turns secrets into their stored form and back, choosing between two forms. When writing, the key
 * decides: an installation with its own key seals through selar, another goes to the settings
 * cipher. When reading, the stored text decides: the MarcaSelado prefix sends it to abrir,
 * anything else to Descriptografar. Both directions must get the same campo, because a sealed
 * value is authenticated together with it.
 */
#include "foundation/SegredoConfig.h"

#include "foundation/CifraConfig.h"
#include "platform/values/Exception.h"

#include <sodium.h>

namespace {

constexpr auto Base64Selado = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

const unsigned char *bytes(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }
unsigned char *bytes(QByteArray &b) { return reinterpret_cast<unsigned char *>(b.data()); }

// The size is checked first because libsodium takes the key as a bare pointer and reads the full
// key length from it. sodium_init may be called repeatedly; it returns 1 when already initialised,
// so a negative result alone is a failure.
void iniciarSodium(const TChaveInstalacao &chave)
{
    if (chave.Propria.size() != qsizetype(crypto_aead_xchacha20poly1305_ietf_KEYBYTES))
        throw Exception(QStringLiteral("A chave própria da instalação não tem 256 bits."));
    if (sodium_init() < 0) throw Exception(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

QString selar(const QString &valor, const TChaveInstalacao &chave, const QString &campo)
{
    iniciarSodium(chave);
    const QByteArray claro = valor.toUtf8();
    const QByteArray dado = campo.toUtf8();
    // Laid out as nonce, ciphertext, tag: a 5-byte value takes 24 + 5 + 16 = 45 bytes, which
    // base64url turns into 60 characters after the mark.
    QByteArray selado(qsizetype(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + claro.size() +
                                crypto_aead_xchacha20poly1305_ietf_ABYTES),
                      Qt::Uninitialized);
    // The nonce has to be in place before the encryption below, which reads it from the front of
    // this same buffer and writes behind it.
    randombytes_buf(selado.data(), crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytes(selado) + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, nullptr,
                                               bytes(claro), static_cast<unsigned long long>(claro.size()), bytes(dado),
                                               static_cast<unsigned long long>(dado.size()), nullptr, bytes(selado),
                                               bytes(chave.Propria));
    return MarcaSelado + QString::fromLatin1(selado.toBase64(Base64Selado));
}

QString abrir(const QString &guardado, const TChaveInstalacao &chave, const QString &campo)
{
    // Tested before the decryption so that a station without the key gets a different message from
    // one with the wrong key.
    if (!chave.TemPropria())
        throw Exception(QStringLiteral("O valor de %1 está selado com a chave própria da instalação (%2), que esta estação "
                                       "não tem.")
                            .arg(campo, QString::fromLatin1(ArquivoChaveConfig)));
    iniciarSodium(chave);
    const auto decodificado = QByteArray::fromBase64Encoding(guardado.mid(MarcaSelado.size()).toLatin1(),
                                                             Base64Selado | QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not valid base64url becomes an empty array, which fails the length test below
    // and gets the same refusal as a wrong key.
    const QByteArray selado = decodificado ? decodificado.decoded : QByteArray();
    const QByteArray dado = campo.toUtf8();
    constexpr qsizetype nonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    const qsizetype cifrado = selado.size() - nonce;
    // Short input would make this size negative, hence the floor of 0; the condition below then
    // rejects it before libsodium is called.
    QByteArray claro(qMax<qsizetype>(0, cifrado - qsizetype(crypto_aead_xchacha20poly1305_ietf_ABYTES)), Qt::Uninitialized);
    if (cifrado < qsizetype(crypto_aead_xchacha20poly1305_ietf_ABYTES) ||
        crypto_aead_xchacha20poly1305_ietf_decrypt(bytes(claro), nullptr, nullptr, bytes(selado) + nonce,
                                                   static_cast<unsigned long long>(cifrado), bytes(dado),
                                                   static_cast<unsigned long long>(dado.size()), bytes(selado),
                                                   bytes(chave.Propria)) != 0)
        throw Exception(QStringLiteral("O valor de %1 não abre com a chave própria desta instalação: foi selado com outra "
                                       "chave ou alterado, e só abre com a chave que o selou.")
                            .arg(campo));
    return QString::fromUtf8(claro);
}

}  // namespace

bool Selado(const QString &guardado) { return guardado.startsWith(MarcaSelado); }

bool SegredoCabe(const QString &valor, const TChaveInstalacao &chave, int alfabeto)
{
    return chave.TemPropria() || CabeNoAlfabeto(valor, alfabeto);
}

QString CifrarSegredo(const QString &valor, const TChaveInstalacao &chave, int alfabeto, const QString &campo)
{
    if (valor.isEmpty()) return QString();
    return chave.TemPropria() ? selar(valor, chave, campo) : Criptografar(valor, chave.Numero, alfabeto, campo);
}

QString DecifrarSegredo(const QString &guardado, const TChaveInstalacao &chave, int alfabeto, const QString &campo)
{
    if (guardado.isEmpty()) return QString();
    // Goes by the mark and not by the key, so values scrambled earlier still open once the
    // installation has its own key.
    return Selado(guardado) ? abrir(guardado, chave, campo) : Descriptografar(guardado, chave.Numero, alfabeto, campo);
}
