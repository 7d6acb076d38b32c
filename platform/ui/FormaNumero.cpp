/*
 * Decides whether text pasted into a number box can be taken whole, and words the notice for a
 * refusal. ColarNumero builds the text the box would then hold and tests its shape with the
 * thousands dots still in it; only afterwards does it drop the dots and test length and value. The
 * shape must come first, because without the dots wrong grouping can no longer be seen.
 */
#include "platform/ui/FormaNumero.h"

#include "platform/values/FormatBR.h"

#include <QRegularExpression>

namespace {
// Sign, whole part (thousands dots in whole groups of three, or none), comma and decimals. Only
// the ASCII digits: a box types no other.
const QRegularExpression &Numero()
{
    // Captures: 1 the minus, 2 the whole part, 3 the comma, 4 the decimals. "10.50" fails because
    // each dot needs three digits after it.
    static const QRegularExpression re(QStringLiteral("^(-?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]*)(?:(,)([0-9]*))?$"));
    return re;
}

bool NaForma(const QString &texto, const TFormaNumero &forma)
{
    const QRegularExpressionMatch m = Numero().match(texto);
    if (!m.hasMatch()) return false;
    if (!m.captured(1).isEmpty() && !forma.negativo) return false;
    if (m.captured(2).isEmpty() && m.captured(4).isEmpty()) return false;  // no digit at all
    if (!m.captured(3).isEmpty() && forma.decimais == 0) return false;
    return forma.decimais < 0 || m.captured(4).size() <= forma.decimais;
}

bool NaFaixa(const QString &texto, const TFormaNumero &forma)
{
    // With no value or limit asked for, the digits may be a code, so a number too long for
    // Currency still passes.
    if (!forma.valor && !forma.minimo && !forma.maximo) return true;
    const Currency::Reading lido = Currency::read(texto, QLatin1Char(','));
    if (lido.outOfRange || !lido.value) return false;
    return !(forma.minimo && *lido.value < *forma.minimo) && !(forma.maximo && *lido.value > *forma.maximo);
}

QString Limite(Currency valor) { return FormatFloat(QStringLiteral("#,##0.####"), valor); }
}  // namespace

std::optional<TNumeroColado> ColarNumero(const QString &texto, int inicio, int fim, const QString &colado,
                                         const TFormaNumero &forma, int comprimento)
{
    const QString inteiro = texto.left(inicio) + colado + texto.mid(fim);
    if (!NaForma(inteiro, forma)) return std::nullopt;
    TNumeroColado resultado;
    resultado.texto = QString(inteiro).remove(QLatin1Char('.'));
    if (resultado.texto.size() > comprimento || !NaFaixa(resultado.texto, forma)) return std::nullopt;
    // The dots before the cursor are gone from the result: "1.234,5" pasted into an empty box is 7
    // characters less 1 dot, so the cursor stands at 6.
    const QString antes = inteiro.left(inicio + colado.size());
    resultado.cursor = int(antes.size() - antes.count(QLatin1Char('.')));
    return resultado;
}

QString AvisoNumero(const TFormaNumero &forma)
{
    QString aviso = QStringLiteral("Este campo aceita apenas números");
    if (forma.decimais == 0) aviso += QStringLiteral(" inteiros");
    if (!forma.negativo && !forma.minimo) aviso += QStringLiteral(" positivos");
    if (forma.decimais > 0)
        aviso += QStringLiteral(", com até %1 %2").arg(forma.decimais).arg(forma.decimais == 1 ? QStringLiteral("casa decimal") : QStringLiteral("casas decimais"));
    if (forma.minimo && forma.maximo)
        aviso += QStringLiteral(", de %1 a %2").arg(Limite(*forma.minimo), Limite(*forma.maximo));
    else if (forma.maximo)
        aviso += QStringLiteral(", até %1").arg(Limite(*forma.maximo));
    else if (forma.minimo)
        aviso += QStringLiteral(", a partir de %1").arg(Limite(*forma.minimo));
    return aviso + QLatin1Char('.');
}
