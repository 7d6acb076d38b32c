/*
 * Checks the two forms in which a configuration secret is stored. A key without own bytes
 * scrambles the text with a number over a limited alphabet; a key with 32 bytes seals it into text
 * that starts with MarcaSelado. The mark tells the forms apart on reading, so an installation with
 * its own key can still open older scrambled values. The field name passed with each call appears
 * in the error messages and is also bound into the seal.
 */
#include "foundation/SegredoConfig.h"

#include "foundation/CifraConfig.h"
#include "platform/values/Exception.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const QString Campo = QStringLiteral("Servidor/Password");

// The same seed yields the same 32 bytes each time, so a test can name a key by its seed and get a
// different one from another seed. The number is independent of the bytes and serves the scrambled
// form.
TChaveInstalacao ChavePropria(quint32 semente, int numero = 62)
{
    QByteArray k(32, Qt::Uninitialized);
    QRandomGenerator gerador(semente);
    for (char &c : k) c = char(gerador.bounded(256));
    return {numero, k};
}

// Turns the outcome of f into text: the exception's message, or an empty string when nothing was
// thrown. The key search below counts that empty string as an opened value.
QString Falha(const std::function<void()> &f)
{
    try {
        f();
        return QString();
    } catch (const Exception &e) {
        return e.Message();
    }
}

}  // namespace

// With the default key nothing changes: the shop's other programs read these values.
TEST(SegredoConfig, TheDefaultKeyKeepsTheScramblingAndItsRefusalNamesTheValue)
{
    // Leaving the key bytes empty is what selects the scrambled form.
    const TChaveInstalacao padrao{GerarChaveConfig(QStringLiteral("NERP")), {}};
    EXPECT_EQ(CifrarSegredo(QStringLiteral("nerp_demo"), padrao, acGeral, QStringLiteral("Servidor/User")), QStringLiteral("fesosnMn4"));
    EXPECT_EQ(CifrarSegredo(QStringLiteral("127.0.0.1"), padrao, acEndereco, QStringLiteral("Servidor/HostName")),
              QStringLiteral("Dd0BS.qh3"));
    EXPECT_EQ(DecifrarSegredo(QStringLiteral("73mv"), padrao, acGeral, QStringLiteral("Servidor/Port")), QStringLiteral("3306"));
    EXPECT_EQ(CifrarSegredo(QString(), padrao, acGeral, Campo), QString());
    // The character @ lies outside the acGeral alphabet and cannot be scrambled, so the call fails
    // naming the field and the character. SegredoCabe answers the same question beforehand without
    // throwing, and says yes once the key has bytes of its own.
    EXPECT_EQ(Falha([&] { CifrarSegredo(QStringLiteral("s3nh@"), padrao, acGeral, QStringLiteral("Servidor/Database")); }),
              QStringLiteral("Servidor/Database Contem o caractere inválido (@)"));
    EXPECT_FALSE(SegredoCabe(QStringLiteral("s3nh@"), padrao, acGeral));
    EXPECT_TRUE(SegredoCabe(QStringLiteral("s3nh@"), ChavePropria(1), acGeral));
    // The mark cannot come out of the scrambling, so a value is never taken for the other form.
    EXPECT_FALSE(CabeNoAlfabeto(MarcaSelado.left(1), acGeral));
    EXPECT_FALSE(CabeNoAlfabeto(MarcaSelado.left(1), acEndereco));
}

