#pragma once

#include "foundation/Configuracoes.h"
#include "foundation/GrupoConfig.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// The fields of a settings record shown as text, so that one table holds keys of every type.
inline QString TextoCampo(bool v) { return v ? QStringLiteral("sim") : QStringLiteral("não"); }
inline QString TextoCampo(int v) { return QString::number(v); }
inline QString TextoCampo(qint64 v) { return QString::number(v); }
inline QString TextoCampo(const QString &v) { return QStringLiteral("'%1'").arg(v); }

// One key of a group: the text stored in its row, the field it fills, and that field's text with
// no row (the default) and with the row.
template <class TRegistro>
struct TCasoGrupo {
    const char *Chave;
    const char *Guardado;
    std::function<QString(const TRegistro &)> Campo;
    QString Padrao, Lido;
};

// Each case alone: the field's default without a row, then its value with the row stored under
// the group's name in another letter case; every key the record reads must have a case. A record
// whose group or keys are named at run time is given as made, with how it is read.
template <class TRegistro>
void ConferirGrupo(TFDConnection &conexao, const QList<TCasoGrupo<TRegistro>> &casos, TRegistro vinculado,
                   const std::function<TRegistro()> &ler)
{
    const TGrupoConfig chaves = vinculado.Chaves();
    QSet<QString> lidas, conferidas;
    for (const TConfigPedida &p : chaves.Pedidas()) lidas << p.Chave.toUpper();
    for (const TCasoGrupo<TRegistro> &c : casos) conferidas << QString::fromLatin1(c.Chave).toUpper();
    EXPECT_EQ(conferidas, lidas) << "every key of the group has its case, and no case names another key";
    const QString grupo = chaves.Grupo().toLower();
    for (const TCasoGrupo<TRegistro> &c : casos) {
        SCOPED_TRACE(c.Chave);
        const QString chave = QString::fromLatin1(c.Chave);
        EXPECT_EQ(c.Campo(ler()), c.Padrao);
        SetConfig(grupo, chave, QString::fromUtf8(c.Guardado), false, conexao);
        EXPECT_EQ(c.Campo(ler()), c.Lido);
        SetConfig(grupo, chave, Variant(), false, conexao);
    }
}

template <class TRegistro>
void ConferirGrupo(TFDConnection &conexao, const QList<TCasoGrupo<TRegistro>> &casos)
{
    ConferirGrupo<TRegistro>(conexao, casos, TRegistro(), [&conexao] { return TRegistro::Ler(conexao); });
}
