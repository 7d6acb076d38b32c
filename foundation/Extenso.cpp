/*
 * Writes amounts and months out in Portuguese words. An amount is first formatted to a fixed-width
 * text, then cut by position into three-digit groups, which CentenaPorExtenso words one at a time
 * and ExtensoDoTexto joins with the scale and currency names. The two ValorPorExtenso overloads
 * differ in the type they format and test for sign. Months come from a table of their own.
 */
#include "foundation/Extenso.h"

#include "foundation/Exceptions.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"

namespace {

// Indexed by the digit itself; entry 0 is empty so that a zero adds no word.
const char *const kUnidades[] = {"", "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
// Indexed by the units digit when the tens digit is 1: 13 takes entry 3. Ten itself comes from
// kDezenas.
const char *const kOnzeADezenove[] = {"", "Onze", "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char *const kDezenas[] = {"", "Dez", "Vinte", "Trinta", "Quarenta", "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char *const kCentenas[] = {"", "Cento", "Duzentos", "Trezentos", "Quatrocentos", "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

int Digito(QChar c) { return StrToInt(QString(c)); }

QString Juntar(const QString &a, const QString &b)
{
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + QStringLiteral(" e ") + b;
}

}  // namespace

QString CentenaPorExtenso(const QString &digitos, bool centavos)
{
    if (digitos.size() != 3) throw EParamError(QStringLiteral("CentenaPorExtenso: são esperados 3 dígitos ('%1').").arg(digitos));
    const int c = Digito(digitos[0]), d = Digito(digitos[1]), u = Digito(digitos[2]);
    if (centavos && c == 0 && d == 0 && u == 0) return QStringLiteral("Zero");
    QString dezena, unidade;
    // "215" takes "Quinze" as its unit and leaves the tens empty, giving "Duzentos e Quinze";
    // "210" goes the other way and takes "Dez".
    if (d == 1 && u != 0) {
        unidade = QString::fromUtf8(kOnzeADezenove[u]);
    } else {
        dezena = QString::fromUtf8(kDezenas[d]);
        unidade = QString::fromUtf8(kUnidades[u]);
    }
    const QString centena = c == 1 && dezena.isEmpty() && unidade.isEmpty() ? QStringLiteral("Cem") : QString::fromUtf8(kCentenas[c]);
    return Juntar(centena, Juntar(dezena, unidade));
}

namespace {

// The amount as "000000000,00": nine whole digits, the separator and two cents. Anything else
// is out of range (a negative sign, a tenth whole digit) and must not be read group by group.
QString ExtensoDoTexto(bool moeda, bool negativo, const QString &texto)
{
    // 1000000000 formats to 13 characters, so the length alone catches an amount too large for the
    // three groups.
    if (negativo || texto.size() != 12)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    const QString milhoes = CentenaPorExtenso(texto.mid(0, 3), false);
    const QString milhares = CentenaPorExtenso(texto.mid(3, 3), false);
    const QString unidades = CentenaPorExtenso(texto.mid(6, 3), false);
    // The added zero makes a full group of the two cents: "50" is read as "050". Position 9, the
    // separator, is skipped.
    const QString centavos = CentenaPorExtenso(QLatin1Char('0') + texto.mid(10, 2), true);

    QString resultado;
    if (!milhoes.isEmpty()) resultado += milhoes + (StrToInt(texto.mid(0, 3)) == 1 ? QStringLiteral(" Milhão") : QStringLiteral(" Milhões"));
    if (!milhares.isEmpty()) resultado += (milhoes.isEmpty() ? QString() : QStringLiteral(" e")) + QLatin1Char(' ') + milhares + QStringLiteral(" Mil");
    // 1234,50 reads "Um Mil e Duzentos e Trinta e Quatro Reais e Cinquenta Centavos". Without
    // millions the text starts with a space, which the final trimmed removes.
    if (!unidades.isEmpty()) resultado += (milhares.isEmpty() ? QString() : QStringLiteral(" e")) + QLatin1Char(' ') + unidades;
    if (moeda) {
        // Millions or thousands force the plural, so 1001, whose last group also reads "Um", still
        // gets "Reais".
        const bool plural = !milhoes.isEmpty() || !milhares.isEmpty() || (!unidades.isEmpty() && unidades != QLatin1String("Um"));
        resultado += plural ? QStringLiteral(" Reais e") : QStringLiteral(" Real e");
        resultado += QLatin1Char(' ') + centavos + (centavos == QLatin1String("Um") ? QStringLiteral(" Centavo") : QStringLiteral(" Centavos"));
    }
    return resultado.trimmed();
}

}  // namespace

QString ValorPorExtenso(bool moeda, double valor)
{
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused too.
    return ExtensoDoTexto(moeda, !(valor >= 0), FormatFloat(QStringLiteral("000000000.00"), valor));
}

QString ValorPorExtenso(bool moeda, Currency valor)
{
    return ExtensoDoTexto(moeda, valor < Currency(), FormatFloat(QStringLiteral("000000000.00"), valor));
}

QString MesExtenso(int mes, int caixa)
{
    static const QString meses[] = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
        QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
    };
    if (mes < 1 || mes > 12) return QString();
    // A copy, since the loop changes letters in place and the table is shared between calls.
    QString nome = meses[mes - 1];
    for (QChar &c : nome) {
        if (caixa == 1 && c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
        else if (caixa == 2 && c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() - 'A' + 'a');
    }
    return nome;
}
