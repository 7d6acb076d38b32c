#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>

class TFDConnection;

// The shared settings table configuracoes (grupo, chave, valor). Group and key are upper-cased
// and the key cut to 50 characters, so the letter case in the code does not matter.

// The row's valor as text, or Default when there is no row, valor is NULL or empty.
// Errors are raised as "Erro GetConfig.\r" and the error's text.
Variant GetConfig(const QString &grupo, const QString &chave, const Variant &padrao, TFDConnection &conexao);
// Writes the row, inserting it when missing (a NULL Valor writes NULL). Without Commit the write
// stays in the caller's unit of work: visible to this connection at once, to others after the
// caller commits. Errors are raised as "Erro SetConfig.\r" and the error's text.
void SetConfig(const QString &grupo, const QString &chave, const Variant &valor, bool commit, TFDConnection &conexao);

// One setting asked of GetConfigs.
struct TConfigPedida {
    QString Grupo;
    QString Chave;
    Variant Padrao;
};
// Several settings read in one statement, each value as GetConfig gives it, in the order asked.
// Errors are raised as GetConfig raises them.
QList<Variant> GetConfigs(const QList<TConfigPedida> &pedidas, TFDConnection &conexao);
