#pragma once

#include "foundation/Aviso.h"
#include "platform/values/DateTime.h"

#include <QImage>
#include <QString>
#include <optional>

class TDataSet;
class TFDConnection;
class TFDQuery;

// The small database routines the data module and the screens share. They work on the caller's
// connection or query, create and free their own queries, and commit only when told to.

// The word after "from" in the query's SQL ("FROM contas AS c" gives contas), lower case.
QString GetNomeTabela(const TFDQuery &query);
// The next key of the query's table from the server function getId.
qint64 GetProximoId(TFDQuery &query);
// The name of the data set's auto-increment key field; empty when it has none.
QString GetCampoAutoInc(const TDataSet &dataSet);
// For a row being inserted whose auto-increment key is NULL or negative (provisional): a fresh
// key from getId. A key of 0 or above stays. When no key could be had, the notice for the
// operator, which the caller hands to the screen side; the key stays as it was and the post goes on.
std::optional<TAviso> PreencherAutoInc(TFDQuery &query);

TDateTime GetDataHoraServidor(TFDConnection &conexao);
QString GetUUID(TFDConnection &conexao);

// Runs the text; commits when told to. A closed connection is opened first and closed again
// afterwards, unless the text left uncommitted work on it (then it stays open for its owner).
// Always True; errors reach the caller.
bool ExecutarSQL(TFDConnection &conexao, const QString &sql, bool commit);

// The list screens' added condition: line 5 of the SQL ("WHERE " + it when line 4 is empty,
// "AND " + it otherwise), padding the SQL to 9 lines; reopens when asked. An error raises
// "SQLAddWhere\r" + its text and leaves the query closed with the condition in place: a filter
// never fails open.
void SQLAddWhere(TFDQuery &query, const QString &condicao, bool reabrir);
void SQLRemoveWhere(TFDQuery &query, bool reabrir = false);

// A quoted date literal: 'yyyy-MM-dd hh:nn:ss' with the time of Hora when it is not zero, else
// 'yyyy-MM-dd' (the time of Data is dropped).
QString FormatarDataSQL(TDateTime data, TDateTime hora);
// 'yyyy-MM-dd hh:nn:ss' when the value has a time of day, else 'yyyy-MM-dd'.
QString FormatarDataSQL(TDateTime dataHora);

// The picture of a product (Tipo 0) or product group (Tipo 1): JPEG, BMP or PNG data from its
// base64 column; a null image when there is none or the data is of another kind. The id is a
// number: empty raises "Informe a ID.", any other text that is not a number EConvertError.
QImage GetImagemProduto(const QString &id, int tipo, TFDConnection &conexao);
