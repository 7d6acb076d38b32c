#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>

class TDataSet;
class TFDConnection;

// The shared settings table configuracoes (grupo, chave, valor). Group and key are looked up
// without regard to letter case and the key cut to 50 characters, so the letter case in the code
// does not matter for finding a row.

// The row's valor as text, or Default when there is no row, valor is NULL or empty.
// Errors are raised as "Erro GetConfig.\r" and the error's text.
Variant GetConfig(const QString &grupo, const QString &chave, const Variant &padrao, TFDConnection &conexao);
// Writes the value into the row that holds the key, keeping its group and key as spelled there;
// a missing row is inserted with the group and key upper-cased (a NULL Valor writes NULL). A value
// equal to the stored one changes nothing. Without Commit the write stays in the caller's unit of
// work: visible to this connection at once, to others after the caller commits. Errors are raised
// as "Erro SetConfig.\r" and the error's text.
void SetConfig(const QString &grupo, const QString &chave, const Variant &valor, bool commit, TFDConnection &conexao);

// A number that changes whenever SetConfig writes a setting in this program: whoever keeps
// settings read earlier compares it to know they may be outdated.
quint64 GeracaoConfig();

// One setting asked of GetConfigs.
struct TConfigPedida {
    QString Grupo;
    QString Chave;
    Variant Padrao;
};
// Several settings read in one statement, each value as GetConfig gives it, in the order asked.
// Errors are raised as GetConfig raises them.
QList<Variant> GetConfigs(const QList<TConfigPedida> &pedidas, TFDConnection &conexao);
// The parts of GetConfigs, for a caller that reads the settings within a statement of its own:
// the SELECT of their rows (columns grupo, chave, valor), and their values read from the rows
// of a data set that holds those columns (other rows are passed over).
QString GetConfigsSQL(const QList<TConfigPedida> &pedidas);
QList<Variant> ValoresConfig(const QList<TConfigPedida> &pedidas, TDataSet &linhas);
