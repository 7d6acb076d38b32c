/*
 * Turns free text and record fields into single printable lines for the text documents: breaks
 * become blanks or line ends, control characters go, and padding brings short values to a column
 * width. Text to be wrapped passes through LinhaLimpa before QuebrarLinhas, so widths are measured
 * on what is printed.
 */
#include "reports/TextoDocumento.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/TextUtils.h"

#include <QRegularExpression>

namespace {
const QRegularExpression &Quebra()
{
    // CR LF stands first in the alternation, so that a pair matches as one break and not as two.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    return quebra;
}
}  // namespace

QString LinhaLimpa(const QString &texto)
{
    QString s = texto;
    s.replace(Quebra(), QStringLiteral(" "));
    // Runs after the breaks became blanks: CR and LF are below 0x20 too, and dropping them first
    // would join "Rua A" and "Casa 2" into "Rua ACasa 2". A tab is dropped, not made a blank.
    s.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return s;
}

QStringList LinhasFatiadas(const QString &texto, int largura)
{
    QStringList linhas;
    for (const QString &linha : texto.split(Quebra())) linhas << QuebrarLinhas(LinhaLimpa(linha), largura, QString(), largura);
    return linhas;
}

QStringList Continuar(const QString &texto, int primeira, const QString &recuo, int largura)
{
    return QuebrarLinhas(LinhaLimpa(texto), primeira, recuo, largura);
}

QStringList DeclaracaoEntrega()
{
    return {QStringLiteral("  Declaro para os devidos fins, ter recebido os"), QStringLiteral("    itens acima citados em perfeito estado e"),
            QStringLiteral("            conforme foi solicitado.")};
}

QString RazaoSocialTexto(const QString &razaoSocial) { return RemoverMascara(RemoverAcentos(razaoSocial), false); }

QString CnpjFoneTexto(const QString &cnpj, const QString &tel, int largura)
{
    const QString cnpjTexto = QStringLiteral("CNPJ: ") + RemoverMascara(cnpj, false);
    // The telephone gets what the CNPJ part leaves: with `largura` 48 and 14 digits, 6 + 14 = 20
    // are taken and 28 remain.
    return cnpjTexto + PreencherEsquerda(QStringLiteral("FONE: ") + tel, QStringLiteral(" "), largura - int(cnpjTexto.size()));
}

QString AlinharDireita(const QString &texto, int largura) { return PreencherEsquerda(texto, QStringLiteral(" "), largura); }
QString AlinharEsquerda(const QString &texto, int largura) { return PreencherDireita(texto, QStringLiteral(" "), largura); }
QString Zeros(qint64 valor, int largura) { return PreencherEsquerda(QString::number(valor), QStringLiteral("0"), largura); }

const TPessoaDtoValores &PessoaDocumento(const TPessoaDto *pessoa)
{
    // Lives until the program ends, so the reference returned for a null person stays valid;
    // otherwise it is valid only as long as `pessoa`.
    static const TPessoaDtoValores vazia;
    return pessoa ? *pessoa : vazia;
}

qint32 IdPessoaDocumento(const TPessoaDto *pessoa) { return pessoa ? pessoa->Idpessoa() : 0; }

QString NomeStatusVenda(const TVendaDto &venda)
{
    const int s = int(venda.Status);
    // The range is checked on the int, before the cast would turn a negative status into a huge
    // index.
    return s >= 0 && s < int(StatusVendaNome.size()) ? StatusVendaNome[size_t(s)].toString() : QString();
}
