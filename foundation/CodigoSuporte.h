#pragma once

#include "platform/values/DateTime.h"

#include <QString>

class TFDConnection;

// The daily support code: the settings screen's support lock compares the access word the
// operator types with the code of the day. Built from the date and a base text through the
// settings cipher (alphabet 4, key from the date), reduced to six decimal digits; never stored.

// The base text of the installation: the settings-table value "InfoGeral"/"CodigoSuporteBase",
// or the build's default when the row is missing or empty.
QString BaseCodigoSuporte(TFDConnection &conexao);

// The code of the day `data` (today, from Clock, when it is zero) for the base text.
QString GerarCodigoSuporte(TDateTime data, const QString &base);
QString GerarCodigoSuporte(TDateTime data, TFDConnection &conexao);
