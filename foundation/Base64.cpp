/*
 * Converts between bytes and base64 text, for devices and for values in memory, through one shared
 * pair of helpers. The device forms convert the whole input before writing, so a decoding error
 * leaves the output untouched.
 */
#include "foundation/Base64.h"

#include "platform/values/Exception.h"

#include <QIODevice>

namespace {

constexpr qsizetype caracteresPorLinha = 76;

QByteArray codificar(const QByteArray &bytes)
{
    const QByteArray texto = bytes.toBase64();
    QByteArray linhas;
    linhas.reserve(texto.size() + texto.size() / caracteresPorLinha * 2);
    for (qsizetype i = 0; i < texto.size(); i += caracteresPorLinha) {
        // The break goes before each line but the first, so none trails: 80 characters give 76, CR
        // LF and 4.
        if (i > 0) linhas += "\r\n";
        linhas += texto.mid(i, caracteresPorLinha);
    }
    return linhas;
}

QByteArray decodificar(QByteArray texto)
{
    texto.removeIf([](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; });
    // Without the abort flag Qt would skip invalid characters and return wrong bytes; with it, the
    // line breaks must already be gone.
    auto resultado = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (!resultado) throw EConvertError(QStringLiteral("Texto base64 inválido"));
    return *resultado;
}

void gravar(QIODevice &saida, const QByteArray &bytes)
{
    if (saida.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Erro de escrita no fluxo: %1").arg(saida.errorString()));
}

}  // namespace

void Base64Encode(QIODevice &Entrada, QIODevice &Saida)
{
    gravar(Saida, codificar(Entrada.readAll()));
}

void Base64Decode(QIODevice &Entrada, QIODevice &Saida)
{
    gravar(Saida, decodificar(Entrada.readAll()));
}

QString StreamToBase64(const QByteArray &Stream)
{
    return QString::fromLatin1(codificar(Stream));
}

QByteArray Base64ToStream(const QString &Texto)
{
    return decodificar(Texto.toLatin1());
}
