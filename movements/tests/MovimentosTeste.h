/*
 * Fills records and turns them into text by walking their column tables, so the tests need not
 * name each field. PreencherTudo writes and Valores reads through the same member pointers,
 * choosing the conversion by the member's type at compile time; a column missing from the table is
 * seen by neither. Dinheiro reads amounts written with a decimal point and expects valid text,
 * since it takes the parsed result without checking it.
 */
#pragma once

#include "movements/Colunas.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

// Helpers of the movement tests.

inline Currency Dinheiro(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char('.')); }

// "column=value" for every column of the record's table, in table order.
template <class R>
QStringList Valores(const std::vector<TColuna<R>> &colunas, const R &registro)
{
    QStringList linhas;
    for (const TColuna<R> &c : colunas)
        std::visit(
            [&](auto membro) {
                const auto &valor = registro.*membro;
                using T = std::remove_cvref_t<decltype(valor)>;
                // Dates are compared by their number at six decimals, so smaller differences do
                // not show. The last branch takes whatever QString::number accepts, which is meant
                // for the integer members.
                QString texto;
                if constexpr (std::is_same_v<T, QString>)
                    texto = valor;
                else if constexpr (std::is_same_v<T, Currency>)
                    texto = valor.toSql();
                else if constexpr (std::is_same_v<T, TDateTime>)
                    texto = QString::number(valor.Value(), 'f', 6);
                else
                    texto = QString::number(valor);
                linhas << QString::fromLatin1(c.Nome) + QLatin1Char('=') + texto;
            },
            c.Membro);
    return linhas;
}

// A different value in every column, each fitting its column of the test schema: texts of one
// character where the column holds one, short digit texts elsewhere; amounts with four places.
template <class R>
void PreencherTudo(const std::vector<TColuna<R>> &colunas, R &registro, int semente)
{
    // Names are matched exactly, case included; a new one-character column has to be added here or
    // it may get two digits.
    static const QSet<QString> umCaractere = {QStringLiteral("stMov"),     QStringLiteral("tpEmissao"),
                                              QStringLiteral("docProprio"), QStringLiteral("somaICMSST"),
                                              QStringLiteral("modoMov"),    QStringLiteral("cancelado"),
                                              QStringLiteral("tipo")};
    int n = semente;
    for (const TColuna<R> &c : colunas) {
        // Counting up before use keeps seed 0 from leaving the first number at zero. With n = 1 a
        // text is "1", a single character 'B', an amount 1.1234, a date 2 January 2024 and a time
        // 10:01. Letters repeat after 26 columns and digit texts after 100.
        ++n;
        std::visit(
            [&](auto membro) {
                auto &valor = registro.*membro;
                using T = std::remove_cvref_t<decltype(valor)>;
                if constexpr (std::is_same_v<T, QString>)
                    valor = umCaractere.contains(QString::fromLatin1(c.Nome)) ? QString(QChar(u'A' + n % 26))
                                                                             : QString::number(n % 100);
                else if constexpr (std::is_same_v<T, Currency>)
                    valor = Currency::fromRaw(n * 10000 + 1234);
                else if constexpr (std::is_same_v<T, TDateTime>)
                    valor = (c.Opcoes & TColuna<R>::Hora) ? TDateTime::fromTime(QTime(10, 0).addSecs(60 * n))
                                                          : TDateTime::fromDate(QDate(2024, 1, 1).addDays(n));
                else
                    valor = n;
            },
            c.Membro);
    }
}
