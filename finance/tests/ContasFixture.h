#pragma once

#include "finance/Lancamento.h"
#include "finance/tests/CaixaFixture.h"

#include <QTemporaryDir>
#include <memory>

// The cash-register fixture with what postings need besides: payment types with their NFC-e
// codes (01 cash, 03 credit card, 04 debit card, 15 boleto, 17 PIX), customer 2, seller 10 with
// manager 11, card institution 20 running machine 1 with a fee row for brand 1 (debit 1.50;
// credit 2.00 in 1, 2.50 in 3, 3.12 in 12, 3.99 beyond), and the error log in a folder of its own.
class ContasTest : public CaixaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A posting object on the shared connection (or the one given) for receivable 100.00 "Venda
    // 55" of sale 55 in cash: customer 2, operator 7, register 1, cash-book account 1.1.
    std::unique_ptr<TLancamento> Lancamento(TFDConnection *conexao = nullptr);
    // Rows of a table as the connection sees them (the unit of work included): the columns of
    // each row joined by "|", rows by ";", in the order given.
    QString Linhas(const QString &colunas, const QString &tabela, const QString &onde = QStringLiteral("1"),
                   const QString &ordem = QStringLiteral("1"));
    // The same, committed only (as another station sees it).
    QString Gravadas(const QString &colunas, const QString &tabela, const QString &onde = QStringLiteral("1"),
                     const QString &ordem = QStringLiteral("1"));
    // An account of customer 2 inserted through the fixture's own session (committed), a paid one paid in
    // full on 09/05/2024 with a fine and interest of 1.50 each.
    void Conta(qint64 id, const char *tipo, const char *status, const char *valor, const QString &historico = QStringLiteral("Venda 55"),
               qint32 idCaixa = 1, const QString &origem = QStringLiteral("MOV"), qint64 idOrigem = 500);
    // The text of the day's error log.
    QString LogDeErros() const;

private:
    static QString Consulta(const QString &colunas, const QString &tabela, const QString &onde, const QString &ordem);
    QTemporaryDir fHome;
};
