/*
 * Builds the world the cash-register tests run in and replaces printing and screens with
 * recordings. SetUp fills the database, fixes the clock and prepares the scripted screens; Caixa()
 * then makes the register object on first use and hands it those screens. When the object prints,
 * its overrides pass through one recorder that notes the transaction state and what an outside
 * reader sees. Rows are seeded through the fixture's own session, apart from the connection the
 * register works on.
 */
#include "finance/tests/CaixaFixture.h"

#include "platform/db/Connection.h"
#include "platform/os/Clock.h"

void TCaixaTeste::Registrar(const QString &qual, Currency valor, TDateTime data)
{
    // Braced values are evaluated left to right, so the transaction state is taken before
    // AoImprimir runs. The hook is optional, and calling an empty std::function would throw.
    Impressoes.push_back({qual, Conexao().InTransaction(), valor, data, AoImprimir ? AoImprimir() : QString()});
}

void TCaixaTeste::ImprimirAbertura(qint32 Caixa) { Registrar(QStringLiteral("Abertura %1").arg(Caixa)); }

void TCaixaTeste::ImprimirDespesa(const QString &Descricao, TDateTime Data, Currency Valor, qint32, qint32,
                                  const QString &, const QString &)
{
    Registrar(QStringLiteral("Despesa ") + Descricao, Valor, Data);
}

void TCaixaTeste::ImprimirFechamento(qint32 Caixa, qint32 IdEntradaOperador)
{
    Registrar(QStringLiteral("Fechamento %1 %2").arg(Caixa).arg(IdEntradaOperador));
}

// Only the kind, the two registers, the amount and the date are kept: a withdrawal from 2 to 3 is
// recorded as "Sangria 2>3". Tests compare this text exactly.
void TCaixaTeste::ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, TDateTime Data, Currency Valor, qint32 CaixaOrigem,
                                            qint32 CaixaDestino, qint32, const QString &, const QString &)
{
    Registrar(QStringLiteral("%1 %2>%3").arg(Tipo == ssSangria ? QStringLiteral("Sangria") : QStringLiteral("Suprimento"))
                  .arg(CaixaOrigem)
                  .arg(CaixaDestino),
              Valor, Data);
}

const QDateTime &CaixaTest::Agora()
{
    static const QDateTime agora(QDate(2024, 5, 10), QTime(18, 0));
    return agora;
}

QDateTime CaixaTest::As(int hora, int minuto, int dia) { return QDateTime(QDate(2024, 5, dia), QTime(hora, minuto)); }

// The text must be a valid number with a point as decimal separator, such as "99.99", because the
// parse result is dereferenced without a check.
Currency CaixaTest::Money(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char('.')); }

void CaixaTest::SetUp()
{
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    // Fixed before any register object exists, so code that asks Clock for the time gets the same
    // instant on each run.
    Clock::SetFixed(Agora());
    fSessao.IdCaixa = 1;
    fSessao.IdOperador = 7;
    // The operators' table is the user component's; these tests need only what this folder reads.
    Db().Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS acesso_operadores (idOperador INT NOT NULL PRIMARY KEY, "
                             "login VARCHAR(30), nomeExibicao VARCHAR(30))"));
    Db().Exec(QStringLiteral("INSERT INTO acesso_operadores VALUES (7, 'maria', 'Maria'), (8, 'joao', 'João')"));
    Db().Exec(QStringLiteral("INSERT INTO caixas VALUES (1, 'Caixa 1', 'C'), (2, 'Caixa 2', 'C'), (3, 'Cofre', 'C')"));
    Db().Exec(QStringLiteral("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao) VALUES "
                             "(1, '01', 'Dinheiro'), (2, '03', 'Cartão de Crédito'), (3, '04', 'Cartão de Débito')"));
    Db().Exec(QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo) VALUES "
                             "('1.1', 'Vendas', 'L'), ('1.2', 'Suprimento', 'L'), ('1.3', 'Sobra', 'L'), "
                             "('2.1', 'Sangria', 'L'), ('2.2', 'Despesas', 'L'), ('2.3', 'Estorno', 'L'), ('2.4', 'Falta', 'L')"));
    // These settings tie each role to one of the accounts just inserted: a withdrawal debits 2.1
    // and credits 1.2, while a count difference goes to 1.3 when over and 2.4 when short.
    Config(QStringLiteral("codContasCaixaSangria"), QStringLiteral("2.1"));
    Config(QStringLiteral("codContasCaixaSuprimento"), QStringLiteral("1.2"));
    Config(QStringLiteral("codContaCaixaEstorno"), QStringLiteral("2.3"));
    Config(QStringLiteral("codContasCaixaBatEntrada"), QStringLiteral("1.3"));
    Config(QStringLiteral("codContasCaixaBatSaida"), QStringLiteral("2.4"));
    Config(QStringLiteral("idCaixaSuprimentoSangria"), QStringLiteral("3"));

    TTelasCaixa &telas = fTelas;
    // The screens capture the fixture and read its fields when called, so a test can change counts
    // and answers after SetUp. A type missing from fContagem is returned at its system value with
    // no reason, which means no difference. The lines are filled in even when the answer is a
    // cancel.
    telas.Batimento = [this](TControleCaixa &, std::vector<TLinhaBatimento> &linhas) -> int {
        ++fBatimentos;
        for (TLinhaBatimento &l : linhas) {
            const auto contagem = fContagem.value(l.CodTipoPg, {l.ValorSistema, QString()});
            l.ValorInformado = contagem.first;
            l.Motivo = contagem.second;
        }
        return fRespostaBatimento;
    };
    // The request is recorded before the answer is looked at, so cancelled withdrawals are counted
    // too. Only mrYesToAll books the money, always into register 3 and in the name of operator 7.
    telas.Sangria = [this](TControleCaixa &caixa, qint32 CaixaOrigem, Currency ValorTotal) -> int {
        fSangrias.push_back({CaixaOrigem, ValorTotal});
        if (fRespostaSangria != mrYesToAll) return fRespostaSangria;
        caixa.LancaSuprimentoSangria(ssSangria, QString(), ValorTotal, CaixaOrigem, 3, 7, QStringLiteral("Maria"),
                                     QStringLiteral("- Todos"));
        return mrYesToAll;
    };
    telas.AvisoNFCePendentes = [this](const QString &texto) { fAvisos << texto; };
    telas.Aviso = MostrarAviso;  // as the screens show it, into the scripted dialogs
}

