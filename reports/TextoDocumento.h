#pragma once

#include <QString>
#include <QStringList>

class TPessoaDto;
struct TPessoaDtoValores;
class TVendaDto;

// Line work shared by the text documents (dot-matrix and receipt printer), where every line
// must stand on its own: a break inside a field would start a line the layout does not expect.

// CR LF, CR and LF each made one blank.
QString SemQuebras(const QString &texto);

// The text's own lines (broken at CR LF, CR and LF), each cut into pieces of `largura`
// characters; an empty line stays one empty line.
QStringList LinhasFatiadas(const QString &texto, int largura);

// The first `primeira` characters of the text, then the rest in pieces of `largura`, each after
// `recuo` (a name that continues under its label). Breaks in the text are made blanks first.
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
