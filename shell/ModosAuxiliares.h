#pragma once

class QTextStream;

// The program's helper modes, run instead of the station from the command line. Each reads
// "name=value" lines on standard input, so that no password stands on a command line, and
// answer every message on the console.

// nerp --write-config: writes the "Servidor" connection of NERP.cfg, scrambled as the station
// reads it (keys host, port, database, user, password). Returns the exit code.
int GravarConexao(QTextStream &entrada);

// nerp --criar-operador: connects as the station does (NERP.cfg), makes sure the user
// component's tables and initial login exist, and adds the operator (keys login, senha, nome)
// with the right to every item of the main menu and every protected control. With vendedor (a
// seller's code) the operator is linked to that active seller, so that his password identifies
// the seller in the sales list; liberar ("cliente", "desconto" or both, comma-separated) lets his
// own password release customers in debt or discounts there. An operator whose login exists keeps
// its password and rights; the link given is made for it, or its releases set. A value the link
// cannot take writes nothing. Returns the exit code.
int CriarOperador(QTextStream &entrada, QTextStream &saida);

// nerp --senha-liberacao: connects as the station does (NERP.cfg) and stores the supervisor
// release password (key senha) of the kind given by tipo ("desconto", the default, or "cliente"),
// enciphered as the station keeps it; an empty senha removes it. Returns the exit code.
int GravarSenhaDeLiberacao(QTextStream &entrada, QTextStream &saida);

// nerp --senha-email: connects as the station does (NERP.cfg) and stores the SMTP password of the
// settings group "Email" (key senha), enciphered as the station keeps it. Returns the exit code.
int GravarSenhaEmail(QTextStream &entrada, QTextStream &saida);

// nerp --gerar-chave: makes the installation's own settings key, NERP.chave beside NERP.cfg
// (GerarChavePropria), and says where. Returns the exit code.
int GerarChaveDaInstalacao(QTextStream &saida);

// nerp --codigo-suporte: connects as the station does (NERP.cfg) and prints the support code of
// the day that the "Configurações" lock asks for, alone on a line. Returns the exit code.
int MostrarCodigoSuporte(QTextStream &saida);
