/*
 * Holds the interest arithmetic of instalment plans and the read-only queries on cash accounts,
 * overdue debts and credit. CalcularComJurosComposto gets its growth factor from
 * FatorJurosComposto, which works on whole decimal digits so that rounding happens once, at the
 * end. The queries share no state and run on the connection they are given.
 */
#include "finance/Financeiro.h"

#include "foundation/ItemCodigo.h"
#include "foundation/SqlQuote.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

#include <vector>

namespace {

// Each part holds nine decimal digits, so the parts can be joined as text without a base
// conversion.
constexpr quint32 Bilhao = 1000000000;

// The decimal digits of base^n, exactly.
QString DigitosDaPotencia(quint64 base, qint32 n)
{
    std::vector<quint32> partes{1};  // base 10^9, the lowest part first
    for (qint32 i = 0; i < n; ++i) {
        // 128 bits, because a part times a 64-bit base does not fit in 64 bits.
        unsigned __int128 vaiUm = 0;
        for (quint32 &parte : partes) {
            const unsigned __int128 v = static_cast<unsigned __int128>(parte) * base + vaiUm;
            parte = quint32(v % Bilhao);
            vaiUm = v / Bilhao;
        }
        // What is carried out of the top part may itself exceed 10^9, so it can add more than one
        // part.
        for (; vaiUm; vaiUm /= Bilhao) partes.push_back(quint32(vaiUm % Bilhao));
    }
    // The top part is printed without leading zeros; every lower one is padded to nine digits, or
    // zeros inside the number would be lost.
    QString digitos = QString::number(partes.back());
    for (auto it = partes.rbegin() + 1; it != partes.rend(); ++it)
        digitos += QString::number(*it).rightJustified(9, QLatin1Char('0'));
    return digitos;
}

}  // namespace

Currency FatorJurosComposto(Currency PerJuros, qint32 Quantidade)
{
    if (Quantidade <= 0) return Currency::fromInt(1);
    // 1 + PerJuros/100 is (10^6 + raw) millionths, so its power has 6 x Quantidade places;
    // the factor keeps four of them.
    const qint64 base = 1000000 + PerJuros.raw();
    // The power is taken of the absolute value; a negative base gives a negative result only for
    // an odd exponent.
    const bool negativo = base < 0 && Quantidade % 2 != 0;
    const QString digitos = DigitosDaPotencia(quint64(base < 0 ? -base : base), Quantidade);
    // Example: 2 % over 2 periods has base 1020000, whose square is 1040400000000. Dropping 6 x 2
    // - 4 = 8 digits leaves 10404, the raw form of 1.0404.
    const int descartadas = 6 * Quantidade - 4;
    const QString inteiros = digitos.size() > descartadas ? digitos.left(digitos.size() - descartadas) : QStringLiteral("0");
    const QString resto = digitos.right(qMin<int>(descartadas, digitos.size())).rightJustified(descartadas, QLatin1Char('0'));
    // Up to 18 digits fit in a qint64, with room for the increment below.
    if (inteiros.size() > 18) throw EConvertError(QStringLiteral("FatorJurosComposto: fator fora dos limites"));
    qint64 fator = inteiros.toLongLong();
    // resto and meio have the same length, so comparing them as text compares them as numbers. A
    // tie goes to the even digit: 0.015 % over 1 period gives 1000150, split into 10001 and 50,
    // and becomes 10002; 0.005 % gives 10000 and 50, and stays.
    const QString meio = QLatin1Char('5') + QString(descartadas - 1, QLatin1Char('0'));
    const int comparacao = resto.compare(meio);
    if (comparacao > 0 || (comparacao == 0 && fator % 2 != 0)) ++fator;
    return Currency::fromRaw(negativo ? -fator : fator);
}

void TCalcularParcelamento::CalcularComJurosComposto()
{
    if (!ComEntrada) Entrada = Currency();
    else if (Entrada > Capital) Entrada = Capital;
    const Currency financiado = Capital - Entrada;
    // Example: Capital 1000, Entrada 100, 2 % and 2 instalments finance 900; times 1.0404 that is
    // 936.36, so ValJuros is 36.36, Parcela 468.18 and Montante 1036.36.
    CapitalParcelado = financiado * FatorJurosComposto(PerJuros, Quantidade);
    ValJuros = CapitalParcelado - financiado;
    if (Quantidade >= 1) {
        Parcela = CapitalParcelado / Currency::fromInt(Quantidade);
        // Built from the rounded Parcela, so it is what the instalments really add up to: 100 in 3
        // gives 33.3333 each and 99.9999 in all.
        Montante = Parcela * qint64(Quantidade) + Entrada;
    } else {
        Montante = Entrada + CapitalParcelado;
    }
}

QStringList GetListaContasCaixa(const QString &tipoLancamento, quint8 transferencia, TFDConnection &conexao)
{
    QStringList sql{QStringLiteral("SELECT *"), QStringLiteral("FROM contas_caixa"), QStringLiteral("WHERE tipo = 'L'")};
    if (!tipoLancamento.isEmpty()) sql << QStringLiteral("  AND tipoLancamento = ") + QuotedSQL(tipoLancamento);
    if (transferencia == 1) sql << QStringLiteral("  AND tpTransferencia = 1");
    else if (transferencia == 2) sql << QStringLiteral("  AND tpTransferencia = 0");
    sql << QStringLiteral("ORDER BY codContasCaixa");
    return CarregarListaSQL(conexao, sql.join(QLatin1Char('\n')), QStringLiteral("codContasCaixa"),
                            QStringLiteral("descricao"), QString(), false);
}

bool PossuiDebitosVencidos(qint32 idPessoa, TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT COALESCE(SUM(valor), 0) AS total"));
    q.SQL.Add(QStringLiteral("FROM contas"));
    q.SQL.Add(QStringLiteral("WHERE status = :status"));
    q.SQL.Add(QStringLiteral("  AND idPessoa = :idPessoa"));
    // Strictly before today: an account due today is not overdue yet.
    q.SQL.Add(QStringLiteral("  AND dtVencimento < :hoje"));
    q.ParamByName(QStringLiteral("status")).AsString = QStringLiteral("A");
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.ParamByName(QStringLiteral("hoje")).AsDate = TDateTime::fromDate(Clock::Today());
    q.Open();
    return q.FieldByName(QStringLiteral("total")).AsCurrency() > Currency();
}

// Example: a limit of 500 with 620 in open receivables gives -120.
Currency GetCreditoDisponivel(qint32 idPessoa, TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  p.limiteCredito,"));
    q.SQL.Add(QStringLiteral("  (SELECT COALESCE(SUM(c.valor), 0) FROM contas AS c"));
    q.SQL.Add(QStringLiteral("    WHERE c.idPessoa = p.idPessoa AND c.tipo = :tipo AND c.status = :status) AS usado"));
    q.SQL.Add(QStringLiteral("FROM pessoas AS p"));
    q.SQL.Add(QStringLiteral("WHERE p.idPessoa = :idPessoa"));
    q.ParamByName(QStringLiteral("tipo")).AsString = QStringLiteral("C");
    q.ParamByName(QStringLiteral("status")).AsString = QStringLiteral("A");
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.Open();
    const Currency limite = q.Eof() ? Currency() : q.FieldByName(QStringLiteral("limiteCredito")).AsCurrency();
    // Returns before "usado" is read, so a person without a row never reaches that field.
    if (limite.isZero()) return Currency::fromInt(999999999);
    return limite - q.FieldByName(QStringLiteral("usado")).AsCurrency();
}
