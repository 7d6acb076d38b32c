/*
 * Reads dates and times by laying a pattern over a text of equal length. Each public reader checks
 * the lengths, returns an empty value for blank text, collects the digits with Partes, applies
 * defaults and limits, and lets Qt validate the result. StrParaDataHora runs both readers over the
 * same text.
 */
#include "foundation/StrParaData.h"

#include "platform/os/Clock.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

#include <array>

namespace {

// The digits under each of the three pattern letters, in the order of `letras`.
std::array<QString, 3> Partes(const QString &formato, const QString &texto, const char (&letras)[4])
{
    std::array<QString, 3> partes;
    const QString padrao = formato.toLower();
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        for (int p = 0; p < 3; ++p) {
            // Indexes the text by the pattern's position, so ConferirTamanho must have run first.
            // "dd/mm/yy" over "05/03/24" gives "05", "03" and "24".
            if (padrao[i] == QLatin1Char(letras[p])) partes[p] += texto[i];
        }
    }
    return partes;
}

void ConferirTamanho(const QString &formato, const QString &texto)
{
    if (formato.size() != texto.size()) throw Exception(QStringLiteral("O formato não confere com a string."));
}

// A part that reads as a whole number other than 0 may have at most two digits; missing, 0 or
// not a number gives `padrao`.
int ParteAteDoisDigitos(const QString &digitos, int padrao, const QString &erro)
{
    const int valor = StrToIntDef(digitos, 0);
    // Zero is settled before the length: "000" gives the default, while "005" raises the error.
    if (valor == 0) return padrao;
    if (digitos.size() > 2) throw Exception(erro);
    return valor;
}

int Ano(const QString &digitos)
{
    const int anoAtual = Clock::Today().year();
    const int valor = StrToIntDef(digitos, 0);
    if (valor == 0) return anoAtual;
    switch (digitos.size()) {
    // Integer division keeps the century: in 2026, "24" gives 2026 / 100 * 100 + 24 = 2024. "00"
    // has already returned the current year above.
    case 2: return anoAtual / 100 * 100 + valor;
    case 4: return valor;
    default: throw Exception(QStringLiteral("O ano deve conter 2 ou 4 dígitos."));
    }
}

}  // namespace

TDateTime StrParaData(const QString &formato, const QString &texto)
{
    ConferirTamanho(formato, texto);
    if (texto.trimmed().isEmpty()) return TDateTime();
    const auto partes = Partes(formato, texto, "dmy");
    const int dia = ParteAteDoisDigitos(partes[0], 1, QStringLiteral("O dia deve conter ate 2 dígitos."));
    const int mes = ParteAteDoisDigitos(partes[1], 1, QStringLiteral("O mês deve conter ate 2 dígitos."));
    const int ano = Ano(partes[2]);
    // QDate accepts negative years, so the lower bound is tested apart; isValid refuses days such
    // as 31/02.
    if (ano < 1 || !QDate::isValid(ano, mes, dia)) throw Exception(QStringLiteral("Não é uma data válida."));
    return TDateTime::fromDate(QDate(ano, mes, dia));
}

TDateTime StrParaHora(const QString &formato, const QString &texto)
{
    ConferirTamanho(formato, texto);
    if (texto.trimmed().isEmpty()) return TDateTime();
    const auto partes = Partes(formato, texto, "hns");
    const int hora = ParteAteDoisDigitos(partes[0], 0, QStringLiteral("A hora deve conter ate 2 dígitos."));
    const int minuto = ParteAteDoisDigitos(partes[1], 0, QStringLiteral("Os minutos devem conter ate 2 dígitos."));
    const int segundo = ParteAteDoisDigitos(partes[2], 0, QStringLiteral("Os segundos devem conter ate 2 dígitos."));
    if (!QTime::isValid(hora, minuto, segundo)) throw Exception(QStringLiteral("Não é uma hora válida."));
    return TDateTime::fromTime(QTime(hora, minuto, segundo));
}

TDateTime StrParaDataHora(const QString &formato, const QString &texto)
{
    // The date is whole days and the time a fraction of a day, so the sum holds both. One pattern
    // serves both readers because minutes use "n", leaving "m" to the month.
    return StrParaData(formato, texto) + StrParaHora(formato, texto);
}
