#pragma once

#include <QString>
#include <QStringList>

class TPessoaDto;
struct TPessoaDtoValores;
class TVendaDto;

// Line work shared by the text documents (dot-matrix and receipt printer), where every line
// must stand on its own: a break inside a field would start a line the layout does not expect,
// and a control character in a name would reach the printer as a command.

// CR LF, CR and LF each made one blank; every other control character dropped.
QString LinhaLimpa(const QString &texto);

// The text's own lines (broken at CR LF, CR and LF), each in lines of at most `largura`
// characters broken at blanks (QuebrarLinhas); an empty line stays one empty line.
QStringList LinhasFatiadas(const QString &texto, int largura);

// The text in lines broken at blanks: the first of at most `primeira` characters, the next ones
// of at most `largura` after `recuo` (a name that continues under its label). Made one clean
// line first (LinhaLimpa).
QStringList Continuar(const QString &texto, int primeira, const QString &recuo, int largura);

// The delivery receipt's declaration on 48 columns, each line centred by its leading blanks.
QStringList DeclaracaoEntrega();

// The company's legal name as the text documents print it: no accents, no mask characters.
QString RazaoSocialTexto(const QString &razaoSocial);
// "CNPJ: " and the unmasked CNPJ, then "FONE: " and the telephone right-aligned to `largura`.
QString CnpjFoneTexto(const QString &cnpj, const QString &tel, int largura);

// The text padded with blanks on the left (AlinharDireita) or on the right (AlinharEsquerda) to
// `largura`, and a number padded with zeros; a longer text is never cut.
QString AlinharDireita(const QString &texto, int largura);
QString AlinharEsquerda(const QString &texto, int largura);
QString Zeros(qint64 valor, int largura);

// The values of a person the documents print; an order without the record prints them empty.
const TPessoaDtoValores &PessoaDocumento(const TPessoaDto *pessoa);
qint32 IdPessoaDocumento(const TPessoaDto *pessoa);
// The display name of the order's status ("Aberto"); empty for a status without one.
QString NomeStatusVenda(const TVendaDto &venda);