TEST(SegredoConfig, AnOwnKeySealsAnyTextAndOnlyThatKeyInThatFieldOpensIt)
{
    const TChaveInstalacao chave = ChavePropria(7);
    // The values cover a short number, a text with blanks, symbols and multi-byte characters that
    // the scrambling could not carry, and one of 300 characters.
    for (const QString &valor : {QStringLiteral("3306"), QStringLiteral("p@ss wörd!; =\"ção\" ✓"), QString(300, QLatin1Char('x'))}) {
        SCOPED_TRACE(valor.toStdString());
        const QString selado = CifrarSegredo(valor, chave, acGeral, Campo);
        EXPECT_TRUE(selado.startsWith(MarcaSelado));
        EXPECT_FALSE(selado.contains(valor));
        EXPECT_NE(CifrarSegredo(valor, chave, acGeral, Campo), selado) << "a fresh nonce for every seal";
        EXPECT_EQ(DecifrarSegredo(selado, chave, acGeral, Campo), valor);
        // Only printable ASCII: NERP.cfg and the settings table keep it as it is.
        for (QChar c : selado) EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << selado.toStdString();
    }
    const QString selado = CifrarSegredo(QStringLiteral("1357"), chave, acGeral, Campo);
    const QString naoAbre = QStringLiteral("O valor de %1 não abre com a chave própria desta instalação: foi selado com outra "
                                           "chave ou alterado, e só abre com a chave que o selou.");
    // Another key, another field, a changed character and a truncated text all end in this same
    // message, so a caller cannot tell these causes apart.
    EXPECT_EQ(Falha([&] { DecifrarSegredo(selado, ChavePropria(8), acGeral, Campo); }), naoAbre.arg(Campo));
    EXPECT_EQ(Falha([&] { DecifrarSegredo(selado, chave, acGeral, QStringLiteral("Servidor/User")); }),
              naoAbre.arg(QStringLiteral("Servidor/User")))
        << "moved to a field the screens show, it does not open";
    QString alterado = selado;
    // Choosing B when the character is already A guarantees a real change, whatever the random
    // seal contains.
    alterado[alterado.size() - 3] = alterado[alterado.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(Falha([&] { DecifrarSegredo(alterado, chave, acGeral, Campo); }), naoAbre.arg(Campo));
    EXPECT_EQ(Falha([&] { DecifrarSegredo(MarcaSelado + QStringLiteral("abc"), chave, acGeral, Campo); }), naoAbre.arg(Campo));
    // Without key bytes the mark alone shows that the value is sealed, so the message speaks of
    // the missing key rather than of a wrong one.
    EXPECT_EQ(Falha([&] { DecifrarSegredo(selado, TChaveInstalacao{62, {}}, acGeral, Campo); }),
              QStringLiteral("O valor de Servidor/Password está selado com a chave própria da instalação (NERP.chave), que esta "
                             "estação não tem."));
    // The older form opens with the number kept beside the own key.
    EXPECT_EQ(DecifrarSegredo(Criptografar(QStringLiteral("1357"), 4242, acGeral), ChavePropria(7, 4242), acGeral, Campo),
              QStringLiteral("1357"));
}

// The scrambling gives its key away to anyone trying the 63 shifts on a value everyone knows; a
// sealed value gives nothing to the shifts nor to thousands of other keys.
TEST(SegredoConfig, NoSearchOfKeysOpensASealedValue)
{
    const TChaveInstalacao chave = ChavePropria(42, 777777);
    for (const QString &conhecido : {QStringLiteral("3306"), QStringLiteral("1357")}) {
        SCOPED_TRACE(conhecido.toStdString());
        const QString selado = CifrarSegredo(conhecido, chave, acGeral, Campo);
        const QString corpo = selado.mid(MarcaSelado.size());
        int abertos = 0;
        for (int deslocamento = 0; deslocamento < 63; ++deslocamento) {
            // For each shift four candidates are tried: the whole text, the text without its mark,
            // and the first and last characters of that body, as many as the known value has.
            for (const QString &tentado : {selado, corpo, corpo.left(conhecido.size()), corpo.right(conhecido.size())}) {
                // Text with characters outside the alphabet cannot have come from the scrambling,
                // so it is skipped.
                if (!CabeNoAlfabeto(tentado, acGeral)) continue;
                abertos += Descriptografar(tentado, deslocamento, acGeral) == conhecido;
            }
            // Stricter than the comparison above: opening without an exception counts as a hit
            // even if the text that comes out is wrong.
            abertos += Falha([&] { DecifrarSegredo(selado, TChaveInstalacao{deslocamento, {}}, acGeral, Campo); }).isEmpty();
        }
        // These are 3000 keys, seeds 1000 to 3999, which leaves out the real seed 42. The number
        // stays 777777, so only the key bytes differ.
        for (quint32 semente = 1000; semente < 4000; ++semente) {
            try {
                // A throw leaves the counter untouched, because the addition happens only after
                // the call has returned.
                abertos += DecifrarSegredo(selado, ChavePropria(semente, 777777), acGeral, Campo) == conhecido;
            } catch (const Exception &) {
            }
        }
        EXPECT_EQ(abertos, 0);
    }
}
