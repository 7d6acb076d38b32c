#pragma once

#include "foundation/Configuracoes.h"
#include "foundation/GrupoConfig.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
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

// A row written as another program writes it: the group in lower case, the key as the code
// names it, the value as given (no value deletes the row).
inline void GuardarComoOutroPrograma(TFDConnection &conexao, const QString &grupo, const QString &chave,
                                     const std::optional<QString> &valor)
{
    conexao.ExecSQL(QStringLiteral("DELETE FROM configuracoes WHERE grupo = :grupo AND chave = :chave"), {grupo, chave});
    if (valor)
        conexao.ExecSQL(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (:grupo, :chave, :valor)"),
                        {grupo.toLower(), chave, *valor});
}

// The forms true and false take in rows other programs wrote, and what each reads as; an empty
// value is no value, and the key keeps its default.
struct TFormaLogica {
    const char *Guardado;
    std::optional<bool> Lido;
};
inline const QList<TFormaLogica> &FormasLogicas()
{
    static const QList<TFormaLogica> formas{
        {"True", true}, {"true", true}, {"-1", true}, {"1", true}, {"2", true}, {"S", true},
        {"0", false}, {"N", false}, {"False", false}, {"", std::nullopt}, {" True ", true},
    };
    return formas;
}

// Each case alone: the field's default without a row, then its value with the row stored as
// another program stores it; a key of kind Boolean reads every form of true and false. Every key
// the record reads must have a case. A record whose group or keys are named at run time is given
// as made, with how it is read.
template <class TRegistro>
void ConferirGrupo(TFDConnection &conexao, const QList<TCasoGrupo<TRegistro>> &casos, TRegistro vinculado,
                   const std::function<TRegistro()> &ler)
{
    const TGrupoConfig chaves = vinculado.Chaves();
    QSet<QString> lidas, conferidas, logicas;
    for (const TConfigPedida &p : chaves.Pedidas()) {
        lidas << p.Chave.toUpper();
        if (p.Padrao.kind() == Variant::Kind::Boolean) logicas << p.Chave.toUpper();
    }
    for (const TCasoGrupo<TRegistro> &c : casos) conferidas << QString::fromLatin1(c.Chave).toUpper();
    EXPECT_EQ(conferidas, lidas) << "every key of the group has its case, and no case names another key";
    const QString grupo = chaves.Grupo();
    for (const TCasoGrupo<TRegistro> &c : casos) {
        SCOPED_TRACE(c.Chave);
        const QString chave = QString::fromLatin1(c.Chave);
        EXPECT_EQ(c.Campo(ler()), c.Padrao);
        GuardarComoOutroPrograma(conexao, grupo, chave, QString::fromUtf8(c.Guardado));
        EXPECT_EQ(c.Campo(ler()), c.Lido);
        if (logicas.contains(chave.toUpper()))
            for (const TFormaLogica &f : FormasLogicas()) {
                SCOPED_TRACE(QStringLiteral("\"%1\"").arg(QString::fromLatin1(f.Guardado)).toStdString());
                GuardarComoOutroPrograma(conexao, grupo, chave, QString::fromLatin1(f.Guardado));
                EXPECT_EQ(c.Campo(ler()), f.Lido ? TextoCampo(*f.Lido) : c.Padrao);
            }
        GuardarComoOutroPrograma(conexao, grupo, chave, std::nullopt);
    }
}

template <class TRegistro>
void ConferirGrupo(TFDConnection &conexao, const QList<TCasoGrupo<TRegistro>> &casos)
{
    ConferirGrupo<TRegistro>(conexao, casos, TRegistro(), [&conexao] { return TRegistro::Ler(conexao); });
}
