/*
 * Finds, creates and holds the key the settings values are kept under. ChaveConfigInstalacao looks
 * in the environment, then the file, then falls back to the module code, and only returns what it
 * found; ChaveConfig gives it out once SetChaveConfig has stored it in the single object behind
 * chaveAtual. GerarChavePropria writes a new key to the file and likewise leaves the one in memory
 * as it was. Text from either source is parsed by lerTexto, and the file's permissions are checked
 * before it is opened.
 */
#include "foundation/ChaveConfig.h"

#include "foundation/CifraConfig.h"
#include "platform/os/AppPaths.h"
#include "platform/values/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sodium.h>

namespace {

// Two hexadecimal digits for each byte: a 32-byte key takes 64.
constexpr qsizetype DigitosChavePropria = 2 * crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

TChaveInstalacao &chaveAtual()
{
    // Built on the first call, so its use does not depend on the order in which static objects of
    // different files are initialised. It starts with the number 0 and no own key.
    static TChaveInstalacao chave;
    return chave;
}

// What the text holds: the own key, the whole number, or both; the number defaults to the module
// code's key. Each may stand once.
TChaveInstalacao lerTexto(const QString &texto, const QString &origem, int padrao)
{
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]{%1}$").arg(DigitosChavePropria));
    const auto recusa = [&origem] {
        return Exception(QStringLiteral("A chave das configurações em %1 não é um número inteiro nem uma chave de %2 dígitos "
                                        "hexadecimais (nerp --gerar-chave).")
                             .arg(origem)
                             .arg(DigitosChavePropria));
    };
    // Line breaks and runs of blanks separate alike, and blanks at either end leave no part
    // behind.
    const QStringList partes = texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (partes.isEmpty() || partes.size() > 2) throw recusa();
    TChaveInstalacao chave;
    bool temNumero = false;
    for (const QString &parte : partes) {
        bool ok = false;
        // The own key is tried first. A second one falls through to toInt, which cannot hold 64
        // digits, and is refused; so is a second number, as in "12 34".
        if (hexadecimal.match(parte).hasMatch() && !chave.TemPropria()) {
            chave.Propria = QByteArray::fromHex(parte.toLatin1());
        } else if (const int n = parte.toInt(&ok); ok && !temNumero) {
            chave.Numero = n;
            temNumero = true;
        } else {
            throw recusa();
        }
    }
    // An own key standing alone still gets a number, so values scrambled under the module code's
    // key can be opened.
    if (!temNumero) chave.Numero = padrao;
    return chave;
}

QString caminhoArquivo() { return AppPath(QString::fromLatin1(ArquivoChaveConfig)); }

// A key others can read opens what it keeps for them too.
void exigirSoDoDono(const QString &caminho)
{
    // One of these bits is enough for a refusal: mode 600 passes, 640 fails on ReadGroup.
    const QFileDevice::Permissions alheias = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther;
    if (QFile::permissions(caminho) & alheias)
        throw Exception(QStringLiteral("O arquivo %1 pode ser lido ou alterado por outros usuários: "
                                       "deixe-o só para o seu dono (chmod 600).")
                            .arg(caminho));
}

TChaveInstalacao lerArquivo(const QString &caminho, int padrao)
{
    exigirSoDoDono(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    return lerTexto(QString::fromUtf8(arquivo.readAll()), caminho, padrao);
}

}  // namespace

QString TChaveInstalacao::Texto() const
{
    // lerTexto reads this form back. It contains the key itself in clear, so the result must be
    // kept as carefully as the key.
    const QString numero = QString::number(Numero);
    return TemPropria() ? QString::fromLatin1(Propria.toHex()) + QLatin1Char(' ') + numero : numero;
}

TChaveInstalacao ChaveConfigInstalacao(const QString &codigoModulo)
{
    const int padrao = GerarChaveConfig(codigoModulo);
    const QString ambiente = qEnvironmentVariable(VariavelChaveConfig);
    // A variable that is set but malformed raises here; the file is not tried in its place.
    if (!ambiente.trimmed().isEmpty()) return lerTexto(ambiente, QString::fromLatin1(VariavelChaveConfig), padrao);
    const QString caminho = caminhoArquivo();
    // Only a missing file leads to the module code's key. One that exists but cannot be used
    // raises, so the program does not go on with a different key from the one its values were
    // stored under.
    if (!QFileInfo::exists(caminho)) return TChaveInstalacao{padrao, {}};
    return lerArquivo(caminho, padrao);
}

QString GerarChavePropria(const QString &codigoModulo)
{
    if (!qEnvironmentVariable(VariavelChaveConfig).trimmed().isEmpty())
        throw Exception(QStringLiteral("A variável %1 está definida e vem antes do arquivo %2: tire-a do ambiente antes de "
                                       "gerar a chave.")
                            .arg(QString::fromLatin1(VariavelChaveConfig), QString::fromLatin1(ArquivoChaveConfig)));
    // libsodium must be initialised before it makes a key; it returns 1 when that was already
    // done, so only a negative result is a failure.
    if (sodium_init() < 0) throw Exception(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
    const QString caminho = caminhoArquivo();
    const bool existe = QFileInfo::exists(caminho);
    QByteArray chave(crypto_aead_xchacha20poly1305_ietf_KEYBYTES, Qt::Uninitialized);
    crypto_aead_xchacha20poly1305_ietf_keygen(reinterpret_cast<unsigned char *>(chave.data()));
    QByteArray conteudo = chave.toHex() + '\n';
    // The raw bytes are wiped as soon as their hexadecimal form exists; conteudo carries the key
    // from here on.
    sodium_memzero(chave.data(), size_t(chave.size()));
    if (existe) {
        // A file that is malformed or open to others raises here, before anything is written, and
        // stays as it was.
        const TChaveInstalacao anterior = lerArquivo(caminho, GerarChaveConfig(codigoModulo));
        if (anterior.TemPropria())
            throw Exception(QStringLiteral("O arquivo %1 já tem a chave própria da instalação; ela não é substituída, "
                                           "pois os valores selados com ela não abririam mais.")
                                .arg(caminho));
        // The number the values were scrambled with goes on beside the new key, to open them.
        conteudo += QByteArray::number(anterior.Numero) + '\n';
        // The file is owner-only (checked above), and the one written in its place keeps its permissions.
        QSaveFile novo(caminho);
        // QSaveFile writes to a temporary file and puts it in place only at commit, so a failed
        // write leaves the old file with its number intact.
        if (!novo.open(QIODevice::WriteOnly) || novo.write(conteudo) != conteudo.size() || !novo.commit())
            throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, novo.errorString()));
    } else {
        QFile novo(caminho);
        // NewOnly makes the open fail if the file has appeared since the check above, so a key
        // written meanwhile is not overwritten. The permissions are given at creation, not in a
        // later step.
        if (!novo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            novo.write(conteudo) != conteudo.size() || !novo.flush())
            throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, novo.errorString()));
    }
    return caminho;
}

const TChaveInstalacao &ChaveConfig() { return chaveAtual(); }
void SetChaveConfig(const TChaveInstalacao &chave) { chaveAtual() = chave; }
int GetChaveConfig() { return chaveAtual().Numero; }
// Replaces the whole key: an own key set before is dropped, not kept beside the new number.
void SetChaveConfig(int chave) { chaveAtual() = TChaveInstalacao{chave, {}}; }
