/*
 * Extends the register fixture with what the account tests need: reference rows, a ready-made
 * posting, account rows in a chosen state, and readers that turn a query into one comparable
 * string. The readers come in two forms, one on the connection under test and one on the fixture's
 * own, so a test can tell written rows from committed ones. The set-up also points NERP_HOME at
 * the temporary folder, where the error log is then read back.
 */
#include "finance/tests/ContasFixture.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

void ContasTest::SetUp()
{
    CaixaTest::SetUp();
    if (HasFatalFailure()) return;
    // setenv copies the text, so the temporary byte array may go away after the call. The variable
    // belongs to the whole process, which is why the tear-down removes it.
    setenv("NERP_HOME", fHome.path().toLocal8Bit().constData(), 1);
    // Fills tPag for the rows the base fixture made, turning a code such as '01' into 1. It runs
    // before the insert below, whose rows bring their own value.
    Db().Exec(QStringLiteral("UPDATE tipo_pg SET tPag = CAST(codTipoPg AS UNSIGNED)"));
    Db().Exec(QStringLiteral("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, tPag) VALUES "
                             "(4, '15', 'Boleto', '15'), (5, '17', 'PIX', '17')"));
    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (2, 'Maria Souza'), (10, 'Carlos'), "
                             "(11, 'Gerente'), (20, 'Rede Pagamentos')"));
    // Refers to person 20 from the insert above, and the rates below refer to this machine 1.
    Db().Exec(QStringLiteral("INSERT INTO maquineta_pos VALUES (1, 20)"));
    Db().Exec(QStringLiteral("INSERT INTO bandeiras_taxas (idBandeirasTaxas, idMaquinetaPOS, idBandeira, debito, vale, "
                             "cred01, cred02, cred03, cred12, cred13) VALUES (1, 1, 1, 1.50, 0, 2.00, 2.25, 2.50, 3.12, 3.99)"));
    Db().Exec(QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo) VALUES ('2.5', 'Taxas de cartão', 'L')"));
}

void ContasTest::TearDown()
{
    unsetenv("NERP_HOME");
    CaixaTest::TearDown();
}

// Returns a credit of 100 that is filled in completely, so a test changes only the field it is
// about. Without a connection given, it is built on the one under test.
std::unique_ptr<TLancamento> ContasTest::Lancamento(TFDConnection *conexao)
{
    auto l = std::make_unique<TLancamento>(conexao ? *conexao : Conexao());
    l->Historico = QStringLiteral("Venda 55");
    l->Valor = Money("100");
    l->Tipo = TTipoConta::Credito;
    l->Origem = TTipoOrigem::Venda;
    l->IdOrigem = 55;
    l->IdPessoa = 2;
    l->IdOperador = 7;
    l->IdCaixa = 1;
    l->CodContasCaixa = QStringLiteral("1.1");
    l->CodTipoPg = l->CodTipoPgLanc = QStringLiteral("01");
    return l;
}

// Builds the query without running it. The four texts go in through a single arg call, so a %
// followed by a digit inside one of them is not taken for a marker. COALESCE turns the NULL of an
// empty result into an empty string.
QString ContasTest::Consulta(const QString &colunas, const QString &tabela, const QString &onde, const QString &ordem)
{
    return QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY %4 SEPARATOR ';'), '') FROM %2 WHERE %3")
        .arg(colunas, tabela, onde, ordem);
}

// Reads through the connection under test and so includes what it has not yet committed.
QString ContasTest::Linhas(const QString &colunas, const QString &tabela, const QString &onde, const QString &ordem)
{
    return Conexao().ExecSQLScalar(Consulta(colunas, tabela, onde, ordem)).toString();
}

// Reads through the fixture's own connection and so shows only what has been committed.
QString ContasTest::Gravadas(const QString &colunas, const QString &tabela, const QString &onde, const QString &ordem)
{
    return Db().Value(Consulta(colunas, tabela, onde, ordem));
}

// Writes an account launched on 2024-05-09, a day before the fixed clock. Status P also fills the
// payment fields: same register, same time, the full value, and 1.5 each for valMulta and
// valJuros. With another status these stay NULL and valBaixa is 0. The texts are pasted into the
// statement, so historico must contain neither a single quote nor a % followed by a digit.
void ContasTest::Conta(qint64 id, const char *tipo, const char *status, const char *valor, const QString &historico,
                       qint32 idCaixa, const QString &origem, qint64 idOrigem)
{
    // The QByteArray makes this a comparison of the text; two plain char pointers would compare
    // addresses.
    const bool pago = QByteArray(status) == "P";
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, historico, idCaixa, "
                             "dtLancamento, valor, codTipoPg, idCaixaBaixa, dtBaixa, valBaixa, valMulta, valJuros) VALUES (%1, '%2', %3, '%4', "
                             "'%5', 2, '%6', %7, '2024-05-09 10:00:00', %8, '01', %9, %10, %11, %12, %12)")
                  .arg(id)
                  .arg(origem)
                  .arg(idOrigem)
                  .arg(QLatin1String(tipo), QLatin1String(status), historico)
                  .arg(idCaixa)
                  .arg(QLatin1String(valor), pago ? QString::number(idCaixa) : QStringLiteral("NULL"),
                       pago ? QStringLiteral("'2024-05-09 10:00:00'") : QStringLiteral("NULL"),
                       pago ? QLatin1String(valor) : QLatin1String("0"), pago ? QStringLiteral("1.5") : QStringLiteral("NULL")));
}

// Joins the contents of all files in the Log folder. If the folder does not exist, the list is
// empty and so is the result. The bytes are read as Latin-1, which the accented messages the tests
// look for depend on.
QString ContasTest::LogDeErros() const
{
    const QDir log(fHome.filePath(QStringLiteral("Log")));
    QString texto;
    for (const QString &nome : log.entryList(QDir::Files)) {
        QFile f(log.filePath(nome));
        if (f.open(QIODevice::ReadOnly)) texto += QString::fromLatin1(f.readAll());
    }
    return texto;
}
