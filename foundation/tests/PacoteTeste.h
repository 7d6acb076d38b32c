/*
 * Builds an update package in memory: conteudoPacote lays the entries out as plain bytes and
 * comprimir turns the result into a zlib stream.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>
#include <zlib.h>

// The update package as the update server builds it, for the unpacker's and the updater's tests.

struct Entrada {
    QByteArray nome;
    QByteArray conteudo;
};

// Four bytes, lowest first, whatever the machine's own order: 258 gives 02 01 00 00.
inline QByteArray inteiro(qint32 v)
{
    const quint32 u = quint32(v);
    const char bytes[] = {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24 & 0xFF)};
    return QByteArray(bytes, 4);
}

// The archive before compression.
inline QByteArray conteudoPacote(const QList<Entrada> &entradas)
{
    QByteArray bruto = inteiro(qint32(entradas.size()));
    // Sizes count bytes, not characters. A name of 2 bytes with 3 bytes of content takes 4 + 2 + 4
    // + 3 + 1 = 14.
    for (const Entrada &e : entradas)
        bruto += inteiro(qint32(e.nome.size())) + e.nome + inteiro(qint32(e.conteudo.size())) + e.conteudo + '|';
    return bruto;
}

inline QByteArray comprimir(const QByteArray &bruto)
{
    uLongf tamanho = compressBound(uLong(bruto.size()));
    QByteArray z(qsizetype(tamanho), '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef *>(z.data()), &tamanho, reinterpret_cast<const Bytef *>(bruto.constData()),
                        uLong(bruto.size()), 6),
              Z_OK);
    // The buffer had the worst-case size; compress2 has put the real one in tamanho.
    z.resize(qsizetype(tamanho));
    return z;
}
