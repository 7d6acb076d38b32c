/*
 * Shifts the characters of a text inside a fixed alphabet and derives a whole-number key from a
 * text. Criptografar and Descriptografar are the same routine, deslocar, run with sentido +1 and
 * -1, so one undoes the other only with the same key and alphabet. AlfabetoConfig turns the public
 * alphabet numbers into table entries, and CabeNoAlfabeto tells beforehand whether a text would be
 * refused.
 */
#include "foundation/CifraConfig.h"

#include "foundation/Exceptions.h"

#include <algorithm>
#include <array>

namespace {

// Fixed for every build: changing one character makes every existing NERP.cfg unreadable.
const std::array<QString, 7> &alfabetos()
{
    // The order is part of the interface: entry 0 is alphabet 2 (acGeral), entry 6 is alphabet 8.
    static const std::array<QString, 7> a = {
        QString::fromUtf16(u"YdRSfnKg9C6cvZEhIjkblp5o8GiNqe4PAUMy1LF2uWaDH_TrsOB73wtXJzQVx0m"),
        QString::fromUtf16(u"3Rlvp:f_xnWGwQFK6oEaOT9ZYIjgcedJCb25X8PBi.AhNsU/tS0qz7rLmkHD-yV41Mu"),
        QString::fromUtf16(u"^ë>c4yEaÑðhAQ\"<H0F|ÎèCÜ%Ëw)ãnzxÉÚÈZß6T'Ðl_í1NÀgÃLkoqS-àJ;Í`ÕBteá8YØ(#ñu[d?Ûî2éOïæÅ$"
                           u"\\Þ9Päâ7=b~Æ,5Ê{V@ÒGårf]çÝ&p+DÇWIÙM*ÏmêÖÄUÓ×ìsXKR}!j:ÌÁÂ3vÔ./i"),
        QString::fromUtf16(u"U2VHeIwc5$?1n8*/|]Mkp<Y=d_6Bgt@JPOEfiFa>+7D^{sWS9ChT3-j~)(A[,Qy}0lG;XKvZzr:!.4o#LuxmNRqb"),
        QString::fromUtf16(u"}vkY7t.Rzc!onPeQDBM/T]{_ju(L3+>IUhXr-bHZsf9w1Fy<5@l^[g2N,mGOV~SK0pWx=EA4$|)aq*i8?#J;6dC:"),
        QString::fromUtf16(u"cRPC3J/7=uFjKW4Es<#58;aHTiy2.0xlo?GU}OYh*L@p9ed>[S6B1Qv:-t_bNmIDr+A|{fw$XZ~M)]gznkV(q^,!"),
        QString::fromUtf16(u"-JE2#z^0eqbW1Yx>wsiVnf/p!r@3B]amN_A865D7Lvt,IFPGC~*c(lMjuT|R<.;}oS+h[4K:?yZQgk$9=OdHUX){"),
    };
    return a;
}

const QString &alfabetoChave()
{
    static const QString a = QString::fromUtf16(
        u"-TmYÓí\\,jDkgNZAeX8élSVf<a[yo!FÍPÃ'vÁxw?có6#$Q;sB1LUá@p5.Mz%:Ú_IO*K()+h\"ÇGb>7 JnÕR=]i|&W4}~HE`0C29É3qu/^t{rd");
    return a;
}

// Part of the key's definition: with another divisor the same text would give another key, and
// values scrambled under the old one would not open.
constexpr int DivisorChave = 3;

QString deslocar(const QString &texto, int chave, int alfabeto, int sentido, const QString &campo)
{
    const QString &a = AlfabetoConfig(alfabeto);
    const qint64 n = a.size();
    QString saida(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // indexOf stops at the first match, so a character repeated within an alphabet could not
        // be restored by the inverse.
        const qsizetype p = a.indexOf(texto[i]);
        if (p < 0) throw Exception(campo + QStringLiteral(" Contem o caractere inválido (") + texto[i] + QLatin1Char(')'));
        // Summed in 64 bits, so a large key does not overflow. With 63 characters, position 60 and
        // key 5 at i = 0 give 65 % 63 = 2; going back, 2 - 5 = -3, and as % keeps the sign, 63 is
        // added to reach 60 again.
        qint64 q = (p + sentido * (qint64(chave) + i)) % n;
        if (q < 0) q += n;
        saida[i] = a[q];
    }
    return saida;
}

}  // namespace

const QString &AlfabetoConfig(int alfabeto)
{
    const int i = alfabeto - acGeral;
    if (i < 0 || i >= int(alfabetos().size())) throw EParamError(QStringLiteral("Alfabeto %1 não existe.").arg(alfabeto));
    return alfabetos()[size_t(i)];
}

QString Criptografar(const QString &texto, int chave, int alfabeto, const QString &campo)
{
    return deslocar(texto, chave, alfabeto, +1, campo);
}

bool CabeNoAlfabeto(const QString &texto, int alfabeto)
{
    const QString &a = AlfabetoConfig(alfabeto);
    return std::all_of(texto.begin(), texto.end(), [&a](QChar c) { return a.contains(c); });
}

QString Descriptografar(const QString &texto, int chave, int alfabeto, const QString &campo)
{
    return deslocar(texto, chave, alfabeto, -1, campo);
}

int GerarChaveConfig(const QString &texto)
{
    int soma = 0;
    // The condition leaves out the last character, so a text of none or one gives 0. The division
    // drops the remainder: a sum of 20 gives 6.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) soma += int(alfabetoChave().indexOf(texto[i]) + 1);
    return soma / DivisorChave;
}
