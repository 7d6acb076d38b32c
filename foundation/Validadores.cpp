/*
 * Judges identification numbers, e-mail addresses and phone numbers from their text alone and
 * answers with a bool. A numeric check runs in stages: the mask is stripped, length and characters
 * are tested, a weighted sum is built, the sum is reduced to a check digit and confere compares
 * that digit with the one in the text. The order matters because digito indexes without a bounds
 * test. ValidarIE makes the digit test once and then hands over to the rule of the state, which
 * tests the length itself.
 */
#include "foundation/Validadores.h"

#include <QRegularExpression>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace {

// The text without its mask characters.
QString semMascara(const QString &texto)
{
    QString t;
    for (QChar c : texto)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace()) t += c;
    return t;
}

// Accepts ASCII 0 to 9 only, so digits of other scripts are refused; digito depends on that, since
// it subtracts the code of '0'. Empty text gives false.
bool soDigitos(const QString &t)
{
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// An empty text gives true, as the loop finds no difference.
bool todosIguais(const QString &t)
{
    for (QChar c : t)
        if (c != t.front()) return false;
    return true;
}

// No bounds or character check: the caller must have verified that position i exists and holds a
// digit.
int digito(const QString &t, qsizetype i) { return t[i].unicode() - '0'; }

// Digits of t from `inicio`, weighted by `pesos` in order, summed.
int somaPonderada(const QString &t, std::initializer_list<int> pesos, qsizetype inicio = 0)
{
    int soma = 0;
    qsizetype i = inicio;
    // The number of weights decides how many digits are read, so t needs at least inicio plus that
    // many characters. Weights 3, 2 over "45" give 3*4 + 2*5 = 22.
    for (int p : pesos) soma += digito(t, i++) * p;
    return soma;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int somaDecrescente(const QString &t, int n)
{
    int soma = 0;
    // The digit at index n-1 is left out because that is normally the check digit. For "123456789"
    // and n = 9 the first eight digits give 9+16+21+24+25+24+21+16 = 156.
    for (int i = 0; i < n - 1; ++i) soma += digito(t, i) * (n - i);
    return soma;
}

// The usual modulus-11 digits: 11 - remainder, remainders 0 and 1 giving 0.
int dvResto01Zero(int soma)
{
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

// 11 - remainder, where 10 and 11 give 0.
int dvAcima9Zero(int soma)
{
    // d is 11 for remainder 0 and 10 for remainder 1, so for sums that are not negative the result
    // equals that of dvResto01Zero.
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

// A dv of 10 or 11 matches no digit, so a rule that leaves such a value uncorrected refuses the
// number.
bool confere(const QString &t, qsizetype pos, int dv) { return digito(t, pos) == dv; }

// ---- state registrations, one rule per state

bool ieNoveDigitosMod11(const QString &t, int (*dv)(int))
{
    // The size test comes first so that index 8 exists. With dvResto01Zero, 123456789 is accepted:
    // the sum 156 leaves 2, and 11 - 2 is the final 9.
    return t.size() == 9 && confere(t, 8, dv(somaDecrescente(t, 9)));
}

bool ieAC(const QString &t)
{
    // Two check digits at indexes 11 and 12. The second sum covers twelve digits, so it includes
    // the first check digit with weight 2.
    if (t.size() != 13 || !t.startsWith(QLatin1String("01"))) return false;
    return confere(t, 11, dvAcima9Zero(somaPonderada(t, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})))
        && confere(t, 12, dvAcima9Zero(somaPonderada(t, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieAL(const QString &t)
{
    if (t.size() != 9 || !t.startsWith(QLatin1String("24")) || !QStringLiteral("03578").contains(t[2])) return false;
    // Multiplying by ten before the modulus gives 11 minus the remainder directly: 156 * 10 % 11
    // is 9, the same as 11 - 156 % 11. Only a result of 10 needs turning into 0.
    const int d = somaDecrescente(t, 9) * 10 % 11;
    return confere(t, 8, d == 10 ? 0 : d);
}

bool ieAP(const QString &t)
{
    if (t.size() != 9 || !t.startsWith(QLatin1String("03"))) return false;
    // The eight digits as a number choose the band: p is added to the sum, and d is the digit used
    // when the result is 11. For 03012345 the band gives p = 5, the sum is 74, 79 % 11 is 2 and
    // the check digit is 9.
    const int numero = t.left(8).toInt();
    int p = 0, d = 0;
    if (numero <= 3017000) { p = 5; d = 0; }
    else if (numero <= 3019022) { p = 9; d = 1; }
    int dv = 11 - (p + somaDecrescente(t, 9)) % 11;
    if (dv == 10) dv = 0;
    else if (dv == 11) dv = d;
    return confere(t, 8, dv);
}

bool ieAM(const QString &t)
{
    if (t.size() != 9) return false;
    const int soma = somaDecrescente(t, 9);
    // The separate branch matters for a sum of 0: it gives 11, which no digit equals, so nine
    // zeros are refused, whereas dvResto01Zero would give 0 and accept them.
    return confere(t, 8, soma < 11 ? 11 - soma : dvResto01Zero(soma));
}

bool ieBA(const QString &t)
{
    if (t.size() != 8 && t.size() != 9) return false;
    const qsizetype base = t.size() - 2;  // digits before the two check digits
    // The digit that selects between modulus 10 and 11 is the first of an eight-digit number but
    // the second of a nine-digit one.
    const QChar seletor = t.size() == 8 ? t[0] : t[1];
    const bool mod10 = QStringLiteral("0123458").contains(seletor);
    auto dv = [mod10](int soma) {
        if (mod10) return soma % 10 == 0 ? 0 : 10 - soma % 10;
        return dvResto01Zero(soma);
    };
    // The second check digit is worked out first and enters the first one.
    int soma2 = 0;
    // Weights run from base + 1 down to 2. For 123456 the selector 1 means modulus 10, the sum is
    // 77 and the second check digit is 3.
    for (qsizetype i = 0; i < base; ++i) soma2 += digito(t, i) * int(base + 1 - i);
    const int dv2 = dv(soma2);
    // The second check digit takes weight 2, which moves the other weights up to base + 2 down to
    // 3. Continuing with 123456: 3*2 + 98 = 104 gives 6, so 12345663 is valid.
    int soma1 = dv2 * 2;
    for (qsizetype i = 0; i < base; ++i) soma1 += digito(t, i) * int(base + 2 - i);
    return confere(t, base, dv(soma1)) && confere(t, base + 1, dv2);
}

bool ieDF(const QString &t)
{
    if (t.size() != 13 || !(t.startsWith(QLatin1String("07")) || t.startsWith(QLatin1String("08")))) return false;
    // The second check digit is computed over the first one too, as its twelfth digit.
    return confere(t, 11, dvAcima9Zero(somaPonderada(t, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})))
        && confere(t, 12, dvAcima9Zero(somaPonderada(t, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieGO(const QString &t)
{
    if (t.size() != 9) return false;
    const int prefixo = t.left(2).toInt();
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && (prefixo < 20 || prefixo > 29)) return false;
    const int numero = t.left(8).toInt();
    // This one number is valid with either of two check digits, so it is settled before the
    // general calculation.
    if (numero == 11094402) return t[8] == QLatin1Char('0') || t[8] == QLatin1Char('1');
    const int r = somaDecrescente(t, 9) % 11;
    // Remainder 1 would give 10, which is no digit; it becomes 1 for numbers inside the range,
    // both ends included, and 0 outside it.
    int dv = 11 - r;
    if (r == 0) dv = 0;
    else if (r == 1) dv = (numero >= 10103105 && numero <= 10119997) ? 1 : 0;
    return confere(t, 8, dv);
}

bool iePrefixo(const QString &t, std::initializer_list<const char *> prefixos)
{
    for (const char *p : prefixos)
        if (t.startsWith(QLatin1String(p))) return true;
    return false;
}

bool ieMG(const QString &t)
{
    if (t.size() != 13) return false;
    // First digit: the 11 digits with a 0 after the municipality, weighted 1, 2, 1, 2...,
    // the digits of the products summed, up to the next multiple of ten.
    const QString base = t.left(3) + QLatin1Char('0') + t.mid(3, 8);
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const int p = digito(base, i) * (i % 2 == 0 ? 1 : 2);
        // Adds the two digits of the product: 9 weighted 2 is 18 and counts as 1 + 8 = 9.
        soma += p / 10 + p % 10;
    }
    // The outer modulus turns 10 into 0 when the sum is already a multiple of ten; a sum of 32
    // gives 8.
    const int dv1 = (10 - soma % 10) % 10;
    // The second digit is summed over t itself, without the inserted 0 but with the first check
    // digit in twelfth place.
    return confere(t, 11, dv1) && confere(t, 12, dvResto01Zero(somaPonderada(t, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieMS(const QString &t)
{
    if (t.size() != 9 || !iePrefixo(t, {"28", "50"})) return false;
    const int r = somaDecrescente(t, 9) % 11;
    // Remainder 1 gives 10, which is above 9 and becomes 0.
    const int dv = r == 0 ? 0 : (11 - r > 9 ? 0 : 11 - r);
    return confere(t, 8, dv);
}

// Eleven digits, the leading zeros included: a shorter text is no registration.
bool ieMT(const QString &t)
{
    return t.size() == 11 && confere(t, 10, dvResto01Zero(somaPonderada(t, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool iePE(const QString &t)
{
    // Check digits stand at indexes 7 and 8, and the second sum includes the first of them.
    if (t.size() == 9)
        return confere(t, 7, dvResto01Zero(somaPonderada(t, {8, 7, 6, 5, 4, 3, 2})))
            && confere(t, 8, dvResto01Zero(somaDecrescente(t, 9)));
    if (t.size() == 14) {  // the former registration
        int dv = 11 - somaPonderada(t, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // Turns 10 into 0 and 11 into 1, unlike dvResto01Zero, which gives 0 for both.
        if (dv > 9) dv -= 10;
        return confere(t, 13, dv);
    }
    return false;
}

bool iePR(const QString &t)
{
    return t.size() == 10 && confere(t, 8, dvResto01Zero(somaPonderada(t, {3, 2, 7, 6, 5, 4, 3, 2})))
        && confere(t, 9, dvResto01Zero(somaPonderada(t, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

bool ieRJ(const QString &t)
{
    return t.size() == 8 && confere(t, 7, dvResto01Zero(somaPonderada(t, {2, 7, 6, 5, 4, 3, 2})));
}

bool ieRN(const QString &t)
{
    if ((t.size() != 9 && t.size() != 10) || !t.startsWith(QLatin1String("20"))) return false;
    // The length serves as n, so the leading weight is 9 or 10 and the last digit is left out in
    // both forms.
    const int d = somaDecrescente(t, int(t.size())) * 10 % 11;
    return confere(t, t.size() - 1, d == 10 ? 0 : d);
}

bool ieRO(const QString &t)
{
    // In the nine-digit form the sum starts at index 3, so the municipality does not influence the
    // check digit.
    int soma = 0;
    if (t.size() == 14) soma = somaPonderada(t, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    else if (t.size() == 9) soma = somaPonderada(t, {6, 5, 4, 3, 2}, 3);  // the former one: municipality, then the number
    else return false;
    int dv = 11 - soma % 11;
    if (dv >= 10) dv -= 10;
    return confere(t, t.size() - 1, dv);
}

bool ieRR(const QString &t)
{
    if (t.size() != 9 || !t.startsWith(QLatin1String("24"))) return false;
    // The remainder of 9 is itself the check digit, so it lies between 0 and 8. For 24000001 the
    // sum is 2 + 8 + 8 = 18, and the final digit must be 0.
    return confere(t, 8, somaPonderada(t, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

bool ieRS(const QString &t)
{
    return t.size() == 10 && confere(t, 9, dvAcima9Zero(somaPonderada(t, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool ieSP(const QString &t)
{
    if (t.startsWith(QLatin1Char('P'))) {  // rural producer: P, then 12 digits with one check digit
        const QString n = t.mid(1);
        // soDigitos is needed here because ValidarIE lets a text starting with P through without
        // its own digit test.
        return n.size() == 12 && soDigitos(n) && confere(n, 8, somaPonderada(n, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10);
    }
    // The last decimal digit of the remainder is the check digit, so a remainder of 10 gives 0.
    // The second sum also covers the first check digit, at index 8.
    return t.size() == 12 && confere(t, 8, somaPonderada(t, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10)
        && confere(t, 11, somaPonderada(t, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

bool ieTO(const QString &t)
{
    if (t.size() == 9) return ieNoveDigitosMod11(t, dvResto01Zero);
    if (t.size() != 11 || !QStringList{"01", "02", "03", "99"}.contains(t.mid(2, 2))) return false;
    // The former 11-digit form: the kind of company (digits 3 and 4) stays out of the sum.
    const QString base = t.left(2) + t.mid(4);
    const int r = somaDecrescente(base, 9) % 11;
    return confere(t, 10, r < 2 ? 0 : 11 - r);
}

}  // namespace

bool ValidarCPF(const QString &cpf)
{
    const QString t = semMascara(cpf);
    // Repeated digits need their own refusal because they satisfy the arithmetic: eleven 1s give
    // sums of 54 and 65, and both lead to check digit 1.
    if (t.size() != 11 || !soDigitos(t) || todosIguais(t)) return false;
    auto dv = [](int soma) { const int d = soma * 10 % 11; return d == 10 ? 0 : d; };
    // The second sum includes the first check digit. For 123456789 the sum 210 gives 10 and so 0,
    // then 255 gives 9, which makes 12345678909 valid.
    return confere(t, 9, dv(somaDecrescente(t, 10))) && confere(t, 10, dv(somaDecrescente(t, 11)));
}

bool ValidarCNPJ(const QString &cnpj)
{
    const QString t = semMascara(cnpj).toUpper();
    if (t.size() != 14 || !soDigitos(t.right(2)) || todosIguais(t)) return false;
    // The alphanumeric CNPJ: the first twelve characters are digits or capital letters, each
    // worth its character code minus 48; with digits only it is the classic rule.
    std::vector<int> v;
    for (qsizetype i = 0; i < 12; ++i) {
        const QChar c = t[i];
        if (!(c.isDigit() && c.unicode() < 128) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) return false;
        // A counts as 17 and Z as 42.
        v.push_back(c.unicode() - '0');
    }
    auto dv = [&v](std::initializer_list<int> pesos) {
        int soma = 0;
        size_t i = 0;
        for (int p : pesos) soma += v[i++] * p;
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    const int dv1 = dv({5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    // Must come before the second call, whose thirteen weights read v[12]. The computed digit is
    // used, and the typed one is compared only at the end.
    v.push_back(dv1);
    const int dv2 = dv({6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return confere(t, 12, dv1) && confere(t, 13, dv2);
}

bool ValidarIE(const QString &ie, const QString &uf)
{
    const QString t = semMascara(ie).toUpper();
    // Comes before the state is looked at, so these texts are valid even with an unknown `uf`. A
    // text made only of mask characters counts as empty.
    if (t.isEmpty() || t == QLatin1String("ISENTO")) return true;
    const QString estado = uf.trimmed().toUpper();
    // The state rules index and convert digits without testing them, so this must stay ahead of
    // the dispatch. The exception for SP is tested inside ieSP.
    if (!(estado == QLatin1String("SP") && t.startsWith(QLatin1Char('P'))) && !soDigitos(t)) return false;
    const auto mod11 = dvResto01Zero;
    const auto acima9 = dvAcima9Zero;
    if (estado == QLatin1String("AC")) return ieAC(t);
    if (estado == QLatin1String("AL")) return ieAL(t);
    if (estado == QLatin1String("AP")) return ieAP(t);
    if (estado == QLatin1String("AM")) return ieAM(t);
    if (estado == QLatin1String("BA")) return ieBA(t);
    if (estado == QLatin1String("CE")) return ieNoveDigitosMod11(t, acima9);
    if (estado == QLatin1String("DF")) return ieDF(t);
    if (estado == QLatin1String("ES")) return ieNoveDigitosMod11(t, mod11);
    if (estado == QLatin1String("GO")) return ieGO(t);
    if (estado == QLatin1String("MA")) return t.startsWith(QLatin1String("12")) && ieNoveDigitosMod11(t, mod11);
    if (estado == QLatin1String("MG")) return ieMG(t);
    if (estado == QLatin1String("MS")) return ieMS(t);
    if (estado == QLatin1String("MT")) return ieMT(t);
    if (estado == QLatin1String("PA")) return iePrefixo(t, {"15", "75", "76", "77", "78", "79"}) && ieNoveDigitosMod11(t, mod11);
    if (estado == QLatin1String("PB")) return ieNoveDigitosMod11(t, acima9);
    if (estado == QLatin1String("PE")) return iePE(t);
    if (estado == QLatin1String("PI")) return ieNoveDigitosMod11(t, acima9);
    if (estado == QLatin1String("PR")) return iePR(t);
    if (estado == QLatin1String("RJ")) return ieRJ(t);
    if (estado == QLatin1String("RN")) return ieRN(t);
    if (estado == QLatin1String("RO")) return ieRO(t);
    if (estado == QLatin1String("RR")) return ieRR(t);
    if (estado == QLatin1String("RS")) return ieRS(t);
    if (estado == QLatin1String("SC")) return ieNoveDigitosMod11(t, mod11);
    if (estado == QLatin1String("SE")) return ieNoveDigitosMod11(t, acima9);
    if (estado == QLatin1String("SP")) return ieSP(t);
    if (estado == QLatin1String("TO")) return ieTO(t);
    return false;
}

bool ValidarEmail(const QString &email, bool permiteVazio)
{
    const QString t = email.trimmed();
    if (t.isEmpty()) return permiteVazio;
    // local@domain.tld: no blanks, one @, dotted domain labels of letters, digits and dashes.
    static const QRegularExpression re(QStringLiteral(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,}$)"));
    return re.match(t).hasMatch();
}

bool ValidarCEP(const QString &cep)
{
    const QString t = semMascara(cep);
    // There is no check digit to verify, so eight zeros have to be excluded by name.
    return t.size() == 8 && soDigitos(t) && t != QLatin1String("00000000");
}

bool ValidarSuframa(const QString &suframa)
{
    QString t = semMascara(suframa);
    if (t.isEmpty()) return true;
    // Restores a dropped leading zero so that the check digit stands at index 8; the zero adds
    // nothing to the sum.
    if (t.size() == 8) t.prepend(QLatin1Char('0'));
    if (t.size() != 9 || !soDigitos(t) || todosIguais(t)) return false;
    const int r = somaDecrescente(t, 9) % 11;
    return confere(t, 8, r < 2 ? 0 : 11 - r);
}

bool ValidarGTIN(const QString &gtin, bool permiteVazio, bool padrao)
{
    const QString t = gtin.trimmed();
    if (t.isEmpty()) return permiteVazio;
    // Precedes the digit test, so whatever follows the 9 is not examined.
    if (t.size() == 13 && t.startsWith(QLatin1Char('9'))) return padrao;
    if (!soDigitos(t) || (t.size() != 8 && t.size() != 12 && t.size() != 13 && t.size() != 14)) return false;
    // Weights 3 and 1 alternately from the digit before the check digit, leftwards.
    int soma = 0;
    // Counting from the right lets one loop serve the four lengths; 4 - peso switches between 3
    // and 1. For 1234567 the sum is 21+6+15+4+9+2+3 = 60, so 12345670 is valid.
    for (qsizetype i = t.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso) soma += digito(t, i) * int(peso);
    return confere(t, t.size() - 1, (10 - soma % 10) % 10);
}

bool ValidarCelular(const QString &celular)
{
    return celular.size() >= 11 && !todosIguais(celular);
}