void CaixaTest::TearDown()
{
    // The register object was built on the test's connection, so it goes before the base class
    // tears the database down. The clock is global and must be released, or later tests would
    // inherit the fixed time.
    fCaixa.reset();
    Clock::Reset();
    DbTest::TearDown();
}

TCaixaTeste &CaixaTest::Caixa()
{
    // Made on first use and then kept, so repeated calls in a test reach the same object and its
    // Impressoes add up across operations.
    if (!fCaixa) {
        fCaixa = std::make_unique<TCaixaTeste>(Conexao());
        fCaixa->SetTelas(fTelas);
    }
    return *fCaixa;
}

void CaixaTest::Config(const QString &chave, const QString &valor, const QString &grupo)
{
    // Deleting first keeps a single row per key when a setting is changed. Group and key are put
    // in capitals in both statements, so a later call finds the row whatever case it uses.
    Db().Exec(QStringLiteral("DELETE FROM configuracoes WHERE grupo = UPPER('%1') AND chave = UPPER('%2')").arg(grupo, chave));
    if (!valor.isEmpty())
        Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES (UPPER('%1'), UPPER('%2'), '%3')").arg(grupo, chave, valor));
}

void CaixaTest::Turno(qint32 caixa, qint32 operador, const QDateTime &entrada, const QDateTime &saida)
{
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // Without an exit time both closing columns are NULL and the shift is open; with one, the
    // opening operator is also the closing one. The quotes are added with the value, since a
    // quoted NULL would be text.
    Db().Exec(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada, "
                             "idOprFechamento, dtHrSaida) VALUES (getId('entrada_operadores'), %1, %2, '%3', %4, %5)")
                  .arg(caixa)
                  .arg(operador)
                  .arg(entrada.toString(fmt), saida.isValid() ? QString::number(operador) : QStringLiteral("NULL"),
                       saida.isValid() ? QLatin1Char('\'') + saida.toString(fmt) + QLatin1Char('\'') : QStringLiteral("NULL")));
}

void CaixaTest::Livro(qint32 caixa, const char *tipo, const char *valor, const QString &conta, const QString &tipoPg,
                      const QDateTime &quando, const QString &historico, const QString &docGerador)
{
    // One moment fills both dates. The caixa column is fixed at operator 7, while the register
    // goes into idCaixa.
    Db().Exec(QStringLiteral("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, dtCadastro, tipo, valor, historico, "
                             "codContasCaixa, caixa, idCaixa, docGerador, codTipoPg) VALUES (getId('livro_caixa'), "
                             "'%1', '%1', '%2', %3, '%4', '%5', 7, %6, %7, '%8')")
                  .arg(quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QLatin1String(tipo), QLatin1String(valor),
                       historico, conta)
                  .arg(caixa)
                  .arg(docGerador.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + docGerador + QLatin1Char('\''), tipoPg));
}

int CaixaTest::Contar(const QString &sql) { return Db().Value(sql).toInt(); }

QStringList CaixaTest::Mensagens() const
{
    QStringList textos;
    // Messages come in the order shown, counted from the start of the test or from the last time
    // it cleared them.
    for (const MessageRequest &m : fDialogos.shownMessages) textos << m.text;
    return textos;
}
