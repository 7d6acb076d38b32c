/*
 * Builds and checks the 44-digit access key of fiscal documents. GeraID joins the parts in a fixed
 * order, pads them to their widths and appends the check digit. ChaveNFeValida recomputes that
 * digit with the same helper, so both follow one rule. A separate check limits the server number
 * that goes into the key's numeric code.
 */
#include "movements/GeraChaveNFe.h"

#include "foundation/Exceptions.h"
#include "foundation/Modulo11.h"
#include "foundation/TextUtils.h"

#include <algorithm>

namespace {

bool SoDigitos(const QString &texto)
{
    // Only the ASCII digits pass, so the minus sign of a negative number is refused. An empty text
    // passes, and Parte then turns it into zeros.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The part padded with zeros on the left to its place, refused when it does not fit.
QString Parte(const char *nome, const QString &texto, int largura)
{
    if (!SoDigitos(texto))
        throw EParamError(QStringLiteral("Chave de acesso: %1 \"%2\" não é numérico").arg(QString::fromUtf8(nome), texto));
    if (texto.size() > largura)
        throw EParamError(
            QStringLiteral("Chave de acesso: %1 \"%2\" tem mais de %3 dígitos").arg(QString::fromUtf8(nome), texto).arg(largura));
    return PreencherEsquerda(texto, QStringLiteral("0"), largura);
}

QString DigitoVerificador(const QString &digitos) { return Modulo11(digitos, 9, QStringLiteral("0")); }

}  // namespace

bool TGeraChaveNFe::GeraID()
{
    if (cUF < 10 || cUF > 99)
        throw EParamError(QStringLiteral("Chave de acesso: cUF \"%1\" deve ter 2 dígitos").arg(cUF));
    if (dhEmi.DatePart().IsZero()) throw EParamError(QStringLiteral("Chave de acesso: dhEmi não informada"));
    // The widths 2+4+14+2+3+9+1+8 add up to the 43 digits the check digit is computed over; series
    // 1, for example, enters as "001".
    const QString semDv = QString::number(cUF) + dhEmi.toDate().toString(QStringLiteral("yyMM")) +
                          Parte("CNPJ/CPF", RemoverMascara(CnpjCpf, false), 14) + Parte("modelo", modelo, 2) +
                          Parte("série", QString::number(serie), 3) + Parte("nNF", QString::number(nNF), 9) +
                          Parte("tpEmis", QString::number(tpEmis), 1) + Parte("cNF", cNF, 8);
    const QString chave = semDv + DigitoVerificador(semDv);
    // ID and cDV change only after every part was accepted, so a refusal leaves the previous key
    // in place.
    ID = QStringLiteral("NFe") + chave;
    cDV = chave.right(1).toInt();
    return true;
}

bool ChaveNFeValida(const QString &chave)
{
    // The text of getID fails here, because its "NFe" prefix makes it 47 characters long.
    return chave.size() == 44 && SoDigitos(chave) && DigitoVerificador(chave.left(43)) == chave.right(1);
}

QString RecusaNumeroServidor(qint64 numero)
{
    if (numero >= 0 && numero <= NumeroServidorMaximo) return QString();
    return QStringLiteral("O ID do Servidor deve estar entre 0 e %1: com a hora da emissão, ele forma o código numérico "
                          "de 8 dígitos da chave de acesso das NF-e e NFC-e (informado: %2).")
        .arg(NumeroServidorMaximo)
        .arg(numero);
}
