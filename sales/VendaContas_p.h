#pragma once

// What the postings of a finalised sale share (sales/VendaContas*.cpp only).
#include "foundation/ConfigInfoGeral.h"

#include <QString>

class TFDConnection;

// The setting of InfoGeral that names a cash-book account.
using TChaveContaCaixa = QString TConfigInfoGeral::*;

// The cash-book account that the setting Chave names, for a posting on the session's register
// IdCaixa. Empty, with Mensagem saying what to set up, when the setting is empty (NomeDaConta
// names it) or the workstation has no cash register (IdCaixa 0).
QString ContaCaixaDaVenda(TFDConnection &conexao, qint32 IdCaixa, TChaveContaCaixa Chave, const QString &NomeDaConta,
                          QString &Mensagem);
