#pragma once

// What the postings of a finalised sale share (sales/VendaContas*.cpp only).
#include <QString>

class TFDConnection;

// The cash-book account that the setting InfoGeral/Chave names, for a posting on this
// workstation's register. Empty, with Mensagem saying what to set up, when the setting is empty
// (NomeDaConta names it) or the workstation has no cash register.
QString ContaCaixaDaVenda(TFDConnection &conexao, const QString &Chave, const QString &NomeDaConta, QString &Mensagem);
